// The element-wise operations, on one element. The NEON column adds the vector form of each.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "support/numeric.h"
#include "support/overflow.h"

namespace orx::arithmetic {

// Scales by 2^-shift, rounding halves up. No value exceeds 2^30 in magnitude and no destination has more than 16
// bits, so counts beyond 32 in either direction act as 32 does.
class RoundingShift {
 public:
  RoundingShift(int shift) : left_(std::clamp(-shift, 0, 32)), right_(std::clamp(shift, 0, 32)) {}

  int64_t operator()(int64_t value) const { return ((value << left_) + (int64_t{1} << right_) / 2) >> right_; }
  int leftwards() const { return left_ - right_; }

 private:
  int left_;
  int right_;
};

// Without a policy the result is exact, or a float.
template <class Out, orxOverflowPolicy kPolicy = kWrap>
struct Sum {
  static Out scalar(auto a, auto b) { return narrowUnder<Out, kPolicy>(a + b); }
};

template <class Out, orxOverflowPolicy kPolicy = kWrap>
struct Difference {
  static Out scalar(auto a, auto b) { return narrowUnder<Out, kPolicy>(a - b); }
};

template <class Out>
struct Product {
  static Out scalar(auto a, auto b) { return a * b; }
};

template <class Out, orxOverflowPolicy kPolicy>
struct ScaledProduct {
  RoundingShift scale;
  Out scalar(int32_t a, int32_t b) const { return narrowUnder<Out, kPolicy>(scale(a * b)); }
};

struct SquarePlus {
  RoundingShift scale;
  uint16_t scalar(uint8_t a, uint16_t b) const { return saturate<uint16_t>(scale(a * a) + b); }
};

struct WeightedSum {
  WeightedSum(float alpha, float beta) : first(toWeight(alpha)), second(toWeight(beta)) {}
  static int16_t toWeight(float factor) { return static_cast<int16_t>(roundHalfAway<int32_t>(factor * 256)); }

  uint8_t scalar(uint8_t a, uint8_t b) const { return saturate<uint8_t>((first * a + second * b + 128) >> 8); }

  int16_t first, second;  // 8 fraction bits.
};

struct AbsDiff {
  static float scalar(float a, float b) { return std::fabs(a - b); }
  template <std::integral T>
  static T scalar(T a, T b) {
    return wrappingSub(std::max(a, b), std::min(a, b));
  }
};

struct Magnitude {
  static int16_t scalar(int16_t a, int16_t b) {
    const auto squared = static_cast<float>(static_cast<uint32_t>(a * a) + static_cast<uint32_t>(b * b));
    return saturate<int16_t>(fastInverseSqrt(squared) * squared);
  }
};

struct Phase {
  static constexpr float kStepsPerQuarter = 64;

  // A full turn wraps to 0.
  static uint8_t scalar(int16_t a, int16_t b) {
    return static_cast<uint8_t>(saturate<int32_t>(static_cast<double>(fastAtan2(b, a) * kStepsPerQuarter) + 0.5));
  }
};

// An operation whose second operand is a constant.
template <class Op, class T>
struct WithConstant {
  Op op;
  T constant;
  T scalar(T a) const { return op.scalar(a, constant); }
};

}  // namespace orx::arithmetic
