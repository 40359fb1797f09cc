/*
 * Correlation and convolution with the caller's kernel.
 *
 * A correlation lays the kernel over the image as it is stored; a convolution turns it by 180 degrees first. Kernels
 * are stored row by row without padding. The window of n taps starts n / 2 pixels before the output pixel, so an
 * even one reaches one pixel less to the right and downwards. Unless a function says otherwise, `dst` has the size
 * of `src`, a stride must hold a row, and a stride of 0 means packed rows.
 *
 * A positive `shift` divides by 2^shift and rounds halves upward; any other multiplies by 2^-shift. The exact result
 * is then saturated to the output type.
 */
#ifndef ORVIX_CORRELATION_H
#define ORVIX_CORRELATION_H

#include "orvix/types.h"

/* ---- Separable correlation of 16-bit images ----
 *
 * One kernel in Q15 (16384 is a half) runs down the columns into the intermediate image, and then along its rows.
 * Pixels outside the image are 0. Each pass rounds halves upward and keeps the low 16 bits: nothing saturates.
 * The intermediate image has the size and the stride of the source, and holds the vertical pass afterwards.
 * An image narrower than 8 pixels is refused with "Error at <function>".
 */

/** 9 taps. */
ORX_API void orxFilterCorrSep9x9s16(const int16_t* knl, const int16_t* src, uint32_t w, uint32_t h, int16_t* tmp,
                                    int16_t* dst);

/** orxFilterCorrSep9x9s16 with strides. */
ORX_API void orxFilterCorrSep9x9s16_v2(const int16_t* kernel, const int16_t* srcImg, uint32_t w, uint32_t h,
                                       uint32_t srcStride, int16_t* tmpImg, int16_t* dstImg, uint32_t dstStride);

/** 11 taps. */
ORX_API void orxFilterCorrSep11x11s16(const int16_t* knl, const int16_t* src, uint32_t w, uint32_t h, int16_t* tmp,
                                      int16_t* dst);

/** orxFilterCorrSep11x11s16 with strides. */
ORX_API void orxFilterCorrSep11x11s16_v2(const int16_t* kernel, const int16_t* srcImg, uint32_t w, uint32_t h,
                                         uint32_t srcStride, int16_t* tmpImg, int16_t* dstImg, uint32_t dstStride);

/** 13 taps. */
ORX_API void orxFilterCorrSep13x13s16(const int16_t* knl, const int16_t* src, uint32_t w, uint32_t h, int16_t* tmp,
                                      int16_t* dst);

/** orxFilterCorrSep13x13s16 with strides. */
ORX_API void orxFilterCorrSep13x13s16_v2(const int16_t* kernel, const int16_t* srcImg, uint32_t w, uint32_t h,
                                         uint32_t srcStride, int16_t* tmpImg, int16_t* dstImg, uint32_t dstStride);

/** 15 taps. */
ORX_API void orxFilterCorrSep15x15s16(const int16_t* knl, const int16_t* src, uint32_t w, uint32_t h, int16_t* tmp,
                                      int16_t* dst);

/** orxFilterCorrSep15x15s16 with strides. */
ORX_API void orxFilterCorrSep15x15s16_v2(const int16_t* kernel, const int16_t* srcImg, uint32_t w, uint32_t h,
                                         uint32_t srcStride, int16_t* tmpImg, int16_t* dstImg, uint32_t dstStride);

/** 17 taps. */
ORX_API void orxFilterCorrSep17x17s16(const int16_t* knl, const int16_t* src, uint32_t w, uint32_t h, int16_t* tmp,
                                      int16_t* dst);

/** orxFilterCorrSep17x17s16 with strides. */
ORX_API void orxFilterCorrSep17x17s16_v2(const int16_t* kernel, const int16_t* srcImg, uint32_t w, uint32_t h,
                                         uint32_t srcStride, int16_t* tmpImg, int16_t* dstImg, uint32_t dstStride);

/** `knlSize` taps: at least one, odd or even, and possibly more than the image has pixels. */
ORX_API void orxFilterCorrSepNxNs16(const int16_t* kernel, uint32_t knlSize, const int16_t* srcImg, uint32_t w,
                                    uint32_t h, uint32_t srcStride, int16_t* tmpImg, int16_t* dstImg,
                                    uint32_t dstStride);

/* ---- Correlation of 8-bit images ---- */

/** A 3x3 kernel. The sum is divided by 16, rounded down and saturated. The one-pixel frame is left as it was. */
ORX_API void orxFilterCorr3x3s8(const int8_t* kernel, const uint8_t* src, uint32_t w, uint32_t h, uint8_t* dst);

/** orxFilterCorr3x3s8 with strides. */
ORX_API void orxFilterCorr3x3s8_v2(const int8_t* kernel, const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                   uint32_t srcStride, uint8_t* dst, uint32_t dstStride);

