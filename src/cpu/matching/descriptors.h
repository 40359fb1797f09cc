// The parts of the descriptor functions that both columns share.
#pragma once

#include <span>

#include "cpu/matching/vectors.h"

namespace orx::matching {

inline constexpr Index kPatchSide = 17;
inline constexpr Index kCellSide = 5;

// The weights of the patch's 15 x 15 inner pixels. A column of zeros fills the rows up to a whole vector.
inline constexpr int16_t kGradientWeights[15][16] = {
    {4, 4, 6, 6, 8, 8, 8, 8, 8, 8, 8, 6, 6, 4, 4},
    {4, 9, 12, 12, 10, 10, 15, 15, 15, 10, 10, 12, 12, 9, 4},
    {6, 12, 16, 15, 12, 12, 18, 24, 18, 12, 12, 15, 16, 12, 6},
    {6, 12, 15, 18, 12, 14, 21, 21, 21, 14, 12, 18, 15, 12, 6},
    {8, 10, 12, 12, 14, 18, 18, 18, 18, 18, 14, 12, 12, 10, 8},
    {8, 10, 12, 14, 18, 20, 20, 20, 20, 20, 18, 14, 12, 10, 8},
    {8, 15, 18, 21, 18, 20, 30, 30, 30, 20, 18, 21, 18, 15, 8},
    {8, 15, 24, 21, 18, 20, 30, 44, 30, 20, 18, 21, 24, 15, 8},
    {8, 15, 18, 21, 18, 20, 30, 30, 30, 20, 18, 21, 18, 15, 8},
    {8, 10, 12, 14, 18, 20, 20, 20, 20, 20, 18, 14, 12, 10, 8},
    {8, 10, 12, 12, 14, 18, 18, 18, 18, 18, 14, 12, 12, 10, 8},
    {6, 12, 15, 18, 12, 14, 21, 21, 21, 14, 12, 18, 15, 12, 6},
    {6, 12, 16, 15, 12, 12, 18, 24, 18, 12, 12, 15, 16, 12, 6},
    {4, 9, 12, 12, 10, 10, 15, 15, 15, 10, 10, 12, 12, 9, 4},
    {4, 4, 6, 6, 8, 8, 8, 8, 8, 8, 8, 6, 6, 4, 4},
};

// For each cell the weighted sums of dx, dy, |dx| and |dy|.
using GradientSums = std::array<int32_t, kDescriptorLength>;

// Clamps and scales the sums. Returns 0, or -1 without writing when they are too small to have a direction.
int32_t quantiseDescriptor(GradientSums sums, int8_t* descriptor, int32_t* squaredNorm);

// The entries from `first` to `last` that are sampled: at most 101.
inline std::span<const int32_t> sampledIndices(const int32_t* indices, Index first, Index last) {
  return {indices + first, static_cast<size_t>(std::clamp<Index>(last - first + 1, 0, 101))};
}

inline bool isStopped(uint32_t numVecs, const int32_t* stopFlag) { return numVecs == 0 || (stopFlag && *stopFlag); }

}  // namespace orx::matching
