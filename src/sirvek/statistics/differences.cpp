/*
 * Subtracts two images pixel by pixel, with NEON forms for saturated, float and halved
 * differences. Each operation struct inherits from a base in statistics and adds vector()
 * overloads, picked by the lane type of the operands. An entry point wraps its destination in an
 * Image and calls subtract(), which hands the operation and both sources to neon::mapRows. The
 * sources share one stride, while the destination has its own.
 */
#include "cpu/statistics/differences.h"

#include "catalogue/statistics.h"
#include "sirvek/common/rows.h"

namespace orx {
namespace {

// Results clamp instead of wrapping: bytes 5 - 9 give 0, and 16-bit -32768 - 1 stays -32768.
struct SaturatedVectors : statistics::SaturatedDifference {
  static uint8x16_t vector(uint8x16_t a, uint8x16_t b) { return vqsubq_u8(a, b); }
  static int16x8_t vector(int16x8_t a, int16x8_t b) { return vqsubq_s16(a, b); }
};

struct FloatVectors : statistics::FloatDifference {
  static float32x4_t vector(float32x4_t a, float32x4_t b) { return a - b; }

  // The difference of bytes is exact in 16 bits, so one conversion does for both.
  static float32x4x4_t vector(uint8x16_t a, uint8x16_t b) {
    // The unsigned subtraction wraps below zero, and the signed reading undoes that: 3 - 5 is
    // 0xFFFE, which reads as -2.
    const int16x8_t low = vreinterpretq_s16_u16(vsubl_u8(vget_low_u8(a), vget_low_u8(b)));
    const int16x8_t high = vreinterpretq_s16_u16(vsubl_high_u8(a, b));
    return {vcvtq_f32_s32(vmovl_s16(vget_low_s16(low))), vcvtq_f32_s32(vmovl_high_s16(low)),
            vcvtq_f32_s32(vmovl_s16(vget_low_s16(high))), vcvtq_f32_s32(vmovl_high_s16(high))};
  }
};

struct HalvedVectors : statistics::DifferenceOfHalves {
  // Halving first keeps the result within -127 to 127, which a signed byte holds: 0 and 255 give
  // -127. The low bits are lost, so 5 and 4 give 2 - 2 = 0.
  static int8x16_t vector(uint8x16_t a, uint8x16_t b) { return vreinterpretq_s8_u8((a >> 1) - (b >> 1)); }
};

template <class Op, class In, class Out>
void subtract(const In* src1, const In* src2, Image<Out> dst, Index srcStride) {
  neon::mapRows(Op(), dst, Image(src1, dst.width, dst.height, srcStride),
                Image(src2, dst.width, dst.height, srcStride));
}

}  // namespace

void orxImageDiffu8V(const uint8_t* src1, const uint8_t* src2, uint32_t width, uint32_t height, uint32_t srcStride,
                     uint8_t* dst, uint32_t dstStride) {
  subtract<SaturatedVectors>(src1, src2, Image(dst, width, height, dstStride), srcStride);
}

void orxImageDiffs16V(const int16_t* src1, const int16_t* src2, uint32_t width, uint32_t height, uint32_t srcStride,
                      int16_t* dst, uint32_t dstStride) {
  subtract<SaturatedVectors>(src1, src2, Image(dst, width, height, dstStride), srcStride);
}

void orxImageDifff32V(const float* src1, const float* src2, uint32_t width, uint32_t height, uint32_t srcStride,
                      float* dst, uint32_t dstStride) {
  subtract<FloatVectors>(src1, src2, Image(dst, width, height, dstStride), srcStride);
}

void orxImageDiffu8f32V(const uint8_t* src1, const uint8_t* src2, uint32_t width, uint32_t height, uint32_t srcStride,
                        float* dst, uint32_t dstStride) {
  subtract<FloatVectors>(src1, src2, Image(dst, width, height, dstStride), srcStride);
}

void orxImageDiffu8s8V(const uint8_t* src1, const uint8_t* src2, uint32_t width, uint32_t height, uint32_t srcStride,
                       int8_t* dst, uint32_t dstStride) {
  subtract<HalvedVectors>(src1, src2, Image(dst, width, height, dstStride), srcStride);
}

}  // namespace orx
