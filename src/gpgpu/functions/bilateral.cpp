#include "gpgpu/functions/bilateral.h"

#include <cstring>

#include "catalogue/bilateral.h"
#include "gpgpu/engine/host_call.h"
#include "gpgpu/engine/reports.h"
#include "gpgpu/engine/wrapper.h"

namespace orx {

using namespace gpu;

namespace {

constexpr const char* kSource = "src/gpgpu/engine/tzxGpuBilateral";

// Four pixels of a row to a texel.
cl_mem createImage(HostCall& call, size_t texels, size_t rows, Report report) {
  if (!call.ok()) return nullptr;
  constexpr cl_image_format kFormat{CL_RGBA, CL_UNSIGNED_INT8};
  cl_int error = CL_SUCCESS;
  const cl_mem image = clCreateImage2D(context(), CL_MEM_ALLOC_HOST_PTR, &kFormat, texels, rows, 0, nullptr, &error);
  if (error != CL_SUCCESS) call.fail(error, report, error);
  return call.adopt(image);
}

// A failed transfer gives the OpenCL error itself, and a line at debug priority.
bool transferred(HostCall& call, cl_int error, const char* message, int32_t line) {
  if (error == CL_SUCCESS) return call.ok();
  tzxGpuMessage(message, kSource, line);
  return call.fail(error, {}, error);
}

}  // namespace

int32_t orxGpuBilateralFilter5x5u8(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                   uint8_t* dst, uint32_t dstStride) {
  if (srcStride % 4 != 0 || srcStride < width || !fit<cl_ushort>(srcStride, dstStride) || height < 8 || width < 8 ||
      !engineUp()) {
    return kRefused;
  }
  // The destination image is as wide as the source image, which is what the kernel writes.
  const size_t texels = srcStride / 4, bytes = size_t{srcStride} * height;
  const size_t origin[3] = {0, 0, 0}, region[3] = {texels, height, 1};

  HostCall call(kSource, StatusKind::kFirstError);
  const cl_kernel kernel = call.createKernel(Program::BilateralFilter);
  const cl_mem in = createImage(call, texels, height, "create source image objects failed.");
  const cl_mem out = createImage(call, texels, height, "create dst image objects failed.");
  call.setArguments(kernel, {}, in, out);
  if (!call.ok()) return call.status();

  // Rows of `width` pixels and zeros after them, which the filter takes for pixels outside the image.
  const auto staging = zeroedArray<uint8_t>(bytes);
  if (!staging) return kNoMemory;
  for (size_t y = 0; y < height; ++y) std::memcpy(&staging[y * srcStride], src + y * srcStride, width);
  transferred(
      call, clEnqueueWriteImage(queue(), in, CL_TRUE, origin, region, srcStride, 0, staging.get(), 0, nullptr, nullptr),
      "failed to write image\n", __LINE__);
  call.enqueue(kernel, {.global = {texels, height}});
  if (call.ok() && transferred(call,
                               clEnqueueReadImage(queue(), out, CL_TRUE, origin, region, srcStride, 0, staging.get(), 0,
                                                  nullptr, nullptr),
                               "failed to read image\n", __LINE__)) {
    for (size_t y = 0; y < height; ++y) std::memcpy(dst + y * dstStride, &staging[y * srcStride], width);
  }
  return call.finish();
}

// A call that the GPU form refuses runs on the CPU. Any memory will do for the GPU.
void orxBilateralFilter5x5u8G(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                              uint32_t dstStride) {
  if (refusedByEntry(orxBilateralFilter5x5u8, src, width, height, srcStride, dst, dstStride)) return;
  if (orxGpuBilateralFilter5x5u8(src, width, height, srcStride, dst, dstStride) == kRefused) {
    orxBilateralFilter5x5u8V(src, width, height, srcStride, dst, dstStride);
  }
}

}  // namespace orx
