/*
 * Scales 8-bit images on the GPU: halving and doubling with a Gaussian, quartering, and box means
 * between free sizes. Each host function checks what its kernel can take, then lets one HostCall
 * look up and hand over the buffers, set the arguments and enqueue the run; finish() gives the
 * status. The box means also need two tables of cell borders, which are filled on the host before
 * the run. The G functions ask the entry's checks first, then try the host function and keep a CPU
 * function for work the GPU does not take.
 */
#include "gpgpu/functions/scaling.h"

#include <cstdio>

#include "catalogue/scaling.h"
#include "cpu/scaling/halving.h"
#include "cpu/scaling/m_to_n.h"
#include "gpgpu/engine/host_call.h"
#include "gpgpu/engine/reports.h"
#include "gpgpu/engine/wrapper.h"
#include "support/arithmetic.h"

namespace orx {

using namespace gpu;

namespace {

// Entry k is the first source sample of destination sample k, and entry `to` is `from`; for to <= from.
void fillBoxTable(cl_int* table, uint32_t from, uint32_t to) {
  scaling::BoxPartition boxes{from, to};
  table[0] = 0;
  // A running sum of box sizes, so box k covers the samples from table[k] up to but not including
  // table[k + 1]. With 8 samples in 4 boxes of 2 the table is 0, 2, 4, 6, 8. It needs room for
  // `to` + 1 entries.
  for (uint32_t k = 0; k < to; ++k) table[k + 1] = table[k] + cl_int(boxes.nextBox());
}

constexpr const char* kScaleDownBy4 = "src/gpgpu/engine/tzxGpuScaleDownBy4u8";

}  // namespace

// ---- Host functions ----

int32_t orxGpuScaleDownBy2Gaussian5x5u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        uint8_t* dst, uint32_t dstStride) {
  const uint32_t dstWidth = srcWidth / 2, dstHeight = srcHeight / 2;
  // A single destination row is not worth the GPU. Its taps are cut to the image as everywhere.
  if (srcHeight == 2) {
    // Twice the halved width cuts an odd source to the even one below it, 9 columns to 8. This
    // branch precedes the checks below, so it runs with the engine down and with strides that they
    // would refuse.
    scaling::halveWithCutKernel(Image(src, 2 * Index{dstWidth}, 2, srcStride), Image(dst, dstWidth, 1, dstStride));
    return kSuccess;
  }
  // dstWidth is passed in 16 bits too, but is covered by dstStride, which it may not exceed. Two
  // rows are already dealt with, so the height test catches 0 and 1.
  if (dstWidth > dstStride || srcWidth > srcStride || !fit<cl_ushort>(dstStride, srcStride, dstHeight) ||
      srcHeight < 2 || srcWidth < 8 || !engineUp()) {
    return kRefused;
  }
  HostCall call("src/gpgpu/engine/tzxGpuScaleDown", StatusKind::kMapBackOne);
  const cl_kernel kernel = call.createKernel(Program::ScaleDownBy2Gaussianu8, "Failed to create kernels .");
  const auto [in, out] = call.lookUp(src, dst);
  call.handOver({in, out}, "Failed to unmap Scale Down mem obj.");
  // The kernel learns the destination's size, not the source's. orxGpuPyramidCreateu8 runs the
  // same program with the same six arguments, so a change of their order or types has to be made
  // in both places.
  call.setArguments(kernel, "Failed to setup scale down kernel argments %d.", in, out, cl_ushort(srcStride),
                    cl_ushort(dstWidth), cl_ushort(dstHeight), cl_ushort(dstStride));
  call.enqueue(kernel, {.global = {dstWidth, dstHeight}}, "Failed to run Scale Down kernel!");
  return call.finish("Failed to run Scale Down kernel!");
}

// The kernels have no sizes, so every work-item must have its block: hence from 4 x 4.
int32_t orxGpuScaleDownBy4u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             uint8_t* dst, uint32_t dstStride) {
  // The report carries kFailure, but the caller gets kRefused. The engine is asked last, after the
  // cheaper size tests.
  if (srcWidth / 4 > dstStride || srcWidth < 4 || srcHeight < 4 || !engineUp()) {
    ORX_GPU_ERROR(kScaleDownBy4, kFailure, "wrong input!.");
    return kRefused;
  }
  // With a width that is a multiple of 16, a work-item takes a block of 16 columns and makes four
  // pixels; otherwise it takes 4 columns and makes one. A width of 64 thus needs 4 work-items a
  // row, and one of 68 needs 17. Program and range must be chosen by the same flag.
  const bool by16 = srcWidth % 16 == 0;
  HostCall call(kScaleDownBy4, StatusKind::kMapBackOne);
  const cl_kernel kernel = call.createKernel(by16 ? Program::orxScaleDownBy4u8_16 : Program::orxScaleDownBy4u8_non16,
                                             "Failed to create kernels.");
  if (!kernel) std::printf("error code %d \n", call.status() + 400);
  const auto [in, out] = call.lookUp(src, dst);
  call.handOver({in, out}, "Failed to unmap Scale Down by 4 mem obj.");
  // The strides travel as 32-bit values, so this form has no 16-bit limit, unlike
  // tzxGpuScaleDownBy4u8V2.
  call.setArguments(kernel, "Failed to setup scale down kernel argments.", in, out, Uint2{srcStride, dstStride});
  call.enqueue(kernel, {.global = {srcWidth / (by16 ? 16 : 4), srcHeight / 4}}, "Failed to run Scale Down kernel!");
  return call.finish("Failed to run Scale Down kernel!");
}

