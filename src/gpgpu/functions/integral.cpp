/*
 * Builds the integral image in two kernel passes: the first writes running sums along each row
 * into a temporary buffer, the second adds those down the columns into dst. The second pass works
 * on columns in fours, so the CPU completes the rest from the same temporary buffer once the
 * kernels are done. The public entry tries this path and otherwise calls the CPU version.
 */
#include "gpgpu/functions/integral.h"

#include <array>

#include "catalogue/statistics.h"
#include "gpgpu/engine/host_call.h"
#include "gpgpu/engine/wrapper.h"

namespace orx {

using namespace gpu;

int32_t orxGpuIntegrateImageu8(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint32_t* dst,
                               uint32_t dstStride) {
  if (!engineUp()) return kRefused;
  // In elements, not bytes. The temporary buffer uses the same pitch, so one index formula serves
  // both.
  const uint32_t pitch = dstStride / 4;
  HostCall call("src/gpgpu/engine/tzxGpuIntegrate", StatusKind::kFirstError);
  const auto [in, out] = call.lookUp(src, dst);
  call.handOver({in, out}, "Failed to unmap mem objects .");
  const cl_mem rowSums =
      call.createBuffer(CL_MEM_ALLOC_HOST_PTR, size_t{pitch} * 4 * height, "Failed to create temp memory object.");
  const cl_kernel rows = call.createKernel(Program::integrateScanRows, "Failed to create kernels .");
  const cl_kernel columns = call.createKernel(Program::integrateScanCols, "Failed to create kernels .");
  call.setArguments(rows, "Failed to set argments to the scan row kernel for integral image.", in, rowSums,
                    Uint2{width, height}, srcStride, pitch);
  call.enqueue(rows, {.global = {height}}, "Failed to execute the kernel for Integrate scan row.");
  call.setArguments(columns, "Failed to set argments to the scan col kernel for integral image.", rowSums, out,
                    Uint2{width, height}, pitch);
  call.enqueue(columns, {.global = {width / 4}}, "Failed to execute the kernel for Integrate scan col.");
  // The steps above are not checked one by one. The host may touch dst only after this succeeds.
  if (call.finish() != kSuccess) return call.status();

  // The kernel sums the columns in fours, and the CPU the one to three left, from the row sums.
  const uint32_t left = width % 4, first = width - left + 1;
  if (left == 0) return kSuccess;
  call.withMapped<cl_uint>(rowSums, size_t{pitch} * height, CL_MAP_READ, [&](const cl_uint* sums) {
    std::array<uint32_t, 3> columnSums{};
    for (uint32_t j = 0; j < left; ++j) dst[first + j] = 0;
    for (size_t y = 0; y < height; ++y) {
      // Sums of image row y go to row y + 1, as row 0 is the zero border. Overflow wraps modulo
      // 2^32.
      for (uint32_t j = 0; j < left; ++j)
        dst[(y + 1) * pitch + first + j] = columnSums[j] += sums[y * pitch + first + j];
    }
  });
  return call.status();
}

// The GPU takes the stride in whole elements.
void orxIntegrateImageu8G(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint32_t* dst,
                          uint32_t dstStride) {
  if (refusedByEntry(orxIntegrateImageu8_v2, src, width, height, srcStride, dst, dstStride)) return;
  // A stride of 4098 bytes becomes 4096, a pitch of 1024. The CPU version gets the stride
  // unrounded.
  const auto host = [&] { return orxGpuIntegrateImageu8(src, width, height, srcStride, dst, dstStride & ~3u); };
  if (!tryGpu({src, dst}, host)) orxIntegrateImageu8V(src, width, height, srcStride, dst, dstStride);
}

}  // namespace orx
