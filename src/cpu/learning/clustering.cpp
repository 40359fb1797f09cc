#include "cpu/learning/clustering.h"

#include "catalogue/learning.h"
#include "cpu/learning/distance.h"
#include "cpu/matching/vectors.h"

namespace orx {

using namespace learning;

namespace {

template <class T>
float distance(const T* point, const float* center, Index dim) {
  return std::sqrt(squaredDistance(point, center, dim));
}

// A dimension that is a multiple of 4 is added in four interleaved sums.
float interleavedDot(const float* a, const float* b, Index dim) {
  if (dim % 4 != 0) return matching::dot(a, b, dim);
  float sums[4] = {};
  for (Index i = 0; i < dim; ++i) sums[i % 4] += a[i] * b[i];
  return ((sums[0] + sums[1]) + sums[2]) + sums[3];
}

float unitDistance(const float* point, const float* center, Index dim) {
  return std::sqrt(squaredDistanceFromDot(interleavedDot(point, center, dim)));
}

void scaleRow(Image<float> image, Index y, float factor) {
  for (Index x = 0; x < image.width; ++x) image(x, y) *= factor;
}

}  // namespace

void learning::divideByCounts(Image<float> sums, const uint32_t* memberCounts) {
  for (Index c = 0; c < sums.height; ++c) {
    if (memberCounts[c] != 0) scaleRow(sums, c, 1.0f / static_cast<float>(memberCounts[c]));
  }
}

void learning::scaleToUnitLength(Image<float> sums, float (*dot)(const float*, const float*, Index)) {
  for (Index c = 0; c < sums.height; ++c) {
    const float norm = std::sqrt(dot(sums.row(c), sums.row(c), sums.width));
    if (norm > 1e-6f && std::isfinite(norm)) scaleRow(sums, c, 1.0f / norm);
  }
}

int32_t iorxClusterEuclideanf32HelperC(const float* points, int32_t numPoints, int32_t dim, int32_t pointStride,
                                       const int32_t* indices, int32_t numIndices, int32_t numClusters,
                                       const float* centers, int32_t centerStride, float* newCenters,
                                       uint32_t* memberCounts, uint32_t* bindings, float* distanceSums,
                                       int32_t normed) {
  const Image rows(points, dim, numPoints, pointStride);
  const Clusters clusters{{centers, dim, numClusters, centerStride},
                          {newCenters, dim, numClusters, centerStride},
                          memberCounts,
                          distanceSums};
  if (normed) {
    bindPoints<false>(unitDistance, rows, indices, numIndices, clusters, bindings);
  } else {
    bindPoints<false>(distance<float>, rows, indices, numIndices, clusters, bindings);
  }
  return 0;
}

int32_t orxClusterEuclideanf32C(const float* points, int32_t numPoints, int32_t dim, int32_t pointStride,
                                const int32_t* indices, int32_t numIndices, int32_t numClusters, const float* centers,
                                int32_t centerStride, float* newCenters, uint32_t* memberCounts, uint32_t* bindings,
                                float* distanceSums) {
  iorxClusterEuclideanf32HelperC(points, numPoints, dim, pointStride, indices, numIndices, numClusters, centers,
                                 centerStride, newCenters, memberCounts, bindings, distanceSums, false);
  divideByCounts({newCenters, dim, numClusters, centerStride}, memberCounts);
  return 0;
}

int32_t orxClusterEuclideanNormedf32C(const float* points, int32_t numPoints, int32_t dim, int32_t pointStride,
                                      const int32_t* indices, int32_t numIndices, int32_t numClusters,
                                      const float* centers, int32_t centerStride, float* newCenters,
                                      uint32_t* memberCounts, uint32_t* bindings, float* distanceSums) {
  iorxClusterEuclideanf32HelperC(points, numPoints, dim, pointStride, indices, numIndices, numClusters, centers,
                                 centerStride, newCenters, memberCounts, bindings, distanceSums, true);
  scaleToUnitLength({newCenters, dim, numClusters, centerStride}, matching::dot<float>);
  return 0;
}

int32_t orxClusterEuclideanu8C(const uint8_t* points, int32_t /*reserved*/, int32_t dim, int32_t pointStride,
                               int32_t numPoints, int32_t numClusters, const float* centers, int32_t centerStride,
                               float* newCenters, uint32_t* memberCounts, uint32_t* bindings, float* distanceSums) {
  const Clusters clusters{{centers, dim, numClusters, centerStride},
                          {newCenters, dim, numClusters, centerStride},
                          memberCounts,
                          distanceSums};
  bindPoints<false>(distance<uint8_t>, Image(points, dim, numPoints, pointStride), nullptr, numPoints, clusters,
                    bindings);
  divideByCounts(clusters.sums, memberCounts);
  return 0;
}

int32_t orxClusterEuclideanNormed36f32C(const float* points, int32_t numPoints, int32_t pointStride,
                                        const int32_t* indices, int32_t numIndices, int32_t numClusters,
                                        const float* centers, int32_t centerStride, float* newCenters,
                                        uint32_t* memberCounts, uint32_t* bindings, float* distanceSums) {
  return orxClusterEuclideanNormedf32(points, numPoints, 36, pointStride, indices, numIndices, numClusters, centers,
                                      centerStride, newCenters, memberCounts, bindings, distanceSums);
}

}  // namespace orx
