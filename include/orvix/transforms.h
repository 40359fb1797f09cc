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

#endif
