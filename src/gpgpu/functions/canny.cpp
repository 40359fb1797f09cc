/*
 * Finds edges with a chain of OpenCL kernels that work on the caller's two GPU buffers and six
 * scratch maps borrowed from the buffer cache. The kernels are queued in the order of their data:
 * gradients, the maximum of each row, two thresholds from those maxima, then the edges. A HostCall
 * gathers failures along the way, so the steps are written without a test after each. It lives in
 * an inner block that closes before the maps go back to the cache. The wrapper at the end chooses
 * between the GPU and the CPU.
 */
#include "gpgpu/functions/canny.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "catalogue/edges.h"
#include "gpgpu/engine/host_call.h"
#include "gpgpu/engine/reports.h"
#include "gpgpu/engine/wrapper.h"

namespace orx {

using namespace gpu;

namespace {

constexpr const char* kSource = "src/gpgpu/engine/tzxGpuCannyDetectionV2";
constexpr const char* kSixKernelSource = "src/gpgpu/engine/tzxGpuCannyDetection";

// Sizes reach the kernels as cl_ushort, so height and strides must fit 16 bits; width needs no
// test of its own because it may not exceed srcStride. The minimum of 8 also keeps the unsigned
// differences in the kernel ranges, such as height - 4, from wrapping or reaching zero.
bool accepted(uint32_t width, uint32_t height, uint32_t srcStride, uint32_t dstStride) {
  return engineUp() && width <= srcStride && width >= 8 && height >= 8 && fit<cl_ushort>(height, srcStride, dstStride);
}

// The gradient map, two direction maps, the row maxima and the two thresholds. The maps have rows of `width`
// elements. A threshold is a squared magnitude, which needs more than 16 bits.
struct Maps {
  static constexpr size_t kCount = 6;

  // Two bytes for each element, with rows counted by the source stride, which is at least the
  // width. A height of 480 and a stride of 640 give three maps of 614400 bytes, 960 bytes of row
  // maxima and two thresholds of 4 bytes.
  explicit Maps(uint32_t height, uint32_t srcStride)
      : bytes{2 * size_t{height} * srcStride,
              2 * size_t{height} * srcStride,
              2 * size_t{height} * srcStride,
              2 * size_t{height},
              sizeof(cl_uint),
              sizeof(cl_uint)} {}

  // From the buffer cache; the first that cannot be had fails the call with `status`.
  bool borrow(HostCall& call, int32_t status, Report report = {}) {
    // Borrows nothing if the call has failed already. After a failure the remaining maps keep
    // their initial value, and giveBack passes over those without an object.
    for (size_t i = 0; i < kCount && call.ok(); ++i) {
      taken[i] = _gpuGetBufferObjectFromCache(bytes[i]);
      if (!taken[i].object) call.fail(status, report, status);
    }
    return call.ok();
  }

  // Gives them all back, and the position of the first that the cache refused.
  int giveBack() {
    // Stays -1 when nothing was refused. The loop goes on after a refusal, so one bad return does
    // not hold back the other maps.
    int refused = -1;
    for (size_t i = 0; i < kCount; ++i) {
      if (taken[i].object && _gpuReleaseSingleBufferObjectFromCache(&taken[i]) != 0 && refused < 0) refused = int(i);
    }
    return refused;
  }

  cl_mem operator[](size_t i) const { return taken[i].object; }

