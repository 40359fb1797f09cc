// Normalisation against a window around each pixel: the driver, and the statistics of one window.
#pragma once

#include <cmath>

#include "orvix/types.h"
#include "support/numeric.h"
#include "support/scratch.h"

namespace orx::statistics {

// The entries of a pixel type's two integrals.
template <class Pixel>
using SumOf = std::conditional_t<std::is_integral_v<Pixel>, uint32_t, float>;
template <class Pixel>
using SquareOf = std::conditional_t<std::is_integral_v<Pixel>, uint64_t, float>;

// The columns or rows that the window around `centre` covers, both ends included.
struct Extent {
  Index first, last;

  Extent(Index centre, Index window, Index length)
      : first(std::max<Index>(centre - window / 2, 0)), last(std::min(centre - window / 2 + window, length) - 1) {}

  Index count() const { return last - first + 1; }
  float reciprocal() const { return 1.0f / static_cast<float>(count()); }
};

// The two rows of an unbordered integral between which a row of windows lies. `above` is null at the top.
template <class Entry>
struct IntegralRows {
  const Entry *above, *last;

  IntegralRows(Image<Entry> integral, Extent rows)
      : above(rows.first > 0 ? integral.row(rows.first - 1) : nullptr), last(integral.row(rows.last)) {}

  // Column -1, like row -1, holds zeros.
  static Entry at(const Entry* row, Index x) { return row && x >= 0 ? row[x] : 0; }

  // For floats the order is part of the result.
  float windowSum(Index first, Index end) const {
    return static_cast<float>(last[end] + at(above, first - 1) - at(above, end) - at(last, first - 1));
  }
};

// The windows of one row of pixels.
template <class Pixel>
struct WindowRow {
  IntegralRows<SumOf<Pixel>> sums;
  IntegralRows<SquareOf<Pixel>> squares;
  Index height;
  float heightReciprocal;
  const int32_t *firstColumns, *lastColumns;
  const float* widthReciprocals;

  float sum(Index x) const { return sums.windowSum(firstColumns[x], lastColumns[x]); }
  float mean(Index x) const { return widthReciprocals[x] * (heightReciprocal * sum(x)); }

  // The pixel's distance from the mean; with kScaled in sample deviations, and 0 when the window has no spread.
  template <bool kScaled>
  float deviation(Index x, float pixel) const {
    const float centred = pixel - mean(x);
    if (!kScaled) return centred;
    const float spread = squares.windowSum(firstColumns[x], lastColumns[x]) - mean(x) * sum(x);
    if (spread <= 0) return 0;
    const auto divisor = static_cast<float>((lastColumns[x] - firstColumns[x] + 1) * height - 1);
    return fastInverseSqrt(spread * divisor) * divisor * centred;
  }
};

// The unbordered integrals of a float image. The sums along a row are kept in double precision.
void integrateFloats(Image<const float> src, float* sums, float* squares);

struct Box {
  uint32_t width, height;
  bool scaled;
};

// A Kernel has integrate(src, sums, squares), which fills two packed integrals, and
// normalizeRow<kScaled>(windows, pixels, out, count).
template <class Kernel, class Pixel, class Out>
orxStatus normalizeLocally(Image<const Pixel> src, Box box, Image<Out> dst) {
  // The integrals' strides have to fit 32 bits.
  if (sizeProduct(src.width, sizeof(SquareOf<Pixel>)) > UINT32_MAX) return ORVIX_NO_MEMORY;
  const Scratch<SumOf<Pixel>> sums(sizeProduct(src.width, src.height));
  const Scratch<SquareOf<Pixel>> squares(sizeProduct(src.width, src.height));
  const Scratch<int32_t> firstColumns(src.width), lastColumns(src.width);
  const Scratch<float> reciprocals(src.width);
  if (!sums || !squares || !firstColumns || !lastColumns || !reciprocals) return ORVIX_NO_MEMORY;

  Kernel::integrate(src, sums.data(), squares.data());
  for (Index x = 0; x < src.width; ++x) {
    const Extent columns(x, box.width, src.width);
    firstColumns[x] = columns.first;
    lastColumns[x] = columns.last;
    reciprocals[x] = columns.reciprocal();
  }
  for (Index y = 0; y < src.height; ++y) {
    const Extent rows(y, box.height, src.height);
    const WindowRow<Pixel> windows{.sums = {sums.image(src.width, src.height), rows},
                                   .squares = {squares.image(src.width, src.height), rows},
                                   .height = rows.count(),
                                   .heightReciprocal = rows.reciprocal(),
                                   .firstColumns = firstColumns.data(),
                                   .lastColumns = lastColumns.data(),
                                   .widthReciprocals = reciprocals.data()};
    if (box.scaled) {
      Kernel::template normalizeRow<true>(windows, src.row(y), dst.row(y), src.width);
    } else {
      Kernel::template normalizeRow<false>(windows, src.row(y), dst.row(y), src.width);
    }
  }
  return ORVIX_SUCCESS;
}

}  // namespace orx::statistics
