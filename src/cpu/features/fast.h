// The ring and the segment test of the FAST detectors.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "support/arithmetic.h"
#include "support/export.h"
#include "support/image.h"

namespace orx {

// The 16 byte offsets of the ring for a row stride, modulo 2^32.
ORX_EXPORT void make_offsets(int32_t* offsets, uint32_t rowStride);

namespace features {

inline constexpr int kRingRadius = 3;
inline constexpr int kRingSize = 16;

// The ring starts below the centre and runs through the right. Positions k and k + 8 are opposite.
inline constexpr int kRingX[kRingSize] = {0, 1, 2, 3, 3, 3, 2, 1, 0, -1, -2, -3, -3, -3, -2, -1};
constexpr Index ringOffset(int k, Index stride) { return kRingX[(k + 4) % kRingSize] * stride + kRingX[k]; }

template <class Offset = Index>
constexpr std::array<Offset, kRingSize> ringOffsets(Index stride) {
  std::array<Offset, kRingSize> offsets;
  for (int k = 0; k < kRingSize; ++k) offsets[k] = static_cast<Offset>(ringOffset(k, stride));
  return offsets;
}

constexpr uint8_t clampBarrier(int32_t barrier) { return saturate<uint8_t>(barrier); }

// Whether a circle of 16 bits has kArc adjacent ones set.
template <int kArc>
constexpr bool hasArc(uint32_t circle) {
  uint32_t runs = circle | circle << kRingSize;
  for (int length = 1; length < 8; length *= 2) runs &= runs >> length;
  return (runs & runs >> (kArc - 8)) != 0;
}

// The segment test: whether kArc adjacent ring pixels are all brighter, or all darker, by more than `barrier`.
template <int kArc, class Offset>
bool isCorner(const uint8_t* centre, const Offset* offsets, int barrier) {
  const int low = *centre - barrier, high = *centre + barrier;

  // An arc holds a pixel of every opposite pair, so most centres fail on the first two pairs.
  for (const int k : {0, 4, 2, 6}) {
    const int a = centre[offsets[k]], b = centre[offsets[k + 8]];
    if (std::min(a, b) >= low && std::max(a, b) <= high) return false;
  }

  uint32_t brighter = 0, darker = 0;
  for (int k = 0; k < kRingSize; ++k) {
    brighter |= uint32_t{centre[offsets[k]] > high} << k;
    darker |= uint32_t{centre[offsets[k]] < low} << k;
  }
  return hasArc<kArc>(brighter) || hasArc<kArc>(darker);
}

}  // namespace features
}  // namespace orx
