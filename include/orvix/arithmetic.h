/*
 * Arithmetic on the elements of images: sums, products and differences, extremes, averages and matrix products.
 *
 * Images are not empty. A stride must hold a row; a stride of 0 means packed rows. The element-wise functions take
 * images of one size, write every element of `dst`, and work in place: `dst` may be a source of the same type and
 * stride. Each float operation is rounded on its own.
 *
 * A `shift` scales by 2^-shift, exactly for every count from -128 to 127, and rounds to nearest with halves going up.
 */
#ifndef ORVIX_ARITHMETIC_H
#define ORVIX_ARITHMETIC_H

#include "orvix/types.h"

/* ---- Sums and differences ---- */

/** src1 + src2 under `policy`. */
ORX_API orxStatus orxAddu8(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                           const uint8_t* src2, uint32_t src2Stride, orxOverflowPolicy policy, uint8_t* dst,
                           uint32_t dstStride);

/** src1 + src2, which is exact. */
ORX_API void orxAddu8u16(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride, const uint8_t* src2,
                         uint32_t src2Stride, uint16_t* dst, uint32_t dstStride);

/** src1 + src2, saturated. */
ORX_API void orxAdds16(const int16_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride, const int16_t* src2,
                       uint32_t src2Stride, int16_t* dst, uint32_t dstStride);

/** src1 + src2 under `policy`. */
ORX_API orxStatus orxAdds16_v2(const int16_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                               const int16_t* src2, uint32_t src2Stride, orxOverflowPolicy policy, int16_t* dst,
                               uint32_t dstStride);

/** src1 + src2 under `policy`. */
ORX_API orxStatus orxAddu16u8u16(const uint16_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                                 const uint8_t* src2, uint32_t src2Stride, orxOverflowPolicy policy, uint16_t* dst,
                                 uint32_t dstStride);

/** src1 + src2. */
ORX_API void orxAddf32(const float* src1, uint32_t width, uint32_t height, uint32_t src1Stride, const float* src2,
                       uint32_t src2Stride, float* dst, uint32_t dstStride);

/** src1 - src2 under `policy`. */
ORX_API orxStatus orxSubtractu8(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                                const uint8_t* src2, uint32_t src2Stride, orxOverflowPolicy policy, uint8_t* dst,
                                uint32_t dstStride);

/** src1 - src2 under `policy`. */
ORX_API orxStatus orxSubtracts16(const int16_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                                 const int16_t* src2, uint32_t src2Stride, orxOverflowPolicy policy, int16_t* dst,
                                 uint32_t dstStride);

/** src1 - src2, which is exact. */
ORX_API orxStatus orxSubtractu8s16(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                                   const uint8_t* src2, uint32_t src2Stride, int16_t* dst, uint32_t dstStride);

/**
 * alpha * src1 + beta * src2, rounded to nearest and saturated. The weights are first rounded to multiples of 1/256;
 * they range from -128 to just under 128 and wrap beyond. NaN counts as 0.
 */
ORX_API orxStatus orxAddWeightedu8(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                                   const uint8_t* src2, uint32_t src2Stride, float alpha, float beta, uint8_t* dst,
                                   uint32_t dstStride);

/** src1 * src1, scaled by `shift`, plus src2; saturated. */
ORX_API orxStatus orxAddSquaredu8u16(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                                     const uint16_t* src2, uint32_t src2Stride, int8_t shift, uint16_t* dst,
                                     uint32_t dstStride);

/* ---- Products ---- */

/** src1 * src2, scaled by `shift`, under `policy`. */
ORX_API orxStatus orxElementMultiplyu8(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                                       const uint8_t* src2, uint32_t src2Stride, int8_t shift, orxOverflowPolicy policy,
                                       uint8_t* dst, uint32_t dstStride);

/** Likewise. With a positive `shift` nothing can overflow, and `policy` is not looked at. */
ORX_API orxStatus orxElementMultiplyu8s16(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                                          const uint8_t* src2, uint32_t src2Stride, int8_t shift,
                                          orxOverflowPolicy policy, int16_t* dst, uint32_t dstStride);

