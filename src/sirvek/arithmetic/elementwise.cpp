/*
 * Runs elementwise sums, differences, products and absolute differences of images on 128-bit
 * registers. The exported functions hold no loops: they choose an operation and pass it, with
 * their pointers, sizes and strides, to a shared driver that takes Neon as its backend. Functions
 * with an overflow policy go through combineUnder; the others fix the overflow behaviour in the
 * operation they name. Neon::fromChannels has a loop of its own for the distance from a constant
 * pixel.
 */
#include "cpu/arithmetic/elementwise.h"

#include "catalogue/arithmetic.h"
#include "sirvek/arithmetic/operations.h"
#include "sirvek/common/rows.h"

namespace orx {
namespace {

using namespace arithmetic;
using namespace neon;

struct Neon {
  template <class Op>
  static void map(Op op, auto... images) {
    mapRows(Vectorised<Op>{op}, images...);
  }

  // Three registers hold whole pixels of 1, 3 or 4 channels, so the values repeat from one such period to the next.
  template <class T, size_t kChannels>
  [[gnu::flatten]] static void fromChannels(const T (&values)[kChannels], Image<T> dst, Image<const T> src) {
    // With 16 lanes and 3 channels the registers of a period begin with channels 0, 1 and 2, since
    // 16 % 3 is 1 and 32 % 3 is 2, and register 3 begins with channel 0 again. Six registers are
    // two periods: 96 elements for bytes, 24 for 32-bit values.
    constexpr int kLanes = 16 / sizeof(T), kVectors = 6, kBlock = kVectors * kLanes;
    T repeated[kBlock];
    // The array is a whole block long, though the period needs only half of it, because the tail
    // below reads up to kBlock - 1 values.
    for (int i = 0; i < kBlock; ++i) repeated[i] = values[i % kChannels];
    const Lanes<T> period[] = {load(repeated), load(repeated + kLanes), load(repeated + 2 * kLanes)};

    forEachRun(
        [&repeated, period](Index count, T* out, const T* in) {
          for (; count >= kBlock; count -= kBlock, in += kBlock, out += kBlock) {
            Lanes<T> results[kVectors];
            // All six results are computed before any is stored, so no store falls between the
            // loads of a block. For bytes, register 4 starts at element 64, and 64 % 3 is 1, the
            // channel that period[1] starts with.
            unroll<kVectors>([&](int i) { results[i] = onLanes(AbsDiff(), load(in + i * kLanes), period[i % 3]); });
            unroll<kVectors>([&](int i) { store(out + i * kLanes, results[i]); });
          }
          // A block is a whole number of pixels, so what remains starts at channel 0 again and
          // repeated is read from its beginning. A run shorter than a block comes here directly.
          mapRow(Vectorised<AbsDiff>(), count, out, in, repeated);
        },
        dst, src);
  }
};

}  // namespace

// Sum is passed as a template, without arguments, because the policy is known only at run time and
// combineUnder has to turn it into a concrete operation. The policy matters for sums such as 200 +
// 100, which a byte cannot hold.
orxStatus orxAddu8V(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride, const uint8_t* src2,
                    uint32_t src2Stride, orxOverflowPolicy policy, uint8_t* dst, uint32_t dstStride) {
  return combineUnder<Neon, Sum>(policy, src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

// The largest sum, 255 + 255 = 510, fits uint16_t, so there is no policy.
void orxAddu8u16V(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride, const uint8_t* src2,
                  uint32_t src2Stride, uint16_t* dst, uint32_t dstStride) {
  combine<Neon>(Sum<uint16_t>(), src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

// Saturation is fixed here: 30000 + 10000 gives 32767. orxAdds16_v2V leaves that choice to its
// caller.
void orxAdds16V(const int16_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride, const int16_t* src2,
                uint32_t src2Stride, int16_t* dst, uint32_t dstStride) {
  combine<Neon>(Sum<int16_t, kSaturate>(), src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

orxStatus orxAdds16_v2V(const int16_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride, const int16_t* src2,
                        uint32_t src2Stride, orxOverflowPolicy policy, int16_t* dst, uint32_t dstStride) {
  return combineUnder<Neon, Sum>(policy, src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

// The operands differ in width. 65535 + 1 already exceeds the output, so the wider type does not
// remove the need for a policy.
orxStatus orxAddu16u8u16V(const uint16_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                          const uint8_t* src2, uint32_t src2Stride, orxOverflowPolicy policy, uint16_t* dst,
                          uint32_t dstStride) {
  return combineUnder<Neon, Sum>(policy, src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

void orxAddf32V(const float* src1, uint32_t width, uint32_t height, uint32_t src1Stride, const float* src2,
                uint32_t src2Stride, float* dst, uint32_t dstStride) {
  combine<Neon>(Sum<float>(), src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

// Unsigned inputs can give a negative difference, such as 5 - 9 = -4, which uint8_t cannot hold;
// the policy settles what is stored.
orxStatus orxSubtractu8V(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride, const uint8_t* src2,
                         uint32_t src2Stride, orxOverflowPolicy policy, uint8_t* dst, uint32_t dstStride) {
  return combineUnder<Neon, Difference>(policy, src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

orxStatus orxSubtracts16V(const int16_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                          const int16_t* src2, uint32_t src2Stride, orxOverflowPolicy policy, int16_t* dst,
                          uint32_t dstStride) {
  return combineUnder<Neon, Difference>(policy, src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

// Differences of bytes lie between -255 and 255, so int16_t holds them all and no policy is asked
// for.
orxStatus orxSubtractu8s16V(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                            const uint8_t* src2, uint32_t src2Stride, int16_t* dst, uint32_t dstStride) {
  return combine<Neon>(Difference<int16_t>(), src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

orxStatus orxAddWeightedu8V(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                            const uint8_t* src2, uint32_t src2Stride, float alpha, float beta, uint8_t* dst,
                            uint32_t dstStride) {
  return combine<Neon>(WeightedSum(alpha, beta), src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

// The second image is already as wide as the output. 255 squared is 65025 and fits uint16_t alone,
// but with src2 added the sum may not.
orxStatus orxAddSquaredu8u16V(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                              const uint16_t* src2, uint32_t src2Stride, int8_t shift, uint16_t* dst,
                              uint32_t dstStride) {
  return combine<Neon>(SquarePlus{shift}, src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

// The shift follows the images because combineUnder builds the operation only once the policy is
// chosen, and needs the shift for it. Unscaled, 20 * 20 = 400 is already too much for a byte.
orxStatus orxElementMultiplyu8V(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                                const uint8_t* src2, uint32_t src2Stride, int8_t shift, orxOverflowPolicy policy,
                                uint8_t* dst, uint32_t dstStride) {
  return combineUnder<Neon, ScaledProduct>(policy, src1, width, height, src1Stride, src2, src2Stride, dst, dstStride,
                                           shift);
}

// A product of bytes reaches 65025, above the 32767 of int16_t, yet half of it, 32512, fits.
// Whether a product can overflow thus depends on the shift, so the policy is adjusted by it first.
orxStatus orxElementMultiplyu8s16V(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                                   const uint8_t* src2, uint32_t src2Stride, int8_t shift, orxOverflowPolicy policy,
                                   int16_t* dst, uint32_t dstStride) {
  return combineUnder<Neon, ScaledProduct>(policyForWidenedProduct(policy, shift), src1, width, height, src1Stride,
                                           src2, src2Stride, dst, dstStride, shift);
}

// The inputs are as wide as the output, so the caller's policy is passed on unchanged: -32768
// squared is 1073741824.
orxStatus orxElementMultiplys16V(const int16_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                                 const int16_t* src2, uint32_t src2Stride, int8_t shift, orxOverflowPolicy policy,
                                 int16_t* dst, uint32_t dstStride) {
  return combineUnder<Neon, ScaledProduct>(policy, src1, width, height, src1Stride, src2, src2Stride, dst, dstStride,
                                           shift);
}

// 255 * 255 = 65025 fits uint16_t, so neither a shift nor a policy is needed.
void orxElementMultiplyu8u16V(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                              const uint8_t* src2, uint32_t src2Stride, uint16_t* dst, uint32_t dstStride) {
  combine<Neon>(Product<uint16_t>(), src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

void orxElementMultiplyf32V(const float* src1, uint32_t width, uint32_t height, uint32_t src1Stride, const float* src2,
                            uint32_t src2Stride, float* dst, uint32_t dstStride) {
  combine<Neon>(Product<float>(), src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

orxStatus orxAddScalars16V(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                           int16_t scalar, int16_t* dst, uint32_t dstStride) {
  return applyConstant<Neon>(Sum<int16_t, kSaturate>(), scalar, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

orxStatus orxAddScalarf32V(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float scalar,
                           float* dst, uint32_t dstStride) {
  return applyConstant<Neon>(Sum<float>(), scalar, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

// The scalar has only 8 bits, but 300 * 127 = 38100 still exceeds int16_t when it is not scaled
// down, so saturation is fixed here.
orxStatus orxMultiplyScalars16V(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                int8_t scalar, int8_t shift, int16_t* dst, uint32_t dstStride) {
  return applyConstant<Neon>(ScaledProduct<int16_t, kSaturate>{shift}, scalar, src, srcWidth, srcHeight, srcStride, dst,
                             dstStride);
}

orxStatus orxMultiplyScalarf32V(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                float scalar, float* dst, uint32_t dstStride) {
  return applyConstant<Neon>(Product<float>(), scalar, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

// srcStride is passed twice: both sources must have the same distance between rows.
void orxAbsDiffu8V(const uint8_t* src1, const uint8_t* src2, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                   uint8_t* dst, uint32_t dstStride) {
  combine<Neon>(AbsDiff(), src1, srcWidth, srcHeight, srcStride, src2, srcStride, dst, dstStride);
}

void orxAbsDiffs32V(const int32_t* src1, const int32_t* src2, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                    int32_t* dst, uint32_t dstStride) {
  combine<Neon>(AbsDiff(), src1, srcWidth, srcHeight, srcStride, src2, srcStride, dst, dstStride);
}

void orxAbsDifff32V(const float* src1, const float* src2, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                    float* dst, uint32_t dstStride) {
  combine<Neon>(AbsDiff(), src1, srcWidth, srcHeight, srcStride, src2, srcStride, dst, dstStride);
}

// The braces make an array of one value, from which the number of channels is deduced as 1.
void orxAbsDiffVu8V(const uint8_t* src, uint8_t value, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                    uint8_t* dst, uint32_t dstStride) {
  absDiffFrom<Neon>({value}, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxAbsDiffVs32V(const int32_t* src, int32_t value, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                     int32_t* dst, uint32_t dstStride) {
  absDiffFrom<Neon>({value}, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxAbsDiffVf32V(const float* src, float value, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                     float* dst, uint32_t dstStride) {
  absDiffFrom<Neon>({value}, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

// The values follow the order of the channels in memory: a pixel of 10, 20, 30 against 12, 20, 25
// gives 2, 0, 5.
void orxAbsDiffVc3u8V(const uint8_t* src, uint8_t value1, uint8_t value2, uint8_t value3, uint32_t srcWidth,
                      uint32_t srcHeight, uint32_t srcStride, uint8_t* dst, uint32_t dstStride) {
  absDiffFrom<Neon>({value1, value2, value3}, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

// With four lanes the period registers hold channels 0 1 2 0, 1 2 0 1 and 2 0 1 2, four pixels in
// all.
void orxAbsDiffVc3s32V(const int32_t* src, int32_t value1, int32_t value2, int32_t value3, uint32_t srcWidth,
                       uint32_t srcHeight, uint32_t srcStride, int32_t* dst, uint32_t dstStride) {
  absDiffFrom<Neon>({value1, value2, value3}, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxAbsDiffVc3f32V(const float* src, float value1, float value2, float value3, uint32_t srcWidth,
                       uint32_t srcHeight, uint32_t srcStride, float* dst, uint32_t dstStride) {
  absDiffFrom<Neon>({value1, value2, value3}, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxAbsDiffVc4u8V(const uint8_t* src, uint8_t value1, uint8_t value2, uint8_t value3, uint8_t value4,
                      uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst, uint32_t dstStride) {
  absDiffFrom<Neon>({value1, value2, value3, value4}, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxAbsDiffVc4s32V(const int32_t* src, int32_t value1, int32_t value2, int32_t value3, int32_t value4,
                       uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, int32_t* dst, uint32_t dstStride) {
  absDiffFrom<Neon>({value1, value2, value3, value4}, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

// A block of 24 floats is six pixels here, one to a register.
void orxAbsDiffVc4f32V(const float* src, float value1, float value2, float value3, float value4, uint32_t srcWidth,
                       uint32_t srcHeight, uint32_t srcStride, float* dst, uint32_t dstStride) {
  absDiffFrom<Neon>({value1, value2, value3, value4}, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

}  // namespace orx
