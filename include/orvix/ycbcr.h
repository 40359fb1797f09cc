/*
 * Planar and pseudo-planar YCbCr, full-range BT.601: conversions from RGB, to RGB and between the layouts. colour.h
 * describes the RGB pixels.
 *
 * An image of w x h pixels has w x h bytes of luma (Y), and either a Cb and a Cr plane (planar) or one plane of Cb,Cr
 * pairs (pseudo-planar):
 *
 *            chroma rows   bytes in a planar row   bytes in a row of pairs
 *   4:4:4    h             w                       2 w
 *   4:2:2    h             (w + 1) / 2             w
 *   4:2:0    (h + 1) / 2   (w + 1) / 2             w
 *
 * A stride is 0, for packed rows of those lengths, or holds a row. Zero sizes are refused.
 *
 * In 4:2:2 and 4:2:0 the last pixel of an odd width has a chroma sample to itself, and w bytes cut its pair short.
 * With a stride above w, each row of pairs, the last one too, has w + 1 bytes and holds the whole pair. Otherwise
 * the missing byte is not written, and is read from the pair before (as 128 when w is 1).
 */
#ifndef ORVIX_YCBCR_H
#define ORVIX_YCBCR_H

#include "orvix/types.h"

/* ---- RGB to YCbCr ----
 *
 * The source is blue first, and its alpha is ignored. Sub-sampled chroma is that of the top left pixel it serves, not
 * an average.
 */

/** 565 words to planar 4:4:4. */
ORX_API void orxColorRGB565ToYCbCr444Planaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                              uint32_t srcStride, uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr,
                                              uint32_t dstYStride, uint32_t dstCbStride, uint32_t dstCrStride);

/** 565 words to planar 4:2:2. */
ORX_API void orxColorRGB565ToYCbCr422Planaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                              uint32_t srcStride, uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr,
                                              uint32_t dstYStride, uint32_t dstCbStride, uint32_t dstCrStride);

/** 565 words to planar 4:2:0. */
ORX_API void orxColorRGB565ToYCbCr420Planaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                              uint32_t srcStride, uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr,
                                              uint32_t dstYStride, uint32_t dstCbStride, uint32_t dstCrStride);

/** 565 words to pseudo-planar 4:4:4. */
ORX_API void orxColorRGB565ToYCbCr444PseudoPlanaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                    uint32_t srcStride, uint8_t* dstY, uint8_t* dstC,
                                                    uint32_t dstYStride, uint32_t dstCStride);

/** 565 words to pseudo-planar 4:2:2. */
ORX_API void orxColorRGB565ToYCbCr422PseudoPlanaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                    uint32_t srcStride, uint8_t* dstY, uint8_t* dstC,
                                                    uint32_t dstYStride, uint32_t dstCStride);

/** 565 words to pseudo-planar 4:2:0. */
ORX_API void orxColorRGB565ToYCbCr420PseudoPlanaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                    uint32_t srcStride, uint8_t* dstY, uint8_t* dstC,
                                                    uint32_t dstYStride, uint32_t dstCStride);

/** Three bytes a pixel to planar 4:4:4. */
ORX_API void orxColorRGB888ToYCbCr444Planaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                              uint32_t srcStride, uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr,
                                              uint32_t dstYStride, uint32_t dstCbStride, uint32_t dstCrStride);

/** Three bytes a pixel to planar 4:2:2. */
ORX_API void orxColorRGB888ToYCbCr422Planaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                              uint32_t srcStride, uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr,
                                              uint32_t dstYStride, uint32_t dstCbStride, uint32_t dstCrStride);

/** Three bytes a pixel to planar 4:2:0. */
ORX_API void orxColorRGB888ToYCbCr420Planaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                              uint32_t srcStride, uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr,
                                              uint32_t dstYStride, uint32_t dstCbStride, uint32_t dstCrStride);

/** Three bytes a pixel to pseudo-planar 4:4:4. */
ORX_API void orxColorRGB888ToYCbCr444PseudoPlanaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                    uint32_t srcStride, uint8_t* dstY, uint8_t* dstC,
                                                    uint32_t dstYStride, uint32_t dstCStride);