/** src1 * src2, scaled by `shift`, under `policy`. */
ORX_API orxStatus orxElementMultiplys16(const int16_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                                        const int16_t* src2, uint32_t src2Stride, int8_t shift,
                                        orxOverflowPolicy policy, int16_t* dst, uint32_t dstStride);

/** src1 * src2, which is exact. */
ORX_API void orxElementMultiplyu8u16(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                                     const uint8_t* src2, uint32_t src2Stride, uint16_t* dst, uint32_t dstStride);

/** src1 * src2. */
ORX_API void orxElementMultiplyf32(const float* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                                   const float* src2, uint32_t src2Stride, float* dst, uint32_t dstStride);

/* ---- With a scalar ---- */

/** src + scalar, saturated. */
ORX_API orxStatus orxAddScalars16(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  int16_t scalar, int16_t* dst, uint32_t dstStride);

/** src + scalar. */
ORX_API orxStatus orxAddScalarf32(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  float scalar, float* dst, uint32_t dstStride);

/** src * scalar, scaled by `shift` and saturated. */
ORX_API orxStatus orxMultiplyScalars16(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       int8_t scalar, int8_t shift, int16_t* dst, uint32_t dstStride);

/** src * scalar. */
ORX_API orxStatus orxMultiplyScalarf32(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       float scalar, float* dst, uint32_t dstStride);

/* ---- Absolute differences ----
 *
 * The s32 forms store the exact difference, which can reach 2^32 - 1, as the bits of a uint32_t.
 */

/** |src1 - src2|. The sources share a stride. */
ORX_API void orxAbsDiffu8(const uint8_t* src1, const uint8_t* src2, uint32_t srcWidth, uint32_t srcHeight,
                          uint32_t srcStride, uint8_t* dst, uint32_t dstStride);

/** orxAbsDiffu8 for 32-bit integers. */
ORX_API void orxAbsDiffs32(const int32_t* src1, const int32_t* src2, uint32_t srcWidth, uint32_t srcHeight,
                           uint32_t srcStride, int32_t* dst, uint32_t dstStride);

/** orxAbsDiffu8 for floats. */
ORX_API void orxAbsDifff32(const float* src1, const float* src2, uint32_t srcWidth, uint32_t srcHeight,
                           uint32_t srcStride, float* dst, uint32_t dstStride);

/** |src - value|. */
ORX_API void orxAbsDiffVu8(const uint8_t* src, uint8_t value, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                           uint8_t* dst, uint32_t dstStride);

/** orxAbsDiffVu8 for 32-bit integers. */
ORX_API void orxAbsDiffVs32(const int32_t* src, int32_t value, uint32_t srcWidth, uint32_t srcHeight,
                            uint32_t srcStride, int32_t* dst, uint32_t dstStride);

/** orxAbsDiffVu8 for floats. */
ORX_API void orxAbsDiffVf32(const float* src, float value, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                            float* dst, uint32_t dstStride);

/** |src - value| for pixels of three interleaved channels, each with its own value. */
ORX_API void orxAbsDiffVc3u8(const uint8_t* src, uint8_t value1, uint8_t value2, uint8_t value3, uint32_t srcWidth,
                             uint32_t srcHeight, uint32_t srcStride, uint8_t* dst, uint32_t dstStride);

/** orxAbsDiffVc3u8 for 32-bit integers. */
ORX_API void orxAbsDiffVc3s32(const int32_t* src, int32_t value1, int32_t value2, int32_t value3, uint32_t srcWidth,
                              uint32_t srcHeight, uint32_t srcStride, int32_t* dst, uint32_t dstStride);

/** orxAbsDiffVc3u8 for floats. */
ORX_API void orxAbsDiffVc3f32(const float* src, float value1, float value2, float value3, uint32_t srcWidth,
                              uint32_t srcHeight, uint32_t srcStride, float* dst, uint32_t dstStride);

/** |src - value| for pixels of four interleaved channels, each with its own value. */
ORX_API void orxAbsDiffVc4u8(const uint8_t* src, uint8_t value1, uint8_t value2, uint8_t value3, uint8_t value4,
                             uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                             uint32_t dstStride);

