#pragma once

#include "support/arithmetic.h"

namespace orx::correlation {

// Multiplies a tap, modulo 2^16.
struct Inflate {
  int16_t factor;

  int16_t scalar(int16_t tap) const { return wrappingMul(tap, factor); }
};

}  // namespace orx::correlation
