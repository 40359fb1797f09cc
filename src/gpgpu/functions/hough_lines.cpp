// The tiled line detector on the GPU: votes and peaks per tile in one kernel, the merge of the peaks on the CPU.
#include <algorithm>
#include <cmath>

#include "catalogue/hough.h"
#include "cpu/hough/line_merge.h"
#include "cpu/hough/line_peaks.h"
#include "gpgpu/engine/caches.h"
#include "gpgpu/engine/host_call.h"
#include "gpgpu/engine/memory.h"
#include "gpgpu/engine/programs.h"
#include "gpgpu/engine/registry.h"
#include "gpgpu/engine/reports.h"
#include "gpgpu/engine/wrapper.h"
#include "gpgpu/functions/hough.h"
#include "gpu/program_index.h"
#include "support/arithmetic.h"

namespace orx {

using namespace gpu;
using hough::kAngles, hough::kDistances, hough::kPeaksPerTile, hough::kTileSide, hough::orxHoughLinePeak;

namespace {

constexpr const char* kSource = "src/gpgpu/engine/tzxGpuHoughLine";

// Read by the kernels.
struct HoughParamsTiled {
  // Filled in houghLineSetKernelArgs and copied byte for byte into a buffer, so the order and
  // width of the fields must stay as the kernels read them.
  uint16_t width, height, stride;
  uint16_t angles, distances;
  // One accumulator's shape: numDistances + 2 columns by numAngles + 3 rows.
  // houghLineResourcesInit sizes the vote buffer with the same margins, so both places must change
  // together.
  uint16_t accColumns, accRows;
  uint16_t tileWidth, tileHeight;
  uint16_t tilesX, tilesY;
  uint16_t threshold;
  uint16_t maxPeaks;
};
// 13 fields of 2 bytes give 26 with no padding. The peak size matters as well, because the peak
// buffer is sized and mapped in units of it.
static_assert(sizeof(HoughParamsTiled) == 26 && sizeof(orxHoughLinePeak) == 10);

// The state of the one call that may run.
GpuClBundle* pCL;
// Borrowed from the lookup of src and never released here. It has to stay set until
// handSourceBack() has run, which reads its object, size and ion.
GpuBufferEntry* houghLineInputImage;
cl_event houghLineSyncEvent;
GpuCachedBuffer houghLineTiledResult, houghLineSharedID, houghLineSinTable, houghLineCosineTable, houghLineParamStruct,
    houghLineLocalMaxLineParam, houghLineLocalMaxLineNum;

// The order is a contract with bytes[] in houghLineResourcesInit, which pairs sizes and records by
// index.
GpuCachedBuffer* const kRecords[] = {&houghLineTiledResult,    &houghLineSharedID,    &houghLineSinTable,
                                     &houghLineCosineTable,    &houghLineParamStruct, &houghLineLocalMaxLineParam,
                                     &houghLineLocalMaxLineNum};

// What the source went through, so that it is handed back whatever fails.
bool sourceUnmapped, sourceCleaned;

// The default for line is evaluated at the call site, so a report carries the caller's line and
// not this one.
bool succeeded(cl_int error, const char* message, int32_t line = __builtin_LINE()) {
  if (error == CL_SUCCESS) return true;
  tzxGpuError(error, "GPU", message, kSource, line);
  return false;
}

// Maps count elements for writing, lets fill write them and unmaps, blocking on the map so that
// the pointer is usable at once. False means that one of the steps failed and was reported.
template <class T, class Fill>
bool fillMapped(const GpuCachedBuffer& record, size_t count, Fill fill, const char* mapMessage,
                const char* unmapMessage, int32_t mapLine = __builtin_LINE()) {
  // The starting value is what a record without an object reports, since no OpenCL call is made
  // then to set it.
  cl_int error = CL_INVALID_MEM_OBJECT;
  void* mapped = record.object ? clEnqueueMapBuffer(queue(), record.object, CL_TRUE, CL_MAP_WRITE, 0, count * sizeof(T),
                                                    0, nullptr, nullptr, &error)
                               : nullptr;
  if (!succeeded(error, mapMessage, mapLine)) return false;
  fill(static_cast<T*>(mapped));
  return succeeded(clEnqueueUnmapMemObject(queue(), record.object, mapped, 0, nullptr, nullptr), unmapMessage,
                   mapLine + 1);
}

// Waits, invalidates the source's caches and maps it back, where that is still to be done.
void handSourceBack() {
  // Each step first clears its own marker, so a second call does nothing and a call after a
  // partial setup undoes just what was done. The wait comes first because the kernel may still be
  // reading the source.
  if (const cl_event event = std::exchange(houghLineSyncEvent, nullptr)) {
    clWaitForEvents(1, &event);
    clReleaseEvent(event);
  }
  if (std::exchange(sourceCleaned, false)) apr_pmem_cache_ops_end(&houghLineInputImage->ion);
  // Undoes the unmap in houghLineSetKernelArgs. A failure is only reported, as this runs from a
  // destructor with no status to return.
  if (std::exchange(sourceUnmapped, false)) {
    cl_int error = CL_SUCCESS;
    clEnqueueMapBuffer(queue(), houghLineInputImage->object, CL_TRUE, CL_MAP_READ | CL_MAP_WRITE, 0,
                       houghLineInputImage->size, 0, nullptr, nullptr, &error);
    succeeded(error, "Failed mapping input image buffer.\n");
  }
}

// Skips records that never got an object and empties each one, so that the next call starts from
// null objects and nothing is released twice.
void giveBuffersBack() {
  for (GpuCachedBuffer* record : kRecords) {
    if (record->object) _gpuReleaseSingleBufferObjectFromCache(record);
    *record = {};
  }
}

bool accepted(uint32_t width, uint32_t height, uint32_t srcStride, float threshold) {
  // The kernels see 15 bits of each size, and the threshold as 16 bits.
  const int32_t votes = hough::peakThresholdFor(threshold);
  // A size or stride of 32767 passes and 32768 is refused. The narrowing casts to 16 bits further
  // down rely on these bounds.
  return engineUp() && width > 0 && height > 0 && width < 32768 && height < 32768 && srcStride < 32768 &&
         srcStride >= width && fit<cl_ushort>(votes);
}

}  // namespace

// Takes the seven work buffers from the cache and stops at the first that cannot be had. The
// result is 1 even then: the missing object stays null and makes houghLineSetKernelArgs fail.
int32_t houghLineResourcesInit(uint32_t, uint32_t, uint32_t numAngles, uint32_t numDistances, uint32_t tilesX,
                               uint32_t tilesY) {
  const size_t tiles = size_t{tilesX} * tilesY;
  // In the order of kRecords: votes, with one accumulator of 2-byte cells per compute unit; the
  // shared tile ID; sines; cosines; parameters; peaks; and a 2-byte peak count per tile. A 640 x
  // 480 image has 20 x 15 = 300 tiles, so the counts take 600 bytes.
  const size_t bytes[] = {
      size_t{numAngles + 3} * (numDistances + 2) * pCL->computeUnits * 2,
      4,
      numAngles * 4,
      numAngles * 4,
      sizeof(HoughParamsTiled),
      tiles * kPeaksPerTile * sizeof(orxHoughLinePeak),
      tiles * 2,
  };
  for (size_t i = 0; i < std::size(kRecords); ++i) {
    *kRecords[i] = {};
    *kRecords[i] = _gpuGetBufferObjectFromCache(bytes[i]);
    if (!kRecords[i]->object) break;
  }
  return 1;
}

// Hands the source to the device, fills the small buffers and binds the arguments, returning 0 at
// the first failure. It undoes nothing itself: sourceUnmapped and sourceCleaned record how far it
// came, and handSourceBack() acts on them. numAngles must be at least kAngles, because the table
// copies write kAngles floats into a mapping of numAngles.
int32_t houghLineSetKernelArgs(uint32_t width, uint32_t height, uint32_t stride, uint32_t numAngles,
                               uint32_t numDistances, uint32_t tilesX, uint32_t tilesY, uint32_t tileWidth,
                               uint32_t tileHeight, const uint8_t* src, uint32_t threshold, uint32_t maxPeaks,
                               cl_kernel kernelWG16, cl_kernel kernelWG32) {
  houghLineInputImage = _gpuGetCLBuf(src);
  if (!houghLineInputImage) return 0;
  if (!succeeded(
          clEnqueueUnmapMemObject(queue(), houghLineInputImage->object, houghLineInputImage->host, 0, nullptr, nullptr),
          "Failed un-mapping input image buffer.\n")) {
    return 0;
  }
  // Set only after the unmap was accepted, so that a source still mapped is not mapped a second
  // time.
  sourceUnmapped = true;
  // The buffer comes from a cache and may hold the value of an earlier run, so it is zeroed before
  // every run.
  const cl_uint zero = 0;
  if (!succeeded(houghLineSharedID.object ? clEnqueueWriteBuffer(queue(), houghLineSharedID.object, CL_TRUE, 0,
                                                                 sizeof zero, &zero, 0, nullptr, nullptr)
                                          : CL_INVALID_MEM_OBJECT,
                 "Failed copying into Shared Tile ID buffer.\n")) {
    return 0;
  }
  float cosines[kAngles], sines[kAngles];
  hough::makeAngleTables(cosines, sines);
  const auto copy = [](const float* table) { return [=](float* to) { std::copy_n(table, kAngles, to); }; };
  if (!fillMapped<float>(houghLineSinTable, numAngles, copy(sines), "Failed mapping sin table into host memory.\n",
                         "Failed unmapping sin table from host memory.\n") ||
      !fillMapped<float>(houghLineCosineTable, numAngles, copy(cosines), "Failed mapping cosine table into host memory",
                         "Failed mapping cosine table from host memory")) {
    return 0;
  }
  const HoughParamsTiled params = {
      uint16_t(width),        uint16_t(height),           uint16_t(stride),        uint16_t(numAngles),
      uint16_t(numDistances), uint16_t(numDistances + 2), uint16_t(numAngles + 3), uint16_t(tileWidth),
      uint16_t(tileHeight),   uint16_t(tilesX),           uint16_t(tilesY),        uint16_t(threshold),
      uint16_t(maxPeaks),
  };
  if (!fillMapped<HoughParamsTiled>(
          houghLineParamStruct, 1, [&](HoughParamsTiled* to) { *to = params; }, "Failed mapping Param Struct buffer",
          "Failed unmapping Param Struct buffer")) {
    return 0;
  }
  // The index here is the kernel's argument number. The order differs from kRecords: the source is
  // argument 1 and the cosines come before the sines.
  const cl_mem arguments[] = {houghLineTiledResult.object,     houghLineInputImage->object,
                              houghLineSharedID.object,        houghLineCosineTable.object,
                              houghLineSinTable.object,        houghLineLocalMaxLineParam.object,
                              houghLineLocalMaxLineNum.object, houghLineParamStruct.object};
  for (cl_uint i = 0; i < std::size(arguments); ++i) {
    // OpenCL would take a missing buffer for a null pointer, which the kernel writes through.
    if (!arguments[i]) return succeeded(CL_INVALID_MEM_OBJECT, "Failed setting kernel arg."), 0;
    // Both kernels get the same arguments, because houghLineRunKernel picks one of them only
    // later.
    for (const cl_kernel kernel : {kernelWG16, kernelWG32}) {
      if (!succeeded(clSetKernelArg(kernel, i, sizeof(cl_mem), &arguments[i]), "Failed setting kernel arg.")) return 0;
    }
    // Argument 1 is the source. The flag pairs this start with exactly one end, either after the
    // kernel has run or in handSourceBack().
    if (i == 1) {
      apr_pmem_cache_ops_start(&houghLineInputImage->ion);
      sourceCleaned = true;
    }
  }
  // Waits until the queued unmaps are done, so the kernel starts on finished tables and
  // parameters.
  return succeeded(clFinish(queue()), "Failed setting kernel arg.");
}

// Runs one of the two kernels and blocks until it is done. It returns 0 on failure and leaves the
// source's cleanup to handSourceBack().
int32_t houghLineRunKernel(uint32_t, uint32_t, uint32_t, uint32_t, cl_kernel kernelWG16, cl_kernel kernelWG32) {
  size_t limit = 0;
  if (!succeeded(
          clGetKernelWorkGroupInfo(kernelWG32, pCL->device, CL_KERNEL_WORK_GROUP_SIZE, sizeof limit, &limit, nullptr),
          "Failed calling clGetKernelWorkGroupInfo for kernel.")) {
    return 0;
  }
  // One work-group per accumulator.
  const size_t units = pCL->computeUnits;
  // The wide kernel works in groups of 16 x 2 = 32 items, so it is used only if the device allows
  // that many for it.
  const bool wide = limit >= 32;
  // Both shapes give as many groups as compute units. With 4 units the wide range is 16 x 8 in
  // groups of 16 x 2, the narrow one 16 x 4 in groups of 16 x 1, which is 4 groups each way.
  const size_t global[] = {16, wide ? 2 * units : units}, local[] = {16, wide ? 2u : 1u};
  houghLineSyncEvent = nullptr;
  if (!succeeded(clEnqueueNDRangeKernel(queue(), wide ? kernelWG32 : kernelWG16, 2, nullptr, global, local, 0, nullptr,
                                        &houghLineSyncEvent),
                 wide ? "Failed enqueueing kernel." : "Failed enqueueing kernel")) {
    return 0;
  }
  // Taken out of the shared variable before it is released, so that handSourceBack() does not wait
  // on a released event.
  const cl_event event = std::exchange(houghLineSyncEvent, nullptr);
  const cl_int error = clWaitForEvents(1, &event);
  clReleaseEvent(event);
  if (!succeeded(error, "Failed waiting for kernel.")) return 0;
  if (std::exchange(sourceCleaned, false)) apr_pmem_cache_ops_end(&houghLineInputImage->ion);
  return 1;
}

// Runs the whole detection. The count is zeroed first, so each early return after that leaves the
// caller with no lines. The state is shared by the whole namespace, so two calls must not overlap.
void orxGpuHoughLineu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint32_t maxLines,
                       uint32_t* pNumLines, orxHoughLine* pLines, float threshold) {
  if (pNumLines) *pNumLines = 0;
  pCL = _gpuGetClBundle();
  if (!pCL->initialised || !pNumLines || !pLines) return;
  cl_int error = CL_INVALID_VALUE;
  const cl_kernel wide = _gpuCreateKernel(int32_t(Program::HoughCombAccumSearchWG32), &error);
  if (!wide) return void(succeeded(error, "Failed to create Hough Line32 kernel."));
  const cl_kernel narrow = _gpuCreateKernel(int32_t(Program::HoughCombAccumSearchWG16), &error);
  if (!narrow) {
    _gpuDestroyKernel(wide);
    return void(succeeded(error, "Failed to create HoughLine16 kernel."));
  }
  // Runs on every return below. The source goes back first, while houghLineInputImage is still
  // set, and the work buffers follow once the kernel can no longer use them.
  struct CleanUp {
    cl_kernel kernels[2];
    ~CleanUp() {
      handSourceBack();
      for (const cl_kernel kernel : kernels) _gpuDestroyKernel(kernel);
      giveBuffersBack();
      houghLineInputImage = nullptr;
    }
  } cleanUp{{wide, narrow}};

  if (!accepted(srcWidth, srcHeight, srcStride, threshold)) {
    tzxGpuError(kFailure, "GPU", "Bad input image size.", kSource, __LINE__);
    return;
  }
  // 0.03125 is 1/32, which a double holds exactly. A width of 640 gives 20 tiles and 641 gives 21,
  // so a partial tile at the edge counts as a whole one.
  const auto tilesX = uint32_t(std::ceil(srcWidth * 0.03125)), tilesY = uint32_t(std::ceil(srcHeight * 0.03125));
  houghLineResourcesInit(0, 0, kAngles, kDistances, tilesX, tilesY);
  if (!houghLineSetKernelArgs(srcWidth, srcHeight, srcStride, kAngles, kDistances, tilesX, tilesY, kTileSide, kTileSide,
                              src, uint32_t(hough::peakThresholdFor(threshold)), kPeaksPerTile, narrow, wide)) {
    tzxGpuError(kFailure, "GPU", "Failed to set kernel arguments.", kSource, __LINE__);
    return;
  }
  if (!houghLineRunKernel(0, 0, 0, 0, narrow, wide)) {
    tzxGpuError(0, "GPU", "Error executing houghLineRunKernel\n", kSource, __LINE__);
    return;
  }

  const size_t tiles = size_t{tilesX} * tilesY;
  // Mapped for writing too, because the merge takes the peaks through a pointer to non-const.
  void* peaks = clEnqueueMapBuffer(queue(), houghLineLocalMaxLineParam.object, CL_TRUE, CL_MAP_READ | CL_MAP_WRITE, 0,
                                   tiles * kPeaksPerTile * sizeof(orxHoughLinePeak), 0, nullptr, nullptr, &error);
  if (!succeeded(error, "Failed mapping buffer.")) return;
  void* counts = clEnqueueMapBuffer(queue(), houghLineLocalMaxLineNum.object, CL_TRUE, CL_MAP_READ, 0, tiles * 2, 0,
                                    nullptr, nullptr, &error);
  if (succeeded(error, "Failed mapping buffer.")) {
    // Sizes below 32768 give at most 1024 tiles a side, which fits the int16_t casts.
    mergeLineSegments(int16_t(tilesX), int16_t(tilesY), kTileSide, kTileSide, kAngles, uint16_t(srcWidth),
                      uint16_t(srcHeight), kPeaksPerTile, static_cast<orxHoughLinePeak*>(peaks),
                      static_cast<const uint16_t*>(counts), pLines, pNumLines, maxLines);
    clEnqueueUnmapMemObject(queue(), houghLineLocalMaxLineNum.object, counts, 0, nullptr, nullptr);
  }
  // Reached whether or not the counts could be mapped, so the peaks never stay mapped.
  clEnqueueUnmapMemObject(queue(), houghLineLocalMaxLineParam.object, peaks, 0, nullptr, nullptr);
}

void orxHoughLineu8G(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float threshold,
                     uint32_t maxLines, uint32_t* pNumLines, orxHoughLine* pLines) {
  if (refusedByEntry(orxHoughLineu8, src, srcWidth, srcHeight, srcStride, threshold, maxLines, pNumLines, pLines))
    return;
  // orxGpuHoughLineu8 returns no status. Once the sizes are accepted the result is kSuccess, and a
  // later failure shows as a report and a count of 0. The sizes are therefore checked here first,
  // where a refusal can still be returned.
  const auto host = [&] {
    if (!accepted(srcWidth, srcHeight, srcStride, threshold)) return kRefused;
    orxGpuHoughLineu8(src, srcWidth, srcHeight, srcStride, maxLines, pNumLines, pLines, threshold);
    return kSuccess;
  };
  if (!tryGpu({src}, host))
    orxHoughLineu8C(src, srcWidth, srcHeight, srcStride, threshold, maxLines, pNumLines, pLines);
}

}  // namespace orx
