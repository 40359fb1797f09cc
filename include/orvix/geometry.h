/*
 * Geometry: model fitting, camera pose, lens distortion and depth images. Matrices are row-major and packed.
 */
#ifndef ORVIX_GEOMETRY_H
#define ORVIX_GEOMETRY_H

#include "orvix/types.h"

/**
 * Pairs of points, and a list of those to work on; a repeated entry counts twice. Each entry must be below
 * numCorrespondences: a function that takes a list refuses one with an entry at or past it, as it refuses other bad
 * arguments, and writes nothing. Those without a result log the assertion line
 * "corrs->indices[k] < corrs->numCorrespondences for every k < corrs->numIndices".
 */
typedef struct orxCorrespondences {
  const float* from;
  const float* to;
  uint32_t fromStride; /**< Floats, not bytes, from one point to the next. */
  uint32_t toStride;
  uint32_t numCorrespondences; /**< The points in each of the two arrays. */
  const uint16_t* indices;
  uint32_t numIndices;
} orxCorrespondences;

/** Places a voxel block in the camera's frame: voxel (i, j, k) lies at origin + i * stepI + j * stepJ + k * stepK. */
typedef struct orxDepthFusionRecord {
  uint32_t flags;   /**< Bit 0 says that voxels may project outside the image. They are tested in any case. */
  float truncation; /**< The distance from the surface at which the stored value saturates. */
  float origin[3];
  float stepI[3];
  float stepJ[3];
  float stepK[3];
  uint32_t blockIndex; /**< The block of `voxels` to update, which the caller keeps inside them. */
} orxDepthFusionRecord;

/* ---- Affine transforms and homographies ----
 *
 * Both are 3 x 3 matrices of nine floats. An affine transform ends in 0, 0, 1, and only its first six are read. An
 * evaluation lists the numbers of the correspondences whose squared error is below `maxErrorSq` in `inlierIndices`,
 * which has room for numIndices, in list order. It returns 0 if that is all of them, and otherwise -1; also, silently
 * and with nothing written, for bad arguments.
 */

/**
 * The least-squares affine transform; nine zeros for fewer than three entries. For source points on one line, or on a
 * scale beyond 1e-4 to 1e4, the first six values may be zeros, not finite, or, where rounding hides the line, finite
 * but meaningless.
 */
ORX_API void orxGeomAffineFitf32(const orxCorrespondences* corrs, float* affine);

/** Finds the inliers of an affine transform. */
ORX_API int32_t orxGeomAffineEvaluatef32(const orxCorrespondences* corrs, const float* affine, uint16_t* inlierIndices,
                                         uint32_t* numInliers, float maxErrorSq);

/** The inverse transform, also in place. That of a singular one is six zeros and 0, 0, 1. */
ORX_API orxStatus orxInvertAffineTransformf32(const float* affine, float* invAffine);

/**
 * The homography with a last element of 1 that solves the normal equations; both strides are at least 2. Fewer than
 * four entries give nine zeros, and equations found to be singular eight zeros and a 1. Rounding may hide that.
 */
ORX_API void orxGeomHomographyFitf32(const orxCorrespondences* corrs, float* homography);

/**
 * Fits a homography to four or more entries. Method 0 is orxGeomHomographyFitf32. Any other normalises the points and
 * uses a singular value decomposition, which is slower but better conditioned, and may give nine zeros and
 * ORVIX_NO_MEMORY. Both give ORVIX_BAD_ARGUMENT and zeros in the first eight elements for points that fix no
 * homography, to within a few roundings of their largest coordinate: source or target points without four of which no
 * three lie on one line. So do equations that the solver finds singular.
 */
ORX_API orxStatus orxGeomHomographyFitf32_v2(const orxCorrespondences* corrs, float* homography, uint32_t method);

/** Finds the inliers of a homography. `maxErrorSq` must not be negative. */
ORX_API int32_t orxGeomHomographyEvaluatef32(const orxCorrespondences* corrs, const float* homography,
                                             uint16_t* inlierIndices, uint32_t* numInliers, float maxErrorSq);

/**
 * Also lists each inlier's squared error, times the square of its projective weight, in `inlierErrSq` (numIndices
 * values).
 */
ORX_API int32_t orxGeomHomographyEvaluatef32_v2(const orxCorrespondences* corrs, const float* homography,
                                                uint16_t* inlierIndices, float* inlierErrSq, uint32_t* numInliers,
                                                float maxErrorSq);

/**
 * Fits a homography to four or more entries with outliers, by RANSAC and a final fit to the inliers. `errTol` is the
 * distance within which a point is an inlier; a negative one means sqrt(3). The call restarts the library's random
 * sequence, so it repeats exactly unless another thread draws from that. Returns ORVIX_BAD_ARGUMENT also when no four
 * points agree, and ORVIX_NO_MEMORY; `homography` then means nothing.
 */
