/*
 * Finds Harris corners by running four kernels one after another and then scanning their result on
 * the host. Gradient products feed row sums, the sums feed responses, and the responses become a
 * map of one byte a pixel in which a 1 marks a corner. The maps are borrowed through a HostCall,
 * which also carries the first failure forward, so the steps must stay in the order of the data.
 * The map is listed in scan order until the caller's array is full, and the count is published
 * only after the whole run has succeeded.
 */
#include "gpgpu/functions/harris.h"

#include <algorithm>

#include "catalogue/features.h"
#include "gpgpu/engine/host_call.h"
#include "gpgpu/engine/programs.h"
#include "gpgpu/engine/reports.h"
#include "gpgpu/engine/wrapper.h"
#include "support/image.h"

namespace orx {

using namespace gpu;

namespace {

constexpr const char* kSource = "src/gpgpu/engine/tzxGpuHarris";
constexpr const char* kCreateReport = "Failed to create kernels .";
constexpr const char* kRunReport = "Failed to ndrange kernels2!";

// A corner needs responses two pixels around it, which need means two more around them, which need gradients: closer
// than five pixels to an edge, the maps hold no corner of the image.
constexpr uint32_t kLeastBorder = 5;

// The sizes are signed 64-bit so that subtracting a large border goes negative instead of
// wrapping. xy needs room for 2 * capacity values; once count reaches capacity, the remaining rows
// are passed over without a read.
uint32_t listCorners(const uint8_t* map, int64_t width, int64_t height, int64_t stride, uint64_t capacity,
                     int64_t border, uint32_t* xy) {
  uint32_t count = 0;
  // A height of 10 with a border of 5 leaves nothing, while 11 leaves the single row 5.
  if (height - border <= border || width - border <= border) return 0;
  for (int64_t y = border; y < height - border; ++y) {
    for (int64_t x = border; x < width - border && count < capacity; ++x) {
      if (map[y * stride + x] != 1) continue;
      xy[2 * count] = static_cast<uint32_t>(x);
      xy[2 * count + 1] = static_cast<uint32_t>(y);
      ++count;
    }
  }
  return count;
}

// The four passes, all created before any failure counts: the status of a failure is that of the codes' sum.
struct Passes {
  // The order is that in which the kernels are unpacked and enqueued later.
  static constexpr Program kPrograms[] = {Program::harrisC_ixy, Program::harrisC_gs1, Program::harrisC_gs2,
                                          Program::harrisCResp};

  Passes() {
    for (int i = 0; i < 4; ++i) {
      cl_int error = CL_SUCCESS;
      kernels[i] = _gpuCreateKernel(static_cast<int32_t>(kPrograms[i]), &error);
      errors += error;
    }
  }
  // Frees whichever kernels exist, on early returns too.
  ~Passes() {
    for (cl_kernel kernel : kernels) {
      if (kernel) _gpuDestroyKernel(kernel);
    }
  }
  Passes(const Passes&) = delete;
  Passes& operator=(const Passes&) = delete;

