#pragma once

#include <arm_neon.h>

namespace orx::bilateral {

// table[index] for the four indices from lane `first` on. A table of 256 floats is too large for TBL, so the indices
// cross to the integer side, all in one move, and each entry is loaded by itself.
[[gnu::always_inline]] inline float32x4_t lookUp(const float* table, uint8x8_t indices, int first) {
  const uint64_t bytes = vget_lane_u64(vreinterpret_u64_u8(indices), 0);
  const auto at = [=](int lane) { return table[bytes >> 8 * (first + lane) & 0xff]; };
  return float32x4_t{at(0), at(1), at(2), at(3)};
}

}  // namespace orx::bilateral
