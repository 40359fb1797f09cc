// Scaling on the GPU. Every image is a GPU buffer. Each function returns a status of engine/bundle.h.
#pragma once

#include <cstdint>

#include "support/export.h"

namespace orx {

// (srcWidth / 2) x (srcHeight / 2): an odd side is taken as the even one below it. A source of two rows is scaled
// on the CPU, whatever the engine; others from 8 x 2, with strides below 65536. A late failure gives 1.
ORX_EXPORT int32_t orxGpuScaleDownBy2Gaussian5x5u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                   uint32_t srcStride, uint8_t* dst, uint32_t dstStride);

// (srcWidth / 4) x (srcHeight / 4), each the truncated mean of its 4x4 block; from 4 x 4. A late failure gives 1.
ORX_EXPORT int32_t orxGpuScaleDownBy4u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        uint8_t* dst, uint32_t dstStride);

// The same from 5 x 5, with sizes and strides below 65536. A foreign buffer gives 399, a late failure the OpenCL
// error itself.
ORX_EXPORT int32_t tzxGpuScaleDownBy4u8V2(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                          uint8_t* dst, uint16_t dstStride);

// (2 srcWidth) x (2 srcHeight), from 8 x 8, with strides below 65536. A late failure gives 1.
ORX_EXPORT int32_t orxGpuScaleUpBy2Gaussian5x5u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                 uint32_t srcStride, uint8_t* dst, uint32_t dstStride);

// Box means of cells up to 20 x 20 pixels: each destination side from a twentieth of the source's, not above it,
// up to it. A foreign buffer gives 399.
ORX_EXPORT int32_t orxGpuScaleDownMNu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride);

}  // namespace orx
