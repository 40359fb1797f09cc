// The NEON forms of the kernels in cpu/transforms/fft_core.h. They give the same words unless a sum saturates or a
// word reaches -2^31.
#pragma once

#include <cstdint>

#include "support/export.h"

namespace orx::transforms {

ORX_EXPORT void fft32x16V(const int32_t* src, int32_t n, int32_t* dst);
ORX_EXPORT void lastButterflyV(int32_t* data, int32_t n);
ORX_EXPORT void ifftFirstButterflyV(int32_t* data, int32_t n);

// The same for 4 or 8 neighbouring columns of a matrix. `dstStride` counts words; the other strides count points.
ORX_EXPORT void fft32x16Col4V(const int32_t* src, int32_t srcStride, int32_t n, int32_t* dst, int32_t dstStride);
ORX_EXPORT void fft32x16Col8V(const int32_t* src, int32_t srcStride, int32_t n, int32_t* dst, int32_t dstStride);
ORX_EXPORT void ifftFirstButterflyCol4V(int32_t* data, int32_t stride, int32_t n);
ORX_EXPORT void ifftFirstButterflyCol8V(int32_t* data, int32_t stride, int32_t n);

}  // namespace orx::transforms
