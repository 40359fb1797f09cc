// What the tests of the detectors share.
#pragma once

#include <array>
#include <vector>

#include "catalogue/features.h"
#include "tests/support/testing.h"

namespace orx::test {

using Gray = Picture<uint8_t>;

template <class Coordinate>
using Points = std::vector<std::array<Coordinate, 2>>;
using Corners = Points<uint32_t>;

// What detect(xy, capacity, count) lists. The buffer ends at a guard page.
template <class Coordinate = uint32_t>
Points<Coordinate> listed(auto detect, uint32_t capacity = 5000) {
  const GuardedMemory memory(capacity * 2 * sizeof(Coordinate), sizeof(Coordinate), GuardSide::kAfter);
  Coordinate* const xy = reinterpret_cast<Coordinate*>(memory.data());
  uint32_t count = UINT32_MAX;
  detect(xy, capacity, &count);
  EXPECT_LE(count, capacity);
  Points<Coordinate> points;
  for (uint32_t i = 0; i < std::min(count, capacity); ++i) points.push_back({xy[2 * i], xy[2 * i + 1]});
  return points;
}

// The pixels at least `margin` from the edges for which holds(x, y), in scan order.
inline Corners where(const Gray& image, Index margin, auto holds) {
  Corners corners;
  for (Index y = margin; y < image.height - margin; ++y) {
    for (Index x = margin; x < image.width - margin; ++x) {
      if (holds(x, y)) corners.push_back({uint32_t(x), uint32_t(y)});
    }
  }
  return corners;
}

// 40 x 40, with a bright square from 15 to 24.
inline Gray square(int value = 220) {
  return Gray::from(40, 40,
                    [=](Index x, Index y) { return std::min(x, y) >= 15 && std::max(x, y) <= 24 ? value : 20; });
}

}  // namespace orx::test
