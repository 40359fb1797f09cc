/*
 * Scales images down by bilinear interpolation in two stages: storeSums makes weighted sums as
 * 32-bit values, and blendRow mixes two rows of such sums and rounds them to bytes. scaleBilinear
 * drives both, with storeSums wrapped in GatheringInterpolator.
 */
#include "cpu/scaling/bilinear.h"

#include "catalogue/scaling.h"
#include "sirvek/scaling/row_gather.h"

namespace orx {
namespace {

using namespace neon;
using namespace scaling;

// Weights come interleaved: sums[i] = first[i] * weightPairs[2 * i] + second[i] * weightPairs[2 *
// i + 1], for eight values. The products are widened to 32 bits, as 16 could not hold them.
void storeSums(uint16x8_t first, uint16x8_t second, const uint16_t* weightPairs, uint32_t* sums) {
  const uint16x8x2_t weights = vld2q_u16(weightPairs);
  const uint32x4_t low = vmull_u16(vget_low_u16(first), vget_low_u16(weights.val[0]));
  const uint32x4_t high = vmull_high_u16(first, weights.val[0]);
  store(sums, vmlal_u16(low, vget_low_u16(second), vget_low_u16(weights.val[1])));
  store(sums + 4, vmlal_high_u16(high, second, weights.val[1]));
}

[[gnu::flatten]] void blendRow(const uint32_t* upper, const uint32_t* lower, TapPair<uint16_t> rows, uint8_t* out,
                               Index count) {
  // The low 16 bits cannot carry into a rounding at bit 21, so they are dropped first.
  constexpr int kRemainingShift = 2 * kBilinearBits - 16;
  const auto four = [&](Index x) {
    return vmlaq_n_u32(vmulq_n_u32(load(upper + x), rows.firstWeight), load(lower + x), rows.secondWeight);
  };
  // If each pair of weights adds up to 2^11, white gives 255 * 2^22; its upper 16 bits are 16,320,
  // and (16,320 + 32) >> 6 = 255.
  const auto eight = [&](Index x) { return vrshrn_n_u16(narrowHigh(four(x), four(x + 4)), kRemainingShift); };
  forEachBlockThenTail<16>(
      0, count, [&](Index x) { store(out + x, vcombine_u8(eight(x), eight(x + 8))); },
      [&](Index x) { out[x] = blendBilinear(upper[x], lower[x], rows); });
}

}  // namespace

void orxScaleDownBLu8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                       uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride) {
  scaleBilinear<GatheringInterpolator<uint16_t, storeSums>>({src, srcWidth, srcHeight, srcStride},
                                                            {dst, dstWidth, dstHeight, dstStride}, blendRow);
}

}  // namespace orx
