/*
 * Turns contour start pointers into word offsets from the point buffer before a remote call, and
 * offsets back into pointers after one.
 */
#include "xdsp_rpc/contour_offsets.h"

#include <algorithm>

namespace orx::dsp {

bool ContourOffsets::measure(uint32_t* const* starts, const uint32_t* points, const uint32_t* pointCounts,
                             Length& extent) const {
  extent = 0;
  const auto first = reinterpret_cast<uintptr_t>(points);
  for (uint32_t i = 0; i < count_; ++i) {
    const auto start = reinterpret_cast<uintptr_t>(starts[i]);
    if (!starts[i] || start < first || (start - first) % sizeof(uint32_t) != 0) return false;
    const uintptr_t offset = (start - first) / sizeof(uint32_t);
    if (offset > UINT32_MAX) return false;
    block_[i] = static_cast<uint32_t>(offset);
    // Each point takes two words, so a contour at offset 10 with 4 points reaches word 18. The
    // furthest end counts, whatever the order.
    extent = max(extent, Length{offset} + 2 * Length{pointCounts[i]});
  }
  return true;
}

void ContourOffsets::place(uint32_t found, uint32_t* points, uint32_t** starts) const {
  for (uint32_t i = 0; i < std::min(found, count_); ++i) starts[i] = points + block_[i];
}

}  // namespace orx::dsp
