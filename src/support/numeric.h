// Fast approximations and the random generator that several families share. The order of the float operations
// is part of their results.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "support/export.h"

namespace orx {

inline constexpr int32_t kInverseSqrtSeed = 0x5f3759df;
inline constexpr float kAtanCoefficient = 0.596227f;

// About 1 / sqrt(x): a guess from the exponent bits and two Newton steps. Finite (about 3e19) at 0.
inline float fastInverseSqrt(float x) {
  const float half = x * 0.5f;
  const uint32_t halvedBits = static_cast<uint32_t>(std::bit_cast<int32_t>(x) >> 1);
  const float guess = std::bit_cast<float>(kInverseSqrtSeed - halvedBits);
  const float better = guess * (1.5f - (half * guess) * guess);
  return better * (1.5f - better * (half * better));
}

// The direction of (x, y) in quarter turns, 0 to 4, counter-clockwise from the x axis; within 0.0018 of the truth.
inline float fastAtan2(float y, float x) {
  if (y == 0.0f && x == 0.0f) return 0.0f;
  const float mixed = (x * kAtanCoefficient) * y;
  const float cross = y * x > 0.0f ? mixed : -mixed;
  const float numerator = y * y + cross;
  const float fraction = numerator / ((x * x + cross) + numerator);
  const float quadrant = std::signbit(x) ? 2.0f : std::signbit(y) ? 4.0f : 0.0f;
  return quadrant + std::copysign(fraction, std::signbit(x) != std::signbit(y) ? -1.0f : 1.0f);
}

ORX_EXPORT float orxIsqrt(float x);
ORX_EXPORT float orxAtan2(float y, float x);

// A positive seed restarts the process-wide sequence and gives 0; otherwise the next value, 1 to 2^31 - 1.
ORX_EXPORT int32_t randValue(int32_t seed);

}  // namespace orx
