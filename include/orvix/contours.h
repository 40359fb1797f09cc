/*
 * Contours: finding the borders of objects, drawing them, and cleaning a foreground mask by them.
 *
 * All functions work in place on their image. A stride of 0 means packed rows, except in orxSegmentFGMasku8.
 */
#ifndef ORVIX_CONTOURS_H
#define ORVIX_CONTOURS_H

#include "orvix/types.h"

/** The byte offsets of a pixel's eight neighbours, counter-clockwise from the east, twice over. */
typedef struct orxContourHandle {
  int32_t offsets[16];
} orxContourHandle;

/** A contour's place among the others: four contour numbers, or -1 for none. */
typedef struct orxContourLinks {
  int32_t next;
  int32_t previous;
  int32_t firstChild;
  int32_t parent;
} orxContourLinks;

/** Makes the handle that the finders need for images of this stride; null without memory. Threads may share it. */
ORX_API orxContourHandle* orxFindContoursAllocate(uint32_t srcStride);

/** Frees a handle. */
ORX_API void orxFindContoursDelete(orxContourHandle* contourHandle);

/* ---- Finding ----
 *
 * Objects are the 8-connected non-zero pixels inside the one-pixel frame. The image is destroyed: it ends up holding
 * 0, 1 and border labels. Contours are numbered in the raster order of their first pixels.
 *
 * `numContourPoints`, `contourStartPoints`, `holeFlag` and `hierarchy` have `maxNumContours` entries. `pointBuffer` has
 * `pointBufferSize` values and receives x and y of every point, contour after contour; 2n values hold at most n - 1
 * points. When either capacity is reached the search ends, and `numContours` counts the complete contours.
 */

/** The outer borders of the objects that lie in no other. `hierarchy` chains them. */
ORX_API void orxFindContoursExternalu8(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       uint32_t maxNumContours, uint32_t* numContours, uint32_t* numContourPoints,
                                       uint32_t** contourStartPoints, uint32_t* pointBuffer, uint32_t pointBufferSize,
                                       orxContourLinks* hierarchy, const orxContourHandle* contourHandle);

/** Every outer border and every border of a hole. */
ORX_API void orxFindContoursListu8(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                   uint32_t maxNumContours, uint32_t* numContours, uint32_t* numContourPoints,
                                   uint32_t** contourStartPoints, uint32_t* pointBuffer, uint32_t pointBufferSize,
                                   const orxContourHandle* contourHandle);

/**
 * Every border, on two levels: outer borders, each with its holes as children. `holeFlag` is 1 for a hole and 0
 * otherwise. `maxNumContours` is at most 126.
 */
ORX_API void orxFindContoursCcompu8(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                    uint32_t maxNumContours, uint32_t* numContours, uint32_t* holeFlag,
                                    uint32_t* numContourPoints, uint32_t** contourStartPoints, uint32_t* pointBuffer,
                                    uint32_t pointBufferSize, orxContourLinks* hierarchy,
                                    const orxContourHandle* contourHandle);

/** orxFindContoursCcompu8 with the full nesting: an object in a hole is that hole's child. */
ORX_API void orxFindContoursTreeu8(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                   uint32_t maxNumContours, uint32_t* numContours, uint32_t* holeFlag,
                                   uint32_t* numContourPoints, uint32_t** contourStartPoints, uint32_t* pointBuffer,
                                   uint32_t pointBufferSize, orxContourLinks* hierarchy,
                                   const orxContourHandle* contourHandle);

/* ---- Drawing ----
 *
 * The contours are given as the finders return them. Contour 0 and its next siblings are drawn, each with all that it
 * contains: as outlines when `outline` is non-zero, otherwise filled by the even-odd rule, which leaves out a polygon's
 * right and lowest boundary, horizontal edges excepted. Contours marked in `holeFlag`, which may be null, are first
 * filled with the hole colour.
 * `holeFlag`, `numContourPoints`, `contourStartPoints` and `hierarchy` have `numContours` entries. The points of
 * contour i are the 2 * numContourPoints[i] values at contourStartPoints[i], which must lie within the
 * `pointBufferSize` values at `pointBuffer`; a call in which one contour's points start before `pointBuffer` or end
 * past its last value is refused with the assertion line "!contourStartPoints[i] || (contourStartPoints[i] >=
 * pointBuffer && contourStartPoints[i] + 2 * numContourPoints[i] <= pointBuffer + pointBufferSize)", and draws
 * nothing. A null start is a contour without points, which adds no edges, and neither does what it contains.
 * Points outside the image, links outside the arrays and cycles are harmless. `reserved` is ignored.
 *
 * Scratch memory of 20 * pointBufferSize bytes and more is needed; without it an error is logged and drawing stops.
 */

/** Draws into one channel. */
ORX_API void orxDrawContouru8(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                              uint32_t numContours, const uint32_t* holeFlag, const uint32_t* numContourPoints,
                              uint32_t* const* contourStartPoints, uint32_t pointBufferSize,
                              const uint32_t* pointBuffer, const orxContourLinks* hierarchy, uint32_t reserved,
                              int32_t outline, uint8_t color, uint8_t holeColor);

/** Draws into three interleaved channels. */
ORX_API void orxDrawContourInterleavedu8(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                         uint32_t numContours, const uint32_t* holeFlag,
                                         const uint32_t* numContourPoints, uint32_t* const* contourStartPoints,
                                         uint32_t pointBufferSize, const uint32_t* pointBuffer,
                                         const orxContourLinks* hierarchy, uint32_t reserved, int32_t outline,
                                         uint8_t color1, uint8_t color2, uint8_t color3, uint8_t holeColor1,
                                         uint8_t holeColor2, uint8_t holeColor3);

/** Draws into three planes that begin srcStride * srcHeight bytes apart. */
ORX_API void orxDrawContourPlanaru8(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                    uint32_t numContours, const uint32_t* holeFlag, const uint32_t* numContourPoints,
                                    uint32_t* const* contourStartPoints, uint32_t pointBufferSize,
                                    const uint32_t* pointBuffer, const orxContourLinks* hierarchy, uint32_t reserved,
                                    int32_t outline, uint8_t color1, uint8_t color2, uint8_t color3, uint8_t holeColor1,
                                    uint8_t holeColor2, uint8_t holeColor3);

/* ---- Masks ---- */

/**
 * Replaces the image by a mask: 255 in the filled outer border of each object whose border has at least
 * `minNumContourPoints` points, and 0 elsewhere. Only the first 126 objects are considered. The image is
 * srcStride * srcHeight bytes, and its padding is cleared; a stride of 0 is refused. `reserved` is ignored.
 *
 * Scratch memory of 33 bytes a pixel and more is needed; without it an error is logged, and the image is left as it
 * was.
 */
ORX_API void orxSegmentFGMasku8(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                uint32_t reserved, uint32_t minNumContourPoints);

#endif
