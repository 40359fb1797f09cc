// The windows and the weights of the bilateral filters over a disk.
#pragma once

#include <array>

#include "support/export.h"

namespace orx::bilateral {

struct Tap {
  int dy;
  int dx;
  constexpr int squaredDistance() const { return dy * dy + dx * dx; }
};

template <class Visit>
constexpr void forEachTap(int radius, Visit visit) {
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      if (const Tap tap{dy, dx}; tap.squaredDistance() <= radius * radius) visit(tap);
    }
  }
}

template <int kRadius>
inline constexpr int kTapCount = [] {
  int count = 0;
  forEachTap(kRadius, [&](Tap) { ++count; });
  return count;
}();

// The disk row by row. That is the order of every table and of every sum.
template <int kRadius>
inline constexpr auto kTaps = [] {
  std::array<Tap, kTapCount<kRadius>> taps{};
  forEachTap(kRadius, [next = taps.data()](Tap tap) mutable { *next++ = tap; });
  return taps;
}();

using ColorWeights = std::array<float, 256>;  // By the difference from the centre's grey level.

template <int kRadius>
using SpaceWeights = std::array<float, kTapCount<kRadius>>;

// The Gaussians of the difference and of the distance, by way of the given exponential.
template <class Real, class Exp>
constexpr ColorWeights colorWeightsFor(Real sigma, Exp exp) {
  ColorWeights weights{};
  const Real scale = Real{-0.5} / (sigma * sigma);
  for (int i = 0; i < 256; ++i) weights[i] = exp(scale * static_cast<Real>(i * i));
  return weights;
}

template <int kRadius, class Real, class Exp>
constexpr SpaceWeights<kRadius> spaceWeightsFor(Real sigma, Exp exp) {
  SpaceWeights<kRadius> weights{};
  const Real scale = Real{-0.5} / (sigma * sigma);
  for (int k = 0; k < kTapCount<kRadius>; ++k)
    weights[k] = exp(scale * static_cast<Real>(kTaps<kRadius>[k].squaredDistance()));
  return weights;
}

// The sigmas of the constant tables.
inline constexpr float kTableSigmaColor = 50;
template <int kRadius>
inline constexpr float kTableSigmaSpace = kRadius / 2.0f;

}  // namespace orx::bilateral

namespace orx {

// The true Gaussians, rounded to six decimals.
ORX_EXPORT const bilateral::ColorWeights colorWeight;
ORX_EXPORT const bilateral::SpaceWeights<2> spaceWeight55;
ORX_EXPORT const bilateral::SpaceWeights<3> spaceWeight77;
ORX_EXPORT const bilateral::SpaceWeights<4> spaceWeight99;

}  // namespace orx
