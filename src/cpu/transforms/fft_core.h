// The exported core of the fixed-point FFT.
//
// A complex point is two 32-bit words: real, then imaginary. Inverse transforms exchange the two, which turns the
// forward transform into the unscaled inverse. Sums saturate and no pass scales, so a caller leaves headroom for
// a growth by the number of points. That number, `n`, is a power of two up to kMaxPoints.
#pragma once

#include <array>
#include <cstdint>

#include "support/export.h"
#include "support/image.h"

namespace orx::transforms {

inline constexpr Index kMaxPoints = 4096;

constexpr bool withinTwiddleTables(Index width, Index height) { return width <= kMaxPoints && height <= kMaxPoints; }

// The `bits` low bits of `value` in reverse order; 0 to 32 of them.
constexpr uint32_t reverseBits(uint32_t value, int bits) {
  value = (value & 0x55555555) << 1 | (value >> 1 & 0x55555555);
  value = (value & 0x33333333) << 2 | (value >> 2 & 0x33333333);
  value = (value & 0x0f0f0f0f) << 4 | (value >> 4 & 0x0f0f0f0f);
  return static_cast<uint32_t>(uint64_t{__builtin_bswap32(value)} >> (32 - bits));
}

// A twiddle factor is one word of two Q15 numbers, the real part in the low half.
//
// Triple g holds exp(-2ia), -i exp(-ia) and -i exp(-3ia), where a = 2 pi reverseBits(g, 10) / 4096. In that order
// the first n / 4 triples are those of an n-point transform.
ORX_EXPORT const std::array<uint32_t, 3 * kMaxPoints / 4> Wtwiddles;
// Word k is i exp(-2 pi i k / 4096), for the steps between real and complex sequences.
ORX_EXPORT const std::array<uint32_t, kMaxPoints / 4 + 1> Wtwiddles2;

// The transform of n points. `src` and `dst` must not overlap.
ORX_EXPORT void fft32x16(const int32_t* src, int32_t n, int32_t* dst);
// Turns the transform of n real samples, read as n / 2 points, into their spectrum of n points.
ORX_EXPORT void lastButterfly(int32_t* data, int32_t n);
// Turns points 0 to n / 2 of the spectrum of n real samples, words exchanged, into the n / 2 points whose transform
// is n / 2 times the samples: the odd one of each pair, then the even one.
ORX_EXPORT void ifftFirstButterfly(int32_t* data, int32_t n);

// A point, with its first word in the low half, times a twiddle factor.
ORX_EXPORT uint64_t L_cmult32x16(uint64_t point, int32_t twiddle);
// Butterflies on consecutive points. The second multiplies the outputs 1 and 3 of the first by i.
ORX_EXPORT void Radix4BTFLYsc32(int32_t* points);
ORX_EXPORT void Radix4BTFLYxv3sc32(int32_t* points);
ORX_EXPORT void Radix2BTFLYsc32(int32_t* points);

ORX_EXPORT int32_t satu8(int32_t value);
ORX_EXPORT int32_t sats16(int32_t value);
ORX_EXPORT float fix2float(int32_t value, int16_t fractionBits);
ORX_EXPORT uint32_t bitrev(uint32_t value, int32_t bits);

}  // namespace orx::transforms
