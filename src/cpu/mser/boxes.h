// Bounding boxes of regions, over a kernel boxOf(xy, count) that measures one of them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "support/arithmetic.h"
#include "support/log.h"

namespace orx::mser {

// In the order of the caller's array.
struct Box {
  uint16_t minX = UINT16_MAX, maxX = 0, maxY = 0, minY = UINT16_MAX;
};
inline constexpr size_t kBoxValues = 4;

Box boxOfPoints(const uint16_t* xy, size_t count);

// The regions' points follow one another. No size of `xy` is passed: it holds the sum of `sizes` points.
template <auto boxOf>
void boxesOfList(const uint16_t* xy, uint32_t count, const uint32_t* sizes, uint16_t* boxes) {
  ORX_CHECK_AS("xy && recArray && numPointsInContour", xy && boxes && sizes);
  for (size_t k = 0; k < count; ++k) {
    storeUnaligned(boxes + kBoxValues * k, boxOf(xy, sizes[k]));
    xy += size_t{2} * sizes[k];
  }
}

// Region k's points begin at path[starts[k]]. No size of `path` is passed: each region's points lie within it.
template <auto boxOf>
void boxesOfPaths(uint32_t count, const uint32_t* sizes, const uint32_t* starts, const uint16_t* path,
                  uint16_t* boxes) {
  ORX_CHECK_AS("staPointsInPath && pathArray && recArray && numPointsInContour", starts && path && boxes && sizes);
  for (size_t k = 0; k < count; ++k) storeUnaligned(boxes + kBoxValues * k, boxOf(path + starts[k], sizes[k]));
}

}  // namespace orx::mser
