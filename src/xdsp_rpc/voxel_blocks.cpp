#include "xdsp_rpc/voxel_blocks.h"

#include <algorithm>

namespace orx::dsp {

namespace {
constexpr uint64_t kBlockBytes = 9 * 9 * 9 * 2 * sizeof(int16_t);  // A value and a weight in each of 9 x 9 x 9 slots.
}

uint64_t fusedVoxelsLength(const orxDepthFusionRecord* blocks, uint64_t numBlocks, uint64_t blockStride) {
  if (!blocks || numBlocks == 0) return 0;
  uint64_t highest = 0;
  for (uint64_t i = 0; i < numBlocks; ++i) highest = std::max<uint64_t>(highest, blocks[i].blockIndex);
  // Below 2^64: both factors are below 2^32.
  return (highest * blockStride + kBlockBytes) / sizeof(int16_t);
}

}  // namespace orx::dsp
