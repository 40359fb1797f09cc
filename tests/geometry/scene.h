// Known models, and the points that they give.
#pragma once

#include <array>
#include <cmath>

#include "tests/support/random.h"

namespace orx::test {

using Matrix3 = std::array<float, 9>;
using PoseMatrix = std::array<float, 12>;

inline constexpr Matrix3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
inline constexpr Matrix3 kAffine = {0.9f, 0.2f, 0.3f, -0.1f, 1.1f, -0.4f, 0, 0, 1};
inline constexpr Matrix3 kHomography = {0.9f, 0.2f, 0.3f, -0.1f, 1.1f, -0.4f, 0.05f, -0.1f, 1};
inline constexpr PoseMatrix kPose = {0.8f, -0.6f, 0, 0.2f, 0.48f, 0.64f, -0.6f, -0.1f, 0.36f, 0.48f, 0.8f, 4};
inline constexpr PoseMatrix kRoughPose = {0.8f, -0.6f, 0, 0.3f, 0.6f, 0.8f, 0, 0, 0, 0, 1, 4.2f};
inline constexpr std::array<float, 8> kCalibration = {500, 480, 320, 240, -0.1f, 0.02f, 0.003f, -0.002f};

// Applies a 3 x 3 matrix to (x, y, 1), or a 3 x 4 one to (x, y, z, 1), and divides by the third coordinate.
template <size_t kSize>
void project(const std::array<float, kSize>& matrix, const float* from, float* to) {
  constexpr int kColumns = kSize / 3;
  double result[3] = {};
  for (size_t i = 0; i < kSize; ++i) {
    result[i / kColumns] += double{matrix[i]} * (i % kColumns == kColumns - 1 ? 1 : from[i % kColumns]);
  }
  for (int i = 0; i < 2; ++i) to[i] = static_cast<float>(result[i] / result[2]);
}

// Point i of a set in which any four neighbours are well spread, within about 1 of the origin.
inline std::array<float, 3> spreadPoint(uint32_t i, Random& random) {
  const float radius = random.between(0.6f, 1.0f);
  return {radius * std::cos(i * 1.7f), radius * std::sin(i * 1.7f), random.between(-1.0f, 1.0f)};
}

}  // namespace orx::test
