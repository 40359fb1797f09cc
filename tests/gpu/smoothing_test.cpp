// The smoothing host functions. The wrappers' results are checked by the sweeps of the family's samples.
#include "gpgpu/functions/smoothing.h"

#include "catalogue/smoothing.h"
#include "tests/gpu/support/gpu_test.h"

namespace orx::test {
namespace {

using enum gpu::StatusKind;
using Filter = int32_t(const uint8_t*, uint32_t, uint32_t, uint32_t, uint8_t*, uint32_t);

// Gives the filters one signature.
template <auto kFunction, auto... kExtra>
int32_t as(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst, uint32_t dstStride) {
  // The decltype only names the call and never makes it. A filter that returns void yields 0
  // through the comma operator, so it fits the Filter type beside filters that return a status.
  // The kExtra values follow dstStride: as<orxFilterGaussian3x3u8C, 257> passes 257 last.
  if constexpr (std::is_void_v<decltype(kFunction(src, 0, 0, 0, dst, 0, kExtra...))>) {
    return kFunction(src, width, height, srcStride, dst, dstStride, kExtra...), 0;
  } else {
    return kFunction(src, width, height, srcStride, dst, dstStride, kExtra...);
  }
}

// Serves as the reference for orxGpuSharpenFilterU8. Pixels on the frame are copied, because a
// neighbour of theirs would lie outside the image; a 1x1 image is all frame. Inside, a pixel of
// 100 among four of 90 gives 500 - 360 = 140, and among four of 0 it gives 500, which saturates to
// 255.
int32_t sharpen(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                uint32_t dstStride) {
  const Image<const uint8_t> in(src, width, height, srcStride);
  for (Index y = 0; y < in.height; ++y) {
    for (Index x = 0; x < in.width; ++x) {
      const bool frame = x == 0 || y == 0 || x == in.width - 1 || y == in.height - 1;
      dst[y * dstStride + x] =
          frame ? in(x, y)
                : saturate<uint8_t>(5 * in(x, y) - in(x - 1, y) - in(x + 1, y) - in(x, y - 1) - in(x, y + 1));
    }
  }
  return 0;
}

// The list is compared with == against the messages in the order of their first appearance, so
// both spelling and order count. The loop adds seven lines, one for each argument index from 0 to
// 6.
Lines boxMessages(const std::string& size) {
  Lines lines = {"Failed to create kernels .", "Failed to unmap filter Box mem obj."};
  for (char index : std::string("0123456"))
    lines.push_back("Failed to setup box " + size + " kernel argments " + index + ".");
  lines.push_back("Failed to run Box kernel!");
  return lines;
}

// Each row is itself a sample: the call operator lets sweepGpu and failEachCall run it, while the
// tests read its limits and expected failures directly.
const struct HostFunction {
  Filter* gpu;
  Filter* cpu;
  // One less in either dimension must be refused with 397.
  Size least;
  // The status for a pointer that is not the start of a block.
  int32_t unregistered;
  gpu::StatusKind kind;
  Lines messages;

  void operator()(Sample& s) const {
    const auto [width, height] = s.size({least.width, least.height});
    const auto src = s.input<uint8_t>(width, height), dst = s.output<uint8_t>(width, height);
    // The body runs once for the reference and once for the GPU, so the function has to be chosen
    // at the call.
    s.call(onGpu() ? gpu : cpu, src, width, height, src.stride, dst, dst.stride);
  }
} kFunctions[] = {
    {as<orxGpuFilterGaussian3x3u8, 1>,
     as<orxFilterGaussian3x3u8C, 1>,
     {8, 8},
     396,
     kLateOne,
     {"Failed to unmap filter Gaussian mem obj."}},
    {as<orxGpuFilterGaussian5x5u8, 1>,
     as<orxFilterGaussian5x5u8C, 1>,
     {8, 8},
     396,
     kLateOne,
     {"Failed to unmap Gaussian 5x5 mem obj."}},
    {as<orxGpuBoxFilter3x3u8>, as<orxBoxFilter3x3u8C>, {5, 5}, 396, kLateRaw, boxMessages("3x3")},
    {as<orxGpuBoxFilter5x5u8>, as<orxBoxFilter5x5u8C>, {5, 5}, 396, kLateRaw, boxMessages("5x5")},
    {as<orxGpuBoxFilter11x11u8>, as<orxBoxFilter11x11u8C>, {10, 10}, 396, kLateRaw, boxMessages("11x11")},
    {as<orxGpuBoxFilter3x3u8V2>, as<orxBoxFilter3x3u8C>, {5, 5}, 399, kLateRaw, boxMessages("3x3")},
    {as<orxGpuBoxFilter5x5u8V2>, as<orxBoxFilter5x5u8C>, {5, 5}, 399, kLateRaw, boxMessages("5x5")},
    {as<orxGpuBoxFilter11x11u8V2>, as<orxBoxFilter11x11u8C>, {10, 10}, 399, kLateRaw, boxMessages("11x11")},
    {orxGpuFilterMedian3x3u8,
     as<orxFilterMedian3x3u8C>,
     {8, 5},
     396,
     kFirstError,
     {"Failed to setup the Median3x3 kernel argments."}},
    {orxGpuSharpenFilterU8,
     sharpen,
     {1, 1},
     396,
     kFirstError,
     {"Failed to create kernels .", "Failed to setup the kernel argments.", "Failed to run kernels!"}},
};

TEST(Smoothing, HostFunctionsAreRightFromTheirLeastSize) {
  for (const HostFunction& function : kFunctions) {
    // The pointer difference is the row's index in the table, which identifies the row in a
    // failure.
    SCOPED_TRACE(&function - kFunctions);
    sweepGpu(function);
  }
}

TEST(Smoothing, HostFunctionsReportFailures) {
  for (const HostFunction& function : kFunctions) {
    SCOPED_TRACE(&function - kFunctions);
    EXPECT_EQ(expectStatusKind(failEachCall(function), function.kind), function.messages);

    const Shared src(256), dst(256);
    const auto [width, height] = function.least;
    // A 16x16 image satisfies every row's least size and fills the 256 bytes, so only the shifted
    // destination can cause the refusal.
    EXPECT_EQ(function.gpu(src, 16, 16, 16, dst + 1, 16), function.unregistered);
    // A least width of 1 leaves no smaller image that is not empty.
    if (width == 1) continue;
    // Only one dimension falls short at a time, 7x8 and then 8x7 for the Gaussians, so each limit
    // is tested by itself.
    EXPECT_EQ(function.gpu(src, width - 1, height, 16, dst, 16), 397);
    EXPECT_EQ(function.gpu(src, width, height - 1, 16, dst, 16), 397);
  }
}

TEST(Smoothing, TheSizeChoosesKernelAndRange) {
  const std::tuple<Filter*, Size, cl::Launch> cases[] = {
      {as<orxGpuFilterGaussian5x5u8, 0>, {16, 10}, {"Gaussian5x5u8", {4, 5}}},
      {as<orxGpuBoxFilter3x3u8>, {28, 9}, {"Box3x3u8_128_14", {2, 4}}},
      {as<orxGpuBoxFilter3x3u8>, {15, 8}, {"Box3x3u8_32_2", {8, 4}}},
      {as<orxGpuBoxFilter5x5u8>, {17, 8}, {"Box5x5u8_64_4", {5, 4}}},
      {as<orxGpuBoxFilter11x11u8>, {16, 11}, {"Box11x11u8_128_6", {2, 1}}},
      {as<orxGpuBoxFilter11x11u8>, {17, 12}, {"Box11x11u8_128_6", {3, 2}}},
      {orxGpuFilterMedian3x3u8, {9, 5}, {"Median3x3Filter", {4, 3}}},
      {orxGpuSharpenFilterU8, {100, 64}, {"tzxSharpenu8_small", {64, 32}}},
      {orxGpuSharpenFilterU8, {100, 65}, {"tzxSharpenu8", {64, 32}}},
  };
  // The largest case, 100x65 with its stride equal to its width, needs exactly 6500 bytes.
  const Shared src(6500), dst(6500);
  for (const auto& [filter, size, launch] : cases) {
    EXPECT_EQ(filter(src, size.width, size.height, size.width, dst, size.width), 0);
    // Exactly one launch may be listed per case, so the list has to be taken in every round.
    EXPECT_EQ(cl::takeLaunches(), std::vector{launch}) << launch.kernel;
  }
}

TEST(Smoothing, WhatDoesNotFitAKernelArgumentIsNotCut) {
  // Cut to 16 bits, 65552 becomes 16, a plausible stride. Likewise a height of 65548 becomes 12,
  // and 257 becomes 1 in eight bits. The filter would then run without complaint, and only the
  // pixels would tell.
  constexpr uint32_t kWide = 65536 + 16;
  const Shared src(Picture<uint8_t>::random(kWide, 12).pixels);
  const std::pair<Filter*, Filter*> filters[] = {
      {as<orxBoxFilter5x5u8G>, as<orxBoxFilter5x5u8C>},
      {as<orxFilterGaussian3x3u8G, 1>, as<orxFilterGaussian3x3u8C, 1>},
      {as<orxFilterGaussian3x3u8G, 257>, as<orxFilterGaussian3x3u8C, 257>},
  };
  // The columns are height, source stride and destination stride. The first shape is an ordinary
  // one; each of the others has a single oversized value.
  const uint32_t shapes[][3] = {{12, 16, 16}, {12, kWide, 16}, {12, 16, kWide}, {65536 + 12, 8, 8}};
  for (const auto& [wrapper, reference] : filters) {
    for (const auto& [height, srcStride, dstStride] : shapes) {
      // The widest shape needs at most 12 rows of kWide bytes, and the tall one 65548 * 8, which
      // is less. Whole blocks are compared, so a write between the rows shows too.
      const Shared dst(12 * kWide), expected(12 * kWide);
      wrapper(src, 8, height, srcStride, dst, dstStride);
      reference(src, 8, height, srcStride, expected, dstStride);
      EXPECT_TRUE(dst.values() == expected.values()) << height << ' ' << srcStride << ' ' << dstStride;
    }
  }
  EXPECT_EQ(orxGpuSharpenFilterU8(src, 8, 2, kWide, Shared(16), 8), 397);
}

}  // namespace
}  // namespace orx::test
