// Smoothing and sharpening on the GPU. Both images are GPU buffers, and different ones. Each function returns a
// status of engine/bundle.h, and all but the median refuse sizes and strides above 65535.
#pragma once

#include <cstdint>

#include "support/export.h"

namespace orx {

// From 8 x 8. The frame is written only when `blurBorder` is 1. A late failure gives 1.
using GpuGaussianFilter = int32_t(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                                  uint32_t dstStride, uint8_t blurBorder);
ORX_EXPORT GpuGaussianFilter orxGpuFilterGaussian3x3u8, orxGpuFilterGaussian5x5u8;

// From 5 x 5; the 11x11 filter from 10 x 10. A late failure gives the OpenCL error itself. The V2 forms answer a
// foreign buffer with 399.
using GpuBoxFilter = int32_t(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                             uint16_t dstStride);
ORX_EXPORT GpuBoxFilter orxGpuBoxFilter3x3u8, orxGpuBoxFilter5x5u8, orxGpuBoxFilter11x11u8;
ORX_EXPORT GpuBoxFilter orxGpuBoxFilter3x3u8V2, orxGpuBoxFilter5x5u8V2, orxGpuBoxFilter11x11u8V2;

// From 8 x 5. The frame is not written.
ORX_EXPORT int32_t orxGpuFilterMedian3x3u8(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                           uint8_t* dst, uint32_t dstStride);

// Five times a pixel less its four neighbours, saturated. The frame is copied.
ORX_EXPORT int32_t orxGpuSharpenFilterU8(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                         uint8_t* dst, uint32_t dstStride);

}  // namespace orx
