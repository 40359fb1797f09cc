// Gaussian pyramids of 8-bit images on the GPU. Levels have packed rows, and each is half the one before, rounded
// down.
#pragma once

#include <cstdint>

#include "orvix/types.h"
#include "support/export.h"

namespace orx {

// Gives every level from 1 on, and level 0 too unless `allocateBase` is 0, a GPU buffer of its size. Returns -1 when
// one cannot be had, or a level has more than 2^31 - 1 bytes, leaving what was allocated in place.
ORX_EXPORT int32_t orxGpuPyramidAllocate(orxPyramidLevel* levels, uint32_t baseWidth, uint32_t baseHeight,
                                         uint32_t bytesPerPixel, uint32_t numLevels, int32_t allocateBase);

// Frees the buffers of levels startLevel .. numLevels - 1, and nulls their pointers.
ORX_EXPORT void orxGpuPyramidDelete(orxPyramidLevel* levels, uint32_t numLevels, uint32_t startLevel);

// Sets level 0 to `src` and builds levels 1 .. numLevels - 1 into their buffers, which must be GPU buffers that hold
// them; no level may be empty. From 8 x 8 and 2 levels, widths below 65536. A late failure gives the OpenCL error.
ORX_EXPORT int32_t orxGpuPyramidCreateu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t numLevels,
                                         orxPyramidLevel* levels);

// Builds on the GPU, whatever the buffers: it has no other path.
ORX_EXPORT int32_t orxPyramidCreateu8G(const uint8_t* base, uint32_t baseWidth, uint32_t baseHeight, uint32_t numLevels,
                                       orxPyramidLevel* pyramid);

}  // namespace orx
