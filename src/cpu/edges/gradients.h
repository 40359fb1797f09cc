// The 3x3 gradients: an operator says what is computed, a layout where it goes.
#pragma once

#include <cstdlib>

#include "support/arithmetic.h"
#include "support/image.h"

namespace orx::edges {

// A central difference along one axis, weighted (kOuter, kMiddle, kOuter) along the other and divided by 2^kShift.
template <int kOuterWeight, int kMiddleWeight, int kShiftBits = 0>
struct Operator {
  static constexpr int kOuter = kOuterWeight;
  static constexpr int kMiddle = kMiddleWeight;
  static constexpr int kShift = kShiftBits;
};
using Central = Operator<0, 1>;
using Sobel = Operator<1, 2>;
using ScaledSobel = Operator<1, 2, 3>;
using Scharr = Operator<3, 10>;

template <class T>
struct Gradient {
  T x;
  T y;
};

// The sums at the pixel that `at` points to, before the division.
template <class Op>
Gradient<int> gradientAt(const uint8_t* at, Index stride) {
  const uint8_t *above = at - stride, *below = at + stride;
  const int falling = below[1] - above[-1], rising = above[1] - below[-1];
  return {Op::kOuter * (falling + rising) + Op::kMiddle * (at[1] - at[-1]),
          Op::kOuter * (falling - rising) + Op::kMiddle * (below[0] - above[0])};
}

// The scaled Sobel gradient of a float image. The grouping is part of the result.
inline Gradient<float> floatSobelAt(const float* above, const float* at, const float* below) {
  return {((2 * (at[1] - at[-1]) + (above[1] - above[-1])) + (below[1] - below[-1])) * 0.125f,
          ((2 * (below[0] - above[0]) + (below[1] - above[1])) + (below[-1] - above[-1])) * 0.125f};
}

// Integers are rounded down; floats are exact.
template <class T, int kShift>
T scaled(int sum) {
  if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(sum) * (T{1} / (1 << kShift));
  } else {
    return static_cast<T>(sum >> kShift);
  }
}

template <class T>
T* rowOf(T* first, uint32_t stride, Index y) {
  return first + y * Index{stride / uint32_t{sizeof(T)}};
}

// The layouts. from(y) gives the layout that starts at source row y; put stores the gradient of its source column x.
template <class T>
struct Planar {
  T* dx;
  T* dy;
  uint32_t stride;

  Planar from(Index y) const { return {rowOf(dx, stride, y), rowOf(dy, stride, y), stride}; }
  template <int kShift>
  void put(Index x, Gradient<int> sums) const {
    dx[x] = scaled<T, kShift>(sums.x);
    dy[x] = scaled<T, kShift>(sums.y);
  }
};

template <class T>
struct Interleaved {
  T* pairs;
  uint32_t stride;

  Interleaved from(Index y) const { return {rowOf(pairs, stride, y - 1), stride}; }
  template <int kShift>
  void put(Index x, Gradient<int> sums) const {
    pairs[2 * x - 2] = scaled<T, kShift>(sums.x);
    pairs[2 * x - 1] = scaled<T, kShift>(sums.y);
  }
};

template <int Gradient<int>::*kComponent>
struct OnePlane {
  int16_t* values;
  uint32_t stride;

  OnePlane from(Index y) const { return {rowOf(values, stride, y), stride}; }
  template <int kShift>
  void put(Index x, Gradient<int> sums) const {
    values[x] = scaled<int16_t, kShift>(sums.*kComponent);
  }
};

struct Magnitude {
  uint8_t* values;
  uint32_t stride;

  Magnitude from(Index y) const { return {rowOf(values, stride, y), stride}; }
  template <int kShift>
  void put(Index x, Gradient<int> sums) const {
    values[x] = saturate<uint8_t>((std::abs(sums.x) + std::abs(sums.y)) >> kShift);
  }
};

template <class Op, class Layout>
void scalarGradients(Image<const uint8_t> src, Layout layout) {
  for (Index y = 1; y < src.height - 1; ++y) {
    const Layout out = layout.from(y);
    const uint8_t* row = src.row(y);
    for (Index x = 1; x < src.width - 1; ++x) out.template put<Op::kShift>(x, gradientAt<Op>(row + x, src.stride));
  }
}

}  // namespace orx::edges
