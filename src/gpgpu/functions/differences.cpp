/*
 * Computes Sobel and interleaved gradients, image differences, 8x8 sums of absolute differences
 * and motion history with one OpenCL kernel each. The GPU functions share one course: refuse what
 * the engine or the kernel's argument types cannot take, open a HostCall, look up and hand over
 * the buffers, set the arguments, enqueue and finish. What changes from one to the next is mainly
 * how the image size becomes a global range. The wrappers ending in G ask the CPU entry about the
 * arguments first, then run the GPU function or the CPU body on the same list.
 */
#include "gpgpu/functions/differences.h"

#include "catalogue/edges.h"
#include "catalogue/matching.h"
#include "catalogue/statistics.h"
#include "catalogue/tracking.h"
#include "gpgpu/engine/host_call.h"
#include "gpgpu/engine/wrapper.h"
#include "support/arithmetic.h"
#include "support/image.h"

namespace orx {

using namespace gpu;

namespace {

constexpr const char* kUnmapReport = "Failed to unmap mem objects .";

// Returns the status that the public function drops, so that the wrapper can tell a refusal from a
// run.
int32_t sobel(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
              uint32_t dstStride) {
  // The lower bounds keep the unsigned arithmetic below from wrapping: a width of 9 gives 9 / 8 -
  // 1 = 0, and a height of 3 leaves 3 - 2 = 1 row. The fit check has to precede the casts to
  // cl_ushort, which would cut larger values silently.
  if (!engineUp() || width < 9 || height < 3 || !fit<cl_ushort>(width, srcStride, dstStride)) return kRefused;
  HostCall call("src/gpgpu/engine/tzxGpuSobel", StatusKind::kFirstError);
  const auto [in, out] = call.lookUp(src, dst);
  call.handOver({in, out});
  const cl_kernel kernel = call.createKernel(Program::tzxSobelTransform);
  // The third argument is the index of the last group of eight columns: 640 columns make groups 0
  // to 79, so 79 is passed.
  call.setArguments(kernel, {}, in, out, cl_ushort(width / 8 - 1), cl_ushort(srcStride), cl_ushort(dstStride));
  // The offset skips the first row and the shortened range the last: with a height of 480,
  // work-items run on rows 1 to 478.
  call.enqueue(kernel, {.global = {width / 8, height - 2}, .offset = {0, 1}});
  return call.finish();
}

}  // namespace

void orxGpuFilterSobel3x3u8(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                            uint32_t dstStride) {
  sobel(src, width, height, srcStride, dst, dstStride);
}

// Both strides arrive in bytes, but the kernel gets that of the gradients in floats, so 5120
// becomes 1280.
int32_t orxGpuImageGradientInterleavedf32(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                          float* gradients, uint32_t gradStride) {
  if (!engineUp()) return kRefused;
  HostCall call("src/gpgpu/engine/tzxGpuGradientInterleavedf32", StatusKind::kFirstError);
  const auto [in, out] = call.lookUp(src, gradients);
  call.handOver({in, out}, kUnmapReport);
  const cl_kernel kernel = call.createKernel(Program::gradientInterleavedf32);
  call.setArguments(kernel, {}, in, out, Uint2{width, height}, cl_uint(srcStride), cl_uint(gradStride / sizeof(float)));
  // This is the image without its one-pixel border, in tiles of 4 x 2 rounded up: (640 - 2) / 4
  // gives 160 and (480 - 2) / 2 gives 239. The std::max keeps a height of 0 from wrapping to a
  // huge range; it gives 0 rows instead.
  call.enqueue(kernel, {.global = {(width + 1) / 4, (std::max(height, 1u) - 1) / 2}});
  return call.finish();
}

int32_t orxGpuImageDiffs16(const int16_t* src1, const int16_t* src2, uint32_t width, uint32_t height,
                           uint32_t srcStride, int16_t* dst, uint32_t dstStride) {
  // Packed strides are filled in before the fit check, so that they are bounded too: a width of
  // 40000 fits, but its stride of 80000 bytes is refused.
  for (uint32_t* stride : {&srcStride, &dstStride}) {
    if (*stride == 0) *stride = width * sizeof(int16_t);
  }
  if (!engineUp() || !fit<cl_ushort>(width, height, srcStride, dstStride)) return kRefused;
  // The 399 is the answer for a foreign buffer; the other calls in these functions keep the
  // default of HostCall.
  HostCall call("src/gpgpu/engine/tzxGpuImageDiffs16", StatusKind::kFirstError, 399);
  const auto [first, second, out] = call.lookUp(src1, src2, dst);
  call.handOver({first, second, out}, kUnmapReport);
  const cl_kernel kernel = call.createKernel(Program::ImageDiffs16);
  call.setArguments(kernel, "Failed to setup the kernel argments.", first, second, out, cl_ushort(width),
                    cl_ushort(height), cl_ushort(srcStride), cl_ushort(dstStride), cl_ushort(width % 4));
  // Every 32 columns begun get eight work-items, so a width of 100 counts as four such parts and
  // gives 32. The range can thus reach past the row, and the kernel is given the width and its
  // remainder by 4 as well.
  call.enqueue(kernel, {.global = {8 * divideRoundingUp(width, 32), height}});
  return call.finish();
}

int32_t orxGpuSumOfAbsoluteDiffs8x8u8(const uint8_t* patch, uint32_t patchStride, const uint8_t* src, uint32_t width,
                                      uint32_t height, uint32_t srcStride, uint16_t* dst, uint32_t dstStride) {
  if (!engineUp()) return kRefused;
  HostCall call("src/gpgpu/engine/tzxGpuSAD8x8", StatusKind::kFirstError);
  // A group is 8 wide, so it has 16, 32 or 64 work-items; a device limit of 256 gives 4 rows and
  // 32 items. Each choice divides the 32 rows of the global range evenly.
  const size_t limit = call.deviceWorkGroupLimit(), groupRows = limit <= 128 ? 2 : limit <= 256 ? 4 : 8;
  const auto [sought, in, out] = call.lookUp(patch, src, dst);
  call.handOver({out, in, sought});
  const cl_kernel kernel = call.createKernel(Program::SumOfAbsoluteDiff8x8u8, "Failed to create SAD8x8 kernel .");
  // The image goes before the patch here, and srcStride before patchStride, the reverse of the
  // function's own parameters.
  call.setArguments(kernel, "Failed to setup the SAD8x8 kernel argments.", in, sought, out, width, height, srcStride,
                    patchStride, dstStride);
  // The range is 32 x 32 whatever the image size, which reaches the kernel only through its
  // arguments.
  call.enqueue(kernel, {.global = {32, 32}, .local = {8, groupRows}});
  return call.finish();
}

int32_t tzxGpuUpdateMotionHistory(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, int32_t* dst,
                                  uint32_t dstStride, int32_t timestamp, int32_t maxHistory) {
  // The kernel takes signed sizes, so values above 2147483647 are refused before the casts.
  if (!engineUp() || !fit<cl_int>(width, height, srcStride, dstStride)) return kRefused;
  HostCall call("src/gpgpu/engine/tzxGpuUpdateMotionHis", StatusKind::kFirstError);
  const auto [mask, history] = call.lookUp(src, dst);
  call.handOver({mask, history}, kUnmapReport);
  const cl_kernel kernel = call.createKernel(Program::updateMotionHistory);
  call.setArguments(kernel, {}, mask, history, Int2{cl_int(width), cl_int(height)},
                    Int2{cl_int(srcStride), cl_int(dstStride)}, timestamp, maxHistory);
  // The range follows the stride, not the width: a stride of 640 gives 160 work-items a row even
  // if the image is narrower, so padding is covered too.
  call.enqueue(kernel, {.global = {srcStride / 4, height}});
  return call.finish();
}

// ---- Wrappers ----

void orxFilterSobel3x3u8G(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                          uint32_t dstStride) {
  if (refusedByEntry(orxFilterSobel3x3u8_v2, src, width, height, srcStride, dst, dstStride)) return;
  // The kernel knows the width only in groups of eight.
  const auto host = [](auto in, uint32_t columns, auto... rest) {
    // With 636 columns the kernel would be told of 79 groups, or 632 columns, and the last 4 would
    // be left out; such widths are refused instead.
    return columns % 8 == 0 ? sobel(in, columns, rest...) : kRefused;
  };
  onGpuOrCpu({src, dst}, host, orxFilterSobel3x3u8V, src, width, height, srcStride, dst, dstStride);
}

void orxImageGradientInterleavedf32G(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                     float* gradients, uint32_t gradStride) {
  if (refusedByEntry(orxImageGradientInterleavedf32_v2, src, width, height, srcStride, gradients, gradStride)) return;
  // The GPU function converts the gradient stride itself, so both sides can be given bytes.
  onGpuOrCpu({src, gradients}, orxGpuImageGradientInterleavedf32, orxImageGradientInterleavedf32V, src, width, height,
             srcStride, gradients, gradStride);
}

void orxImageDiffs16G(const int16_t* src1, const int16_t* src2, uint32_t width, uint32_t height, uint32_t srcStride,
                      int16_t* dst, uint32_t dstStride) {
  if (refusedByEntry(orxImageDiffs16, src1, src2, width, height, srcStride, dst, dstStride)) return;
  onGpuOrCpu({src1, src2, dst}, orxGpuImageDiffs16, orxImageDiffs16V, src1, src2, width, height, srcStride, dst,
             dstStride);
}

void orxSumOfAbsoluteDiffs8x8u8G(const uint8_t* patch, uint32_t patchStride, const uint8_t* src, uint32_t width,
                                 uint32_t height, uint32_t srcStride, uint16_t* dst, uint32_t dstStride) {
  if (refusedByEntry(orxSumOfAbsoluteDiffs8x8u8_v2, patch, patchStride, src, width, height, srcStride, dst, dstStride))
    return;
  onGpuOrCpu({patch, src, dst}, orxGpuSumOfAbsoluteDiffs8x8u8, orxSumOfAbsoluteDiffs8x8u8V, patch, patchStride, src,
             width, height, srcStride, dst, dstStride);
}

void orxUpdateMotionHistoryu8s32G(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, int32_t* dst,
                                  uint32_t dstStride, int32_t timestamp, int32_t maxHistory) {
  if (refusedByEntry(orxUpdateMotionHistoryu8s32, src, width, height, srcStride, dst, dstStride, timestamp, maxHistory))
    return;
  onGpuOrCpu({src, dst}, tzxGpuUpdateMotionHistory, orxUpdateMotionHistoryu8s32V, src, width, height, srcStride, dst,
             dstStride, timestamp, maxHistory);
}

// These three touch neither the engine nor a buffer, so the answer is the same whether or not a
// GPU is present.
int32_t orxHammingDistanceu8G() { return 1; }
int32_t orxDotProducts8G() { return 1; }
int32_t orxDotProductu8G() { return 1; }

}  // namespace orx
