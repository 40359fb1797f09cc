// Block-matching flow on the GPU. The images and the four lists are GPU buffers; the count is any memory.
#pragma once

#include <cstdint>

#include "support/export.h"

namespace orx {

// The flow of the CPU, but for one choice: the search is refined within a pixel when blockStep is 2 or more, where
// the CPU asks that of searchStep. The lists are in the same order. Returns 2 for the CPU's bad arguments, and for a
// region whose right or bottom edge lies before its left or top; 397 for sizes, strides and search extents beyond
// 65535; 396 for a foreign buffer and 399 when host memory runs out. numVectors is 0 unless the run succeeds.
ORX_EXPORT int32_t orxGpuTrackBMOpticalFlow16x16u8(const uint8_t* src1, const uint8_t* src2, uint32_t width,
                                                   uint32_t height, uint32_t srcStride, uint32_t roiLeft,
                                                   uint32_t roiTop, uint32_t roiRight, uint32_t roiBottom,
                                                   uint32_t blockStep, uint32_t searchWidth, uint32_t searchHeight,
                                                   uint32_t searchStep, int32_t reserved, uint32_t* numVectors,
                                                   uint32_t* blockX, uint32_t* blockY, uint32_t* matchX,
                                                   uint32_t* matchY);

// In no slot. Runs on the CPU unless all six buffers are GPU buffers.
ORX_EXPORT int32_t orxTrackBMOpticalFlow16x16u8G(const uint8_t* src1, const uint8_t* src2, uint32_t width,
                                                 uint32_t height, uint32_t srcStride, uint32_t roiLeft, uint32_t roiTop,
                                                 uint32_t roiRight, uint32_t roiBottom, uint32_t blockStep,
                                                 uint32_t searchWidth, uint32_t searchHeight, uint32_t searchStep,
                                                 int32_t reserved, uint32_t* numVectors, uint32_t* blockX,
                                                 uint32_t* blockY, uint32_t* matchX, uint32_t* matchY);

}  // namespace orx
