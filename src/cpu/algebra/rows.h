// The operations on rows of floats from which the solvers and the decomposition are built.
#pragma once

#include <algorithm>
#include <cmath>

#include "support/image.h"

namespace orx::algebra {

inline float inverseRoot(float x) { return static_cast<float>(1 / std::sqrt(double{x})); }

// sqrt(a^2 + b^2) without overflow.
inline float hypotenuse(float a, float b) {
  if (a == 0 && b == 0) return 0;
  const bool firstIsLarger = std::abs(a) > std::abs(b);
  const float larger = std::abs(firstIsLarger ? a : b);
  const float ratio = std::abs(firstIsLarger ? b : a) / larger;
  return static_cast<float>(larger * std::sqrt(double{1 + ratio * ratio}));
}

// A rotation in the plane of two rows.
struct Rotation {
  float cosine, sine;

  template <class T>
  void apply(T& x, T& y) const {
    const T turned = cosine * x + sine * y;
    y = cosine * y - sine * x;
    x = turned;
  }
};

struct SquaredLengths {
  float first = 0, second = 0;
};

// One element at a time, in ascending order. The NEON column has the same operations on four lanes.
struct ScalarRows {
  static void scale(float* row, Index count, float factor) {
    for (Index i = 0; i < count; ++i) row[i] *= factor;
  }

  static void divide(float* row, Index count, float divisor) {
    for (Index i = 0; i < count; ++i) row[i] /= divisor;
  }

  static void exchange(float* a, float* b, Index count) { std::swap_ranges(a, a + count, b); }

  static void subtractMultiple(float* row, const float* other, Index count, float factor) {
    for (Index i = 0; i < count; ++i) row[i] -= factor * other[i];
  }

  // value - a[0] * b[0] - a[1] * b[1] - ...
  static float subtractProducts(float value, const float* a, const float* b, Index count) {
    for (Index i = 0; i < count; ++i) value -= a[i] * b[i];
    return value;
  }

  static float dot(const float* a, const float* b, Index count, float sum = 0) {
    for (Index i = 0; i < count; ++i) sum += a[i] * b[i];
    return sum;
  }

  // Returns the squared lengths of the new rows, which cost nothing where the caller ignores them.
  static SquaredLengths rotate(float* a, float* b, Index count, Rotation rotation, SquaredLengths sums = {}) {
    for (Index i = 0; i < count; ++i) {
      float x = a[i], y = b[i];
      rotation.apply(x, y);
      a[i] = x;
      b[i] = y;
      sums.first += x * x;
      sums.second += y * y;
    }
    return sums;
  }
};

}  // namespace orx::algebra
