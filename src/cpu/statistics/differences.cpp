/*
 * Pixelwise differences of two images, src1 minus src2. Each function picks an operation and
 * passes it to subtract, which gives both sources the size of dst and one common stride and lets
 * mapPixels apply the operation. Strides are in bytes whatever the pixel type.
 */
#include "cpu/statistics/differences.h"

#include "catalogue/statistics.h"
#include "support/image.h"

namespace orx {
namespace {

using namespace statistics;

template <class Op, class In, class Out>
void subtract(const In* src1, const In* src2, Image<Out> dst, Index srcStride) {
  mapPixels(Op(), dst, Image(src1, dst.width, dst.height, srcStride), Image(src2, dst.width, dst.height, srcStride));
}

}  // namespace

void orxImageDiffu8C(const uint8_t* src1, const uint8_t* src2, uint32_t width, uint32_t height, uint32_t srcStride,
                     uint8_t* dst, uint32_t dstStride) {
  // Negative results are clamped: 10 - 20 gives 0.
  subtract<SaturatedDifference>(src1, src2, Image(dst, width, height, dstStride), srcStride);
}

void orxImageDiffs16C(const int16_t* src1, const int16_t* src2, uint32_t width, uint32_t height, uint32_t srcStride,
                      int16_t* dst, uint32_t dstStride) {
  // 30000 - (-10000) is clamped to 32767.
  subtract<SaturatedDifference>(src1, src2, Image(dst, width, height, dstStride), srcStride);
}

void orxImageDifff32C(const float* src1, const float* src2, uint32_t width, uint32_t height, uint32_t srcStride,
                      float* dst, uint32_t dstStride) {
  subtract<FloatDifference>(src1, src2, Image(dst, width, height, dstStride), srcStride);
}

void orxImageDiffu8f32C(const uint8_t* src1, const uint8_t* src2, uint32_t width, uint32_t height, uint32_t srcStride,
                        float* dst, uint32_t dstStride) {
  // The bytes become floats before the subtraction, so 10 - 20 gives -10.
  subtract<FloatDifference>(src1, src2, Image(dst, width, height, dstStride), srcStride);
}

void orxImageDiffu8s8C(const uint8_t* src1, const uint8_t* src2, uint32_t width, uint32_t height, uint32_t srcStride,
                       int8_t* dst, uint32_t dstStride) {
  // Each pixel loses its lowest bit before the subtraction: 3 and 2 both halve to 1 and give 0.
  subtract<DifferenceOfHalves>(src1, src2, Image(dst, width, height, dstStride), srcStride);
}

}  // namespace orx
