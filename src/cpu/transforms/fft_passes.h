// The passes of the one-dimensional transforms, over a lane type L such as ScalarLanes.
#pragma once

#include <array>
#include <bit>

#include "cpu/transforms/fft_core.h"
#include "support/arithmetic.h"

namespace orx::transforms {

// Points that lie `step` words apart. Those of the neighbouring columns follow each of them.
template <class Word>
struct Points {
  Word* first;
  Index step = 2;

  Word* operator[](Index i) const { return first + i * step; }
  Points column(Index c) const { return {first + 2 * c, step}; }
};

constexpr int log2Of(Index powerOfTwo) { return std::countr_zero(static_cast<uint64_t>(powerOfTwo)); }

// Calls visit(c) with the first column of each Value.
template <class L, class Visit>
[[gnu::always_inline]] inline void forEachColumn(Visit&& visit) {
  for (Index c = 0; c < L::kColumns; c += L::kLanes) visit(c);
}

template <class L>
struct Butterflies {
  using Value = typename L::Value;
  using Four = std::array<Value, 4>;
  using Triple = std::array<typename L::Factor, 3>;

  static Value add(Value a, Value b) { return {L::add(a.low, b.low), L::add(a.high, b.high)}; }
  static Value subtract(Value a, Value b) { return {L::subtract(a.low, b.low), L::subtract(a.high, b.high)}; }
  static Value differenceTimesI(Value a, Value b) {
    return {L::negatedDifference(a.high, b.high), L::subtract(a.low, b.low)};
  }

  static Four load(Points<const int32_t> legs) {
    return {L::load(legs[0]), L::load(legs[1]), L::load(legs[2]), L::load(legs[3])};
  }
  static void store(Points<int32_t> legs, const Four& y) {
    L::store(legs[0], y[0]);
    L::store(legs[1], y[1]);
    L::store(legs[2], y[2]);
    L::store(legs[3], y[3]);
  }
  // The inputs of a butterfly of the first pass, which does the bit reversal as it reads.
  static Four loadReversed(Points<const int32_t> src, Index n, Index first) {
    const Four x = load({src[first], n / 4 * src.step});
    return {x[0], x[2], x[1], x[3]};
  }

  static void radix2(const int32_t* x0, const int32_t* x1, int32_t* y0, int32_t* y1) {
    const Value a = L::load(x0), b = L::load(x1);
    L::store(y0, add(a, b));
    L::store(y1, subtract(a, b));
  }

  static Four plain(const Four& x) {
    const Value a = add(x[0], x[1]), b = subtract(x[0], x[1]);
    const Value c = add(x[2], x[3]), id = differenceTimesI(x[2], x[3]);
    return {add(a, c), subtract(b, id), subtract(a, c), add(b, id)};
  }

  // Outputs 1 and 3 are i times the plain ones. The factor -i in their twiddles takes that back.
  static Four rotated(const Four& x) {
    const Value a = add(x[0], x[1]), ib = differenceTimesI(x[0], x[1]);
    const Value c = add(x[2], x[3]), d = subtract(x[2], x[3]);
    return {add(a, c), add(d, ib), subtract(a, c), subtract(ib, d)};
  }

  static Four twiddled(const Four& x, const Triple& w) {
    const Four y = rotated(x);
    return {y[0], L::multiply(y[1], w[1]), L::multiply(y[2], w[0]), L::multiply(y[3], w[2])};
  }

