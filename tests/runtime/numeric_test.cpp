/*
 * Checks the approximate inverse square root and arctangent against exact stored results and error
 * bounds, and the random generator against its known sequence. The generator keeps its state
 * between calls, so the order of draws matters.
 */
#include "support/numeric.h"

#include <gtest/gtest.h>

#include <numbers>

namespace orx::test {
namespace {

TEST(Numeric, InverseSquareRoot) {
  EXPECT_EQ(orxIsqrt(4.0f), 0.4999978244f);
  EXPECT_EQ(orxIsqrt(1.0f), 0.99999565f);
  // The product is 0 only if the result for 0 is finite, since infinity times 0 is not a number.
  EXPECT_EQ(0.0f * orxIsqrt(0.0f), 0.0f);
  for (float x = 1e-20f; x < 1e20f; x *= 1.37f) EXPECT_NEAR(orxIsqrt(x) * std::sqrt(double{x}), 1.0, 5e-6) << x;
}

TEST(Numeric, AngleInQuarterTurns) {
  const std::array<float, 3> exact[] = {{1, 1, 0.5f},      {1, 0, 1},     {0, -1, 2},
                                        {-1, 0, 3},        {-1, 1, 3.5f}, {0, 0, 0},
                                        {-0.0f, -0.0f, 0}, {-0.0f, 1, 4}, {1, 2, 0.29688305f}};
  for (const auto& [y, x, angle] : exact) EXPECT_EQ(orxAtan2(y, x), angle) << y << ", " << x;
  for (double turns = 0.001; turns < 4; turns += 0.01) {
    const double radians = turns * std::numbers::pi / 2;
    EXPECT_NEAR(orxAtan2(300 * std::sin(radians), 300 * std::cos(radians)), turns, 0.00185);
  }
}

TEST(Numeric, RandomValuesAreTheMinimalStandard) {
  EXPECT_EQ(randValue(1), 0);
  for (int32_t expected : {16807, 282475249, 1622650073, 984943658, 1144108930}) EXPECT_EQ(randValue(-5), expected);
  // Five values were drawn above and this loop draws 9994, so the next is the 10,000th after seed
  // 1.
  for (int drawn = 5; drawn < 9999; ++drawn) randValue(0);
  EXPECT_EQ(randValue(0), 1043618065);  // Park and Miller's check value.

  // The seed equals the modulus, 2^31 - 1, and the sequence stays there.
  randValue(INT32_MAX);
  EXPECT_EQ(randValue(0), INT32_MAX);
}

}  // namespace
}  // namespace orx::test
