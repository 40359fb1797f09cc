/*
 * Tracking: optical flow, patch searches by normalised cross-correlation (NCC), moments, window trackers and motion
 * history. A stride of 0 means packed rows unless the function says otherwise.
 */
#ifndef ORVIX_TRACKING_H
#define ORVIX_TRACKING_H

#include "orvix/types.h"

/* ---- Optical flow ---- */

/**
 * Follows `nFeatures` (x, y) points from `src1` to `src2` by Lucas-Kanade iteration, coarse to fine. `featureXY` and
 * `featureXY_out` hold 2 * nFeatures floats and `featureStatus` nFeatures values. Each pyramid holds at least
 * `nPyramidLevels` records. Record L of `src1Pyr` gives the size of level L of both images (and its stride, where
 * records have one; rows are packed otherwise); their pixels are `src1` and `src2` on level 0, and above it those of
 * record L of each pyramid. Every such buffer must hold the level that `src1Pyr` describes. Nothing checks the records:
 * `width`, `height` and `srcStride` only choose where the call runs. The window's sides are odd and at least 5;
 * `maxIterations` is limited to 1 .. 100.
 *
 * `featureStatus` receives 1 for a tracked point, -2 where the image is too flat, and -4 where the point or its
 * estimate is not finite or no pixel of the window is left. The window is clipped at every level and step: only the
 * pixels that lie inside the first image around the point and inside the second around the estimate are compared,
 * so a window that leaves the images in part goes on with the rest. A point that fails keeps its last estimate, in
 * the coordinates of the level where it failed. With a smaller window, a negative level count or no scratch memory,
 * the points are copied and the statuses left as they were. The reserved arguments are not read on the CPU.
 */
ORX_API void orxTrackLKOpticalFlowu8(const uint8_t* src1, const uint8_t* src2, uint32_t width, uint32_t height,
                                     const orxPyramidLevel* src1Pyr, const orxPyramidLevel* src2Pyr,
                                     const orxPyramidLevel* reservedPyr1, const orxPyramidLevel* reservedPyr2,
                                     const float* featureXY, float* featureXY_out, int32_t* featureStatus,
                                     int32_t nFeatures, int32_t windowWidth, int32_t windowHeight,
                                     int32_t maxIterations, int32_t nPyramidLevels, int32_t reserved1, float reserved2,
                                     float reserved3, float reserved4);

/** Another name for orxTrackLKOpticalFlowu8: the images are 8-bit here too. */
ORX_API void orxTrackLKOpticalFlowf32(const uint8_t* src1, const uint8_t* src2, uint32_t width, uint32_t height,
                                      const orxPyramidLevel* src1Pyr, const orxPyramidLevel* src2Pyr,
                                      const orxPyramidLevel* reservedPyr1, const orxPyramidLevel* reservedPyr2,
                                      const float* featureXY, float* featureXY_out, int32_t* featureStatus,
                                      int32_t nFeatures, int32_t windowWidth, int32_t windowHeight,
                                      int32_t maxIterations, int32_t nPyramidLevels, int32_t reserved1, float reserved2,
                                      float reserved3, float reserved4);

/** orxTrackLKOpticalFlowu8 for pyramids with strides. */
ORX_API void orxTrackLKOpticalFlowu8_v2(const uint8_t* src1, const uint8_t* src2, uint32_t width, uint32_t height,
                                        uint32_t srcStride, const orxPyramidLevel_v2* src1Pyr,
                                        const orxPyramidLevel_v2* src2Pyr, const float* featureXY, float* featureXY_out,
                                        int32_t* featureStatus, int32_t nFeatures, int32_t windowWidth,
                                        int32_t windowHeight, int32_t maxIterations, int32_t nPyramidLevels);

/**
 * orxTrackLKOpticalFlowu8_v2 with a status and a stop rule. With `useInitialEstimate` the search starts at
 * `featureXY_estimate`, which must never be null. `stopMode` 0 stops at a squared step under 0.0009 or after
 * `maxIterations`; 1 under `stopEpsilon` (limited to 0 .. 10) or after 30; others under `stopEpsilon` or after
 * `maxIterations`.
 */
ORX_API orxStatus orxTrackLKOpticalFlowu8_v3(const uint8_t* src1, const uint8_t* src2, uint32_t width, uint32_t height,
                                             uint32_t srcStride, const orxPyramidLevel_v2* src1Pyr,
                                             const orxPyramidLevel_v2* src2Pyr, const float* featureXY,
                                             const float* featureXY_estimate, float* featureXY_out,
                                             int32_t* featureStatus, int32_t nFeatures, int32_t windowWidth,
                                             int32_t windowHeight, int32_t nPyramidLevels, int32_t stopMode,
                                             int32_t maxIterations, int32_t useInitialEstimate, float stopEpsilon);

