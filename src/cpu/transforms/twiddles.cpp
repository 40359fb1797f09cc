/*
 * Both tables of FFT twiddle factors are computed here at compile time, each entry packing two Q15
 * numbers into one word. A single power series supplies the values: sine folds its angle into the
 * first quarter turn, and cosine is sine a quarter turn ahead. The two builders differ in scale,
 * rounding and order, so their entries are not interchangeable.
 */
#include <numbers>

#include "cpu/transforms/fft_core.h"

namespace orx::transforms {
namespace {

constexpr Index kQuarterTurn = kMaxPoints / 4;

// sin(2 pi step / 4096) from the power series. Exact on the axes, where truncation would show the least error.
constexpr double sine(Index step) {
  step %= kMaxPoints;
  if (step >= 2 * kQuarterTurn) return -sine(step - 2 * kQuarterTurn);
  if (step > kQuarterTurn) return sine(2 * kQuarterTurn - step);
  if (step == kQuarterTurn) return 1;
  const double x = 2 * std::numbers::pi * static_cast<double>(step) / kMaxPoints;
  double sum = 0, term = x;
  for (int power = 1; power < 20; power += 2) {
    sum += term;
    term *= -x * x / ((power + 1) * (power + 2));
  }
  return sum;
}
constexpr double cosine(Index step) { return sine(step + kQuarterTurn); }

// Without the cast to 16 bits, a negative real part would spread its sign over the imaginary half.
constexpr uint32_t twiddle(int32_t real, int32_t imaginary) {
  return static_cast<uint32_t>(imaginary) << 16 | static_cast<uint16_t>(real);
}

// exp(-2 pi i step / 4096). Positive parts are rounded and negative ones truncated; results depend on it.
constexpr uint32_t rotation(Index step) {
  // The limit matters at step 0, where 1.0 would give 32768; -1.0 gives -32768, which fits.
  const auto q15 = [](double x) { return std::min(static_cast<int32_t>(x * 32768 + (x > 0 ? 0.5 : 0)), 32767); };
  return twiddle(q15(cosine(step)), q15(-sine(step)));
}

constexpr auto passTwiddles() {
  std::array<uint32_t, 3 * kQuarterTurn> table{};
  for (uint32_t triple = 0; triple < kQuarterTurn; ++triple) {
    // Triples lie in bit-reversed order: triple 1 has step 512 and holds the rotations by 1024,
    // 1536 and 2560.
    const Index step = reverseBits(triple, 10);
    table[3 * triple] = rotation(2 * step);
    table[3 * triple + 1] = rotation(step + kQuarterTurn);
    table[3 * triple + 2] = rotation(3 * step + kQuarterTurn);
  }
  return table;
}

constexpr auto splitTwiddles() {
  const auto q15 = [](double x) { return static_cast<int32_t>(x * 32767 + 0.5); };
  std::array<uint32_t, kQuarterTurn + 1> table{};
  for (Index step = 0; step <= kQuarterTurn; ++step) table[step] = twiddle(q15(sine(step)), q15(cosine(step)));
  return table;
}

}  // namespace

constinit const std::array<uint32_t, 3 * kQuarterTurn> Wtwiddles = passTwiddles();
constinit const std::array<uint32_t, kQuarterTurn + 1> Wtwiddles2 = splitTwiddles();

}  // namespace orx::transforms
