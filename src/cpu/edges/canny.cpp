/*
 * Supplies the general Canny detector with its scalar steps and exposes it as an entry point.
 * ScalarCanny is the parameter through which canny() reaches the Sobel filters, the row
 * magnitudes, the search for maxima and the final threshold.
 */
#include "cpu/edges/canny.h"

namespace orx {
using namespace edges;

namespace {

struct ScalarCanny {
  // Indexed by kernelSize / 2 - 1, so the sizes 3, 5 and 7 must stay in this order.
  static constexpr slot::FilterSobel3x3u8s16::Function* kSobel[] = {orxFilterSobel3x3u8s16C, orxFilterSobel5x5u8s16C,
                                                                    orxFilterSobel7x7u8s16C};
  static constexpr auto threshold = orxFilterThresholdu8C;

  static void magnitudes(Planar<int16_t> row, Index width, bool squared, uint32_t* out) {
    for (Index x = 0; x < width; ++x) out[x] = magnitudeOf(row.dx[x], row.dy[x], squared);
  }

  static void forEachMaximum(RidgeRow row, Index width, uint32_t floor, auto visit) {
    for (Index x = 0; x < width; ++x) {
      if (row.at[x] > floor && row.isMaximum(x)) visit(x);
    }
  }
};

}  // namespace

// A normType of 1 selects squared magnitudes; every other value gives |gx| + |gy|.
orxStatus orxFilterCannyu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                            uint8_t kernelSize, int32_t low, int32_t high, uint32_t normType, uint8_t* dst,
                            uint32_t dstStride, int16_t* gx, int16_t* gy, uint32_t gradStride) {
  return canny<ScalarCanny>({src, srcWidth, srcHeight, srcStride}, kernelSize, low, high, normType == 1,
                            {dst, srcWidth, srcHeight, dstStride}, {gx, gy, gradStride});
}

}  // namespace orx
