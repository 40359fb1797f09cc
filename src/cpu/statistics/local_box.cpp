/*
 * Subtracts from each pixel the mean of a window around it and, on request, divides by the
 * window's sample deviation. normalizeLocally drives both pixel types: the kernel first integrates
 * the pixels and their squares, and its normalizeRow then handles one row at a time from those
 * tables and the window bounds. ByteKernel rounds the result to int8_t, while FloatKernel keeps it
 * as it is.
 */
#include "cpu/statistics/local_box.h"

#include "catalogue/statistics.h"

namespace orx {
namespace {

using namespace statistics;

struct ByteKernel {
  static void integrate(Image<const uint8_t> src, uint32_t* sums, uint64_t* squares) {
    // The strides describe packed tables without a zero border, as WindowRow expects. They are
    // passed in 32 bits, which is why the driver refuses wider images.
    orxIntegrateImageu8u64(src.data, src.width, src.height, src.stride, sums, squares, src.width * sizeof *sums,
                           src.width * sizeof *squares);
  }

  // Halves are rounded up.
  template <bool kScaled>
  static void normalizeRow(WindowRow<uint8_t> windows, const uint8_t* pixels, int8_t* out, Index count) {
    for (Index x = 0; x < count; ++x) {
      // A pixel of 10 with a mean of 12.5 gives 10.5 - 12.5 = -2, so -2.5 is rounded up.
      const float raised = kScaled ? windows.deviation<true>(x, pixels[x]) + 0.5f
                                   : static_cast<float>(pixels[x] + 0.5 - windows.mean(x));
      out[x] = floorTo<int8_t>(raised);
    }
  }
};

struct FloatKernel {
  static constexpr auto integrate = integrateFloats;

  template <bool kScaled>
  static void normalizeRow(WindowRow<float> windows, const float* pixels, float* out, Index count) {
    for (Index x = 0; x < count; ++x) out[x] = windows.deviation<kScaled>(x, pixels[x]);
  }
};

}  // namespace

void statistics::integrateFloats(Image<const float> src, float* sums, float* squares) {
  for (Index y = 0; y < src.height; ++y, sums += src.width, squares += src.width) {
    double rowSum = 0, rowSquares = 0;
    for (Index x = 0; x < src.width; ++x) {
      rowSum += src(x, y);
      rowSquares += src(x, y) * src(x, y);
      // The entry above lies one width back in the packed table; row 0 has none. The row sum is
      // rounded to float just before it is added, so rounding errors do not build up along the
      // row.
      sums[x] = (y > 0 ? sums[x - src.width] : 0) + static_cast<float>(rowSum);
      squares[x] = (y > 0 ? squares[x - src.width] : 0) + static_cast<float>(rowSquares);
    }
  }
}

orxStatus orxNormalizeLocalBoxu8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                  uint32_t patchWidth, uint32_t patchHeight, uint32_t useStdDev, int8_t* dst,
                                  uint32_t dstStride) {
  // Both patch sides must be at least 1. A width of 4 covers columns 8 to 11 around pixel 10, and
  // just 0 and 1 around pixel 0: windows are cut at the edge and averaged over what remains.
  return normalizeLocally<ByteKernel>(Image(src, width, height, srcStride), {patchWidth, patchHeight, useStdDev != 0},
                                      Image(dst, width, height, dstStride));
}

orxStatus orxNormalizeLocalBoxf32C(const float* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                   uint32_t patchWidth, uint32_t patchHeight, uint32_t useStdDev, float* dst,
                                   uint32_t dstStride) {
  return normalizeLocally<FloatKernel>(Image(src, width, height, srcStride), {patchWidth, patchHeight, useStdDev != 0},
                                       Image(dst, width, height, dstStride));
}

}  // namespace orx