/**
 * Block matching. The region's right and bottom are limits, not sizes. The 16x16 blocks start at the multiples of
 * `blockStep` from the last one at or before the region's left and top to the first one at or after its right and
 * bottom, as far as they fit the image. Each block that is bright enough and has changed is sought within
 * +-searchWidth and +-searchHeight, and listed with the position of its match if it has clearly moved. Nothing bounds
 * the count but the grid, so each of the four lists has room for one entry per block: columns from roiLeft rounded
 * down to a multiple of blockStep up to lastX = min(roiRight rounded up to a multiple of blockStep, width - 16), that
 * is (lastX - roiLeft / blockStep * blockStep) / blockStep + 1 of them, times the rows counted likewise. Returns 0, -1
 * for a null pointer, or 2 for a step of 0, a stride below the width (also 0), or a region that is under 16 x 16,
 * has an edge the wrong way round or leaves the image.
 */
ORX_API int32_t orxTrackBMOpticalFlow16x16u8(const uint8_t* src1, const uint8_t* src2, uint32_t width, uint32_t height,
                                             uint32_t srcStride, uint32_t roiLeft, uint32_t roiTop, uint32_t roiRight,
                                             uint32_t roiBottom, uint32_t blockStep, uint32_t searchWidth,
                                             uint32_t searchHeight, uint32_t searchStep, int32_t reserved,
                                             uint32_t* numVectors, uint32_t* blockX, uint32_t* blockY, uint32_t* matchX,
                                             uint32_t* matchY);

/* ---- Patch searches ---- */

/**
 * Seeks a packed 8x8 template in a packed image, within `srchR` pixels of (srchX, srchY). The window at (x, y) starts
 * at (x - 4, y - 4). `bestNCC` is 128 for a perfect match. `doSubPixel` asks for offsets from parabola fits, which are
 * 0 near the rim of the search. Returns 0; -1 for a null pointer or a size of 0; 1 for a radius over 9; 2 when the
 * search, with one more row and column, leaves the image; 3 for a radius over 5 or when nothing correlates. Every
 * result but -1 first sets `bestX`, `bestY` and `bestNCC` to 0.
 */
ORX_API int32_t orxNCCPatchOnCircle8x8u8(const uint8_t* patch, const uint8_t* img, uint16_t imgW, uint16_t imgH,
                                         uint16_t srchX, uint16_t srchY, uint16_t srchR, uint16_t* bestX,
                                         uint16_t* bestY, int32_t* bestNCC, uint32_t doSubPixel, float* subX,
                                         float* subY);

/**
 * Also returns, with `bestNCC` -127, 4 when the template's variance times 64 is below `lowVarianceThreshold`, and 5
 * when the best window's is not above it. A threshold of 0 tests nothing.
 */
ORX_API int32_t orxNCCPatchOnCircle8x8u8_v2(const uint8_t* patch, const uint8_t* img, uint16_t imgW, uint16_t imgH,
                                            uint16_t srchX, uint16_t srchY, uint16_t srchR,
                                            uint32_t lowVarianceThreshold, uint16_t* bestX, uint16_t* bestY,
                                            int32_t* bestNCC, uint32_t doSubPixel, float* subX, float* subY);

/** orxNCCPatchOnCircle8x8u8 over a square that reaches srchW / 2 pixels each way. */
ORX_API int32_t orxNCCPatchOnSquare8x8u8(const uint8_t* patch, const uint8_t* img, uint16_t imgW, uint16_t imgH,
                                         uint16_t srchX, uint16_t srchY, uint16_t srchW, uint16_t* bestX,
                                         uint16_t* bestY, int32_t* bestNCC, uint32_t doSubPixel, float* subX,
                                         float* subY);

/** orxNCCPatchOnCircle8x8u8_v2 over such a square. */
ORX_API int32_t orxNCCPatchOnSquare8x8u8_v2(const uint8_t* patch, const uint8_t* img, uint16_t imgW, uint16_t imgH,
                                            uint16_t srchX, uint16_t srchY, uint16_t srchW,
                                            uint32_t lowVarianceThreshold, uint16_t* bestX, uint16_t* bestY,
                                            int32_t* bestNCC, uint32_t doSubPixel, float* subX, float* subY);

