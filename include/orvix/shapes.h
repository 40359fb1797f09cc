/*
 * Regions and shapes: flood fill, region growing, polygons, hulls and bounding rectangles.
 *
 * A list of points holds two values for each: x, then y. A stride of 0 means packed rows. Nothing works in place.
 */
#ifndef ORVIX_SHAPES_H
#define ORVIX_SHAPES_H

#include "orvix/types.h"

/* ---- Flood fill ----
 *
 * The area is the pixels that have the seed's value and are connected with it: through corners too when
 * `connectivity` is 8, otherwise through sides only. A seed outside the image is refused: orxFloodfillSimpleu8 logs
 * the assertion line "seedX < srcWidth && seedY < srcHeight", orxFloodfillMergedu8 returns ORVIX_BAD_ARGUMENT, and
 * nothing is written.
 */

/** What a flood fill found. */
typedef struct orxConnectedComponent {
  uint32_t pixelCount;
  uint32_t meanValue;
  int32_t boxLeft;
  int32_t boxTop;
  int32_t boxWidth;
  int32_t boxHeight;
} orxConnectedComponent;

/**
 * Writes a mask: `fillValue` in the area and 0 in the rest of `dst`, which is dstStride * srcHeight bytes, padding
 * included. `component` may be null. `lineBuffer` is work space of 48 * max(srcWidth, srcHeight) bytes. A very ragged
 * area needs scratch memory besides; without it an error is logged and the fill is incomplete.
 */
ORX_API void orxFloodfillSimpleu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  uint8_t* dst, uint32_t dstStride, uint32_t seedX, uint32_t seedY, uint8_t fillValue,
                                  orxConnectedComponent* component, uint8_t connectivity, void* lineBuffer);

/**
 * Writes a copy of `src` with the area repainted in `fillValue`. With a null `component` the fill is done all the
 * same, but the result is ORVIX_FAILURE. After ORVIX_NO_MEMORY `dst` may be partly written.
 */
ORX_API orxStatus orxFloodfillMergedu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       uint8_t* dst, uint32_t dstStride, uint32_t seedX, uint32_t seedY,
                                       uint8_t fillValue, orxConnectedComponent* component, uint8_t connectivity);

/* ---- Region growing ----
 *
 * Pixels have 1 or 3 interleaved channels. Their distance is the absolute difference for one channel and the sum of
 * squared differences for three; they are similar when it is below `threshold`. Regions are 4-connected and numbered
 * from 1. `labels` is labelStride * srcHeight bytes, and its padding is cleared.
 */

/**
 * Labels every pixel. Similar neighbours form regions; then each region that has fewer than `minSize` pixels, or whose
 * mean is similar to that of a neighbour, is merged with a neighbour, until a pass removes less than 5% of them.
 * `workBuffer` is (labelStride + 32 * srcWidth) * srcHeight bytes. A bad argument gives ORVIX_FAILURE.
 */
ORX_API orxStatus orxImageSegmentationRegionGrow(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                 uint32_t srcStride, uint32_t nChannel, uint32_t threshold,
                                                 uint32_t minSize, uint32_t* labels, uint32_t labelStride,
                                                 void* workBuffer);

/**
 * Grows a region from each unlabelled pixel of the 3x3 window round each of the `numSeeds` points of `seeds`, the
 * part of the window that lies in the image. A pixel joins when it is similar to the seed (`compareToSeed` non-zero)
 * or to the neighbour it is reached from. Other pixels get 0. A seed outside the image is refused with
 * ORVIX_BAD_ARGUMENT, and nothing is written. Returns ORVIX_NO_MEMORY, with every label 0, without scratch memory of
 * 8 bytes a pixel.
 */
ORX_API orxStatus orxImageSegmentationSeedRegionGrows16(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                        uint32_t srcStride, uint32_t nChannel, uint32_t threshold,
                                                        const uint32_t* seeds, uint32_t numSeeds, uint8_t compareToSeed,
                                                        uint32_t* labels, uint32_t labelStride);

/* ---- Polygons ---- */

/**
 * Paints a convex polygon of `nPts` points, outline included, with the `nChannel` bytes of `color`. Coordinates are
 * read as signed and clipped to the image; a polygon with a negative one gets only its outline.
 */
ORX_API void orxFillConvexPolyu8(uint32_t nPts, const uint32_t* polygon, uint32_t nChannel, const uint8_t* color,
                                 uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride);

/**
 * Sets `resultFlag` to 1 when (px, py) is inside the polygon, -1 when outside and 0 on its boundary. `distance`, if not
 * null, receives the distance from the boundary with that sign. `nPtsContour` counts values, two for each point; an
 * odd last one is ignored.
 */
ORX_API void orxPointPolygonTest(uint32_t nPtsContour, const uint32_t* polygonContour, uint32_t px, uint32_t py,
                                 float* distance, int16_t* resultFlag);

/**
 * The convex hull of a chain that does not cross itself: counter-clockwise as seen on the image, with the first point
 * repeated at the end. `nPtsContour` and `nPtsHull` count values, two for each point. `convexHull` has room for
 * nPtsContour + 2 values and the work space `tmpBuff` for 2 * nPtsContour. Nothing is written, not even `nPtsHull`,
 * when the chain has no corner or there is no scratch memory for a copy of it.
 */
ORX_API void orxFindConvexHull(const uint32_t* polygonContour, uint32_t nPtsContour, uint32_t* convexHull,
                               uint32_t* nPtsHull, uint32_t* tmpBuff);

/** The smallest x and y of the points, and the largest less the smallest: one point has width 0. None gives all 0. */
ORX_API void orxBoundingRectangle(const uint32_t* xy, uint32_t numPoints, uint32_t* rectTopLeftX,
                                  uint32_t* rectTopLeftY, uint32_t* rectWidth, uint32_t* rectHeight);

#endif
