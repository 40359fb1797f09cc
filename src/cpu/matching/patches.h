// Where the windows of the patch scans lie.
#pragma once

#include <cstdint>

#include "support/image.h"

namespace orx::matching {

// The pixels that `columns` x `rows` windows of 8 x 8 cover, the first of which is the one "at" (x, y).
inline Image<const uint8_t> scanArea(const uint8_t* image, Index stride, Index x, Index y, Index columns, Index rows) {
  return {image + (y - 4) * stride + (x - 4), columns + 7, rows + 7, stride};
}

inline constexpr Index kGridColumns = 12;
inline constexpr Index kGridRows = 11;

// The part of a map of the image's size that has a value for each position of a patch: that at the patch's centre.
// The image holds the patch at least once.
inline Image<uint16_t> mapInterior(Image<uint16_t> map, Index side) {
  return map.crop(side / 2, side / 2, map.width - side + 1, map.height - side + 1);
}

}  // namespace orx::matching
