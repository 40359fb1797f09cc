/*
 * Colour conversion of interleaved images. ycbcr.h has the conversions of planar and pseudo-planar YCbCr, and
 * channels.h combines, splits and up-samples channels.
 *
 * Pixels   "565" is a little-endian 16-bit word with fields of 5, 6 and 5 bits; "888" is three bytes; "8888" is
 *          those and an alpha byte. A field widens by a shift alone, so white becomes F8 FC F8, and a byte narrows by
 *          losing its low bits.
 * Order    A name does not tell which colour lies where, so every function says it. "Red first" is red in byte 0 or
 *          in the low five bits, "blue first" the other way round. Green is in the middle, alpha last.
 * Sizes    Source and destination have the same width and height. A stride is 0, for packed rows, or holds a row.
 *          Zero sizes, and rows of more than 2^32 - 1 bytes, are refused.
 */
#ifndef ORVIX_COLOUR_H
#define ORVIX_COLOUR_H

#include "orvix/channels.h"
#include "orvix/types.h"
#include "orvix/ycbcr.h"

/* ---- Repacking ----
 *
 * Here RGB and RGBA are blue first, BGR and BGRA red first. Where the pixel does not grow, a function works in place
 * with equal strides.
 */

/** 565 words to three bytes a pixel. */
ORX_API void orxColorRGB565ToRGB888u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                      uint8_t* dst, uint32_t dstStride);

/** 565 words to four bytes a pixel. Alpha is 255. */
ORX_API void orxColorRGB565ToRGBA8888u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        uint8_t* dst, uint32_t dstStride);

/** 565 words, with red and blue exchanged. */
ORX_API void orxColorRGB565ToBGR565u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                      uint8_t* dst, uint32_t dstStride);

/** 565 words to three bytes a pixel, with red and blue exchanged. */
ORX_API void orxColorRGB565ToBGR888u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                      uint8_t* dst, uint32_t dstStride);

/** 565 words to four bytes a pixel, with red and blue exchanged. Alpha is 255. */
ORX_API void orxColorRGB565ToBGRA8888u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        uint8_t* dst, uint32_t dstStride);

/** Three bytes a pixel to 565 words. */
ORX_API void orxColorRGB888ToRGB565u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                      uint8_t* dst, uint32_t dstStride);

/** Three bytes a pixel to four bytes. Alpha is 255. */
ORX_API void orxColorRGB888ToRGBA8888u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        uint8_t* dst, uint32_t dstStride);

/** Three bytes a pixel to 565 words, with red and blue exchanged. */
ORX_API void orxColorRGB888ToBGR565u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                      uint8_t* dst, uint32_t dstStride);

/** Three bytes a pixel, with red and blue exchanged. */
ORX_API void orxColorRGB888ToBGR888u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                      uint8_t* dst, uint32_t dstStride);

/** Three bytes a pixel to four bytes, with red and blue exchanged. Alpha is 255. */
ORX_API void orxColorRGB888ToBGRA8888u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        uint8_t* dst, uint32_t dstStride);

/** Four bytes a pixel to 565 words. Alpha is dropped. */
ORX_API void orxColorRGBA8888ToRGB565u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        uint8_t* dst, uint32_t dstStride);

/** Four bytes a pixel to three bytes. Alpha is dropped. */
ORX_API void orxColorRGBA8888ToRGB888u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        uint8_t* dst, uint32_t dstStride);

/** Four bytes a pixel to 565 words, with red and blue exchanged. Alpha is dropped. */
ORX_API void orxColorRGBA8888ToBGR565u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        uint8_t* dst, uint32_t dstStride);

/** Four bytes a pixel to three bytes, with red and blue exchanged. Alpha is dropped. */
ORX_API void orxColorRGBA8888ToBGR888u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        uint8_t* dst, uint32_t dstStride);

/** Four bytes a pixel, with red and blue exchanged. Alpha is kept. */
ORX_API void orxColorRGBA8888ToBGRA8888u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                          uint8_t* dst, uint32_t dstStride);

