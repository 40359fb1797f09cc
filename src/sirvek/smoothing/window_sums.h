// The vector steps of the window filters: column sums, sums along the row, and the scaling to pixels.
#pragma once

#include <array>
#include <type_traits>

#include "cpu/smoothing/window_filter.h"
#include "sirvek/common/rows.h"

namespace orx::smoothing {

// The 11x11 box with the exactly rounded mean.
struct ExactBox11 : Box<11> {
  static Pixel finish(uint32_t sum) { return static_cast<Pixel>((sum + kArea / 2) / kArea); }
};

// The narrowest lanes that hold a window sum. Of the 8-bit kernels, the 5x5 Gaussian reaches 65,280 and the 11x11
// box 30,855; only the 11x11 Gaussian needs more.
template <class Kernel>
using SumOf = std::conditional_t<sizeof(typename Kernel::Pixel) == 1 && Kernel::kWeights[1] <= 4, uint16_t, uint32_t>;

// A block is four registers of sums: 32 pixels of 16 bits, or 16 of 32 bits.
template <class Sum>
using Block = std::array<neon::Lanes<Sum>, 4>;

template <class Kernel>
using Rows = std::array<const typename Kernel::Pixel*, Kernel::kTaps>;

template <uint32_t kWeight>
uint16x8_t addWeighted(uint16x8_t sum, uint16x8_t value) {
  return kWeight == 1 ? sum + value : vmlaq_n_u16(sum, value, kWeight);
}
template <uint32_t kWeight>
uint32x4_t addWeighted(uint32x4_t sum, uint32x4_t value) {
  return kWeight == 1 ? sum + value : vmlaq_n_u32(sum, value, kWeight);
}

// Every kernel is symmetric and its outermost weights are 1. pair(i) is the sum of the taps i and kTaps - 1 - i.
template <class Kernel, class Pair>
auto sumOfPairs(Pair pair) {
  auto sum = pair(0);
  neon::unroll<Kernel::kRadius - 1>([&](auto i) { sum = addWeighted<Kernel::kWeights[i + 1]>(sum, pair(i + 1)); });
  return sum;
}

template <class Kernel, class Tap>
auto sumOfTaps(Tap tap) {
  const auto pairs = sumOfPairs<Kernel>([&](int i) { return tap(i) + tap(Kernel::kTaps - 1 - i); });
  return addWeighted<Kernel::kWeights[Kernel::kRadius]>(pairs, tap(Kernel::kRadius));
}

// The weighted sums down the columns of the block at x.
template <class Kernel>
Block<SumOf<Kernel>> columnSums(const Rows<Kernel>& rows, Index x) {
  using namespace neon;
  using Pixel = typename Kernel::Pixel;
  constexpr int kLast = Kernel::kTaps - 1, kCentre = Kernel::kRadius;
  constexpr uint32_t kCentreWeight = Kernel::kWeights[kCentre];

  Block<SumOf<Kernel>> sums;
  if constexpr (sizeof(SumOf<Kernel>) == 2) {
    unroll<2>([&](int half) {
      const auto row = [&](int i) { return load(rows[i] + x + 16 * half); };
      const auto low =
          sumOfPairs<Kernel>([&](int i) { return vaddl_u8(vget_low_u8(row(i)), vget_low_u8(row(kLast - i))); });
      const auto high = sumOfPairs<Kernel>([&](int i) { return vaddl_high_u8(row(i), row(kLast - i)); });
      sums[2 * half] = vmlal_u8(low, vget_low_u8(row(kCentre)), vdup_n_u8(kCentreWeight));
      sums[2 * half + 1] = vmlal_high_u8(high, row(kCentre), vdupq_n_u8(kCentreWeight));
    });
  } else if constexpr (std::is_same_v<Pixel, uint8_t>) {
    // Eleven taps. The outer six (at most 28,560) and the centre (64,260) fit 16 bits; the other four are widened.
    static_assert(Kernel::kTaps == 11);
    constexpr auto kWeights = Kernel::kWeights;
    const auto row = [&](int i) { return load(rows[i] + x); };
    const auto widen = [&](int first, auto pair, uint16x8_t centre) {
      const uint16x8_t outer = addWeighted<kWeights[2]>(addWeighted<kWeights[1]>(pair(0), pair(1)), pair(2));
      const uint32x4_t low = vaddl_u16(vget_low_u16(outer), vget_low_u16(centre)), high = vaddl_high_u16(outer, centre);
      sums[first] =
          vmlal_n_u16(vmlal_n_u16(low, vget_low_u16(pair(3)), kWeights[3]), vget_low_u16(pair(4)), kWeights[4]);
      sums[first + 1] = vmlal_high_n_u16(vmlal_high_n_u16(high, pair(3), kWeights[3]), pair(4), kWeights[4]);
    };
    widen(
        0, [&](int i) { return vaddl_u8(vget_low_u8(row(i)), vget_low_u8(row(kLast - i))); },
        vmull_u8(vget_low_u8(row(kCentre)), vdup_n_u8(kCentreWeight)));
    widen(
        2, [&](int i) { return vaddl_high_u8(row(i), row(kLast - i)); },
        vmull_high_u8(row(kCentre), vdupq_n_u8(kCentreWeight)));
  } else if constexpr (std::is_same_v<Pixel, int16_t>) {
    unroll<4>([&](int quarter) {
      const auto row = [&](int i) { return load<4>(rows[i] + x + 4 * quarter); };
      const auto pairs =
          sumOfPairs<Kernel>([&](int i) { return vreinterpretq_u32_s32(vaddl_s16(row(i), row(kLast - i))); });
      sums[quarter] = vreinterpretq_u32_s32(vmlal_n_s16(vreinterpretq_s32_u32(pairs), row(kCentre), kCentreWeight));
    });
  } else {
    unroll<4>([&](int quarter) {
      sums[quarter] = sumOfTaps<Kernel>([&](int i) { return vreinterpretq_u32_s32(load(rows[i] + x + 4 * quarter)); });
    });
  }
  return sums;
}

// The window sums of the block whose first window starts at `columns`.
template <class Kernel, class Sum>
Block<Sum> windowSums(const Sum* columns) {
  Block<Sum> sums;
  neon::unroll<4>([&](int quarter) {
    sums[quarter] = sumOfTaps<Kernel>([&](int i) { return neon::load(columns + quarter * 16 / sizeof(Sum) + i); });
  });
  return sums;
}

// Kernel::finish for sixteen 16-bit sums.
inline uint8x16_t finish(Binomial<uint8_t, 3>, uint16x8_t a, uint16x8_t b) {
  return vshrn_high_n_u16(vshrn_n_u16(a, 4), b, 4);
}
inline uint8x16_t finish(Binomial<uint8_t, 5>, uint16x8_t a, uint16x8_t b) { return neon::narrowHigh(a, b); }

template <int kSide>
uint8x16_t finish(Box<kSide>, uint16x8_t a, uint16x8_t b) {
  constexpr uint32_t kReciprocal = Box<kSide>::kReciprocal;
  const auto mean = [](uint16x8_t sum) {
    if constexpr (kReciprocal % 2 == 0) {
      // The rounding doubling multiply computes (2 * sum * factor + 32768) >> 16.
      return vreinterpretq_u16_s16(vqrdmulhq_n_s16(vreinterpretq_s16_u16(sum), kReciprocal / 2));
    } else {
      // The doubling multiply gives (sum * factor) >> 15, and the rounding shift supplies the half.
      return vrshrq_n_u16(vreinterpretq_u16_s16(vqdmulhq_n_s16(vreinterpretq_s16_u16(sum), kReciprocal)), 1);
    }
  };
  return neon::narrow(mean(a), mean(b));
}

inline uint8x16_t finish(ExactBox11, uint16x8_t a, uint16x8_t b) {
  // n / 121 equals (n * 17332) >> 21 for every n up to 30,915.
  const auto mean = [](uint16x8_t sum) {
    return vqshrun_n_s16(vqdmulhq_n_s16(vreinterpretq_s16_u16(sum + vdupq_n_u16(60)), 17332), 6);
  };
  return vcombine_u8(mean(a), mean(b));
}

// The pixels of a block.
template <class Kernel>
uint8x16x2_t finish(Kernel kernel, const Block<uint16_t>& sums) {
  return {finish(kernel, sums[0], sums[1]), finish(kernel, sums[2], sums[3])};
}

inline uint8x16_t finish(Binomial<uint8_t, 11>, const Block<uint32_t>& sums) {
  return vshrn_high_n_u16(vshrn_n_u16(neon::narrowHigh(sums[0], sums[1]), 4), neon::narrowHigh(sums[2], sums[3]), 4);
}

inline int16x8x2_t finish(Binomial<int16_t, 5>, const Block<uint32_t>& sums) {
  const auto pixels = [&](int i) {
    return vreinterpretq_s16_u16(vshrn_high_n_u32(vshrn_n_u32(sums[i], 8), sums[i + 1], 8));
  };
  return {pixels(0), pixels(2)};
}

inline int32x4x4_t finish(Binomial<int32_t, 5>, const Block<uint32_t>& sums) {
  const auto pixels = [&](int i) { return vshrq_n_s32(vreinterpretq_s32_u32(sums[i]), 8); };
  return {pixels(0), pixels(1), pixels(2), pixels(3)};
}

}  // namespace orx::smoothing
