// Colour conversions on the GPU. Both images are GPU buffers, and each function gives the bytes of the CPU
// conversion of the same name. They return a status of engine/bundle.h; the gray conversion reports nothing.
#pragma once

#include <cstdint>

#include "support/export.h"

namespace orx {

// Packed 4:2:0 frames: rows of luma, then rows of chroma pairs, Cr first for RGBA and Cb first for RGB565.
ORX_EXPORT int32_t orxGpuColorYUV420toRGB8888u8(const uint8_t* src, uint32_t width, uint32_t height, uint32_t* dst);
ORX_EXPORT int32_t orxGpuColorYUV420toRGB565u8(const uint8_t* src, uint32_t width, uint32_t height, uint16_t* dst);

// Minimum coded units to packed RGB888. The H1V2 and H2V1 forms refuse images narrower or lower than 8.
using GpuUnitConversion = int32_t(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst);
ORX_EXPORT GpuUnitConversion orxGpuColorYCrCbH1V1toRGB888u8, orxGpuColorYCrCbH2V2toRGB888u8,
    orxGpuColorYCrCbH1V2toRGB888u8, orxGpuColorYCrCbH2V1toRGB888u8;

// From 8 x 8.
ORX_EXPORT int32_t orxGpuColorRGB888toYCrCbu8(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                              uint8_t* dst, uint32_t dstStride);

// Widths that are multiples of 4, strides up to 65535; a stride of 0 means packed rows. Anything else is left
// undone.
ORX_EXPORT void orxGpuColorRGB888ToGrayu8(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                          uint8_t* dst, uint32_t dstStride);

}  // namespace orx
