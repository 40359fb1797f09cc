// The program table (src/gpgpu/kernels/programs.txt), and the programs and kernels that are made from it.
#pragma once

#include "gpgpu/engine/bundle.h"
#include "gpu/program_index.h"

namespace orx {

// Empty until the first start.
ORX_EXPORT char kernelName[gpu::kProgramCount][1024];
ORX_EXPORT uint32_t kernelBuildOpt[gpu::kProgramCount];
ORX_EXPORT const char* kernelBuffer[gpu::kProgramCount];
ORX_EXPORT uint64_t kernelLength[gpu::kProgramCount];

// Null, then the build option of each bit of a mask.
ORX_EXPORT const char* const gpuBuildOptions[11];

// Fills the table.
ORX_EXPORT void _gpuInitKernelNameAndBuildOpt();

// The size of a mask's option string with its terminator (0 for a mask of 0), and the string, cut to `size` bytes.
ORX_EXPORT int32_t _gpuGetBuildOptionLen(uint32_t mask);
ORX_EXPORT int32_t _gpuGetBuildOptionStr(uint32_t mask, char* options, int32_t size);

// Builds every program of the table for the bundle's device and stores them there, or stores nothing. A failed
// OpenCL call gives its own error code.
ORX_EXPORT int32_t _gpuCreatProgram(GpuClBundle* bundle, const cl_device_id* devices, int32_t useBinaries);
ORX_EXPORT void _gpuReleaseProgram(cl_program* programs, int32_t count);

// A new object of the table's kernel. While the engine is down: null, with `error` left alone.
ORX_EXPORT cl_kernel _gpuCreateKernel(int32_t index, int32_t* error);
ORX_EXPORT int32_t _gpuDestroyKernel(cl_kernel kernel);

struct GpuKernelFile {
  char* contents;  // With a terminator after them; for `free`. Null when the file cannot be read.
  uint64_t size;
};

// Reads <name>.o or <name>.cl from the device's folder of kernels.
ORX_EXPORT GpuKernelFile _gpuLoadKernelFile(int32_t binary, const char* name);

}  // namespace orx
