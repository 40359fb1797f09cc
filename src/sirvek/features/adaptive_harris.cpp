/*
 * Binds the NEON 5x5 gradient filters and a rounded product of gradients to adaptiveHarris, which
 * receives them as three plain functions along with the image, the threshold and the output list.
 */
#include "cpu/features/adaptive_harris.h"

#include "catalogue/features.h"
#include "sirvek/features/filter5x5.h"

namespace orx {
namespace {

using namespace features;

// For a = 1000 and b = 500, vector gives (2000000 + 32768) >> 16 = 31.
struct GradientProductVector : GradientProduct {
  // (2 * a * 2b + 2^15) >> 16. Twice a gradient still fits 16 bits.
  static int16x8_t vector(int16x8_t a, int16x8_t b) { return vqrdmulhq_s16(a, b + b); }
};

void multiply(Image<int16_t> dst, Image<int16_t> a, Image<int16_t> b) {
  neon::mapRows(GradientProductVector(), dst, a, b);
}

}  // namespace

void orxCornerHarrisAdaptiveu8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                                uint32_t /*border*/, float* xy, uint32_t nCornersMax, uint32_t* nCorners,
                                int32_t threshold) {
  adaptiveHarris({filterBlocks5x5<kGradientX>, filterBlocks5x5<kGradientY>, multiply}, {src, width, height, stride},
                 threshold, {xy, nCornersMax, nCorners});
}

}  // namespace orx
