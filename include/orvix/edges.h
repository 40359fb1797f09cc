/*
 * Edges: gradients, Sobel filters, Canny detectors, line segments and edge points.
 *
 * Gradients grow with brightness to the right (dx) and downwards (dy). No function works in place. A stride of 0
 * means packed rows, except in pyramid levels and for orxImageDetectEdgePixelsu8.
 */
#ifndef ORVIX_EDGES_H
#define ORVIX_EDGES_H

#include "orvix/types.h"

/*
 * ---- 3x3 gradients ----
 *
 * Only interior pixels have a gradient, so an image under 3 x 3 gives nothing. The planar forms write two images of
 * the source's size and leave their one-pixel frame as it was. The interleaved forms write srcHeight - 2 rows of
 * srcWidth - 2 (dx, dy) pairs.
 */

/** The central differences, -255 to 255. Packed output. */
ORX_API void orxImageGradientInterleaveds16(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                            uint32_t srcStride, int16_t* gradients);

/** orxImageGradientInterleaveds16 with an output stride. */
ORX_API void orxImageGradientInterleaveds16_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                               uint32_t srcStride, int16_t* gradients, uint32_t gradStride);

/** The central differences as floats. Packed output. */
ORX_API void orxImageGradientInterleavedf32(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                            uint32_t srcStride, float* gradients);

/** orxImageGradientInterleavedf32 with an output stride. */
ORX_API void orxImageGradientInterleavedf32_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                               uint32_t srcStride, float* gradients, uint32_t gradStride);

/** The central differences, -255 to 255. Packed output. */
ORX_API void orxImageGradientPlanars16(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       int16_t* dx, int16_t* dy);

/** orxImageGradientPlanars16 with an output stride. */
ORX_API void orxImageGradientPlanars16_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                          int16_t* dx, int16_t* dy, uint32_t dxyStride);

/** The central differences as floats. Packed output. */
ORX_API void orxImageGradientPlanarf32(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       float* dx, float* dy);

/** orxImageGradientPlanarf32 with an output stride. */
ORX_API void orxImageGradientPlanarf32_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                          float* dx, float* dy, uint32_t dxyStride);

/** The Sobel sums divided by 8 and rounded down, -128 to 127. Packed output. */
ORX_API void orxImageGradientSobelInterleaveds16(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                 uint32_t srcStride, int16_t* gradients);

/** orxImageGradientSobelInterleaveds16 with an output stride. */
ORX_API void orxImageGradientSobelInterleaveds16_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                    uint32_t srcStride, int16_t* gradients, uint32_t gradStride);

/** The unscaled Sobel sums, -1020 to 1020. */
ORX_API void orxImageGradientSobelInterleaveds16_v3(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                    uint32_t srcStride, int16_t* gradients, uint32_t gradStride);

/** The Sobel sums divided by 8, exactly. Packed output. */
ORX_API void orxImageGradientSobelInterleavedf32(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                 uint32_t srcStride, float* gradients);

/** orxImageGradientSobelInterleavedf32 with an output stride. */
ORX_API void orxImageGradientSobelInterleavedf32_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                    uint32_t srcStride, float* gradients, uint32_t gradStride);

/** The Sobel sums divided by 8 and rounded down, -128 to 127. Packed output. */
ORX_API void orxImageGradientSobelPlanars16(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                            uint32_t srcStride, int16_t* dx, int16_t* dy);

/** orxImageGradientSobelPlanars16 with an output stride. */
ORX_API void orxImageGradientSobelPlanars16_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                               uint32_t srcStride, int16_t* dx, int16_t* dy, uint32_t dxyStride);

/** The unscaled Sobel sums, -1020 to 1020. */
ORX_API void orxImageGradientSobelPlanars16_v3(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                               uint32_t srcStride, int16_t* dx, int16_t* dy, uint32_t dxyStride);

/** The Sobel sums divided by 8 and rounded down. Packed output. */
ORX_API void orxImageGradientSobelPlanars8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                           uint32_t srcStride, int8_t* dx, int8_t* dy);

/** orxImageGradientSobelPlanars8 with an output stride. */
ORX_API void orxImageGradientSobelPlanars8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                              uint32_t srcStride, int8_t* dx, int8_t* dy, uint32_t dxyStride);

