// 3x3 dilation and erosion on the GPU. Both images are GPU buffers. Sizes and strides above 65535 are refused.
#pragma once

#include <cstdint>

#include "support/export.h"

namespace orx {

// From 8 x 8. A failed mapping back gives 1.
ORX_EXPORT int32_t orxGpuFilterDilate3x3u8(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                           uint8_t* dst, uint32_t dstStride);

ORX_EXPORT int32_t orxGpuFilterErode3x3u8(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                          uint8_t* dst, uint32_t dstStride);

}  // namespace orx
