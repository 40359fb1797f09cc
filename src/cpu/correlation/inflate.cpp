/*
 * Scales a kernel of packed rows in place, one image being both source and target; an empty kernel
 * is left alone.
 */
#include "cpu/correlation/inflate.h"

#include "catalogue/correlation.h"
#include "support/image.h"

namespace orx {

void inflateKernelC(int16_t* kernel, int32_t width, int32_t height, int32_t factor) {
  if (width <= 0 || height <= 0) return;
  const Image taps(kernel, width, height);
  mapPixels(correlation::Inflate{static_cast<int16_t>(factor)}, taps, taps);
}

}  // namespace orx
