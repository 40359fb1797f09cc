/*
 * Data layout and bit operations: transposing, mirroring, turning, copying, filling and mapping of pixels.
 *
 * Images are not empty, and every pixel of a destination is written. A stride must hold a row; a stride of 0 means
 * packed rows unless the function says otherwise. Floats are moved as bit patterns. "In place" means that the
 * destination is the source, with the same stride.
 *
 * A mask is optional and has one byte per pixel, whatever the pixel's type; a byte other than 0 selects its pixel.
 * Its stride is used as given, so 0 applies the first row of the mask to every row.
 */
#ifndef ORVIX_LAYOUT_H
#define ORVIX_LAYOUT_H

#include "orvix/types.h"

/* ---- Transpose ---- */

/** dst(y, x) = src(x, y): `dst` has `srcWidth` rows of `srcHeight` pixels. */
ORX_API void orxTransposeu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                            uint32_t dstStride);

/** orxTransposeu8 for 16-bit pixels. */
ORX_API void orxTransposeu16(const uint16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             uint16_t* dst, uint32_t dstStride);

/** orxTransposeu8 for floats. */
ORX_API void orxTransposef32(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float* dst,
                             uint32_t dstStride);

/** orxTransposeu8 for pixels of three bytes. */
ORX_API orxStatus orxTransposeRGB888u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       uint8_t* dst, uint32_t dstStride);

/* ---- Flip and rotate ---- */

/** The values of `dir`. */
enum {
  ORVIX_FLIP_HORIZONTAL = 1, /**< Left and right are exchanged. */
  ORVIX_FLIP_VERTICAL = 2,   /**< Top and bottom are exchanged. */
  ORVIX_FLIP_BOTH = 3
};

/** The values of `degree`: clockwise turns. */
enum { ORVIX_ROTATE_90 = 1, ORVIX_ROTATE_180 = 2, ORVIX_ROTATE_270 = 3 };

/** Mirrors an image into one of its size. Works in place; `dst` == `src` with another stride is logged and refused. */
ORX_API void orxFlipu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                       uint32_t dstStride, int32_t dir);

/** orxFlipu8 for 16-bit pixels. */
ORX_API void orxFlipu16(const uint16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint16_t* dst,
                        uint32_t dstStride, int32_t dir);

/** orxFlipu8 for pixels of three bytes. */
ORX_API orxStatus orxFlipRGB888u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  uint8_t* dst, uint32_t dstStride, int32_t dir);

/**
 * Turns an image. After a quarter turn `dst` has `srcWidth` rows of `srcHeight` pixels. The half turn is
 * ORVIX_FLIP_BOTH, and it alone works in place.
 */
ORX_API orxStatus orxRotateImageu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                   uint8_t* dst, uint32_t dstStride, int32_t degree);

/** orxRotateImageu8 for pixels of two bytes, such as chroma pairs. Strides are rounded down to whole pixels. */
ORX_API orxStatus orxRotateImageInterleavedu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                              uint32_t srcStride, uint8_t* dst, uint32_t dstStride, int32_t degree);

/* ---- Copy ---- */

/** Copies `n` bytes, which may be 0. Returns 0, or -1 when a pointer is null. */
ORX_API int32_t orxCopy(void* dst, const void* src, uint64_t n);

/**
 * Samples a packed 17 x 17 `patch` bilinearly around the centre of a packed 25 x 25 `region`. The patch's rows run
 * along the direction `orientation`, in 1/1024 turns from the x axis toward the y axis. Any value is valid; it is
 * rounded to a multiple of 4.
 */
ORX_API void orxCopyRotated17x17u8(const uint8_t* region, uint8_t* patch, int32_t orientation);

/* ---- Bitwise operations. All work in place. ---- */

/** src1 | src2 where the mask selects, and 0 elsewhere. The sources share a stride. Strides of 0 are refused. */
ORX_API void orxBitwiseOru8(const uint8_t* src1, const uint8_t* src2, uint32_t srcWidth, uint32_t srcHeight,
                            uint32_t srcStride, uint8_t* dst, uint32_t dstStride, const uint8_t* mask,
                            uint32_t maskStride);

