/*
 * Box filter on floats in two passes: sumRow writes the sliding sums of each row to a scratch
 * image, and sumColumns slides down those sums and scales them into the result. floatBoxFilter
 * takes the passes as function pointers, so other implementations can share its set-up.
 */
#include "cpu/smoothing/float_box.h"

#include "catalogue/smoothing.h"
#include "support/log.h"
#include "support/scratch.h"

namespace orx {
namespace smoothing {

// `sums` must not overlap `src`: the window later subtracts values from behind its position.
void sumRow(const SlidingWindow& window, const float* src, float* sums) {
  window.run(
      window.length, [=](Index x) { return src[x]; }, [=](Index x, float sum) { sums[x] = sum; });
}

void sumColumns(const SlidingWindow& window, Image<const float> sums, float scale, Image<float> dst) {
  for (Index x = 0; x < sums.width; ++x) {
    window.run(
        window.length, [=](Index y) { return sums(x, y); }, [=](Index y, float sum) { dst(x, y) = scale * sum; });
  }
}

void floatBoxFilter(const FloatBoxPasses& passes, Image<const float> src, uint32_t size, Image<float> dst) {
  // A running sum of one value would not give that value back exactly.
  if (size == 1) {
    if (src.data != dst.data) copy(src, dst);
    return;
  }

  const Scratch<float> memory(sizeProduct(src.width, src.height));
  ORX_CHECK(memory);
  const Image<float> rowSums = memory.image(src.width, src.height);

  const SlidingWindow alongRow(size, src.width);
  for (Index y = 0; y < src.height; ++y) passes.sumRow(alongRow, src.row(y), rowSums.row(y));
  // The divisor is the full window even where the border cuts it, so a 3 x 3 corner over a
  // constant 9 gives 36 / 9 = 4. The 64-bit product matters from size 65536, whose square wraps to
  // 0 in 32 bits.
  passes.sumColumns({size, src.height}, rowSums, 1.0f / static_cast<float>(uint64_t{size} * size), dst);
}

}  // namespace smoothing

void orxBoxFilterNxNf32C(const float* src, uint32_t width, uint32_t height, uint32_t srcStride, uint32_t N, float* dst,
                         uint32_t dstStride) {
  using namespace smoothing;
  floatBoxFilter({sumRow, sumColumns}, {src, width, height, srcStride}, N, {dst, width, height, dstStride});
}

}  // namespace orx