ORX_API orxStatus orxGeomHomographyRobustFitf32(const orxCorrespondences* corrs, float* homography, float errTol);

/** The same, with the `method` of orxGeomHomographyFitf32_v2 for every fit. */
ORX_API orxStatus orxGeomHomographyRobustFitf32_v2(const orxCorrespondences* corrs, float* homography, uint32_t method,
                                                   float errTol);

/**
 * The homography that maps the four points of `src1` (x0, y0, ... y3) onto those of `src2`. The output is left as it
 * was if the points of either all coincide, or without scratch memory.
 */
ORX_API void orxGetPerspectiveTransformf32(const float* src1, const float* src2, float* transformCoefficient);

/* ---- Camera pose ----
 *
 * A pose is the 3 x 4 matrix [R | t] that takes a point X to the camera coordinates R X + t. The `from` points have
 * three coordinates; the `to` points are normalised, (X / Z, Y / Z). The functions with a result answer a null pointer,
 * or a list entry at or past numCorrespondences, with -1, silently.
 */

/**
 * Projects the n listed points and returns the root-mean-square error. `projected` and `reprojErr` (observed minus
 * projected) receive n x values and then n y values; `invZ` and `errSquared` n values each.
 */
ORX_API float orxGeomPoseEvaluateErrorf32(const orxCorrespondences* corrs, const float* pose, float* projected,
                                          float* reprojErr, float* invZ, float* errSquared);

/**
 * One Gauss-Newton step with Tukey's weights, from the arrays of orxGeomPoseEvaluateErrorf32: the motion to apply on
 * the left of the pose. Returns 0, or 1 with nothing written when there is no step or no scratch memory.
 */
ORX_API int32_t orxGeomPoseUpdatef32(const float* projected, const float* reprojErr, const float* invZ,
                                     const float* errSquared, uint32_t numPoints, float* deltaPose);

/** orxGeomPoseUpdatef32, with the step applied to `pose`. */
ORX_API int32_t orxGeomPoseOptimizeGNf32(const float* projected, const float* reprojErr, const float* invZ,
                                         const float* errSquared, uint32_t numPoints, float* pose);

/**
 * Takes steps, from `minIterations` to `maxIterations` of them, until one lowers the error by no more than 5 % or
 * fails. Gives the best pose seen and returns its error; -1, with nothing written, for fewer than six entries or
 * without scratch memory. `stopThreshold` is ignored. The two poses may be the same array.
 */
ORX_API float orxGeomPoseRefineGNf32(const orxCorrespondences* corrs, int16_t minIterations, int16_t maxIterations,
                                     const float* initPose, float* refinedPose, float stopThreshold);

/** Finds the inliers of a pose, like the evaluations above. */
ORX_API int32_t orxGeomPoseEvaluatef32(const orxCorrespondences* corrs, const float* pose, uint16_t* inlierIndices,
                                       uint32_t* numInliers, float maxErrorSq);

/**
 * The poses, at most four (48 floats), that fit correspondences 0, 1 and 2. A record of fewer than three is refused
 * with the assertion line "corrs->numCorrespondences >= 3", and nothing is written. `indices` must not be null but is
 * not read. Collinear points give none. Near a double root of the underlying quartic, the true pose may be missed.
 */
ORX_API void orxGeom3PointPoseEstimatef32(const orxCorrespondences* corrs, float* pose, uint32_t* numPoses);

/* ---- Lens ----
 *
 * `cameraCalibration` is fx, fy, cx, cy, the radial k1, k2 and the tangential p1, p2. Strides are the bytes from one
 * point to the next, rounded down to whole floats. With more than one point they must hold a point: 0 does not mean
 * packed. Distortion and undistortion work in place.
 */

/** Takes a point (x, y) from normalised camera coordinates to pixels. */
ORX_API void orxGeomDistortPoint2x1f32(const float* cameraCalibration, const float* xyCamera, float* xyDevice);

/** The way back, by two rounds of correction. The calibration must start with 1 / fx and 1 / fy. */
ORX_API void orxGeomUndistortPoint2x1f32(const float* cameraCalibration, const float* xyDevice, float* xyCamera);

/** Distorts many points. */
ORX_API void orxGeomDistortPoint2xNf32(const float* cameraCalibration, const float* xyCamera, uint32_t srcStride,
                                       uint32_t numPoints, float* xyDevice, uint32_t dstStride);

/** Undistorts many points. The NEON implementation is good to about 16 bits. */
ORX_API void orxGeomUndistortPoint2xNf32(const float* cameraCalibration, const float* xyDevice, uint32_t srcStride,
                                         uint32_t numPoints, float* xyCamera, uint32_t dstStride);

