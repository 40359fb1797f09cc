#pragma once

#include <arm_neon.h>

namespace orx::neon {

// About 1 / x: the processor's estimate of 8 bits, which each Newton-Raphson step doubles.
template <int kSteps>
inline float32x4_t refinedReciprocal(float32x4_t x) {
  float32x4_t estimate = vrecpeq_f32(x);
  for (int i = 0; i < kSteps; ++i) estimate *= vrecpsq_f32(x, estimate);
  return estimate;
}

}  // namespace orx::neon
