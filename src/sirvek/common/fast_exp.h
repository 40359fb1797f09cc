// The fast exponential of base 2 on four lanes, bit for bit as fastExp2 in support/fast_exp.h.
#pragma once

#include <arm_neon.h>

#include "support/fast_exp.h"

namespace orx::neon {

inline float32x4_t fastExp2(float32x4_t x) {
  const float32x4_t exponent = vaddq_f32(vmaxq_f32(x, vdupq_n_f32(kFastExpLowest)), vdupq_n_f32(kFastExpBias));
  return vreinterpretq_f32_u32(vcvtq_n_u32_f32(exponent, 23));
}

}  // namespace orx::neon
