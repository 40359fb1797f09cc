/*
 * Learning: clustering, searches among descriptors, texture and gradient features, and classification.
 *
 * A "descriptor" is 36 signed bytes, and its "inverse length" is 1 / |v|, supplied by the caller. Functions that
 * return a number refuse bad arguments silently.
 */
#ifndef ORVIX_LEARNING_H
#define ORVIX_LEARNING_H

#include "orvix/types.h"

/* ---- Clustering ---- */

/**
 * One pass of k-means. `points` has `numPoints` rows of `dim` values; the `numIndices` rows that `indices` lists are
 * each bound to the nearest of the `numClusters` rows of `centers`, the first one among equals. Strides are in bytes
 * and taken as they are. `bindings` receives a cluster for each listed row. For each cluster, `newCenters` (which
 * has the stride of `centers`) receives the mean of its members, `memberCounts` their number and `distanceSums` the
 * sum of their distances: all zeros for an empty one. NEON adds in another order, so near ties may fall differently.
 *
 * Returns 0; or -1, with nothing written, for a null pointer, a count below 1 or a row number outside `points`.
 */
ORX_API int32_t orxClusterEuclideanf32(const float* points, int32_t numPoints, int32_t dim, int32_t pointStride,
                                       const int32_t* indices, int32_t numIndices, int32_t numClusters,
                                       const float* centers, int32_t centerStride, float* newCenters,
                                       uint32_t* memberCounts, uint32_t* bindings, float* distanceSums);

/**
 * The same for points and centres of unit length. A distance is sqrt(max(0, 2 - 2 * point . centre)), and a new
 * centre is the sum of its members scaled to unit length, unless it is no longer than 1e-6.
 */
ORX_API int32_t orxClusterEuclideanNormedf32(const float* points, int32_t numPoints, int32_t dim, int32_t pointStride,
                                             const int32_t* indices, int32_t numIndices, int32_t numClusters,
                                             const float* centers, int32_t centerStride, float* newCenters,
                                             uint32_t* memberCounts, uint32_t* bindings, float* distanceSums);

/** orxClusterEuclideanNormedf32 for 36 dimensions. */
ORX_API int32_t orxClusterEuclideanNormed36f32(const float* points, int32_t numPoints, int32_t pointStride,
                                               const int32_t* indices, int32_t numIndices, int32_t numClusters,
                                               const float* centers, int32_t centerStride, float* newCenters,
                                               uint32_t* memberCounts, uint32_t* bindings, float* distanceSums);

/** orxClusterEuclideanf32 for all of `numPoints` 8-bit points. `reserved` is not used. */
ORX_API int32_t orxClusterEuclideanu8(const uint8_t* points, int32_t reserved, int32_t dim, int32_t pointStride,
                                      int32_t numPoints, int32_t numClusters, const float* centers,
                                      int32_t centerStride, float* newCenters, uint32_t* memberCounts,
                                      uint32_t* bindings, float* distanceSums);

/* ---- k-d tree ---- */

typedef struct orxKDTreeHandle orxKDTreeHandle;

/**
 * Builds a tree over `numVectors` packed descriptors, which may be 0. They are not copied, and must stay as they are
 * until the tree is destroyed. The build restarts the library's random sequence, so the same data give the same tree.
 * Returns 0; -1 for a bad argument; or, when memory runs out, 1 or -1 with null in `*handle`.
 */
ORX_API int32_t orxKDTreeCreate36s8f32(const int8_t* vectors, const float* invLengths, int32_t numVectors,
                                       orxKDTreeHandle** handle);

/** Frees a tree. Returns 0, or -1 for null. */
ORX_API int32_t orxKDTreeDestroy36s8f32(orxKDTreeHandle* handle);

/**
 * An approximate search for the `maxNeighbours` descriptors nearest to `query`, by the distance of
 * orxSumOfSquaredDiffs36xNs8. Once it has that many, it stops at `maxChecks` comparisons. Those nearer than `maxDist`
 * go to `indices` and `distances` (room for `maxNeighbours` each) by distance and then by index, and their number to
 * `numFound`. `reserved` is not used and may be null. One tree serves one query at a time.
 *
 * Returns 0; or -1 for a null pointer, a negative or NaN argument, or (with `*numFound` 0) a lack of memory or a
 * failure of the DSP that holds the tree.
 */
