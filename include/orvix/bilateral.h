/*
 * Bilateral filters: smoothing that keeps edges.
 *
 * Source and destination have one 8-bit channel and the same size. A stride must hold a row; a stride of 0 means
 * packed rows.
 */
#ifndef ORVIX_BILATERAL_H
#define ORVIX_BILATERAL_H

#include "orvix/types.h"

/* ---- Disk windows ----
 *
 * Each pixel becomes the rounded, weighted mean of the disk that fits the NxN window. A weight is a Gaussian of the
 * distance from the centre (sigmaSpace, in pixels) times a Gaussian of the difference from the centre's grey level
 * (sigmaColor). Pixels outside the image count as 0, so the frame darkens. The image is at least N x N.
 *
 * These do not work in place. Away from the frame, the NEON column rarely differs from the reference by one level.
 */

/** A disk of 13 pixels; sigmaColor is 50 and sigmaSpace 1. */
ORX_API void orxBilateralFilter5x5u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     uint8_t* dst, uint32_t dstStride);

/** A disk of 29 pixels; sigmaColor is 50 and sigmaSpace 1.5. */
ORX_API void orxBilateralFilter7x7u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     uint8_t* dst, uint32_t dstStride);

/** A disk of 49 pixels; sigmaColor is 50 and sigmaSpace 2. */
ORX_API void orxBilateralFilter9x9u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     uint8_t* dst, uint32_t dstStride);

/*
 * The same with any two positive sigmas. The Gaussians are approximated to within 4 %, except that the two sigmas
 * of the function above give exactly its result. Sigmas below about 4e-20 can give black pixels.
 */

/** orxBilateralFilter5x5u8 with sigmas. */
ORX_API orxStatus orxBilateralFilter5x5u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                             uint32_t srcStride, uint8_t* dst, uint32_t dstStride, float sigmaColor,
                                             float sigmaSpace);

/** orxBilateralFilter7x7u8 with sigmas. */
ORX_API orxStatus orxBilateralFilter7x7u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                             uint32_t srcStride, uint8_t* dst, uint32_t dstStride, float sigmaColor,
                                             float sigmaSpace);

/** orxBilateralFilter9x9u8 with sigmas. */
ORX_API orxStatus orxBilateralFilter9x9u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                             uint32_t srcStride, uint8_t* dst, uint32_t dstStride, float sigmaColor,
                                             float sigmaSpace);

/* ---- Recursive ---- */

/**
 * Smooths the rows and then the columns with a running value, in both directions; a step in the source cuts the
 * running value off. The cost does not depend on the sigmas. Both are positive: `sigmaColor` is a share of 255
 * levels, and `sigmaSpace` a share of the image's width and height.
 *
 * The image is at least 1 x 1, and `dst` may overlap `src` in any way. `dstStride` may be below the width: rows are
 * written from the top. Borrows 8 bytes per pixel, and without them returns ORVIX_NO_MEMORY with `dst` untouched.
 */
ORX_API orxStatus orxBilateralFilterRecursiveu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                uint32_t srcStride, uint8_t* dst, uint32_t dstStride, float sigmaColor,
                                                float sigmaSpace);

#endif