/** Three bytes a pixel to pseudo-planar 4:2:2. */
ORX_API void orxColorRGB888ToYCbCr422PseudoPlanaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                    uint32_t srcStride, uint8_t* dstY, uint8_t* dstC,
                                                    uint32_t dstYStride, uint32_t dstCStride);

/** Three bytes a pixel to pseudo-planar 4:2:0. */
ORX_API void orxColorRGB888ToYCbCr420PseudoPlanaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                    uint32_t srcStride, uint8_t* dstY, uint8_t* dstC,
                                                    uint32_t dstYStride, uint32_t dstCStride);

/** Four bytes a pixel to planar 4:4:4. */
ORX_API void orxColorRGBA8888ToYCbCr444Planaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                uint32_t srcStride, uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr,
                                                uint32_t dstYStride, uint32_t dstCbStride, uint32_t dstCrStride);

/** Four bytes a pixel to planar 4:2:2. */
ORX_API void orxColorRGBA8888ToYCbCr422Planaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                uint32_t srcStride, uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr,
                                                uint32_t dstYStride, uint32_t dstCbStride, uint32_t dstCrStride);

/** Four bytes a pixel to planar 4:2:0. */
ORX_API void orxColorRGBA8888ToYCbCr420Planaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                uint32_t srcStride, uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr,
                                                uint32_t dstYStride, uint32_t dstCbStride, uint32_t dstCrStride);

/** Four bytes a pixel to pseudo-planar 4:4:4. */
ORX_API void orxColorRGBA8888ToYCbCr444PseudoPlanaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                      uint32_t srcStride, uint8_t* dstY, uint8_t* dstC,
                                                      uint32_t dstYStride, uint32_t dstCStride);

/** Four bytes a pixel to pseudo-planar 4:2:2. */
ORX_API void orxColorRGBA8888ToYCbCr422PseudoPlanaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                      uint32_t srcStride, uint8_t* dstY, uint8_t* dstC,
                                                      uint32_t dstYStride, uint32_t dstCStride);

/** Four bytes a pixel to pseudo-planar 4:2:0. */
ORX_API void orxColorRGBA8888ToYCbCr420PseudoPlanaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                      uint32_t srcStride, uint8_t* dstY, uint8_t* dstC,
                                                      uint32_t dstYStride, uint32_t dstCStride);

/* ---- YCbCr to RGB ----
 *
 * The output is red first, so a round trip through YCbCr exchanges red and blue. Alpha is 255. Chroma is not
 * interpolated. The 4:2:2 and 4:2:0 functions refuse a width of 1.
 */

/** Planar 4:4:4 to 565 words. */
ORX_API void orxColorYCbCr444PlanarToRGB565u8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                              uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                              uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dst,
                                              uint32_t dstStride);

/** Planar 4:4:4 to three bytes a pixel. */
ORX_API void orxColorYCbCr444PlanarToRGB888u8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                              uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                              uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dst,
                                              uint32_t dstStride);

/** Planar 4:4:4 to four bytes a pixel. */
ORX_API void orxColorYCbCr444PlanarToRGBA8888u8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                                uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                                uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dst,
                                                uint32_t dstStride);

/** Planar 4:2:2 to 565 words. */
ORX_API void orxColorYCbCr422PlanarToRGB565u8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                              uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                              uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dst,
                                              uint32_t dstStride);

/** Planar 4:2:2 to three bytes a pixel. */
ORX_API void orxColorYCbCr422PlanarToRGB888u8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                              uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                              uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dst,
                                              uint32_t dstStride);

/** Planar 4:2:2 to four bytes a pixel. */
ORX_API void orxColorYCbCr422PlanarToRGBA8888u8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                                uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                                uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dst,
                                                uint32_t dstStride);

/** Planar 4:2:0 to 565 words. */
ORX_API void orxColorYCbCr420PlanarToRGB565u8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                              uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                              uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dst,
                                              uint32_t dstStride);

