// The 3x3 Canny detector on the GPU, with the CPU's result. Both images are GPU buffers. The thresholds are 256ths
// of the largest gradient, as on the CPU, and are not checked: the public entry does that.
#pragma once

#include <cstdint>

#include "gpgpu/engine/bundle.h"
#include "support/export.h"

namespace orx {

// From 8 x 8, with strides up to 65535. Every byte of the width x height edge map is written. Returns a status of
// engine/bundle.h; the first failure decides it, and a buffer that the cache would not take back gives -401.
ORX_EXPORT int32_t orxGpuFilterCanny3x3u8V2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                            uint32_t srcStride, uint8_t* dst, uint32_t dstStride, int32_t lowThresh,
                                            int32_t highThresh);

// The same in six kernels and cleared maps. A late failure gives 1.
ORX_EXPORT int32_t orxGpuFilterCanny3x3u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                          uint8_t* dst, uint32_t dstStride, int32_t lowThresh, int32_t highThresh);

// Creates the six maps of the detector into record[1] to record[6]: three of 2 n bytes, one of 2 m bytes and two of
// 2 bytes. Returns 0, or the status of the first that could not be created, after releasing the others.
ORX_EXPORT int32_t _gpuCannyCreateMemObj(cl_mem* record, GpuClBundle* bundle, uint32_t n, uint32_t m);

// The GPU column's Canny detector, which nothing installs. On foreign buffers it runs on the CPU.
ORX_EXPORT void orxFilterCanny3x3u8G(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     uint8_t* dst, uint32_t dstStride, int32_t low, int32_t high);

}  // namespace orx
