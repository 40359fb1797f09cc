/*
 * Shrinks a byte image by picking single source pixels, from a table of columns for wide
 * destinations and through the plain routine for narrow ones.
 */
#include "sirvek/scaling/nearest.h"

#include <cstdio>

#include "catalogue/scaling.h"

namespace orx {

using namespace scaling;

int32_t orxScaleDownNNu8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                          uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride) {
  // Narrower destinations succeed without scratch memory.
  constexpr uint32_t kLeastWidthForTable = 161;
  // A width of 160 still takes the plain routine; from 161 on the call can fail, as the table
  // needs memory.
  if (dstWidth < kLeastWidthForTable)
    return orxScaleDownNNu8C(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride);

  const Source in = viewOf(src, srcWidth, srcHeight, srcStride);
  const Target out = viewOf(dst, dstWidth, dstHeight, dstStride);
  return scaleByFixedPoint(in, out, [&](const FixedPointRules& rules) {
    if (gatherPixels(in, out, rules.columns, rules.rows)) return 0;
    std::puts("Error - no enough memory");
    return 1;
  });
}

}  // namespace orx