/** Planar 4:2:0 to three bytes a pixel. */
ORX_API void orxColorYCbCr420PlanarToRGB888u8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                              uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                              uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dst,
                                              uint32_t dstStride);

/** Planar 4:2:0 to four bytes a pixel. */
ORX_API void orxColorYCbCr420PlanarToRGBA8888u8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                                uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                                uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dst,
                                                uint32_t dstStride);

/** Pseudo-planar 4:4:4 to 565 words. */
ORX_API void orxColorYCbCr444PseudoPlanarToRGB565u8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                    uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                    uint8_t* dst, uint32_t dstStride);

/** Pseudo-planar 4:4:4 to three bytes a pixel. */
ORX_API void orxColorYCbCr444PseudoPlanarToRGB888u8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                    uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                    uint8_t* dst, uint32_t dstStride);

/** Pseudo-planar 4:4:4 to four bytes a pixel. */
ORX_API void orxColorYCbCr444PseudoPlanarToRGBA8888u8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                      uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                      uint8_t* dst, uint32_t dstStride);

/** Pseudo-planar 4:2:2 to 565 words. */
ORX_API void orxColorYCbCr422PseudoPlanarToRGB565u8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                    uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                    uint8_t* dst, uint32_t dstStride);

/** Pseudo-planar 4:2:2 to three bytes a pixel. */
ORX_API void orxColorYCbCr422PseudoPlanarToRGB888u8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                    uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                    uint8_t* dst, uint32_t dstStride);

/** Pseudo-planar 4:2:2 to four bytes a pixel. */
ORX_API void orxColorYCbCr422PseudoPlanarToRGBA8888u8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                      uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                      uint8_t* dst, uint32_t dstStride);

/** Pseudo-planar 4:2:0 to 565 words. */
ORX_API void orxColorYCbCr420PseudoPlanarToRGB565u8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                    uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                    uint8_t* dst, uint32_t dstStride);

/** Pseudo-planar 4:2:0 to three bytes a pixel. */
ORX_API void orxColorYCbCr420PseudoPlanarToRGB888u8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                    uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                    uint8_t* dst, uint32_t dstStride);

/** Pseudo-planar 4:2:0 to four bytes a pixel. */
ORX_API void orxColorYCbCr420PseudoPlanarToRGBA8888u8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                      uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                      uint8_t* dst, uint32_t dstStride);

/* ---- Between layouts ----
 *
 * Luma is copied, unless dstY is srcY: then it is left alone, whatever the strides. Chroma is reduced by keeping the
 * even columns and rows. It is expanded vertically by repeating rows, and horizontally as each function says:
 * interpolated as by orxUpsampleHorizontalu8, or repeated.
 */

/** Planar 4:4:4 to planar 4:2:2. */
ORX_API void orxColorYCbCr444PlanarToYCbCr422Planaru8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                                      uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                                      uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY,
                                                      uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                                      uint32_t dstCbStride, uint32_t dstCrStride);

/** Planar 4:4:4 to planar 4:2:0. */
ORX_API void orxColorYCbCr444PlanarToYCbCr420Planaru8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                                      uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                                      uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY,
                                                      uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                                      uint32_t dstCbStride, uint32_t dstCrStride);

/** Planar 4:4:4 to pseudo-planar 4:4:4. */
ORX_API void orxColorYCbCr444PlanarToYCbCr444PseudoPlanaru8(const uint8_t* srcY, const uint8_t* srcCb,
                                                            const uint8_t* srcCr, uint32_t srcWidth, uint32_t srcHeight,
                                                            uint32_t srcYStride, uint32_t srcCbStride,
                                                            uint32_t srcCrStride, uint8_t* dstY, uint8_t* dstC,
                                                            uint32_t dstYStride, uint32_t dstCStride);

/** Planar 4:4:4 to pseudo-planar 4:2:2. */
ORX_API void orxColorYCbCr444PlanarToYCbCr422PseudoPlanaru8(const uint8_t* srcY, const uint8_t* srcCb,
                                                            const uint8_t* srcCr, uint32_t srcWidth, uint32_t srcHeight,
                                                            uint32_t srcYStride, uint32_t srcCbStride,
                                                            uint32_t srcCrStride, uint8_t* dstY, uint8_t* dstC,
                                                            uint32_t dstYStride, uint32_t dstCStride);

