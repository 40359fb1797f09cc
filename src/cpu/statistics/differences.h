// The differences of two pixels.
#pragma once

#include "support/arithmetic.h"

namespace orx::statistics {

struct SaturatedDifference {
  template <class T>
  static T scalar(T a, T b) {
    // 8-bit and 16-bit operands are promoted to int, so their difference is exact before it is
    // clamped.
    return saturate<T>(a - b);
  }
};

struct FloatDifference {
  static float scalar(float a, float b) { return a - b; }
};

struct DifferenceOfHalves {
  // Halves are at most 127, so the result always fits int8_t.
  static int8_t scalar(uint8_t a, uint8_t b) { return (a >> 1) - (b >> 1); }
};

}  // namespace orx::statistics
