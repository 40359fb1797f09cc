// The N x N box filter on floats: running sums along the rows, then down the columns. The order of the additions
// decides the last bits, so both columns share it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "support/image.h"

namespace orx::smoothing {

// A window that slides along a line of `length` values. It covers position - before to position + after, cut to
// the line. `in(i)` reads a value and `out(position, sum)` takes a result; both may be vectors.
struct SlidingWindow {
  Index before, after, length;

  SlidingWindow(Index size, Index lineLength) : before(size / 2), after(size - 1 - size / 2), length(lineLength) {}

  // Moves the window over the positions begin .. end - 1, given its sum at begin - 1.
  template <class Sum, class In, class Out>
  void slide(Sum sum, Index begin, Index end, In in, Out out) const {
    const Index growingEnd = std::min(end, before + 1), enteringEnd = std::min(end, length - after);
    Index p = begin;
    for (; p < std::min(growingEnd, enteringEnd); ++p) out(p, sum = sum + in(p + after));
    for (; p < growingEnd; ++p) out(p, sum);  // The window covers the whole line.
    for (; p < enteringEnd; ++p) out(p, sum = sum + (in(p + after) - in(p - before - 1)));
    for (; p < end; ++p) out(p, sum = sum - in(p - before - 1));
  }

  // The positions 0 .. end - 1.
  template <class In, class Out>
  void run(Index end, In in, Out out) const {
    decltype(in(0)) sum{};
    for (Index i = 0; i < std::min(after + 1, length); ++i) sum = sum + in(i);
    out(0, sum);
    slide(sum, 1, end, in, out);
  }
};

// The two passes of one column of the dispatch table.
struct FloatBoxPasses {
  void (*sumRow)(const SlidingWindow& window, const float* src, float* sums);
  void (*sumColumns)(const SlidingWindow& window, Image<const float> sums, float scale, Image<float> dst);
};

void sumRow(const SlidingWindow& window, const float* src, float* sums);
void sumColumns(const SlidingWindow& window, Image<const float> sums, float scale, Image<float> dst);

// Any image size and any window size from 1: the Harris score calls the bodies with both.
void floatBoxFilter(const FloatBoxPasses& passes, Image<const float> src, uint32_t size, Image<float> dst);

}  // namespace orx::smoothing
