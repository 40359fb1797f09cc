// The allocator of memory that is shared with the DSP. It holds at most 128 buffers.
#pragma once

#include <cstdint>

#include "support/export.h"

namespace orx {

// A page-aligned buffer. Null for a size of 0, an alignment above 4096, a full table, or (logged) an ION failure.
ORX_EXPORT void* orxSharedMemAllocQ(uint32_t size, uint32_t alignment);

// 0, or -1 for a pointer that is not one of its buffers.
ORX_EXPORT int32_t orxSharedMemFreeQ(void* block);

// Both return 0 and have nothing to do: the table always exists, so that a buffer can outlive the session.
ORX_EXPORT int32_t orxInitSharedMem_Xdsp();
ORX_EXPORT int32_t orxDeInitSharedMem_Xdsp();

}  // namespace orx
