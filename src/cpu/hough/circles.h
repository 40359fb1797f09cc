// The steps of the circle detector that its columns share.
#pragma once

#include <bit>
#include <cfloat>
#include <cstdint>
#include <numeric>
#include <span>

#include "support/export.h"
#include "support/image.h"

namespace orx::hough {

inline constexpr int kWalkFractionBits = 10;

// A ray on which an edge pixel votes for centres, in 1/1024 pixels. `step` is one pixel long.
struct Ray {
  int64_t startX, startY;
  int64_t stepX, stepY;

  int64_t xAt(int64_t radius) const { return startX + radius * stepX; }
  int64_t yAt(int64_t radius) const { return startY + radius * stepY; }
  Ray reversed() const { return {startX, startY, -stepX, -stepY}; }
};

// Gives a vote to the cell at each radius from `first` to `last`, until the ray leaves the accumulator.
inline void voteAlong(Ray ray, int64_t first, int64_t last, Image<uint32_t> acc) {
  for (int64_t radius = first; radius <= last; ++radius) {
    const Index x = ray.xAt(radius) >> kWalkFractionBits, y = ray.yAt(radius) >> kWalkFractionBits;
    if (!acc.contains(x, y)) return;
    ++acc(x, y);
  }
}

// Reorders `indices` so that keys[indices[i]] does not increase with i. The order of equal keys decides which of two
// close circles is found, so the algorithm is part of the results. No size of `keys` is passed: every index names
// one of its entries.
ORX_EXPORT void _houghSortDescent32s(int32_t* indices, int32_t count, const int32_t* keys);

// The edge points at about one distance from a centre.
struct Ring {
  float radius = 0;
  uint32_t points = 0;
};

// The ring with the most points for its radius. `distances` holds the bit patterns of non-negative floats, and
// `order` is working memory of the same length. The outermost ring is never chosen, as no gap closes it.
inline Ring densestRing(std::span<const int32_t> distances, int32_t* order) {
  const Index count = std::ssize(distances);
  std::iota(order, order + count, 0);
  _houghSortDescent32s(order, count, distances.data());
  const auto distanceAt = [&](Index place) { return std::bit_cast<float>(distances[order[place]]); };

  Ring best;
  for (Index start = count - 1, k = start - 1; k >= 0; --k) {
    if (distanceAt(k) - distanceAt(start) <= 1) continue;
    const Ring ring{distanceAt((start + k) / 2), static_cast<uint32_t>(start - k)};
    if (best.radius * ring.points >= ring.radius * best.points ||
        (ring.points >= best.points && best.radius < FLT_EPSILON)) {
      best = ring;
    }
    start = k;
  }
  return best;
}

}  // namespace orx::hough