/** orxAbsDiffVc4u8 for 32-bit integers. */
ORX_API void orxAbsDiffVc4s32(const int32_t* src, int32_t value1, int32_t value2, int32_t value3, int32_t value4,
                              uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, int32_t* dst,
                              uint32_t dstStride);

/** orxAbsDiffVc4u8 for floats. */
ORX_API void orxAbsDiffVc4f32(const float* src, float value1, float value2, float value3, float value4,
                              uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float* dst,
                              uint32_t dstStride);

/* ---- Magnitude and phase of the vectors (src1, src2). The implementations may differ by one step. ---- */

/** A close estimate of the length, truncated and limited to 32767. Whole lengths mostly come out one lower. */
ORX_API orxStatus orxMagnitudes16(const int16_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                                  const int16_t* src2, uint32_t src2Stride, int16_t* dst, uint32_t dstStride);

/** The direction in 1/256 turns: 0 along +src1, 64 along +src2. (0, 0) gives 0. */
ORX_API orxStatus orxPhases16(const int16_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                              const int16_t* src2, uint32_t src2Stride, uint8_t* dst, uint32_t dstStride);

/* ---- Extremes ----
 *
 * Locations are in row-major order. Of floats, -0 equals +0, and NaN is passed over unless it is the first element,
 * which is then reported as both extremes.
 */

/**
 * The least and the greatest element, and where each first occurs; every output is one value. The NEON code prefers
 * an occurrence in the whole 16-byte groups of any row to one in the remainder of a row. `srcWidth` is at most 4096.
 */
ORX_API orxStatus orxMinMaxLocu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 uint8_t* minVal, uint8_t* maxVal, uint32_t* minLocX, uint32_t* minLocY,
                                 uint32_t* maxLocX, uint32_t* maxLocY);

/** orxMinMaxLocu8 for unsigned 16-bit elements and any width. */
ORX_API orxStatus orxMinMaxLocu16(const uint16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  uint16_t* minVal, uint16_t* maxVal, uint32_t* minLocX, uint32_t* minLocY,
                                  uint32_t* maxLocX, uint32_t* maxLocY);

/** orxMinMaxLocu8 for signed 16-bit elements and any width. */
ORX_API orxStatus orxMinMaxLocs16(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  int16_t* minVal, int16_t* maxVal, uint32_t* minLocX, uint32_t* minLocY,
                                  uint32_t* maxLocX, uint32_t* maxLocY);

/** orxMinMaxLocu8 for unsigned 32-bit elements and any width. */
ORX_API orxStatus orxMinMaxLocu32(const uint32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  uint32_t* minVal, uint32_t* maxVal, uint32_t* minLocX, uint32_t* minLocY,
                                  uint32_t* maxLocX, uint32_t* maxLocY);

/** orxMinMaxLocu8 for signed 32-bit elements and any width. */
ORX_API orxStatus orxMinMaxLocs32(const int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  int32_t* minVal, int32_t* maxVal, uint32_t* minLocX, uint32_t* minLocY,
                                  uint32_t* maxLocX, uint32_t* maxLocY);

/** orxMinMaxLocu8 for floats and any width. */
ORX_API orxStatus orxMinMaxLocf32(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  float* minVal, float* maxVal, uint32_t* minLocX, uint32_t* minLocY, uint32_t* maxLocX,
                                  uint32_t* maxLocY);

/**
 * The least and the greatest element, and lists of their first occurrences. The X and Y arrays of each have its
 * capacity, which is at least 1; entries from the count on are unspecified. There is no limit to the width.
 */
ORX_API orxStatus orxMinMaxLocu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                    uint8_t* minVal, uint8_t* maxVal, uint32_t* minLocX, uint32_t* minLocY,
                                    uint32_t* maxLocX, uint32_t* maxLocY, uint32_t* minLocCount, uint32_t* maxLocCount,
                                    uint32_t minLocCapacity, uint32_t maxLocCapacity);

