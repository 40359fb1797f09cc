/*
 * Checks and forwards the calls that bind points to cluster centers and fill in new centers,
 * member counts, bindings and distance sums. An entry builds a Call for its slot, states whether
 * the sizes repay the DSP, traces, and then refuses bad arguments with -1 before it invokes the
 * call. The float entries share one template and reach their points through an index list, which
 * must be bounds-checked. The 8-bit entry has no such list and is written out by itself.
 */
#include "catalogue/learning.h"
#include "dispatch/call.h"
#include "support/selection.h"

using namespace orx;

namespace {

// One large block is enough: either the points or the centers may reach the threshold, each
// measured as stride times count. The answer goes to dspNeeds, so it affects where a call may run
// and not whether its arguments are accepted.
bool repaysDsp(uint32_t numPoints, uint32_t pointStride, uint32_t numClusters, uint32_t centerStride) {
  return pointStride * numPoints >= kDspMinPixelsU8 || centerStride * numClusters >= kDspMinPixelsU8;
}

// The three float entries. `dim` is left out where the name fixes it.
template <class Slot, class... Dim>
int32_t clusterFloats(const char* entry, const float* points, int32_t numPoints, int32_t pointStride,
                      const int32_t* indices, int32_t numIndices, int32_t numClusters, const float* centers,
                      int32_t centerStride, float* newCenters, uint32_t* memberCounts, uint32_t* bindings,
                      float* distanceSums, Dim... dim) {
  // The name comes in as an argument because __func__ in here would give the name of this
  // template, not of the public entry.
  Call<Slot> call(entry);
  call.dspNeeds(repaysDsp(numPoints, pointStride, numClusters, centerStride));
  call.trace();
  // The fold over an empty pack is false, so an entry with a fixed dimension skips that test,
  // while a dim of 0 is refused.
  if (numClusters < 1 || numIndices < 1 || ((dim < 1) || ...)) return -1;
  if (!points || !indices || !centers || !newCenters || !memberCounts || !bindings || !distanceSums) return -1;
  // The sign is tested first because the cast would turn a numPoints of -1 into 4294967295, a
  // bound that lets nearly any index pass. The null checks above must also come first, since this
  // step reads the indices.
  if (numPoints < 0 || !indicesInside(indices, numIndices, static_cast<uint32_t>(numPoints))) return -1;
  // The pack expands to the dimension between numPoints and pointStride, or to nothing at all,
  // which gives the argument order of either kind of slot.
  return call(points, numPoints, dim..., pointStride, indices, numIndices, numClusters, centers, centerStride,
              newCenters, memberCounts, bindings, distanceSums);
}

}  // namespace

// The dimension is handed over last, because the template takes it as a trailing pack.
int32_t orxClusterEuclideanf32(const float* points, int32_t numPoints, int32_t dim, int32_t pointStride,
                               const int32_t* indices, int32_t numIndices, int32_t numClusters, const float* centers,
                               int32_t centerStride, float* newCenters, uint32_t* memberCounts, uint32_t* bindings,
                               float* distanceSums) {
  return clusterFloats<slot::ClusterEuclideanf32>(__func__, points, numPoints, pointStride, indices, numIndices,
                                                  numClusters, centers, centerStride, newCenters, memberCounts,
                                                  bindings, distanceSums, dim);
}

int32_t orxClusterEuclideanNormedf32(const float* points, int32_t numPoints, int32_t dim, int32_t pointStride,
                                     const int32_t* indices, int32_t numIndices, int32_t numClusters,
                                     const float* centers, int32_t centerStride, float* newCenters,
                                     uint32_t* memberCounts, uint32_t* bindings, float* distanceSums) {
  return clusterFloats<slot::ClusterEuclideanNormedf32>(__func__, points, numPoints, pointStride, indices, numIndices,
                                                        numClusters, centers, centerStride, newCenters, memberCounts,
                                                        bindings, distanceSums, dim);
}

// No dimension is passed, so the pack is empty and the slot is called without one.
int32_t orxClusterEuclideanNormed36f32(const float* points, int32_t numPoints, int32_t pointStride,
                                       const int32_t* indices, int32_t numIndices, int32_t numClusters,
                                       const float* centers, int32_t centerStride, float* newCenters,
                                       uint32_t* memberCounts, uint32_t* bindings, float* distanceSums) {
  return clusterFloats<slot::ClusterEuclideanNormed36f32>(__func__, points, numPoints, pointStride, indices, numIndices,
                                                          numClusters, centers, centerStride, newCenters, memberCounts,
                                                          bindings, distanceSums);
}

// The number of points is the fifth parameter here. The second one, reserved, is forwarded without
// a check and plays no part in the size estimate.
int32_t orxClusterEuclideanu8(const uint8_t* points, int32_t reserved, int32_t dim, int32_t pointStride,
                              int32_t numPoints, int32_t numClusters, const float* centers, int32_t centerStride,
                              float* newCenters, uint32_t* memberCounts, uint32_t* bindings, float* distanceSums) {
  Call<slot::ClusterEuclideanu8> call(__func__);
  call.dspNeeds(repaysDsp(numPoints, pointStride, numClusters, centerStride));
  call.trace();
  // With no index list, numPoints itself is the number of rows to cluster, so it has the lower
  // limit of 1 that numIndices has in the float entries.
  if (numClusters < 1 || numPoints < 1 || dim < 1) return -1;
  if (!points || !centers || !newCenters || !memberCounts || !bindings || !distanceSums) return -1;
  return call(points, reserved, dim, pointStride, numPoints, numClusters, centers, centerStride, newCenters,
              memberCounts, bindings, distanceSums);
}
