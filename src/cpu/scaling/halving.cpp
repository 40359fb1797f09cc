/*
 * Halves byte and float images: each entry point wraps its pointers in views, derives the
 * destination size from the source, and leaves the filtering to the shared driver with a kernel
 * for its pixel type.
 */
#include "cpu/scaling/halving.h"

#include "catalogue/scaling.h"

namespace orx {

using namespace scaling;

void orxScaleDownBy2Gaussian5x5u8C(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  const Image in(src, width, height);
  // Without a stride both views are packed, and odd sizes round up: 5 x 3 becomes 3 x 2.
  halveWithCutKernel(in, halfOf(in, dst));
}

void orxScaleDownBy2Gaussian5x5u8_v2C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                      uint8_t* dst, uint32_t dstStride) {
  const Image in(src, srcWidth, srcHeight, srcStride);
  // A source 2 wide and 5 high leaves dst untouched, while one 1 wide and 2 high is halved,
  // because a height of 2 passes at any width.
  if (isLargeEnoughToHalve(in)) halveWithCutKernel(in, halfOf(in, dst, dstStride));
}

void orxScaleDownBy2Gaussian5x5f32C(const float* src, uint32_t width, uint32_t height, float* dst) {
  const Image in(src, width, height);
  halveWithCutKernel(in, halfOf(in, dst));
}

void orxScaleDownBy2Gaussian5x5f32_v2C(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       float* dst, uint32_t dstStride) {
  const Image in(src, srcWidth, srcHeight, srcStride);
  halveWithCutKernel(in, halfOf(in, dst, dstStride));
}

orxStatus orxScaleDownBy2Gaussian3x3u8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        uint8_t* dst, uint32_t dstStride) {
  const Image in(src, srcWidth, srcHeight, srcStride);
  halve(in, halfOf(in, dst, dstStride), halveInterior<Gaussian3U8>);
  return ORVIX_SUCCESS;
}

}  // namespace orx
