/*
 * Computes FHOG features in a fixed order: pixels vote into cell histograms, these give an energy
 * for each cell, 2 x 2 blocks of energies give inverse norms, and histograms and norms together
 * give the feature planes. The driver owns the scratch memory for all stages and calls the vote,
 * norm and output loops through `FhogSteps`, so other kernels can share it. The histograms have a
 * frame of one cell, which lets border pixels vote without bounds checks. Output covers only the
 * inner cells, because each needs the four blocks around it.
 */
#include "cpu/learning/fhog.h"

#include "support/scratch.h"

namespace orx {

using namespace learning;

// Entries at the same place in the two tables add up to 256, so a pixel's whole vote is handed
// out.
const uint8_t w_lut[4] = {224, 32, 96, 160};
const uint8_t w1_lut[4] = {32, 224, 160, 96};

namespace {

CellShares cellShares(Index pixel, Index cellSize, Index cellCount, bool is4) {
  // Pixel 5 has its centre at 5.5 / 4 - 0.5 = 0.875 cells, so cell 0 gets 32 and cell 1 gets 224.
  // Pixel 1 gives (1 - 2) >> 2 = -1, the frame.
  if (is4) return {{w1_lut[(pixel + 3) % 4], w_lut[(pixel + 3) % 4]}, (pixel - 2) >> 2};
  // Positions are measured between cell centres, hence the half pixel and the half cell.
  const float position = (static_cast<float>(pixel) + 0.5f) / static_cast<float>(cellSize) - 0.5f;
  const float first = std::floor(position), fraction = position - first;
  // Beyond 2^24 pixels, rounding can take a position past the last cell.
  return {{saturate<uint32_t>((1 - fraction) * 256), saturate<uint32_t>(fraction * 256)},
          std::min(saturate<Index>(first), cellCount - 1)};
}

// The squares of the contrast-insensitive bins, scaled by 2^-32.
void sumEnergies(Histograms histograms, Image<float> energies) {
  fill(energies, 0);
  for (Index y = 0; y < energies.height; ++y) {
    for (Index bin = 0; bin < histograms.bins; ++bin) {
      const uint32_t *const forward = histograms.at(0, y, bin), *const backward =
                                                                    histograms.at(0, y, bin + histograms.bins);
      for (Index x = 0; x < energies.width; ++x) {
        // The 64-bit type keeps the square from wrapping. The factor 2^-32 is the square of the
        // 2^-16 that writeFeatures applies to the histograms, so norms and values are on one
        // scale.
        const uint64_t sum = forward[x] + backward[x];
        energies(x, y) += static_cast<float>(static_cast<double>(sum * sum) * 0x1p-32);
      }
    }
  }
}

void vote(VotingRow pixels, Histograms histograms) {
  for (Index i = 0; i < pixels.count; ++i) {
    // With nine bins, 40 degrees falls in direction 2, while 350 degrees gives 17.5, rounds to 18
    // and wraps to 0.
    const float position = static_cast<float>(histograms.bins) * pixels.angles[i] / 180;
    const Index direction = histograms.wrap(roundHalfAway<uint64_t>(position));
    const CellShares column = pixels.columns[i];
    for (Index dy = 0; dy < 2; ++dy) {
      uint32_t* const cells = histograms.at(column.first, pixels.row.first + dy, direction);
      // Weights reach 256, so the largest product is 65535 * 65536, which still fits 32 bits. The
      // shift leaves each vote with 9 fraction bits.
      for (Index dx = 0; dx < 2; ++dx)
        cells[dx] += pixels.magnitudes[i] * pixels.row.weights[dy] * column.weights[dx] >> 7;
    }
  }
}

void writeRow(const FhogCells& cells, Index y) {
  for (Index x = 0; x < cells.firstPlane.width; ++x) writeFeatures<OneCell, false>(cells, x, y);
}

}  // namespace

orxStatus learning::fhog(FhogSteps steps, Image<const uint16_t> magnitudes, Image<const uint16_t> angles,
                         Index cellSize, Index bins, uint16_t* features, bool is4) {
  const Index columns = roundedCells(angles.width, cellSize), rows = roundedCells(angles.height, cellSize);
  // Without the border no output cell would remain, so `features` is left untouched.
  if (columns < 3 || rows < 3) return ORVIX_SUCCESS;
  // The outermost pixels of the cells do not vote, nor those that the cells cover outside the image.
  const Index right = std::min(columns * cellSize - 1, angles.width);
  const Index bottom = std::min(rows * cellSize - 1, angles.height);

  const Scratch<uint32_t> votes(sizeProduct(columns + 2, rows + 2, 2 * bins));
  // One allocation holds two images: the energies, then the inverse norms.
  const Scratch<float> energyMemory(sizeProduct(columns, rows, 2));
  const Scratch<CellShares> columnShares(right - 1);
  if (!votes || !energyMemory || !columnShares) return ORVIX_NO_MEMORY;

  const Histograms histograms{votes.image(columns + 2, (rows + 2) * 2 * bins), bins};
  // Votes are only ever added, so the histograms must start at 0.
  std::ranges::fill(votes.span(), 0);
  // The shares of a column are the same in every row, so they are computed once. Entry 0 belongs
  // to pixel 1, the first that votes.
  for (Index x = 1; x < right; ++x) columnShares[x - 1] = cellShares(x, cellSize, columns, is4);
  for (Index y = 1; y < bottom; ++y) {
    steps.vote({&magnitudes(1, y), &angles(1, y), columnShares.data(), right - 1, cellShares(y, cellSize, rows, is4)},
               histograms);
  }

  const Image energies = energyMemory.image(columns, rows);
  // Row number `rows` is one past the energies, where the second half of the memory begins.
  const Image inverseNorms(energies.row(rows), columns, rows);
  sumEnergies(histograms, energies);
  steps.inverseNorms(energies.data, columns, rows, columns, inverseNorms.data, columns, 0.0001f);

  const FhogCells cells{histograms, inverseNorms, {features, columns - 2, rows - 2}};
  for (Index y = 0; y < rows - 2; ++y) steps.writeRow(cells, y);
  return ORVIX_SUCCESS;
}

void HogFeature32dimCalculateNormf32(const float* energy, int32_t width, uint32_t height, uint32_t energyStride,
                                     float* invNorm, uint32_t invNormStride, float epsilon) {
  // A block needs a cell to the right and one below, so the last row and column of `invNorm` are
  // not written. writeFeatures does not read them.
  for (Index y = 0; y + 1 < height; ++y) {
    const float* const top = energy + y * energyStride;
    for (Index x = 0; x + 1 < width; ++x)
      invNorm[y * invNormStride + x] = inverseNorm(top + x, top + energyStride + x, epsilon);
  }
}

orxStatus orxExtractHOGu16_fhog_fpC(const uint16_t* magnitude, uint32_t width, uint32_t height,
                                    uint32_t magnitudeStride, const uint16_t* orientation, uint32_t orientationStride,
                                    uint32_t cellSize, uint32_t numBins, uint16_t* features, uint8_t is4) {
  return fhog({vote, HogFeature32dimCalculateNormf32, writeRow}, {magnitude, width, height, magnitudeStride},
              {orientation, width, height, orientationStride}, cellSize, numBins, features, is4);
}

}  // namespace orx
