#pragma once

#include "catalogue/matching.h"
#include "catalogue/statistics.h"
#include "support/export.h"
#include "support/image.h"

namespace orx {

// The bordered integrals of the pixels and their squares of the patch at (x, y): 13 x 13 and 19 x 19 entries each.
// They read rows y to y + 11 (or 17) from column x on, `stride` bytes apart, and check nothing: `height` is not used,
// so the caller keeps the patch inside its image.
ORX_EXPORT void integrate12x12(const uint8_t* img, uint32_t stride, uint32_t height, int32_t x, int32_t y,
                               uint32_t* sums, uint32_t* squares) asm("orxV13");
ORX_EXPORT void integrate18x18(const uint8_t* img, uint32_t stride, uint32_t height, int32_t x, int32_t y,
                               uint32_t* sums, uint32_t* squares) asm("orxV14");

}  // namespace orx

namespace orx::tracking {

// ---- The 8x8 searches: one search, over the kernels of either column ----

enum Outcome : int32_t { kFound, kTooLarge, kOutsideImage, kNoMatch, kFlatTemplate, kFlatWindow };

// The bordered integrals of an area: (img, width, height, x, y, columns, rows, sums, squares).
using Integrate = void(const uint8_t*, uint32_t, uint32_t, int32_t, int32_t, uint32_t, uint32_t, uint32_t*, uint32_t*);

struct SearchKernels {
  bool isDisc;  // Candidates on a disc of radius `reach`, not on a square.
  Integrate* integrate;
  slot::IntegrateImageLine64u8::Function* sumTemplate;
  slot::DotProduct8x8u8::Function* dotProducts;
};

// The best match of the 8 x 8 template among the candidates within `reach` of (x, y).
Outcome search8x8(const SearchKernels& method, const uint8_t* patch, const uint8_t* img, uint16_t imgW, uint16_t imgH,
                  Index x, Index y, Index reach, int32_t threshold, uint16_t* bestX, uint16_t* bestY, int32_t* bestNCC,
                  uint32_t doSubPixel, float* subX, float* subY);

// The dot product of a template with the window whose first pixel is `corner`.
inline uint32_t dotProductAt(Image<const uint8_t> patch, const uint8_t* corner, Index stride) {
  uint32_t sum = 0;
  for (Index y = 0; y < patch.height; ++y, corner += stride) {
    for (Index x = 0; x < patch.width; ++x) sum += patch(x, y) * corner[x];
  }
  return sum;
}

}  // namespace orx::tracking