/** The Sobel sums divided by 8, exactly. Packed output. */
ORX_API void orxImageGradientSobelPlanarf32(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                            uint32_t srcStride, float* dx, float* dy);

/** orxImageGradientSobelPlanarf32 with an output stride. */
ORX_API void orxImageGradientSobelPlanarf32_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                               uint32_t srcStride, float* dx, float* dy, uint32_t dxyStride);

/**
 * The Sobel sums of a float image divided by 8; the last bits depend on the operation mode. Here `srcStride` counts
 * floats. Packed output.
 */
ORX_API void orxImageGradientSobelPlanarf32f32(const float* src, uint32_t srcWidth, uint32_t srcHeight,
                                               uint32_t srcStride, float* dx, float* dy);

/** orxImageGradientSobelPlanarf32f32 with both strides in bytes. */
ORX_API void orxImageGradientSobelPlanarf32f32_v2(const float* src, uint32_t srcWidth, uint32_t srcHeight,
                                                  uint32_t srcStride, float* dx, float* dy, uint32_t dxyStride);

/** The unscaled Scharr sums (weights 3, 10, 3), -4080 to 4080. */
ORX_API void orxImageGradientScharrInterleaveds16(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                  uint32_t srcStride, int16_t* gradients, uint32_t gradStride);

/* ---- Sobel filters ---- */

/** min(|dx| + |dy|, 255) of the unscaled Sobel sums. The one-pixel frame of `dst` is left as it was. */
ORX_API void orxFilterSobel3x3u8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst);

/** orxFilterSobel3x3u8 with strides. */
ORX_API void orxFilterSobel3x3u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                    uint8_t* dst, uint32_t dstStride);

/**
 * The unscaled Sobel derivatives of the whole image. One of `dx` and `dy` may be null. ORVIX_BORDER_DEFAULT leaves
 * the frame as it was. Returns ORVIX_NO_MEMORY, with the outputs partly written, without scratch memory.
 */
ORX_API orxStatus orxFilterSobel3x3u8s16(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                         int16_t* dx, int16_t* dy, uint32_t dxyStride, orxBorderType borderType,
                                         uint8_t borderValue);

/** Likewise with the 5x5 operator. ORVIX_BORDER_DEFAULT clears the frame's top and bottom, but not its sides. */
ORX_API orxStatus orxFilterSobel5x5u8s16(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                         int16_t* dx, int16_t* dy, uint32_t dxyStride, orxBorderType borderType,
                                         uint8_t borderValue);

/** orxFilterSobel5x5u8s16 with the 7x7 operator, whose results saturate. */
ORX_API orxStatus orxFilterSobel7x7u8s16(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                         int16_t* dx, int16_t* dy, uint32_t dxyStride, orxBorderType borderType,
                                         uint8_t borderValue);

/* ---- Canny detectors: 255 on edges, 0 elsewhere ---- */

/**
 * Edges of the image after 3x3 Gaussian smoothing. The thresholds, 0 <= low <= high <= 255, are 256ths of the
 * image's largest gradient; their rounding depends on the operation mode. Weak edges are followed in a straight
 * line from each strong pixel. The two-pixel frame is 0. Needs an image of 3 x 3 or more and 5 bytes of scratch
 * memory per pixel, without which `dst` stays untouched.
 */
ORX_API void orxFilterCanny3x3u8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst, int32_t low,
                                 int32_t high);

/** orxFilterCanny3x3u8 with strides. */
ORX_API void orxFilterCanny3x3u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                    uint8_t* dst, uint32_t dstStride, int32_t low, int32_t high);

/** Also gives the backward differences of the smoothed image (0 in the frame), unless `gx` or `gy` is null. */
ORX_API void orxFilterCanny3x3u8_v3(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                    uint8_t* dst, uint32_t dstStride, int16_t* gx, int16_t* gy, uint32_t gradStride,
                                    int32_t low, int32_t high);

