#include "catalogue/transforms.h"

#include <bit>

#include "cpu/transforms/fft_core.h"
#include "dispatch/call.h"

using namespace orx;

// ---- Fourier ----

orxStatus orxFFTu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float* dst,
                   uint32_t dstStride) {
  Call<slot::FFTu8> call(__func__);
  call.trace();
  const uint64_t spectrumRow = rowBytes<float>(srcWidth, 2);
  defaultStride(srcStride, srcWidth);
  defaultStride(dstStride, spectrumRow);
  if (!src || !dst || srcStride < srcWidth || dstStride < spectrumRow) return ORVIX_BAD_ARGUMENT;
  if (!std::has_single_bit(srcWidth) || !std::has_single_bit(srcHeight)) return ORVIX_BAD_ARGUMENT;
  if (!transforms::withinTwiddleTables(srcWidth, srcHeight)) return ORVIX_BAD_ARGUMENT;
  return call(src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

orxStatus orxIFFTf32(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                     uint32_t dstStride) {
  Call<slot::IFFTf32> call(__func__);
  call.trace();
  const uint32_t dstWidth = srcWidth / 2;
  defaultStride(srcStride, rowBytes<float>(srcWidth));
  defaultStride(dstStride, dstWidth);
  if (!src || !dst || srcStride < rowBytes<float>(srcWidth) || dstStride < dstWidth) return ORVIX_BAD_ARGUMENT;
  if (!std::has_single_bit(srcWidth) || !std::has_single_bit(srcHeight)) return ORVIX_BAD_ARGUMENT;
  if (!transforms::withinTwiddleTables(dstWidth, srcHeight)) return ORVIX_BAD_ARGUMENT;
  return call(src, srcWidth, srcHeight, srcStride, dst, dstStride);
}
