// The two drivers of the regular layout. Their parameter `Steps` has one column's inner loops:
//
//   Voter<Sum>(tables).vote(magnitudes, angles, bins)   adds a cell's votes; it may add 0 to the element after `bins`
//   normalise(bins, count, energy, clipped, features)   a block of float bins
//   reduce(bins, count)                                 drops a cell's four low bits, and gives its energy
//   scale(bins, count, factorQ16, limit, features)      a cell of integer bins
#pragma once

#include <cmath>

#include "cpu/learning/hog.h"
#include "support/scratch.h"

namespace orx::learning {

struct RegularHog {
  HogShape shape;
  Image<const uint16_t> magnitudes;
  Image<uint16_t> angles;
  uint32_t normMethod;
  std::span<uint16_t> features;  // At least shape.featureCount().
  void* handle;

  bool clipped() const { return normMethod == ORVIX_HOG_L2_CLIPPED; }

  // The cell whose top left pixel is (x, y).
  void voteCell(const auto& voter, Index x, Index y, auto* bins) const {
    const Index side = shape.cellSize;
    voter.vote(magnitudes.crop(x, y, side, side), angles.crop(x, y, side, side), bins);
  }
};

// Blocks and their cells are both stored column by column.
template <class Visit>
void forEachByColumns(Index columns, Index rows, Visit&& visit) {
  for (Index x = 0; x < columns; ++x) {
    for (Index y = 0; y < rows; ++y) visit(x, y);
  }
}

// For any block step. Each block votes its own cells.
template <class Steps>
orxStatus floatHog(const RegularHog& hog) {
  const HogShape& shape = hog.shape;
  const Index side = shape.cellsPerSide();
  const Index sliceLength = std::min<uint64_t>(sizeProduct(side, side, shape.bins), hog.features.size());
  const Scratch<float> slice(sliceLength + 1);
  if (!hog.handle || !slice) return ORVIX_NO_MEMORY;
  if (hog.normMethod > ORVIX_HOG_L2_CLIPPED) return ORVIX_BAD_ARGUMENT;
  std::ranges::fill(hog.features, 0);
  const typename Steps::template Voter<float> voter(prepareVoteTables(shape.bins, hog.handle));

  uint16_t* out = hog.features.data();
  forEachByColumns(shape.blocksAlong(shape.width), shape.blocksAlong(shape.height), [&](Index bx, Index by) {
    std::ranges::fill(slice.span(), 0);
    forEachByColumns(side, side, [&](Index cx, Index cy) {
      hog.voteCell(voter, bx * shape.blockStep + cx * shape.cellSize, by * shape.blockStep + cy * shape.cellSize,
                   &slice[(cx * side + cy) * shape.bins]);
    });
    float energy = 0;
    for (Index i = 0; i < sliceLength; ++i) energy += slice[i] * slice[i];
    Steps::normalise(slice.data(), sliceLength, energy, hog.clipped(), out);
    out += sliceLength;
  });
  return ORVIX_SUCCESS;
}

// What takes the norm of these cells, or a fifth of it, to 127; in Q16.
inline uint32_t blockFactor(Image<const uint32_t> cellEnergies, bool clipped) {
  uint64_t energy = 0;
  forEachByColumns(cellEnergies.width, cellEnergies.height, [&](Index x, Index y) { energy += cellEnergies(x, y); });
  const double factor = (clipped ? 635.0 : 127.0) / std::sqrt(double{static_cast<float>(energy)});
  return saturate<int32_t>(static_cast<float>(factor) * 65536.0f);
}

// For a block step of whole cells, which are then voted once for all blocks.
template <class Steps>
orxStatus fixedPointHog(const RegularHog& hog) {
  const HogShape& shape = hog.shape;
  if (!hog.handle) return ORVIX_NO_MEMORY;
  if (hog.normMethod > ORVIX_HOG_L2_CLIPPED) return ORVIX_BAD_ARGUMENT;
  std::ranges::fill(hog.features, 0);
  const typename Steps::template Voter<uint32_t> voter(prepareVoteTables(shape.bins, hog.handle));

  const Index columns = shape.width / shape.cellSize, rows = shape.height / shape.cellSize;
  const Scratch<uint32_t> memory(std::max<uint64_t>(sizeProduct(columns, rows, shape.bins + 1), 1));
  if (!memory) return ORVIX_NO_MEMORY;
  std::ranges::fill(memory.span(), 0);
  // The energies come last, so that an element follows every histogram.
  const auto histogram = [&](Index x, Index y) { return &memory[(y * columns + x) * shape.bins]; };
  const Image energies(histogram(0, rows), columns, rows);
  for (Index y = 0; y < rows; ++y) {
    for (Index x = 0; x < columns; ++x) {
      hog.voteCell(voter, x * shape.cellSize, y * shape.cellSize, histogram(x, y));
      energies(x, y) = Steps::reduce(histogram(x, y), shape.bins);
    }
  }

  const Index side = shape.cellsPerSide(), step = shape.blockStep / shape.cellSize;
  const uint16_t limit = hog.clipped() ? 127 : UINT16_MAX;
  uint16_t* out = hog.features.data();
  forEachByColumns(shape.blocksAlong(shape.width), shape.blocksAlong(shape.height), [&](Index bx, Index by) {
    const uint32_t factor = blockFactor(energies.crop(bx * step, by * step, side, side), hog.clipped());
    forEachByColumns(side, side, [&](Index cx, Index cy) {
      Steps::scale(histogram(bx * step + cx, by * step + cy), shape.bins, factor, limit, out);
      out += shape.bins;
    });
  });
  return ORVIX_SUCCESS;
}

// A kernel's arguments as a driver takes them.
inline RegularHog regularHog(const uint16_t* magnitude, uint32_t width, uint32_t height, uint32_t magnitudeStride,
                             uint16_t* orientation, uint32_t orientationStride, uint32_t cellSize, uint32_t blockSize,
                             uint32_t blockStep, uint32_t numBins, uint32_t normMethod, uint16_t* features,
                             uint32_t featuresLength, void* hogHandle) {
  return {{width, height, cellSize, blockSize, blockStep, numBins},
          {magnitude, width, height, magnitudeStride},
          {orientation, width, height, orientationStride},
          normMethod,
          {features, featuresLength},
          hogHandle};
}

inline uint32_t reduceBins(uint32_t* bins, Index count) {
  uint32_t energy = 0;
  for (Index i = 0; i < count; ++i) {
    bins[i] >>= 4;
    energy += bins[i] * bins[i];
  }
  return energy;
}

struct ScaleBin {
  uint32_t factorQ16;
  uint16_t limit;
  uint16_t scalar(uint32_t bin) const { return std::min<uint16_t>(bin * factorQ16 >> 16, limit); }
};

}  // namespace orx::learning
