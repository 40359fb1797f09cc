/*
 * Warps images by a perspective or an affine matrix, or remaps them through coordinate maps, on
 * the GPU. The host functions for the warps gather their geometry in a `Warp`, which checks it and
 * sets the arguments the kernels have in common; the remap has its own checks and arguments. The
 * wrappers ask the entry's check first, then try the host function and turn to the CPU form when
 * the GPU does not take the call. An affine border report passes through three hands in order: the
 * CPU resets it, the kernel fills it, and the wrapper tidies it.
 */
#include "gpgpu/functions/warping.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "catalogue/warping.h"
#include "cpu/warping/affine.h"
#include "gpgpu/engine/host_call.h"
#include "gpgpu/engine/wrapper.h"
#include "support/arithmetic.h"

namespace orx {

using namespace gpu;

namespace {

using Float16 = std::array<cl_float, 16>;
using Int8 = std::array<cl_int, 8>;

// The warps' sizes and strides: the kernels take them in 16 bits, and need a whole cell of 8 x 8 destination pixels.
struct Warp {
  // The host functions fill this struct by position, so the order of the fields matters: two
  // swapped sizes would still compile.
  const uint8_t* src;
  uint32_t srcWidth, srcHeight, srcStride;
  uint8_t* dst;
  uint32_t dstWidth, dstHeight, dstStride;

  // A source row holds `channels` bytes a pixel.
  bool accepted(uint32_t channels = 1) const {
    // `srcWidth` needs no 16-bit check of its own, since it cannot exceed a stride that fits.
    // Three channels at a width of 640 need a stride of at least 1920. The product is formed in 64
    // bits so that a huge width cannot wrap and pass. The destination's width and height serve
    // only as the kernel's range, so they are not held to 16 bits.
    return uint64_t{channels} * srcWidth <= srcStride && fit<cl_ushort>(srcStride, dstStride, srcHeight) &&
           dstHeight >= 8 && dstWidth >= 8 && engineUp();
  }

