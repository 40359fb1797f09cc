// The NEON form of sumRun.
#pragma once

#include "cpu/statistics/sums.h"
#include "sirvek/common/rows.h"

namespace orx::statistics {

// At most this many pixels, two per 16-bit lane and step, are summed before a lane could wrap.
inline constexpr Index kLongestVectorRun = 2048;

// For a multiple of 8 pixels, up to kLongestVectorRun.
[[gnu::always_inline]] inline Sums sumShortRun(const uint8_t* run, Index count) {
  uint16x8_t pixels = {};
  uint32x4_t lowSquares = {}, highSquares = {};
  const auto add = [&](uint8x16_t v) {
    pixels = vpadalq_u8(pixels, v);
    lowSquares = vpadalq_u16(lowSquares, vmull_u8(vget_low_u8(v), vget_low_u8(v)));
    highSquares = vpadalq_u16(highSquares, vmull_high_u8(v, v));
  };
  for (; count >= 64; count -= 64, run += 64) neon::unroll<4>([&](int i) { add(neon::load(run + 16 * i)); });
  for (; count >= 16; count -= 16, run += 16) add(neon::load(run));
  if (count > 0) add(vcombine_u8(neon::load<8>(run), uint8x8_t{}));
  return {vaddlvq_u16(pixels), vaddvq_u32(lowSquares + highSquares)};
}

inline Sums sumRunVector(const uint8_t* run, Index count) {
  Sums sums;
  for (; count > kLongestVectorRun; count -= kLongestVectorRun, run += kLongestVectorRun) {
    sums += sumShortRun(run, kLongestVectorRun);
  }
  const Index whole = count & ~Index{7};
  sums += sumShortRun(run, whole);
  return sums += sumRun(run + whole, count & 7);
}

}  // namespace orx::statistics
