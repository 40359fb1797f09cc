// What the reference and NEON code for vectors have in common.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "support/export.h"
#include "support/image.h"

namespace orx {

// The number of 1 bits in each byte value.
ORX_EXPORT const std::array<uint8_t, 256> precomputed;

namespace matching {

inline constexpr Index kDescriptorLength = 36;

template <class T>
using FourVectors = std::array<const T*, 4>;

// The type of a dot product of vectors of T.
template <class T>
using DotSum = std::conditional_t<std::is_integral_v<T>, std::conditional_t<std::is_signed_v<T>, int32_t, uint32_t>, T>;

// Adds in index order. Integer sums wrap.
template <class T>
DotSum<T> dot(const T* a, const T* b, Index length) {
  std::conditional_t<std::is_integral_v<T>, uint32_t, T> sum = 0;
  for (Index i = 0; i < length; ++i) sum += a[i] * b[i];
  return static_cast<DotSum<T>>(sum);
}

// |a - b|^2 = 2 - 2 a.b for vectors of unit length. Rounding can take it just below 0. F is float or a vector of it.
template <class F>
F unitDistance(float invLenA, F invLenB, F dotProduct) {
  return 2.0f - ((2.0f * invLenA) * invLenB) * dotProduct;
}

// The distances from `a` to a list of vectors, by that column's dot product. Without elements the list is not read.
template <auto kDot, class T>
void unitDistances(const T* a, uint32_t length, const T* const* list, float invLenA, const float* invLenB,
                   uint32_t count, float* distances) {
  for (Index i = 0; i < count; ++i) {
    const float product = length ? static_cast<float>(kDot(a, list[i], length)) : 0.0f;
    distances[i] = std::fabs(unitDistance(invLenA, invLenB[i], product));
  }
}

// The components of a x b. F is float or a vector of it.
template <class F>
std::array<F, 3> cross(const F* a, const F* b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Cross products number `begin` to `end` - 1. `c` may be `a` or `b`.
inline void crossProducts(const float* a, const float* b, float* c, Index begin, Index end) {
  for (Index i = 3 * begin; i < 3 * end; i += 3) std::ranges::copy(cross(a + i, b + i), c + i);
}

}  // namespace matching
}  // namespace orx