  // Fills arguments 0 to 6, which is why the border of the affine kernels is number 7. The matrix
  // is generic because the perspective kernels take 16 floats and the affine ones 8 integers. The
  // destination's size is not among the arguments; it reaches the kernel as the range.
  void setArguments(HostCall& call, cl_kernel kernel, const char* report, cl_mem in, cl_mem out, auto matrix) const {
    call.setArguments(kernel, report, in, out, cl_ushort(srcWidth), cl_ushort(srcHeight), cl_ushort(srcStride),
                      cl_ushort(dstStride), matrix);
  }
};

// The kernels' relaxed arithmetic may take a NaN or an infinity for a number: the CPU gives such a matrix its result.
int32_t warpPerspective(Program program, uint32_t channels, const Warp& warp, const float* M) {
  // The geometry is tested first, so the matrix is read only for a call that could otherwise run.
  if (!warp.accepted(channels) || !std::all_of(M, M + 9, [](float m) { return std::isfinite(m); })) return kRefused;
  Float16 matrix{};
  // The nine values are packed without padding each row to four: M[3] goes to element 3 and M[8]
  // to element 8. The last seven elements stay 0.
  std::copy_n(M, 9, matrix.begin());

  HostCall call("src/gpgpu/engine/tzxGpuWarpPerspective", StatusKind::kMapBackOne);
  const cl_kernel kernel = call.createKernel(program, "Failed to create kernels .");
  const auto [in, out] = call.lookUp(warp.src, warp.dst);
  call.handOver({in, out});
  warp.setArguments(call, kernel, "Failed to setup warp kernel argments %d.", in, out, matrix);
  // The range has one work-item for each destination pixel.
  call.enqueue(kernel, {.global = {warp.dstWidth, warp.dstHeight}});
  return call.finish();
}

// Each coefficient times 65536, truncated and saturated. A matrix that is not finite has no position inside the
// source, as on the CPU: all of them go to the most negative one.
Int8 toFixedPoint(const float* affineMatrix) {
  // Elements 6 and 7 are padding and stay 0.
  Int8 matrix{};
  if (!warping::isFinite(affineMatrix)) {
    // The other coefficients stay 0, so every destination pixel gets the same position, -32768 in
    // whole pixels, whatever its coordinates.
    matrix[2] = matrix[5] = std::numeric_limits<cl_int>::min();
    return matrix;
  }
  // 1.5 becomes 98304 and -0.25 becomes -16384. 0.00001 becomes 0, since truncation drops anything
  // below 1/65536. 32768 would be 2^31 and is held at 2147483647.
  for (int i = 0; i < 6; ++i) matrix[i] = saturate<int32_t>(affineMatrix[i] * 65536.0f);
  return matrix;
}

// Serves both affine forms: a null `dstBorder` selects the kernels without a report, and every
// step that concerns the border is then skipped.
int32_t warpClipped(const Warp& warp, const float* affineMatrix, uint32_t* dstBorder,
                    orxInterpolationType interpolation) {
  const Int8 matrix = toFixedPoint(affineMatrix);
  // Refuses before the border is touched, so the CPU form that takes over finds the caller's
  // buffer as it was.
  if (!warp.accepted()) return kRefused;
  // Any value other than `ORVIX_INTERPOLATION_NEAREST` runs one of the BL kernels.
  const bool nearest = interpolation == ORVIX_INTERPOLATION_NEAREST;
  const Program program = dstBorder ? (nearest ? Program::affineClipNN_i_border : Program::affineClipBL_i_border)
                                    : (nearest ? Program::affineClipNN_i : Program::affineClipBL_i);
  // The kernels widen each row's pair over the columns inside the source.
  for (uint32_t y = 0; dstBorder && y < warp.dstHeight; ++y) {
    // The pair starts reversed, its start at the right edge and its end at 0, so that the first
    // column inside the source sets both. A row with no such column keeps it: (100, 0) for a width
    // of 100. The CPU writes these values, so the loop has to come before `handOver` gives the
    // buffer to the device.
    dstBorder[2 * y] = warp.dstWidth;
    dstBorder[2 * y + 1] = 0;
  }

  HostCall call("src/gpgpu/engine/tzxGpuAffineClip", StatusKind::kMapBackOne);
  const cl_kernel kernel = call.createKernel(program, "Failed to create kernels .");
  const auto [in, out] = call.lookUp(warp.src, warp.dst);
  // Looked up apart from the images because it may be absent; the null handle then goes into
  // `handOver` with the other two.
  const cl_mem border = dstBorder ? call.lookUp(dstBorder)[0] : nullptr;
  call.handOver({in, out, border}, dstBorder ? "Failed to unmap mem obj." : nullptr);
  warp.setArguments(call, kernel, "Failed to setup affine kernel argments %d.", in, out, matrix);
  // Only the border kernels have this eighth argument, so it is set only for them.
  if (dstBorder) call.setArgument(kernel, 7, border, "Failed to setup affine kernel argments 7.");
  call.enqueue(kernel, {.global = {warp.dstWidth, warp.dstHeight}}, dstBorder ? "Failed to run kernel!" : nullptr);
  return call.finish(dstBorder ? "Failed to run kernel!" : nullptr);
}

}  // namespace

// ---- Host functions ----

int32_t orxGpuWarpPerspectiveu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                                const float* M) {
  return warpPerspective(Program::WarpPerspectiveu8, 1,
                         {src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride}, M);
}

int32_t orxGpu3ChannelWarpPerspectiveu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                                        const float* M) {
  // Three channels change only the kernel and the row length that is checked; the widths remain in
  // pixels.
  return warpPerspective(Program::WarpPerspective3Channel, 3,
                         {src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride}, M);
}

int32_t orxGpuTransformAffineClippedu8_v2_noBorder(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                   uint32_t srcStride, const float* affineMatrix, uint8_t* dst,
                                                   uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                                                   uint32_t* /*dstBorder*/, orxInterpolationType interpolation) {
  // The border parameter is ignored. It is there so that this function has the same type as the
  // form with a border and can be chosen through one pointer.
  return warpClipped({src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride}, affineMatrix, nullptr,
                     interpolation);
}

int32_t orxGpuTransformAffineClippedu8_v2_withBorder(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                     uint32_t srcStride, const float* affineMatrix, uint8_t* dst,
                                                     uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                                                     uint32_t* dstBorder, orxInterpolationType interpolation) {
  // Without this test a null border would quietly run the kernel that reports none.
  if (!dstBorder) return kRefused;
  return warpClipped({src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride}, affineMatrix,
                     dstBorder, interpolation);
}

