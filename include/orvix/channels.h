/*
 * Channels: combining planes into an interleaved image, splitting one, and up-sampling chroma.
 *
 * Widths count pixels, so a row of k channels has k * width bytes. Unless a function says otherwise, a stride is 0,
 * for packed rows, or holds a row, and zero sizes are refused.
 */
#ifndef ORVIX_CHANNELS_H
#define ORVIX_CHANNELS_H

#include "orvix/types.h"

/** A channel, by its place or by its name. In YCbCr the places 0, 1 and 2 are Y, U and V, however they are stored. */
typedef enum orxChannelType ORX_ENUM_BASE {
  ORVIX_CHANNEL_0 = 0,
  ORVIX_CHANNEL_1 = 1,
  ORVIX_CHANNEL_2 = 2,
  ORVIX_CHANNEL_3 = 3,
  ORVIX_CHANNEL_R = 4, /**< Byte 0 of an RGB pixel; G, B and A follow. */
  ORVIX_CHANNEL_G = 5,
  ORVIX_CHANNEL_B = 6,
  ORVIX_CHANNEL_A = 7,
  ORVIX_CHANNEL_Y = 8,
  ORVIX_CHANNEL_U = 9,
  ORVIX_CHANNEL_V = 10
} orxChannelType;

/** The layout of an image of w x h pixels in the planes of orxChannelExtractu8. */
typedef enum orxChannelSourceFormat ORX_ENUM_BASE {
  ORVIX_SRC_RGB888 = 0,   /**< src1: three bytes a pixel. */
  ORVIX_SRC_RGBA8888 = 1, /**< src1: four bytes a pixel. */
  ORVIX_SRC_NV12 = 2,     /**< src1: luma; src2: w/2 x h/2 pairs U, V. Even w and h. */
  ORVIX_SRC_NV21 = 3,     /**< The same with pairs V, U. */
  ORVIX_SRC_UYVY = 4,     /**< src1: w/2 x h groups U, Y, V, Y. Even w. */
  ORVIX_SRC_YUYV = 5,     /**< The same with groups Y, U, Y, V. */
  ORVIX_SRC_IYUV = 6,     /**< src1: luma; src2 and src3: w/2 x h/2 samples of U and of V. Even w and h. */
  ORVIX_SRC_YUV4 = 7      /**< src1, src2 and src3: w x h samples of Y, U and V. Even w and h. */
} orxChannelSourceFormat;

/* ---- Combining and splitting ---- */

/** Two planes to two bytes a pixel, in the order of the arguments. */
ORX_API orxStatus orxChannelCombine2Planesu8(const uint8_t* src1, uint32_t srcWidth, uint32_t srcHeight,
                                             uint32_t srcStride1, const uint8_t* src2, uint32_t srcStride2,
                                             uint8_t* dst, uint32_t dstStride);

/** Three planes to three bytes a pixel, in the order of the arguments. */
ORX_API orxStatus orxChannelCombine3Planesu8(const uint8_t* src1, uint32_t srcWidth, uint32_t srcHeight,
                                             uint32_t srcStride1, const uint8_t* src2, uint32_t srcStride2,
                                             const uint8_t* src3, uint32_t srcStride3, uint8_t* dst,
                                             uint32_t dstStride);

/** Four planes to four bytes a pixel, in the order of the arguments. */
ORX_API orxStatus orxChannelCombine4Planesu8(const uint8_t* src1, uint32_t srcWidth, uint32_t srcHeight,
                                             uint32_t srcStride1, const uint8_t* src2, uint32_t srcStride2,
                                             const uint8_t* src3, uint32_t srcStride3, const uint8_t* src4,
                                             uint32_t srcStride4, uint8_t* dst, uint32_t dstStride);

/** Two planes to two bytes a pixel, that of `src0` first. */
ORX_API void orxInterleaveu8(const uint8_t* src0, const uint8_t* src1, uint32_t imageWidth, uint32_t imageHeight,
                             uint32_t src0Stride, uint32_t src1Stride, uint8_t* dst, uint32_t dstStride);

/** Two bytes a pixel to two planes; `dst0` gets the first. */
ORX_API void orxDeinterleaveu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                               uint8_t* dst0, uint32_t dst0Stride, uint8_t* dst1, uint32_t dst1Stride);

/**
 * Copies one channel into a plane with as many columns and rows as that channel has samples. Planes that the format
 * lacks are ignored. `dstStride` has no default: it must hold a row, unless a YCbCr channel has only one. Returns
 * ORVIX_BAD_ARGUMENT, too, for a channel or a size that the format does not have; what depends on the format is also
 * logged.
 */
ORX_API orxStatus orxChannelExtractu8(const uint8_t* src1, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride1,
                                      const uint8_t* src2, uint32_t srcStride2, const uint8_t* src3,
                                      uint32_t srcStride3, orxChannelType srcChannel, orxChannelSourceFormat srcFormat,
                                      uint8_t* dst, uint32_t dstStride);

/** Exchanges the bytes of each pair; `srcWidth` counts pairs. Works in place. Zero sizes are accepted. */
ORX_API void orxColorCbCrSwapu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                uint8_t* dst, uint32_t dstStride);

/* ---- Up-sampling ----
 *
 * Each output weighs the nearer of two source samples 3 and the farther 1, in each direction that is doubled, and is
 * rounded once. At the frame the missing sample is the nearer one again. The interleaved functions count pairs, whose
 * two channels never mix.
 */

/** `dst` gets srcWidth x 2 srcHeight samples. */
ORX_API void orxUpsampleVerticalu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                   uint8_t* dst, uint32_t dstStride);

/** `dst` gets 2 srcWidth x srcHeight samples. */
ORX_API void orxUpsampleHorizontalu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     uint8_t* dst, uint32_t dstStride);

/** `dst` gets 2 srcWidth x 2 srcHeight samples. */
ORX_API void orxUpsample2Du8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             uint8_t* dst, uint32_t dstStride);

/** `dst` gets srcWidth x 2 srcHeight pairs. */
ORX_API void orxUpsampleVerticalInterleavedu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                              uint32_t srcStride, uint8_t* dst, uint32_t dstStride);

/** `dst` gets 2 srcWidth x srcHeight pairs. */
ORX_API void orxUpsampleHorizontalInterleavedu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                uint32_t srcStride, uint8_t* dst, uint32_t dstStride);

/** `dst` gets 2 srcWidth x 2 srcHeight pairs. */
ORX_API void orxUpsample2DInterleavedu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        uint8_t* dst, uint32_t dstStride);

#endif
