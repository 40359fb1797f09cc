#include <cstdlib>

#include "catalogue/edges.h"
#include "support/scratch.h"

namespace orx {
namespace {

constexpr uint32_t kMaxEdgePixels = 256;

}  // namespace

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
  const uint32_t capacity = std::min(maxEdgePixels, kMaxEdgePixels);
  const auto reportIfEdge = [&](Index x, Index y) {
    const Index k = (top + y) * elemStride + left + x;
    if (!(static_cast<float>(mag[k]) >= magThreshold)) return false;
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
      x += cell;
    }
  }
  for (Index column = 0; column < columns; ++column) {
    for (Index y = 0; y < height && *nEdgePixels < capacity; ++y) {
      if (y % cell == 0 && reported(column, y / cell)) continue;
      if (reportIfEdge(column * cell, y)) y += cell;
    }
  }
}

}  // namespace orx
