/*
 * Dilation and erosion over N x N windows with the scalar passes; the two differ only in the
 * operation they pass on.
 */
#include "cpu/morphology/block_runs.h"

#include "catalogue/morphology.h"

namespace orx {

using namespace morphology;

orxStatus orxFilterDilateNxNu8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint32_t N,
                                uint8_t* dst, uint32_t dstStride) {
  // The window reaches N / 2 to each side, so an even N acts like the next odd one: 4 gives 5 x 5.
  return filterByBlockRuns<ScalarPasses<Maximum>>({src, width, height, srcStride}, {dst, width, height, dstStride}, N);
}

orxStatus orxFilterErodeNxNu8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint32_t N,
                               uint8_t* dst, uint32_t dstStride) {
  return filterByBlockRuns<ScalarPasses<Minimum>>({src, width, height, srcStride}, {dst, width, height, dstStride}, N);
}

}  // namespace orx
