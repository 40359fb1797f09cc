// Doubling the resolution of chroma. A source sample lies between the two outputs that replace it, so each output
// weighs its nearer neighbour 3 and the farther one 1.
#pragma once

#include <cstdint>

#include "support/image.h"

namespace orx::colour {

constexpr uint8_t blend(uint8_t nearer, uint8_t farther) {
  return static_cast<uint8_t>((3 * nearer + farther + 2) >> 2);
}

// Writes `count` outputs of kChannels bytes, a quarter of the way from the row `nearer` to the row `farther`. With
// one row as both, that is exactly the horizontal blend. Step k makes the two outputs between the source samples k
// and k + 1; the steps before `firstStep` are left to the caller.
template <int kChannels>
void interpolateRow(const uint8_t* nearer, const uint8_t* farther, uint8_t* dst, Index count, Index firstStep = 0) {
  if (count == 0) return;
  const auto write = [=](Index output, Index own, Index neighbour) {
    for (int c = 0; c < kChannels; ++c) {
      const auto column = [=](Index k) { return 3 * nearer[k * kChannels + c] + farther[k * kChannels + c]; };
      dst[output * kChannels + c] = static_cast<uint8_t>((3 * column(own) + column(neighbour) + 8) >> 4);
    }
  };
  const Index last = (count - 1) / 2;
  write(0, 0, 0);
  for (Index k = firstStep; k < last; ++k) {
    write(2 * k + 1, k, k + 1);
    write(2 * k + 2, k + 1, k);
  }
  if (count % 2 == 0) write(count - 1, last, last);
}

}  // namespace orx::colour
