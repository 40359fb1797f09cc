// Exponentials made by writing the argument into a float's exponent field. They are piecewise linear, lie between
// 3.9 % below and 2.0 % above the truth, and give 0.9713478 at 0. Their exact values are part of several results.
#pragma once

#include <bit>
#include <cstdint>

#include "support/arithmetic.h"

namespace orx {

inline constexpr float kLog2OfE = 1.442695f;
inline constexpr float kFastExpLowest = -126.0f;    // Lower arguments give what this gives: the subnormal 1.108e-38.
inline constexpr float kFastExpBias = 126.942696f;  // The exponent bias, less what balances the error.

// About 2 to the power of x. NaN gives 0.
inline float fastExp2(float x) {
  const float exponent = (x < kFastExpLowest ? kFastExpLowest : x) + kFastExpBias;
  return std::bit_cast<float>(saturate<uint32_t>(exponent * 0x1p23f));
}

// About e to the power of x.
inline float fastExp(float x) { return fastExp2(x * kLog2OfE); }

}  // namespace orx
