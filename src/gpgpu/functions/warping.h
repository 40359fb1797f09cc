// Warps and remaps on the GPU. Every image is a GPU buffer. Each function returns a status of engine/bundle.h.
#pragma once

#include <cstdint>

#include "orvix/types.h"
#include "support/export.h"

namespace orx {

// The perspective warps take destinations from 8 x 8, sources up to 65535 pixels a side and strides below 65536.
// Pixels whose cell leaves the source are 0. The 3-channel warp's widths count pixels and its strides bytes. A late
// failure gives 1.
using GpuPerspectiveWarp = int32_t(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                   uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                                   const float* M);
ORX_EXPORT GpuPerspectiveWarp orxGpuWarpPerspectiveu8, orxGpu3ChannelWarpPerspectiveu8;

// The clipped affine warp, with the same limits. Interpolation 0 takes the nearest pixel, any other value blends.
// With `dstBorder`, which must be a GPU buffer too, each row gets its first column inside the source and one past
// its last, or (dstWidth, 0). The first function gives the call to one of the other two.
using GpuClippedWarp = int32_t(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                               const float* affineMatrix, uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight,
                               uint32_t dstStride, uint32_t* dstBorder, orxInterpolationType interpolation);
ORX_EXPORT GpuClippedWarp orxGpuTransformAffineClippedu8_v2, orxGpuTransformAffineClippedu8_v2_noBorder,
    orxGpuTransformAffineClippedu8_v2_withBorder;

// Destination widths that are multiples of 4, map strides that are multiples of 4 bytes; strides below 65536.
ORX_EXPORT int32_t orxGpuRemapRGBA8888NNu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                           uint32_t srcStride, uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight,
                                           uint32_t dstStride, const float* mapX, const float* mapY,
                                           uint32_t mapStride);

}  // namespace orx
