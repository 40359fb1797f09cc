#pragma once

#include <cstdint>

#include "support/export.h"

namespace orx {

// The central differences, right minus left and lower minus upper, of the pixels inside a one-pixel frame. `dst` has
// (srcWidth - 2) x (srcHeight - 2) elements; nothing is written for a size under 3.
ORX_EXPORT void gxFilterV(const float* src, uint32_t srcStride, float* dst, uint32_t dstStride, uint32_t srcWidth,
                          uint32_t srcHeight);
ORX_EXPORT void gyFilterV(const float* src, uint32_t srcStride, float* dst, uint32_t dstStride, uint32_t srcWidth,
                          uint32_t srcHeight);

}  // namespace orx