/**
 * Edges from the Sobel operator of `kernelSize` 3, 5 or 7, whose results go to `gx` and `gy`. `normType` is 0 for
 * |gx| + |gy| and 1 for the Euclidean norm. A pixel must exceed a threshold's absolute value, capped at 32767. Weak
 * edges are followed in all eight directions. Needs an image of 3 x 3 or more and 9 bytes of scratch memory per
 * pixel; ORVIX_NO_MEMORY leaves `dst` untouched.
 */
ORX_API orxStatus orxFilterCannyu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                   uint8_t kernelSize, int32_t low, int32_t high, uint32_t normType, uint8_t* dst,
                                   uint32_t dstStride, int16_t* gx, int16_t* gy, uint32_t gradStride);

/* ---- Lines and points ---- */

/** A straight edge, in the coordinates of the pyramid's level 0. */
typedef struct orxLineSegment {
  float startX;
  float startY;
  float endX;
  float endY;
  float gradCos; /**< The direction of the gradient at the first pixel. */
  float gradSin;
  uint32_t nPixels;
  uint32_t indexOffset; /**< Where its pixels start in the index buffer; 0xFFFFFFFF without one. */
  uint32_t magSum;      /**< The sum of the squared gradients of all pixels but the first. */
} orxLineSegment;

/**
 * Finds at most maxLineSegments - 1 straight edges, for which `lineSegments` has room. With two or more levels it
 * searches level 1, which must be at most half of level 0 (rounded up), and refines on level 0; no other record of
 * `srcPyr` is read. Level 0's width w and height h must sum to less than 32768, and each stride must hold a row.
 * `doBlur` (0 or 1) smooths first. `minLineLength` and `gradThreshold` are at least 2; `cosTolerance`, from 0.5 to
 * below 1, bounds how far gradients may turn along an edge. `indexBuffer` is null or holds maxLineSegments * (w + h)
 * values: it receives x + w * y of every segment's pixels, then zeros.
 * Returns ORVIX_FAILURE, with nothing written, without scratch memory.
 */
ORX_API orxStatus orxImageDetectLineSegmentsu8(const orxPyramidLevel_v2* srcPyr, uint32_t nPyrLevels, uint32_t doBlur,
                                               uint32_t minLineLength, uint32_t gradThreshold, uint32_t maxLineSegments,
                                               uint32_t* indexBuffer, orxLineSegment* lineSegments,
                                               uint32_t* nLineSegments, float cosTolerance);

/**
 * Finds where brightness rises fastest along the samples center + i * direction, |i| <= halfLength, and gives up to
 * `maxNumMaxima` such i in ascending order. The rise must reach `derivThreshold`, and the gradient g must satisfy
 * (g . direction)^2 / |g|^2 >= minCosSquared. Returns ORVIX_FAILURE when an end of the line is nearer than
 * halfLength + 2 to the image's edge (outputs untouched) or without scratch memory (count 0).
 */
ORX_API orxStatus orxFindMultipleMaximau8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                          const float* center, const float* direction, uint32_t halfLength,
                                          uint32_t maxNumMaxima, int32_t derivThreshold, float* maxima,
                                          uint32_t* numMaxima, float minCosSquared);

/**
 * Samples at most min(maxEdgePixels, 256) (x, y) points along every `cellSize`-th row, then column, of a region:
 * those whose magnitude reaches the threshold and is a strict maximum along the gradient's main axis. `elemStride`
 * counts pixels, for the (gx, gy) pairs and the magnitudes alike. The region has its first pixel at (x0, y0) =
 * (max(regionX, 2), max(regionY, 2)) and keeps its size. Nothing is given to check it against, so both inputs must
 * hold rows y0 - 1 to y0 + regionHeight and, in each of them, columns x0 - 1 to x0 + regionWidth. Without scratch
 * memory the count is 0. `coordEdgePixels` holds two values for each point allowed.
 */
ORX_API void orxImageDetectEdgePixelsu8(const int16_t* gxgy, const uint32_t* mag, uint32_t elemStride, uint32_t regionX,
                                        uint32_t regionY, uint32_t regionWidth, uint32_t regionHeight,
                                        uint32_t cellSize, uint32_t maxEdgePixels, uint32_t* nEdgePixels,
                                        uint32_t* coordEdgePixels, float magThreshold);

#endif
