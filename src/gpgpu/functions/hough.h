// The Hough detectors on the GPU. Their state lives in process-wide records, so one call of each runs at a time.
#pragma once

#include <cstdint>

#include "gpgpu/opencl/opencl.h"
#include "orvix/hough.h"
#include "support/export.h"

namespace orx {

// ---- Circles: Canny edges and votes on the GPU, gradients and the choice of radii on the CPU ----

// The source is a GPU buffer, and so is `data`, which holds at least 16 * srcWidth * srcHeight bytes and is
// overwritten. Sizes up to 32760 x 65533, radii up to 65535 and Canny thresholds up to 255. Circles are found as on
// the CPU, except that a radius halfway between two whole numbers is rounded to the even one. *numCircle is 0 when
// none is found or the call fails or is refused.
ORX_EXPORT void orxGpuHoughCircleu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                    orxCircle* circles, uint32_t* numCircle, uint32_t maxCircle, int32_t minDist,
                                    uint32_t cannyThreshold, uint32_t accThreshold, uint32_t minRadius,
                                    uint32_t maxRadius, void* data);

// The steps, which share the process-wide state. Each returns 1 when it has succeeded, else 0 after its log line.
struct HoughCircleTargets {
  void* first;
  void* second;
  void* third;
};
ORX_EXPORT int32_t GPUResourcesInit_HoughCircle(uint32_t width, uint32_t height, uint32_t accW, uint32_t edgeRows,
                                                uint32_t edgePitch, uint32_t gradRows);
ORX_EXPORT int32_t GPUCopyDataKernelSet_HoughCircle(uint32_t, uint32_t, uint32_t edgeRows, uint32_t edgePitch,
                                                    uint32_t gradRows, uint32_t gradPitch, void* const* maps);
ORX_EXPORT int32_t GPUEnqueue_HoughCircle_PixPack(uint32_t width, uint32_t height, uint32_t accW, uint32_t edgeRows,
                                                  uint32_t edgePitch, uint32_t gradRows, uint32_t gradPitch,
                                                  uint32_t minRadius, uint32_t maxRadius, uint32_t accThreshold);
ORX_EXPORT int32_t GPUEnqueue_HoughCircle_Accum();
ORX_EXPORT int32_t GPUEnqueue_HoughCircle_LocalMaxSearch(uint32_t width);
// Mode 5: the packed pixels' count into `second`, then their positions into `first`. Mode 7: the candidates' count
// into `third`, then their cells into `first` and their votes into `second`. Mode 6: the accumulators into `first`.
// Any other mode waits for the queue.
ORX_EXPORT int32_t GPUGetResults_HoughCircle(uint32_t mode, const HoughCircleTargets* targets, uint32_t, uint32_t width,
                                             uint32_t height, uint32_t accW);

// Aligned blocks of the C library.
ORX_EXPORT void* Allocate(size_t size, size_t alignment);
ORX_EXPORT void FreeAlloc(void** pointer);

// Rounds to the nearest whole number, ties to even in the default rounding mode.
ORX_EXPORT int32_t roundFloat(float x);

// ---- Lines: votes and peaks per tile on the GPU, their merge on the CPU ----

// The source is a GPU buffer of up to 32767 x 32767 pixels, with a stride below 32768 and a `threshold` from -1 to
// 8190. The lines are those of the CPU. *pNumLines is 0 when the call fails or is refused.
ORX_EXPORT void orxGpuHoughLineu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  uint32_t maxLines, uint32_t* pNumLines, orxHoughLine* pLines, float threshold);

// The steps, which share the process-wide state. The first always returns 1; the others 1, or 0 after their log
// line. Leading parameters without a name are not used.
ORX_EXPORT int32_t houghLineResourcesInit(uint32_t, uint32_t, uint32_t numAngles, uint32_t numDistances,
                                          uint32_t tilesX, uint32_t tilesY);
ORX_EXPORT int32_t houghLineSetKernelArgs(uint32_t width, uint32_t height, uint32_t stride, uint32_t numAngles,
                                          uint32_t numDistances, uint32_t tilesX, uint32_t tilesY, uint32_t tileWidth,
                                          uint32_t tileHeight, const uint8_t* src, uint32_t threshold,
                                          uint32_t maxPeaks, cl_kernel kernelWG16, cl_kernel kernelWG32);
ORX_EXPORT int32_t houghLineRunKernel(uint32_t, uint32_t, uint32_t, uint32_t, cl_kernel kernelWG16,
                                      cl_kernel kernelWG32);

// The GPU column's line detector, which nothing installs. Foreign buffers, and calls beyond the GPU's limits, run
// on the CPU.
ORX_EXPORT void orxHoughLineu8G(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                float threshold, uint32_t maxLines, uint32_t* pNumLines, orxHoughLine* pLines);

}  // namespace orx
