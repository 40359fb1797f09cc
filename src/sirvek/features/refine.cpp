/*
 * Refines corner positions below the pixel and takes central differences of float images. For the
 * refinement, a routine that sums a window's gradients into normal equations is handed to a shared
 * driver, which gets the corners and limits too. The two difference filters share one helper that
 * subtracts two shifted crops of the same source.
 */
#include "sirvek/features/refine.h"

#include "catalogue/features.h"
#include "cpu/features/refine.h"
#include "sirvek/common/rows.h"

namespace orx {
namespace {

using namespace features;
using namespace neon;

// Four columns at a time, and the rest of each row as the reference does. The order of the additions differs from the
// reference's, and with it the last bits.
[[gnu::flatten]] NormalEquations<float> sumWindow(const SampledWindow window) {
  NormalEquations<float32x4_t> lanes;
  NormalEquations<float> rest;
  for (Index y = 0; y < window.weights.height; ++y) {
    // The samples reach one pixel beyond the weights on each side: weight (x, y) belongs to sample
    // (x + 1, y + 1), and its neighbours lie in the rows y to y + 2.
    const float *above = window.samples.row(y), *row = window.samples.row(y + 1), *below = window.samples.row(y + 2);
    const float py = window.offsetY(y);
    const auto block = [&](Index x) {
      const float32x4_t gx = load(row + x + 2) - load(row + x), gy = load(below + x + 1) - load(above + x + 1);
      const float32x4_t weight = load(&window.weights(x, y)), px = window.offsetX(x) + float32x4_t{0, 1, 2, 3};
      const float32x4_t xx = weight * (gx * gx), xy = weight * (gx * gy), yy = weight * (gy * gy);
      // The right side is the gradient matrix applied to the pixel's offset (px, py), so bx
      // gathers px * xx + py * xy and by gathers px * xy + py * yy.
      lanes = {lanes.xx + xx, lanes.xy + xy, lanes.yy + yy, (lanes.bx + px * xx) + py * xy,
               (lanes.by + px * xy) + py * yy};
    };
    forEachBlockThenTail<4>(0, window.weights.width, block, [&](Index x) { window.addPixel(x, y, rest); });
  }
  // The lanes are joined once, after the last row, while `rest` has gathered the leftover columns
  // of every row.
  return {rest.xx + vaddvq_f32(lanes.xx), rest.xy + vaddvq_f32(lanes.xy), rest.yy + vaddvq_f32(lanes.yy),
          rest.bx + vaddvq_f32(lanes.bx), rest.by + vaddvq_f32(lanes.by)};
}

struct Difference {
  // The difference is not halved: a ramp that rises by 1 per pixel gives 2.
  static float scalar(float a, float b) { return a - b; }
  static float32x4_t vector(float32x4_t a, float32x4_t b) { return a - b; }
};

// Along the direction (dx, dy).
void centralDifferences(Image<const float> src, Index dx, Index dy, float* dst, Index dstStride) {
  const Index width = src.width - 2, height = src.height - 2;
  if (width < 1 || height < 1) return;
  // With (dx, dy) = (1, 0) the crops start at (2, 1) and (0, 1), so the first output is the right
  // minus the left neighbour of pixel (1, 1).
  mapRows(Difference(), Image(dst, width, height, dstStride), src.crop(1 + dx, 1 + dy, width, height),
          src.crop(1 - dx, 1 - dy, width, height));
}

}  // namespace

void gxFilterV(const float* src, uint32_t srcStride, float* dst, uint32_t dstStride, uint32_t srcWidth,
               uint32_t srcHeight) {
  centralDifferences({src, srcWidth, srcHeight, srcStride}, 1, 0, dst, dstStride);
}

void gyFilterV(const float* src, uint32_t srcStride, float* dst, uint32_t dstStride, uint32_t srcWidth,
               uint32_t srcHeight) {
  centralDifferences({src, srcWidth, srcHeight, srcStride}, 0, 1, dst, dstStride);
}

orxStatus orxCornerRefineSubPixu8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                                   uint32_t halfWindowWidth, uint32_t halfWindowHeight, uint32_t maxIterations,
                                   float stopDistance, const uint32_t* xyIn, uint32_t nCorners, float* xyOut) {
  return refineCorners({sumWindow, halfWindowWidth, halfWindowHeight, maxIterations, stopDistance},
                       {src, width, height, stride}, xyIn, nCorners, xyOut);
}

}  // namespace orx
