/*
 * Scales 8-bit images down through scaleBilinear, with a plain interpolator for the rows and
 * blendRow for the vertical pass.
 */
#include "cpu/scaling/bilinear.h"

#include "catalogue/scaling.h"

namespace orx {
namespace {

using namespace scaling;

// The sums must still carry the 11 weight bits of the horizontal pass, as blendBilinear shifts out
// both passes' bits at once.
void blendRow(const uint32_t* upper, const uint32_t* lower, TapPair<uint16_t> rows, uint8_t* out, Index count) {
  for (Index x = 0; x < count; ++x) out[x] = blendBilinear(upper[x], lower[x], rows);
}

}  // namespace

void orxScaleDownBLu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                       uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride) {
  scaleBilinear<PlainInterpolator<uint16_t>>({src, srcWidth, srcHeight, srcStride},
                                             {dst, dstWidth, dstHeight, dstStride}, blendRow);
}

}  // namespace orx
