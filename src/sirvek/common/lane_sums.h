// Float sums in four lanes. The order of the additions is part of their results: lane k takes the elements k, k + 4
// and so on, the lanes are added as (0 + 1) + (2 + 3), and then the elements that fill no vector one by one.
#pragma once

#include "sirvek/common/rows.h"

namespace orx::neon {

// Terms, for floats and for vectors of them.
inline constexpr auto kProduct = [](auto a, auto b) { return a * b; };
inline constexpr auto kSquaredDifference = [](auto a, auto b) { return (a - b) * (a - b); };

// The sum of term(a[i], b[i]).
template <class Term>
[[gnu::flatten]] float sumInLanes(Term term, const float* a, const float* b, Index length) {
  float32x4_t lanes = {};
  const auto addBlock = [&](Index i) { lanes += term(load(a + i), load(b + i)); };
  for (; length >= 16; length -= 16, a += 16, b += 16) unroll<4>([&](int i) { addBlock(4 * i); });
  Index i = 0;
  for (; i + 4 <= length; i += 4) addBlock(i);
  float sum = vaddvq_f32(lanes);
  for (; i < length; ++i) sum += term(a[i], b[i]);
  return sum;
}

// Lane k of the result is the sum of the lanes of sums[k].
inline float32x4_t sumEach(const float32x4_t (&sums)[4]) {
  return vpaddq_f32(vpaddq_f32(sums[0], sums[1]), vpaddq_f32(sums[2], sums[3]));
}
inline int32x4_t sumEach(const int32x4_t (&sums)[4]) {
  return vpaddq_s32(vpaddq_s32(sums[0], sums[1]), vpaddq_s32(sums[2], sums[3]));
}
inline uint32x4_t sumEach(const uint32x4_t (&sums)[4]) {
  return vpaddq_u32(vpaddq_u32(sums[0], sums[1]), vpaddq_u32(sums[2], sums[3]));
}

}  // namespace orx::neon
