// Gaussian halving. Pixel (x, y) is the binomially weighted mean around source pixel (2x, 2y); at the frame the
// kernel is cut to the image, and the sum divided by the weights that remain.
#pragma once

#include <array>
#include <utility>

#include "cpu/scaling/images.h"
#include "support/arithmetic.h"

namespace orx::scaling {

// The destination that goes with a source; packed for a stride of 0.
template <class T>
Image<T> halfOf(Image<const T> src, T* dst, uint32_t stride = 0) {
  return viewOf(dst, (src.width + 1) / 2, (src.height + 1) / 2, stride);
}

// The strided 8-bit bodies write nothing for other sources.
inline bool isLargeEnoughToHalve(Source src) { return src.height == 2 || (src.width >= 3 && src.height >= 3); }

// ---- Kernels: weigh() sums along one direction; whole() and cut() make a pixel of a sum over both ----

struct Binomial5 {
  static constexpr int kTaps = 5;

  template <class V>
  static V weigh(const std::array<V, kTaps>& v) {
    return (v[0] + v[4]) + 4 * (v[1] + v[3]) + (4 * v[2] + v[2] + v[2]);
  }

  // About 1 / weight. The eight digits are part of the results: those of 110 lie below the true value, and round
  // halves down. Sources of one or two columns, and other weights, take the true reciprocal.
  static double reciprocal(int weight, Index srcWidth) {
    static constexpr std::pair<int, double> kConstants[] = {
        {176, 0.0056818184}, {240, 0.0041666669}, {121, 0.0082644625}, {165, 0.0060606059},
        {225, 0.0044444446}, {160, 0.0062500001}, {110, 0.0090909088}, {150, 0.0066666668}};
    for (const auto& [divisor, constant] : kConstants) {
      if (divisor == weight && srcWidth > 2) return constant;
    }
    return 1.0 / weight;
  }
};

struct Gaussian5U8 : Binomial5 {
  using Pixel = uint8_t;
  using Sum = uint32_t;

  static Pixel whole(Sum sum) { return (sum + 128) >> 8; }
  static Pixel cut(Sum sum, int weight, Index srcWidth) {
    return saturate<Pixel>(sum * reciprocal(weight, srcWidth) + 0.5);
  }
};

struct Gaussian5F32 : Binomial5 {
  using Pixel = float;
  using Sum = float;

  static auto whole(auto sum) { return sum * (1.0f / 256); }
  static Pixel cut(Sum sum, int weight, Index srcWidth) { return sum * reciprocal(weight, srcWidth); }
};

struct Gaussian3U8 {
  using Pixel = uint8_t;
  using Sum = uint32_t;
  static constexpr int kTaps = 3;

  template <class V>
  static V weigh(const std::array<V, kTaps>& v) {
    return v[0] + 2 * v[1] + v[2];
  }

  static Pixel whole(Sum sum) { return (sum + 8) >> 4; }
  // The constants lie just below 1/9 and 1/12, so twelfths round their halves down.
  static Pixel cut(Sum sum, int weight, Index /*srcWidth*/) {
    return saturate<Pixel>(static_cast<float>(sum) * (weight == 9 ? 0.1111111f : 0.0833333f) + 0.5f);
  }
};

// ---- The driver ----

// The weighted sum of value(i) for the taps around `centre` that lie in 0 .. size - 1.
template <class Kernel, class Value>
auto weighInside(Index centre, Index size, Value value) {
  std::array<decltype(value(0)), Kernel::kTaps> taps{};
#pragma GCC unroll 5
  for (int tap = 0; tap < Kernel::kTaps; ++tap) {
    const Index i = centre - Kernel::kTaps / 2 + tap;
    if (i >= 0 && i < size) taps[tap] = value(i);
  }
  return Kernel::weigh(taps);
}

template <class Kernel>
int weightInside(Index centre, Index size) {
  return weighInside<Kernel>(centre, size, [](Index) { return 1; });
}

// Makes pixels 1 .. end - 1 of a row, whose taps lie between its ends. Each column sum is formed once.
template <class Kernel, class ColumnSum, class Finish>
[[gnu::flatten]] void slideAlongRow(ColumnSum columnSum, Finish finish, typename Kernel::Pixel* out, Index end) {
  constexpr int kTaps = Kernel::kTaps, kRadius = kTaps / 2;
  std::array<typename Kernel::Sum, kTaps> sums{};
  for (int tap = 2; tap < kTaps; ++tap) sums[tap] = columnSum(tap - kRadius);
  for (Index x = 1; x < end; ++x) {
    for (int tap = 2; tap < kTaps; ++tap) sums[tap - 2] = sums[tap];
    sums[kTaps - 2] = columnSum(2 * x + kRadius - 1);
    sums[kTaps - 1] = columnSum(2 * x + kRadius);
    out[x] = finish(Kernel::weigh(sums));
  }
}

// The source rows of a destination row that has all of them.
template <class Kernel>
struct WindowRows {
  using Pixel = typename Kernel::Pixel;
  using Sum = typename Kernel::Sum;

