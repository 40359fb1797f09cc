// The fixed threshold on the GPU.
#pragma once

#include <cstdint>

#include "support/export.h"

namespace orx {

// 255 where a pixel is at least min(threshold, 255), else 0; also in place. Both images are GPU buffers. A negative
// threshold and sizes or strides above 65535 are refused. A late failure gives the OpenCL error itself.
ORX_EXPORT int32_t orxGpuFilterThresholdu8(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                           uint8_t* dst, uint32_t dstStride, int32_t threshold);

}  // namespace orx