int32_t tzxGpuScaleDownBy4u8V2(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                               uint16_t dstStride) {
  // The width needs no 16-bit test because it may not exceed srcStride, and dstStride has 16 bits
  // by its type. Null pointers are refused here, before any look-up.
  if (width > srcStride || height < 5 || width < 5 || !dst || !src || !engineUp() ||
      !fit<cl_ushort>(height, srcStride)) {
    return kRefused;
  }
  const bool by16 = width % 16 == 0;
  HostCall call("src/gpgpu/engine/tzxGpuScaleDownBy4u8V2", StatusKind::kLateRaw, kNoMemory);
  const auto [in, out] = call.lookUp(src, dst);
  const cl_kernel kernel =
      call.createKernel(by16 ? Program::ScaleDownBy4V2 : Program::ScaleDownBy4Non16V2, "Failed to create kernels .");
  call.handOver({in, out}, "Failed to unmap filter down scale mem obj.");
  call.setArguments(kernel, "Failed to setup down scale kernel argments %d.", in, out, cl_ushort(width),
                    cl_ushort(height), cl_ushort(srcStride), cl_ushort(dstStride), cl_ushort(0));
  // Both divisions round down, so columns and rows beyond the last whole block give no output: 21
  // x 9 runs 5 x 2 work-items.
  call.enqueue(kernel, {.global = {width / (by16 ? 16 : 4), height / 4}}, "Failed to run down scalenel!");
  return call.finish();
}

int32_t orxGpuScaleUpBy2Gaussian5x5u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                      uint8_t* dst, uint32_t dstStride) {
  // The width is doubled in 64 bits, so that the product cannot wrap and slip under dstStride.
  if (uint64_t{2} * srcWidth > dstStride || srcWidth > srcStride || !fit<cl_ushort>(dstStride, srcStride, srcHeight) ||
      srcHeight < 8 || srcWidth < 8 || !engineUp()) {
    return kRefused;
  }
  HostCall call("src/gpgpu/engine/tzxGpuScaleUp", StatusKind::kMapBackOne);
  const cl_kernel kernel = call.createKernel(Program::ScaleUpBy2Gaussianu8, "Failed to create kernels .");
  const auto [in, out] = call.lookUp(src, dst);
  call.handOver({in, out});
  call.setArguments(kernel, "Failed to setup scale up kernel argments %d.", in, out, cl_ushort(srcWidth),
                    cl_ushort(srcHeight), cl_ushort(srcStride), cl_ushort(dstStride));
  // The range depends on the width alone: 100 columns give 50, rounded up to 64, by a fixed 32.
  // The height reaches the kernel only as an argument.
  call.enqueue(kernel, {.global = {roundUp((srcWidth + 1) / 2, 32), 32}});
  return call.finish();
}

