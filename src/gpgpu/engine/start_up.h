// Start and stop of the engine, and the steps of the start.
#pragma once

#include "gpgpu/engine/bundle.h"

namespace orx {

// Starts the engine on the first platform unless it is up, and returns a status. The program table holds source
// text, so only a `useBinaries` of 0 can succeed.
ORX_EXPORT int32_t orxGpuCreateSystem(int32_t useBinaries);

// Stops the engine if it is up. Buffers should have been freed before; those that were not stay valid memory.
ORX_EXPORT void orxGpuDestroySystem();

// The platforms, and the devices of a context: arrays for `free`, or null.
ORX_EXPORT cl_platform_id* _gpuGetPlatform(uint32_t* count, int32_t* error);
ORX_EXPORT cl_device_id* _gpuGetDevices(cl_context context, uint32_t* count);

// Creates context i on the GPU of platform i, or on its CPU where it has no GPU. Stops at the first failure.
ORX_EXPORT int32_t _gpuGetContext(cl_context* contexts, const cl_platform_id* platforms, int32_t count);

namespace gpu {

inline constexpr char kStartUpSource[] = "src/gpgpu/engine/tzxGpuInitialization";

}  // namespace gpu
}  // namespace orx