/**
 * Projects a point through a pose and the lens. Returns 1 if it is in front of the camera, otherwise 0. At depth 0,
 * and silently for a null pointer, nothing is written.
 */
ORX_API int32_t orxGeomProjectPoint3x1f32(const float* pose, const float* cameraCalibration, const float* xyz,
                                          float* xyCamera, float* xyDevice);

/** Projects many points. Both outputs have `xyStride`; `inFront` receives the numPoints results, packed. */
ORX_API void orxGeomProjectPoint3xNf32(const float* pose, const float* cameraCalibration, const float* xyz,
                                       uint32_t xyzStride, uint32_t numPoints, float* xyCamera, float* xyDevice,
                                       uint32_t xyStride, uint32_t* inFront);

/* ---- Depth images ----
 *
 * A stride of 0 means packed rows. Pixel positions are truncated toward zero.
 */

/**
 * The terms of one point-to-plane ICP iteration. `points` holds X, Y, Z and the normal of each point; `intrinsics` is
 * fx, fy, cx, cy, 1 / fx, 1 / fy; depth samples are thousandths, 0 for none. Each point gets its squared distance to
 * the depth point at its nearest pixel, a residual and six Jacobian values (translation, then rotation). At or beyond
 * `maxDistSquared` the last two are zeros. A point without a depth sample gets maxDistSquared + 1 and nothing else.
 */
ORX_API orxStatus orxICPJacobianErrorSE3f32(const uint16_t* depthImage, uint32_t width, uint32_t height,
                                            uint32_t depthStride, const float* points, uint32_t numPoints,
                                            const float* pose, const float* intrinsics, float* distSquared,
                                            float* residual, float* jacobian, float maxDistSquared);

/**
 * v = d + pattern * exp(a0 - a1 * d) for each disparity d, with an exponential that is good to 4 %. `dst` receives v,
 * or with `convertToDepth` 1 / (c1 + c0 * v); 0 where `mask` is 0. The coefficients are {a0, a1} and {c0, c1}.
 */
ORX_API orxStatus orxUndistortDisparityConvertDepthf32(const float* disparity, uint32_t width, uint32_t height,
                                                       uint32_t disparityStride, const uint8_t* mask,
                                                       uint32_t maskStride, const float* distortionPattern,
                                                       uint32_t patternStride, int32_t convertToDepth,
                                                       const float* decayCoefficients, const float* depthCoefficients,
                                                       float* dst, uint32_t dstStride);

/**
 * Gives each pixel its depth as seen from a second camera with an image of the same size, at the pixel's own position
 * in `dst`. Pixels without a positive depth, outside that image or hidden there by a nearer or an equally near earlier
 * pixel get -10000. The matrices are 3 x 3; `translation` has three values. May return ORVIX_NO_MEMORY.
 */
ORX_API orxStatus orxRegisterDepthImagef32(const float* depth, uint32_t width, uint32_t height, uint32_t depthStride,
                                           const float* pixelToRay, const float* targetProjection,
                                           const float* rotation, const float* translation, float* dst,
                                           uint32_t dstStride);

/**
 * Three floats for each pixel: depth * pixelToRay * (x, y, 1), with a 3 x 3 matrix; three times -10000 where depth <=
 * 0.
 */
ORX_API orxStatus orxConvertDepthImageToPointCloudf32(const float* depth, uint32_t width, uint32_t height,
                                                      uint32_t depthStride, const float* pixelToRay, float* pointCloud,
                                                      uint32_t pointCloudStride);

/**
 * Averages a depth image into the voxel blocks that `numBlocks` records name, in order. A block is 9 x 9 x 9 voxels,
 * of which the first 8 each way are updated; blocks lie `voxelBlockStride` bytes apart (0 means 2916; an odd stride
 * counts one byte less), so that block b is the 2916 bytes that start b such strides after `voxels`. No size of
 * `voxels` is passed, so nothing checks the records' `blockIndex`: the caller sees to it that the block of each lies
 * inside `voxels`. A voxel is its signed distance (32766 is the truncation distance) and its weight, which grows to
 * `maxWeight`, at most 127. Voxels outside the image, over a depth of 0 or NaN, or a truncation distance behind the
 * surface are left as they were. `intrinsics` is fx, fy, cx, cy.
 */
ORX_API orxStatus orxDepthFusion8x8x8xNs16(const orxDepthFusionRecord* blocks, int16_t* voxels, uint32_t numBlocks,
                                           uint32_t voxelBlockStride, const float* depth, uint32_t width,
                                           uint32_t height, uint32_t depthStride, const float* intrinsics,
                                           uint16_t maxWeight);

#endif