  std::array<const Pixel*, Kernel::kTaps> rows;

  Sum columnSum(Index column) const {
    std::array<Sum, Kernel::kTaps> taps;
    for (int tap = 0; tap < Kernel::kTaps; ++tap) taps[tap] = rows[tap][column];
    return Kernel::weigh(taps);
  }
};

// Pixels 1 .. end - 1 of such a row: those whose kernels are whole.
template <class Kernel>
void halveInterior(const WindowRows<Kernel> window, typename Kernel::Pixel* out, Index end) {
  slideAlongRow<Kernel>([window](Index column) { return window.columnSum(column); },
                        [](typename Kernel::Sum sum) { return Kernel::whole(sum); }, out, end);
}

// Makes the pixels at the ends of a row, given the sums and the weight of its columns.
template <class Kernel, class ColumnSum>
[[gnu::flatten]] void halveRowEnds(ColumnSum columnSum, int columnWeight, Index srcWidth, typename Kernel::Pixel* out,
                                   Index interiorEnd) {
  const auto make = [&](Index x) {
    const int weight = columnWeight * weightInside<Kernel>(2 * x, srcWidth);
    out[x] = Kernel::cut(weighInside<Kernel>(2 * x, srcWidth, columnSum), weight, srcWidth);
  };
  make(0);
  if (interiorEnd > 0 && 2 * interiorEnd < srcWidth) make(interiorEnd);
}

// `interior` is halveInterior or its like.
template <class Kernel, class Pixel = typename Kernel::Pixel>
void halve(std::type_identity_t<Image<const Pixel>> src, Image<Pixel> dst,
           void (*interior)(WindowRows<Kernel>, Pixel*, Index)) {
  using Sum = typename Kernel::Sum;
  constexpr int kRadius = Kernel::kTaps / 2, kRowWeight = 1 << (Kernel::kTaps - 1);
  if (dst.width == 0) return;
  const Index endX = (src.width - kRadius + 1) / 2, endY = (src.height - kRadius + 1) / 2;
  for (Index y = 0; y < dst.height; ++y) {
    const int columnWeight = weightInside<Kernel>(2 * y, src.height);
    if (y > 0 && y < endY) {
      WindowRows<Kernel> window;
      for (int tap = 0; tap < Kernel::kTaps; ++tap) window.rows[tap] = src.row(2 * y - kRadius + tap);
      halveRowEnds<Kernel>([&](Index column) { return window.columnSum(column); }, columnWeight, src.width, dst.row(y),
                           endX);
      if (endX > 1) interior(window, dst.row(y), endX);
    } else {
      const auto columnSum = [=](Index column) {
        return weighInside<Kernel>(2 * y, src.height, [&](Index row) -> Sum { return src(column, row); });
      };
      const auto finish = [=](Sum sum) { return Kernel::cut(sum, columnWeight * kRowWeight, src.width); };
      halveRowEnds<Kernel>(columnSum, columnWeight, src.width, dst.row(y), endX);
      if (endX > 1) slideAlongRow<Kernel>(columnSum, finish, dst.row(y), endX);
    }
  }
}

// The 5x5 halving of a source of any size from 1 x 1 up, which the entry points do not offer for the smallest ones.
// `dst` is (width + 1) / 2 by (height + 1) / 2.
inline void halveWithCutKernel(Image<const uint8_t> src, Image<uint8_t> dst) {
  halve(src, dst, halveInterior<Gaussian5U8>);
}
inline void halveWithCutKernel(Image<const float> src, Image<float> dst) {
  halve(src, dst, halveInterior<Gaussian5F32>);
}

}  // namespace orx::scaling
