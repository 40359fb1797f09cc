/*
 * Computes scaled box sums of a float image in two passes, first along the rows and then down the
 * columns. smoothing::floatBoxFilter receives both passes as functions, and each falls back to a
 * scalar version when the image is too narrow for its blocks.
 */
#include "cpu/smoothing/float_box.h"

#include "catalogue/smoothing.h"
#include "sirvek/common/rows.h"

namespace orx {
namespace {

using namespace neon;
using smoothing::SlidingWindow;

// Windows of two or three values are summed directly, four positions at a time, while they lie inside the row.
// A longer window's running sum depends on the previous one and stays scalar.
void sumRowDirectly(const SlidingWindow& window, const float* src, float* sums) {
  const Index size = window.before + window.after + 1;
  // The length test guarantees at least one block of four between begin and end.
  if (size > 3 || window.length < size + 4) return smoothing::sumRow(window, src, sums);

  const auto in = [=](Index x) { return src[x]; };
  const auto out = [=](Index x, float sum) { sums[x] = sum; };
  // With 20 values and a window of 3, begin is 2 and end is 18. The last block then reads up to
  // src[18], still inside the row.
  const Index begin = window.before + 1, end = begin + (window.length - size) / 4 * 4;
  window.run(begin, in, out);
  for (Index x = begin; x < end; x += 4) {
    // Starting from 0.0f makes a sum of negative zeros positive; -0.0f + -0.0f alone would stay
    // negative.
    const float32x4_t pair = (splat(0.0f) + load(src + x - 1)) + load(src + x);
    store(sums + x, size == 2 ? pair : pair + load(src + x + 1));
  }
  // The last sum stored by the blocks seeds the running sum for the remaining positions.
  window.slide(sums[end - 1], end, window.length, in, out);
}

// Sixteen adjacent columns: a cache line.
struct Columns {
  static constexpr Index kCount = 16;
  float32x4_t a, b, c, d;

  // With these operators a window can slide over sixteen columns as if they were one value.
  Columns operator+(const Columns& other) const { return {a + other.a, b + other.b, c + other.c, d + other.d}; }
  Columns operator-(const Columns& other) const { return {a - other.a, b - other.b, c - other.c, d - other.d}; }
};

void sumColumnBlocks(const SlidingWindow& window, Image<const float> sums, float scale, Image<float> dst) {
  if (sums.width < Columns::kCount) return smoothing::sumColumns(window, sums, scale, dst);
  forEachBlock<Columns::kCount>(0, sums.width, [&](Index x) {
    const auto in = [=](Index y) {
      const float* const p = sums.row(y) + x;
      return Columns{load(p), load(p + 4), load(p + 8), load(p + 12)};
    };
    const auto out = [=](Index y, const Columns& sum) {
      // Only the stored copy is scaled, so the running sum itself stays unscaled.
      store(dst.row(y) + x, float32x4x4_t{sum.a * scale, sum.b * scale, sum.c * scale, sum.d * scale});
    };
    window.run(window.length, in, out);
  });
}

}  // namespace

void orxBoxFilterNxNf32V(const float* src, uint32_t width, uint32_t height, uint32_t srcStride, uint32_t N, float* dst,
                         uint32_t dstStride) {
  smoothing::floatBoxFilter({sumRowDirectly, sumColumnBlocks}, {src, width, height, srcStride}, N,
                            {dst, width, height, dstStride});
}

}  // namespace orx
