/*
 * Binds the drivers for two-dimensional kernels to the scalar summing code, each function choosing
 * the element types and the way a sum is finished. The square correlations go through
 * correlateInterior, which leaves out a frame of half the kernel side. The M by N convolutions
 * first build a padded copy of the source, so that they can write every pixel. The valid
 * convolution calls the filter directly on the views that ValidConvolution prepares.
 */
#include "cpu/correlation/window.h"

#include "catalogue/correlation.h"

namespace orx {

using namespace correlation;

// The side is fixed at 3, so the outermost pixels of dst keep their old content, and an image
// narrower or lower than 3 pixels writes nothing.
void orxFilterCorr3x3s8_v2C(const int8_t* kernel, const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                            uint32_t srcStride, uint8_t* dst, uint32_t dstStride) {
  correlateInterior<ScalarColumn, uint8_t>(kernel, 3, Sixteenth(), {src, srcWidth, srcHeight, srcStride},
                                           {dst, srcWidth, srcHeight, dstStride});
}

// Returns success even where the image is too small for any output. With N = 5 and a 640x480 image
// the frame is 2, and 636x476 results are written from (2, 2) onward; N = 4 has the same frame and
// so the same output size.
orxStatus orxFilterCorrNxNu8C(const int8_t* kernel, uint32_t N, int8_t shift, const uint8_t* src, uint32_t srcWidth,
                              uint32_t srcHeight, uint32_t srcStride, uint8_t* dst, uint32_t dstStride) {
  correlateInterior<ScalarColumn, uint8_t>(kernel, N, Shifted{shift}, {src, srcWidth, srcHeight, srcStride},
                                           {dst, srcWidth, srcHeight, dstStride});
  return ORVIX_SUCCESS;
}

orxStatus orxFilterCorrNxNu8s16C(const int8_t* kernel, uint32_t N, int8_t shift, const uint8_t* src, uint32_t srcWidth,
                                 uint32_t srcHeight, uint32_t srcStride, int16_t* dst, uint32_t dstStride) {
  correlateInterior<ScalarColumn, int16_t>(kernel, N, Shifted{shift}, {src, srcWidth, srcHeight, srcStride},
                                           {dst, srcWidth, srcHeight, dstStride});
  return ORVIX_SUCCESS;
}

orxStatus orxFilterCorrNxNu8f32C(const float* kernel, uint32_t N, const uint8_t* src, uint32_t srcWidth,
                                 uint32_t srcHeight, uint32_t srcStride, float* dst, uint32_t dstStride) {
  correlateInterior<ScalarColumn, float>(kernel, N, FloatSum(), {src, srcWidth, srcHeight, srcStride},
                                         {dst, srcWidth, srcHeight, dstStride});
  return ORVIX_SUCCESS;
}

// The kernel is read rotated by half a turn, where the functions above read it as stored. M is its
// width and N its height: with M = 5 and N = 3 a 640x480 source is padded to 644x482. If that copy
// cannot be allocated, ORVIX_NO_MEMORY is returned and dst is untouched.
orxStatus orxFilterConvolveMxNu8C(const int16_t* kernel, uint32_t M, uint32_t N, int8_t shift, const uint8_t* src,
                                  uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                                  uint32_t dstStride, orxBorderType borderType, uint8_t borderValue) {
  return convolvePadded<ScalarColumn, uint8_t>(PadImageu8, {kernel, M, N}, shift, {src, srcWidth, srcHeight, srcStride},
                                               {dst, srcWidth, srcHeight, dstStride}, borderType, borderValue);
}

orxStatus orxFilterConvolveMxNu8s16C(const int16_t* kernel, uint32_t M, uint32_t N, int8_t shift, const uint8_t* src,
                                     uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, int16_t* dst,
                                     uint32_t dstStride, orxBorderType borderType, uint8_t borderValue) {
  return convolvePadded<ScalarColumn, int16_t>(PadImageu8, {kernel, M, N}, shift, {src, srcWidth, srcHeight, srcStride},
                                               {dst, srcWidth, srcHeight, dstStride}, borderType, borderValue);
}

// Only full overlaps are summed: a 10x8 src1 and a 3x3 src2 give 8x6 sums, and dst must have room
// for them. src2 is the rotated kernel and must not exceed src1 in either direction, or the size
// of the output falls to zero or less.
void orxConvValids16C(const int16_t* src1, uint32_t src1Width, uint32_t src1Height, uint32_t src1Stride,
                      const int16_t* src2, uint32_t src2Width, uint32_t src2Height, uint32_t src2Stride, int32_t* dst,
                      uint32_t dstStride) {
  const ValidConvolution job(src1, src1Width, src1Height, src1Stride, src2, src2Width, src2Height, src2Stride, dst,
                             dstStride);
  ScalarColumn::filter(job.kernel(), WrappedSum(), job.image, job.sums);
}

}  // namespace orx
