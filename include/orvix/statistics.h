/*
 * Statistics: image differences, histograms, local normalisation and integral images.
 *
 * Images have one channel. A stride must hold a row; a stride of 0 means packed rows unless the function says
 * otherwise. Only the differences and the equalisation work in place.
 */
#ifndef ORVIX_STATISTICS_H
#define ORVIX_STATISTICS_H

#include "orvix/types.h"

/* ---- Differences ----
 *
 * `dst` has the size of the two sources, which share one stride. It may be one of them when its type and stride are
 * the same.
 */

/** src1 - src2, or 0 where that is negative. */
ORX_API void orxImageDiffu8(const uint8_t* src1, const uint8_t* src2, uint32_t srcWidth, uint32_t srcHeight,
                            uint8_t* dst);

/** orxImageDiffu8 with strides. */
ORX_API void orxImageDiffu8_v2(const uint8_t* src1, const uint8_t* src2, uint32_t srcWidth, uint32_t srcHeight,
                               uint32_t srcStride, uint8_t* dst, uint32_t dstStride);

/** src1 - src2, saturated. */
ORX_API void orxImageDiffs16(const int16_t* src1, const int16_t* src2, uint32_t srcWidth, uint32_t srcHeight,
                             uint32_t srcStride, int16_t* dst, uint32_t dstStride);

/** src1 - src2. */
ORX_API void orxImageDifff32(const float* src1, const float* src2, uint32_t srcWidth, uint32_t srcHeight,
                             uint32_t srcStride, float* dst, uint32_t dstStride);

/** src1 - src2, exactly: -255 to 255. */
ORX_API void orxImageDiffu8f32(const uint8_t* src1, const uint8_t* src2, uint32_t srcWidth, uint32_t srcHeight,
                               uint32_t srcStride, float* dst, uint32_t dstStride);

/** (src1 >> 1) - (src2 >> 1): -127 to 127. */
ORX_API void orxImageDiffu8s8(const uint8_t* src1, const uint8_t* src2, uint32_t srcWidth, uint32_t srcHeight,
                              uint32_t srcStride, int8_t* dst, uint32_t dstStride);

/* ---- Statistics of a rectangle ----
 *
 * The rows of `src` are `srcWidth` bytes apart. The rectangle has its top left pixel at (recX, recY). A rectangle
 * that starts left of the image or above it, or whose columns run past `srcWidth`, is refused: with the assertion
 * line "recX >= 0 && recY >= 0 && recX + recWidth <= srcWidth", or by orxImageIntensityStats_v2 with 3. No height
 * is passed, so the caller sees to it that the bottom row, recY + recHeight - 1, lies inside the image. No other
 * pixel is read.
 */

/** What the sum of the squared deviations of N pixels is divided by. */
typedef enum orxVarianceEstimator ORX_ENUM_BASE {
  ORVIX_VARIANCE_UNBIASED = 0, /**< N - 1. */
  ORVIX_VARIANCE_BIASED = 1    /**< N. */
} orxVarianceEstimator;

/**
 * The mean and the unbiased variance. The variance is formed in single precision from exact sums, so that of a flat
 * rectangle may be slightly above or below 0. Fewer than 2 pixels are refused with "Error at <function>".
 */
ORX_API void orxImageIntensityStats(const uint8_t* src, uint32_t srcWidth, int32_t recX, int32_t recY,
                                    uint32_t recWidth, uint32_t recHeight, float* mean, float* variance);

/** orxImageIntensityStats with a choice of the divisor. */
ORX_API orxStatus orxImageIntensityStats_v2(const uint8_t* src, uint32_t srcWidth, int32_t recX, int32_t recY,
                                            uint32_t recWidth, uint32_t recHeight, float* mean, float* variance,
                                            orxVarianceEstimator varianceEstimator);

/** Sets the 256 counters of `histogram` to the number of pixels with each value. The rectangle may be empty. */
ORX_API void orxImageIntensityHistogram(const uint8_t* src, uint32_t srcWidth, int32_t recX, int32_t recY,
                                        uint32_t recWidth, uint32_t recHeight, uint32_t* histogram);

/* ---- Histograms of an image ---- */