  cl_kernel kernels[4] = {};
  cl_int errors = CL_SUCCESS;
};

// The type of each argument fixes the size the kernel is told: a uint16_t is passed as 2 bytes, a
// cl_mem as a handle. The comma fold runs from left to right, so the indices follow the parameter
// order.
template <class... Arguments>
cl_int setEach(cl_kernel kernel, const Arguments&... arguments) {
  cl_uint index = 0;
  cl_int codes = CL_SUCCESS;
  ((codes |= clSetKernelArg(kernel, index++, sizeof arguments, &arguments)), ...);
  return codes;
}

}  // namespace

cl_int _gpuHarrisSetupKernelArgs2(cl_kernel kernel, cl_mem b0, cl_mem b1, cl_mem b2, cl_mem b3, cl_mem b4, cl_mem b5,
                                  uint16_t width, uint16_t height) {
  return setEach(kernel, b0, b1, b2, b3, b4, b5, width, height);
}

cl_int _gpuHarrisSetupKernelArgs3(cl_kernel kernel, cl_mem b0, cl_mem b1, cl_mem b2, cl_mem b3, uint16_t width,
                                  uint16_t height) {
  return setEach(kernel, b0, b1, b2, b3, width, height);
}

cl_int _gpuHarrisSetupKernelArgs4(cl_kernel kernel, cl_mem corner, cl_mem res, uint16_t width, uint16_t height,
                                  float threshold) {
  return setEach(kernel, corner, res, width, height, threshold);
}

// A negative maxCorners becomes 0; converted to the unsigned capacity as it is, it would be a huge
// number. The border is taken as given, without the least border of the full detector.
uint32_t _gpuHarrisPostProcessing(const uint8_t* res, uint32_t* xy, int16_t width, int16_t height, uint32_t stride,
                                  int32_t maxCorners, uint32_t border) {
  return listCorners(res, width, height, stride, std::max(maxCorners, 0), border, xy);
}

int32_t orxGpuCornerHarrisu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             uint32_t border, uint32_t* corners, uint32_t nCornersMax, uint32_t* nCorners,
                             int32_t threshold) {
  if (nCorners) *nCorners = 0;
  if (!engineUp() || !corners || !nCorners || srcStride < srcWidth || !fit<cl_short>(srcWidth, srcHeight, srcStride))
    return kRefused;
  const size_t pitch = srcStride, rows = srcHeight, pixels = pitch * rows;
  // The kernels take the stride as their width, so padding columns are processed as well; only the
  // first pass is also told the true width.
  const auto [width, height] = std::pair(cl_short(srcStride), cl_short(srcHeight));

  const Passes passes;
  if (passes.errors != CL_SUCCESS) {
    ORX_GPU_ERROR(kSource, passes.errors, kCreateReport, passes.errors);
    return statusOf(passes.errors);
  }
  const auto [products, rowSums, responses, marks] = passes.kernels;
  HostCall call(kSource, StatusKind::kFirstError);
  const auto [image] = call.lookUp(src);
  if (!image) ORX_GPU_ERROR(kSource, 0, "Failed to find ION mapped buff .", 0);
  call.handOver({image}, "Failed to unmap buff .");

  // The gradient products, their sums along the rows, the responses and the marks, all with rows of the stride.
  cl_mem maps[8];
  for (int i = 0; i < 8; ++i) {
    // For 640 x 480 pixels without padding, the three products take 614400 bytes each, the three
    // sums and the responses 1228800 each, and the marks 307200.
    const size_t bytes = i < 3 ? 2 * pixels : i < 7 ? 4 * pixels : pixels;
    maps[i] = call.borrowBuffer(bytes, "failed to create memory objs.");
  }
  const auto [xx, yy, xy, sumXx, sumYy, sumXy, response, map] = maps;

  call.setArguments(products, "Failed to setup the kernel1 argments.", image, xx, yy, xy, width, height,
                    cl_short(srcWidth));
  if (call.ok()) {
    call.check(_gpuHarrisSetupKernelArgs2(rowSums, xx, yy, xy, sumXx, sumYy, sumXy, width, height),
               "Failed to setup the kernel2 argments.");
  }
  if (call.ok()) {
    call.check(_gpuHarrisSetupKernelArgs3(responses, sumXx, sumYy, sumXy, response, width, height),
               "Failed to setup the kernel3 argments.");
  }
  if (call.ok()) {
    call.check(_gpuHarrisSetupKernelArgs4(marks, response, map, width, height, static_cast<float>(threshold)),
               "Failed to setup the kernel4 argments.");
  }

  // With a stride of 640 the passes have 80, 160, 160 and 640 items in a row. The third has a
  // single row of items, so the image height reaches it only as an argument.
  call.enqueue(products, {.global = {pitch / 8, rows}}, kRunReport);
  call.enqueue(rowSums, {.global = {pitch / 4, rows}}, kRunReport);
  call.enqueue(responses, {.global = {pitch / 4, 1}}, kRunReport);
  call.enqueue(marks, {.global = {pitch, rows}}, kRunReport);
  call.wait(kRunReport);

  uint32_t count = 0;
  call.withMapped<uint8_t>(
      map, pixels, CL_MAP_READ,
      [&](const uint8_t* marked) {
        // The true width keeps marks in the padding out of the list, while the stride still steps
        // from row to row.
        count = listCorners(marked, srcWidth, srcHeight, pitch, nCornersMax, std::max(border, kLeastBorder), corners);
      },
      kRunReport, "clEnqueueImage failed \n");
  const int32_t status = call.finish();
  // The corners may already be written when finishing fails; the count then stays 0.
  if (status == kSuccess) *nCorners = count;
  return status;
}

void orxCornerHarrisu8G(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint32_t border,
                        uint32_t* xy, uint32_t nCornersMax, uint32_t* nCorners, int32_t threshold) {
  if (refusedByEntry(orxCornerHarrisu8, src, srcWidth, srcHeight, srcStride, border, xy, nCornersMax, nCorners,
                     threshold))
    return;
  onGpuOrCpu({src}, orxGpuCornerHarrisu8, orxCornerHarrisu8V, src, srcWidth, srcHeight, srcStride, border, xy,
             nCornersMax, nCorners, threshold);
}

}  // namespace orx
