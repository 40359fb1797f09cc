/*
 * Reduces a rectangle of pixels or a list of points in two stages. Kernels first leave partial
 * results per share, tile or box in a scratch buffer. Intensity statistics and bounding rectangles
 * then map that buffer and fold it on the CPU, which is valid only once `finish` has succeeded,
 * while the histogram adds up its tiles with a second kernel. The G wrappers for statistics and
 * histograms put the arguments to the entry's check first and then choose between the host
 * function and a CPU form.
 */
#include "gpgpu/functions/statistics.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "catalogue/statistics.h"
#include "gpgpu/engine/host_call.h"
#include "gpgpu/engine/wrapper.h"
#include "support/arithmetic.h"

namespace orx {

using namespace gpu;

namespace {

constexpr const char* kUnmapReport = "Failed to unmap mem objects .";

// The partial sums of squares are 32-bit: a share of the rectangle holds at most this many pixels.
constexpr uint64_t kMostPixelsPerShare = std::numeric_limits<uint32_t>::max() / (255 * 255);

// The histogram's tiles, whose counts are 16-bit.
constexpr uint32_t kTileWidth = 32, kTileHeight = 240;

// The sum of `count` partial results, read as unsigned 32-bit values.
double sumOf(HostCall& call, cl_mem partials, size_t count) {
  // The sum stays 0 unless the callback runs, so callers look at `call.ok()` before using it.
  // Starting from 0.0 makes the accumulation run in double, where the total may pass 32 bits
  // although each partial does not.
  double sum = 0;
  call.withMapped<cl_uint>(partials, count, CL_MAP_READ,
                           [&](const cl_uint* values) { sum = std::accumulate(values, values + count, 0.0); });
  return sum;
}

}  // namespace

// ---- Host functions ----

int32_t orxGpuImageIntensityStats(const uint8_t* src, uint32_t srcWidth, int32_t xBegin, int32_t yBegin,
                                  uint32_t recWidth, uint32_t recHeight, float* mean, float* variance) {
  // A work-item takes a row, or two columns.
  const bool byRows = recWidth < recHeight;
  // Rounding up gives an odd last column a share of its own: 101 x 50 makes 51 shares of at most
  // 100 pixels. The pixel count is formed in 64 bits so that doubling a large height cannot wrap
  // past the limit check.
  const uint32_t shares = byRows ? recHeight : (recWidth + 1) / 2;
  const uint64_t sharePixels = byRows ? recWidth : 2 * uint64_t{recHeight};
  // The limit works out at 66051 pixels, whose squares add up to at most 4294966275. Columns may
  // therefore be 33025 high, while a height of 33026 gives 66052 pixels and is refused.
  if (!engineUp() || sharePixels > kMostPixelsPerShare) return kRefused;

  HostCall call("src/gpgpu/engine/tzxGpuIntensityStats", StatusKind::kFirstError);
  const auto [in] = call.lookUp(src);
  call.handOver({in}, kUnmapReport);
  // One 32-bit partial for each share, in both buffers. They are allocated as host-accessible
  // memory because the CPU maps them afterwards.
  const cl_mem sums =
      call.createBuffer(CL_MEM_ALLOC_HOST_PTR, 4 * size_t{shares}, "Failed to create mean memory object.");
  const cl_mem squares =
      call.createBuffer(CL_MEM_ALLOC_HOST_PTR, 4 * size_t{shares}, "Failed to create variance memory object.");
  const cl_kernel kernel = call.createKernel(byRows ? Program::intensityStatsRows : Program::intensityStatsCols);
  // Both kernels take the same arguments; only the choice of kernel and the number of shares
  // depend on the direction, and these two must agree.
  call.setArguments(kernel, {}, in, sums, squares, srcWidth, Int2{xBegin, yBegin}, Uint2{recWidth, recHeight});
  call.enqueue(kernel, {.global = {shares}});
  if (call.finish() != kSuccess) return call.status();

  const double s1 = sumOf(call, sums, shares), s2 = sumOf(call, squares, shares);
  // Covers both mappings, so a failed one leaves `mean` and `variance` untouched.
  if (!call.ok()) return call.status();
  const uint32_t n = recWidth * recHeight;  // Modulo 2^32, as on the CPU.
  // Pixels 1, 3, 5 and 7 give s1 = 16 and s2 = 84: the average is 4 and the variance (84 - 4 * 4 *
  // 4) / 3, about 6.67.
  const double average = s1 / n;
  *mean = static_cast<float>(average);
  *variance = static_cast<float>((s2 - average * average * n) / uint32_t(n - 1));
  return kSuccess;
}

int32_t orxGpuImageIntensityHistogram(const uint8_t* src, uint32_t srcWidth, int32_t xBegin, int32_t yBegin,
                                      uint32_t recWidth, uint32_t recHeight, uint32_t* histogram) {
  // Comes ahead of the other checks, so an empty rectangle succeeds even when the engine is not
  // up.
  if (recWidth == 0 || recHeight == 0) return kSuccess;
  // Computed in 64 bits and checked by `fit` below, because the kernel takes it as a signed 32-bit
  // value. With rows of 640 bytes, the corner (10, 3) lies at 1930.
  const int64_t startOffset = int64_t{yBegin} * srcWidth + xBegin;
  // A rectangle of 100 x 500 needs 4 x 3 = 12 tiles. A full tile has 7680 pixels, so even a
  // single-coloured one stays within a 16-bit count.
  const uint32_t tilesX = divideRoundingUp(recWidth, kTileWidth);
  const uint64_t tiles = uint64_t{tilesX} * divideRoundingUp(recHeight, kTileHeight);
  if (!engineUp() || !fit<cl_int>(startOffset, srcWidth, recWidth, recHeight)) return kRefused;
  for (const void* buffer : {static_cast<const void*>(src), static_cast<const void*>(histogram)}) {
    // An entry of size 0 has its own status. A pointer with no entry at all passes here and is
    // left to `lookUp`.
    if (const GpuBufferEntry* entry = _gpuGetCLBuf(buffer); entry && entry->size == 0) return kNotRegistered;
  }

  HostCall call("src/gpgpu/engine/tzxGpuHistogram", StatusKind::kFirstError);
  const auto [in, out] = call.lookUp(src, histogram);
  const cl_kernel step1 = call.createKernel(Program::HistPartialStep1, "Failed to create kernels .");
  const cl_kernel step2 = call.createKernel(Program::HistPartialStep2, "Failed to create kernels .");
  call.handOver({in, out});
  // Each tile has 256 counts of two bytes, so 12 tiles take 6144 bytes.
  const cl_mem counts = call.borrowBuffer(tiles * 256 * sizeof(cl_ushort));
  const Report argumentReport = "Failed to setup the kernel argments.";
  call.setArguments(step1, argumentReport, in, counts, cl_int(startOffset), cl_int(srcWidth),
                    Int2{cl_int(recWidth), cl_int(recHeight)}, cl_int(tilesX));
  call.setArguments(step2, argumentReport, counts, cl_uint(tiles), out);
  // One work-group of 32 work-items for each tile: 12 tiles make a range of 384.
  call.enqueue(step1, {.global = {tiles * kTileWidth}, .local = {kTileWidth}, .offset = {0}},
               "Failed to ndrange kernels!");
  // Reads the counts that the first step wrote, so it has to be enqueued second.
  call.enqueue(step2, {.global = {256}, .local = {64}, .offset = {0}}, "Failed to run kernels!");
  return call.finish("Failed to run kernels!");
}

int32_t orxGpuBoundingRectangle(const uint32_t* xy, uint32_t numPoints, uint32_t* rectTopLeftX, uint32_t* rectTopLeftY,
                                uint32_t* rectWidth, uint32_t* rectHeight) {
  // The range is fixed at 256 work-items, each with room for one box, however many points there
  // are.
  constexpr size_t kBoxes = 256;
  if (!engineUp()) return kRefused;
  HostCall call("src/gpgpu/engine/tzxGpuBoundingRect", StatusKind::kFirstError);
  const auto [points] = call.lookUp(xy);
  call.handOver({points}, kUnmapReport);
  const cl_mem boxes =
      call.createBuffer(CL_MEM_ALLOC_HOST_PTR, kBoxes * 4 * sizeof(cl_uint), "Failed to create temp memory object.");
  const cl_kernel kernel = call.createKernel(Program::boundingRect, "Failed to create kernels .");
  call.setArguments(kernel, "Failed to set argments to the kernel for bounding rect.", points, boxes, numPoints);
  const Report runReport = "Failed to execute the kernel for bounding rect.";
  call.enqueue(kernel, {.global = {kBoxes}}, runReport);
  if (call.finish(runReport) != kSuccess) return call.status();

  // Each box holds least x, least y, greatest x and greatest y.
  std::array<uint32_t, 4> bounds{};
  call.withMapped<cl_uint>(boxes, 4 * kBoxes, CL_MAP_READ, [&](const cl_uint* box) {
    // `bounds` is still all zero here, which gives the four zero results for an empty list.
    if (numPoints == 0) return;
    // The extremes are reversed so that the first box replaces them all.
    bounds = {UINT32_MAX, UINT32_MAX, 0, 0};
    // With fewer than 256 points, only as many boxes as there are points are folded; the rest are
    // ignored.
    for (size_t i = 0; i < std::min<size_t>(numPoints, kBoxes); ++i, box += 4) {
      bounds = {std::min(bounds[0], box[0]), std::min(bounds[1], box[1]), std::max(bounds[2], box[2]),
                std::max(bounds[3], box[3])};
    }
  });
  if (!call.ok()) return call.status();
  // Boxes (3, 5, 10, 8) and (1, 7, 4, 9) merge to (1, 5, 10, 9), which is reported as corner (1,
  // 5), width 9 and height 4.
  const uint32_t results[] = {bounds[0], bounds[1], bounds[2] - bounds[0], bounds[3] - bounds[1]};
  uint32_t* const outputs[] = {rectTopLeftX, rectTopLeftY, rectWidth, rectHeight};
  for (int i = 0; i < 4; ++i) {
    if (outputs[i]) *outputs[i] = results[i];
  }
  return kSuccess;
}

// ---- Wrappers ----

void orxImageIntensityStatsG(const uint8_t* src, uint32_t srcWidth, int32_t recX, int32_t recY, uint32_t recWidth,
                             uint32_t recHeight, float* mean, float* variance) {
  if (refusedByEntry(orxImageIntensityStats, src, srcWidth, recX, recY, recWidth, recHeight, mean, variance)) return;
  // Only `src` is listed as a GPU buffer; `mean` and `variance` are written by the CPU.
  onGpuOrCpu({src}, orxGpuImageIntensityStats, orxImageIntensityStatsV, src, srcWidth, recX, recY, recWidth, recHeight,
             mean, variance);
}

void orxImageIntensityHistogramG(const uint8_t* src, uint32_t srcWidth, int32_t recX, int32_t recY, uint32_t recWidth,
                                 uint32_t recHeight, uint32_t* histogram) {
  if (refusedByEntry(orxImageIntensityHistogram, src, srcWidth, recX, recY, recWidth, recHeight, histogram)) return;
  // The histogram is listed too, because the second kernel writes it directly.
  onGpuOrCpu({src, histogram}, orxGpuImageIntensityHistogram, orxImageIntensityHistogramC, src, srcWidth, recX, recY,
             recWidth, recHeight, histogram);
}

int32_t orxBoundingRectangleG(const uint32_t* xy, uint32_t numPoints, uint32_t* rectTopLeftX, uint32_t* rectTopLeftY,
                              uint32_t* rectWidth, uint32_t* rectHeight) {
  return orxGpuBoundingRectangle(xy, numPoints, rectTopLeftX, rectTopLeftY, rectWidth, rectHeight);
}

}  // namespace orx