/** Planar 4:4:4 to pseudo-planar 4:2:0. */
ORX_API void orxColorYCbCr444PlanarToYCbCr420PseudoPlanaru8(const uint8_t* srcY, const uint8_t* srcCb,
                                                            const uint8_t* srcCr, uint32_t srcWidth, uint32_t srcHeight,
                                                            uint32_t srcYStride, uint32_t srcCbStride,
                                                            uint32_t srcCrStride, uint8_t* dstY, uint8_t* dstC,
                                                            uint32_t dstYStride, uint32_t dstCStride);

/** Planar 4:2:2 to planar 4:4:4, interpolated. */
ORX_API void orxColorYCbCr422PlanarToYCbCr444Planaru8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                                      uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                                      uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY,
                                                      uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                                      uint32_t dstCbStride, uint32_t dstCrStride);

/** Planar 4:2:2 to planar 4:2:0. */
ORX_API void orxColorYCbCr422PlanarToYCbCr420Planaru8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                                      uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                                      uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY,
                                                      uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                                      uint32_t dstCbStride, uint32_t dstCrStride);

/** Planar 4:2:2 to pseudo-planar 4:4:4, repeated. */
ORX_API void orxColorYCbCr422PlanarToYCbCr444PseudoPlanaru8(const uint8_t* srcY, const uint8_t* srcCb,
                                                            const uint8_t* srcCr, uint32_t srcWidth, uint32_t srcHeight,
                                                            uint32_t srcYStride, uint32_t srcCbStride,
                                                            uint32_t srcCrStride, uint8_t* dstY, uint8_t* dstC,
                                                            uint32_t dstYStride, uint32_t dstCStride);

/** Planar 4:2:2 to pseudo-planar 4:2:2. */
ORX_API void orxColorYCbCr422PlanarToYCbCr422PseudoPlanaru8(const uint8_t* srcY, const uint8_t* srcCb,
                                                            const uint8_t* srcCr, uint32_t srcWidth, uint32_t srcHeight,
                                                            uint32_t srcYStride, uint32_t srcCbStride,
                                                            uint32_t srcCrStride, uint8_t* dstY, uint8_t* dstC,
                                                            uint32_t dstYStride, uint32_t dstCStride);

/** Planar 4:2:2 to pseudo-planar 4:2:0. */
ORX_API void orxColorYCbCr422PlanarToYCbCr420PseudoPlanaru8(const uint8_t* srcY, const uint8_t* srcCb,
                                                            const uint8_t* srcCr, uint32_t srcWidth, uint32_t srcHeight,
                                                            uint32_t srcYStride, uint32_t srcCbStride,
                                                            uint32_t srcCrStride, uint8_t* dstY, uint8_t* dstC,
                                                            uint32_t dstYStride, uint32_t dstCStride);

/** Planar 4:2:0 to planar 4:4:4, interpolated. */
ORX_API void orxColorYCbCr420PlanarToYCbCr444Planaru8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                                      uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                                      uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY,
                                                      uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                                      uint32_t dstCbStride, uint32_t dstCrStride);

/** Planar 4:2:0 to planar 4:2:2. */
ORX_API void orxColorYCbCr420PlanarToYCbCr422Planaru8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                                      uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                                      uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY,
                                                      uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                                      uint32_t dstCbStride, uint32_t dstCrStride);

/** Planar 4:2:0 to pseudo-planar 4:4:4, repeated. */
ORX_API void orxColorYCbCr420PlanarToYCbCr444PseudoPlanaru8(const uint8_t* srcY, const uint8_t* srcCb,
                                                            const uint8_t* srcCr, uint32_t srcWidth, uint32_t srcHeight,
                                                            uint32_t srcYStride, uint32_t srcCbStride,
                                                            uint32_t srcCrStride, uint8_t* dstY, uint8_t* dstC,
                                                            uint32_t dstYStride, uint32_t dstCStride);

