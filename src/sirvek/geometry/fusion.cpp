/*
 * Fuses a depth image into blocks of 8x8x8 voxels, each a distance with a weight. For a row of
 * eight voxels, two halves of four are projected into the image, compared with the depth found
 * there and averaged into the stored distances. Voxels that land outside the image, meet a depth
 * of 0 or have a scaled distance of -1 or less keep their values.
 */
#include "cpu/geometry/fusion.h"

#include "catalogue/geometry.h"
#include "sirvek/geometry/pixels.h"

namespace orx {

using namespace geometry;

namespace {

// Folds `distance`, at most 1, into those of four voxels that are `usable`.
void average(Voxel* voxels, float32x4_t distance, uint32x4_t usable, int16_t maxWeight) {
  int16_t* const words = &voxels->distance;
  const int16x4x2_t old = vld2_s16(words);
  // The weights index kMeanFactors, so they are first limited to 0 .. kMaxWeight.
  const int16x4_t weights = vmin_s16(vmax_s16(old.val[1], vdup_n_s16(0)), vdup_n_s16(kMaxWeight));
  const int32x4_t factors = {kMeanFactors[weights[0]], kMeanFactors[weights[1]], kMeanFactors[weights[2]],
                             kMeanFactors[weights[3]]};
  // With weight 3, old distance 100 and new distance 200 the total is 500; the factor and the
  // shift by 16 below stand in for the division by 4 that gives 125.
  const int32x4_t total = vmlal_s16(vcvtq_s32_f32(distance * kFullDistance), weights, old.val[0]);
  // The comparison yields -1 where it holds, so subtracting it adds 1 until maxWeight is reached.
  const int16x4_t grown = weights - vreinterpret_s16_u16(vclt_s16(weights, vdup_n_s16(maxWeight)));
  const uint16x4_t update = vmovn_u32(usable);
  // Unusable voxels get both old words back, the weight as it was before the limits above.
  const int16x4x2_t updated = {vbsl_s16(update, vshrn_n_s32(vmulq_s32(total, factors), 16), old.val[0]),
                               vbsl_s16(update, grown, old.val[1])};
  vst2_s16(words, updated);
}

void fuseRow(const DepthView& view, const VoxelRow& row) {
  neon::unroll<2>([&](int half) {
    const float32x4_t steps = laneNumbers() + 4.0f * half;
    const float first = row.inverseDepths[half];
    // Inverse depths are interpolated across four voxels, which saves a division for each: 0.50
    // and 0.46 at the ends give 0.50, 0.49, 0.48 and 0.47.
    const float32x4_t inverseDepth = first + laneNumbers() * ((row.inverseDepths[half + 1] - first) * 0.25f);
    const float32x4_t x = (row.start.x + steps * row.step.x) * inverseDepth;
    const float32x4_t y = (row.start.y + steps * row.step.y) * inverseDepth;

    const Pixels pixels(view.cx + view.fx * x, view.cy + view.fy * y, view.depths);
    const auto at = pixels.in(view.depths);
    // All four lanes are read, even those outside the image, so `in` has to give a readable
    // address for each of them; `inside` discards such values below.
    const float32x4_t depth = {*at[0], *at[1], *at[2], *at[3]};
    const float32x4_t distance = row.inverseTruncation * alongRay(depth - (row.start.z + steps * row.step.z), x, y);
    const uint32x4_t usable = pixels.inside & ~vceqzq_f32(depth) & vcgtq_f32(distance, neon::splat(-1.0f));
    average(row.voxels + 4 * half, neon::min(distance, neon::splat(1.0f)), usable, view.maxWeight);
  });
}

}  // namespace

orxStatus orxDepthFusion8x8x8xNs16V(const orxDepthFusionRecord* blocks, int16_t* voxels, uint32_t numBlocks,
                                    uint32_t voxelBlockStride, const float* depth, uint32_t width, uint32_t height,
                                    uint32_t depthStride, const float* intrinsics, uint16_t maxWeight) {
  const DepthView view(Image(depth, width, height, depthStride), intrinsics, maxWeight);
  return fuseBlocks<fuseRow>({blocks, numBlocks}, voxels, voxelBlockStride, view);
}

}  // namespace orx