/**
 * orxColorRGB888ToRGB565u8, with the output turned by 180 degrees; not in place. Rows of `dst` are exactly
 * `dstStride` bytes apart.
 */
ORX_API void orxColorRGB888ToRGB565Rotate180u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                               uint32_t srcStride, uint16_t* dst, uint32_t dstStride);

/* ---- Other colour spaces ---- */

/** Three bytes, red first, to one: (19595 R + 38469 G + 7471 B + 32768) >> 16. */
ORX_API void orxColorRGB888ToGrayu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                    uint8_t* dst, uint32_t dstStride);

/** Three bytes, red first, to hue, saturation and value, each 0 to 255. Red has the hue 0, green 85 and blue 170. */
ORX_API orxStatus orxColorRGB888ToHSV888u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                           uint32_t srcStride, uint8_t* dst, uint32_t dstStride);

/**
 * Four bytes of sRGB, blue first and alpha ignored, to four of CIE L*a*b* under D65: L (0 to 100), a and b (signed),
 * and 0. Dark colours lie up to 1.5 (L), 5.5 (a) and 2.5 (b) from the exact values.
 */
ORX_API void orxColorRGBA8888ToLABu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     uint8_t* dst, uint32_t dstStride);

/** Three bytes, red first, to the three bytes Y, Cr, Cb of full-range BT.601. Rows are packed. */
ORX_API void orxColorRGB888toYCrCbu8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst);

/** orxColorRGB888toYCrCbu8 with strides. */
ORX_API void orxColorRGB888toYCrCbu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        uint8_t* dst, uint32_t dstStride);

/* ---- Camera frames ----
 *
 * `src` is video-range BT.601 (black is 16): `height` rows of luma, and directly behind them (height + 1) / 2 rows of
 * chroma pairs, each for 2x2 pixels. Packed rows of either kind have `width` bytes; ycbcr.h tells what that means for
 * an odd width. The output is red first.
 */

/** Cr,Cb pairs to four bytes with an alpha of 255. Rows are packed. */
ORX_API void orxColorYUV420toRGB8888u8(const uint8_t* src, uint32_t width, uint32_t height, uint32_t* dst);

/**
 * orxColorYUV420toRGB8888u8 with strides. The chroma rows start at src + srcYStride * srcHeight. `dstStride` is
 * rounded down to whole pixels.
 */
ORX_API void orxColorYCrCb420PseudoPlanarToRGB8888u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                     uint32_t srcYStride, uint32_t srcCStride, uint32_t* dst,
                                                     uint32_t dstStride);

/** Cb,Cr pairs to 565 words. Rows are packed. */
ORX_API void orxColorYUV420toRGB565u8(const uint8_t* src, uint32_t width, uint32_t height, uint16_t* dst);

/** orxColorYUV420toRGB565u8, with the output turned by 180 degrees. */
ORX_API void orxColorYUV420toRGB565u8Rotate180(const uint8_t* src, uint32_t width, uint32_t height, uint16_t* dst);

/* ---- Minimum coded units ----
 *
 * `src` is full-range BT.601 in the units of JPEG, in raster order and enough of them to cover the image. A unit is
 * its luma blocks in raster order, a Cb block and a Cr block, each of 8x8 bytes. The neutral chroma value is 127.5.
 * `dst` gets packed rows of three bytes a pixel, red first.
 */

/** Units of 8x8 pixels and 192 bytes. */
ORX_API void orxColorYCrCbH1V1toRGB888u8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst);

/** Units of 16x8 pixels and 256 bytes. */
ORX_API void orxColorYCrCbH2V1toRGB888u8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst);

/** Units of 8x16 pixels and 256 bytes. */
ORX_API void orxColorYCrCbH1V2toRGB888u8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst);

/** Units of 16x16 pixels and 384 bytes. */
ORX_API void orxColorYCrCbH2V2toRGB888u8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst);

#endif
