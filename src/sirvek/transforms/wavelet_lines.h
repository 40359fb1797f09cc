// The NEON line kernel of the wavelet transforms. It filters eight pairs of each line at a time.
#pragma once

#include <concepts>
#include <tuple>

#include "cpu/transforms/wavelet.h"
#include "sirvek/common/rows.h"
#include "sirvek/common/transpose.h"

namespace orx::transforms {

// Turns each line of value pairs into two results per pair, a first and a second. filter() settles
// how many pairs go through vectors, sends them to the filterBlock overload that matches the
// Filter type, and leaves the remaining pairs to filterPairsFrom. Results of a single line with a
// fitting step are stored as whole vectors; the others go through filterToColumns and
// storeColumns, which put the results of neighbouring lines side by side. The LeGall filters also
// read the pairs before and after their own, so the two values in front of each line must be
// readable.
class VectorLines {
 public:
  template <class Filter, int kLines, class Out, class In>
  [[gnu::flatten, gnu::noinline]] static void filter(const Outputs<Out> dst, const Image<const In> lines) {
    const Index pairs = vectorPairs<Filter>(lines.width);
    const auto forEachBlock = [&](auto store) {
      neon::forEachBlock<kBlock>(0, pairs, [&](Index i) {
        store(dst.data + i * dst.step, filterBlock<kBlock>(Filter(), lines.data + 2 * i));
      });
    };
    // Here pairs is 0 or 4, since vectorPairs gives multiples of four.
    if (pairs < kBlock) {
      if (pairs > 0) filterToColumns<Filter, kLines, kBlock / 2>(dst, lines, 0);
    } else if (kLines == 1 && !Filter::kSynthesis && dst.step == 1) {
      // With a step of 1 the first results lie next to each other, and so do the second ones from
      // toSecond on, so no scattering is needed.
      forEachBlock([&](Out* first, Pairs results) {
        neon::store(first, narrow<Out>(results.first));
        neon::store(first + dst.toSecond, narrow<Out>(results.second));
      });
    } else if (kLines == 1 && Filter::kSynthesis && dst.step == 2) {
      forEachBlock([](Out* first, Pairs results) {
        // Zipping puts the two results of a pair next to each other, so 16 values in a row cover
        // eight pairs.
        neon::store(first, narrow<Out>(vzip1q_s16(results.first, results.second)));
        neon::store(first + kBlock, narrow<Out>(vzip2q_s16(results.first, results.second)));
      });
    } else {
      neon::forEachBlock<kBlock>(0, pairs, [&](Index i) { filterToColumns<Filter, kLines, kBlock>(dst, lines, i); });
    }
    // The tail starts at pairs, so the blocks above have to cover all of them, also when the count
    // is 12 and no multiple of eight.
    filterPairsFrom<Filter, kLines>(pairs, dst, lines);
  }

  static void reportMissing(const char* /*buffer*/, std::source_location /*where*/) {}

 private:
  static constexpr int kBlock = 8;

  struct Pairs {
    int16x8_t first, second;
  };

  // Whole half blocks. Where they end is part of the results: beyond 16 bits they saturate, while the tail wraps.
  template <class Filter>
  static Index vectorPairs(Index n) {
    // n counts values, not pairs: a width of 22 gives 22 / 8 * 4 = 8 pairs, and the other three go
    // to the tail.
    const Index whole = n / 8 * 4;
    // This filter reads one pair past its block. At a width of 16, a block of eight would read
    // values 2 to 17; with four pairs held back, it stops at value 9.
    return std::is_same_v<Filter, LeGallAnalysis> ? std::max<Index>(whole - 4, 0) : whole;
  }

  // The even and the odd values of kPairs pairs; a half block is there twice.
  template <int kPairs>
  static Pairs loadPairs(const int16_t* x) {
    // A half block loads the same eight values twice instead of reading beyond them.
    const int16x8_t a = vld1q_s16(x), b = vld1q_s16(x + (kPairs == kBlock ? 8 : 0));
    return {vuzp1q_s16(a, b), vuzp2q_s16(a, b)};
  }
  template <int kPairs>
  static Pairs loadPairs(const uint8_t* x) {
    // Each 16-bit lane holds a pair with the even value in its low byte: 10, 20 is 0x140a, which
    // the mask and the shift split again.
    const uint16x8_t pairs = vreinterpretq_u16_u8(kPairs == kBlock ? vld1q_u8(x) : vcombine_u8(vld1_u8(x), vld1_u8(x)));
    return {vreinterpretq_s16_u16(pairs & 0xff), vreinterpretq_s16_u16(pairs >> 8)};
  }

  // The sum and the difference wrap in 16 bits, which the coefficients of an 8-bit image never reach.
  template <int kPairs>
  static Pairs filterBlock(Haar, const auto* x) {
    const Pairs pairs = loadPairs<kPairs>(x);
    const uint16x8_t a = vreinterpretq_u16_s16(pairs.first), b = vreinterpretq_u16_s16(pairs.second);
    // The multiplication gives (sum * tap + 2^14) >> 15, so the tap has 15 fraction bits. A tap of
    // 16384 would turn 5 into 3.
    const auto scale = [](uint16x8_t sum) { return vqrdmulhq_n_s16(vreinterpretq_s16_u16(sum), kInverseSqrt2); };
    return {scale(a + b), scale(a - b)};
  }

