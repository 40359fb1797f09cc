/*
 * Multiplies a 16-bit kernel in place by a common factor.
 */
#include "cpu/correlation/inflate.h"

#include "catalogue/correlation.h"
#include "sirvek/common/rows.h"

namespace orx {
namespace {

struct InflateVector : correlation::Inflate {
  int16x8_t vector(int16x8_t taps) const { return vmulq_n_s16(taps, factor); }
};

}  // namespace

void inflateKernelV(int16_t* kernel, int32_t width, int32_t height, int32_t factor) {
  if (width <= 0 || height <= 0) return;
  const Image taps(kernel, width, height);
  // The vector product keeps its low 16 bits, so cutting the factor to 16 bits beforehand changes
  // no result.
  neon::mapRows(InflateVector{{static_cast<int16_t>(factor)}}, taps, taps);
}

}  // namespace orx
