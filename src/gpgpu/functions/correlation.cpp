/*
 * Runs a 3x3 correlation and separable correlations of 9 and 11 taps as OpenCL kernels. The GPU
 * functions check the size, open a HostCall, look up the buffers behind the pointers, set the
 * kernel arguments, enqueue, and return the status of finish(). The separable filters share one
 * two-pass routine, driven by a small table for each length. The wrappers ending in G first let
 * the CPU entry judge the arguments and then choose between the GPU function and the CPU body.
 */
#include "gpgpu/functions/correlation.h"

#include "catalogue/correlation.h"
#include "gpgpu/engine/host_call.h"
#include "gpgpu/engine/wrapper.h"
#include "support/arithmetic.h"
#include "support/image.h"

namespace orx {

using namespace gpu;

namespace {

// Holds what differs between the two filter lengths, so that correlate() needs no branch on the
// length.
struct SeparableKernels {
  Program down;
  Program across;
  // Divides the width to give the global width: 640 columns make 160 work-items a row with 9 taps
  // and 80 with 11.
  uint32_t tileWidth;
  const char* source;
  const char* argumentReport;
};

constexpr SeparableKernels k9Taps = {Program::CorrSep9x9ColFilter, Program::CorrSep9x9RowFilter, 4,
                                     "src/gpgpu/engine/tzxGpuCorrSep9x9",
                                     "Failed to setup the corrsep9x9 kernel argments."};
constexpr SeparableKernels k11Taps = {Program::CorrSep11x11ColFilter, Program::CorrSep11x11RowFilter, 8,
                                      "src/gpgpu/engine/tzxGpuCorrSep11x11",
                                      "Failed to setup the corrsep11x11 kernel argments."};

// Takes strides in elements, not bytes. The column pass goes from src to tmp and the row pass from
// tmp to dst, so tmp is overwritten.
int32_t correlate(const SeparableKernels& kernels, const int16_t* kernel, const int16_t* src, uint32_t width,
                  uint32_t height, uint32_t srcStride, int16_t* tmp, int16_t* dst, uint32_t dstStride) {
  // With 11 taps a width of 8 gives 8 / 8 = 1 work-item a row, while 7 would give an empty range.
  // The height is used undivided, so only 0 has to be refused.
  if (!engineUp() || height == 0 || width < 8) return kRefused;
  HostCall call(kernels.source, StatusKind::kFirstError);
  const auto [taps, in, mid, out] = call.lookUp(kernel, src, tmp, dst);
  call.handOver({out, mid, in, taps});
  const cl_kernel down = call.createKernel(kernels.down), across = call.createKernel(kernels.across);
  const Uint2 size = {width, height}, strides = {srcStride, dstStride};
  call.setArguments(down, kernels.argumentReport, in, taps, LocalMemory{4096}, mid, size, strides);
  call.setArguments(across, kernels.argumentReport, mid, taps, LocalMemory{4096}, out, size, strides);
  // The column pass has to come first, because the row pass reads the intermediate image that it
  // writes.
  for (const cl_kernel pass : {down, across}) call.enqueue(pass, {.global = {width / kernels.tileWidth, height}});
  return call.finish();
}

// Takes byte strides, which the CPU body receives unchanged. The CPU runs only if tryGpu gives no
// answer; the value of a status it does give is not looked at.
void correlateOnEither(const SeparableKernels& kernels, SeparableFilter* cpu, const int16_t* kernel, const int16_t* src,
                       uint32_t width, uint32_t height, uint32_t srcStride, int16_t* tmp, int16_t* dst,
                       uint32_t dstStride) {
  // An int16_t has two bytes, so a stride of 1280 bytes becomes 640 elements for the GPU.
  const auto host = [&] {
    return correlate(kernels, kernel, src, width, height, srcStride / 2, tmp, dst, dstStride / 2);
  };
  if (!tryGpu({kernel, src, tmp, dst}, host)) cpu(kernel, src, width, height, srcStride, tmp, dst, dstStride);
}

}  // namespace

int32_t orxGpuFilterCorr3x3s8(const int8_t* kernel, const uint8_t* src, uint32_t width, uint32_t height,
                              uint32_t srcStride, uint8_t* dst, uint32_t dstStride) {
  // Below 2 columns the halved global width would be 0.
  if (!engineUp() || width < 2 || height < 2) return kRefused;
  HostCall call("src/gpgpu/engine/tzxGpuCorr3x3", StatusKind::kFirstError);
  const auto [taps, in, out] = call.lookUp(kernel, src, dst);
  call.handOver({out, in, taps});
  const cl_kernel filter = call.createKernel(Program::Corr3x3Filter);
  call.setArguments(filter, "Failed to setup the Corr3x3 kernel argments.", in, taps, out, Uint2{width, height},
                    Uint2{srcStride, dstStride});
  // Columns are halved rounding down and rows rounding up, so 640 x 481 gives 320 x 241 work-items
  // and an odd last row still gets its own.
  call.enqueue(filter, {.global = {width / 2, divideRoundingUp(height, 2)}});
  return call.finish();
}

int32_t orxGpuFilterCorrSep9x9s16(const int16_t* kernel, const int16_t* src, uint32_t width, uint32_t height,
                                  uint32_t srcStride, int16_t* tmp, int16_t* dst, uint32_t dstStride) {
  return correlate(k9Taps, kernel, src, width, height, srcStride, tmp, dst, dstStride);
}

int32_t orxGpuFilterCorrSep11x11s16(const int16_t* kernel, const int16_t* src, uint32_t width, uint32_t height,
                                    uint32_t srcStride, int16_t* tmp, int16_t* dst, uint32_t dstStride) {
  return correlate(k11Taps, kernel, src, width, height, srcStride, tmp, dst, dstStride);
}

// Pixels are single bytes here, so a stride is the same number in bytes and in elements, and both
// functions can take one argument list.
void orxFilterCorr3x3s8G(const int8_t* kernel, const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                         uint8_t* dst, uint32_t dstStride) {
  if (refusedByEntry(orxFilterCorr3x3s8_v2, kernel, src, width, height, srcStride, dst, dstStride)) return;
  onGpuOrCpu({kernel, src, dst}, orxGpuFilterCorr3x3s8, orxFilterCorr3x3s8V, kernel, src, width, height, srcStride, dst,
             dstStride);
}

void orxFilterCorrSep9x9s16G(const int16_t* kernel, const int16_t* src, uint32_t width, uint32_t height,
                             uint32_t srcStride, int16_t* tmp, int16_t* dst, uint32_t dstStride) {
  // The entry has to see the byte strides, so this check comes before correlateOnEither halves
  // them.
  if (refusedByEntry(orxFilterCorrSep9x9s16_v2, kernel, src, width, height, srcStride, tmp, dst, dstStride)) return;
  correlateOnEither(k9Taps, orxFilterCorrSep9x9s16V, kernel, src, width, height, srcStride, tmp, dst, dstStride);
}

void orxFilterCorrSep11x11s16G(const int16_t* kernel, const int16_t* src, uint32_t width, uint32_t height,
                               uint32_t srcStride, int16_t* tmp, int16_t* dst, uint32_t dstStride) {
  if (refusedByEntry(orxFilterCorrSep11x11s16_v2, kernel, src, width, height, srcStride, tmp, dst, dstStride)) return;
  correlateOnEither(k11Taps, orxFilterCorrSep11x11s16V, kernel, src, width, height, srcStride, tmp, dst, dstStride);
}

}  // namespace orx
