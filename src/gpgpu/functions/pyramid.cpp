#include "gpgpu/functions/pyramid.h"

#include <array>
#include <limits>

#include "gpgpu/engine/host_call.h"
#include "gpgpu/engine/memory.h"
#include "gpgpu/engine/reports.h"

namespace orx {

using namespace gpu;

namespace {

constexpr const char* kSource = "src/gpgpu/engine/tzxGpuPyramid";

// A level's buffer, or null when its size cannot be asked of the allocator.
void* allocateLevel(uint32_t width, uint32_t height, uint32_t bytesPerPixel) {
  const uint64_t bytes = uint64_t{width} * height * bytesPerPixel;
  if (bytes > uint64_t{std::numeric_limits<int32_t>::max()}) return nullptr;
  return orxGpuMemAlloc(static_cast<int32_t>(bytes), 128);
}

// Whether every level from 1 on has pixels and a buffer that holds them, as far as the registry knows it.
bool levelsHold(const orxPyramidLevel* levels, uint32_t numLevels, uint32_t width, uint32_t height) {
  for (uint32_t i = 1; i < numLevels; ++i) {
    width >>= 1, height >>= 1;
    if (width == 0 || height == 0) return false;
    const GpuBufferEntry* entry = _gpuGetCLBuf(levels[i].ptr);
    if (entry && entry->size < uint64_t{width} * height) return false;
  }
  return true;
}

// Maps a level back. A failure is a message, not a report, and gives the OpenCL error.
void takeBack(HostCall& call, cl_mem buffer) {
  if (call.ok() && !call.takeBack(buffer)) ORX_GPU_MESSAGE(kSource, "pyramid failed to map buffer %d\n", call.status());
}

}  // namespace

int32_t orxGpuPyramidAllocate(orxPyramidLevel* levels, uint32_t baseWidth, uint32_t baseHeight, uint32_t bytesPerPixel,
                              uint32_t numLevels, int32_t allocateBase) {
  if (allocateBase != 0) {
    void* base = allocateLevel(baseWidth, baseHeight, bytesPerPixel);
    if (!base) return kFailure;
    levels[0] = {base, baseWidth, baseHeight};
  }
  uint32_t width = baseWidth, height = baseHeight;
  for (uint32_t i = 1; i < numLevels; ++i) {
    width >>= 1, height >>= 1;
    levels[i] = {nullptr, width, height};
    levels[i].ptr = allocateLevel(width, height, bytesPerPixel);
    if (!levels[i].ptr) return kFailure;
  }
  return kSuccess;
}

void orxGpuPyramidDelete(orxPyramidLevel* levels, uint32_t numLevels, uint32_t startLevel) {
  for (uint32_t i = startLevel; i < numLevels; ++i) {
    if (!levels[i].ptr) continue;
    orxGpuMemFree(const_cast<void*>(levels[i].ptr));
    levels[i].ptr = nullptr;
    ORX_GPU_MESSAGE(kSource, "free %d\n", i);
  }
}

// Each level is made from the one before, which is mapped back as soon as its run is enqueued: on the in-order
// queue that waits for the run, and the next run needs only the level it reads.
int32_t orxGpuPyramidCreateu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t numLevels,
                              orxPyramidLevel* levels) {
  if (numLevels < 2 || srcHeight < 8 || srcWidth < 8 || !engineUp() || !fit<cl_ushort>(srcWidth, srcHeight / 2) ||
      !levelsHold(levels, numLevels, srcWidth, srcHeight)) {
    return kRefused;
  }
  HostCall call(kSource, StatusKind::kLateRaw);
  std::array<cl_kernel, 16> kernels{};  // Widths below 65536 have at most 16 levels with pixels.
  for (uint32_t i = 0; i + 1 < numLevels; ++i) {
    kernels[i] = call.createKernel(Program::ScaleDownBy2Gaussianu8, "Failed to create kernels .");
  }
  levels[0].ptr = src;
  std::array<cl_mem, 17> buffers{};
  for (uint32_t i = 0; i < numLevels; ++i) buffers[i] = call.lookUp(levels[i].ptr)[0];
  call.handOver({buffers[0]}, "Failed to unmap pyramid srcMem obj.");

  uint32_t srcStride = srcWidth, dstWidth = srcWidth >> 1, dstHeight = srcHeight >> 1;
  for (uint32_t i = 0; i + 1 < numLevels && call.ok(); ++i, srcStride >>= 1, dstWidth >>= 1, dstHeight >>= 1) {
    call.handOver({buffers[i + 1]}, "Failed to unmap pyramid dstMem obj.");
    call.setArguments(kernels[i], "Failed to setup pyramid kernel argments %d.", buffers[i], buffers[i + 1],
                      cl_ushort(srcStride), cl_ushort(dstWidth), cl_ushort(dstHeight), cl_ushort(dstWidth));
    if (call.ok() && !call.enqueue(kernels[i], {.global = {dstWidth, dstHeight}})) {
      ORX_GPU_MESSAGE(kSource, "Failed to run pyramid kernel %d, %d!\n", i, call.status() + 400);
    }
    takeBack(call, buffers[i]);
  }
  // What fails after the last run has ended is the mapping back of the last level.
  const bool ran = call.wait();
  const int32_t status = call.finish();
  if (ran && status != kSuccess) ORX_GPU_MESSAGE(kSource, "pyramid failed to map buffer %d\n", status);
  return status;
}

int32_t orxPyramidCreateu8G(const uint8_t* base, uint32_t baseWidth, uint32_t baseHeight, uint32_t numLevels,
                            orxPyramidLevel* pyramid) {
  return orxGpuPyramidCreateu8(base, baseWidth, baseHeight, numLevels, pyramid);
}

}  // namespace orx
