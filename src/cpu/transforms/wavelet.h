// The two-dimensional wavelet transforms of both CPU columns.
#pragma once

#include <algorithm>
#include <source_location>

#include "catalogue/transforms.h"
#include "cpu/transforms/strided_image.h"
#include "cpu/transforms/wavelet_filters.h"
#include "support/scratch.h"

namespace orx::transforms {

// Both passes filter rows: the first stores its results transposed. `Lines` supplies the line kernel
// filter<Filter, kLines>(outputs, lines), and reportMissing(name, where) for a scratch buffer that was not lent at
// the place `where`.
template <class Lines, class Filter>
class Wavelet {
 public:
  template <class In, class Out>
  static void plain(Image<const In> src, Out* dst, Index dstStride) {
    Scratch<int16_t> lines, between;
    if (kStagesRows && !borrowLines(lines, src.width, src.height)) return;
    if (!borrowIntermediate(between, src.width, src.height)) return;
    const Image<int16_t> columns = between.image(src.height, src.width);
    rowsToColumns(src, columns, lines.data());
    rowsToColumns<int16_t>(columns, stridedImage(dst, src.width, src.height, dstStride), lines.data());
  }

  // The second pass works in place, unless the destination is too narrow for the results of the first.
  template <class In, class Out>
  static void transposed(Image<const In> src, Out* dst, Index dstStride) {
    const Image<Out> out = stridedImage(dst, src.height, src.width, dstStride);
    Scratch<int16_t> lines, between;
    if (!borrowLines(lines, src.width, src.height)) return;
    Image<int16_t> columns;
    if constexpr (std::is_same_v<Out, int16_t>) {
      columns = out;
    } else {
      if (!borrowIntermediate(between, src.width, src.height)) return;
      columns = between.image(src.height, src.width);
    }
    rowsToColumns(src, columns, lines.data());
    for (Index y = 0; y < out.height; ++y) {
      const Image<const int16_t> row = columns.crop(0, y, out.width, 1);
      Lines::template filter<Filter, 1>(outputs(out.row(y), out.width, 1), stage(row, lines.data()));
    }
  }

 private:
  static constexpr int kBatch = 4;  // Rows that are filtered together, so that they store neighbouring values.
  // Whether the filter needs its input in another form than the image has.
  static constexpr bool kStagesRows = Filter::kSynthesis || Filter::kMargin > 0;

  // A failed request is reported with the place it was made.
  static bool borrow(Scratch<int16_t>& scratch, uint64_t count, const char* name, std::source_location where) {
    scratch = Scratch<int16_t>(count);
    if (!scratch) Lines::reportMissing(name, where);
    return static_cast<bool>(scratch);
  }
  static bool borrowLines(Scratch<int16_t>& scratch, Index width, Index height,
                          std::source_location where = std::source_location::current()) {
    const Index count = kStagesRows ? kBatch * (std::max(width, height) + 2 * Filter::kMargin) : height;
    return borrow(scratch, count, "pLineBuf", where);
  }
  static bool borrowIntermediate(Scratch<int16_t>& scratch, Index width, Index height,
                                 std::source_location where = std::source_location::current()) {
    return borrow(scratch, sizeProduct(width, height), "pIntermediateBuf", where);
  }

  // A line of n results that lie `step` elements apart.
  template <class Out>
  static Outputs<Out> outputs(Out* first, Index n, Index step) {
    return Filter::kSynthesis ? alternating(first, 2 * step) : halves(first, n, step);
  }

  // Copies rows into the line buffer; for synthesis, with low-pass and high-pass coefficients in turn.
  static Image<const int16_t> stage(Image<const int16_t> rows, int16_t* buffer) {
    const Index n = rows.width, pairs = n / 2;
    const Image<int16_t> lines = linesIn<Filter>(buffer, n, rows.height);
    if constexpr (Filter::kSynthesis) {
      for (Index j = 0; j < rows.height; ++j) {
        interleaves16_(rows.row(j), rows.row(j) + n - pairs, static_cast<int32_t>(pairs), lines.row(j));
        if (n % 2 != 0) lines(n - 1, j) = rows(pairs, j);
      }
    } else {
      copy(rows, lines);
    }
    return withMargins<Filter>(buffer, n, rows.height);
  }

  template <class In, class Out>
  static void rowsToColumns(Image<const In> src, Image<Out> dst, int16_t* buffer) {
    const auto batch = [&]<int kLines>(Index y, std::integral_constant<int, kLines>) {
      const Outputs<Out> columns = outputs(dst.data + y, src.width, dst.stride / Index{sizeof(Out)});
      const Image<const In> rows = src.crop(0, y, src.width, kLines);
      if constexpr (kStagesRows) {
        Lines::template filter<Filter, kLines>(columns, stage(rows, buffer));
      } else {
        Lines::template filter<Filter, kLines>(columns, rows);
      }
    };
    Index y = 0;
    for (; y + kBatch <= src.height; y += kBatch) batch(y, std::integral_constant<int, kBatch>());
    for (; y < src.height; ++y) batch(y, std::integral_constant<int, 1>());
  }
};

}  // namespace orx::transforms
