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

#endif
