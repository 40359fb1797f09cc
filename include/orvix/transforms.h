/*
 * Transforms: Fourier, wavelet and cosine.
 *
 * All images have one channel. A stride must hold a row; a stride of 0 means packed rows.
 */
#ifndef ORVIX_TRANSFORMS_H
#define ORVIX_TRANSFORMS_H

#include "orvix/types.h"

/* ---- Fourier ----
 *
 * The image's width and height are powers of two, at most 4096. A spectrum has one (real, imaginary) pair of floats
 * per pixel. The arithmetic is fixed-point with 15-bit factors, so errors reach about 2^-14 of the largest value.
 * Both functions return ORVIX_NO_MEMORY, with `dst` untouched, when there is no scratch memory.
 */

/**
 * The spectrum, not normalised: pair u of row v is the sum of src(x, y) * exp(-2 pi i (u x / W + v y / H)), rounded
 * to integers. `dst` has srcHeight rows of 2 * srcWidth floats.
 */
ORX_API orxStatus orxFFTu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float* dst,
                           uint32_t dstStride);

/**
 * The inverse of orxFFTu8, rounded and saturated. `srcWidth` counts floats, so `dst` has srcHeight rows of
 * srcWidth / 2 pixels. The spectrum is taken to be that of a real image: only its rows 0 to srcHeight / 2 are read.
 * Its values are truncated to integers, and limited to 256 times the number of pixels.
 */
ORX_API orxStatus orxIFFTf32(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                             uint32_t dstStride);

/* ---- Wavelets ----
 *
 * One level, in 16-bit fixed point. Each row and then each column of n samples becomes (n + 1) / 2 low-pass
 * coefficients followed by n / 2 high-pass ones, so the top left quarter of the map is a small copy of the image at
 * twice its values. Any size will do. An inverse restores the image up to rounding: within 2 for 8-bit data.
 *
 * `dst` has the size of `src`, except in the "Transpose" functions, where it has srcWidth rows of srcHeight values:
 * they write or read the transposed map. Without scratch memory `dst` is left as it was.
 */

/** The Haar wavelet: (a + b) / sqrt 2 and (a - b) / sqrt 2 of each pair. An odd last sample pairs with itself. */
ORX_API void orxDWTHaaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, int16_t* dst,
                          uint32_t dstStride);

/** orxDWTHaaru8 into a transposed map. */
ORX_API void orxDWTHaarTransposeu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                   int16_t* dst, uint32_t dstStride);

/** Another spelling of orxDWTHaarTransposeu8. */
ORX_API void orxDWTHarrTransposeu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                   int16_t* dst, uint32_t dstStride);

/** The inverse of orxDWTHaaru8, saturated. */
ORX_API void orxIDWTHaars16(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                            uint32_t dstStride);

/** The inverse of orxDWTHaarTransposeu8, saturated. */
ORX_API void orxIDWTHaarTransposes16(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     uint8_t* dst, uint32_t dstStride);

/** Another spelling of orxIDWTHaarTransposes16. */
ORX_API void orxIDWTHarrTransposes16(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     uint8_t* dst, uint32_t dstStride);

/**
 * The 5/3 wavelet: the taps (-1 2 6 2 -1) / 8 times sqrt 2, and (-1 2 -1) / 2 divided by sqrt 2. Lines are mirrored
 * about their end samples. A result beyond 16 bits wraps or saturates, depending on the implementation.
 */
ORX_API void orxDWT53Tabs16(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, int16_t* dst,
                            uint32_t dstStride);

/** orxDWT53Tabs16 into a transposed map. `srcHeight` is at least 2. */
ORX_API void orxDWT53TabTransposes16(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     int16_t* dst, uint32_t dstStride);

/** The inverse of orxDWT53Tabs16. */
ORX_API void orxIDWT53Tabs16(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             int16_t* dst, uint32_t dstStride);

/** The inverse of orxDWT53TabTransposes16. `srcHeight` is at least 2. */
ORX_API void orxIDWT53TabTransposes16(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                      int16_t* dst, uint32_t dstStride);

/**
 * Scales the high-pass coefficients of a map that is not transposed, in place, by the Q15 gain
 * baseGain + min(strength, edgeCap) * edgeGain. The strength is the difference of the low-pass quarter to its next
 * column (for the top right quarter) or row (bottom left), summed with the weights 1 2 1, or the mean of the two
 * (bottom right); it should stay below 32768. A magnitude drops by at most the shrink limit of its quarter.
 * Coefficients that belong to an odd last row or column are left as they are, and all are when `edgeCap` is 0.
 */
ORX_API void orxEdgeWeightings16(int16_t* edgeMap, uint32_t edgeMapWidth, uint32_t edgeMapHeight,
                                 uint32_t edgeMapStride, uint32_t baseGain, uint32_t edgeCap, uint32_t sideShrinkLimit,
                                 uint32_t diagonalShrinkLimit, uint32_t edgeGain);

/* ---- Cosine ----
 *
 * The orthonormal DCT-II of (pixel - 128) in blocks of 8 x 8. A block's coefficients take the place of its pixels,
 * in natural order. Implementations may differ by 1, and agree on the layout only if its stride is even.
 */

/**
 * `dst` has the width and the height of `src`, BOTH ROUNDED UP to multiples of 8; partial blocks are filled by
 * repeating the last column and row. With a `dstStride` that holds srcWidth coefficients but not the rounded row,
 * nothing is written and nothing logged.
 */
ORX_API void orxDCTu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, int16_t* dst,
                      uint32_t dstStride);

/** The inverse, saturated. Unless width and height are multiples of 8, nothing is written and nothing logged. */
ORX_API void orxIDCTs16(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                        uint32_t dstStride);

#endif
