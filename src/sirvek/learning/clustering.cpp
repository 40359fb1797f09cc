/*
 * Binds points to cluster centres and builds the centres that follow, for float points and for
 * byte points. The entry points wrap their raw arrays in views, and bindPoints works through them
 * with one of the three distances defined here. The members' sums gather in newCenters, which an
 * entry point then turns into centres in place, by division or by scaling to unit length. That
 * last step has to follow the binding, since it needs complete sums.
 */
#include "cpu/learning/clustering.h"

#include "catalogue/learning.h"
#include "sirvek/matching/dot_product.h"

namespace orx {
namespace {

using namespace learning;
using namespace neon;

constexpr auto kSquaredDistance = [](const float* point, const float* center, Index dim) {
  return sumInLanes(kSquaredDifference, point, center, dim);
};

// For two vectors of unit length the squared distance is 2 - 2 * dot, so a dot product is enough:
// a dot of 0.5 stands for a squared distance of 1. Points and centres must both have unit length.
constexpr auto kSquaredUnitDistance = [](const float* point, const float* center, Index dim) {
  return squaredDistanceFromDot(sumInLanes(kProduct, point, center, dim));
};

// Returns the root, while the two float distances stay squared. The nearest centre is the same
// either way, but the values are not comparable.
constexpr auto kByteDistance = [](const uint8_t* point, const float* center, Index dim) {
  float32x4_t lanes = {};
  Index i = 0;
  // With a dim of 20 this loop takes elements 0 to 15 and the scalar loop the last four, so
  // nothing past dim is read.
  for (; i + 8 <= dim; i += 8) {
    const uint16x8_t values = vmovl_u8(load<8>(point + i));
    lanes += kSquaredDifference(vcvtq_f32_u32(vmovl_u16(vget_low_u16(values))), load(center + i));
    lanes += kSquaredDifference(vcvtq_f32_u32(vmovl_high_u16(values)), load(center + i + 4));
  }
  float sum = vaddvq_f32(lanes);
  for (; i < dim; ++i) sum += kSquaredDifference(point[i], center[i]);
  return std::sqrt(sum);
};

}  // namespace

// Leaves undivided sums in newCenters. The two float entry points finish them, and a direct caller
// has to do so itself.
int32_t iorxClusterEuclideanf32HelperV(const float* points, int32_t numPoints, int32_t dim, int32_t pointStride,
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
    bindPoints<true>(kSquaredUnitDistance, rows, indices, numIndices, clusters, bindings);
  } else {
    bindPoints<true>(kSquaredDistance, rows, indices, numIndices, clusters, bindings);
  }
  return 0;
}

int32_t orxClusterEuclideanf32V(const float* points, int32_t numPoints, int32_t dim, int32_t pointStride,
                                const int32_t* indices, int32_t numIndices, int32_t numClusters, const float* centers,
                                int32_t centerStride, float* newCenters, uint32_t* memberCounts, uint32_t* bindings,
                                float* distanceSums) {
  iorxClusterEuclideanf32HelperV(points, numPoints, dim, pointStride, indices, numIndices, numClusters, centers,
                                 centerStride, newCenters, memberCounts, bindings, distanceSums, false);
  divideByCounts({newCenters, dim, numClusters, centerStride}, memberCounts);
  return 0;
}

int32_t orxClusterEuclideanNormedf32V(const float* points, int32_t numPoints, int32_t dim, int32_t pointStride,
                                      const int32_t* indices, int32_t numIndices, int32_t numClusters,
                                      const float* centers, int32_t centerStride, float* newCenters,
                                      uint32_t* memberCounts, uint32_t* bindings, float* distanceSums) {
  iorxClusterEuclideanf32HelperV(points, numPoints, dim, pointStride, indices, numIndices, numClusters, centers,
                                 centerStride, newCenters, memberCounts, bindings, distanceSums, true);
  // A sum points the same way as its mean, so the counts are not needed: {6, 8} from two members
  // and the mean {3, 4} both scale to {0.6, 0.8}.
  scaleToUnitLength({newCenters, dim, numClusters, centerStride}, matching::vectorDot<float>);
  return 0;
}

int32_t orxClusterEuclideanu8V(const uint8_t* points, int32_t /*reserved*/, int32_t dim, int32_t pointStride,
                               int32_t numPoints, int32_t numClusters, const float* centers, int32_t centerStride,
                               float* newCenters, uint32_t* memberCounts, uint32_t* bindings, float* distanceSums) {
  const Clusters clusters{{centers, dim, numClusters, centerStride},
                          {newCenters, dim, numClusters, centerStride},
                          memberCounts,
                          distanceSums};
  bindPoints<false>(kByteDistance, Image(points, dim, numPoints, pointStride), nullptr, numPoints, clusters, bindings);
  divideByCounts(clusters.sums, memberCounts);
  return 0;
}

}  // namespace orx
