/*
 * Finds straight lines in an 8-bit image, tile by tile. The nonzero pixels of a tile vote in an
 * accumulator of angles and distances, whose strongest local maxima become the tile's peaks. When
 * all tiles are done, the peaks are handed to mergeLineSegments, which joins them into segments.
 * One accumulator serves all tiles, so it has to be cleared before each, while peaks and counts
 * are kept for the whole image.
 */
#include "cpu/hough/line_peaks.h"

#include <utility>

#include "catalogue/hough.h"
#include "cpu/hough/line_merge.h"
#include "support/arithmetic.h"
#include "support/block_storage.h"
#include "support/scratch.h"

namespace orx::hough {

// A threshold of 2.5 gives 2.5 * 8 + 8 = 28. The sum is formed in 64 bits, so a product already at
// the limit of int32_t cannot overflow.
int32_t peakThresholdFor(float threshold) { return saturate<int32_t>(int64_t{saturate<int32_t>(threshold * 8)} + 8); }

// With the votes in the upper half, comparing keys compares votes first, and among equal votes the
// larger index ranks higher. The list stays in descending order: 40 votes put into 50, 30, 0 give
// 50, 40, 30, as each displaced key moves down and the last drops out.
void addLineIdxToList(uint16_t votes, uint16_t index, uint32_t* list) {
  uint32_t key = uint32_t{votes} << 16 | index;
  for (int i = 0; i < kPeaksPerTile; ++i) {
    if (key > list[i]) std::swap(key, list[i]);
  }
}

void localMaxSearchInArea(const uint16_t* acc, int32_t numAngles, uint32_t numDist, orxHoughLinePeak* peaks,
                          uint16_t* pCount, int32_t peakThreshold, int32_t maxPeaks) {
  const AccumulatorLayout layout{numAngles, numDist};
  const Index down = layout.columns();
  uint32_t strongest[kPeaksPerTile] = {};
  for (Index angle = 0; angle < numAngles; ++angle) {
    const Index first = layout.cell(angle, 0);
    // Few rows hold a candidate. With its two border cells a row is whole vectors, and this test is vectorised.
    uint16_t most = 0;
    for (Index i = 0; i < down; ++i) most = std::max(most, acc[first - 1 + i]);
    if (most <= peakThreshold) continue;

    for (Index cell = first; cell < first + numDist; ++cell) {
      // On a plateau the first cell wins.
      const uint16_t votes = acc[cell];
      // The neighbours are read without a test, so the accumulator needs its border cells. Being
      // greater than a neighbour also means at least one vote, even with a negative threshold.
      if (votes > peakThreshold && votes > acc[cell - down] && votes > acc[cell - 1] && votes >= acc[cell + down] &&
          votes >= acc[cell + 1]) {
        // The cell number is cut to 16 bits here and read back below, so it has to fit in them.
        addLineIdxToList(votes, cell, strongest);
      }
    }
  }

  uint16_t rank = 0;
  // A peak's key is never 0, since it has votes, so 0 marks the end of the filled entries.
  for (; rank < std::min(maxPeaks, kPeaksPerTile) && strongest[rank] != 0; ++rank) {
    const uint16_t cell = strongest[rank], votes = strongest[rank] >> 16;
    peaks[rank] = {uint16_t(layout.angleOf(cell)), uint16_t(layout.distanceOf(cell)), votes, 0, rank};
  }
  *pCount = rank;
}

}  // namespace orx::hough

namespace orx {

using namespace hough;

// No image size is passed: the caller keeps the tile, tileWidth x tileHeight pixels from (x0, y0), in its image.
void houghCPUAccumInAreaC(const uint8_t* src, uint32_t srcStride, uint16_t* acc, int32_t x0, int32_t y0,
                          int32_t tileWidth, int32_t tileHeight, int32_t numAngles, uint32_t numDist,
                          const float* cosTable, const float* sinTable) {
  const AccumulatorLayout layout{numAngles, numDist};
  const Image tile(src + Index{y0} * srcStride + x0, tileWidth, tileHeight, srcStride);
  for (int32_t y = 0; y < tileHeight; ++y) {
    for (int32_t x = 0; x < tileWidth; ++x) {
      if (!tile(x, y)) continue;
      for (Index k = 0; k < numAngles; ++k) {
        // In the second half of the angles the cosine is not positive, and neither is x -
        // tileWidth, so the distance does not become negative. At 135 degrees, x = 60, y = 10 and
        // width 64 give 2.83 + 7.07, rounded to 10.
        const float fromCorner = layout.inFirstHalf(k) ? x : x - tileWidth;
        ++acc[layout.cell(k, roundHalfAway<int32_t>(cosTable[k] * fromCorner + sinTable[k] * y))];
      }
    }
  }
}

void orxHoughLineu8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride, float threshold,
                     uint32_t maxLines, uint32_t* pNumLines, orxHoughLine* pLines) {
  if (width == 0 || height == 0 || !fitsTileGrid(width, height)) {
    *pNumLines = 0;
    return;
  }
  // Rounding up adds a tile for a remainder at the right or lower border.
  const int32_t tilesX = divideRoundingUp(width, kTileSide), tilesY = divideRoundingUp(height, kTileSide);
  const Scratch<uint16_t> acc(AccumulatorLayout{kAngles, kDistances}.cells());
  const Scratch<uint16_t> counts(tilesX * tilesY);
  const Scratch<orxHoughLinePeak> peaks(tilesX * tilesY * kPeaksPerTile);
  const Scratch<float> sinTable(kAngles), cosTable(kAngles);
  if (!acc || !counts || !peaks || !sinTable || !cosTable) return logNoStorage();

  makeAngleTables(cosTable.data(), sinTable.data());
  const int32_t peakThreshold = peakThresholdFor(threshold);
  for (int32_t tile = 0; tile < tilesX * tilesY; ++tile) {
    // Tiles are numbered row by row, the order in which the merge looks up peaks and counts.
    const int32_t x = tile % tilesX * kTileSide, y = tile / tilesX * kTileSide;
    std::ranges::fill(acc.span(), 0);
    houghCPUAccumInArea_(src, stride, acc.data(), x, y, std::min<int32_t>(kTileSide, width - x),
                         std::min<int32_t>(kTileSide, height - y), kAngles, kDistances, cosTable.data(),
                         sinTable.data());
    localMaxSearchInArea(acc.data(), kAngles, kDistances, &peaks[tile * kPeaksPerTile], &counts[tile], peakThreshold,
                         kPeaksPerTile);
  }

  *pNumLines = 0;
  mergeLineSegments(tilesX, tilesY, kTileSide, kTileSide, kAngles, width, height, kPeaksPerTile, peaks.data(),
                    counts.data(), pLines, pNumLines, maxLines);
}

}  // namespace orx