  // A weighted sum in 32 bits.
  struct Sum {
    Sum(int16x8_t x, int16_t tap) : low(vmull_n_s16(vget_low_s16(x), tap)), high(vmull_high_n_s16(x, tap)) {}

    // Multiplies a and b separately, because their sum may not fit 16 bits: 30000 + 30000 does
    // not.
    Sum& plus(int16x8_t a, int16x8_t b, int16_t tap) {
      low = vmlal_n_s16(vmlal_n_s16(low, vget_low_s16(a), tap), vget_low_s16(b), tap);
      high = vmlal_high_n_s16(vmlal_high_n_s16(high, a, tap), b, tap);
      return *this;
    }
    template <int kBits>
    int16x8_t rounded() const {
      // Rounds halves up and saturates to 16 bits: with 14 bits, 24576 stands for 1.5 and becomes
      // 2.
      return vqrshrn_high_n_s32(vqrshrn_n_s32(low, kBits), high, kBits);
    }

    int32x4_t low, high;
  };

  // Taps with 14 fraction bits can reach almost 2 in an int16_t, those of threeTaps with 15 bits
  // only almost 1.
  static int16x8_t fiveTaps(int16x8_t a, int16x8_t b, int16x8_t centre, int16x8_t d, int16x8_t e) {
    return Sum(centre, LeGall::kCentreTap).plus(b, d, LeGall::kNearTap).plus(a, e, -LeGall::kFarTap).rounded<14>();
  }
  static int16x8_t threeTaps(int16x8_t a, int16x8_t centre, int16x8_t c) {
    return Sum(centre, kInverseSqrt2).plus(a, c, -LeGall::kSideTap).rounded<15>();
  }

  template <int kPairs, std::derived_from<LeGall> Filter>
  static Pairs filterBlock(Filter, const int16_t* x) {
    // The neighbours come from overlapping loads, two values to either side.
    const Pairs before = loadPairs<kPairs>(x - 2), own = loadPairs<kPairs>(x), after = loadPairs<kPairs>(x + 2);
    if constexpr (Filter::kSynthesis) {
      // The first result is centred on the even value and the second on the odd one. Analysis has
      // the same centres but swaps the filter lengths.
      return {threeTaps(before.second, own.first, own.second),
              fiveTaps(before.second, own.first, own.second, after.first, after.second)};
    } else {
      return {fiveTaps(before.first, before.second, own.first, own.second, after.first),
              threeTaps(own.first, own.second, after.first)};
    }
  }

  template <class Out>
  static neon::Lanes<Out, kBlock> narrow(int16x8_t results) {
    if constexpr (std::is_same_v<Out, uint8_t>) {
      // Clamps to 0 .. 255: -3 becomes 0 and 300 becomes 255.
      return vqmovun_s16(results);
    } else {
      return results;
    }
  }

  // Filters kPairs pairs of each line, from pair i on.
  template <class Filter, int kLines, int kPairs, class Out, class In>
  static void filterToColumns(const Outputs<Out>& dst, const Image<const In>& lines, Index i) {
    neon::Lanes<Out, kBlock> first[kLines], second[kLines];
    neon::unroll<kLines>([&](int j) {
      const Pairs results = filterBlock<kPairs>(Filter(), lines.row(j) + 2 * i);
      first[j] = narrow<Out>(results.first);
      second[j] = narrow<Out>(results.second);
    });
    // For a half block only the first four results are stored, so the repeated ones are dropped.
    storeColumns<kPairs>(dst.data + i * dst.step, dst.step, first);
    storeColumns<kPairs>(dst.data + i * dst.step + dst.toSecond, dst.step, second);
  }

  // Interleaves the lines, so that one store writes a result of each.
  template <int kCount, class Out, class Vector, int kLines>
  static void storeColumns(Out* dst, Index step, Vector (&lines)[kLines]) {
    neon::unroll<std::countr_zero(unsigned{kLines})>([&](int) {
      Vector mixed[kLines];
      neon::unroll<kLines / 2>([&](int j) {
        mixed[2 * j] = neon::interleave<0>(lines[j], lines[j + kLines / 2]);
        mixed[2 * j + 1] = neon::interleave<1>(lines[j], lines[j + kLines / 2]);
      });
      // Copied back only after the whole round, which still reads the old lines.
      neon::unroll<kLines>([&](int j) { lines[j] = mixed[j]; });
    });
    using Row =
        std::tuple_element_t<std::countr_zero(kLines * sizeof(Out)), std::tuple<uint8_t, uint16_t, uint32_t, uint64_t>>;
    // One Row element spans a result of each line, at most eight bytes; the tuple has no type for
    // more.
    typedef Row Rows __attribute__((vector_size(sizeof(Vector))));
    constexpr int kRows = kBlock / kLines;
    // With four lines a vector holds two rows, so row 5 is element 1 of vector 2.
    neon::unroll<kCount>(
        [&](int y) { storeUnaligned<Row>(dst + y * step, reinterpret_cast<Rows>(lines[y / kRows])[y % kRows]); });
  }
};

}  // namespace orx::transforms
