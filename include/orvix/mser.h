/*
 * Maximally stable extremal regions (MSER): connected areas, darker or brighter than all that borders them, whose
 * size changes little with the grey threshold. Bright regions have polarity -1 (minus), dark ones +1 (plus). The
 * one-pixel frame of the image belongs to no region.
 */
#ifndef ORVIX_MSER_H
#define ORVIX_MSER_H

#include "orvix/types.h"

/* ---- Handles ----
 *
 * A handle holds the parameters and the working memory. It serves one call at a time.
 */

/**
 * Makes a handle for images of up to width x height whose regions are connected through the sides of pixels.
 * Returns 1, or 0 with `*mserHandle` untouched when memory is short or a parameter is out of range:
 *
 *   width    51 to 8160
 *   height   6 to 65535
 *   delta    1 to 255: the grey levels over which a region's relative growth, its variation, is measured
 *   minSize  a region has more pixels than this; below (width - 2) * (height - 2)
 *   maxSize  a region has fewer pixels than this; above minSize + 1. For a smaller image it is scaled by area.
 *   maxVar   a region's variation is a local minimum below this; positive
 *   minDiv   more than this share of a region lies outside the largest region found within it; below 256
 */
ORX_API int32_t orxMserInit(uint32_t width, uint32_t height, uint32_t delta, uint32_t minSize, uint32_t maxSize,
                            float maxVar, float minDiv, void** mserHandle);

/** The same for regions that are connected through corners too. Only the two NN8 functions take such a handle. */
ORX_API int32_t orxMserNN8Init(uint32_t width, uint32_t height, uint32_t delta, uint32_t minSize, uint32_t maxSize,
                               float maxVar, float minDiv, void** mserHandle);

/** Frees a handle of either kind. */
ORX_API void orxMserRelease(void* mserHandle);

/* ---- Finding regions ----
 *
 * No pointer may be null, and no two buffers may overlap. A stride of 0 means packed rows. Nothing is written when
 * the image is larger than the handle's size, the stride is below the width or the handle is of the other kind. An
 * image of fewer than 4 rows or columns fails with no regions. Outside the reference mode a call uses up to seven
 * further threads, which end before it returns.
 *
 * The bright regions come first, then the dark ones. Regions nest, so a pixel can be listed many times.
 *
 *   numContours         the number of regions delivered
 *   numPointsInContour  maxContours values: each region's number of pixels
 *   pointsArray         2 * pointsArraySize values: x, then y, of each pixel, region after region
 *   recArray            4 * maxContours values: each region's smallest x, largest x, largest y and smallest y
 *   contourVariation    maxContours values: 10000 times the variation just after the region's minimum
 *   contourPolarity     maxContours values: -1 or +1
 *   contourNodeId       maxContours values: the number of the branch of the component tree that holds the region
 *   contourNodeCounter  maxContours values: how many branches had been begun when the region was found
 *
 * The result, where there is one, is 1 when all regions were delivered, otherwise 0. With more than maxContours
 * regions, an error is logged and the first ones of each polarity are delivered. With more than pointsArraySize
 * points, an error is logged and none is delivered.
 */

/** The regions' pixels, with 32-bit coordinates. */
ORX_API void orxMseru8(void* mserHandle, const uint8_t* srcPtr, uint32_t srcWidth, uint32_t srcHeight,
                       uint32_t srcStride, uint32_t maxContours, uint32_t* numContours, uint32_t* numPointsInContour,
                       uint32_t pointsArraySize, uint32_t* pointsArray);

/** The same with the regions' details. Note that `pointsArray` comes before its size here. */
ORX_API void orxMserExtu8(void* mserHandle, const uint8_t* srcPtr, uint32_t srcWidth, uint32_t srcHeight,
                          uint32_t srcStride, uint32_t maxContours, uint32_t* numContours, uint32_t* numPointsInContour,
                          uint32_t* pointsArray, uint32_t pointsArraySize, uint32_t* contourVariation,
                          int32_t* contourPolarity, uint32_t* contourNodeId, uint32_t* contourNodeCounter);

