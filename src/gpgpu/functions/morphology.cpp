/*
 * Computes 3x3 dilation and erosion, each with one kernel run over a pair of GPU buffers. The
 * direct functions check the sizes, run the kernel and return a status. The public entries first
 * screen the arguments, then pass both the direct function and its CPU counterpart to onGpuOrCpu.
 * Dilation needs a second step on the CPU for the border pixels, while erosion leaves the whole
 * image to its kernel.
 */
#include "gpgpu/functions/morphology.h"

#include "catalogue/morphology.h"
#include "gpgpu/engine/host_call.h"
#include "gpgpu/engine/wrapper.h"
#include "support/arithmetic.h"
#include "support/image.h"

namespace orx {

using namespace gpu;

namespace {

// The kernel leaves the one-pixel frame to the CPU.
void dilateFrame(Image<const uint8_t> src, Image<uint8_t> dst) {
  // Takes the largest of nine pixels. At (0, 0) the loops ask for coordinates from -1 to 1, so
  // reads go through clamped() and not straight to memory.
  forEachFramePixel(src.width, src.height, 1, 1, [&](Index x, Index y) {
    uint8_t largest = 0;
    for (Index dy = -1; dy <= 1; ++dy) {
      for (Index dx = -1; dx <= 1; ++dx) largest = std::max(largest, src.clamped(x + dx, y + dy));
    }
    dst(x, y) = largest;
  });
}

}  // namespace

int32_t orxGpuFilterDilate3x3u8(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                                uint32_t dstStride) {
  // The width needs no 16-bit check of its own: it may not exceed the smaller stride, and both
  // strides are checked.
  if (!engineUp() || !fit<cl_ushort>(height, srcStride, dstStride) || width > std::min(srcStride, dstStride) ||
      width < 8 || height < 8)
    return kRefused;
  HostCall call("src/gpgpu/engine/tzxGpuDilate", StatusKind::kMapBackOne);
  const cl_kernel kernel = call.createKernel(Program::DilateFilter, "Failed to create kernels .");
  const auto [in, out] = call.lookUp(src, dst);
  call.handOver({in, out});
  call.setArguments(kernel, "Failed to setup dilate kernel argments %d.", in, cl_ushort(width), cl_ushort(height),
                    cl_ushort(srcStride), cl_ushort(dstStride), out);
  const Report runReport = "Failed to run Dilate kernel!";
  // The range follows the source stride, not the width: a stride of 640 and a height of 480 give
  // 320 x 240 items.
  call.enqueue(kernel, {.global = {srcStride / 2, height / 2}}, runReport);
  // The frame is read and written through the host pointers, so it has to wait until the kernel
  // has finished successfully.
  if (call.finish(runReport) == kSuccess) dilateFrame({src, width, height, srcStride}, {dst, width, height, dstStride});
  return call.status();
}

int32_t orxGpuFilterErode3x3u8(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                               uint32_t dstStride) {
  if (!engineUp() || !fit<cl_ushort>(width, height, srcStride, dstStride)) return kRefused;
  HostCall call("src/gpgpu/engine/tzxGpuErodeFilter", StatusKind::kFirstError);
  const auto [in, out] = call.lookUp(src, dst);
  call.handOver({in, out}, "Failed to unmap mem objects .");
  // Up to 64 rows the small kernel runs, and its range grows with the height. The other kernel
  // gets a fixed 32 in the second dimension.
  const bool isShort = height <= 64;
  const cl_kernel kernel = call.createKernel(isShort ? Program::FilterErode3x3u8C_small : Program::FilterErode3x3u8C);
  call.setArguments(kernel, "Failed to setup the kernel argments.", in, out, cl_ushort(width), cl_ushort(height),
                    cl_ushort(srcStride), cl_ushort(dstStride));
  // An image of 100 x 50 gives 64 x 64 items, since 100 / 2 = 50 and both values round up to 64.
  // One of 640 x 480 gives 320 x 32.
  call.enqueue(kernel, {.global = {roundUp(width / 2, 32), isShort ? roundUp(height, 32) : 32}});
  return call.finish();
}

void orxFilterDilate3x3u8G(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstStride) {
  if (refusedByEntry(orxFilterDilate3x3u8_v2, src, width, height, srcStride, dst, dstStride)) return;
  onGpuOrCpu({src, dst}, orxGpuFilterDilate3x3u8, orxFilterDilate3x3u8V, src, width, height, srcStride, dst, dstStride);
}

void orxFilterErode3x3u8G(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                          uint32_t dstStride) {
  if (refusedByEntry(orxFilterErode3x3u8_v2, src, width, height, srcStride, dst, dstStride)) return;
  onGpuOrCpu({src, dst}, orxGpuFilterErode3x3u8, orxFilterErode3x3u8V, src, width, height, srcStride, dst, dstStride);
}

}  // namespace orx
