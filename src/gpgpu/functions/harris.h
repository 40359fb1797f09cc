// Harris corners on the GPU: the maps are made there, and the corners listed from them here. The image is a GPU
// buffer; the list is any memory.
#pragma once

#include <cstdint>

#include "gpgpu/opencl/opencl.h"
#include "support/export.h"

namespace orx {

// The detector of the CPU, whose threshold reaches the GPU as a float: beyond 2^24 it may be rounded. Sizes and the
// stride go up to 32767, and the stride must not be below the width; otherwise 397. nCorners is 0 unless the whole
// run succeeds. A foreign image gives 396, a borrowed buffer that cannot be had 399.
ORX_EXPORT int32_t orxGpuCornerHarrisu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        uint32_t border, uint32_t* xy, uint32_t nCornersMax, uint32_t* nCorners,
                                        int32_t threshold);

// The arguments of the second, third and last pass. Each returns the OR of the codes of its clSetKernelArg calls.
ORX_EXPORT cl_int _gpuHarrisSetupKernelArgs2(cl_kernel kernel, cl_mem b0, cl_mem b1, cl_mem b2, cl_mem b3, cl_mem b4,
                                             cl_mem b5, uint16_t width, uint16_t height);
ORX_EXPORT cl_int _gpuHarrisSetupKernelArgs3(cl_kernel kernel, cl_mem b0, cl_mem b1, cl_mem b2, cl_mem b3,
                                             uint16_t width, uint16_t height);
ORX_EXPORT cl_int _gpuHarrisSetupKernelArgs4(cl_kernel kernel, cl_mem corner, cl_mem res, uint16_t width,
                                             uint16_t height, float threshold);

// Appends (x, y) of every 1 in the map of width x height bytes, rows `stride` apart, that lies `border` or more from
// each edge, in scan order and up to maxCorners of them. Returns how many it appended.
ORX_EXPORT uint32_t _gpuHarrisPostProcessing(const uint8_t* res, uint32_t* xy, int16_t width, int16_t height,
                                             uint32_t stride, int32_t maxCorners, uint32_t border);

}  // namespace orx