/** orxMinMaxLocu8_v2 for unsigned 16-bit elements. */
ORX_API orxStatus orxMinMaxLocu16_v2(const uint16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     uint16_t* minVal, uint16_t* maxVal, uint32_t* minLocX, uint32_t* minLocY,
                                     uint32_t* maxLocX, uint32_t* maxLocY, uint32_t* minLocCount, uint32_t* maxLocCount,
                                     uint32_t minLocCapacity, uint32_t maxLocCapacity);

/** orxMinMaxLocu8_v2 for signed 16-bit elements. */
ORX_API orxStatus orxMinMaxLocs16_v2(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     int16_t* minVal, int16_t* maxVal, uint32_t* minLocX, uint32_t* minLocY,
                                     uint32_t* maxLocX, uint32_t* maxLocY, uint32_t* minLocCount, uint32_t* maxLocCount,
                                     uint32_t minLocCapacity, uint32_t maxLocCapacity);

/** orxMinMaxLocu8_v2 for unsigned 32-bit elements. */
ORX_API orxStatus orxMinMaxLocu32_v2(const uint32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     uint32_t* minVal, uint32_t* maxVal, uint32_t* minLocX, uint32_t* minLocY,
                                     uint32_t* maxLocX, uint32_t* maxLocY, uint32_t* minLocCount, uint32_t* maxLocCount,
                                     uint32_t minLocCapacity, uint32_t maxLocCapacity);

/** orxMinMaxLocu8_v2 for signed 32-bit elements. */
ORX_API orxStatus orxMinMaxLocs32_v2(const int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     int32_t* minVal, int32_t* maxVal, uint32_t* minLocX, uint32_t* minLocY,
                                     uint32_t* maxLocX, uint32_t* maxLocY, uint32_t* minLocCount, uint32_t* maxLocCount,
                                     uint32_t minLocCapacity, uint32_t maxLocCapacity);

/** orxMinMaxLocu8_v2 for floats. A first element that is NaN equals nothing, so the counts are then 0. */
ORX_API orxStatus orxMinMaxLocf32_v2(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     float* minVal, float* maxVal, uint32_t* minLocX, uint32_t* minLocY,
                                     uint32_t* maxLocX, uint32_t* maxLocY, uint32_t* minLocCount, uint32_t* maxLocCount,
                                     uint32_t minLocCapacity, uint32_t maxLocCapacity);

/* ---- Averages and sums of products. Float results may differ in rounding between the implementations. ---- */

/** The mean of all elements. An empty image is accepted and gives NaN. */
ORX_API void orxAverageu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                          float* avgValue);

/** orxAverageu8 for 32-bit integers. */
ORX_API void orxAverages32(const int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                           float* avgValue);

/**
 * The matrix product. `src2` has `src1Width` rows, at most 131072; `dst` has `src1Height` rows of `src2Width`
 * elements. The one sum that overflows, 2^31, wraps. The NEON code borrows src2Width * src1Stride bytes; when they
 * cannot be had it logs "NULL storage pointer" and leaves `dst` as it was.
 */
ORX_API void orxMatrixMultiplys8s32(const int8_t* src1, uint32_t src1Width, uint32_t src1Height, uint32_t src1Stride,
                                    const int8_t* src2, uint32_t src2Width, uint32_t src2Stride, int32_t* dst,
                                    uint32_t dstStride);

/** orxMatrixMultiplys8s32 for floats and any size. */
ORX_API void orxMatrixMultiplyf32(const float* src1, uint32_t src1Width, uint32_t src1Height, uint32_t src1Stride,
                                  const float* src2, uint32_t src2Width, uint32_t src2Stride, float* dst,
                                  uint32_t dstStride);

/** The sum of src1 * src2 over two blocks of at most 65536 elements. Bad arguments give 0, without a log line. */
ORX_API uint32_t orxBlockDotProductu8(const uint8_t* src1, uint32_t blockWidth, uint32_t blockHeight,
                                      uint32_t src1Stride, const uint8_t* src2, uint32_t src2Stride);

/** orxBlockDotProductu8 for floats and any size. */
ORX_API float orxBlockDotProductf32(const float* src1, uint32_t blockWidth, uint32_t blockHeight, uint32_t src1Stride,
                                    const float* src2, uint32_t src2Stride);

#endif
