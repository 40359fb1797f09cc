// All that dilation and erosion differ in. `of` takes pixels or vectors of pixels, lane by lane.
#pragma once

#include <cstdint>

namespace orx::morphology {

struct Maximum {
  static constexpr uint8_t kIdentity = 0;

  template <class Value>
  static Value of(Value a, Value b) {
    return a > b ? a : b;
  }
};

struct Minimum {
  static constexpr uint8_t kIdentity = 255;

  template <class Value>
  static Value of(Value a, Value b) {
    return a < b ? a : b;
  }
};

template <class Op, class Value>
Value extreme(Value a, Value b, Value c) {
  return Op::of(Op::of(a, b), c);
}

}  // namespace orx::morphology