/**
 * Each pixel becomes 255 times the share of the pixels that are no brighter, rounded. So the darkest level need not
 * become 0, and a flat image becomes 255. `dst` has the size of `src`, and may be `src` with the same stride.
 */
ORX_API void orxImageHistogramEqualizeu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                         uint8_t* dst, uint32_t dstStride);

/**
 * The histograms of a grid of gridX x gridY cells of (srcWidth / gridX) x (srcHeight / gridY) pixels, each count
 * divided by a cell's number of pixels. Columns and rows that are left over, and values from `numPatterns` up, are
 * not counted. `histogram` takes gridX * gridY * numPatterns floats: cell after cell, row by row. With a grid finer
 * than the image they are all 0.
 */
ORX_API void orxImageSpatialHistogramu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        uint32_t numPatterns, uint32_t gridX, uint32_t gridY, float* histogram);

/** orxImageSpatialHistogramu8 with the divisor `normalizeFactor`: positive, or 0 for a cell's number of pixels. */
ORX_API orxStatus orxImageSpatialHistogramu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                uint32_t srcStride, uint32_t numPatterns, uint32_t gridX,
                                                uint32_t gridY, float* histogram, float normalizeFactor);

/* ---- Local normalisation ----
 *
 * Each pixel less the mean of the patchWidth x patchHeight window around it; with `useStdDev` non-zero, also divided
 * by the window's sample deviation, and 0 where that vanishes. The window is clipped to the image, and an even one
 * reaches further up and left. `dst` has the size of `src`. Two integral images are built in scratch memory: without
 * it the result is ORVIX_NO_MEMORY, and `dst` is untouched.
 */

/** Rounded and saturated. A half goes up in the reference code, and away from zero in the NEON code. */
ORX_API orxStatus orxNormalizeLocalBoxu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                         uint32_t patchWidth, uint32_t patchHeight, uint32_t useStdDev, int8_t* dst,
                                         uint32_t dstStride);

/** The integrals have single precision, so the error grows with the image's size and its distance from zero. */
ORX_API orxStatus orxNormalizeLocalBoxf32(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                          uint32_t patchWidth, uint32_t patchHeight, uint32_t useStdDev, float* dst,
                                          uint32_t dstStride);

/* ---- Integral images ----
 *
 * The bordered integral of W x H pixels has (W + 1) x (H + 1) entries. Entry (x, y) is the sum of the pixels left of
 * column x and above row y, so the first row and column are 0. 32-bit entries wrap; a box sum formed from four of
 * them in unsigned arithmetic is right as long as it fits 32 bits itself.
 */

/** The bordered integral. */
ORX_API void orxIntegrateImageu8(const uint8_t* src, uint32_t width, uint32_t height, uint32_t* dst);

/** orxIntegrateImageu8 with strides. */
ORX_API void orxIntegrateImageu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                    uint32_t* dst, uint32_t dstStride);

/**
 * The integrals of the pixels and of their squares, without a border: srcWidth x srcHeight entries each, of which
 * (x, y) includes column x and row y.
 */
ORX_API void orxIntegrateImageu8u64(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                    uint32_t* dstIntgrl, uint64_t* dstIntgrlSqrd, uint32_t dstIntgrlStride,
                                    uint32_t dstIntgrlSqrdStride);

/**
 * The bordered integrals of the pixels, and of their squares, of the patchW x patchH patch at (patchX, patchY):
 * (patchW + 1) x (patchH + 1) packed entries each. A patch that leaves the image or has no rows is refused.
 */
ORX_API void orxIntegratePatchu8(const uint8_t* src, uint32_t width, uint32_t height, int32_t patchX, int32_t patchY,
                                 uint32_t patchW, uint32_t patchH, uint32_t* intgrlImgOut, uint32_t* intgrlSqrdImgOut);

/** orxIntegratePatchu8 with a stride for the source. */
ORX_API void orxIntegratePatchu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                    int32_t patchX, int32_t patchY, uint32_t patchW, uint32_t patchH,
                                    uint32_t* intgrlImgOut, uint32_t* intgrlSqrdImgOut);

/** orxIntegratePatchu8 with strides for the source and both integrals. */
ORX_API orxStatus orxIntegratePatchu8_v3(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                         int32_t patchX, int32_t patchY, uint32_t patchW, uint32_t patchH,
                                         uint32_t* intgrlImgOut, uint32_t intgrlStride, uint32_t* intgrlSqrdImgOut,
                                         uint32_t intgrlSqrdStride);

