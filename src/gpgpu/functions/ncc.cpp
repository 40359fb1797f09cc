/*
 * Searches an image for 8 x 8 patches with one NCC kernel. The batch function works on five GPU
 * buffers supplied by the caller. The single-patch function allocates GPU records for the centre,
 * result and offsets, calls the batch function with a count of 1 and unpacks the records into the
 * caller's variables. A separate helper maps a set of five buffers back to the host.
 */
#include "gpgpu/functions/ncc.h"

#include <array>
#include <memory>

#include "gpgpu/engine/host_call.h"
#include "gpgpu/engine/memory.h"
#include "support/arithmetic.h"

namespace orx {

using namespace gpu;

namespace {

constexpr const char* kArgumentReport = "Failed to set kernel args!";
// Stored in bestNCC when the kernel's score is negative.
constexpr int32_t kFailedSearch = 999;

// A GPU buffer for one of the wrapper's own records.
template <class T>
struct Record {
  // Lets unique_ptr return the block, so every exit of the single-patch search frees its records.
  struct Free {
    void operator()(T* record) const { orxGpuMemFree(record); }
  };
  // A failed allocation leaves block null, so it must be tested before use.
  std::unique_ptr<T, Free> block{static_cast<T*>(orxGpuMemAlloc(sizeof(T), 16))};
};

}  // namespace

int32_t orxGpuNCCPatchOnSquare8x8u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, const uint8_t* patch,
                                    const int16_t* xy, NCCResStruct* res, float* subpixel, int32_t filterLowVariance,
                                    int32_t totalPatch, int32_t doSubPixel, int32_t searchWidth) {
  // A negative count is refused here because it is converted to unsigned for the range below.
  if (!engineUp() || !fit<cl_ushort>(srcWidth, srcHeight, searchWidth) || totalPatch < 0) return kRefused;
  HostCall call("src/gpgpu/engine/tzxGpuNCCSquare", StatusKind::kFirstError);
  const auto [image, patches, centres, results, offsets] = call.lookUp(src, patch, xy, res, subpixel);
  const cl_kernel kernel = call.createKernel(Program::tzxNCC);
  call.handOver({image, patches, centres, results, offsets}, Report(kArgumentReport, 113));
  call.setArguments(kernel, Report(kArgumentReport, 128), image, patches, centres, results, offsets, totalPatch,
                    searchWidth, std::array<cl_short, 2>{cl_short(srcWidth), cl_short(srcHeight)}, doSubPixel,
                    filterLowVariance);
  const Report runReport("Failed to run kernel!", 153);
  // One 8 x 8 group serves up to eight patches: 20 patches round up to 3 groups, a range of 8 x
  // 24.
  call.enqueue(kernel, {.global = {8, size_t{8} * divideRoundingUp<uint32_t>(totalPatch, 8)}, .local = {8, 8}},
               runReport);
  return call.finish(runReport);
}

void _gpuNccOnExitMemRelease(GpuClBundle* engine, const GpuBufferEntry* src, const GpuBufferEntry* patch,
                             const GpuBufferEntry* xy, const GpuBufferEntry* res, const GpuBufferEntry* subpixel) {
  if (!engine || !engine->initialised) return;
  // A null entry or one without an object is skipped, and a failed map does not keep the others
  // from being mapped.
  for (const GpuBufferEntry* entry : {src, patch, xy, res, subpixel}) {
    if (!entry || !entry->object) continue;
    cl_int error = CL_SUCCESS;
    clEnqueueMapBuffer(engine->queues[0], entry->object, CL_TRUE, CL_MAP_READ | CL_MAP_WRITE, 0, entry->size, 0,
                       nullptr, nullptr, &error);
  }
}

// The patch comes before the image here, the reverse of the batch function's order.
int32_t orxNCCPatchOnSquare8x8u8G(const uint8_t* patch, const uint8_t* src, uint16_t srcWidth, uint16_t srcHeight,
                                  uint16_t searchCenterX, uint16_t searchCenterY, uint16_t searchWidth,
                                  uint32_t filterLowVariance, uint16_t* bestX, uint16_t* bestY, int32_t* bestNCC,
                                  uint32_t doSubPixel, float* subX, float* subY) {
  if (!engineUp()) return kRefused;
  const Record<std::array<int16_t, 2>> centre;
  const Record<NCCResStruct> result;
  const Record<std::array<float, 2>> offsets;
  if (!centre.block || !result.block || !offsets.block) return kNoMemory;
  *centre.block = {static_cast<int16_t>(searchCenterX), static_cast<int16_t>(searchCenterY)};
  // The search writes the offsets only when it asks for them and finds the patch.
  *offsets.block = {subX ? *subX : 0.0f, subY ? *subY : 0.0f};
  const int32_t status = orxGpuNCCPatchOnSquare8x8u8(
      src, srcWidth, srcHeight, patch, centre.block->data(), result.block.get(), offsets.block->data(),
      static_cast<int32_t>(filterLowVariance), 1, static_cast<int32_t>(doSubPixel), searchWidth);
  // Returns before any output is written, so the caller's values survive.
  if (status != kSuccess) return status;
  // The record began with the caller's own values, so offsets the kernel did not write come back
  // unchanged.
  if (subX) *subX = (*offsets.block)[0];
  if (subY) *subY = (*offsets.block)[1];
  *bestX = result.block->x;
  *bestY = result.block->y;
  *bestNCC = result.block->score >= 0 ? result.block->score : kFailedSearch;
  // A score of 0 or more gives 0. A score of -5 gives a status of 5, with bestNCC at 999.
  return result.block->score >= 0 ? 0 : -result.block->score;
}

}  // namespace orx
