// Q values: an integer substitute for floating point, with a 32-bit mantissa and a 16-bit exponent that wraps.
#pragma once

#include <cstdint>
#include <type_traits>

#include "support/arithmetic.h"
#include "support/export.h"
#include "support/image.h"

namespace orx {

// The left shifts that normalise x; 0 for 0.
ORX_EXPORT int32_t norm_l(int32_t x);
// A saturating left shift, or with a negative count an arithmetic right shift.
ORX_EXPORT int32_t L_shl(int32_t x, int16_t count);
// The sum of two Q values. Its exponent goes to *Qr.
ORX_EXPORT int32_t L_add_diffQ(int32_t a, int16_t Qa, int32_t b, int16_t Qb, int16_t* Qr);
ORX_EXPORT void orxSwap_fixed32(int32_t* a, int16_t* Qa, int32_t* b, int16_t* Qb);

namespace algebra {

// mantissa / 2^exponent.
struct Q {
  int32_t mantissa;
  int16_t exponent;

  constexpr Q(int32_t bits, int fractionBits) : mantissa(bits), exponent(static_cast<int16_t>(fractionBits)) {}

  bool isZero() const { return mantissa == 0; }
  Q halved() const { return {mantissa, exponent + 1}; }
  Q doubled() const { return {mantissa, exponent - 1}; }
  // The mantissa on a scale that is no finer.
  int32_t at(int16_t coarser) const { return L_shl(mantissa, static_cast<int16_t>(coarser - exponent)); }
};

inline constexpr Q kQZero = {0, 30};        // Where sums start.
inline constexpr Q kQExactZero = {0, 127};  // So fine that adding it drops no bits.
inline constexpr Q kQOne = {0x40000000, 30};

inline Q normalised(Q x) {
  const int shift = norm_l(x.mantissa);
  return {x.mantissa << shift, x.exponent + shift};
}

// Formed on the coarser of the two scales, and then normalised.
inline Q operator+(Q a, Q b) {
  a.mantissa = L_add_diffQ(a.mantissa, a.exponent, b.mantissa, b.exponent, &a.exponent);
  return a;
}
inline Q operator-(Q x) { return {saturate<int32_t>(-int64_t{x.mantissa}), x.exponent}; }
inline Q operator-(Q a, Q b) { return a + -b; }
inline Q magnitude(Q x) { return x.mantissa < 0 ? -x : x; }

// The upper half of the product; not normalised.
inline Q operator*(Q a, Q b) {
  return {static_cast<int32_t>(int64_t{a.mantissa} * b.mantissa >> 32), a.exponent + b.exponent - 32};
}

// Compares on the coarser of the two scales.
inline bool operator<=(Q a, Q b) {
  const int16_t coarser = std::min(a.exponent, b.exponent);
  return a.at(coarser) <= b.at(coarser);
}

// Within 1e-8 of the truth. Zero gives zero.
Q reciprocal(Q x);
// With 24 significant bits, for x >= 0.
Q squareRoot(Q x);

// Q values in two parallel arrays, `step` elements apart.
template <class Mantissa>
struct QArray {
  Mantissa* mantissas;
  std::conditional_t<std::is_const_v<Mantissa>, const int16_t, int16_t>* exponents;
  Index step = 1;

  Q operator[](Index i) const { return {mantissas[i * step], exponents[i * step]}; }
  void set(Index i, Q value) const {
    mantissas[i * step] = value.mantissa;
    exponents[i * step] = value.exponent;
  }
  void fill(Index count, Q value) const {
    for (Index i = 0; i < count; ++i) set(i, value);
  }
};

template <class Mantissa>
struct QMatrix {
  QArray<Mantissa> first;  // Row 0.
  Index rowStep;

  QArray<Mantissa> row(Index i) const {
    return {first.mantissas + i * rowStep, first.exponents + i * rowStep, first.step};
  }
  QMatrix transposed() const { return {{first.mantissas, first.exponents, rowStep}, first.step}; }
};

}  // namespace algebra
}  // namespace orx