/** The regions' pixels, with 16-bit coordinates, and their boxes. */
ORX_API int32_t orxMseru8_v2(void* mserHandle, const uint8_t* srcPtr, uint32_t srcWidth, uint32_t srcHeight,
                             uint32_t srcStride, uint32_t maxContours, uint32_t* numContours, uint16_t* recArray,
                             uint32_t* numPointsInContour, uint32_t pointsArraySize, uint16_t* pointsArray);

/** The same with the regions' details. */
ORX_API int32_t orxMserExtu8_v2(void* mserHandle, const uint8_t* srcPtr, uint32_t srcWidth, uint32_t srcHeight,
                                uint32_t srcStride, uint32_t maxContours, uint32_t* numContours, uint16_t* recArray,
                                uint32_t* numPointsInContour, uint32_t pointsArraySize, uint16_t* pointsArray,
                                uint32_t* contourVariation, int8_t* contourPolarity, uint32_t* contourNodeId,
                                uint32_t* contourNodeCounter);

/** orxMseru8_v2 for a handle of orxMserNN8Init. */
ORX_API int32_t orxMserNN8u8(void* mserHandle, const uint8_t* srcPtr, uint32_t srcWidth, uint32_t srcHeight,
                             uint32_t srcStride, uint32_t maxContours, uint32_t* numContours, uint16_t* recArray,
                             uint32_t* numPointsInContour, uint32_t pointsArraySize, uint16_t* pointsArray);

/** orxMserExtu8_v2 for a handle of orxMserNN8Init. */
ORX_API int32_t orxMserExtNN8u8(void* mserHandle, const uint8_t* srcPtr, uint32_t srcWidth, uint32_t srcHeight,
                                uint32_t srcStride, uint32_t maxContours, uint32_t* numContours, uint16_t* recArray,
                                uint32_t* numPointsInContour, uint32_t pointsArraySize, uint16_t* pointsArray,
                                uint32_t* contourVariation, int8_t* contourPolarity, uint32_t* contourNodeId,
                                uint32_t* contourNodeCounter);

/**
 * Like orxMserExtu8_v2, but nested regions share their points, so that these always fit. `pathArray` holds
 * `pathArraySize` values, which must be exactly 4 * srcWidth * srcHeight. The points of region k begin at
 * pathArray[staPointsInPath[k]]; `staPointsInPath` holds maxContours values. Needs scratch memory.
 */
ORX_API int32_t orxMserExtu8_v3(void* mserHandle, const uint8_t* srcPtr, uint32_t srcWidth, uint32_t srcHeight,
                                uint32_t srcStride, uint32_t maxContours, uint32_t* numContours, uint16_t* recArray,
                                uint32_t* staPointsInPath, uint32_t* numPointsInContour, uint32_t pathArraySize,
                                uint16_t* pathArray, uint32_t* contourVariation, int8_t* contourPolarity,
                                uint32_t* contourNodeId, uint32_t* contourNodeCounter);

/**
 * Like orxMserExtu8_v2, with one set of arrays for the bright regions (Minus) and one for the dark ones (Plus).
 * `maxContours` and `pointsArraySize` hold for each set. When the points of either do not fit, both counts are 0.
 */
ORX_API int32_t orxMserSplitExtu8(void* mserHandle, const uint8_t* srcPtr, uint32_t srcWidth, uint32_t srcHeight,
                                  uint32_t srcStride, uint32_t pointsArraySize, uint16_t* pointsArrayMinus,
                                  uint16_t* pointsArrayPlus, uint32_t maxContours, uint32_t* numContoursMinus,
                                  uint32_t* numPointsInContourMinus, uint16_t* recArrayMinus,
                                  uint32_t* contourVariationMinus, uint32_t* contourNodeIdMinus,
                                  uint32_t* contourNodeCounterMinus, uint32_t* numContoursPlus,
                                  uint32_t* numPointsInContourPlus, uint16_t* recArrayPlus,
                                  uint32_t* contourVariationPlus, uint32_t* contourNodeIdPlus,
                                  uint32_t* contourNodeCounterPlus);

#endif
