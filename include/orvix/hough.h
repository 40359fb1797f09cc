/*
 * Hough transforms: the lines and circles of an image. A stride of 0 means packed rows.
 */
#ifndef ORVIX_HOUGH_H
#define ORVIX_HOUGH_H

#include "orvix/types.h"

/** A line segment from (x0, y0) to (x1, y1), in pixels. */
typedef struct orxHoughLine {
  float x0, y0, x1, y1;
} orxHoughLine;

/**
 * Finds line segments in an edge image, in which every byte that is not 0 is an edge pixel.
 *
 * Each tile of 32 x 32 pixels contributes its three strongest lines with more than 8 + 8 * `threshold` pixels. Those
 * of neighbouring tiles are joined where they continue each other, so a segment ends on tile borders. The first
 * `maxLines` segments, in the order of the tiles in which they start, go to `pLines` and their number to `*pNumLines`.
 * The NEON code rounds differently, which can move a vote by one pixel and so change a segment.
 *
 * An image with a side above 32767 is logged and gives no lines. Without working memory the call logs it and leaves
 * the outputs untouched, or gives no lines.
 */
ORX_API void orxHoughLineu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                            float threshold, uint32_t maxLines, uint32_t* pNumLines, orxHoughLine* pLines);

/** A circle, in pixels. */
typedef struct orxCircle {
  int32_t x, y, radius;
} orxCircle;

/**
 * Finds circles in a grey image. Its Canny edges vote for centres along their gradients; each centre, the one with the
 * most votes first, then gets the radius at which edge pixels lie densest. Up to `maxCircle` circles go to `circles`
 * and their number to `*numCircle`. A circle is missed when no edge pixel within `maxRadius` lies farther out.
 *
 * minDist         The least distance between two centres.
 * cannyThreshold  The upper threshold of the edge detector, 1 to 255; the lower one is half of it.
 * accThreshold    A centre needs more votes than this, and its circle more edge pixels.
 * minRadius       The smallest radius.
 * maxRadius       The largest. 0 means the longer side of the image, and any other value up to `minRadius` means
 *                 `minRadius` + 2.
 * data            16 * srcWidth * srcHeight bytes of working memory, aligned to 4. That is too little for a tiny image
 *                 or a stride of more than about 1.3 widths: the call then logs it and finds no circles.
 *
 * When scratch memory runs out, the call logs it and goes on with the edge pixels and centres that it could keep.
 * On the GPU a radius that lies halfway between two whole numbers, as only radii of some thousands of pixels can, is
 * rounded to the even one, and the working memory suffices for any stride, so padded rows give the circles of the
 * same image without padding.
 */
ORX_API void orxHoughCircleu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                              orxCircle* circles, uint32_t* numCircle, uint32_t maxCircle, int32_t minDist,
                              uint32_t cannyThreshold, uint32_t accThreshold, uint32_t minRadius, uint32_t maxRadius,
                              void* data);

#endif