/**
 * Seeks each of `numPatches` packed templates, of at most 256 pixels, within srchW / 2 and srchH / 2 of its own point.
 * The window at (x, y) starts at (x - patchW / 2, y - patchH / 2). Every list has `numPatches` entries. First the
 * points' searches are tested in order: the first point with srchX[i] < srchW / 2 + patchW / 2, or
 * srchX[i] + srchW / 2 + patchW / 2 >= imgW, or the same for its row with srchH, patchH and imgH, ends the call with
 * 3, once its outputs and those of the points before it are 0. So an even template keeps one spare column or row. Then
 * the first point that fails ends the call and leaves zeros for the later ones: 3 when its template is under the
 * threshold; 1 when nothing correlates or the best window is not above the threshold. Returns ORVIX_NO_MEMORY, with
 * zeros, without scratch memory.
 */
ORX_API orxStatus orxNCCPatchesOnRectu8(const uint8_t* patches, uint32_t patchW, uint32_t patchH, const uint8_t* img,
                                        uint32_t imgW, uint32_t imgH, uint32_t imgStride, const uint32_t* srchX,
                                        const uint32_t* srchY, uint32_t srchW, uint32_t srchH,
                                        int32_t lowVarianceThreshold, uint32_t* bestX, uint32_t* bestY,
                                        int32_t* bestNCC, uint32_t doSubPixel, float* subX, float* subY,
                                        uint32_t numPatches);

/* ---- Moments ---- */

/** mIJ is the sum of x^I y^J times the pixel; muIJ is the same about the centroid. */
typedef struct orxMoments {
  float m00, m10, m01, m20, m11, m02, m30, m21, m12, m03;
  float mu20, mu11, mu02, mu30, mu21, mu12, mu03;
  float invSqrtM00; /**< 1 / sqrt(|m00|); 0 for an image without mass. */
} orxMoments;

/** The moments of an image, in single precision. `divideBy255` scales the pixels; it does not threshold them. */
ORX_API void orxImageMomentsu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                               orxMoments* moments, uint8_t divideBy255);

/** orxImageMomentsu8 for signed 32-bit pixels. */
ORX_API void orxImageMomentss32(const int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                orxMoments* moments, uint8_t divideBy255);

/** orxImageMomentsu8 for floats. The last bits depend on the operation mode. */
ORX_API void orxImageMomentsf32(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                orxMoments* moments, uint8_t divideBy255);

/* ---- Window trackers. They return 0 and write nothing for bad arguments or an empty image. ---- */

typedef struct orxTrackWindow {
  int32_t x;
  int32_t y;
  uint32_t width;
  uint32_t height;
} orxTrackWindow;

typedef struct orxStopRule {
  uint32_t maxIterations;
  float epsilon; /**< Stop at a squared step below its square, which is rounded to an integer. */
} orxStopRule;

typedef struct orxTrackBox {
  int32_t centerX;
  int32_t centerY;
  int32_t minorAxis;
  int32_t majorAxis;
  int32_t angle; /**< Degrees, 0 to 179: 0 for an upright major axis, 90 for a level one. */
} orxTrackBox;

/**
 * Moves `window` onto its centre of mass again and again, and returns how many moves were not yet small enough to
 * stop. Any window is safe: before each move its corner is clamped into the image and its size cut to fit, but not
 * below 1 x 1, and a window so clipped stays that small. With `maxIterations` 0 it is left as it is. One of odd size
 * may oscillate by a pixel.
 */
ORX_API uint32_t orxMeanShiftu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                orxTrackWindow* window, orxStopRule criteria);

/** orxMeanShiftu8 for signed 32-bit weights. */
ORX_API uint32_t orxMeanShifts32(const int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 orxTrackWindow* window, orxStopRule criteria);

/** orxMeanShiftu8 for float weights. */
ORX_API uint32_t orxMeanShiftf32(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 orxTrackWindow* window, orxStopRule criteria);

/**
 * orxMeanShiftu8, after which the mass within 10 more pixels on each side gives an oriented box and a window to fit
 * it. Returns the count of moves, or 0xFFFFFFFF, with the enlarged window and no box, when there is no mass.
 */
ORX_API uint32_t orxConAdaTracku8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  orxTrackWindow* window, orxStopRule criteria, orxTrackBox* box);

/** orxConAdaTracku8 for signed 32-bit weights. */
ORX_API uint32_t orxConAdaTracks32(const int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                   orxTrackWindow* window, orxStopRule criteria, orxTrackBox* box);

/** orxConAdaTracku8 for float weights. */
ORX_API uint32_t orxConAdaTrackf32(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                   orxTrackWindow* window, orxStopRule criteria, orxTrackBox* box);

/* ---- Motion history ---- */

/** Sets `dst` to `timestamp` where `src` is not 0, and elsewhere to 0 if it is more than `maxHistory` behind it. */
ORX_API void orxUpdateMotionHistoryu8s32(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                         int32_t* dst, uint32_t dstStride, int32_t timestamp, int32_t maxHistory);

#endif
