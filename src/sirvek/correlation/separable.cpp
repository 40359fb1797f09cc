/*
 * Entry points for separable correlation on the vector column. The 16-bit functions of fixed size
 * end in orxFilterCorrSepNxNs16V, which takes a single kernel and a scratch image from the caller.
 * The 8-bit function instead takes a kernel for each direction and a shift, and hands back the
 * status of the shared template.
 */
#include "cpu/correlation/separable.h"

#include "catalogue/correlation.h"
#include "sirvek/correlation/column.h"

namespace orx {

using namespace correlation;

void orxFilterCorrSepNxNs16V(const int16_t* kernel, uint32_t knlSize, const int16_t* srcImg, uint32_t w, uint32_t h,
                             uint32_t srcStride, int16_t* tmpImg, int16_t* dstImg, uint32_t dstStride) {
  correlateQ15<VectorColumn>({kernel, knlSize}, {srcImg, w, h, srcStride}, tmpImg, {dstImg, w, h, dstStride});
}

// The size is not an argument here, so `kernel` must point to at least nine taps. The variants
// below differ in this number.
void orxFilterCorrSep9x9s16V(const int16_t* kernel, const int16_t* srcImg, uint32_t w, uint32_t h, uint32_t srcStride,
                             int16_t* tmpImg, int16_t* dstImg, uint32_t dstStride) {
  orxFilterCorrSepNxNs16V(kernel, 9, srcImg, w, h, srcStride, tmpImg, dstImg, dstStride);
}

void orxFilterCorrSep11x11s16V(const int16_t* kernel, const int16_t* srcImg, uint32_t w, uint32_t h, uint32_t srcStride,
                               int16_t* tmpImg, int16_t* dstImg, uint32_t dstStride) {
  orxFilterCorrSepNxNs16V(kernel, 11, srcImg, w, h, srcStride, tmpImg, dstImg, dstStride);
}

void orxFilterCorrSep13x13s16V(const int16_t* kernel, const int16_t* srcImg, uint32_t w, uint32_t h, uint32_t srcStride,
                               int16_t* tmpImg, int16_t* dstImg, uint32_t dstStride) {
  orxFilterCorrSepNxNs16V(kernel, 13, srcImg, w, h, srcStride, tmpImg, dstImg, dstStride);
}

void orxFilterCorrSep15x15s16V(const int16_t* kernel, const int16_t* srcImg, uint32_t w, uint32_t h, uint32_t srcStride,
                               int16_t* tmpImg, int16_t* dstImg, uint32_t dstStride) {
  orxFilterCorrSepNxNs16V(kernel, 15, srcImg, w, h, srcStride, tmpImg, dstImg, dstStride);
}

void orxFilterCorrSep17x17s16V(const int16_t* kernel, const int16_t* srcImg, uint32_t w, uint32_t h, uint32_t srcStride,
                               int16_t* tmpImg, int16_t* dstImg, uint32_t dstStride) {
  // Callers pad shorter kernels to this size. Dropping a zero at each end moves no other tap.
  uint32_t taps = 17;
  // A tap goes from both ends at once, so the count stays odd and the centre stays in the middle.
  // Since `kernel` moves along, kernel[taps - 1] is the last tap still in use. A 13-tap kernel
  // with two zeros on either side goes from 17 to 15 to 13 and stops at its first non-zero end. At
  // 11 taps the loop ends even if more zeros follow.
  for (; taps > 11 && kernel[0] == 0 && kernel[taps - 1] == 0; taps -= 2) ++kernel;
  orxFilterCorrSepNxNs16V(kernel, taps, srcImg, w, h, srcStride, tmpImg, dstImg, dstStride);
}

orxStatus orxFilterCorrSepMxNu8V(const int8_t* kernelX, uint32_t M, const int8_t* kernelY, uint32_t N, int8_t shift,
                                 const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 uint8_t* dst, uint32_t dstStride) {
  return correlateSeparable<VectorColumn>({kernelX, M}, {kernelY, N}, shift, {src, srcWidth, srcHeight, srcStride},
                                          {dst, srcWidth, srcHeight, dstStride});
}

}  // namespace orx
