// Magnitude and phase. The order of the float operations is part of the results, and differs from the scalar one.
#include "catalogue/arithmetic.h"
#include "cpu/arithmetic/elementwise.h"
#include "sirvek/common/reciprocal.h"
#include "sirvek/common/rows.h"

namespace orx {
namespace {

using namespace arithmetic;
using namespace neon;

// A squared length of 0 leads to NaN, which converts to 0.
int32x4_t lengthOf(int32x4_t squaredBits) {
  const float32x4_t squared = vcvtq_f32_u32(vreinterpretq_u32_s32(squaredBits)), half = squared * 0.5f;
  float32x4_t inverse = vreinterpretq_f32_s32(kInverseSqrtSeed - (vreinterpretq_s32_f32(squared) >> 1));
  for (int step = 0; step < 2; ++step) inverse *= 1.5f - half * (inverse * inverse);
  return vcvtq_s32_f32(inverse * squared);
}

int16x8_t onLanes(Magnitude, int16x8_t a, int16x8_t b) {
  const int16x4_t lowA = vget_low_s16(a), lowB = vget_low_s16(b);
  const int32x4_t low = lengthOf(vmlal_s16(vmull_s16(lowA, lowA), lowB, lowB));
  return vqmovn_high_s32(vqmovn_s32(low), lengthOf(vmlal_high_s16(vmull_high_s16(a, a), b, b)));
}

// fastAtan2 with a refined reciprocal for its division. (0, 0) leads to NaN, which converts to 0.
uint32x4_t directionOf(int32x4_t a, int32x4_t b) {
  const float32x4_t x = vcvtq_f32_s32(a), y = vcvtq_f32_s32(b);
  const float32x4_t cross = vabsq_f32(x * y) * kAtanCoefficient;
  const float32x4_t numerator = y * y + cross, denominator = (x * x + cross) + numerator;
  const float32x4_t reciprocal = neon::refinedReciprocal<2>(denominator);

  const float32x4_t fraction = vbslq_f32(vdupq_n_u32(1u << 31), vreinterpretq_f32_s32(a ^ b), numerator * reciprocal);
  const float32x4_t quadrant =
      vbslq_f32(vcltzq_s32(a), splat(2.0f), vbslq_f32(vcltzq_s32(b), splat(4.0f), splat(0.0f)));
  return vcvtq_u32_f32((quadrant + fraction) * Phase::kStepsPerQuarter + 0.5f);
}

uint8x8_t onLanes(Phase, int16x8_t a, int16x8_t b) {
  const uint32x4_t low = directionOf(vmovl_s16(vget_low_s16(a)), vmovl_s16(vget_low_s16(b)));
  return vmovn_u16(narrow(low, directionOf(vmovl_high_s16(a), vmovl_high_s16(b))));
}

// Blocks and tails round differently, so packed rows are not joined: a result must not depend on the strides.
struct BlocksOfEight {
  template <class Op, class Out>
  [[gnu::flatten]] static void map(Op op, Image<Out> dst, Image<const int16_t> first, Image<const int16_t> second) {
    for (Index y = 0; y < dst.height; ++y) {
      const int16_t *const a = first.row(y), *const b = second.row(y);
      Out* const out = dst.row(y);
      forEachBlockThenTail<8>(
          0, dst.width, [&](Index x) { store(out + x, onLanes(op, load(a + x), load(b + x))); },
          [&](Index x) { out[x] = op.scalar(a[x], b[x]); });
    }
  }
};

}  // namespace

orxStatus orxMagnitudes16V(const int16_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                           const int16_t* src2, uint32_t src2Stride, int16_t* dst, uint32_t dstStride) {
  return combine<BlocksOfEight>(Magnitude(), src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

orxStatus orxPhases16V(const int16_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride, const int16_t* src2,
                       uint32_t src2Stride, uint8_t* dst, uint32_t dstStride) {
  return combine<BlocksOfEight>(Phase(), src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

}  // namespace orx
