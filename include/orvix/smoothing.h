/*
 * Smoothing: median, Gaussian and box filters.
 *
 * Source and destination have one channel and the same size. None of the filters works in place except
 * orxBoxFilterNxNf32. The "frame" is the pixels whose window leaves the image. A stride must hold a row; a stride
 * of 0 means packed rows unless the function says otherwise.
 */
#ifndef ORVIX_SMOOTHING_H
#define ORVIX_SMOOTHING_H

#include "orvix/types.h"

/* ---- Median ---- */

/** The median of each 3x3 window. The one-pixel frame of `dst` is left as it was. */
ORX_API void orxFilterMedian3x3u8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst);

/** orxFilterMedian3x3u8 with strides. */
ORX_API void orxFilterMedian3x3u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     uint8_t* dst, uint32_t dstStride);

/** orxFilterMedian3x3u8 with strides and a border type. ORVIX_BORDER_DEFAULT leaves the frame as it was. */
ORX_API orxStatus orxFilterMedian3x3u8_v3(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                          uint8_t* dst, uint32_t dstStride, orxBorderType borderType,
                                          uint8_t borderValue);

/**
 * The median of each window of M columns and N rows, both odd and at least 3. The frame is copied from `src`.
 * A stride of 0 is refused. Returns ORVIX_NO_MEMORY, with `dst` untouched, when one window does not fit in memory.
 */
ORX_API orxStatus orxFilterMedianMxNs16(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        uint32_t M, uint32_t N, int16_t* dst, uint32_t dstStride);

/* ---- Gaussian ----
 *
 * The weights are binomial in each direction, and the weighted mean is rounded down. With `borderFlag` 1 a frame
 * pixel is the weighted mean of the part of its window that lies inside the image, rounded toward zero; with any
 * other value the frame of `dst` is left as it was.
 */

/** Weights 1 2 1. The image is at least 7 pixels wide; a narrower one is refused with "Error at <function>". */
ORX_API void orxFilterGaussian3x3u8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst,
                                    int32_t borderFlag);

/** orxFilterGaussian3x3u8 with strides. The image is at least 7 x 2. */
ORX_API void orxFilterGaussian3x3u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       uint8_t* dst, uint32_t dstStride, int32_t borderFlag);

/** Weights 1 2 1, for any size and with a border type. ORVIX_BORDER_DEFAULT acts as `borderFlag` 1. */
ORX_API orxStatus orxFilterGaussian3x3u8_v3(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                            uint32_t srcStride, uint8_t* dst, uint32_t dstStride,
                                            orxBorderType borderType, uint8_t borderValue);

/** Weights 1 4 6 4 1. The image is at least 5 x 5. */
ORX_API void orxFilterGaussian5x5u8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst,
                                    int32_t borderFlag);

/** orxFilterGaussian5x5u8 with strides. */
ORX_API void orxFilterGaussian5x5u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       uint8_t* dst, uint32_t dstStride, int32_t borderFlag);

/** Weights 1 4 6 4 1. The image is at least 1 x 2. */
ORX_API void orxFilterGaussian5x5s16(const int16_t* src, uint32_t width, uint32_t height, int16_t* dst,
                                     int32_t borderFlag);

/** orxFilterGaussian5x5s16 with strides. */
ORX_API void orxFilterGaussian5x5s16_v2(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        int16_t* dst, uint32_t dstStride, int32_t borderFlag);

/** Weights 1 4 6 4 1. The image is at least 5 x 5. Exact for pixels in [-2^23, 2^23); beyond that the sums wrap. */
ORX_API void orxFilterGaussian5x5s32(const int32_t* src, uint32_t width, uint32_t height, int32_t* dst,
                                     int32_t borderFlag);

/** orxFilterGaussian5x5s32 with strides. */
ORX_API void orxFilterGaussian5x5s32_v2(const int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        int32_t* dst, uint32_t dstStride, int32_t borderFlag);

/** Weights 1 10 45 120 210 252 210 120 45 10 1. The image is at least 11 x 11. */
ORX_API void orxFilterGaussian11x11u8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst,
                                      int32_t borderFlag);

/** orxFilterGaussian11x11u8 with strides. */
ORX_API void orxFilterGaussian11x11u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                         uint8_t* dst, uint32_t dstStride, int32_t borderFlag);

/* ---- Box ----
 *
 * Every pixel of `dst` is written. Pixels outside the image count as 0, so the frame darkens. The 8-bit filters
 * compute (sum * R + 32768) >> 16, where R is 65536 / area, rounded; that is within 1 of the rounded mean.
 */

/** The mean of each 3x3 window. The image is at least 3 x 3. A stride of 0 is refused. */
ORX_API void orxBoxFilter3x3u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                               uint8_t* dst, uint32_t dstStride);

/** The mean of each 3x3 window, for any size and with a border type. ORVIX_BORDER_DEFAULT fills with 0. */
ORX_API orxStatus orxBoxFilter3x3u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       uint8_t* dst, uint32_t dstStride, orxBorderType borderType, uint8_t borderValue);

/** The mean of each 5x5 window. The image is at least 5 x 5. A stride of 0 is refused. */
ORX_API void orxBoxFilter5x5u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                               uint8_t* dst, uint32_t dstStride);

/** The mean of each 11x11 window. The image is at least 11 x 11. A stride of 0 is refused. */
ORX_API void orxBoxFilter11x11u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 uint8_t* dst, uint32_t dstStride);

/**
 * The sum of each N x N window times 1 / N^2, at a cost that does not depend on N. N is at least 2; an even window
 * reaches further up and left. The image is at least 5 x 5. Works in place when the strides are equal.
 *
 * The sums are single-precision running sums: rounding accumulates along rows and columns, and an infinity leaves
 * NaN behind it. For N = 2 and 3 the last bits depend on the operation mode. Needs scratch memory for one image;
 * without it, the function logs an error and leaves `dst` untouched.
 */
ORX_API void orxBoxFilterNxNf32(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint32_t N,
                                float* dst, uint32_t dstStride);

#endif
