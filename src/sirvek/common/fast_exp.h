// The fast exponentials on four lanes, bit for bit as in support/fast_exp.h.
#pragma once

#include <arm_neon.h>

#include "support/fast_exp.h"

namespace orx::neon {

inline float32x4_t fastExp2(float32x4_t x) {
  const float32x4_t exponent = vaddq_f32(vmaxq_f32(x, vdupq_n_f32(kFastExpLowest)), vdupq_n_f32(kFastExpBias));
  return vreinterpretq_f32_u32(vcvtq_n_u32_f32(exponent, 23));
}

inline float32x4_t fastExp(float32x4_t x) { return fastExp2(vmulq_n_f32(x, kLog2OfE)); }

}  // namespace orx::neon
