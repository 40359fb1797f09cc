#include "cpu/contours/edges.h"

#include <bit>

namespace orx {
namespace {

// The left shifts that bring a non-zero value's top bit next to its sign.
int headroom(int32_t value) { return std::countl_zero(static_cast<uint32_t>(value < 0 ? ~value : value)) - 1; }

// A product from 16-bit halves, without that of the two low ones.
struct HalfProducts {
  int64_t high, middle;

  HalfProducts(int64_t a, int64_t b)
      : high((a >> 16) * (b >> 16)), middle((a >> 16) * (b & 0xffff) + (a & 0xffff) * (b >> 16)) {}
  int32_t upperWord() const { return static_cast<int32_t>(high + ((middle + 32768) >> 16)); }
};

}  // namespace

// Newton's y = y (2 - a y), with a in [0.5, 1) as a 31-bit fraction and y as a 30-bit one.
int32_t invert_newton_64(int32_t value, int16_t iterations, uint16_t* exponent) {
  if (value == 0) return 0;
  *exponent = headroom(value);
  const int32_t a = saturate<int32_t>(std::abs(int64_t{value} << *exponent));
  int32_t y = 1431655765;  // 4/3.
  for (int i = 0; i < iterations; ++i) {
    const HalfProducts step(int64_t{HalfProducts(y, a).upperWord()} - (1 << 30), y);
    const int32_t negated = saturate<int32_t>(8 * step.high + ((8 * step.middle + 32768 + 65535) >> 16));
    y = saturate<int32_t>(-int64_t{negated});
  }
  return value < 0 ? saturate<int32_t>(-int64_t{y}) : y;
}

void IORX_Edges_Fix::setSlope(Index columns, Index rows) {
  mantissa = exponent = 0;
  if (columns == 0 || rows == 0) return;
  uint16_t rowShift = 0;
  const int32_t reciprocal = invert_newton_64(saturate<int32_t>(rows), 4, &rowShift);
  const int32_t numerator = saturate<int32_t>(columns), shift = headroom(numerator);
  const int32_t product = HalfProducts(numerator << shift, reciprocal).upperWord();
  mantissa = product << headroom(product);
  exponent = saturate<uint16_t>(shift + headroom(product) - rowShift + 29);
}

Index IORX_Edges_Fix::times(Index count) const {
  const __int128 doubled = (__int128{mantissa} * count * kUnit * 2) >> exponent;
  return static_cast<Index>((doubled + 1) >> 1);
}

}  // namespace orx
