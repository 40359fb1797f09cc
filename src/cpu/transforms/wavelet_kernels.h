// The exported wavelet kernels, which transform one, two or four lines of n values. Line j of a call is written j
// elements to the right of line 0. Input lines lie `srcStride` bytes apart, or else back to back. In `lines` each
// has two spare cells on either side, which the kernel fills.
#pragma once

#include <cstdint>

#include "support/export.h"

namespace orx::transforms {

// Analysis. The low-pass and then the high-pass coefficients are written `step` elements apart.
ORX_EXPORT void iorx_dwt_haar_uint8_randomwrite(int16_t* dst, const uint8_t* src, uint32_t n, uint32_t step);
ORX_EXPORT void iorx_dwt_haar_uint8_randomwrite_4lines(int16_t* dst, const uint8_t* src, uint32_t n, uint32_t step,
                                                       uint32_t srcStride);
ORX_EXPORT void iorx_dwt_haar_int16_seqwrite(int16_t* dst, const int16_t* src, uint32_t n, uint32_t step);
ORX_EXPORT void iorx_dwt_53tab_int16_randomwrite(int16_t* dst, int16_t* lines, uint32_t n, uint32_t step);
ORX_EXPORT void iorx_dwt_53tab_int16_randomwrite_2lines(int16_t* dst, int16_t* lines, uint32_t n, uint32_t step);
ORX_EXPORT void dwt_haar_int16_randomwrite(int16_t* dst, const int16_t* src, uint32_t n, uint32_t step);
ORX_EXPORT void dwt_haar_int16_randomwrite_4lines(int16_t* dst, const int16_t* src, uint32_t n, uint32_t step,
                                                  uint32_t srcStride);

// Synthesis, from low-pass and high-pass coefficients in turn. Sample 2i goes to dst[i * pairStep], and sample
// 2i + 1 half a step (rounded up) further.
ORX_EXPORT void iorx_wavelet_transform_inverse_1d_int16(int16_t* dst, int16_t* lines, uint32_t n, uint32_t pairStep);
ORX_EXPORT void iorx_wavelet_transform_inverse_1d_int16_2lines(int16_t* dst, int16_t* lines, uint32_t n,
                                                               uint32_t pairStep);
ORX_EXPORT void iorx_wavelet_transform_inverse_1d_int16_haar(int16_t* dst, const int16_t* src, uint32_t n,
                                                             uint32_t pairStep);
ORX_EXPORT void iorx_wavelet_transform_inverse_1d_int16_haar_4lines(int16_t* dst, const int16_t* src, uint32_t n,
                                                                    uint32_t pairStep);
ORX_EXPORT void iorx_wavelet_transform_inverse_1d_uint8_haar(uint8_t* dst, const int16_t* src, uint32_t n);
ORX_EXPORT void idwt_haar_uint8_randomwrite(uint8_t* dst, const int16_t* src, uint32_t n, uint32_t pairStep);
ORX_EXPORT void idwt_haar_uint8_randomwrite_4lines(uint8_t* dst, const int16_t* src, uint32_t n, uint32_t pairStep,
                                                   uint32_t srcStride);

// The NEON forms. orxDwtLine2 ignores its step and writes a contiguous line.
ORX_EXPORT decltype(iorx_dwt_haar_uint8_randomwrite) orxDwtLine0;
ORX_EXPORT decltype(iorx_dwt_haar_uint8_randomwrite_4lines) orxDwtLine1;
ORX_EXPORT decltype(iorx_dwt_haar_int16_seqwrite) orxDwtLine2;
ORX_EXPORT decltype(iorx_dwt_53tab_int16_randomwrite) orxDwtLine3;
ORX_EXPORT decltype(iorx_dwt_53tab_int16_randomwrite_2lines) orxDwtLine4;
ORX_EXPORT decltype(dwt_haar_int16_randomwrite) orxDwtLine5;
ORX_EXPORT decltype(dwt_haar_int16_randomwrite_4lines) orxDwtLine6;
ORX_EXPORT decltype(iorx_wavelet_transform_inverse_1d_int16) iorx_wavelet_transform_inverse_1d_int16V;
ORX_EXPORT decltype(iorx_wavelet_transform_inverse_1d_int16_2lines) iorx_wavelet_transform_inverse_1d_int16_2linesV;
ORX_EXPORT decltype(iorx_wavelet_transform_inverse_1d_int16_haar) iorx_wavelet_transform_inverse_1d_int16_haarV;
ORX_EXPORT decltype(iorx_wavelet_transform_inverse_1d_int16_haar_4lines)
    iorx_wavelet_transform_inverse_1d_int16_haar_4linesV;
ORX_EXPORT decltype(iorx_wavelet_transform_inverse_1d_uint8_haar) iorx_wavelet_transform_inverse_1d_uint8_haarV;
ORX_EXPORT decltype(idwt_haar_uint8_randomwrite) idwt_haar_uint8_randomwriteV;
ORX_EXPORT decltype(idwt_haar_uint8_randomwrite_4lines) idwt_haar_uint8_randomwrite_4linesV;

}  // namespace orx::transforms