int32_t orxGpuTransformAffineClippedu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                          const float* affineMatrix, uint8_t* dst, uint32_t dstWidth,
                                          uint32_t dstHeight, uint32_t dstStride, uint32_t* dstBorder,
                                          orxInterpolationType interpolation) {
  // Picks the form by whether there is a border and passes the arguments on unchanged, so both
  // forms must keep the same parameter list.
  GpuClippedWarp* const warp =
      dstBorder ? orxGpuTransformAffineClippedu8_v2_withBorder : orxGpuTransformAffineClippedu8_v2_noBorder;
  return warp(src, srcWidth, srcHeight, srcStride, affineMatrix, dst, dstWidth, dstHeight, dstStride, dstBorder,
              interpolation);
}

// A work-item makes four pixels, so the width must be a multiple of 4; the maps' stride is passed in floats. The
// kernel writes whatever its range covers, and an empty range would be widened to one work-item.
int32_t orxGpuRemapRGBA8888NNu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                                const float* mapX, const float* mapY, uint32_t mapStride) {
  // The map stride is tested after division by 4, so it may reach 262140 bytes, while the
  // destination stride ends at 65535. The source's sizes need only fit a signed 32-bit integer.
  if (!engineUp() || dstWidth == 0 || dstHeight == 0 || dstWidth % 4 != 0 || mapStride % 4 != 0 ||
      !fit<cl_ushort>(dstStride, mapStride / 4) || !fit<cl_int>(srcWidth, srcHeight, srcStride)) {
    return kRefused;
  }
  // The kernel takes the source's sizes as vectors of four equal lanes: 640 becomes (640, 640,
  // 640, 640).
  const auto lanes = [](uint32_t value) {
    return std::array<cl_int, 4>{cl_int(value), cl_int(value), cl_int(value), cl_int(value)};
  };
  HostCall call("src/gpgpu/engine/tzxGpuRemapRGBA8888NNu8", StatusKind::kFirstError);
  const auto [in, out, xs, ys] = call.lookUp(src, dst, mapX, mapY);
  call.handOver({in, out, xs, ys}, "Failed to unmap mem objects .");
  const cl_kernel kernel = call.createKernel(Program::remapRGBA8888NNu8, "Failed to create kernels .");
  // The kernel's order is not that of `lookUp`: the two maps come before the destination.
  call.setArguments(kernel, "Failed to set argments to the kernel for RGBA8888 remap.", in, xs, ys, out,
                    lanes(srcWidth), lanes(srcHeight), lanes(srcStride), cl_ushort(dstStride),
                    cl_ushort(mapStride / 4));
  // A destination of 640 x 480 runs as 160 x 480 work-items.
  call.enqueue(kernel, {.global = {dstWidth / 4, dstHeight}});
  return call.finish();
}

// ---- Wrappers ----

void orxWarpPerspectiveu8G(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint8_t* dst, uint32_t dstWidth,
                           uint32_t dstHeight, const float* proj) {
  if (refusedByEntry(orxWarpPerspectiveu8, src, srcWidth, srcHeight, dst, dstWidth, dstHeight, proj)) return;
  // This form has no strides: rows are packed, so the widths are passed as strides, and the CPU
  // side can use the form with strides as well.
  onGpuOrCpu({src, dst}, orxGpuWarpPerspectiveu8, orxWarpPerspectiveu8_v2V, src, srcWidth, srcHeight, srcWidth, dst,
             dstWidth, dstHeight, dstWidth, proj);
}

void orxWarpPerspectiveu8_v2G(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                              uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                              const float* proj) {
  if (refusedByEntry(orxWarpPerspectiveu8_v2, src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride,
                     proj))
    return;
  onGpuOrCpu({src, dst}, orxGpuWarpPerspectiveu8, orxWarpPerspectiveu8_v2V, src, srcWidth, srcHeight, srcStride, dst,
             dstWidth, dstHeight, dstStride, proj);
}

void orx3ChannelWarpPerspectiveu8G(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint8_t* dst,
                                   uint32_t dstWidth, uint32_t dstHeight, const float* proj) {
  if (refusedByEntry(orx3ChannelWarpPerspectiveu8, src, srcWidth, srcHeight, dst, dstWidth, dstHeight, proj)) return;
  // Packed rows of three channels are three bytes a pixel, so a width of 640 gives a stride of
  // 1920.
  onGpuOrCpu({src, dst}, orxGpu3ChannelWarpPerspectiveu8, orx3ChannelWarpPerspectiveu8_v2V, src, srcWidth, srcHeight,
             3 * srcWidth, dst, dstWidth, dstHeight, 3 * dstWidth, proj);
}