/** orxIntegratePatchu8 of a 12 x 12 patch: 13 x 13 entries each. */
ORX_API void orxIntegratePatch12x12u8(const uint8_t* src, uint32_t width, uint32_t height, int32_t patchX,
                                      int32_t patchY, uint32_t* intgrlImgOut, uint32_t* intgrlSqrdImgOut);

/** orxIntegratePatch12x12u8 with a stride for the source. */
ORX_API void orxIntegratePatch12x12u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                         int32_t patchX, int32_t patchY, uint32_t* intgrlImgOut,
                                         uint32_t* intgrlSqrdImgOut);

/** orxIntegratePatchu8 of an 18 x 18 patch: 19 x 19 entries each. */
ORX_API void orxIntegratePatch18x18u8(const uint8_t* src, uint32_t width, uint32_t height, int32_t patchX,
                                      int32_t patchY, uint32_t* intgrlImgOut, uint32_t* intgrlSqrdImgOut);

/** orxIntegratePatch18x18u8 with a stride for the source. */
ORX_API void orxIntegratePatch18x18u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                         int32_t patchX, int32_t patchY, uint32_t* intgrlImgOut,
                                         uint32_t* intgrlSqrdImgOut);

/** The sum of `width` consecutive pixels, possibly none, and the sum of their squares: one value each. */
ORX_API void orxIntegrateImageLineu8(const uint8_t* imageIn, uint16_t width, uint32_t* intgrl, uint32_t* intgrlSqrd);

/** orxIntegrateImageLineu8 of 64 pixels. */
ORX_API void orxIntegrateImageLine64u8(const uint8_t* imageIn, uint16_t* intgrl, uint32_t* intgrlSqrd);

/**
 * The integral turned by 45 degrees: (srcWidth + 1) x (srcHeight + 1) entries. Entry (x, y) is the sum, modulo 2^32,
 * of the triangle that has its apex at pixel (x - 1, y - 1) and widens upwards by one column to each side per row.
 * When no scratch memory is to be had for one row, it logs that and leaves `dst` untouched.
 */
ORX_API void orxTiltedIntegralu8s32(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                    int32_t* dst, uint32_t dstStride);

/* ---- YCbCr 4:2:0 integrals ----
 *
 * A frame has three bordered integrals: of its srcWidth x srcHeight luma pixels, and of its (srcWidth / 2) x
 * (srcHeight / 2) Cb and Cr values. For these a stride of 0 does NOT mean packed rows, but rows of srcWidth + 8 and
 * srcWidth / 2 + 8 entries.
 */

/** The three integrals of a frame. `srcC` has rows of Cb, Cr pairs; its stride is at least srcWidth, the default. */
ORX_API void orxIntegrateImageYCbCr420PseudoPlanaru8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                     uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                     uint32_t* integralY, uint32_t* integralCb, uint32_t* integralCr,
                                                     uint32_t integralYStride, uint32_t integralCbStride,
                                                     uint32_t integralCrStride);

/**
 * Marks where a frame (fg) differs from the background (bg). Both are given as integrals, with the same strides.
 *
 * Each of the outputWidth x outputHeight bytes of the mask stands for a cell of (srcWidth / outputWidth) x
 * (srcHeight / outputHeight) pixels. It becomes 255 when the cell's blocks of k x k cells, for k = 4, 2 and 1, all
 * lack a nearby background block whose mean Y, Cb and Cr are within `threshold` / k of theirs; otherwise 0. Always 0
 * are the two outermost rows and columns, cells outside whole 4 x 4 blocks, and a mask finer than the frame.
 */
ORX_API void orxFindForegroundIntegrateImageYCbCr420u32(const uint32_t* bgIntegralY, const uint32_t* bgIntegralCb,
                                                        const uint32_t* bgIntegralCr, const uint32_t* fgIntegralY,
                                                        const uint32_t* fgIntegralCb, const uint32_t* fgIntegralCr,
                                                        uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                                        uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* outputMask,
                                                        uint32_t outputWidth, uint32_t outputHeight,
                                                        uint32_t outputMaskStride, float threshold);

#endif