  std::array<size_t, kCount> bytes;
  std::array<GpuCachedBuffer, kCount> taken{};
};

}  // namespace

int32_t orxGpuFilterCanny3x3u8V2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 uint8_t* dst, uint32_t dstStride, int32_t lowThresh, int32_t highThresh) {
  // Tested before anything is borrowed or created, so a refusal leaves the call free to run on the
  // CPU.
  if (!accepted(srcWidth, srcHeight, srcStride, dstStride)) return kRefused;
  Maps maps(srcHeight, srcStride);
  // Declared outside the block because it must outlive the HostCall that sets it.
  int32_t status;
  {
    HostCall call(kSource, StatusKind::kFirstError);
    const cl_kernel gradient =
        call.createKernel(Program::CannyGradientFCRestV2, "Failed to create kernels cannyGradientFCRest.");
    const cl_kernel findMax = call.createKernel(Program::CannyFindMaxV2, "Failed to create kernels cannyFindMax.");
    const cl_kernel lowHigh = call.createKernel(Program::CannyLowHighV2, "Failed to create kernels cannyLowHigh.");
    const cl_kernel findEdge = call.createKernel(Program::CannyFindEdgeV2, "Failed to create kernels cannyFindEdge.");
    const auto [in, out] = call.lookUp(src, dst);
    // The result can be ignored: borrow records its failure in the call, which reports it at the
    // end.
    maps.borrow(call, kNoMemory);
    call.handOver({in, out}, "Failed to unmap canny input mem obj.");

    const auto width = cl_ushort(srcWidth), height = cl_ushort(srcHeight);
    const cl_mem magnitudes = maps[0], codes = maps[1], maxima = maps[2], rowMaxima = maps[3], high = maps[4],
                 low = maps[5];
    call.setArguments(gradient, "Canny Detection clSetKernelArg failed, cannyGradientFCRestKernel", in, magnitudes,
                      codes, maxima, width, height, cl_ushort(srcStride), cl_ushort(dstStride));
    call.setArguments(findMax, "Canny Detection clSetKernelArg failed, cannyFindMaxKernel", magnitudes, rowMaxima,
                      width);
    // This kernel takes low before high, while findEdge takes high before low. All are cl_mem, so
    // the compiler would not notice a swap.
    call.setArguments(lowHigh, "Canny Detection clSetKernelArg failed, cannyLowHighKernel", rowMaxima, low, high,
                      cl_float(lowThresh), cl_float(highThresh), height);
    call.setArguments(findEdge, "Canny Detection clSetKernelArg failed, cannyFindEdgeKernel", magnitudes, codes, maxima,
                      out, width, height, cl_ushort(dstStride), high, low);

    // For 640 x 480 this is 159 x 476 work-items from row 2 on, which leaves out two rows at the
    // top and two at the bottom.
    call.enqueue(gradient, {.global = {(srcWidth - 4) / 4, srcHeight - 4u}, .offset = {0, 2}},
                 "Canny Detection clEnqueueNDRangeKernel failed, kernelGraRest");
    // One work-item for each row that the gradient kernel was given, 2 to height - 3.
    call.enqueue(findMax, {.global = {srcHeight - 4u}, .offset = {2}},
                 "Canny Detection clEnqueueNDRangeKernel failed, kernelMax");
    // A single work-item reduces the row maxima to the two thresholds, so it has to come after
    // findMax and before findEdge.
    call.enqueue(lowHigh, {.global = {1}}, "Canny Detection clEnqueueNDRangeKernel failed, kernelLowHigh");
    // 160 x 478 work-items for 640 x 480: a quarter of the width, and two rows fewer than the
    // image.
    call.enqueue(findEdge, {.global = {srcWidth / 4, srcHeight - 2u}},
                 "Canny Detection clEnqueueNDRangeKernel failed, kernelEdge");
    status = call.finish({}, "Canny Detection clEnqueueMapBuffer failed");
  }
  // The maps go back whether or not the kernels succeeded. A refused return is logged each time,
  // but changes the status only after a success, so that it does not hide the earlier error.
  if (const int refused = maps.giveBack(); refused >= 0) {
    ORX_GPU_MESSAGE(kSource, "Failed to release buffer %d", refused);
    if (status == kSuccess) status = statusOf(kFailure);
  }
  return status;
}

