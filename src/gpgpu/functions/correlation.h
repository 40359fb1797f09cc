// Correlations on the GPU. The taps, like the images, must be in a GPU buffer.
#pragma once

#include <cstdint>

#include "support/export.h"

namespace orx {

// From 2 x 2. The frame is not written.
ORX_EXPORT int32_t orxGpuFilterCorr3x3s8(const int8_t* kernel, const uint8_t* src, uint32_t width, uint32_t height,
                                         uint32_t srcStride, uint8_t* dst, uint32_t dstStride);

// From a width of 8. The strides count elements, and `tmp` has that of `src`.
using GpuSeparableFilter = int32_t(const int16_t* kernel, const int16_t* src, uint32_t width, uint32_t height,
                                   uint32_t srcStride, int16_t* tmp, int16_t* dst, uint32_t dstStride);
ORX_EXPORT GpuSeparableFilter orxGpuFilterCorrSep9x9s16, orxGpuFilterCorrSep11x11s16;

// Their wrappers, which are in no slot. The strides count bytes.
using SeparableFilter = void(const int16_t* kernel, const int16_t* src, uint32_t width, uint32_t height,
                             uint32_t srcStride, int16_t* tmp, int16_t* dst, uint32_t dstStride);
ORX_EXPORT SeparableFilter orxFilterCorrSep9x9s16G, orxFilterCorrSep11x11s16G;

}  // namespace orx
