// Temporary device memory, and copies into and out of it. Unless said otherwise the functions return 0 or -1.
#pragma once

#include "gpgpu/engine/bundle.h"

namespace orx {

enum class GpuCacheState : uint32_t { kNone, kFree, kTaken };

struct GpuCachedBuffer {
  cl_mem object = nullptr;  // Null when none could be had.
  uint64_t capacity = 0;
  GpuCacheState state = GpuCacheState::kNone;
  uint32_t cached = 0;   // 1: it belongs to the cache. 0: it was created for this request.
  void* host = nullptr;  // A mapping; the cache makes none.
};

struct GpuCachedImage {
  cl_mem object = nullptr;
  uint64_t size = 0;  // At four bytes a pixel.
  uint64_t width = 0;
  uint64_t height = 0;
  cl_image_format format = {CL_RGBA, CL_UNSIGNED_INT8};
  GpuCacheState state = GpuCacheState::kNone;
  uint32_t cached = 0;
};

// The buffer cache lives as long as the engine. It lends the first of its seven buffers that is free and large
// enough, with whatever that last held, or else creates one. A release clears the caller's record.
ORX_EXPORT int32_t _gpuInitBufferObjectCache();
ORX_EXPORT GpuCachedBuffer _gpuGetBufferObjectFromCache(uint64_t size);
ORX_EXPORT int32_t _gpuReleaseSingleBufferObjectFromCache(GpuCachedBuffer* taken);
ORX_EXPORT int32_t _gpuReleaseBufferObjectCache(GpuCachedBuffer* cache);

// The image cache keeps no image: every request creates one.
ORX_EXPORT int32_t _gpuInitImageObjectCache();
ORX_EXPORT GpuCachedImage _gpuGetImageObjectFromCache(uint64_t width, uint64_t height, uint64_t, uint64_t, uint64_t,
                                                      cl_image_format format);
ORX_EXPORT int32_t _gpuReleaseSingleImageObjectFromCache(GpuCachedImage* taken);
ORX_EXPORT int32_t _gpuReleaseImageObjectCache(GpuCachedImage* cache);

// Copies through a mapping. -1 for a count that is negative or beyond the capacity, otherwise an OpenCL code.
ORX_EXPORT int32_t _gpuInitializeMembufFromSrc(GpuClBundle* engine, GpuCachedBuffer* taken, const void* src,
                                               int32_t count);
// Copies rowBytes - stride + rows * stride bytes; nothing for packed rows, which have no padding to preserve.
ORX_EXPORT int32_t _gpuInitializeMembufFromDst(GpuClBundle* engine, GpuCachedBuffer* taken, const void* src,
                                               uint32_t rowBytes, int32_t stride, int32_t rows);
ORX_EXPORT int32_t _gpuCopyResultBuff(GpuClBundle* engine, GpuCachedBuffer* taken, void* dst, uint64_t count);

// Takes a buffer and copies the image into its standing mapping. Without one it gives the buffer back: null.
ORX_EXPORT void* _gpuPrepareCacheBufferObj(const void* src, uint32_t rowBytes, uint32_t rows, uint32_t stride,
                                           GpuCachedBuffer* taken);
// Copies the image out of such a mapping, unless `host` is null.
ORX_EXPORT void _gpuFlushCacheBufferObj(void* dst, uint32_t rowBytes, uint32_t rows, uint32_t stride, const void* host);

}  // namespace orx