// Differs from the V2 form in splitting the edge step into three kernels, in clearing the maps
// first and in the way it reports late failures.
int32_t orxGpuFilterCanny3x3u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                               uint8_t* dst, uint32_t dstStride, int32_t lowThresh, int32_t highThresh) {
  if (!accepted(srcWidth, srcHeight, srcStride, dstStride)) return kRefused;
  Maps maps(srcHeight, srcStride);
  int32_t status;
  {
    HostCall call(kSixKernelSource, StatusKind::kLateOne);
    const cl_kernel gradient =
        call.createKernel(Program::CannyGradientFCRest, "Failed to create kernels cannyGradientFCRest.");
    const cl_kernel findMax = call.createKernel(Program::CannyFindMax, "Failed to create kernels cannyFindMax.");
    const cl_kernel lowHigh = call.createKernel(Program::CannyLowHigh, "Failed to create kernels cannyLowHigh.");
    const cl_kernel flag = call.createKernel(Program::CannyFindEdge, "Failed to create kernels cannyFindEdge.");
    const cl_kernel walk = call.createKernel(Program::CannyFindEdge2, "Failed to create kernels cannyFindEdge2.");
    const cl_kernel finish = call.createKernel(Program::CannyFindEdge3, "Failed to create kernels cannyFindEdge3.");
    const auto [in, out] = call.lookUp(src, dst);
    maps.borrow(call, kNoMemory, "cannot get buffer\n");
    // The frame of the maps must read as flat.
    for (size_t i = 0; i < Maps::kCount && call.ok(); ++i) {
      // The buffers come from a cache, so their contents cannot be relied on. The gradient kernel
      // starts at column 2 and row 2 and does not visit what lies before. The fill has to precede
      // the first kernel.
      call.withMapped<uint8_t>(maps[i], maps.bytes[i], CL_MAP_WRITE,
                               [&](uint8_t* bytes) { std::fill_n(bytes, maps.bytes[i], 0); });
      // The loop ends after this, so a call logs at most one such line.
      if (!call.ok()) ORX_GPU_MESSAGE(kSixKernelSource, "Failed to create buffer %d", int(i));
    }
    call.handOver({in, out}, "Failed to unmap canny mem obj.");

    const auto width = cl_ushort(srcWidth), height = cl_ushort(srcHeight), stride = cl_ushort(dstStride);
    // The third map holds direction codes for the walk here, where the V2 form keeps its maxima.
    const cl_mem magnitudes = maps[0], codes = maps[1], walkCodes = maps[2], rowMaxima = maps[3], high = maps[4],
                 low = maps[5];
    call.setArguments(gradient, "Canny Detection clSetKernelArg failed, cannyGradientFCRestKernel", in, magnitudes,
                      codes, walkCodes, width, height, cl_ushort(srcStride), stride);
    call.setArguments(findMax, "Canny Detection clSetKernelArg failed, cannyFindMaxKernel", magnitudes, rowMaxima,
                      width);
    call.setArguments(lowHigh, "Canny Detection clSetKernelArg failed, cannyLowHighKernel", rowMaxima, low, high,
                      cl_float(lowThresh), cl_float(highThresh), height);
    // The three edge kernels pass their work on through the output image: flag fills it from the
    // magnitudes and thresholds, walk goes over it with its own codes, and finish takes nothing
    // but the image and its stride. Their order therefore matters.
    call.setArguments(flag, "Canny Detection clSetKernelArg failed, cannyFindEdgeKernel", magnitudes, codes, out,
                      stride, high, low);
    call.setArguments(walk, "Canny Detection clSetKernelArg failed, of cannyFindEdge2Kernel", walkCodes, out, width,
                      height, stride);
    call.setArguments(finish, "Canny Detection clSetKernelArg failed, cannyFindEdge3Kernel", out, stride);

    const Extent image(srcWidth, srcHeight);
    call.enqueue(gradient, {.global = image, .offset = {2, 2}},
                 "Canny Detection clEnqueueNDRangeKernel failed, kernelGraRest");
    call.enqueue(findMax, {.global = {srcHeight - 4u}, .offset = {2}},
                 "Canny Detection clEnqueueNDRangeKernel failed, kernelMax");
    call.enqueue(lowHigh, {.global = {1}}, "Canny Detection clEnqueueNDRangeKernel failed, kernelLowHigh");
    call.enqueue(flag, {.global = image, .offset = {0, 0}},
                 "Canny Detection clEnqueueNDRangeKernel failed, kernelEdge");
    // With one work-item the walk is sequential, so no two items write to the output at once.
    call.enqueue(walk, {.global = {1}}, "Canny Detection clEnqueueNDRangeKernel failed, kernelEdge2");
    call.enqueue(finish, {.global = image, .offset = {0, 0}},
                 "Canny Detection clEnqueueNDRangeKernel failed, kernelEdge3");
    status = call.finish();
  }
  if (const int refused = maps.giveBack(); refused >= 0) {
    std::printf("Failed to release buffer %d\n", refused);
    if (status == kSuccess) status = statusOf(kFailure);
  }
  return status;
}

// Fills slots 1 to 6 and leaves record[0] alone. For n = 307200 each of the first three buffers
// takes 614400 bytes.
int32_t _gpuCannyCreateMemObj(cl_mem* record, GpuClBundle* engine, uint32_t n, uint32_t m) {
  const size_t bytes[] = {2 * size_t{n}, 2 * size_t{n}, 2 * size_t{n}, 2 * size_t{m}, 2, 2};
  for (int i = 0; i < 6; ++i) {
    cl_int error = CL_SUCCESS;
    record[i + 1] = clCreateBuffer(engine->contexts[0], CL_MEM_ALLOC_HOST_PTR, bytes[i], nullptr, &error);
    if (error != CL_SUCCESS) {
      ORX_GPU_MESSAGE(kSixKernelSource, "Failed to create buffer %d", i);
      // If i is 3, this releases record[1] to record[3], the ones already created. The slot that
      // failed is tested separately because it is normally null.
      releaseEach(record + 1, i, clReleaseMemObject);
      if (record[i + 1]) clReleaseMemObject(record[i + 1]);
      return statusOf(error);
    }
  }
  return kSuccess;
}

void orxFilterCanny3x3u8G(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                          uint32_t dstStride, int32_t low, int32_t high) {
  if (refusedByEntry(orxFilterCanny3x3u8_v2, src, srcWidth, srcHeight, srcStride, dst, dstStride, low, high)) return;
  // The CPU takes over if either image is not a registered GPU buffer or the size check refuses.
  // Any other status counts as done and goes no further, since the wrapper returns nothing.
  onGpuOrCpu({src, dst}, orxGpuFilterCanny3x3u8V2, orxFilterCanny3x3u8V, src, srcWidth, srcHeight, srcStride, dst,
             dstStride, low, high);
}

}  // namespace orx
