// The 5x5 bilateral filter on the GPU. It copies the image into an image object and back, so its buffers may be any
// memory.
#pragma once

#include <cstdint>

#include "support/export.h"

namespace orx {

// The filter of the CPU, within one grey level. From 8 x 8, with a source stride that is a multiple of 4 and strides
// below 65536; it moves `width` bytes of each row. Returns a status of engine/bundle.h, or the OpenCL error itself
// where an image object cannot be made, written or read.
ORX_EXPORT int32_t orxGpuBilateralFilter5x5u8(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                              uint8_t* dst, uint32_t dstStride);

}  // namespace orx
