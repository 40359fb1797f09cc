// The geometry of the rotated 17 x 17 patch, and its table of directions.
#pragma once

#include <array>
#include <cstdint>
#include <numbers>

#include "support/export.h"

namespace orx {
namespace layout {

inline constexpr int kPatchRadius = 8;
inline constexpr int kPatchSide = 2 * kPatchRadius + 1;
inline constexpr int kRegionSide = 25;
inline constexpr int kRegionCentre = kRegionSide * kRegionSide / 2;
inline constexpr int kPhasorCount = 256;

// A direction, in Q14.
struct Phasor {
  int16_t cosine;
  int16_t sine;
};

// trunc(16384 sin(2 pi step / 256)). One quadrant is mirrored, and its end is exact: the series could fall just short.
constexpr int16_t sineQ14(int step) {
  constexpr int kQuarter = kPhasorCount / 4;
  step %= kPhasorCount;
  if (step > 2 * kQuarter) return static_cast<int16_t>(-sineQ14(step - 2 * kQuarter));
  if (step > kQuarter) return sineQ14(2 * kQuarter - step);
  if (step == kQuarter) return 16384;

  const double angle = 2 * std::numbers::pi * step / kPhasorCount;
  double sum = 0, term = angle;
  for (int power = 1; power < 25; power += 2) {
    sum += term;
    term *= -angle * angle / ((power + 1) * (power + 2));
  }
  return static_cast<int16_t>(16384 * sum);
}

constexpr Phasor phasorAt(int step) { return {sineQ14(step + kPhasorCount / 4), sineQ14(step)}; }

// The step nearest to an orientation in 1/1024 turns.
constexpr int phasorStep(int32_t orientation) { return (static_cast<uint32_t>(orientation) + 2) / 4 % kPhasorCount; }

// A place relative to the centre of the region, in Q16. Its whole parts lie in -12 .. 11.
struct Position {
  int32_t x;
  int32_t y;

  // Of its top left neighbour.
  constexpr int offset() const { return kRegionSide * (y >> 16) + (x >> 16); }
};

// Where the patch pixel that is u columns and v rows from the centre is sampled.
constexpr Position sourceOf(Phasor axis, int u, int v) {
  return {4 * (axis.cosine * u - axis.sine * v), 4 * (axis.sine * u + axis.cosine * v)};
}

inline uint8_t samplePixel(const uint8_t* region, Position at) {
  const auto blend = [](int from, int to, int32_t place) { return from + ((to - from) * (place & 0xffff) >> 16); };
  const uint8_t* const p = region + kRegionCentre + at.offset();
  return blend(blend(p[0], p[1], at.x), blend(p[kRegionSide], p[kRegionSide + 1], at.x), at.y);
}

}  // namespace layout

// phasorAt() of every step.
ORX_EXPORT const std::array<layout::Phasor, layout::kPhasorCount> phasorLUT;

}  // namespace orx
