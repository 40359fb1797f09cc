// Dilation and erosion over windows of any size, at a constant cost per pixel: the method of van Herk, Gil and Werman,
// first down the columns and then along the rows.
#pragma once

#include "cpu/morphology/extreme.h"
#include "orvix/types.h"
#include "support/scratch.h"

namespace orx::morphology {

// How far a window of size N reaches along a line. Beyond the far end there is nothing more to find.
inline Index radiusWithin(uint32_t N, Index length) { return std::min<Index>(N / 2, length - 1); }

// One row or column, or one per lane of Value, with `radius` further cells at each end.
template <class Op, class Value>
struct Line {
  Value* cells;
  Index length;
  Index radius;

  Value* input() const { return cells + radius; }
  const Value* output() const { return cells; }

  // Takes input() to output(). The cells are cut into blocks as long as a window, so every window is the end of one
  // block, found by a backward run, and the start of the next, found by a forward run.
  void run() const {
    const Value identity = Value{} + Op::kIdentity;
    std::fill_n(cells, radius, identity);
    std::fill_n(input() + length, radius, identity);

    const Index window = 2 * radius + 1;
    for (Index begin = 0; begin < length; begin += window) {
      Value* const block = cells + begin;
      Value backward = identity;
      for (Value* cell = block + window; cell-- != block;) *cell = backward = Op::of(backward, *cell);

      const Index outputs = std::min(window, length - begin);
      Value forward = identity;
      for (Index i = 1; i < outputs; ++i) {
        forward = Op::of(forward, block[window + i - 1]);
        block[i] = Op::of(block[i], forward);
      }
    }
  }
};

// The passes of the reference column: one line at a time.
template <class Op>
struct ScalarPasses {
  using Cell = uint8_t;

  static void columns(const Image<const uint8_t> src, const Image<uint8_t> dst, Index radius, void* cells) {
    const Line<Op, Cell> line{static_cast<Cell*>(cells), src.height, radius};
    for (Index x = 0; x < src.width; ++x) {
      for (Index y = 0; y < src.height; ++y) line.input()[y] = src(x, y);
      line.run();
      for (Index y = 0; y < src.height; ++y) dst(x, y) = line.output()[y];
    }
  }

  static void rows(Image<const uint8_t> src, Image<uint8_t> dst, Index radius, void* cells) {
    const Line<Op, Cell> line{static_cast<Cell*>(cells), src.width, radius};
    for (Index y = 0; y < src.height; ++y) {
      std::copy_n(src.row(y), src.width, line.input());
      line.run();
      std::copy_n(line.output(), src.width, dst.row(y));
    }
  }
};

// One scratch block holds the cells of a line and then the image between the passes, so `dst` may be `src`.
template <class Passes>
orxStatus filterByBlockRuns(Image<const uint8_t> src, Image<uint8_t> dst, uint32_t N) {
  const Index radiusX = radiusWithin(N, src.width), radiusY = radiusWithin(N, src.height);
  const uint64_t lineBytes =
      std::max(src.width + 2 * radiusX, src.height + 2 * radiusY) * sizeof(typename Passes::Cell);
  uint64_t bytes;
  if (__builtin_add_overflow(lineBytes, sizeProduct(src.width, src.height), &bytes)) return ORVIX_NO_MEMORY;
  const Scratch<uint8_t> scratch(bytes);
  if (!scratch) return ORVIX_NO_MEMORY;

  const Image between(scratch.data() + lineBytes, src.width, src.height);
  Passes::columns(src, between, radiusY, scratch.data());
  Passes::rows(between, dst, radiusX, scratch.data());
  return ORVIX_SUCCESS;
}

}  // namespace orx::morphology
