// The wavelet filters on lines. A filter turns the values around x[0] and x[1], an even and an odd position, into a
// `first` and a `second` result: the low-pass and the high-pass coefficient in analysis, the even and the odd sample
// in synthesis. The last value of an odd line gives one more first result, `lone`. All sums fit 32 bits.
#pragma once

#include <type_traits>

#include "support/arithmetic.h"
#include "support/image.h"

namespace orx::transforms {

inline constexpr int16_t kInverseSqrt2 = 23170;  // Q15.

constexpr int32_t fromQ15(int32_t sum) { return (sum + (1 << 14)) >> 15; }
constexpr int32_t fromQ14(int32_t sum) { return (sum + (1 << 13)) >> 14; }

struct Haar {
  static constexpr Index kMargin = 0;

  static int32_t first(const auto* x) { return fromQ15((x[0] + x[1]) * kInverseSqrt2); }
  static int32_t second(const auto* x) { return fromQ15((x[0] - x[1]) * kInverseSqrt2); }
};

struct HaarAnalysis : Haar {
  static constexpr bool kSynthesis = false;
  static int32_t lone(const auto* x) { return fromQ15(2 * x[0] * kInverseSqrt2); }
};

struct HaarSynthesis : Haar {
  static constexpr bool kSynthesis = true;
  static int32_t lone(const auto* x) { return fromQ15(x[0] * kInverseSqrt2); }
};

// The 5/3 pair. Analysis and synthesis use the same two filters with their roles exchanged.
struct LeGall {
  static constexpr Index kMargin = 2;

  // sqrt 2 times 3/4, 1/4 and 1/8, in Q14.
  static constexpr int16_t kCentreTap = 17378, kNearTap = 5793, kFarTap = 2896;
  static constexpr int16_t kSideTap = kInverseSqrt2 / 2;

  static int32_t fiveTaps(const int16_t* x) {
    return fromQ14(x[0] * kCentreTap + (x[-1] + x[1]) * kNearTap - (x[-2] + x[2]) * kFarTap);
  }
  static int32_t threeTaps(const int16_t* x) { return fromQ15(x[0] * kInverseSqrt2 - (x[-1] + x[1]) * kSideTap); }
};

struct LeGallAnalysis : LeGall {
  static constexpr bool kSynthesis = false;
  static int32_t first(const int16_t* x) { return fiveTaps(x); }
  static int32_t second(const int16_t* x) { return threeTaps(x + 1); }
  static int32_t lone(const int16_t* x) { return first(x); }
};

struct LeGallSynthesis : LeGall {
  static constexpr bool kSynthesis = true;
  static int32_t first(const int16_t* x) { return threeTaps(x); }
  static int32_t second(const int16_t* x) { return fiveTaps(x + 1); }
  static int32_t lone(const int16_t* x) { return first(x); }
};

// The lines in a buffer that has the filter's margins around each.
template <class Filter>
Image<int16_t> linesIn(int16_t* buffer, Index n, Index count) {
  return Image(buffer, n + 2 * Filter::kMargin, count).crop(Filter::kMargin, 0, n, count);
}

// The same, after mirroring each line into its margins.
template <class Filter>
Image<const int16_t> withMargins(int16_t* buffer, Index n, Index count) {
  const Image<int16_t> lines = linesIn<Filter>(buffer, n, count);
  if (Filter::kMargin == 0 || n == 0) return lines;
  for (Index j = 0; j < count; ++j) {
    int16_t* const x = lines.row(j);
    if (n == 1) {
      // A single sample is a constant signal, whose high-pass coefficients are 0.
      x[-2] = x[2] = x[0];
      x[-1] = x[1] = Filter::kSynthesis ? 0 : x[0];
    } else {
      // In this order a line of two is reflected twice.
      x[-1] = x[1];
      x[n] = x[n - 2];
      x[n + 1] = x[n - 3];
      x[-2] = x[2];
    }
  }
  return lines;
}

// The results of pair i of line j go to data[i * step + j], and `toSecond` elements further.
template <class T>
struct Outputs {
  T* data;
  Index step;
  Index toSecond;
};

// All first results, then all second ones.
template <class T>
Outputs<T> halves(T* dst, Index n, Index step) {
  return {dst, step, (n + 1) / 2 * step};
}

template <class T>
Outputs<T> alternating(T* dst, Index pairStep) {
  return {dst, pairStep, (pairStep + 1) / 2};
}

// Filters the lines from pair `begin` to their end. Pixels saturate; coefficients wrap.
template <class Filter, int kLines, class Out, class In>
void filterPairsFrom(Index begin, Outputs<Out> dst, Image<const In> lines) {
  const auto narrow = [](int32_t value) {
    return std::is_same_v<Out, uint8_t> ? saturate<Out>(value) : static_cast<Out>(value);
  };
  const Index pairs = lines.width / 2;
  for (Index i = begin; i < pairs; ++i) {
    for (Index j = 0; j < kLines; ++j) {
      const In* const x = lines.row(j) + 2 * i;
      const Out first = narrow(Filter::first(x)), second = narrow(Filter::second(x));
      dst.data[i * dst.step + j] = first;
      dst.data[i * dst.step + dst.toSecond + j] = second;
    }
  }
  if (lines.width % 2 == 0) return;
  for (Index j = 0; j < kLines; ++j) dst.data[pairs * dst.step + j] = narrow(Filter::lone(lines.row(j) + 2 * pairs));
}

}  // namespace orx::transforms
