/*
 * Morphology: dilation (the maximum of a square window) and erosion (its minimum).
 *
 * Source and destination have one 8-bit channel and the same size, from 1 x 1 on. The part of a window that lies
 * outside the image is left out. A stride must hold a row; a stride of 0 means packed rows.
 */
#ifndef ORVIX_MORPHOLOGY_H
#define ORVIX_MORPHOLOGY_H

#include "orvix/types.h"

/* ---- 3x3 windows ----
 *
 * These do not work in place, and do not test for it.
 */

/** The maximum of each 3x3 window. */
ORX_API void orxFilterDilate3x3u8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst);

/** orxFilterDilate3x3u8 with strides. */
ORX_API void orxFilterDilate3x3u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     uint8_t* dst, uint32_t dstStride);

/**
 * orxFilterDilate3x3u8 with strides and a border type. Under ORVIX_BORDER_FILL, `borderValue` joins every window that
 * leaves the image; the other two types change nothing. The strides are not compared with the width.
 */
ORX_API orxStatus orxFilterDilate3x3u8_v3(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                          uint8_t* dst, uint32_t dstStride, orxBorderType borderType,
                                          uint8_t borderValue);

/** The minimum of each 3x3 window. */
ORX_API void orxFilterErode3x3u8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst);

/** orxFilterErode3x3u8 with strides. */
ORX_API void orxFilterErode3x3u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                    uint8_t* dst, uint32_t dstStride);

/**
 * orxFilterErode3x3u8 with strides and a border type. Under ORVIX_BORDER_FILL, `borderValue` joins every window that
 * leaves the image; the other two types change nothing. The strides are not compared with the width.
 */
ORX_API orxStatus orxFilterErode3x3u8_v3(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                         uint8_t* dst, uint32_t dstStride, orxBorderType borderType,
                                         uint8_t borderValue);

/* ---- Windows of any size ----
 *
 * The window reaches N / 2 pixels to each side: an even N acts as N + 1, and an N of 0 or 1 copies. The work per
 * pixel does not grow with N. These work in place. They borrow about one image of scratch memory, and without it
 * return ORVIX_NO_MEMORY with `dst` untouched.
 */

/** The maximum of each NxN window. */
ORX_API orxStatus orxFilterDilateNxNu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       uint32_t N, uint8_t* dst, uint32_t dstStride);

/** The minimum of each NxN window. */
ORX_API orxStatus orxFilterErodeNxNu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                      uint32_t N, uint8_t* dst, uint32_t dstStride);

#endif
