#include "cpu/learning/binary_patterns.h"

#include "catalogue/learning.h"
#include "sirvek/common/rows.h"

namespace orx {
namespace {

using namespace learning;
using namespace neon;

constexpr Index kBlock = 16;

// Only the top byte of a Q24 sample is compared. So each weight is split into a high byte and 16 low bits, and only
// the products of the latter need 32-bit lanes.
template <int kTaps>
[[gnu::flatten]] void compareTaps(CirclePoint point, const uint8_t* centres, Index count, uint8_t* codes) {
  uint8x16_t high[kTaps];
  uint16x8_t low[kTaps];
  unroll<kTaps>([&](int t) {
    // A weight of 1 is the only one of its point; the allowance covers taking one unit from it.
    const uint32_t weight = std::min<uint32_t>(point.taps[t].weight, 0xffffff);
    high[t] = vdupq_n_u8(weight >> 16);
    low[t] = vdupq_n_u16(weight & 0xffff);
  });
  const uint8x16_t bit = splat(point.bit);

  forEachBlock<kBlock>(0, count, [&](Index x) {
    uint8x16_t pixels[kTaps];
    unroll<kTaps>([&](int t) { pixels[t] = load(centres + point.taps[t].offset + x); });
    const auto samplesQ8 = [&](auto half) {
      uint32x4_t first = splat(kRoundingAllowance), second = first;
      unroll<kTaps>([&](int t) {
        const uint16x8_t wide = vmovl_u8(half(pixels[t]));
        first = vmlal_u16(first, vget_low_u16(wide), vget_low_u16(low[t]));
        second = vmlal_high_u16(second, wide, low[t]);
      });
      uint16x8_t sums = narrowHigh(first, second);
      unroll<kTaps>([&](int t) { sums = vmlal_u8(sums, half(pixels[t]), half(high[t])); });
      return sums;
    };
    const uint8x16_t samples = narrowHigh(samplesQ8([](uint8x16_t v) { return vget_low_u8(v); }),
                                          samplesQ8([](uint8x16_t v) { return vget_high_u8(v); }));
    store(codes + x, vbslq_u8(bit, vcgeq_u8(samples, load(centres + x)), load(codes + x)));
  });
}

void compareVectors(CirclePoint point, const uint8_t* centres, Index count, uint8_t* codes) {
  if (count < kBlock) return compareRow(point, centres, count, codes);
  (point.taps[2].weight == 0 ? compareTaps<2> : compareTaps<4>)(point, centres, count, codes);
}

}  // namespace

orxStatus orxGLBPu8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint32_t radius,
                     uint32_t neighbors, uint8_t* dst, uint32_t dstStride) {
  return binaryPatterns(compareVectors, {src, srcWidth, srcHeight, srcStride}, radius, neighbors, dst, dstStride);
}

}  // namespace orx