void orx3ChannelWarpPerspectiveu8_v2G(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                      uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                                      const float* proj) {
  if (refusedByEntry(orx3ChannelWarpPerspectiveu8_v2, src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight,
                     dstStride, proj))
    return;
  onGpuOrCpu({src, dst}, orxGpu3ChannelWarpPerspectiveu8, orx3ChannelWarpPerspectiveu8_v2V, src, srcWidth, srcHeight,
             srcStride, dst, dstWidth, dstHeight, dstStride, proj);
}

namespace {

// No pair of the border report may end before it starts.
orxStatus affineClippedOnGpuOrCpu(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  const float* affineMatrix, uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight,
                                  uint32_t dstStride, uint32_t* dstBorder, orxInterpolationType interpolation) {
  // Wrapped in a lambda because the buffer list differs with and without a border, while the call
  // itself is the same.
  const auto host = [&] {
    return orxGpuTransformAffineClippedu8_v2(src, srcWidth, srcHeight, srcStride, affineMatrix, dst, dstWidth,
                                             dstHeight, dstStride, dstBorder, interpolation);
  };
  // A null border must stay out of the list of GPU buffers, or a call without a report would be
  // judged by a pointer it does not have.
  const auto status = dstBorder ? tryGpu({src, dst, dstBorder}, host) : tryGpu({src, dst}, host);
  if (!status) {
    // No status means the GPU did not take the call, so the CPU form does all the work, the border
    // included.
    return orxTransformAffineClippedu8_v2V(src, srcWidth, srcHeight, srcStride, affineMatrix, dst, dstWidth, dstHeight,
                                           dstStride, dstBorder, interpolation);
  }
  // Rows that the kernel left reversed become empty spans: (100, 0) turns into (100, 100), while
  // (20, 60) stays as it is. Code that subtracts start from end in unsigned arithmetic then gets 0
  // and not a huge length.
  for (uint32_t y = 0; dstBorder && y < dstHeight; ++y)
    dstBorder[2 * y + 1] = std::max(dstBorder[2 * y + 1], dstBorder[2 * y]);
  return static_cast<orxStatus>(*status);
}

}  // namespace

orxStatus orxTransformAffineClippedu8_v2G(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                          const float* affineMatrix, uint8_t* dst, uint32_t dstWidth,
                                          uint32_t dstHeight, uint32_t dstStride, uint32_t* dstBorder,
                                          orxInterpolationType interpolation) {
  if (const auto answer = refusedByEntry(orxTransformAffineClippedu8_v2, src, srcWidth, srcHeight, srcStride,
                                         affineMatrix, dst, dstWidth, dstHeight, dstStride, dstBorder, interpolation)) {
    // Unlike the void wrappers, this one has a status to return, so the answer of the entry's
    // check goes back to the caller.
    return *answer;
  }
  return affineClippedOnGpuOrCpu(src, srcWidth, srcHeight, srcStride, affineMatrix, dst, dstWidth, dstHeight, dstStride,
                                 dstBorder, interpolation);
}

void orxTransformAffineClippedu8G(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  const float* affineMatrix, uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight,
                                  uint32_t dstStride, uint32_t* dstBorder) {
  if (refusedByEntry(orxTransformAffineClippedu8, src, srcWidth, srcHeight, srcStride, affineMatrix, dst, dstWidth,
                     dstHeight, dstStride, dstBorder)) {
    return;
  }
  // This older signature has no interpolation parameter, so bilinear is fixed here, and the status
  // is dropped because the function returns nothing.
  affineClippedOnGpuOrCpu(src, srcWidth, srcHeight, srcStride, affineMatrix, dst, dstWidth, dstHeight, dstStride,
                          dstBorder, ORVIX_INTERPOLATION_BILINEAR);
}

void orxRemapRGBA8888NNu8G(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride, const float* mapX,
                           const float* mapY, uint32_t mapStride) {
  if (refusedByEntry(orxRemapRGBA8888NNu8, src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride,
                     mapX, mapY, mapStride))
    return;
  // The maps are read by the kernel, so they are listed as GPU buffers beside the images. A
  // destination width such as 642, not a multiple of 4, is refused by the host function and goes
  // to the CPU form.
  onGpuOrCpu({src, dst, mapX, mapY}, orxGpuRemapRGBA8888NNu8, orxRemapRGBA8888NNu8V, src, srcWidth, srcHeight,
             srcStride, dst, dstWidth, dstHeight, dstStride, mapX, mapY, mapStride);
}

}  // namespace orx