  static Triple triple(Index group) {
    const uint32_t* const w = &Wtwiddles[3 * group];
    return {L::factor(w[0]), L::factor(w[1]), L::factor(w[2])};
  }
};

// The in-place passes that follow the first one; n is at least 4. The last needs no twiddles.
template <class L>
void laterPasses(Points<int32_t> data, Index n) {
  using B = Butterflies<L>;
  const auto forEachButterfly = [&](Index begin, Index span, auto&& butterfly) {
    for (Index j = begin; j < begin + span; j += L::kAlong) {
      forEachColumn<L>([&](Index c) { butterfly(data.column(c)[j], span * data.step); });
    }
  };

  Index span = 4;
  for (; 4 * span < n; span *= 4) {
    for (Index group = 0; group * 4 * span < n; ++group) {
      const typename B::Triple w = B::triple(group);
      forEachButterfly(group * 4 * span, span, [&](int32_t* p, Index step) {
        B::store({p, step}, B::twiddled(B::load({p, step}), w));
      });
    }
  }
  if (4 * span == n) {
    forEachButterfly(0, span, [](int32_t* p, Index step) { B::store({p, step}, B::plain(B::load({p, step}))); });
  } else if (2 * span == n) {
    forEachButterfly(0, span, [](int32_t* p, Index step) { B::radix2(p, p + step, p, p + step); });
  }
}

// The complex transform of n points in each of L's columns.
template <class L>
[[gnu::flatten]] void transformPoints(Points<const int32_t> src, Index n, Points<int32_t> dst) {
  static_assert(L::kAlong == 1);
  using B = Butterflies<L>;
  if (n == 1) {
    forEachColumn<L>([&](Index c) { L::store(dst.column(c)[0], L::load(src.column(c)[0])); });
  } else if (n == 2) {
    forEachColumn<L>(
        [&](Index c) { B::radix2(src.column(c)[0], src.column(c)[1], dst.column(c)[0], dst.column(c)[1]); });
  } else if (n >= 4) {
    for (Index group = 0; group < n / 4; ++group) {
      const Index first = reverseBits(group, log2Of(n / 4));
      const typename B::Triple w = B::triple(group);
      forEachColumn<L>([&](Index c) {
        B::store({dst.column(c)[4 * group], dst.step}, B::twiddled(B::loadReversed(src.column(c), n, first), w));
      });
    }
    laterPasses<L>(dst, n);
  }
}

enum class WordOrder { kRealFirst, kExchanged };

template <class L, WordOrder kOrder>
typename L::Value conjugate(typename L::Value x) {
  if constexpr (kOrder == WordOrder::kRealFirst) return {x.low, L::negate(x.high)};
  return {L::negate(x.low), x.high};
}

// Where a Value lies whose lanes, reversed, are the points `last`, `last` - 1, ... of a sequence.
template <class L>
int32_t* endingAt(Points<int32_t> data, Index last) {
  return data[last - (L::kAlong - 1)];
}

// The step between the spectrum of n real samples and the transform of their n / 2 pairs, for the points k and
// n / 2 - k with k > 0. It is the same in both directions.
template <class L, WordOrder kOrder>
void splitPairs(Points<int32_t> data, Index n) {
  using B = Butterflies<L>;
  using Value = typename L::Value;
  const auto backwards = [](Value x) { return L::kAlong > 1 ? L::reverse(x) : x; };
  const Index distance = kMaxPoints >> log2Of(n);
  for (Index k = 1; k <= n / 4; k += L::kAlong) {
    const typename L::Factor w = L::factors(&Wtwiddles2[k * distance], distance);
    forEachColumn<L>([&](Index c) {
      int32_t* const own = data.column(c)[k];
      int32_t* const partner = endingAt<L>(data.column(c), n / 2 - k);
      const Value x = L::load(own), y = conjugate<L, kOrder>(backwards(L::load(partner)));
      const Value even = {L::halfSum(x.low, y.low), L::halfSum(x.high, y.high)};
      const Value odd = L::multiplyInSplit({L::halfDifference(x.low, y.low), L::halfDifference(x.high, y.high)}, w);
      // Point n / 4 is its own partner, and keeps the second of these.
      L::store(partner, backwards(conjugate<L, kOrder>(B::add(even, odd))));
      L::store(own, B::subtract(even, odd));
    });
  }
}

// See lastButterfly.
template <class L>
[[gnu::flatten]] void unfoldSpectrum(int32_t* words, Index n) {
  static_assert(L::kColumns == 1);
  if (n < 2) return;
  const Points<int32_t> data{words};
  const auto [even, odd] = loadUnaligned<std::array<int32_t, 2>>(data[0]);
  storeUnaligned(data[0], std::array{wrappingAdd(even, odd), 0});
  storeUnaligned(data[n / 2], std::array{wrappingSub(even, odd), 0});
  splitPairs<L, WordOrder::kRealFirst>(data, n);
  // A last Value may take in point n / 2, which is real and its own mirror image.
  for (Index k = 1; k < n / 2; k += L::kAlong) {
    L::store(endingAt<L>(data, n - k), L::reverse(conjugate<L, WordOrder::kRealFirst>(L::load(data[k]))));
  }
}

// See ifftFirstButterfly.
template <class L>
[[gnu::flatten]] void foldSpectrum(Points<int32_t> data, Index n) {
  using One = typename L::OnePoint;
  if (n < 2) return;
  forEachColumn<L>([&](Index c) {
    const auto first = One::load(data.column(c)[0]).high, middle = One::load(data.column(c)[n / 2]).high;
    One::store(data.column(c)[0], {One::halfDifference(first, middle), One::halfSum(first, middle)});
  });
  splitPairs<L, WordOrder::kExchanged>(data, n);
}

}  // namespace orx::transforms
