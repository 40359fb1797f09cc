/*
 * Finds, for a grid of 16 x 16 blocks in one image, where each block lies in a second image, using
 * a chain of up to five OpenCL kernels. The first prepares a sum for each block, the second
 * searches the candidate positions in chunks, the third merges the chunks, the fourth refines the
 * match and the last fills the lists and the count. Each stage reads buffers written by earlier
 * ones, so the host waits between them. Merging and refining are left out when not needed. The
 * wrapper puts the CPU entry's checks in front and falls back to the CPU body.
 */
#include "gpgpu/functions/flow.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "catalogue/tracking.h"
#include "gpgpu/engine/host_call.h"
#include "gpgpu/engine/wrapper.h"
#include "support/arithmetic.h"

namespace orx {

using namespace gpu;

namespace {

using Ushort4 = std::array<cl_ushort, 4>;

// The wrapper compares against this value to send such calls to the CPU body.
constexpr int32_t kBadRegion = 2;
constexpr uint64_t kBlock = 16;

// The local memory of the search: the block, then a key (8 bytes) and a greatest SAD (4) per work-item.
constexpr size_t searchMemory(size_t items) { return kBlock * kBlock + 12 * items; }

// The driver's answer comes in a block of the size that it names first.
size_t searchGroupLimit(HostCall& call, cl_kernel search) {
  // The first query passes no memory and learns only the size of the answer. A result of 0 may
  // also mean a failed query, so the caller checks call.ok() before it judges the limit.
  size_t bytes = 0;
  if (!call.check(clGetKernelWorkGroupInfo(search, bundle().device, CL_KERNEL_WORK_GROUP_SIZE, 0, nullptr, &bytes)))
    return 0;
  // The block is never smaller than a size_t, so the copy below stays inside it even if the driver
  // names fewer bytes, and bytes that the driver leaves alone read as 0.
  const OwnedArray<uint8_t> answer = zeroedArray<uint8_t>(std::max(bytes, sizeof(size_t)));
  if (!answer) {
    call.fail(kNoMemory);
    return 0;
  }
  if (!call.check(
          clGetKernelWorkGroupInfo(search, bundle().device, CL_KERNEL_WORK_GROUP_SIZE, bytes, answer.get(), nullptr)))
    return 0;
  size_t limit = 0;
  std::copy_n(answer.get(), sizeof limit, reinterpret_cast<uint8_t*>(&limit));
  return limit;
}

}  // namespace

int32_t orxGpuTrackBMOpticalFlow16x16u8(const uint8_t* src1, const uint8_t* src2, uint32_t width, uint32_t height,
                                        uint32_t srcStride, uint32_t roiLeft, uint32_t roiTop, uint32_t roiRight,
                                        uint32_t roiBottom, uint32_t blockStep, uint32_t searchWidth,
                                        uint32_t searchHeight, uint32_t searchStep, int32_t /*reserved*/,
                                        uint32_t* numVectors, uint32_t* blockX, uint32_t* blockY, uint32_t* matchX,
                                        uint32_t* matchY) {
  // In 64 bits, so that a region whose edges are the wrong way round does not pass.
  if (uint64_t{roiRight} < roiLeft + kBlock || width < kBlock || height < kBlock || srcStride < width ||
      roiRight > width || roiBottom > height || uint64_t{roiBottom} < roiTop + kBlock || !blockStep || !searchStep) {
    return kBadRegion;
  }
  // Positions run from minus to plus the search extent, zero included: an extent of 8 gives 17
  // columns with a step of 1 and 9 with a step of 2. The doubling is done in 64 bits so that it
  // cannot wrap.
  const uint64_t step = blockStep, columns = 2 * uint64_t{searchWidth} / searchStep + 1,
                 rows = 2 * uint64_t{searchHeight} / searchStep + 1;
  // The position counts need their own check: a searchWidth of 40000 fits 16 bits, but at a step
  // of 1 it makes 80001 columns.
  if (!engineUp() || !fit<cl_ushort>(width, height, srcStride, blockStep, searchWidth, searchHeight, searchStep) ||
      !fit<cl_ushort>(columns, rows)) {
    return kRefused;
  }
  *numVectors = 0;
  // The grid is anchored at the image origin, not at the region, so with a step of 16 a roiLeft of
  // 20 starts at 16.
  const uint64_t xStart = roiLeft / step * step, yStart = roiTop / step * step;
  // The right edge is rounded up to the grid, then capped so that a whole block still fits: with a
  // step of 16 and a width of 320, a roiRight of 300 gives 304. The region check above ensures
  // that the end is never before the start, so the subtraction below cannot wrap.
  const uint64_t xEnd = std::min(divideRoundingUp<uint64_t>(roiRight, step) * step, uint64_t{width} - kBlock);
  const uint64_t yEnd = std::min(divideRoundingUp<uint64_t>(roiBottom, step) * step, uint64_t{height} - kBlock);
  // From 16 to 304 in steps of 16 there are 288 / 16 + 1 = 19 blocks. If the cap is off the grid,
  // the division drops the part step.
  const size_t nx = (xEnd - xStart) / step + 1, ny = (yEnd - yStart) / step + 1, blocks = nx * ny;
  const Ushort4 dims = {cl_ushort(xStart), cl_ushort(xEnd), cl_ushort(yStart), cl_ushort(yEnd)};
  const Ushort4 sdims = {cl_ushort(searchWidth), cl_ushort(searchHeight), cl_ushort(searchStep), cl_ushort(blockStep)};
  const Ushort4 imageSize = {cl_ushort(width), cl_ushort(height), cl_ushort(srcStride), 0};

  HostCall call("src/gpgpu/engine/tzxGpuBMOpticalFlow", StatusKind::kFirstError);
  const cl_kernel pre = call.createKernel(Program::bmopt_local_pre);
  const cl_kernel search = call.createKernel(Program::bmopt_local);
  const cl_kernel reduce = call.createKernel(Program::bmopt_local_reduce);
  const cl_kernel refine = call.createKernel(Program::bmopt_local_refine);
  const cl_kernel output = call.createKernel(Program::bmopt_local_output);

  // The search of a block is split into chunks of whole columns, as many as it takes to give each position of a
  // chunk a work-item. A group larger than the driver allows loops over its positions.
  const size_t groupLimit = searchGroupLimit(call, search);
  if (!call.ok()) return call.status();
  // The limit is a divisor just below, so 0 has to be turned away here.
  if (groupLimit == 0) return kRefused;
  // With 17 x 17 = 289 positions and a group limit of 256 there are 2 chunks of up to 9 columns,
  // and a group has 17 * 9 = 153 items. With a limit of 64 there are 5 chunks of up to 4 columns;
  // their 68 positions exceed the limit, so the group stays at 64.
  const uint64_t chunks = divideRoundingUp<uint64_t>(columns * rows, groupLimit);
  const uint64_t limit = divideRoundingUp<uint64_t>(columns, chunks);
  if (!fit<cl_ushort>(chunks, limit)) return kRefused;
  const size_t items = std::min<size_t>(rows * limit, groupLimit), refineItems = std::min<size_t>(128, groupLimit);
  const bool reduced = chunks >= 2, refined = blockStep >= 2;

  const cl_mem count = call.borrowBuffer(sizeof(cl_uint));
  const cl_uint zero = 0;
  // The output kernel is given this buffer and its value is read back as the number of vectors, so
  // it must start at zero.
  call.write(count, &zero, sizeof zero);
  const cl_mem sums = call.borrowBuffer(4 * blocks);
  // One result of 8 bytes for each block and chunk: 190 blocks in 2 chunks take 3040 bytes.
  const cl_mem found = call.borrowBuffer(8 * blocks * chunks);
  // A skipped stage makes its name an alias of the buffer before it. The output kernel can
  // therefore read `best` in every case; with neither stage it is `found` itself.
  const cl_mem combined = reduced ? call.borrowBuffer(8 * blocks) : found;
  const cl_mem best = refined ? call.borrowBuffer(8 * blocks) : combined;

  const auto [first, second, atX, atY, toX, toY] = call.lookUp(src1, src2, blockX, blockY, matchX, matchY);
  call.handOver({first, second, atX, atY, toX, toY});
  call.setArguments(pre, {}, first, second, cl_ushort(width), cl_ushort(srcStride), sums, dims, cl_ushort(blockStep));
  call.setArguments(search, {}, first, second, sums, imageSize, dims, sdims, cl_ushort(limit),
                    LocalMemory{searchMemory(items)}, found);
  if (reduced) call.setArguments(reduce, {}, found, cl_ushort(chunks), combined);
  if (refined) call.setArguments(refine, {}, first, second, sums, combined, imageSize, dims, sdims, best);
  call.setArguments(output, {}, sums, best, dims, sdims, count, atX, atY, toX, toY);

  call.enqueue(pre, {.global = {nx, ny}});
  call.wait();
  // The third dimension holds one group for each chunk, 153 * 2 = 306 items in the example above.
  // A group spans a single block, so its local memory serves that block alone.
  if (call.ok() && !call.enqueue(search, {.global = {nx, ny, items * chunks}, .local = {1, 1, items}})) {
    std::puts("error**********************");
  }
  call.wait();
  if (reduced) {
    // One group for each block merges its chunks. The limit was asked for the search kernel and is
    // applied here and to the refinement as well.
    const size_t reduceItems = std::min<size_t>(chunks, groupLimit);
    call.enqueue(reduce, {.global = {nx, ny, reduceItems}, .local = {1, 1, reduceItems}});
    call.wait();
  }
  if (refined) {
    call.enqueue(refine, {.global = {nx, ny, refineItems}, .local = {1, 1, refineItems}});
    call.wait();
  }
  call.enqueue(output, {.global = {nx, ny}});
  call.wait();

  cl_uint vectors = 0;
  call.read(count, &vectors, sizeof vectors);
  const int32_t status = call.finish();
  // The count is read into a local variable first, so a value from a failed run does not reach the
  // caller.
  if (status == kSuccess) *numVectors = vectors;
  return status;
}

int32_t orxTrackBMOpticalFlow16x16u8G(const uint8_t* src1, const uint8_t* src2, uint32_t width, uint32_t height,
                                      uint32_t srcStride, uint32_t roiLeft, uint32_t roiTop, uint32_t roiRight,
                                      uint32_t roiBottom, uint32_t blockStep, uint32_t searchWidth,
                                      uint32_t searchHeight, uint32_t searchStep, int32_t reserved,
                                      uint32_t* numVectors, uint32_t* blockX, uint32_t* blockY, uint32_t* matchX,
                                      uint32_t* matchY) {
  // Unlike the void wrappers, this one has to pass on what the entry answered when it refuses.
  if (const auto answer = refusedByEntry(orxTrackBMOpticalFlow16x16u8, src1, src2, width, height, srcStride, roiLeft,
                                         roiTop, roiRight, roiBottom, blockStep, searchWidth, searchHeight, searchStep,
                                         reserved, numVectors, blockX, blockY, matchX, matchY))
    return *answer;
  // The GPU function and the CPU body have the same parameters, so one generic call keeps the long
  // list in a single place.
  const auto run = [&](auto function) {
    return function(src1, src2, width, height, srcStride, roiLeft, roiTop, roiRight, roiBottom, blockStep, searchWidth,
                    searchHeight, searchStep, reserved, numVectors, blockX, blockY, matchX, matchY);
  };
  // What the host function refuses goes to the CPU body, which answers a bad region as the entry does. Either refusal
  // comes before any GPU work.
  const auto status =
      tryGpu({src1, src2, blockX, blockY, matchX, matchY}, [&] { return run(orxGpuTrackBMOpticalFlow16x16u8); });
  // Only a missing answer or a 2 leads to the CPU. Any other status, such as 399 when host memory
  // runs out, is returned without a second run.
  return status && *status != kBadRegion ? *status : run(orxTrackBMOpticalFlow16x16u8C);
}

}  // namespace orx
