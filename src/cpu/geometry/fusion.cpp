/*
 * Folds a depth image into blocks of signed distances, keeping a running mean in each voxel.
 * fuseBlocks takes the records in turn, and fuseRow walks eight voxels at a time in camera space
 * for fuseVoxel. Voxels change in place, so records with the same block index build on one
 * another.
 */
#include "cpu/geometry/fusion.h"

#include "catalogue/geometry.h"

namespace orx {

using namespace geometry;

namespace {

void fuseVoxel(const DepthView& view, Vector3 point, float inverseDepth, float inverseTruncation, Voxel& voxel) {
  const float x = point.x * inverseDepth, y = point.y * inverseDepth;
  Pixel pixel;
  if (!pixel.locate(view.cx + view.fx * x, view.cy + view.fy * y, view.depths)) return;
  const float depth = view.depths(pixel.x, pixel.y);
  const float distance = inverseTruncation * alongRay(depth - point.z, x, y);
  // Depth 0 counts as no measurement. The negated test also drops NaN, besides voxels a full
  // truncation or more behind the surface.
  if (depth == 0 || !(distance > -1)) return;

  const int32_t measured = saturate<int32_t>(std::min(distance, 1.0f) * kFullDistance);
  const int16_t weight = std::clamp<int16_t>(voxel.weight, 0, kMaxWeight);
  // With weight 1, a stored 1000 and a measured 3000 give 4000 * 32768 >> 16 = 2000. At weight 127
  // the largest product, 4194175 * 512, still fits in 32 bits.
  voxel.distance = static_cast<int16_t>((measured + weight * voxel.distance) * kMeanFactors[weight] >> 16);
  voxel.weight = static_cast<int16_t>(weight + (weight < view.maxWeight));
}

void fuseRow(const DepthView& view, const VoxelRow& row) {
  Vector3 point = row.start;
  for (int half = 0; half < 2; ++half) {
    float inverseDepth = row.inverseDepths[half];
    const float change = (row.inverseDepths[half + 1] - inverseDepth) * 0.25f;
    for (int i = 0; i < 4; ++i, point = point + row.step, inverseDepth += change) {
      fuseVoxel(view, point, inverseDepth, row.inverseTruncation, row.voxels[4 * half + i]);
    }
  }
}

}  // namespace

orxStatus orxDepthFusion8x8x8xNs16C(const orxDepthFusionRecord* blocks, int16_t* voxels, uint32_t numBlocks,
                                    uint32_t voxelBlockStride, const float* depth, uint32_t width, uint32_t height,
                                    uint32_t depthStride, const float* intrinsics, uint16_t maxWeight) {
  const DepthView view(Image(depth, width, height, depthStride), intrinsics, maxWeight);
  return fuseBlocks<fuseRow>({blocks, numBlocks}, voxels, voxelBlockStride, view);
}

}  // namespace orx
