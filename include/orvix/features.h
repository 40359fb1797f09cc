/*
 * Feature detection: FAST and Harris corners, features for tracking, and sub-pixel refinement.
 *
 * Images  One channel of 8 bits. A stride of 0 means packed rows.
 * Lists   `xy` has room for `nCornersMax` pairs (x, y), and `*nCorners` receives how many were written. Unless a
 *         function says otherwise, corners come in scan order (rows from the top, each from the left), and the search
 *         ends when the list is full: it holds the first corners, not the best. A refused call leaves the count as it
 *         was. A function without a status gives a count of 0 when it gets no scratch memory.
 * Masks   One bit per mask pixel, the leftmost in the most significant bit, in rows of (maskWidth + 7) / 8 bytes
 *         without padding. A set bit EXCLUDES its pixel. The mask has the size of the image, or is 2, 4 or 8 times
 *         larger or smaller in both directions; of a larger mask only the top left bit of each block counts. With a
 *         mask of any other size no corner is found.
 */
#ifndef ORVIX_FEATURES_H
#define ORVIX_FEATURES_H

#include "orvix/types.h"

/* ---- FAST ----
 *
 * A pixel is a FAST-N corner when N adjacent pixels of the 16 on the circle of radius 3 around it are all brighter,
 * or all darker, than it by more than `barrier`, which is clamped to 0..255. The `border` outermost rows and columns,
 * at least 3, are not searched; the call is refused when that leaves nothing.
 */

/** Lists the FAST-9 corners. */
ORX_API void orxCornerFast9u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                              int32_t barrier, uint32_t border, uint32_t* xy, uint32_t nCornersMax, uint32_t* nCorners);

/** Lists the FAST-10 corners. */
ORX_API void orxCornerFast10u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                               int32_t barrier, uint32_t border, uint32_t* xy, uint32_t nCornersMax,
                               uint32_t* nCorners);

/** Lists the FAST-9 corners that the mask does not exclude. */
ORX_API void orxCornerFast9InMasku8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                    int32_t barrier, uint32_t border, uint32_t* xy, uint32_t nCornersMax,
                                    uint32_t* nCorners, const uint8_t* mask, uint32_t maskWidth, uint32_t maskHeight);

/** Lists the FAST-10 corners that the mask does not exclude. */
ORX_API void orxCornerFast10InMasku8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     int32_t barrier, uint32_t border, uint32_t* xy, uint32_t nCornersMax,
                                     uint32_t* nCorners, const uint8_t* mask, uint32_t maskWidth, uint32_t maskHeight);

/**
 * orxCornerFast9u8 with a score for each corner: the largest barrier at which it would still be found. `scores` has
 * `nCornersMax` elements.
 */
ORX_API void orxCornerFast9Scoreu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                   int32_t barrier, uint32_t border, uint32_t* xy, uint32_t* scores,
                                   uint32_t nCornersMax, uint32_t* nCorners);

/** orxCornerFast9Scoreu8 with a mask. */
ORX_API void orxCornerFast9InMaskScoreu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                         int32_t barrier, uint32_t border, uint32_t* xy, uint32_t* scores,
                                         uint32_t nCornersMax, uint32_t* nCorners, const uint8_t* mask,
                                         uint32_t maskWidth, uint32_t maskHeight);

/**
 * orxCornerFast9Scoreu8 with non-maximum suppression. With `nmsEnabled`, of the first `nCornersMax` corners only those
 * remain whose score exceeds that of every corner among their eight neighbours; of two equal neighbours neither does.
 * `tempBuf` is then work memory of 3 * nCornersMax + srcHeight elements, without which the call logs an error and
 * writes nothing. Otherwise it may be null.
 */
ORX_API void orxCornerFast9Scoreu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                      int32_t barrier, uint32_t border, uint32_t* xy, uint32_t* scores,
                                      uint32_t nCornersMax, uint32_t* nCorners, uint32_t nmsEnabled, uint32_t* tempBuf);

/** orxCornerFast9Scoreu8_v2 with a mask. An excluded corner suppresses nothing. */
ORX_API void orxCornerFast9InMaskScoreu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                            uint32_t srcStride, int32_t barrier, uint32_t border, uint32_t* xy,
                                            uint32_t* scores, uint32_t nCornersMax, uint32_t* nCorners,
                                            const uint8_t* mask, uint32_t maskWidth, uint32_t maskHeight,
                                            uint32_t nmsEnabled, uint32_t* tempBuf);

/** orxCornerFast9Scoreu8_v2 for FAST-10 corners. */
ORX_API void orxCornerFast10Scoreu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                    int32_t barrier, uint32_t border, uint32_t* xy, uint32_t* scores,
                                    uint32_t nCornersMax, uint32_t* nCorners, uint32_t nmsEnabled, uint32_t* tempBuf);

/** orxCornerFast9InMaskScoreu8_v2 for FAST-10 corners. */
ORX_API void orxCornerFast10InMaskScoreu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                          int32_t barrier, uint32_t border, uint32_t* xy, uint32_t* scores,
                                          uint32_t nCornersMax, uint32_t* nCorners, const uint8_t* mask,
                                          uint32_t maskWidth, uint32_t maskHeight, uint32_t nmsEnabled,
                                          uint32_t* tempBuf);

