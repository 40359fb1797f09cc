// The engine's one record of OpenCL objects, and the statuses of everything on the GPU.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "gpgpu/opencl/opencl.h"
#include "support/export.h"

namespace orx {

struct GpuCachedBuffer;
struct GpuCachedImage;

// Start and stop write it and everything else reads it, without a lock: no call may overlap a start or a stop.
struct GpuClBundle {
  uint32_t initialised;
  cl_context* contexts;      // `count` of them.
  cl_command_queue* queues;  // One in-order queue per context.
  cl_program* programs;      // That of table entry k on context d is at k * count + d.
  cl_kernel* kernels;        // Shaped like `programs`, and all null: each call creates its own kernels.
  int32_t count;             // 1.
  cl_device_id device;
  uint32_t externalMemoryPadding;  // The bytes that the device wants after each shared buffer.
  uint32_t pageSize;
  GpuCachedBuffer* bufferCache;
  GpuCachedImage* imageCache;
  uint64_t bufferCacheCount;
  uint64_t imageCacheCount;
  uint32_t computeUnits;
};

ORX_EXPORT GpuClBundle* _gpuGetClBundle();
ORX_EXPORT uint32_t _isGpuInitialized();

namespace gpu {

inline constexpr int32_t kSuccess = 0;
inline constexpr int32_t kLateFailure = 1;  // Waiting or mapping back failed; see StatusKind.
inline constexpr int32_t kFailure = -1;
inline constexpr int32_t kNotRegistered = 396;  // A buffer is not a GPU buffer, or the registry is full.
inline constexpr int32_t kRefused = 397;        // The engine is down, or the arguments are beyond the GPU path.
inline constexpr int32_t kNoBundle = 398;
inline constexpr int32_t kNoMemory = 399;

// The status of a failed OpenCL call.
constexpr int32_t statusOf(cl_int error) { return error - 400; }

inline GpuClBundle& bundle() { return *_gpuGetClBundle(); }
inline bool engineUp() { return bundle().initialised != 0; }

// While the engine is up.
inline cl_context context() { return bundle().contexts[0]; }
inline cl_command_queue queue() { return bundle().queues[0]; }

// The engine's arrays come from the C heap, because exported functions hand some of them to C callers.
struct FreeArray {
  void operator()(void* array) const { std::free(array); }
};
template <class T>
using OwnedArray = std::unique_ptr<T[], FreeArray>;

// Null when there is no memory.
template <class T>
OwnedArray<T> zeroedArray(size_t count) {
  return OwnedArray<T>(static_cast<T*>(std::calloc(count, sizeof(T))));
}

// Releases the objects that an array holds; a null array and null entries are skipped.
template <class Object>
void releaseEach(Object* objects, int64_t count, cl_int (*release)(Object)) {
  for (int64_t i = 0; objects && i < count; ++i) {
    if (objects[i]) release(objects[i]);
  }
}

}  // namespace gpu
}  // namespace orx
