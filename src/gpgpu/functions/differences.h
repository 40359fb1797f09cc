// Differences in space and in time on the GPU: gradients, patch and image differences, and motion history. Every
// buffer is a GPU buffer, and the results are those of the CPU functions.
#pragma once

#include <cstdint>

#include "support/export.h"

namespace orx {

// From 9 x 3, with strides up to 65535. The width is rounded down to a multiple of 8. It reports nothing.
ORX_EXPORT void orxGpuFilterSobel3x3u8(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                       uint8_t* dst, uint32_t dstStride);

ORX_EXPORT int32_t orxGpuImageGradientInterleavedf32(const uint8_t* src, uint32_t width, uint32_t height,
                                                     uint32_t srcStride, float* gradients, uint32_t gradStride);

// Sizes and strides up to 65535; a stride of 0 means packed rows. A foreign buffer gives 399.
ORX_EXPORT int32_t orxGpuImageDiffs16(const int16_t* src1, const int16_t* src2, uint32_t width, uint32_t height,
                                      uint32_t srcStride, int16_t* dst, uint32_t dstStride);

// These two have wrappers that are in no slot.
ORX_EXPORT int32_t orxGpuSumOfAbsoluteDiffs8x8u8(const uint8_t* patch, uint32_t patchStride, const uint8_t* src,
                                                 uint32_t width, uint32_t height, uint32_t srcStride, uint16_t* dst,
                                                 uint32_t dstStride);
ORX_EXPORT void orxSumOfAbsoluteDiffs8x8u8G(const uint8_t* patch, uint32_t patchStride, const uint8_t* src,
                                            uint32_t width, uint32_t height, uint32_t srcStride, uint16_t* dst,
                                            uint32_t dstStride);
ORX_EXPORT int32_t tzxGpuUpdateMotionHistory(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                             int32_t* dst, uint32_t dstStride, int32_t timestamp, int32_t maxHistory);
ORX_EXPORT void orxUpdateMotionHistoryu8s32G(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                             int32_t* dst, uint32_t dstStride, int32_t timestamp, int32_t maxHistory);

// Names that are reserved for the GPU. They compute nothing and return 1.
ORX_EXPORT int32_t orxHammingDistanceu8G(), orxDotProducts8G(), orxDotProductu8G();

}  // namespace orx
