// Transposes of square tiles in registers: 16 x 16 and 8 x 8 bytes, 8 x 8 and 4 x 4 halfwords, 4 x 4 words.
#pragma once

#include <bit>

#include "sirvek/common/rows.h"

namespace orx::neon {

// The low halves (kHalf 0) or the high halves (1) of two vectors, interleaved: ZIP1 and ZIP2 for any lane type.
template <int kHalf, class Vector>
[[gnu::always_inline]] inline Vector interleave(Vector a, Vector b) {
  constexpr int kLanes = sizeof a / sizeof a[0];
  return [&]<int... kLane>(std::integer_sequence<int, kLane...>) __attribute__((always_inline)) {
    return __builtin_shufflevector(a, b, (kHalf * kLanes / 2 + kLane / 2 + kLane % 2 * kLanes)...);
  }
  (std::make_integer_sequence<int, kLanes>());
}

// Exchanges lane x of rows[y] with lane y of rows[x]. Each round rotates the bits of (y, x) by one place.
template <class Vector, int kSide>
[[gnu::always_inline]] inline void transposeTile(Vector (&rows)[kSide]) {
  static_assert(sizeof(Vector) == kSide * sizeof rows[0][0], "the tile must be square");
  unroll<std::countr_zero(unsigned{kSide})>([&](int) __attribute__((always_inline)) {
    Vector mixed[kSide];
    unroll<kSide / 2>([&](int i) {
      mixed[2 * i] = interleave<0>(rows[i], rows[i + kSide / 2]);
      mixed[2 * i + 1] = interleave<1>(rows[i], rows[i + kSide / 2]);
    });
    unroll<kSide>([&](int i) { rows[i] = mixed[i]; });
  });
}

}  // namespace orx::neon