/* ---- Harris and related detectors ---- */

/**
 * Lists the pixels whose Harris response exceeds `threshold` and all other responses of their 5x5 neighbourhood. The
 * response is A B - C^2 - (A + B)^2 / 16 in integers, where A, B and C are the 5x5 binomial means of gx^2, gy^2 and
 * gx gy, and gx and gy are halved central differences. The `border` outermost rows and columns, at least 5, are not
 * searched. The image is at least 5 x 5.
 */
ORX_API void orxCornerHarrisu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                               uint32_t border, uint32_t* xy, uint32_t nCornersMax, uint32_t* nCorners,
                               int32_t threshold);

/** orxCornerHarrisu8 with a mask, for an image of any size. An excluded corner still suppresses its neighbours. */
ORX_API void orxCornerHarrisInMasku8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     uint32_t border, uint32_t* xy, uint32_t nCornersMax, uint32_t* nCorners,
                                     int32_t threshold, const uint8_t* mask, uint32_t maskWidth, uint32_t maskHeight);

/**
 * Finds the largest Harris response among the 5x5 pixels around (posX, posY), the first in scan order of equal ones.
 * It reads the 11x11 pixels around the point. Odd differences are rounded the other way than in orxCornerHarrisu8.
 * Returns 1 after writing its place and value. Returns 0, and neither writes nor logs, when every response is
 * negative, when the point is less than 5 pixels from an edge (posX < 5, posY < 5, posX + 6 > srcWidth or
 * posY + 6 > srcHeight, the sums formed without wrapping), or when another argument is refused.
 */
ORX_API uint32_t orxLocalHarrisMaxu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     uint32_t posX, uint32_t posY, uint32_t* maxX, uint32_t* maxY, uint32_t* maxScore);

/**
 * orxCornerHarrisu8 with the smaller eigenvalue of the matrix (A C; C B) as the response. A feature that is closer than
 * `minDistance` to an earlier one is dropped, even if it is stronger. `nCornersMax` is at least 1. Returns
 * ORVIX_NO_MEMORY, with a count of 0, when there is no scratch memory.
 */
ORX_API orxStatus orxGoodFeatureToTracku8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                          uint32_t border, uint32_t* xy, uint32_t nCornersMax, uint32_t* nCorners,
                                          float minDistance, float threshold);

/**
 * Harris corners that adapt to the local contrast, at sub-pixel positions. The response is det - 0.04 trace^2 in a
 * Gaussian window of sigma 2, divided by the squared trace in one of sigma 4 (in units of 40000, and by at least 1).
 * A corner exceeds `threshold`, is exceeded by none of its 5x5 neighbours, and lies at least 2 pixels from every edge;
 * `border` is ignored. The image, at least 5 x 5, is taken to be black outside. Corners are listed column by column.
 */
ORX_API void orxCornerHarrisAdaptiveu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       uint32_t border, float* xy, uint32_t nCornersMax, uint32_t* nCorners,
                                       int32_t threshold);

/**
 * Writes the Harris response det - sensitivity * trace^2 of every pixel to `harrisResp`, an image of the same size, and
 * lists the pixels whose response exceeds `threshold`. The matrix holds the means, over `blockSize` x `blockSize`
 * pixels, of the products of the Sobel derivatives of size `kernelSize` (3, 5 or 7), divided by
 * 255 * blockSize * 2^(kernelSize - 1). In an image under 5 pixels wide or high, only the NEON implementation takes
 * the means. `nCornersMax` and `blockSize` are at least 1.
 *
 * With `normalizeResponse` the responses are first stretched to 0..255, and `threshold` must lie in that range. With
 * `nmsEnabled` a pixel is listed only if its response is not negative and none within nmsWindowSize / 2 rows and
 * columns is greater. Returns ORVIX_NO_MEMORY, with the outputs untouched, when there is no scratch memory.
 */
ORX_API orxStatus orxCornerHarrisScoreu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                         float* harrisResp, uint32_t respStride, uint32_t* xy, uint32_t nCornersMax,
                                         uint32_t* nCorners, uint32_t kernelSize, uint32_t blockSize,
                                         uint32_t nmsEnabled, uint32_t normalizeResponse, float threshold,
                                         float sensitivity, float nmsWindowSize);

/* ---- Refinement ---- */

/**
 * Moves each of the `nCorners` pairs of `xyIn` to the point at which the edges in a window around it meet, and writes
 * that to the same pair of `xyOut`. The window reaches `halfWindowWidth` and `halfWindowHeight` pixels (from 1 to the
 * image's size less 4) to either side; beyond the image the edge pixels repeat, so a corner may lie anywhere, inside
 * the image or not. A corner takes `maxIterations` steps, or stops once a step ends within `stopDistance` of its
 * INITIAL position; both are positive, as is `nCorners`. A corner that ends outside its first window keeps its
 * initial position. Returns ORVIX_NO_MEMORY, with `xyOut` untouched, when there is no scratch memory.
 */
ORX_API orxStatus orxCornerRefineSubPixu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                          uint32_t halfWindowWidth, uint32_t halfWindowHeight, uint32_t maxIterations,
                                          float stopDistance, const uint32_t* xyIn, uint32_t nCorners, float* xyOut);

#endif
