/*
 * Binds the separable correlations to the scalar column: a family on 16-bit images that uses one
 * kernel, and a filter on 8-bit images that takes a kernel for each direction. The fixed sizes of
 * the 16-bit family all go through the entry that takes the kernel's length. The functions here
 * only wrap raw pointers and sizes into spans and images, and the templates they call do the
 * filtering.
 */
#include "cpu/correlation/separable.h"

#include <bit>

#include "catalogue/correlation.h"

namespace orx {

using namespace correlation;

// Entry n is the smallest s with 2^s >= n: 3 for both 5 and 8, but 4 for 9. Entry 0 keeps its
// initial 0, as n - 1 would wrap round there. The table is built at compile time, so other static
// initializers may read it.
constinit const std::array<uint32_t, 33> Shifts_Tbl = [] {
  std::array<uint32_t, 33> table{};
  for (uint32_t n = 1; n < table.size(); ++n) table[n] = std::bit_width(n - 1);
  return table;
}();

// The caller provides tmpImg, which is handed on as a bare pointer with neither size nor stride.
// Source and result share w and h.
void orxFilterCorrSepNxNs16C(const int16_t* kernel, uint32_t knlSize, const int16_t* srcImg, uint32_t w, uint32_t h,
                             uint32_t srcStride, int16_t* tmpImg, int16_t* dstImg, uint32_t dstStride) {
  correlateQ15<ScalarColumn>({kernel, knlSize}, {srcImg, w, h, srcStride}, tmpImg, {dstImg, w, h, dstStride});
}

// No length comes with the pointer, so `kernel` must hold the nine taps that the span will cover;
// the sizes below work likewise.
void orxFilterCorrSep9x9s16C(const int16_t* kernel, const int16_t* srcImg, uint32_t w, uint32_t h, uint32_t srcStride,
                             int16_t* tmpImg, int16_t* dstImg, uint32_t dstStride) {
  orxFilterCorrSepNxNs16C(kernel, 9, srcImg, w, h, srcStride, tmpImg, dstImg, dstStride);
}

void orxFilterCorrSep11x11s16C(const int16_t* kernel, const int16_t* srcImg, uint32_t w, uint32_t h, uint32_t srcStride,
                               int16_t* tmpImg, int16_t* dstImg, uint32_t dstStride) {
  orxFilterCorrSepNxNs16C(kernel, 11, srcImg, w, h, srcStride, tmpImg, dstImg, dstStride);
}

void orxFilterCorrSep13x13s16C(const int16_t* kernel, const int16_t* srcImg, uint32_t w, uint32_t h, uint32_t srcStride,
                               int16_t* tmpImg, int16_t* dstImg, uint32_t dstStride) {
  orxFilterCorrSepNxNs16C(kernel, 13, srcImg, w, h, srcStride, tmpImg, dstImg, dstStride);
}

void orxFilterCorrSep15x15s16C(const int16_t* kernel, const int16_t* srcImg, uint32_t w, uint32_t h, uint32_t srcStride,
                               int16_t* tmpImg, int16_t* dstImg, uint32_t dstStride) {
  orxFilterCorrSepNxNs16C(kernel, 15, srcImg, w, h, srcStride, tmpImg, dstImg, dstStride);
}

void orxFilterCorrSep17x17s16C(const int16_t* kernel, const int16_t* srcImg, uint32_t w, uint32_t h, uint32_t srcStride,
                               int16_t* tmpImg, int16_t* dstImg, uint32_t dstStride) {
  orxFilterCorrSepNxNs16C(kernel, 17, srcImg, w, h, srcStride, tmpImg, dstImg, dstStride);
}

// Unlike the 16-bit entries this one reports a status, passed on unchanged from the template.
orxStatus orxFilterCorrSepMxNu8C(const int8_t* kernelX, uint32_t M, const int8_t* kernelY, uint32_t N, int8_t shift,
                                 const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 uint8_t* dst, uint32_t dstStride) {
  return correlateSeparable<ScalarColumn>({kernelX, M}, {kernelY, N}, shift, {src, srcWidth, srcHeight, srcStride},
                                          {dst, srcWidth, srcHeight, dstStride});
}

}  // namespace orx
