/*
 * Supplies the plain row loop for the shared recursive filter and returns its status, which is
 * ORVIX_NO_MEMORY if a buffer cannot be had.
 */
#include "cpu/bilateral/recursive.h"

#include "catalogue/bilateral.h"

namespace orx {

orxStatus orxBilateralFilterRecursiveu8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                         uint8_t* dst, uint32_t dstStride, float sigmaColor, float sigmaSpace) {
  // `out` may be one of the inputs, as each element is read before it is overwritten.
  const auto mapRow = [](auto step, Index count, auto* out, const auto*... in) {
    for (Index x = 0; x < count; ++x) out[x] = step.scalar(in[x]...);
  };
  return bilateral::filterRecursively(mapRow, {src, width, height, srcStride}, {dst, width, height, dstStride},
                                      sigmaColor, sigmaSpace);
}

}  // namespace orx
