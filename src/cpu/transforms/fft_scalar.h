// The FFT's arithmetic on one point at a time. It is also the model of a lane type: the passes and the drivers are
// written over these members, and the NEON column supplies them on vectors.
#pragma once

#include <bit>

#include "support/arithmetic.h"
#include "support/image.h"

namespace orx::transforms {

// Pixels are scaled so that the sum of a whole image just fits 31 bits: by 2^kSumBits / (number of pixels).
template <class Pixel>
inline constexpr int kSumBits = 31 - 8 * sizeof(Pixel);

struct ScalarLanes {
  static constexpr Index kLanes = 1;    // The points in a Value, which are neighbours in memory.
  static constexpr Index kAlong = 1;    // How many of them belong to one sequence: all, or one.
  static constexpr Index kColumns = 1;  // The sequences that are transformed side by side.
  using OnePoint = ScalarLanes;         // The same arithmetic with kAlong = 1.

  using Word = int32_t;
  struct Value {
    Word low, high;  // The first and the second word of each point.
  };
  struct Factor {
    int16_t real, imaginary;
  };

  // A spectrum's memory holds words at one time and floats at another.
  static Value load(const void* point) { return loadUnaligned<Value>(point); }
  static void store(void* point, Value value) { storeUnaligned(point, value); }
  // The lanes in the opposite order.
  static Value reverse(Value value) { return value; }

  static Word add(Word a, Word b) { return saturate<Word>(int64_t{a} + b); }
  static Word subtract(Word a, Word b) { return saturate<Word>(int64_t{a} - b); }
  static Word negatedDifference(Word a, Word b) { return subtract(0, subtract(a, b)); }
  static Word negate(Word a) { return wrappingSub<Word>(0, a); }
  // Halves go to the even neighbour.
  static Word halfSum(Word a, Word b) { return halve(int64_t{a} + b); }
  static Word halfDifference(Word a, Word b) { return halve(int64_t{a} - b); }

  // One twiddle factor for all lanes; and those `distance` words apart for the kAlong points of a sequence.
  static Factor factor(uint32_t twiddle) { return std::bit_cast<Factor>(twiddle); }
  static Factor factors(const uint32_t* twiddles, Index /*distance*/) { return factor(*twiddles); }

  // Each of the four products is rounded by itself.
  static Value multiply(Value x, Factor w) {
    const auto exact = [](int64_t a, int16_t b) { return (a * b + (1 << 14)) >> 15; };
    const auto product = [&](Word a, int16_t b) { return saturate<Word>(exact(a, b)); };
    return {add(product(x.low, w.real), product(subtract(0, x.high), w.imaginary)),
            saturate<Word>(exact(x.low, w.imaginary) + product(x.high, w.real))};
  }
  static Value multiplyInSplit(Value x, Factor w) { return multiply(x, w); }

  // Widens kLanes pixels, and multiplies them by 2^bits.
  template <class Pixel>
  static void scalePixels(const Pixel* pixels, int bits, int32_t* words) {
    *words = *pixels * (1 << bits);
  }
  // The result of an inverse transform carries the factor 2^(kSumBits - 1).
  template <class Pixel>
  static void storePixels(Pixel* pixels, Word word) {
    *pixels = saturate<Pixel>(roundingShift(word, kSumBits<Pixel> - 1));
  }

  // word / 2^bits, halves upward.
  static Word roundingShift(Word word, int bits) {
    return static_cast<Word>((word + (int64_t{1} << bits >> 1)) >> bits);
  }

  // Floats travel as their bit patterns.
  static Word toFloat(Word word, float scale) { return std::bit_cast<Word>(static_cast<float>(word) * scale); }
  static Word negateFloat(Word pattern) { return pattern ^ INT32_MIN; }
  // The float times `scale`, truncated, times 2^bits; saturated.
  static Word fromFloat(Word pattern, float scale, int bits) {
    return saturate<Word>(int64_t{saturate<Word>(std::bit_cast<float>(pattern) * scale)} << bits);
  }

 private:
  static Word halve(int64_t value) { return saturate<Word>((value + (value >> 1 & 1)) >> 1); }
};

}  // namespace orx::transforms