/** An N x N kernel, with N below both sides of the image. The N / 2 pixels along each edge are left as they were. */
ORX_API orxStatus orxFilterCorrNxNu8(const int8_t* kernel, uint32_t N, int8_t shift, const uint8_t* src,
                                     uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                                     uint32_t dstStride);

/** orxFilterCorrNxNu8 into 16 bits. */
ORX_API orxStatus orxFilterCorrNxNu8s16(const int8_t* kernel, uint32_t N, int8_t shift, const uint8_t* src,
                                        uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, int16_t* dst,
                                        uint32_t dstStride);

/** orxFilterCorrNxNu8 in floats, without a shift. The rounded products are added in the order of the taps. */
ORX_API orxStatus orxFilterCorrNxNu8f32(const float* kernel, uint32_t N, const uint8_t* src, uint32_t srcWidth,
                                        uint32_t srcHeight, uint32_t srcStride, float* dst, uint32_t dstStride);

/**
 * M taps (1 to 32) along the rows, then N taps down the columns; pixels outside the image are 0. The result is
 * shifted by 2 * `shift`, of which ceil(log2 M) bits are rounded off between the passes. It works in place.
 * Returns ORVIX_NO_MEMORY, with `dst` untouched, without 2 bytes of scratch memory per pixel.
 */
ORX_API orxStatus orxFilterCorrSepMxNu8(const int8_t* kernelX, uint32_t M, const int8_t* kernelY, uint32_t N,
                                        int8_t shift, const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                        uint32_t srcStride, uint8_t* dst, uint32_t dstStride);

/* ---- Convolution ---- */

/**
 * Convolves `src1` with the kernel `src2`, which is no larger, wherever the kernel lies wholly inside. `dst` has
 * src1Width - src2Width + 1 columns and src1Height - src2Height + 1 rows. The sums wrap modulo 2^32.
 */
ORX_API void orxConvValids16(const int16_t* src1, uint32_t src1Width, uint32_t src1Height, uint32_t src1Stride,
                             const int16_t* src2, uint32_t src2Width, uint32_t src2Height, uint32_t src2Stride,
                             int32_t* dst, uint32_t dstStride);

/**
 * A kernel of M columns and N rows, of any size. A border type other than ORVIX_BORDER_FILL and ORVIX_BORDER_CLAMP
 * means zeros. It works in place. Returns ORVIX_NO_MEMORY, with `dst` untouched, without scratch memory for a copy of
 * the image with its border.
 */
ORX_API orxStatus orxFilterConvolveMxNu8(const int16_t* kernel, uint32_t M, uint32_t N, int8_t shift,
                                         const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                         uint8_t* dst, uint32_t dstStride, orxBorderType borderType,
                                         uint8_t borderValue);

/** orxFilterConvolveMxNu8 into 16 bits. */
ORX_API orxStatus orxFilterConvolveMxNu8s16(const int16_t* kernel, uint32_t M, uint32_t N, int8_t shift,
                                            const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                            uint32_t srcStride, int16_t* dst, uint32_t dstStride,
                                            orxBorderType borderType, uint8_t borderValue);

/**
 * An approximation of orxFilterConvolveMxNu8 through fixed-point Fourier transforms, whose cost does not grow with
 * the kernel. It differs in these points:
 *
 * - A stride of 0 has no special meaning, and strides are not checked.
 * - An even window reaches one pixel less to the left and upwards.
 * - The image is extended by M / 2 columns and N / 2 rows (M - 1 and N - 1 with ORVIX_BORDER_CLAMP), and then to
 *   powers of two. Those sides must be at most 4096 and at least the kernel's, or the call is refused. It needs
 *   19 bytes of scratch memory for each of their pixels, and what the transforms need.
 * - Single pixels saturate, but the result as a whole must stay within the range of the inverse transform: if its
 *   mean over the extended image reaches 256, every pixel comes out too low.
 */
ORX_API orxStatus orxFilterConvolveMxNu8BigKernelC(const int16_t* kernel, uint32_t M, uint32_t N, int8_t shift,
                                                   const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                   uint32_t srcStride, uint8_t* dst, uint32_t dstStride,
                                                   orxBorderType borderType, uint8_t borderValue);

/** orxFilterConvolveMxNu8BigKernelC into 16 bits. Results in the thousands are off by a few units. */
ORX_API orxStatus orxFilterConvolveMxNu8s16BigKernelC(const int16_t* kernel, uint32_t M, uint32_t N, int8_t shift,
                                                      const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                      uint32_t srcStride, int16_t* dst, uint32_t dstStride,
                                                      orxBorderType borderType, uint8_t borderValue);

#endif
