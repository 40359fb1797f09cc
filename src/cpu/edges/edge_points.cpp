/*
 * Finds edge points in two ways: as peaks of the slope along a line profile, through findMaxima,
 * and as gradient maxima on a grid of scan lines over a region. The grid search finishes its rows
 * before it starts on the columns, and both add to one list under one limit. A map of the grid's
 * crossings keeps a point from being listed by both.
 */
#include "catalogue/edges.h"
#include "cpu/edges/line_maxima.h"

namespace orx {
using namespace edges;

namespace {

constexpr uint32_t kMaxEdgePixels = 256;

struct ScalarProfile {
  static void differentiate(const int16_t* profile, Index samples, int16_t* slope) {
    // The difference is not halved: samples 10, 20, 40 give 30 at the middle one. The first and
    // last slopes are left unwritten.
    for (Index i = 1; i < samples - 1; ++i) slope[i] = profile[i + 1] - profile[i - 1];
  }

  static void forEachPeak(const int16_t* slope, Index samples, int32_t threshold, auto visit) {
    for (Index i = 1; i < samples - 1; ++i) {
      if (isPeak(slope + i, threshold)) visit(i);
    }
  }
};

}  // namespace

orxStatus orxFindMultipleMaximau8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                   const float* center, const float* direction, uint32_t halfLength,
                                   uint32_t maxNumMaxima, int32_t derivThreshold, float* maxima, uint32_t* numMaxima,
                                   float minCosSquared) {
  return findMaxima<ScalarProfile>({src, srcWidth, srcHeight, srcStride}, center, direction, halfLength, maxNumMaxima,
                                   derivThreshold, maxima, numMaxima, minCosSquared);
}

void orxImageDetectEdgePixelsu8C(const int16_t* gxgy, const uint32_t* mag, uint32_t elemStride, uint32_t regionX,
                                 uint32_t regionY, uint32_t regionWidth, uint32_t regionHeight, uint32_t cellSize,
                                 uint32_t maxEdgePixels, uint32_t* nEdgePixels, uint32_t* coordEdgePixels,
                                 float magThreshold) {
  *nEdgePixels = 0;
  if (cellSize == 0 || regionWidth == 0 || regionHeight == 0) return;
  const Index cell = cellSize, width = regionWidth, height = regionHeight;
  const Index columns = divideRoundingUp(width, cell), rows = divideRoundingUp(height, cell);
  const Scratch<bool> nodes(sizeProduct(columns, rows), 8);
  if (!nodes) return;
  const Image<bool> reported = nodes.image(columns, rows);  // The crossings of the scans that the rows have reported.
  fill(reported, false);

  const Index left = std::max(regionX, 2u), top = std::max(regionY, 2u);
  // coordEdgePixels needs room for two values per point, up to this many points.
  const uint32_t capacity = std::min(maxEdgePixels, kMaxEdgePixels);
  const auto reportIfEdge = [&](Index x, Index y) {
    const Index k = (top + y) * elemStride + left + x;
    // The negated comparison also rejects every pixel if the threshold is NaN.
    if (!(static_cast<float>(mag[k]) >= magThreshold)) return false;
    // The two neighbours compared lie along the stronger gradient component. An equal magnitude on
    // either side rejects the pixel.
    const Index across = std::abs(gxgy[2 * k]) > std::abs(gxgy[2 * k + 1]) ? 1 : elemStride;
    if (mag[k] <= mag[k - across] || mag[k] <= mag[k + across]) return false;
    coordEdgePixels[2 * *nEdgePixels] = left + x;
    coordEdgePixels[2 * *nEdgePixels + 1] = top + y;
    ++*nEdgePixels;
    return true;
  };

  for (Index row = 0; row < rows; ++row) {
    for (Index x = 0; x < width && *nEdgePixels < capacity; ++x) {
      if (!reportIfEdge(x, row * cell)) continue;
      if (x % cell == 0) reported(x / cell, row) = true;
      // Together with the loop's own increment this skips `cell` pixels: with a cell of 16, a hit
      // at 5 is followed by a test at 22.
      x += cell;
    }
  }
  for (Index column = 0; column < columns; ++column) {
    for (Index y = 0; y < height && *nEdgePixels < capacity; ++y) {
      // Only the crossing itself is passed over; the scan goes on with the next y, without the
      // jump that follows a hit.
      if (y % cell == 0 && reported(column, y / cell)) continue;
      if (reportIfEdge(column * cell, y)) y += cell;
    }
  }
}

}  // namespace orx
