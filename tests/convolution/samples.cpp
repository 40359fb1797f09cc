/*
 * Runs the separable convolution on random images with picked kernel sizes, symmetries, borders
 * and regions. Each registered sample goes through the same function and differs only in the
 * limits it sets for the taps of the two kernels.
 */
#include "catalogue/convolution.h"
#include "tests/convolution/kernels.h"
#include "tests/support/taps.h"

namespace orx::test {
namespace {

// The largest taps decide the path.
void convolutionSample(Sample& s, int largestX, int largestY) {
  const auto [width, height] = s.size();
  const uint32_t sizeX = s.pick({5, 1, 3, 7, 11}), sizeY = s.pick({5, 1, 3, 7, 11});
  const auto symmetryX = s.pick({ORVIX_KERNEL_ANTISYMMETRIC_X, ORVIX_KERNEL_SYMMETRIC_X, ORVIX_KERNEL_NO_SYMMETRY});
  const auto symmetryY = s.pick({ORVIX_KERNEL_SYMMETRIC_Y, ORVIX_KERNEL_ANTISYMMETRIC_Y, ORVIX_KERNEL_NO_SYMMETRY});
  const auto border = s.pick({ORVIX_BORDER_CLAMP, ORVIX_BORDER_FILL, ORVIX_BORDER_DEFAULT});
  const auto region = s.pick({ORVIX_FILTER_REGION_WHOLE, ORVIX_FILTER_REGION_BORDER, ORVIX_FILTER_REGION_INTERIOR});
  const auto src = s.input<uint8_t>(width, height);
  const auto kernelX = randomTaps<int16_t>(s, sizeX, largestX);
  const auto kernelY = randomTaps<int16_t>(s, sizeY, largestY);
  // Must follow the random fill and precede the call, since the symmetry codes passed below
  // describe the taps as rewritten here.
  imposeSymmetry(kernelX, sizeX, symmetryX);
  imposeSymmetry(kernelY, sizeY, symmetryY);
  const auto dst = s.output<int16_t>(width, height);
  s.withoutScratch(WithoutScratch::kUnspecified, {ORVIX_NO_MEMORY});
  s.call(orxFilterConvSepMxNs16, src, width, height, src.stride, kernelX, sizeX, symmetryX, kernelY, sizeY, symmetryY,
         dst, dst.stride, border, s.between<uint8_t>(0, 255, 0), region);
}

// Eleven taps of 2 bring a row sum to at most 11 * 2 * 255 = 5610, which fits 16 bits; with taps
// of 60 it can reach 168300, which does not.
ORX_SAMPLE(FilterConvSepMxNs16) { convolutionSample(s, 2, 2); }
ORX_SAMPLE_VARIANT(FilterConvSepMxNs16, mixed) { convolutionSample(s, 60, 11); }
ORX_SAMPLE_VARIANT(FilterConvSepMxNs16, wide) { convolutionSample(s, s.pick({2, 32767}), s.pick({300, 32767})); }

}  // namespace
}  // namespace orx::test
