/*
 * Warping: remaps, perspective and affine warps, affine patches, and the normal equations of image alignment.
 *
 * Every map or matrix leads from a destination pixel to its position in the source. Pixel centres lie at whole
 * coordinates. Every destination pixel is written; one whose position is outside the source gets `borderValue` under
 * ORVIX_BORDER_FILL and 0 otherwise. Any position is safe, NaN and infinity included: a NaN position is outside, and
 * so is every position of an affine matrix with a coefficient that is not finite. A stride of 0 means packed rows.
 * Nothing works in place. Where a function works with floats, its NEON code rounds positions a little differently
 * from the reference code: values differ by 1 on smooth images, and a pixel on the edge may fall on its other side.
 */
#ifndef ORVIX_WARPING_H
#define ORVIX_WARPING_H

#include "orvix/types.h"

/* ---- Remaps ----
 *
 * `mapX` and `mapY` are float images of the destination's size that share `mapStride`.
 */

/** Copies the nearest four-byte pixel; halves round away from zero. */
ORX_API void orxRemapRGBA8888NNu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                                  const float* mapX, const float* mapY, uint32_t mapStride);

/** Blends four-byte pixels bilinearly and rounds. Neighbours outside the source count as 0. */
ORX_API void orxRemapRGBA8888BLu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                                  const float* mapX, const float* mapY, uint32_t mapStride);

/**
 * Remaps one channel, by the nearest pixel or bilinearly (rounded; neighbours outside the source count as 0).
 * Returns ORVIX_NOT_SUPPORTED for area interpolation, and ORVIX_NO_MEMORY when a bilinear remap gets no scratch memory
 * for a copy of the source; `dst` is then untouched.
 */
ORX_API orxStatus orxRemapu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride, const float* mapX,
                             const float* mapY, uint32_t mapStride, orxInterpolationType interpolation);

/** orxRemapu8 with a border: ORVIX_BORDER_DEFAULT or ORVIX_BORDER_FILL. */
ORX_API orxStatus orxRemapu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                                const float* mapX, const float* mapY, uint32_t mapStride,
                                orxInterpolationType interpolation, orxBorderType borderType, uint8_t borderValue);

/* ---- Perspective warps ----
 *
 * `proj` is a 3x3 matrix, row by row. Bilinear values are rounded down, and need all four neighbours: without
 * ORVIX_BORDER_FILL, a position in the last source column or row is already outside.
 */

/** Warps one channel bilinearly. */
ORX_API void orxWarpPerspectiveu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint8_t* dst,
                                  uint32_t dstWidth, uint32_t dstHeight, const float* proj);

/** orxWarpPerspectiveu8 with strides. */
ORX_API void orxWarpPerspectiveu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                                     const float* proj);

/**
 * orxWarpPerspectiveu8_v2 with a choice of interpolation. Area acts as bilinear. The reference code refuses an unknown
 * value; the NEON code takes it as bilinear.
 */
ORX_API orxStatus orxWarpPerspectiveu8_v3(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                          uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                                          const float* proj, orxInterpolationType interpolation);

/**
 * orxWarpPerspectiveu8_v3 with a border. ORVIX_BORDER_CLAMP acts as the default. A bilinear warp with ORVIX_BORDER_FILL
 * blends the edge with `borderValue`; it needs scratch memory for a copy of the source, or returns ORVIX_NO_MEMORY with
 * `dst` untouched.
 */
ORX_API orxStatus orxWarpPerspectiveu8_v4(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                          uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                                          const float* proj, orxInterpolationType interpolation,
                                          orxBorderType borderType, uint8_t borderValue);

/** Warps three interleaved channels bilinearly. */
ORX_API void orx3ChannelWarpPerspectiveu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint8_t* dst,
                                          uint32_t dstWidth, uint32_t dstHeight, const float* proj);

/** orx3ChannelWarpPerspectiveu8 with strides. */
ORX_API void orx3ChannelWarpPerspectiveu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                             uint32_t srcStride, uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight,
                                             uint32_t dstStride, const float* proj);

/** Warps two planes of one size bilinearly. */
ORX_API orxStatus orx2PlaneWarpPerspectiveu8(const uint8_t* src1, const uint8_t* src2, uint32_t srcWidth,
                                             uint32_t srcHeight, uint32_t src1Stride, uint32_t src2Stride,
                                             uint8_t* dst1, uint8_t* dst2, uint32_t dstWidth, uint32_t dstHeight,
                                             uint32_t dst1Stride, uint32_t dst2Stride, const float* proj);

