// Fusing a depth image into blocks of truncated signed distances.
#pragma once

#include "cpu/geometry/depth.h"

namespace orx::geometry {

struct Voxel {
  int16_t distance, weight;
};

inline constexpr int kBlockSide = 8;   // The voxels that are updated.
inline constexpr int kStoredSide = 9;  // Those that are stored.
inline constexpr uint32_t kBlockBytes = kStoredSide * kStoredSide * kStoredSide * sizeof(Voxel);
inline constexpr int16_t kMaxWeight = 127;
inline constexpr float kFullDistance = 32766;

// 65536 / (weight + 1), by which a running mean multiplies instead of dividing.
inline constexpr auto kMeanFactors = [] {
  std::array<int32_t, kMaxWeight + 1> factors;
  for (int weight = 0; weight <= kMaxWeight; ++weight) factors[weight] = 65536 / (weight + 1);
  return factors;
}();

struct DepthView {
  Image<const float> depths;
  float fx, fy, cx, cy;
  int16_t maxWeight;

  DepthView(Image<const float> image, const float* k, uint16_t weight)
      : depths(image), fx(k[0]), fy(k[1]), cx(k[2]), cy(k[3]), maxWeight(static_cast<int16_t>(weight)) {}
};

// A depth difference, measured along the ray through (x, y). The bracket is about sqrt(1 + x^2 + y^2).
template <class Real>
Real alongRay(Real difference, Real x, Real y) {
  return difference * (1.002838f + 0.4494898f * (x * x + y * y));
}

// Eight voxels along i.
struct VoxelRow {
  Voxel* voxels;
  Vector3 start, step;
  Vector3 inverseDepths;  // At voxels 0, 4 and 8.
  float inverseTruncation;
};

// The value at 0 .. 7 of what is known at 0, 4 and 8.
inline Vector3 interpolate(const Vector3 (&nodes)[3], int position) {
  const float t = position % 4 * 0.25f;
  return t == 0 ? nodes[position / 4] : nodes[position / 4] * (1 - t) + nodes[position / 4 + 1] * t;
}

// Inverse depths are divided out at every fourth voxel only, 27 to a block, and interpolated in between.
template <class FuseRow>
void fuseBlock(const orxDepthFusionRecord& record, Voxel* block, FuseRow fuseRow) {
  Vector3 grid[3][3];  // By j, k and i.
  for (int j = 0; j < 3; ++j) {
    for (int k = 0; k < 3; ++k) {
      const auto at = [&](int i) {
        return 1 / (record.origin[2] + 4 * i * record.stepI[2] + 4 * j * record.stepJ[2] + 4 * k * record.stepK[2]);
      };
      grid[j][k] = {at(0), at(1), at(2)};
    }
  }

  const Vector3 stepI = Vector3::load(record.stepI), stepJ = Vector3::load(record.stepJ);
  const float inverseTruncation = 1 / record.truncation;
  Vector3 sliceStart = Vector3::load(record.origin);
  for (int k = 0; k < kBlockSide; ++k, sliceStart = sliceStart + Vector3::load(record.stepK)) {
    const Vector3 slice[] = {interpolate(grid[0], k), interpolate(grid[1], k), interpolate(grid[2], k)};
    Vector3 start = sliceStart;
    for (int j = 0; j < kBlockSide; ++j, start = start + stepJ) {
      fuseRow(VoxelRow{block + (k * kStoredSide + j) * kStoredSide, start, stepI, interpolate(slice, j),
                       inverseTruncation});
    }
  }
}

template <auto kFuseRow>
[[gnu::flatten]] orxStatus fuseBlocks(std::span<const orxDepthFusionRecord> records, int16_t* voxels,
                                      uint32_t blockStride, const DepthView view) {
  for (const orxDepthFusionRecord& record : records) {
    auto* const block = reinterpret_cast<Voxel*>(voxels + uint64_t{record.blockIndex} * (blockStride / 2));
    fuseBlock(record, block, [&](const VoxelRow& row) { kFuseRow(view, row); });
  }
  return ORVIX_SUCCESS;
}

}  // namespace orx::geometry