ORX_API int32_t orxKDTreeQuery36s8f32(orxKDTreeHandle* handle, const int8_t* query, float queryInvLen,
                                      int32_t maxNeighbours, float maxDist, int32_t maxChecks, const uint8_t* reserved,
                                      uint32_t* numFound, int32_t* indices, float* distances);

/* ---- Searches in the caller's own structures ---- */

/**
 * Walks a tree from node 0, always to the child with the greatest inverse length * (key . centre), the first among
 * equals. Each of the `numNodes` nodes has a count in `childCounts`, and room for ten children in the other arrays. A
 * negative child index is a leaf, and is returned without its sign bit. A node without children leads to its first
 * index. Returns 0 for a null pointer, and when the walk meets a cycle, a link to a node at or past `numNodes`, or a
 * count above 10.
 */
ORX_API uint32_t orxKMeansTreeSearch36x10s8(const int8_t* childCenters, const uint32_t* childInvLengths,
                                            const int32_t* childIndices, const uint8_t* childCounts, uint32_t numNodes,
                                            const int8_t* key);

/**
 * Sorts each bucket of a database by target identifier. The database is four parallel arrays for `numDescDB`
 * descriptors; `dbLUT` holds a first position and a count for each of `numLUTEntries` buckets. Returns 0; or -1, with
 * nothing sorted, for a null pointer or a bucket that ends past the database (its end formed without wrapping).
 */
ORX_API int32_t orxLinearSearchPrepare8x36s8(const uint32_t* dbLUT, uint32_t numLUTEntries, int8_t* descDB,
                                             uint32_t* descDBInvLenQ38, uint16_t* descDBTargetId,
                                             uint32_t* descDBOrigIdx, uint32_t numDescDB);

/**
 * For each of `numSrcDesc` descriptors, finds up to eight nearest ones in the bucket of `dbLUT` that `srcDescIdx`
 * names (its top bit is ignored). A match has a positive dot product, a target that is not to be ignored, and a
 * distance of at most `maxDistanceQ31`. Inverse lengths are 2^38 / |v|, and a distance is 2^31 * (2 - 2 cos). The
 * matches go to the three `correspondence` arrays, by source and then by distance, until there are
 * `maxNumCorrespondences`; their number goes to `numCorrespondences`.
 *
 * Besides a null pointer, the call refuses an entry of `srcDescIdx` that names no bucket, with the assertion line
 * "(srcDescIdx[i] & 0x7fffffff) < numLUTEntries", and a bucket that an entry names and that ends past the database,
 * with "dbLUT[2 * k] + dbLUT[2 * k + 1] <= numDescDB" (the end formed without wrapping). A refused call writes
 * nothing.
 */
ORX_API void orxLinearSearch8x36s8(const uint32_t* dbLUT, uint32_t numLUTEntries, const int8_t* descDB,
                                   const uint32_t* descDBInvLenQ38, const uint16_t* descDBTargetId, uint32_t numDescDB,
                                   const int8_t* srcDesc, const uint32_t* srcDescInvLenQ38, const uint32_t* srcDescIdx,
                                   uint32_t numSrcDesc, const uint16_t* targetsToIgnore, uint32_t numTargetsToIgnore,
                                   uint32_t maxDistanceQ31, uint32_t* correspondenceDBIdx,
                                   uint32_t* correspondencSrcDescIdx, uint32_t* correspondenceDistanceQ31,
                                   uint32_t maxNumCorrespondences, uint32_t* numCorrespondences);

/* ---- Local binary patterns ---- */

/**
 * A code for each pixel that is at least `radius` from the edge. Bit k is set when point k of `neighbors` (1 to 8)
 * points on the circle around the pixel, interpolated bilinearly, is not darker than it. Point 0 is below the pixel,
 * and the next ones follow by way of its left. `dst` has srcHeight - 2 * radius rows of srcWidth - 2 * radius codes,
 * and needs whole rows of `dstStride` bytes: the padding of each is cleared. A stride of 0 means packed rows. A radius
 * that leaves no pixel gives no code, and beyond half the width it is refused unless `dstStride` is 0.
 */
ORX_API orxStatus orxGLBPu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                            uint32_t radius, uint32_t neighbors, uint8_t* dst, uint32_t dstStride);

/* ---- Support vector machines ---- */

