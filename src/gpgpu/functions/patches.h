// Patches on the GPU: affine patches and rotated copies. Every image is a GPU buffer. Each function returns a status
// of engine/bundle.h.
#pragma once

#include <cstdint>

#include "support/export.h"

namespace orx {

// Whether a 16.16 point lies in [0, (width - 1) * 65536] x [0, (height - 1) * 65536], the limits in 32 bits.
ORX_EXPORT int32_t ORVIXTRNS_check_insideFx(const int32_t* point, uint16_t width, uint16_t height);
// Whether a point lies in [0, width] x [0, height].
ORX_EXPORT int32_t ORVIXTRNS_TRANSFORMAFFINE_PATCH_CHECK_INSIDE(const float* point, uint32_t width, uint32_t height);

// The 8x8 patch around the 16.16 position nPos under the 16.16 map nAffine. Gives 1, having written nothing, when a
// corner lies outside the source; sources from 8 x 8, strides below 65536.
ORX_EXPORT int32_t orxGpuTransformAffine8x8u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                              uint32_t srcStride, const int32_t* nPos, const int32_t* nAffine,
                                              uint8_t* patch, uint32_t patchStride);

// The patch around `position` under `affine`. Gives 1 when a corner lies outside [0, srcWidth] x [0, srcHeight];
// positions beyond the last pixel take its value. Sizes and strides below 65536.
ORX_EXPORT int32_t orxGpuTransformAffineu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                           uint32_t srcStride, const float* position, const float* affine,
                                           uint8_t* patch, int32_t patchWidth, int32_t patchHeight,
                                           uint32_t patchStride);

// `num` patches of 17 x 17 from as many packed regions of 25 x 25, each turned by its orientation (1/1024 turns).
ORX_EXPORT int32_t tzxGpuCopyRotated17x17(const uint8_t* src, uint8_t* dst, const uint32_t* orientations, int32_t num);

}  // namespace orx