// The tables deal the source out only when it is not smaller, and the division is tabled for cells up to 20 x 20.
int32_t orxGpuScaleDownMNu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                            uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride) {
  constexpr const char* kSource = "src/gpgpu/engine/tzxGpuScaleDownMNu8";
  if (!engineUp()) {
    ORX_GPU_ERROR(kSource, kFailure, "wrong input!.");
    return kRefused;
  }
  // The last test is strict: a source side of exactly kLargestBox times the destination side is
  // refused. The product is made in 64 bits so that a large `to` cannot wrap. A `to` of 0 is
  // turned away before the tables are sized.
  const auto boxesFit = [](uint32_t from, uint32_t to) {
    return to > 0 && to <= from && uint64_t{scaling::kLargestBox} * to > from;
  };
  if (!boxesFit(srcWidth, dstWidth) || !boxesFit(srcHeight, dstHeight)) return kRefused;
  HostCall call(kSource, StatusKind::kFirstError, kNoMemory);
  const auto [in, out] = call.lookUp(src, dst);
  call.handOver({in, out});
  // One entry more than there are columns, since the last one closes the last box. Adding 1 after
  // widening to size_t keeps the byte count from wrapping.
  const cl_mem columns = call.borrowBuffer((size_t{dstWidth} + 1) * sizeof(cl_int));
  const cl_mem rows = call.borrowBuffer((size_t{dstHeight} + 1) * sizeof(cl_int));
  const cl_kernel kernel = call.createKernel(Program::tzxGpuScaleDownMNu8, "Failed to create kernels.");
  // Read access is asked for as well because fillBoxTable() reads each entry back to make the
  // next.
  constexpr cl_bitfield kAccess = CL_MAP_READ | CL_MAP_WRITE;
  call.withMapped<cl_int>(
      columns, dstWidth + 1, kAccess, [&](cl_int* table) { fillBoxTable(table, srcWidth, dstWidth); },
      "Failed to map dst obj to mem", "Failed to unmap mem");
  call.withMapped<cl_int>(
      rows, dstHeight + 1, kAccess, [&](cl_int* table) { fillBoxTable(table, srcHeight, dstHeight); },
      "Failed to map dst obj to mem", "Failed to unmap mem");
  // A stride of 0 stands for packed rows and is replaced by the width of its image.
  call.setArguments(kernel, "Failed to setup scale down kernel argments.", in, out,
                    Uint2{srcStride ? srcStride : srcWidth, dstStride ? dstStride : dstWidth}, columns, rows);
  call.enqueue(kernel, {.global = {dstWidth, dstHeight}}, "Failed to run Scale Down kernel!");
  return call.finish("Failed to sync Scale Down kernel!");
}

// ---- Wrappers ----

namespace {

// An odd side loses its last pixel on the GPU, so it is left to the CPU.
void halveOnGpuOrCpu(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                     uint32_t dstStride) {
  const auto host = [](const uint8_t* in, uint32_t width, uint32_t height, auto... rest) {
    // The refusal is what moves an odd side to the CPU: 9 x 8 would give only 4 columns here. The
    // generic tail passes srcStride, dst and dstStride on unchanged, so the lambda can be called
    // with the same arguments as the CPU function.
    return width % 2 == 0 && height % 2 == 0 ? orxGpuScaleDownBy2Gaussian5x5u8(in, width, height, rest...) : kRefused;
  };
  onGpuOrCpu({src, dst}, host, orxScaleDownBy2Gaussian5x5u8_v2V, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

}  // namespace

void orxScaleDownBy2Gaussian5x5u8_v2G(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                      uint8_t* dst, uint32_t dstStride) {
  if (refusedByEntry(orxScaleDownBy2Gaussian5x5u8_v2, src, srcWidth, srcHeight, srcStride, dst, dstStride)) return;
  halveOnGpuOrCpu(src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

// Packed rows, of even sides only.
void orxScaleDownBy2Gaussian5x5u8G(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  if (refusedByEntry(orxScaleDownBy2Gaussian5x5u8, src, width, height, dst)) return;
  // Packed rows make each stride equal to its width, `width` for the source and half of it for the
  // destination.
  halveOnGpuOrCpu(src, width, height, width, dst, width / 2);
}

void orxScaleUpBy2Gaussian5x5u8G(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 uint8_t* dst, uint32_t dstStride) {
  if (refusedByEntry(orxScaleUpBy2Gaussian5x5u8_v2, src, srcWidth, srcHeight, srcStride, dst, dstStride)) return;
  onGpuOrCpu({src, dst}, orxGpuScaleUpBy2Gaussian5x5u8, orxScaleUpBy2Gaussian5x5u8V, src, srcWidth, srcHeight,
             srcStride, dst, dstStride);
}

int32_t orxScaleDownBy4u8G(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstStride) {
  if (const auto answer = refusedByEntry(orxScaleDownBy4u8_v2, src, srcWidth, srcHeight, srcStride, dst, dstStride))
    return *answer;
  const auto status =
      tryGpu({src, dst}, [&] { return orxGpuScaleDownBy4u8(src, srcWidth, srcHeight, srcStride, dst, dstStride); });
  // An empty status alone leads on to the CPU. After the CPU path the answer is 0, as that
  // function's outcome is not consulted.
  if (status) return *status;
  orxScaleDownBy4u8V(src, srcWidth, srcHeight, srcStride, dst, dstStride);
  return 0;
}

void orxScaleDownMNu8G(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                       uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride) {
  if (refusedByEntry(orxScaleDownMNu8, src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride))
    return;
  onGpuOrCpu({src, dst}, orxGpuScaleDownMNu8, orxScaleDownMNu8C, src, srcWidth, srcHeight, srcStride, dst, dstWidth,
             dstHeight, dstStride);
}

}  // namespace orx
