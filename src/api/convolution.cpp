/*
 * Checks the arguments of a separable 16-bit filter over an 8-bit image, fills in the strides left
 * at zero, and hands the work to the implementation slot through call.once.
 */
#include "catalogue/convolution.h"

#include "dispatch/call.h"

using namespace orx;

namespace {

// An odd count gives the taps a centre: 5 passes, 4 and 0 do not. The INT32_MAX bound keeps the
// size representable as int32_t.
bool isKernel(const int16_t* taps, uint32_t size) { return taps && size % 2 == 1 && size <= INT32_MAX; }

}  // namespace

orxStatus orxFilterConvSepMxNs16(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 const int16_t* kernelX, uint32_t kernelXSize, orxKernelSymmetry symmetryX,
                                 const int16_t* kernelY, uint32_t kernelYSize, orxKernelSymmetry symmetryY,
                                 int16_t* dst, uint32_t dstStride, orxBorderType borderType, uint8_t borderValue,
                                 orxFilterRegion region) {
  Call<slot::FilterConvSepMxNs16> call(__func__);
  // This entry never offloads: the default DSP column holds a CPU body.
  if (call.onDsp()) call.useColumn(ORX_IMPL_DSP);
  call.gpuNeeds(aligned<16>(src));
  call.trace();
  // Kept in 64 bits, so a width whose 16-bit row exceeds uint32_t fails the stride check instead
  // of wrapping.
  const uint64_t dstRow = rowBytes<int16_t>(srcWidth);
  defaultStride(srcStride, srcWidth);
  defaultStride(dstStride, dstRow);
  if (!src || !dst || !srcWidth || !srcHeight || srcStride < srcWidth || dstStride < dstRow) return ORVIX_BAD_ARGUMENT;
  if (!isKernel(kernelX, kernelXSize) || !isKernel(kernelY, kernelYSize)) return ORVIX_BAD_ARGUMENT;
  return call.once(src, srcWidth, srcHeight, srcStride, kernelX, kernelXSize, symmetryX, kernelY, kernelYSize,
                   symmetryY, dst, dstStride, borderType, borderValue, region);
}
