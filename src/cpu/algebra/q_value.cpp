#include "cpu/algebra/q_value.h"

#include <bit>

namespace orx {

// The three basic operators are weak, so that a client that has its own may keep them.

[[gnu::weak]] int32_t norm_l(int32_t x) {
  return x == 0 ? 0 : std::countl_zero(static_cast<uint32_t>(x < 0 ? ~x : x)) - 1;
}

[[gnu::weak]] int32_t L_shl(int32_t x, int16_t count) {
  if (count < 0) return x >> std::min(-count, 31);
  return saturate<int32_t>(int64_t{x} << std::min<int>(count, 31));
}

[[gnu::weak]] int32_t L_add_diffQ(int32_t a, int16_t Qa, int32_t b, int16_t Qb, int16_t* Qr) {
  const int difference = static_cast<int16_t>(Qa - Qb);
  const auto shifted = [](int32_t x, int count) { return count < 32 ? int64_t{x} >> count : 0; };
  const int64_t sum = difference <= 0 ? a + shifted(b, -difference) : shifted(a, difference) + b;
  const int exponent = difference <= 0 ? Qa : Qb;

  algebra::Q result = algebra::kQExactZero;
  if (!std::in_range<int32_t>(sum)) {
    result = {static_cast<int32_t>(sum >> 1), exponent - 1};
  } else if (sum != 0) {
    result = algebra::normalised({static_cast<int32_t>(sum), exponent});
  }
  *Qr = result.exponent;
  return result.mantissa;
}

void orxSwap_fixed32(int32_t* a, int16_t* Qa, int32_t* b, int16_t* Qb) {
  std::swap(*a, *b);
  std::swap(*Qa, *Qb);
}

namespace algebra {
namespace {

struct Halves {
  int64_t high, low;
  explicit Halves(int32_t x) : high(x >> 16), low(x & 0xffff) {}
};

// x * (2 - d * x), for x with 30 fraction bits and d with 31. The product of two low halves is left out.
int32_t newtonStep(Halves x, Halves d) {
  const int64_t product = x.high * d.high + ((x.high * d.low + x.low * d.high + 0x8000) >> 16);
  const Halves excess(static_cast<int32_t>(product - (1 << 30)));  // d * x - 2, with 29 fraction bits.
  const int64_t mixed = 8 * (excess.low * x.high + excess.high * x.low) + 0x8000;
  return saturate<int32_t>(-int64_t{saturate<int32_t>(8 * excess.high * x.high + ((mixed + 0xffff) >> 16))});
}

// sqrt(x * 2^16) digit by digit, rounded. Sixteen digits come first, so that the remainder fits 32 bits.
uint32_t scaledRoot(uint32_t x) {
  uint32_t root = 0, remainder = x;
  const auto findDigits = [&](uint32_t firstBit) {
    for (uint32_t bit = firstBit; bit != 0; bit >>= 2) {
      const bool fits = remainder >= root + bit;
      if (fits) remainder -= root + bit;
      root = root / 2 + (fits ? bit : 0);
    }
  };
  findDigits(1u << 30);
  if (remainder > 0xffff) {
    remainder = ((remainder - root) << 16) - 0x4000;
    root = (root << 16) + 0x8000;
  } else {
    remainder <<= 16;
    root <<= 16;
  }
  findDigits(1u << 14);
  return root + (remainder > root);
}

}  // namespace

Q reciprocal(Q x) {
  if (x.isZero()) return kQExactZero;
  const Q divisor = magnitude(normalised(x));
  int32_t estimate = 0x55555555;  // 4/3
  for (int i = 0; i < 5; ++i) estimate = newtonStep(Halves(estimate), Halves(divisor.mantissa));
  const Q result(estimate, 61 - divisor.exponent);
  return normalised(x.mantissa < 0 ? -result : result);
}

Q squareRoot(Q x) {
  const int32_t mantissa = x.mantissa >> (x.exponent & 1);
  if (mantissa == 0) return kQExactZero;
  const int halfShift = norm_l(mantissa) / 2;
  const auto root = static_cast<int32_t>(scaledRoot(mantissa << 2 * halfShift));
  return normalised({root, (x.exponent >> 1) + halfShift + 8});
}

}  // namespace algebra
}  // namespace orx
