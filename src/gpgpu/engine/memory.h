// Memory that the CPU and the GPU share without copies: an ION buffer inside an OpenCL object. It is mapped for the
// CPU at all times, except while a host function has handed it to the GPU.
#pragma once

#include "gpgpu/engine/bundle.h"
#include "platform/ion.h"

namespace orx {

// A page-aligned buffer and, on request, its object. Null for a size below 1, an alignment above 4096, a stopped
// engine, a full registry and any failure.
ORX_EXPORT void* orxGpuMemAllocPro(int32_t size, int32_t alignment, cl_mem* object);
ORX_EXPORT void* orxGpuMemAlloc(int32_t size, int32_t alignment);

// The same as an image: of three dimensions when `depth` is 2 or more. Pitches are in bytes; 0 means packed.
ORX_EXPORT void* orxGpuImageAlloc(int32_t width, int32_t height, int32_t depth, int32_t rowPitch, int32_t slicePitch,
                                  const cl_image_format* format);

// 0, or -1 for any other pointer and while the engine is down.
ORX_EXPORT int32_t orxGpuMemFree(void* host);

// The caller's own memory cannot be shared: this asks the driver for an empty buffer, which OpenCL refuses.
ORX_EXPORT void* orxGpuMemRegister(void* host);
ORX_EXPORT void orxGpuMemDeregister();

// Allocates the record's `length`. Afterwards its address is null on failure.
ORX_EXPORT void mem_alloc_ion(IonAllocation* ion, uint64_t alignment);
ORX_EXPORT void mem_free_ion(IonAllocation* ion);

// Clean the CPU's caches over the buffer before the GPU's work, and invalidate them after it. 0 or -1.
ORX_EXPORT int32_t apr_pmem_cache_ops_start(IonAllocation* ion);
ORX_EXPORT int32_t apr_pmem_cache_ops_end(IonAllocation* ion);

}  // namespace orx
