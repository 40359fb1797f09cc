#pragma once

#include "support/export.h"
#include "support/image.h"

namespace orx {

// The bordered integrals of the pixels and their squares of the patch at (x, y): 13 x 13 and 19 x 19 entries each.
ORX_EXPORT void integrate12x12(const uint8_t* img, uint32_t stride, uint32_t height, int32_t x, int32_t y,
                               uint32_t* sums, uint32_t* squares) asm("orxV13");
ORX_EXPORT void integrate18x18(const uint8_t* img, uint32_t stride, uint32_t height, int32_t x, int32_t y,
                               uint32_t* sums, uint32_t* squares) asm("orxV14");

}  // namespace orx

namespace orx::tracking {

// The dot product of a template with the window whose first pixel is `corner`.
inline uint32_t dotProductAt(Image<const uint8_t> patch, const uint8_t* corner, Index stride) {
  uint32_t sum = 0;
  for (Index y = 0; y < patch.height; ++y, corner += stride) {
    for (Index x = 0; x < patch.width; ++x) sum += patch(x, y) * corner[x];
  }
  return sum;
}

}  // namespace orx::tracking
