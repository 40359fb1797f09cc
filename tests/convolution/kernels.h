/*
 * Copies the first half of a kernel mirrored onto its second half, negated for antisymmetry: {1,
 * 2, 5} becomes {1, 2, 1} or {1, 0, -1}.
 */
#pragma once

#include "orvix/convolution.h"

namespace orx::test {

// Makes the taps keep that promise.
inline void imposeSymmetry(int16_t* taps, uint32_t size, orxKernelSymmetry symmetry) {
  if (symmetry == ORVIX_KERNEL_NO_SYMMETRY) return;
  const bool negates = symmetry == ORVIX_KERNEL_ANTISYMMETRIC_X || symmetry == ORVIX_KERNEL_ANTISYMMETRIC_Y;
  for (uint32_t i = 0; i < size / 2; ++i) taps[size - 1 - i] = static_cast<int16_t>(negates ? -taps[i] : taps[i]);
  // The centre mirrors onto itself, so only 0 equals its own negation.
  if (negates) taps[size / 2] = 0;
}

}  // namespace orx::test
