// The two-dimensional FFTs of both CPU columns. `Kernels` supplies
//
//   transform, unfold, fold           its forms of fft32x16, lastButterfly and ifftFirstButterfly;
//   forEachValue(count, visit)        calls of visit(lanes, i) that cover 0 .. count - 1;
//   forEachBlock(begin, end, visit)   calls of visit(lanes, c) for blocks of lanes.kColumns columns, at most
//                                     kWidestBlock; it returns the first column that is left over.
#pragma once

#include <algorithm>

#include "cpu/transforms/fft_passes.h"
#include "cpu/transforms/fft_scalar.h"
#include "orvix/types.h"
#include "support/scratch.h"

namespace orx::transforms {

// The factor 2^exponent that the words carry. The exponent of a large image is negative.
struct FixedPoint {
  explicit FixedPoint(int exponent)
      : fractionBits(std::max(exponent, 0)), unit(static_cast<float>(1 << std::max(-exponent, 0))) {}

  template <class L>
  typename L::Value toFloats(typename L::Value x) const {
    return {L::toFloat(L::roundingShift(x.low, fractionBits), unit),
            L::toFloat(L::roundingShift(x.high, fractionBits), unit)};
  }

  int fractionBits;
  float unit;
};

// Room for the transform of a block of columns, or for one column and its transform.
template <class Kernels>
constexpr Index columnWords(Index height) {
  return 2 * height * std::max<Index>(Kernels::kWidestBlock, 2);
}

inline void gatherColumn(Points<const int32_t> column, Index count, int32_t* line) {
  for (Index i = 0; i < count; ++i) ScalarLanes::store(line + 2 * i, ScalarLanes::load(column[i]));
}

// ---- Forward ----

// The spectrum of one row of pixels times 2^bits.
template <class Kernels, class Pixel>
void transformPixelRow(const Pixel* pixels, Index width, int bits, int32_t* line, int32_t* spectrum) {
  Kernels::forEachValue(width, [=]<class L>(L, Index x) { L::scalePixels(pixels + x, bits, line + x); });
  if (width == 1) return ScalarLanes::store(spectrum, {line[0], 0});
  Kernels::transform(line, width / 2, spectrum);
  Kernels::unfold(spectrum, width);
}

// Writes transformed columns from `first` on as floats. The spectrum of a real image is conjugate-symmetric, so
// they also give the columns that mirror them.
template <class L>
void storeSpectrumColumns(const int32_t* block, FixedPoint scale, Image<int32_t> dst, Index first) {
  const Index width = dst.width / 2;
  const bool mirrored = first > 0 && first < width / 2;
  for (Index y = 0; y < dst.height; ++y) {
    int32_t* const mirror = dst.row(y == 0 ? 0 : dst.height - y);
    forEachColumn<L>([&](Index c) {
      const typename L::Value x = scale.toFloats<L>(L::load(block + 2 * (y * L::kColumns + c)));
      L::store(dst.row(y) + 2 * (first + c), x);
      if (!mirrored) return;
      L::store(mirror + 2 * (width - (first + c + L::kLanes - 1)), L::reverse({x.low, L::negateFloat(x.high)}));
    });
  }
}

template <class Kernels>
void transformSpectrumColumns(Image<int32_t> spectrum, FixedPoint scale, int32_t* work) {
  const Index height = spectrum.height, middle = spectrum.width / 4;
  const Points<const int32_t> columns{spectrum.data, spectrum.stride / Index{sizeof(int32_t)}};
  const auto single = [&](Index c) {
    gatherColumn(columns.column(c), height, work);
    Kernels::transform(work, height, work + 2 * height);
    storeSpectrumColumns<ScalarLanes>(work + 2 * height, scale, spectrum, c);
  };
  single(0);
  const Index rest = Kernels::forEachBlock(1, middle, [&]<class L>(L, Index c) {
    transformPoints<L>(columns.column(c), height, {work, 2 * L::kColumns});
    storeSpectrumColumns<L>(work, scale, spectrum, c);
  });
  for (Index c = rest; c <= middle; ++c) single(c);
}

// The destination holds the words of the row pass until the column pass replaces them by floats.
template <class Kernels, class Pixel>
orxStatus forwardFft(Image<const Pixel> src, float* dst, Index dstStride) {
  if (!withinTwiddleTables(src.width, src.height)) return ORVIX_BAD_ARGUMENT;
  const Scratch<int32_t> work(std::max(src.width, columnWords<Kernels>(src.height)));
  if (!work) return ORVIX_NO_MEMORY;

  const Image spectrum(reinterpret_cast<int32_t*>(dst), 2 * src.width, src.height, dstStride);
  const int heightBits = log2Of(src.height);
  const int exponent = std::min(kSumBits<Pixel> - log2Of(src.width) - heightBits, 15);
  const FixedPoint scale(exponent);
  // Rather than drop bits of the pixels, rows take all the headroom and then give up the columns' share.
  const int droppedBits = exponent < 0 ? heightBits : 0;

  for (Index y = 0; y < src.height; ++y) {
    int32_t* const row = spectrum.row(y);
    transformPixelRow<Kernels>(src.row(y), src.width, exponent + droppedBits, work.data(), row);
    if (droppedBits == 0) continue;
    Kernels::forEachValue(src.width / 2 + 1, [=]<class L>(L, Index u) {
      const typename L::Value x = L::load(row + 2 * u);
      L::store(row + 2 * u, {L::roundingShift(x.low, droppedBits), L::roundingShift(x.high, droppedBits)});
    });
  }

  if (src.height > 1) {
    transformSpectrumColumns<Kernels>(spectrum, scale, work.data());
  } else {
    Kernels::forEachValue(src.width, [=]<class L>(L, Index u) {
      L::store(spectrum.data + 2 * u, scale.toFloats<L>(L::load(spectrum.data + 2 * u)));
    });
  }
  return ORVIX_SUCCESS;
}

// ---- Inverse ----

// Turns `count` pairs of floats into points with exchanged words.
template <class Kernels>
void loadSpectrumRow(const float* row, Index count, FixedPoint scale, int32_t* line) {
  const float perUnit = 1 / scale.unit;
  const int bits = scale.fractionBits;
  Kernels::forEachValue(count, [=]<class L>(L, Index u) {
    const typename L::Value x = L::load(row + 2 * u);
    L::store(line + 2 * u, {L::fromFloat(x.high, perUnit, bits), L::fromFloat(x.low, perUnit, bits)});
  });
}

// Each point of the block gives two pixels of a column, from `first` on.
template <class L, class Pixel>
void storePixelColumns(const int32_t* block, Image<Pixel> dst, Index first) {
  for (Index k = 0; k < dst.height / 2; ++k) {
    forEachColumn<L>([&](Index c) {
      const typename L::Value x = L::load(block + 2 * (k * L::kColumns + c));
      L::storePixels(&dst(first + c, 2 * k), x.high);
      L::storePixels(&dst(first + c, 2 * k + 1), x.low);
    });
  }
}

// Column c of `dst` from the half spectrum in `line`, which has room for twice as many points as there are pixels.
template <class Kernels, class Pixel>
void invertLine(int32_t* line, Image<Pixel> dst, Index c) {
  // A lone pixel lacks only the halving that the fold does.
  if (dst.height == 1) return ScalarLanes::storePixels(&dst(c, 0), ScalarLanes::load(line).high >> 1);
  int32_t* const pairs = line + 2 * dst.height;
  Kernels::fold(line, dst.height);
  Kernels::transform(line, dst.height / 2, pairs);
  storePixelColumns<ScalarLanes>(pairs, dst, c);
}

template <class Kernels, class Pixel>
void invertColumns(Points<int32_t> columns, Image<Pixel> dst, int32_t* work) {
  const Index rest = Kernels::forEachBlock(0, dst.width, [&]<class L>(L, Index c) {
    foldSpectrum<L>(columns.column(c), dst.height);
    transformPoints<L>({columns.column(c).first, columns.step}, dst.height / 2, {work, 2 * L::kColumns});
    storePixelColumns<L>(work, dst, c);
  });
  for (Index c = rest; c < dst.width; ++c) {
    gatherColumn({columns.column(c).first, columns.step}, dst.height / 2 + 1, work);
    invertLine<Kernels>(work, dst, c);
  }
}

// Rows 0 to height / 2 are transformed as complex sequences; the columns then have real results.
template <class Kernels, class Pixel>
orxStatus inverseFft(const float* src, Index srcStride, Image<Pixel> dst) {
  if (!withinTwiddleTables(dst.width, dst.height)) return ORVIX_BAD_ARGUMENT;
  const Image spectrum(src, 2 * dst.width, dst.height / 2 + 1, srcStride);
  const Index workWords = std::max(2 * spectrum.width, columnWords<Kernels>(dst.height));
  const Scratch<int32_t> work(workWords + spectrum.width * spectrum.height);
  if (!work) return ORVIX_NO_MEMORY;
  if (dst.width == 0) return ORVIX_SUCCESS;

  const FixedPoint scale(kSumBits<Pixel> - log2Of(dst.width) - log2Of(dst.height));
  if (dst.height == 1) {
    loadSpectrumRow<Kernels>(src, dst.width / 2 + 1, scale, work.data());
    invertLine<Kernels>(work.data(), Image(dst.data, 1, dst.width), 0);
    return ORVIX_SUCCESS;
  }

  const Points<int32_t> rows{work.data() + workWords, spectrum.width};
  for (Index y = 0; y < spectrum.height; ++y) {
    loadSpectrumRow<Kernels>(spectrum.row(y), dst.width, scale, work.data());
    Kernels::transform(work.data(), dst.width, rows[y]);
  }
  invertColumns<Kernels>(rows, dst, work.data());
  return ORVIX_SUCCESS;
}

}  // namespace orx::transforms