/** orxBitwiseOru8 for 32-bit pixels. */
ORX_API void orxBitwiseOrs32(const int32_t* src1, const int32_t* src2, uint32_t srcWidth, uint32_t srcHeight,
                             uint32_t srcStride, int32_t* dst, uint32_t dstStride, const uint8_t* mask,
                             uint32_t maskStride);

/** src1 & src2. `dst` == `src1` with another stride is refused. */
ORX_API orxStatus orxBitwiseAndu8(const uint8_t* src1, uint32_t srcWidth, uint32_t srcHeight, uint32_t src1Stride,
                                  const uint8_t* src2, uint32_t src2Stride, uint8_t* dst, uint32_t dstStride);

/** src1 ^ src2. `dst` == `src1` with another stride is refused. */
ORX_API orxStatus orxBitwiseXoru8(const uint8_t* src1, uint32_t srcWidth, uint32_t srcHeight, uint32_t src1Stride,
                                  const uint8_t* src2, uint32_t src2Stride, uint8_t* dst, uint32_t dstStride);

/** ~src. `dst` == `src` with another stride is refused. */
ORX_API orxStatus orxBitwiseNotu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  uint8_t* dst, uint32_t dstStride);

/* ---- Fill ----
 *
 * These write a constant into the selected pixels of `src`; the others keep their value, but may be rewritten with
 * it, so no other thread may write them meanwhile. Rows are exactly `srcStride` bytes apart, without rounding.
 */

/** Fills a one-channel image of bytes. */
ORX_API void orxSetElementsu8(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t value,
                              const uint8_t* mask, uint32_t maskStride);

/** Fills a one-channel image of 32-bit integers. */
ORX_API void orxSetElementss32(int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, int32_t value,
                               const uint8_t* mask, uint32_t maskStride);

/** Fills a one-channel image of floats. */
ORX_API void orxSetElementsf32(float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float value,
                               const uint8_t* mask, uint32_t maskStride);

/** Fills three interleaved channels of bytes; `value1` lands at the pixel's lowest address. */
ORX_API void orxSetElementsc3u8(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t value1,
                                uint8_t value2, uint8_t value3, const uint8_t* mask, uint32_t maskStride);

/** orxSetElementsc3u8 for 32-bit integers. */
ORX_API void orxSetElementsc3s32(int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 int32_t value1, int32_t value2, int32_t value3, const uint8_t* mask,
                                 uint32_t maskStride);

/** orxSetElementsc3u8 for floats. */
ORX_API void orxSetElementsc3f32(float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float value1,
                                 float value2, float value3, const uint8_t* mask, uint32_t maskStride);

/** Fills four interleaved channels of bytes; `value1` lands at the pixel's lowest address. */
ORX_API void orxSetElementsc4u8(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t value1,
                                uint8_t value2, uint8_t value3, uint8_t value4, const uint8_t* mask,
                                uint32_t maskStride);

/** orxSetElementsc4u8 for 32-bit integers. */
ORX_API void orxSetElementsc4s32(int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 int32_t value1, int32_t value2, int32_t value3, int32_t value4, const uint8_t* mask,
                                 uint32_t maskStride);

/** orxSetElementsc4u8 for floats. */
ORX_API void orxSetElementsc4f32(float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float value1,
                                 float value2, float value3, float value4, const uint8_t* mask, uint32_t maskStride);

/* ---- Table lookup and depth conversion ---- */

/** lut[src], for a table of 256 bytes. Works in place. */
ORX_API orxStatus orxTableLookupu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                   const uint8_t* lut, uint8_t* dst, uint32_t dstStride);

/** min(src << shift, 32767), for a shift of 0 to 8. */
ORX_API orxStatus orxConvertDepthu8s16(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       uint8_t shift, int16_t* dst, uint32_t dstStride);

/** src >> shift, rounded toward minus infinity and narrowed under `policy`, for a shift of 0 to 8. */
ORX_API orxStatus orxConvertDepths16u8(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       uint8_t shift, orxOverflowPolicy policy, uint8_t* dst, uint32_t dstStride);

#endif