/* ---- Clipped affine warps ----
 *
 * `affineMatrix` is a 2x3 matrix, row by row. Positions are 16.16 fixed point, so the source is at most 32768 pixels
 * a side. `dstBorder` receives two values for each destination row: its first sampled column and one past its last,
 * or `dstWidth` twice when the row misses the source.
 */

/** Warps one channel bilinearly, rounding to nearest. `dstBorder` may be null. */
ORX_API void orxTransformAffineClippedu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                         const float* affineMatrix, uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight,
                                         uint32_t dstStride, uint32_t* dstBorder);

/** orxTransformAffineClippedu8 with a choice of interpolation. Area acts as bilinear; nearest rounds halves up. */
ORX_API orxStatus orxTransformAffineClippedu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                 uint32_t srcStride, const float* affineMatrix, uint8_t* dst,
                                                 uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                                                 uint32_t* dstBorder, orxInterpolationType interpolation);

/** orxTransformAffineClippedu8_v2 with a border. ORVIX_BORDER_CLAMP acts as the default. */
ORX_API orxStatus orxTransformAffineClippedu8_v3(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                 uint32_t srcStride, const float* affineMatrix, uint8_t* dst,
                                                 uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                                                 uint32_t* dstBorder, orxInterpolationType interpolation,
                                                 orxBorderType borderType, uint8_t borderValue);

/**
 * Warps three interleaved channels with the cubic kernel (a = -0.75), cut to the source and renormalised. `dstBorder`
 * is required. The reference code uses 4x4 taps; the NEON code uses 3x3 between the ends of a row, so the operation
 * mode visibly changes textured areas.
 */
ORX_API void orx3ChannelTransformAffineClippedBCu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                   uint32_t srcStride, const float* affineMatrix, uint8_t* dst,
                                                   uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                                                   uint32_t* dstBorder);

/* ---- Affine patches ----
 *
 * Patch pixel (j, i) is the bilinear sample, rounded down, at position + affine * (j - width / 2, i - height / 2).
 * `position` has two values and `affine` is a 2x2 matrix, row by row. The result is 0 when the patch was written,
 * 1 when one of its corners lies outside the source and -1 for a bad argument; only 0 writes anything.
 */

/** An 8x8 patch, with `position` and `affine` in 16.16 fixed point. The source is at most 32768 pixels a side. */
ORX_API int32_t orxTransformAffine8x8u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                        const int32_t* position, const int32_t* affine, uint8_t* patch);

/** orxTransformAffine8x8u8 with strides. */
ORX_API int32_t orxTransformAffine8x8u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                           uint32_t srcStride, const int32_t* position, const int32_t* affine,
                                           uint8_t* patch, uint32_t patchStride);

/** A patch of any size. */
ORX_API int32_t orxTransformAffineu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, const float* position,
                                     const float* affine, uint8_t* patch, int32_t patchWidth, int32_t patchHeight);

/** orxTransformAffineu8 with strides. */
ORX_API int32_t orxTransformAffineu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        const float* position, const float* affine, uint8_t* patch, int32_t patchWidth,
                                        int32_t patchHeight, uint32_t patchStride);

/* ---- Alignment ---- */

/**
 * Sums the normal equations of one Gauss-Newton step that aligns `warpedImage` with `targetImage` by a shift in x and
 * y and a turn about the centre.
 *
 * The two images and the target's gradients `targetDX` and `targetDY` all have rows `stride` elements apart.
 * `warpedBorder` holds, for each row, the first valid column of the warped image and one past the last; a pixel counts
 * when its four neighbours are valid. A list with a value above `width` is refused with the assertion line
 * "warpedBorder[i] <= width". The outputs are `sumJTJ` (3x3, lower triangle 0) and `sumJTE` (3), both divided
 * by 255^2; the sum of absolute errors divided by 255; and the number of pixels. With an odd width or height nothing
 * is written.
 */
ORX_API void orxJacobianSE2f32(const uint8_t* warpedImage, const uint16_t* warpedBorder, const uint8_t* targetImage,
                               const int16_t* targetDX, const int16_t* targetDY, uint32_t width, uint32_t height,
                               uint32_t stride, float* sumJTJ, float* sumJTE, float* sumError, uint32_t* numPixels);

#endif