/** Planar 4:2:0 to pseudo-planar 4:2:2. */
ORX_API void orxColorYCbCr420PlanarToYCbCr422PseudoPlanaru8(const uint8_t* srcY, const uint8_t* srcCb,
                                                            const uint8_t* srcCr, uint32_t srcWidth, uint32_t srcHeight,
                                                            uint32_t srcYStride, uint32_t srcCbStride,
                                                            uint32_t srcCrStride, uint8_t* dstY, uint8_t* dstC,
                                                            uint32_t dstYStride, uint32_t dstCStride);

/** Planar 4:2:0 to pseudo-planar 4:2:0. */
ORX_API void orxColorYCbCr420PlanarToYCbCr420PseudoPlanaru8(const uint8_t* srcY, const uint8_t* srcCb,
                                                            const uint8_t* srcCr, uint32_t srcWidth, uint32_t srcHeight,
                                                            uint32_t srcYStride, uint32_t srcCbStride,
                                                            uint32_t srcCrStride, uint8_t* dstY, uint8_t* dstC,
                                                            uint32_t dstYStride, uint32_t dstCStride);

/** Pseudo-planar 4:4:4 to planar 4:4:4. */
ORX_API void orxColorYCbCr444PseudoPlanarToYCbCr444Planaru8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                            uint32_t srcHeight, uint32_t srcYStride,
                                                            uint32_t srcCStride, uint8_t* dstY, uint8_t* dstCb,
                                                            uint8_t* dstCr, uint32_t dstYStride, uint32_t dstCbStride,
                                                            uint32_t dstCrStride);

/** Pseudo-planar 4:4:4 to planar 4:2:2. */
ORX_API void orxColorYCbCr444PseudoPlanarToYCbCr422Planaru8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                            uint32_t srcHeight, uint32_t srcYStride,
                                                            uint32_t srcCStride, uint8_t* dstY, uint8_t* dstCb,
                                                            uint8_t* dstCr, uint32_t dstYStride, uint32_t dstCbStride,
                                                            uint32_t dstCrStride);

/** Pseudo-planar 4:4:4 to planar 4:2:0. */
ORX_API void orxColorYCbCr444PseudoPlanarToYCbCr420Planaru8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                            uint32_t srcHeight, uint32_t srcYStride,
                                                            uint32_t srcCStride, uint8_t* dstY, uint8_t* dstCb,
                                                            uint8_t* dstCr, uint32_t dstYStride, uint32_t dstCbStride,
                                                            uint32_t dstCrStride);

/** Pseudo-planar 4:4:4 to pseudo-planar 4:2:2. */
ORX_API void orxColorYCbCr444PseudoPlanarToYCbCr422PseudoPlanaru8(const uint8_t* srcY, const uint8_t* srcC,
                                                                  uint32_t srcWidth, uint32_t srcHeight,
                                                                  uint32_t srcYStride, uint32_t srcCStride,
                                                                  uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                                                  uint32_t dstCStride);

/** Pseudo-planar 4:4:4 to pseudo-planar 4:2:0. */
ORX_API void orxColorYCbCr444PseudoPlanarToYCbCr420PseudoPlanaru8(const uint8_t* srcY, const uint8_t* srcC,
                                                                  uint32_t srcWidth, uint32_t srcHeight,
                                                                  uint32_t srcYStride, uint32_t srcCStride,
                                                                  uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                                                  uint32_t dstCStride);

/** Pseudo-planar 4:2:2 to planar 4:4:4, repeated. */
ORX_API void orxColorYCbCr422PseudoPlanarToYCbCr444Planaru8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                            uint32_t srcHeight, uint32_t srcYStride,
                                                            uint32_t srcCStride, uint8_t* dstY, uint8_t* dstCb,
                                                            uint8_t* dstCr, uint32_t dstYStride, uint32_t dstCbStride,
                                                            uint32_t dstCrStride);

