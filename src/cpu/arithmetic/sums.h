// Averages, dot products and matrix products: the plain sums, of which the NEON column needs some for its tails.
#pragma once

#include <cstdint>
#include <type_traits>

#include "support/image.h"

namespace orx::arithmetic {

// Integer products are summed without sign, so that they may wrap.
template <class T>
using ProductSum = std::conditional_t<std::is_integral_v<T>, uint32_t, float>;

// Adds a[i] * b[i] to `sum`, in order.
template <class T>
ProductSum<T> addProducts(ProductSum<T> sum, const T* a, const T* b, Index count) {
  for (Index i = 0; i < count; ++i) sum += a[i] * b[i];
  return sum;
}

template <class T>
int64_t sumOf(Image<const T> src) {
  uint64_t sum = 0;
  for (Index y = 0; y < src.height; ++y) {
    for (Index x = 0; x < src.width; ++x) sum += src(x, y);
  }
  return static_cast<int64_t>(sum);
}

// NaN for an empty image.
inline float meanOf(int64_t sum, uint32_t width, uint32_t height) {
  return static_cast<float>(sum) / static_cast<float>(uint64_t{width} * height);
}

}  // namespace orx::arithmetic
