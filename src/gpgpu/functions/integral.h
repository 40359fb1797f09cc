// The integral image on the GPU.
#pragma once

#include <cstdint>

#include "support/export.h"

namespace orx {

// The bordered integral of the CPU, (width + 1) x (height + 1) sums modulo 2^32, with rows dstStride / 4 elements
// apart. Both images are GPU buffers. The last width % 4 columns are summed on the CPU. Returns a status of
// engine/bundle.h.
ORX_EXPORT int32_t orxGpuIntegrateImageu8(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                          uint32_t* dst, uint32_t dstStride);

}  // namespace orx
