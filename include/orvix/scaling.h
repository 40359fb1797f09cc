/*
 * Scaling: shrinking and enlarging by fixed ratios, by whole factors and to any size.
 *
 * Images have one channel, except in the "Interleave" functions, whose pixels are two bytes that are scaled each on
 * its own; widths count pixels. A stride must hold a row, and a stride of 0 means packed rows. Every pixel of the
 * destination is written, and no function works in place. The functions that return an int32_t answer bad arguments
 * with -1 and log nothing; 0 is success.
 */
#ifndef ORVIX_SCALING_H
#define ORVIX_SCALING_H

#include "orvix/types.h"

/* ---- Fixed ratios ---- */

/** The mean of each 2x2 block, rounded down. Both sizes must be even; `dst` is srcWidth / 2 by srcHeight / 2. */
ORX_API int32_t orxScaleDownBy2u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint8_t* dst);

/** orxScaleDownBy2u8 with strides. */
ORX_API int32_t orxScaleDownBy2u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     uint8_t* dst, uint32_t dstStride);

/** The mean of each 4x4 block, rounded down. Both sizes are multiples of 4; `dst` is srcWidth / 4 by srcHeight / 4. */
ORX_API int32_t orxScaleDownBy4u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint8_t* dst);

/** orxScaleDownBy4u8 with strides. */
ORX_API int32_t orxScaleDownBy4u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     uint8_t* dst, uint32_t dstStride);

/**
 * Makes a 2x2 block of each 3x3 block: a corner weighs 9, its two neighbours 3 and the centre 1, and the mean is
 * rounded down. `dst` is 2 * (srcWidth / 3) by 2 * (srcHeight / 3); columns and rows left over are ignored.
 * Returns 1, with `dst` untouched, when a side is below 3.
 */
ORX_API int32_t orxScaleDown3To2u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                   uint8_t* dst, uint32_t dstStride);

/* ---- Gaussian halving and doubling ----
 *
 * When halving, pixel (x, y) is the binomially weighted mean around source pixel (2x, 2y). At the frame the window
 * is cut to the image, and the mean is that of the weights that remain. 8-bit results are rounded to nearest.
 */

/**
 * Halves with the weights 1 4 6 4 1. `dst` is width / 2 by height / 2. An odd size is refused with the log line
 * "Error at orxScaleDownBy2Gaussian5x5u8".
 */
ORX_API void orxScaleDownBy2Gaussian5x5u8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst);

/**
 * orxScaleDownBy2Gaussian5x5u8 with strides and for odd sizes too: `dst` is (srcWidth + 1) / 2 by
 * (srcHeight + 1) / 2. Nothing is written when a side is below 3, unless the height is 2.
 */
ORX_API void orxScaleDownBy2Gaussian5x5u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                             uint32_t srcStride, uint8_t* dst, uint32_t dstStride);

/** Halves a float image with the weights 1 4 6 4 1. Both sizes must be even; `dst` is width / 2 by height / 2. */
ORX_API void orxScaleDownBy2Gaussian5x5f32(const float* srcImg, uint32_t width, uint32_t height, float* dst);

/** orxScaleDownBy2Gaussian5x5f32 with strides. */
ORX_API void orxScaleDownBy2Gaussian5x5f32_v2(const float* src, uint32_t srcWidth, uint32_t srcHeight,
                                              uint32_t srcStride, float* dst, uint32_t dstStride);

/** Halves with the weights 1 2 1. Both sides are at least 3; `dst` is (srcWidth + 1) / 2 by (srcHeight + 1) / 2. */
ORX_API orxStatus orxScaleDownBy2Gaussian3x3u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                               uint32_t srcStride, uint8_t* dst, uint32_t dstStride);

/**
 * Doubles the image and smooths it with the weights 1 4 6 4 1; `dst` is 2 * width by 2 * height. The source is
 * mirrored about its first row and column, and its last row and column are repeated.
 */
ORX_API void orxScaleUpBy2Gaussian5x5u8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst);

/** orxScaleUpBy2Gaussian5x5u8 with strides. */
ORX_API void orxScaleUpBy2Gaussian5x5u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                           uint32_t srcStride, uint8_t* dst, uint32_t dstStride);

/* ---- Box means ---- */

/**
 * Shrinks by a whole factor in each direction: the mean of each block, rounded down. Sizes that do not divide those
 * of the source are refused with the log line "Error at orxScaleDownu8".
 */
ORX_API void orxScaleDownu8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst, uint32_t dstWidth,
                            uint32_t dstHeight);

/** orxScaleDownu8 with strides. */
ORX_API void orxScaleDownu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                               uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride);

/**
 * Shrinks by any ratios from 1 to less than 20. Column k is the box of source columns from
 * ceil(k * srcWidth / dstWidth) up to the next such box, rows likewise, and each pixel is its box's mean, rounded
 * down. Without scratch memory nothing is written.
 */
ORX_API void orxScaleDownMNu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                              uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride);

/**
 * orxScaleDownMNu8 for byte pairs, with ratios from 1 to 20. It averages along the rows and then down the columns,
 * each time with a 10-bit reciprocal and rounding up, so that even a flat image can change by a few levels.
 */
ORX_API void orxScaleDownMNInterleaveu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride);

/* ---- Any size ---- */

/**
 * Nearest neighbour, smaller or larger: column x is about source column x * srcWidth / dstWidth, and rows likewise.
 * The ratio is a rounded fixed-point number, so exact ratios can land a pixel early, and large images further off.
 * Meant for sizes below 65536. Returns 1, with `dst` untouched, when the ratio cannot be formed in 32 bits (from
 * 32767 to 2047, for one) or without scratch memory.
 */
ORX_API int32_t orxScaleDownNNu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride);

/**
 * Bilinear, smaller or larger, with pixel centres aligned, 11-bit weights and rounding to nearest. Edge pixels are
 * repeated. Without scratch memory it logs a line and writes nothing.
 */
ORX_API void orxScaleDownBLu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                              uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride);

/**
 * Enlarges with a four-tap cubic filter of 32 phases, with pixel centres aligned. Edge pixels are repeated. A smaller
 * destination is sampled by the same rule, without further smoothing. Without scratch memory nothing is written.
 */
ORX_API void orxScaleUpPolyu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                              uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride);

/** orxScaleUpPolyu8 for byte pairs. Its rows are sampled higher up: by half a row when the heights are equal. */
ORX_API void orxScaleUpPolyInterleaveu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride);

/**
 * Resizes with pixel centres aligned.
 *   NEAREST   The source pixel under each centre.
 *   BILINEAR  Rounded down; pixels outside the source count as 0, which darkens the frame when enlarging. An exact
 *             halving of both sides is done as AREA.
 *   AREA      The mean of the source area that each pixel covers, rounded to nearest. At ratios that are not whole,
 *             results can differ by 1 between operation modes.
 * Returns ORVIX_NO_MEMORY, with `dst` untouched, without scratch memory.
 */
ORX_API orxStatus orxScaleu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                             orxInterpolationType interpolation);

/** orxScaleu8 with a choice of what bilinear interpolation finds outside the source; ORVIX_BORDER_DEFAULT is 0. */
ORX_API orxStatus orxScaleu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                                orxInterpolationType interpolation, orxBorderType borderType, uint8_t borderValue);

#endif
