/*
 * Offers elementwise arithmetic on one or two images as free functions, each a single call into a
 * shared template. The function fixes the element types and the operation, and Plain supplies the
 * pixel loops. Two images go through combine, or through combineUnder where the caller picks the
 * overflow policy at run time; a scalar goes through applyConstant, and constants for one to four
 * channels through absDiffFrom. This layer holds no state of its own, so the calls need no
 * particular order.
 */
#include "cpu/arithmetic/elementwise.h"

#include <array>

#include "catalogue/arithmetic.h"

namespace orx {
namespace {

using namespace arithmetic;

// Passed to the shared templates as a type and not as an object, which is why both members are
// static.
struct Plain {
  static void map(auto op, auto... images) { mapPixels(op, images...); }

  // The constants come as a reference to an array, so that their number is part of the type and
  // the inner loop has a fixed bound.
  template <class T, size_t kChannels>
  static void fromChannels(const T (&values)[kChannels], Image<T> dst, Image<const T> src) {
    // The capture copies the constants into a std::array, so the loop body owns them and does not
    // refer back to the caller's array.
    forEachRun(
        [pixel = std::to_array(values)](size_t count, T* out, const T* in) {
          // Whole pixels are written, so count must be a multiple of kChannels: a run of 7
          // elements with 3 channels would reach index 8.
          for (size_t x = 0; x < count; x += kChannels) {
            // The position within the pixel picks the constant: with 3 channels, element 7 has x =
            // 6 and c = 1 and is compared with pixel[1]. A run must therefore begin at channel 0.
            for (size_t c = 0; c < kChannels; ++c) out[x + c] = AbsDiff::scalar(in[x + c], pixel[c]);
          }
        },
        dst, src);
  }
};

}  // namespace

// Two bytes add up to as much as 510, twice what the destination holds, so the caller says what
// becomes of the excess. Sum is passed without template arguments because its policy is one of
// them, and here that is known only at run time.
orxStatus orxAddu8C(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride, const uint8_t* src2,
                    uint32_t src2Stride, orxOverflowPolicy policy, uint8_t* dst, uint32_t dstStride) {
  return combineUnder<Plain, Sum>(policy, src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

// The widest sum, 255 + 255 = 510, fits the destination, so no policy is needed. The status that
// combine returns is dropped, as in the other void functions that call it.
void orxAddu8u16C(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride, const uint8_t* src2,
                  uint32_t src2Stride, uint16_t* dst, uint32_t dstStride) {
  combine<Plain>(Sum<uint16_t>(), src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

// A sum such as 30000 + 10000 = 40000 passes the int16_t limit of 32767. With no policy argument
// to consult, saturation is fixed in the type of the operation.
void orxAdds16C(const int16_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride, const int16_t* src2,
                uint32_t src2Stride, int16_t* dst, uint32_t dstStride) {
  combine<Plain>(Sum<int16_t, kSaturate>(), src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

// Differs from orxAdds16C in leaving the policy to the caller and in returning the status.
orxStatus orxAdds16_v2C(const int16_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride, const int16_t* src2,
                        uint32_t src2Stride, orxOverflowPolicy policy, int16_t* dst, uint32_t dstStride) {
  return combineUnder<Plain, Sum>(policy, src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

// The sources differ in type, so they can't be exchanged. The sum reaches at most 65535 + 255 =
// 65790, which is still beyond uint16_t and so needs a policy.
orxStatus orxAddu16u8u16C(const uint16_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                          const uint8_t* src2, uint32_t src2Stride, orxOverflowPolicy policy, uint16_t* dst,
                          uint32_t dstStride) {
  return combineUnder<Plain, Sum>(policy, src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

void orxAddf32C(const float* src1, uint32_t width, uint32_t height, uint32_t src1Stride, const float* src2,
                uint32_t src2Stride, float* dst, uint32_t dstStride) {
  combine<Plain>(Sum<float>(), src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

// Here the range is left at the lower end: 10 - 20 is -10, which no uint8_t can hold.
orxStatus orxSubtractu8C(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride, const uint8_t* src2,
                         uint32_t src2Stride, orxOverflowPolicy policy, uint8_t* dst, uint32_t dstStride) {
  return combineUnder<Plain, Difference>(policy, src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

// Signed differences can leave the range at both ends, as 30000 - (-10000) = 40000 and -30000 -
// 10000 = -40000 do.
orxStatus orxSubtracts16C(const int16_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                          const int16_t* src2, uint32_t src2Stride, orxOverflowPolicy policy, int16_t* dst,
                          uint32_t dstStride) {
  return combineUnder<Plain, Difference>(policy, src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

// Differences of bytes lie in -255 .. 255, so int16_t holds them exactly and no policy is asked
// for.
orxStatus orxSubtractu8s16C(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                            const uint8_t* src2, uint32_t src2Stride, int16_t* dst, uint32_t dstStride) {
  return combine<Plain>(Difference<int16_t>(), src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

// The weights are put into the operation once, ahead of the pixel loop, and so are the same for
// the whole image.
orxStatus orxAddWeightedu8C(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                            const uint8_t* src2, uint32_t src2Stride, float alpha, float beta, uint8_t* dst,
                            uint32_t dstStride) {
  return combine<Plain>(WeightedSum(alpha, beta), src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

// The second source has the type of the destination, so the result of one call can be the src2 of
// the next. Headroom is small at full scale: 255 squared is 65025, only 510 below the uint16_t
// limit.
orxStatus orxAddSquaredu8u16C(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                              const uint16_t* src2, uint32_t src2Stride, int8_t shift, uint16_t* dst,
                              uint32_t dstStride) {
  return combine<Plain>(SquarePlus{shift}, src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

// The shift travels behind the destination arguments and not inside an operation object, because
// the type of that object depends on the policy and can't be named here.
orxStatus orxElementMultiplyu8C(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                                const uint8_t* src2, uint32_t src2Stride, int8_t shift, orxOverflowPolicy policy,
                                uint8_t* dst, uint32_t dstStride) {
  return combineUnder<Plain, ScaledProduct>(policy, src1, width, height, src1Stride, src2, src2Stride, dst, dstStride,
                                            shift);
}

// A product of two bytes reaches 65025, above the int16_t limit of 32767, though half of it,
// 32512, would fit. Whether overflow is possible thus depends on the shift, so the policy passed
// on is worked out from both.
orxStatus orxElementMultiplyu8s16C(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                                   const uint8_t* src2, uint32_t src2Stride, int8_t shift, orxOverflowPolicy policy,
                                   int16_t* dst, uint32_t dstStride) {
  return combineUnder<Plain, ScaledProduct>(policyForWidenedProduct(policy, shift), src1, width, height, src1Stride,
                                            src2, src2Stride, dst, dstStride, shift);
}

// The full product can be as large as 32768 * 32768 = 2^30, so intermediate values need far more
// room than the int16_t destination.
orxStatus orxElementMultiplys16C(const int16_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                                 const int16_t* src2, uint32_t src2Stride, int8_t shift, orxOverflowPolicy policy,
                                 int16_t* dst, uint32_t dstStride) {
  return combineUnder<Plain, ScaledProduct>(policy, src1, width, height, src1Stride, src2, src2Stride, dst, dstStride,
                                            shift);
}

// The largest product, 255 * 255 = 65025, fits uint16_t unscaled, so there is neither a shift nor
// a policy.
void orxElementMultiplyu8u16C(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                              const uint8_t* src2, uint32_t src2Stride, uint16_t* dst, uint32_t dstStride) {
  combine<Plain>(Product<uint16_t>(), src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

void orxElementMultiplyf32C(const float* src1, uint32_t width, uint32_t height, uint32_t src1Stride, const float* src2,
                            uint32_t src2Stride, float* dst, uint32_t dstStride) {
  combine<Plain>(Product<float>(), src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

// The scalar has the element type and can push a pixel past either limit, hence the saturating
// sum, the same operation that orxAdds16C uses.
orxStatus orxAddScalars16C(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                           int16_t scalar, int16_t* dst, uint32_t dstStride) {
  return applyConstant<Plain>(Sum<int16_t, kSaturate>(), scalar, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

orxStatus orxAddScalarf32C(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float scalar,
                           float* dst, uint32_t dstStride) {
  return applyConstant<Plain>(Sum<float>(), scalar, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

// The shift is part of the operation, while the scalar is passed on its own like a second source.
// A product can reach -32768 * -128 = 4194304, far outside int16_t, and the policy is fixed at
// saturation.
orxStatus orxMultiplyScalars16C(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                int8_t scalar, int8_t shift, int16_t* dst, uint32_t dstStride) {
  return applyConstant<Plain>(ScaledProduct<int16_t, kSaturate>{shift}, scalar, src, srcWidth, srcHeight, srcStride,
                              dst, dstStride);
}

orxStatus orxMultiplyScalarf32C(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                float scalar, float* dst, uint32_t dstStride) {
  return applyConstant<Plain>(Product<float>(), scalar, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

// Both sources share one stride, which is why srcStride is passed twice. The parameter order also
// differs from that of combine: src2 comes second here, but after the size and first stride there.
void orxAbsDiffu8C(const uint8_t* src1, const uint8_t* src2, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                   uint8_t* dst, uint32_t dstStride) {
  combine<Plain>(AbsDiff(), src1, srcWidth, srcHeight, srcStride, src2, srcStride, dst, dstStride);
}

void orxAbsDiffs32C(const int32_t* src1, const int32_t* src2, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                    int32_t* dst, uint32_t dstStride) {
  combine<Plain>(AbsDiff(), src1, srcWidth, srcHeight, srcStride, src2, srcStride, dst, dstStride);
}

void orxAbsDifff32C(const float* src1, const float* src2, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                    float* dst, uint32_t dstStride) {
  combine<Plain>(AbsDiff(), src1, srcWidth, srcHeight, srcStride, src2, srcStride, dst, dstStride);
}

// The braces make an array of one constant, so a pixel is a single element and the same value
// applies throughout.
void orxAbsDiffVu8C(const uint8_t* src, uint8_t value, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                    uint8_t* dst, uint32_t dstStride) {
  absDiffFrom<Plain>({value}, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxAbsDiffVs32C(const int32_t* src, int32_t value, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                     int32_t* dst, uint32_t dstStride) {
  absDiffFrom<Plain>({value}, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxAbsDiffVf32C(const float* src, float value, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                     float* dst, uint32_t dstStride) {
  absDiffFrom<Plain>({value}, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

// The number of values in the braces sets the channel count, and their order must follow the
// interleaving: value1 belongs to elements 0, 3, 6 and value3 to elements 2, 5, 8.
void orxAbsDiffVc3u8C(const uint8_t* src, uint8_t value1, uint8_t value2, uint8_t value3, uint32_t srcWidth,
                      uint32_t srcHeight, uint32_t srcStride, uint8_t* dst, uint32_t dstStride) {
  absDiffFrom<Plain>({value1, value2, value3}, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxAbsDiffVc3s32C(const int32_t* src, int32_t value1, int32_t value2, int32_t value3, uint32_t srcWidth,
                       uint32_t srcHeight, uint32_t srcStride, int32_t* dst, uint32_t dstStride) {
  absDiffFrom<Plain>({value1, value2, value3}, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxAbsDiffVc3f32C(const float* src, float value1, float value2, float value3, uint32_t srcWidth,
                       uint32_t srcHeight, uint32_t srcStride, float* dst, uint32_t dstStride) {
  absDiffFrom<Plain>({value1, value2, value3}, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

// With four values the pattern repeats every four elements, so value4 belongs to elements 3, 7,
// 11.
void orxAbsDiffVc4u8C(const uint8_t* src, uint8_t value1, uint8_t value2, uint8_t value3, uint8_t value4,
                      uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst, uint32_t dstStride) {
  absDiffFrom<Plain>({value1, value2, value3, value4}, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxAbsDiffVc4s32C(const int32_t* src, int32_t value1, int32_t value2, int32_t value3, int32_t value4,
                       uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, int32_t* dst, uint32_t dstStride) {
  absDiffFrom<Plain>({value1, value2, value3, value4}, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxAbsDiffVc4f32C(const float* src, float value1, float value2, float value3, float value4, uint32_t srcWidth,
                       uint32_t srcHeight, uint32_t srcStride, float* dst, uint32_t dstStride) {
  absDiffFrom<Plain>({value1, value2, value3, value4}, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

orxStatus orxMagnitudes16C(const int16_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                           const int16_t* src2, uint32_t src2Stride, int16_t* dst, uint32_t dstStride) {
  return combine<Plain>(Magnitude(), src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

// An angle depends on which source is which, so src1 and src2 must keep their order. The uint8_t
// result can tell at most 256 directions apart.
orxStatus orxPhases16C(const int16_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride, const int16_t* src2,
                       uint32_t src2Stride, uint8_t* dst, uint32_t dstStride) {
  return combine<Plain>(Phase(), src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

}  // namespace orx