/** Pseudo-planar 4:2:2 to planar 4:2:2. */
ORX_API void orxColorYCbCr422PseudoPlanarToYCbCr422Planaru8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                            uint32_t srcHeight, uint32_t srcYStride,
                                                            uint32_t srcCStride, uint8_t* dstY, uint8_t* dstCb,
                                                            uint8_t* dstCr, uint32_t dstYStride, uint32_t dstCbStride,
                                                            uint32_t dstCrStride);

/** Pseudo-planar 4:2:2 to planar 4:2:0. */
ORX_API void orxColorYCbCr422PseudoPlanarToYCbCr420Planaru8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                            uint32_t srcHeight, uint32_t srcYStride,
                                                            uint32_t srcCStride, uint8_t* dstY, uint8_t* dstCb,
                                                            uint8_t* dstCr, uint32_t dstYStride, uint32_t dstCbStride,
                                                            uint32_t dstCrStride);

/** Pseudo-planar 4:2:2 to pseudo-planar 4:4:4, interpolated. */
ORX_API void orxColorYCbCr422PseudoPlanarToYCbCr444PseudoPlanaru8(const uint8_t* srcY, const uint8_t* srcC,
                                                                  uint32_t srcWidth, uint32_t srcHeight,
                                                                  uint32_t srcYStride, uint32_t srcCStride,
                                                                  uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                                                  uint32_t dstCStride);

/** Pseudo-planar 4:2:2 to pseudo-planar 4:2:0. */
ORX_API void orxColorYCbCr422PseudoPlanarToYCbCr420PseudoPlanaru8(const uint8_t* srcY, const uint8_t* srcC,
                                                                  uint32_t srcWidth, uint32_t srcHeight,
                                                                  uint32_t srcYStride, uint32_t srcCStride,
                                                                  uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                                                  uint32_t dstCStride);

/** Pseudo-planar 4:2:0 to planar 4:4:4, repeated. */
ORX_API void orxColorYCbCr420PseudoPlanarToYCbCr444Planaru8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                            uint32_t srcHeight, uint32_t srcYStride,
                                                            uint32_t srcCStride, uint8_t* dstY, uint8_t* dstCb,
                                                            uint8_t* dstCr, uint32_t dstYStride, uint32_t dstCbStride,
                                                            uint32_t dstCrStride);

/** Pseudo-planar 4:2:0 to planar 4:2:2. */
ORX_API void orxColorYCbCr420PseudoPlanarToYCbCr422Planaru8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                            uint32_t srcHeight, uint32_t srcYStride,
                                                            uint32_t srcCStride, uint8_t* dstY, uint8_t* dstCb,
                                                            uint8_t* dstCr, uint32_t dstYStride, uint32_t dstCbStride,
                                                            uint32_t dstCrStride);

/** Pseudo-planar 4:2:0 to planar 4:2:0. */
ORX_API void orxColorYCbCr420PseudoPlanarToYCbCr420Planaru8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                            uint32_t srcHeight, uint32_t srcYStride,
                                                            uint32_t srcCStride, uint8_t* dstY, uint8_t* dstCb,
                                                            uint8_t* dstCr, uint32_t dstYStride, uint32_t dstCbStride,
                                                            uint32_t dstCrStride);

/** Pseudo-planar 4:2:0 to pseudo-planar 4:4:4, interpolated. */
ORX_API void orxColorYCbCr420PseudoPlanarToYCbCr444PseudoPlanaru8(const uint8_t* srcY, const uint8_t* srcC,
                                                                  uint32_t srcWidth, uint32_t srcHeight,
                                                                  uint32_t srcYStride, uint32_t srcCStride,
                                                                  uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                                                  uint32_t dstCStride);

/** Pseudo-planar 4:2:0 to pseudo-planar 4:2:2. */
ORX_API void orxColorYCbCr420PseudoPlanarToYCbCr422PseudoPlanaru8(const uint8_t* srcY, const uint8_t* srcC,
                                                                  uint32_t srcWidth, uint32_t srcHeight,
                                                                  uint32_t srcYStride, uint32_t srcCStride,
                                                                  uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                                                  uint32_t dstCStride);

#endif
