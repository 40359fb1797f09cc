/*
 * Convolves 8-bit images into 16-bit ones with the plain scalar column, and settles two choices
 * for the driver. The first is how wide the intermediate samples and the final sums must be, found
 * from the worst case of the taps alone. The second is whether a pass over the interior may fold
 * its kernel on a promised symmetry.
 */
#include "cpu/convolution/separable.h"

#include <cstdlib>

#include "catalogue/convolution.h"

namespace orx {
namespace convolution {
namespace {

// The promise is not compared with the taps, so the caller must keep it. A sum fold carries the
// middle tap, which has no partner; under antisymmetry that tap is its own negative, hence 0. A
// promise meant for the other axis gives nullopt, which the passes turn into ORVIX_BAD_ARGUMENT.
std::optional<Kernel> folded(std::span<const int16_t> taps, orxKernelSymmetry promised, orxKernelSymmetry symmetric,
                             orxKernelSymmetry antisymmetric) {
  if (promised == ORVIX_KERNEL_NO_SYMMETRY) return Kernel{taps};
  if (promised == symmetric) return Kernel{taps, Fold::kSum, taps[taps.size() / 2]};
  if (promised == antisymmetric) return Kernel{taps, Fold::kDifference, 0};
  return std::nullopt;
}

}  // namespace

std::optional<Kernel> Job::foldedX() const {
  return folded(kernelX, symmetryX, ORVIX_KERNEL_SYMMETRIC_X, ORVIX_KERNEL_ANTISYMMETRIC_X);
}

std::optional<Kernel> Job::foldedY() const {
  return folded(kernelY, symmetryY, ORVIX_KERNEL_SYMMETRIC_Y, ORVIX_KERNEL_ANTISYMMETRIC_Y);
}

// With taps 32, 64, 32 in kernelY a sample reaches 255 * 128 = 32640 and fits int16_t; with 1, 2,
// 1 in kernelX the sums may reach 4 * 32640 = 130560, so the path is mixed.
Path choosePath(const Job& job) {
  int64_t positive = 0, negative = 0;
  for (const int16_t tap : job.kernelY) (tap > 0 ? positive : negative) += std::abs(tap);
  // Pixels are not negative, so a sample is most extreme when only the taps of one sign meet
  // bright pixels.
  const int64_t largestSample = UINT8_MAX * std::max(positive, negative);
  if (largestSample > INT16_MAX) return Path::kWide;

  int64_t gain = 0;
  // Samples can have either sign, so here the magnitudes of both kinds of tap add up.
  for (const int16_t tap : job.kernelX) gain += std::abs(tap);
  return gain * largestSample > INT16_MAX ? Path::kMixed : Path::kNarrow;
}

}  // namespace convolution

orxStatus orxFilterConvSepMxNs16C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  const int16_t* kernelX, uint32_t kernelXSize, orxKernelSymmetry symmetryX,
                                  const int16_t* kernelY, uint32_t kernelYSize, orxKernelSymmetry symmetryY,
                                  int16_t* dst, uint32_t dstStride, orxBorderType borderType, uint8_t borderValue,
                                  orxFilterRegion region) {
  // The initializers follow the order of Job's members.
  return convolution::convolve<convolution::ScalarColumn>({{src, srcWidth, srcHeight, srcStride},
                                                           {dst, srcWidth, srcHeight, dstStride},
                                                           {kernelX, kernelXSize},
                                                           {kernelY, kernelYSize},
                                                           symmetryX,
                                                           symmetryY,
                                                           borderType,
                                                           borderValue,
                                                           region});
}

}  // namespace orx
