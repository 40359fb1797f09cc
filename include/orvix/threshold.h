/*
 * Thresholds: from an 8-bit image to one of two values per pixel.
 *
 * Source and destination have one channel and the same size. A stride must hold a row; a stride of 0 means packed
 * rows. All but the adaptive thresholds work in place, provided that the two strides are equal, and do nothing on
 * an empty image; a width of 0 with a stride of 0 is refused, though.
 */
#ifndef ORVIX_THRESHOLD_H
#define ORVIX_THRESHOLD_H

#include "orvix/types.h"

/** The values of a `thresholdType` argument. */
enum {
  ORVIX_THRESHOLD_BINARY = 0, /**< Marks the pixels above the level. */
  ORVIX_THRESHOLD_INVERSE = 1 /**< Marks the pixels at or below it. */
};

/* ---- Fixed levels ---- */

/** 255 where the pixel is at least `threshold`, else 0. Levels above 255 act as 255; from 2^31 on they are refused. */
ORX_API void orxFilterThresholdu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint8_t* dst,
                                  uint32_t threshold);

/** orxFilterThresholdu8 with strides. */
ORX_API void orxFilterThresholdu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     uint8_t* dst, uint32_t dstStride, uint32_t threshold);

/** `trueValue` where the pixel is strictly above `threshold`, else `falseValue`. A negative level is refused. */
ORX_API orxStatus orxFilterThresholdu8_v3(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                          uint8_t* dst, uint32_t dstStride, int32_t threshold, uint8_t trueValue,
                                          uint8_t falseValue);

/** 255 where lowThreshold <= pixel <= highThreshold, else 0. The range may be empty. */
ORX_API orxStatus orxFilterThresholdRangeu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                            uint32_t srcStride, uint8_t* dst, uint32_t dstStride, uint8_t lowThreshold,
                                            uint8_t highThreshold);

/** orxFilterThresholdRangeu8 with `trueValue` inside the range and `falseValue` outside. */
ORX_API orxStatus orxFilterThresholdRangeu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                               uint32_t srcStride, uint8_t* dst, uint32_t dstStride,
                                               uint8_t lowThreshold, uint8_t highThreshold, uint8_t trueValue,
                                               uint8_t falseValue);

/* ---- Otsu's level ---- */

/**
 * Finds the level that maximises the variance between the two classes of pixels (0 for a constant image), and writes
 * 255 where the pixel is above it, else 0. ORVIX_THRESHOLD_INVERSE swaps the two; any other type is the binary one.
 */
ORX_API void orxFilterThresholdOtsuu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                      uint8_t* dst, uint32_t dstStride, uint32_t thresholdType);

/* ---- Adaptive levels ----
 *
 * The level of a pixel is the mean of its window less `offset`. The pixels that `thresholdType` marks become
 * `maxValue`, the others 0. Any other type clears dstStride * srcHeight bytes, the padding of all rows included, so
 * `dst` must then be that large. `dst` holds the means in between, so it must not overlap `src`.
 *
 * At the frame a Gaussian mean is that of the part of the window inside the image. A box mean counts the pixels
 * outside as 0, so it is darker there.
 */

/** Against the mean of orxFilterGaussian3x3u8. The image is at least 2 x 2. */
ORX_API void orxAdaptiveThresholdGaussian3x3u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                               uint32_t srcStride, uint8_t maxValue, uint32_t thresholdType,
                                               int32_t offset, uint8_t* dst, uint32_t dstStride);

/** Against the mean of orxFilterGaussian5x5u8. The image is at least 5 x 5. */
ORX_API void orxAdaptiveThresholdGaussian5x5u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                               uint32_t srcStride, uint8_t maxValue, uint32_t thresholdType,
                                               int32_t offset, uint8_t* dst, uint32_t dstStride);

/** Against the mean of orxFilterGaussian11x11u8. The image is at least 11 x 11. */
ORX_API void orxAdaptiveThresholdGaussian11x11u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                 uint32_t srcStride, uint8_t maxValue, uint32_t thresholdType,
                                                 int32_t offset, uint8_t* dst, uint32_t dstStride);

/** Against the mean of orxBoxFilter3x3u8. The image is at least 3 x 3. */
ORX_API void orxAdaptiveThresholdMean3x3u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                           uint32_t srcStride, uint8_t maxValue, uint32_t thresholdType, int32_t offset,
                                           uint8_t* dst, uint32_t dstStride);

/** Against the mean of orxBoxFilter5x5u8. The image is at least 5 x 5. */
ORX_API void orxAdaptiveThresholdMean5x5u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                           uint32_t srcStride, uint8_t maxValue, uint32_t thresholdType, int32_t offset,
                                           uint8_t* dst, uint32_t dstStride);

/** Against the mean of orxBoxFilter11x11u8. The image is at least 11 x 11. */
ORX_API void orxAdaptiveThresholdMean11x11u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                             uint32_t srcStride, uint8_t maxValue, uint32_t thresholdType,
                                             int32_t offset, uint8_t* dst, uint32_t dstStride);

#endif
