// The separable 5x5 filters of the Harris detectors, on rows of 16-bit values.
#pragma once

#include <array>
#include <cstdint>

#include "support/image.h"

namespace orx::features {

// Five rows, from the top.
template <class T>
using FiveRows = std::array<const T*, 5>;

// The taps outer, inner, centre, inner, outer; in a derivative the last two are negated.
struct Taps {
  int16_t outer, inner, centre;
  bool derivative = false;

  // For scalars and vectors alike.
  template <class T>
  constexpr T apply(T a, T b, T c, T d, T e) const {
    return (derivative ? a - e : a + e) * outer + (derivative ? b - d : b + d) * inner + c * centre;
  }
};

// A result is (sum + bias) >> shift, with the sum exact in 32 bits, and fits 16 bits.
struct Filter5x5 {
  Taps horizontal, vertical;
  int bias, shift;
};

// Filters columns begin .. end - 1 of the middle row, reading two more on either side.
using RowFilter = void(const FiveRows<int16_t>& rows, Index begin, Index end, int16_t* out);

template <Filter5x5 kFilter>
void filterRow5x5(const FiveRows<int16_t>& rows, Index begin, Index end, int16_t* out) {
  const auto column = [&](Index x) {
    return kFilter.vertical.template apply<int32_t>(rows[0][x], rows[1][x], rows[2][x], rows[3][x], rows[4][x]);
  };
  int32_t a = column(begin - 2), b = column(begin - 1), c = column(begin), d = column(begin + 1);
  for (Index x = begin; x < end; ++x) {
    const int32_t e = column(x + 2);
    out[x] = (kFilter.horizontal.apply(a, b, c, d, e) + kFilter.bias) >> kFilter.shift;
    a = b, b = c, c = d, d = e;
  }
}

}  // namespace orx::features
