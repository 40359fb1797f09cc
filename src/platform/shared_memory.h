// Which allocator orxMemAlloc asks before the heap.
#pragma once

#include <cstdint>

#include "orvix/runtime.h"
#include "support/export.h"
#include "support/relaxed.h"

namespace orx {

using SharedAlloc = void* (*)(uint32_t size, uint32_t alignment);
using SharedFree = int32_t (*)(void* block);  // Non-zero for a block that is not its own.

// The installed allocator, or null; the same again as remote pointers; and where orxMemAlloc looks for it.
ORX_EXPORT Relaxed<SharedAlloc> orxSharedMemAlloc_;
ORX_EXPORT Relaxed<SharedFree> orxSharedMemFree_;
ORX_EXPORT Relaxed<SharedAlloc> orxSharedMemAllocR_;
ORX_EXPORT Relaxed<SharedFree> orxSharedMemFreeR_;
ORX_EXPORT Relaxed<SharedAlloc>* pporxSharedMemAlloc;
ORX_EXPORT Relaxed<SharedFree>* pporxSharedMemFree;

// Installs the GPU's allocator if `flags` has the GPU, else the DSP's if it has the DSP, else changes nothing.
ORX_EXPORT void orxInitSharedMem(orxHardwareFlags flags);
ORX_EXPORT void orxDeInitSharedMem();

}  // namespace orx
