// The NCC search of 8 x 8 patches on the GPU. All five buffers are GPU buffers.
#pragma once

#include <cstdint>

#include "gpgpu/engine/bundle.h"
#include "gpgpu/engine/registry.h"

namespace orx {

// One patch's result.
struct NCCResStruct {
  uint16_t x, y;  // The best position, as the CPU reports it.
  int32_t score;  // The CPU's score, or minus the status with which the CPU's search fails.
};

// Searches each of totalPatch patches (64 packed bytes each) around its centre in xy (two int16 each), as the CPU's
// search on a square does; with doSubPixel, subpixel gets two floats per found patch. The image is packed. 397 for
// sizes and a search width beyond 65535 or a negative count, 396 for a foreign buffer, e - 400 when OpenCL fails.
ORX_EXPORT int32_t orxGpuNCCPatchOnSquare8x8u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                               const uint8_t* patch, const int16_t* xy, NCCResStruct* res,
                                               float* subpixel, int32_t filterLowVariance, int32_t totalPatch,
                                               int32_t doSubPixel, int32_t searchWidth);

// Maps the five buffers back, over their whole size, and says nothing of failures.
ORX_EXPORT void _gpuNccOnExitMemRelease(GpuClBundle* engine, const GpuBufferEntry* src, const GpuBufferEntry* patch,
                                        const GpuBufferEntry* xy, const GpuBufferEntry* res,
                                        const GpuBufferEntry* subpixel);

// The search of one patch, with records of its own in GPU buffers. A search that fails gives bestNCC 999 and the
// CPU's status. The image and the template must be GPU buffers. Nothing is written when the call does not run:
// 397 while the engine is down, 399 when the records cannot be had, or the status of the search on the GPU.
ORX_EXPORT int32_t orxNCCPatchOnSquare8x8u8G(const uint8_t* patch, const uint8_t* src, uint16_t srcWidth,
                                             uint16_t srcHeight, uint16_t searchCenterX, uint16_t searchCenterY,
                                             uint16_t searchWidth, uint32_t filterLowVariance, uint16_t* bestX,
                                             uint16_t* bestY, int32_t* bestNCC, uint32_t doSubPixel, float* subX,
                                             float* subY);

}  // namespace orx
