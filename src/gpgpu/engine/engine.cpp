// This build has no GPU engine: no GPU is ever found.
#include "gpgpu/engine/engine.h"

namespace orx {

int32_t orxHasGPU() { return 0; }
int32_t orxInitGPU() { return 0; }
void orxCleanupGPU() {}

void* orxSharedMemAllocG(uint32_t, uint32_t) { return nullptr; }
int32_t orxSharedMemFreeG(void*) { return -1; }
void releaseOrphanedGpuBuffer(void*) {}

}  // namespace orx
