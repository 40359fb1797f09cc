// The GPU engine, as the runtime sees it.
#pragma once

#include <cstdint>

#include "support/export.h"

namespace orx {

// 1 when the device has a GPU that the engine supports, else 0.
ORX_EXPORT int32_t orxHasGPU();

// Starts the engine unless it is up. 1 when it is up afterwards, else 0.
ORX_EXPORT int32_t orxInitGPU();

// Stops the engine if it is up.
ORX_EXPORT void orxCleanupGPU();

// The engine's allocator. While the engine is down the first gives null and the second -1.
ORX_EXPORT void* orxSharedMemAllocG(uint32_t size, uint32_t alignment);
ORX_EXPORT int32_t orxSharedMemFreeG(void* block);

// Releases a buffer that orxSharedMemFreeG refuses because the engine has been stopped since it was allocated.
// Any other pointer is ignored.
void releaseOrphanedGpuBuffer(void* block);

}  // namespace orx
