// One pass of k-means, with the distances as its parameter.
#pragma once

#include <cmath>

#include "support/export.h"
#include "support/image.h"

namespace orx {

// The pass of the float functions, which leaves the sums of the members in `newCenters`. Returns 0.
ORX_EXPORT int32_t iorxClusterEuclideanf32HelperC(const float* points, int32_t numPoints, int32_t dim,
                                                  int32_t pointStride, const int32_t* indices, int32_t numIndices,
                                                  int32_t numClusters, const float* centers, int32_t centerStride,
                                                  float* newCenters, uint32_t* memberCounts, uint32_t* bindings,
                                                  float* distanceSums, int32_t normed);
ORX_EXPORT int32_t iorxClusterEuclideanf32HelperV(const float* points, int32_t numPoints, int32_t dim,
                                                  int32_t pointStride, const int32_t* indices, int32_t numIndices,
                                                  int32_t numClusters, const float* centers, int32_t centerStride,
                                                  float* newCenters, uint32_t* memberCounts, uint32_t* bindings,
                                                  float* distanceSums, int32_t normed);

namespace learning {

struct Clusters {
  Image<const float> centers;
  Image<float> sums;
  uint32_t* memberCounts;
  float* distanceSums;
};

// Of two unit vectors. NaN stays NaN.
inline float squaredDistanceFromDot(float dot) { return std::max(2.0f - 2.0f * dot, 0.0f); }

// Binds `count` rows of `points`: those in `rows`, or without a list the first ones. measure(point, centre, dim) is
// a distance or, with kSquared, its square.
template <bool kSquared, class T, class Measure>
void bindPoints(Measure measure, Image<const T> points, const int32_t* rows, Index count, Clusters clusters,
                uint32_t* bindings) {
  const Index dim = points.width, numClusters = clusters.centers.height;
  if (numClusters < 1) return;
  fill(clusters.sums, 0);
  std::fill_n(clusters.memberCounts, numClusters, 0);
  std::fill_n(clusters.distanceSums, numClusters, 0);

  for (Index i = 0; i < count; ++i) {
    const T* const point = points.row(rows ? rows[i] : i);
    Index best = 0;
    float least = measure(point, clusters.centers.row(0), dim);
    for (Index c = 1; c < numClusters; ++c) {
      const float value = measure(point, clusters.centers.row(c), dim);
      if (value < least) {
        least = value;
        best = c;
      }
    }
    bindings[i] = best;
    ++clusters.memberCounts[best];
    clusters.distanceSums[best] += kSquared ? std::sqrt(least) : least;
    float* const sum = clusters.sums.row(best);
    for (Index d = 0; d < dim; ++d) sum[d] += point[d];
  }
}

// The two ways from the members' sums to the new centres.
void divideByCounts(Image<float> sums, const uint32_t* memberCounts);
void scaleToUnitLength(Image<float> sums, float (*dot)(const float*, const float*, Index));

}  // namespace learning
}  // namespace orx
