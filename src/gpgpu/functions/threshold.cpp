/*
 * Applies a fixed threshold to an 8-bit image with one of two kernels, chosen by the width. The
 * range covers whole tiles, and the leftover columns and rows travel as arguments. The wrapper and
 * the host function share one acceptance test, which lets the wrapper tell a refusal, where the
 * CPU takes over, from a failure during the run.
 */
#include "gpgpu/functions/threshold.h"

#include "catalogue/threshold.h"
#include "gpgpu/engine/host_call.h"
#include "gpgpu/engine/wrapper.h"
#include "support/arithmetic.h"

namespace orx {

using namespace gpu;

namespace {

bool accepted(uint32_t width, uint32_t height, uint32_t srcStride, uint32_t dstStride, int32_t threshold) {
  return engineUp() && threshold >= 0 && fit<cl_ushort>(width, height, srcStride, dstStride);
}

}  // namespace

int32_t orxGpuFilterThresholdu8(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                                uint32_t dstStride, int32_t threshold) {
  if (!accepted(width, height, srcStride, dstStride, threshold)) return kRefused;
  // A 640 x 480 image runs as 40 x 60 tiles of 16 x 8 with nothing left over. A 641 x 481 image
  // runs as 320 x 240 tiles of 2 x 2, with remainders 1 and 1 in arguments 4 and 5.
  const bool wide = width % 16 == 0;
  const uint32_t tileWidth = wide ? 16 : 2, tileHeight = wide ? 8 : 2;

  HostCall call("src/gpgpu/engine/tzxGpuThreshold", StatusKind::kLateRaw);
  const cl_kernel kernel = call.createKernel(wide ? Program::Threshold_16 : Program::Threshold_2);
  const auto [in, out] = call.lookUp(src, dst);
  if (!call.handOver({in, out}, "Failed to unmap filter threshold mem obj.")) return call.finish();

  // The first argument has a status of its own, and only the next six have a report.
  if (!call.setArgument(kernel, 0, in)) return kRefused;
  const Report report = "Failed to setup threshold kernel argments %d.";
  call.setArgument(kernel, 1, out, report);
  call.setArgument(kernel, 2, cl_ushort(width), report);
  call.setArgument(kernel, 3, cl_ushort(height), report);
  call.setArgument(kernel, 4, cl_ushort(width % tileWidth), report);
  call.setArgument(kernel, 5, cl_ushort(height % tileHeight), report);
  // Saturating turns 300 into 255; a plain cast would turn it into 44.
  call.setArgument(kernel, 6, saturate<cl_uchar>(threshold), report);
  call.setArgument(kernel, 7, cl_ushort(srcStride));
  call.setArgument(kernel, 8, cl_ushort(dstStride));
  call.enqueue(kernel, {.global = {width / tileWidth, height / tileHeight}}, "Failed to run threshold kernel!");
  return call.finish();
}

void orxFilterThresholdu8G(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstStride, uint32_t threshold) {
  if (refusedByEntry(orxFilterThresholdu8_v2, src, width, height, srcStride, dst, dstStride, threshold)) return;
  // The host function's status does not tell a refusal from an OpenCL failure, after which the CPU must not run.
  const auto host = [&] {
    // Values from 2^31 up turn negative here and are refused, which leaves them to the CPU.
    const auto level = static_cast<int32_t>(threshold);
    if (!accepted(width, height, srcStride, dstStride, level)) return kRefused;
    // The status is dropped on purpose: past the check, the GPU counts as having handled the call.
    orxGpuFilterThresholdu8(src, width, height, srcStride, dst, dstStride, level);
    return kSuccess;
  };
  if (!tryGpu({src, dst}, host)) orxFilterThresholdu8V(src, width, height, srcStride, dst, dstStride, threshold);
}

}  // namespace orx