/** The kernel K(x, s). Exponentials are approximate, within 4 %. */
typedef enum orxSVMKernelType ORX_ENUM_BASE {
  ORVIX_SVM_LINEAR = 0,     /**< x . s */
  ORVIX_SVM_POLYNOMIAL = 1, /**< (gamma * x . s + coef0)^degree; `degree` is not 0, and a negative one gives 1. */
  ORVIX_SVM_RBF = 2,        /**< exp(-gamma * |x - s|^2) */
  ORVIX_SVM_SIGMOID = 3     /**< tanh(gamma * x . s + coef0) */
} orxSVMKernelType;

/**
 * confidences[t] = the sum over s of svCoefficients[s] * K(vector t, support vector s), less `rho`. Both kinds of
 * vector have `dim` values; their strides hold a vector, or are 0 for packed ones. No count is 0, and `gamma` is
 * positive unless the kernel is linear. Needs scratch memory for numVectors * numSupportVectors floats, and returns
 * ORVIX_NO_MEMORY without. NEON's rounding differs from the reference's.
 */
ORX_API orxStatus orxSVMPredict2Classf32(orxSVMKernelType kernelType, int32_t degree, float gamma, float coef0,
                                         const float* supportVectors, uint32_t dim, uint32_t numSupportVectors,
                                         uint32_t svStride, const float* svCoefficients, float rho,
                                         const float* vectors, uint32_t numVectors, uint32_t vectorStride,
                                         float* confidences);

/* ---- Histograms of oriented gradients ----
 *
 * Sizes are in pixels. `cellSize` and `numBins` are at least 1, `blockSize` is a multiple of `cellSize`, and a
 * `blockSize` or `blockStep` of 0 means `cellSize`.
 *
 * The regular layout has one slice for each block of blockSize x blockSize pixels, and in it `numBins` values from 0
 * to 127 for each cell; blocks and cells both run column by column. Orientations are 0 to 179 degrees. A greater one
 * counts as 179, and the reference code writes 179 in its place. When `blockStep` is a multiple of `cellSize` the
 * arithmetic is fixed-point, and a cell's energy can wrap once its magnitudes add up to 2^15 or more.
 *
 * The FHOG layout ignores blocks. It rounds the image to whole cells, and has 3 * numBins + 5 planes with one value
 * for each cell that is not at the edge: 2 * numBins directions, `numBins` orientations, four texture sums and a
 * zero. Orientations are 0 to 359 degrees.
 */

/** The values of `normMethod`. */
enum {
  ORVIX_HOG_L2 = 0,         /**< The regular layout; 127 stands for the block's norm. */
  ORVIX_HOG_L2_CLIPPED = 1, /**< The regular layout; 127 stands for a fifth of the block's norm or more. */
  ORVIX_HOG_FHOG = 2
};

/**
 * Makes a handle, and tells how many features these parameters give: 0 for too small an image. A number beyond 32
 * bits is refused. Returns ORVIX_NO_MEMORY when there is none for the handle.
 */
ORX_API orxStatus orxHOGInit(uint32_t width, uint32_t height, uint32_t cellSize, uint32_t blockSize, uint32_t blockStep,
                             uint32_t numBins, uint32_t normMethod, uint32_t* featuresLength, void** hogHandle);

/**
 * Computes the features of a gradient image, given as two planes; a stride of 0 means packed rows. `features` has
 * `featuresLength` values, at least as many as orxHOGInit reports; the regular layout clears the rest. A handle serves
 * any parameters, but one call at a time. Returns ORVIX_NO_MEMORY without scratch memory (`features` may then have
 * been cleared), and in the regular layout without a handle. NEON's values may differ from the reference's by 1, and
 * for FHOG it may put an orientation that lies exactly between two bins in the other one. With a handle that a DSP
 * made, ORVIX_FAILURE when that DSP cannot do the work.
 */
ORX_API orxStatus orxExtractHOGu16(const uint16_t* magnitude, uint32_t width, uint32_t height, uint32_t magnitudeStride,
                                   uint16_t* orientation, uint32_t orientationStride, uint32_t cellSize,
                                   uint32_t blockSize, uint32_t blockStep, uint32_t numBins, uint32_t normMethod,
                                   uint16_t* features, uint32_t featuresLength, void* hogHandle);

/** Frees a handle. */
ORX_API void orxHOGDeInit(void* hogHandle);

#endif
