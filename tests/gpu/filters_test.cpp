// Morphology, correlation and differences. Wrappers that are in a slot are also swept with their family's samples.
#include "catalogue/correlation.h"
#include "catalogue/edges.h"
#include "catalogue/matching.h"
#include "catalogue/morphology.h"
#include "catalogue/statistics.h"
#include "catalogue/threshold.h"
#include "catalogue/tracking.h"
#include "gpgpu/functions/correlation.h"
#include "gpgpu/functions/differences.h"
#include "gpgpu/functions/morphology.h"
#include "tests/gpu/support/gpu_test.h"

namespace orx::test {
namespace {

using enum gpu::StatusKind;

// Takes a wrapper through three stages with one sample: the sweep, the buffers that have to end up
// on the CPU, and the failure of its calls. The sample has to choose between wrapper and reference
// by itself, through onGpu().
void expectWrapper(const GpuSample& sample, const Lines& messages) {
  sweepGpu(sample);
  expectCpuForForeignBuffers(sample);
  // The list must match exactly, so a new, missing or reworded message fails the test. The texts
  // are compared letter for letter, which is why the expected strings keep the spelling
  // "argments".
  EXPECT_EQ(distinctMessages(failEachCall(sample)), messages);
}

// Builds one sample for both tap counts, with size as the length of the taps row, 9 or 11. The
// lambda copies the pointers and the size because it is run after this function has returned.
GpuSample separable(SeparableFilter* wrapper, SeparableFilter* reference, size_t size) {
  return [=](Sample& s) {
    const auto [width, height] = s.size({.minWidth = 8});
    const auto taps = s.input<int16_t>(size), src = s.input<int16_t>(width, height);
    // The call passes a single stride for src and tmp, so tmp must be laid out with the stride of
    // src; dst has its own.
    const auto tmp = s.output<int16_t>(width, height, {.stride = src.stride}), dst = s.output<int16_t>(width, height);
    s.call(onGpu() ? wrapper : reference, taps, src, width, height, src.stride, tmp, dst, dst.stride);
  };
}

TEST(WrappersInNoSlot, SeparableCorrelation) {
  expectWrapper(separable(orxFilterCorrSep9x9s16G, orxFilterCorrSep9x9s16C, 9),
                {"Failed to setup the corrsep9x9 kernel argments."});
  expectWrapper(separable(orxFilterCorrSep11x11s16G, orxFilterCorrSep11x11s16C, 11),
                {"Failed to setup the corrsep11x11 kernel argments."});
}

TEST(WrappersInNoSlot, PatchDifferences) {
  const auto sample = [](Sample& s) {
    const auto [width, height] = s.size();
    // The patch is a fixed 8 x 8 whatever the image size, and passes its own stride.
    const auto patch = s.input<uint8_t>(8, 8), src = s.input<uint8_t>(width, height);
    const auto dst = s.output<uint16_t>(width, height);
    s.call(onGpu() ? orxSumOfAbsoluteDiffs8x8u8G : orxSumOfAbsoluteDiffs8x8u8C, patch, patch.stride, src, width, height,
           src.stride, dst, dst.stride);
  };
  expectWrapper(sample, {"Failed to create SAD8x8 kernel .", "Failed to setup the SAD8x8 kernel argments."});
}

TEST(WrappersInNoSlot, MotionHistory) {
  const auto sample = [](Sample& s) {
    const auto [width, height] = s.size();
    const auto mask = s.input<uint8_t>(width, height).within(0, 1);
    // The history is both read and written, so it needs starting contents, unlike a plain output.
    const auto history = s.inputOutput<int32_t>(width, height);
    s.call(onGpu() ? orxUpdateMotionHistoryu8s32G : orxUpdateMotionHistoryu8s32C, mask, width, height, mask.stride,
           history, history.stride, 1000, s.pick({50, INT32_MAX}));
  };
  expectWrapper(sample, {"Failed to unmap mem objects ."});
}

// Erosion, dilation and Sobel share one signature, so the function type of the erosion slot serves
// for all of them.
GpuSample filter(slot::FilterErode3x3u8::Function* wrapper, slot::FilterErode3x3u8::Function* reference,
                 SizeRule rule = {}) {
  return [=](Sample& s) {
    const auto [width, height] = s.size(rule);
    const auto src = s.input<uint8_t>(width, height), dst = s.output<uint8_t>(width, height);
    s.call(onGpu() ? wrapper : reference, src, width, height, src.stride, dst, dst.stride);
  };
}

// Remote pointers reach the wrappers without the entries' column rules.
TEST(Filters, WrappersTakeEverySize) {
  sweepGpu(filter(orxFilterDilate3x3u8G, orxFilterDilate3x3u8C));
  sweepGpu(filter(orxFilterErode3x3u8G, orxFilterErode3x3u8C));
  sweepGpu(filter(orxFilterSobel3x3u8G, orxFilterSobel3x3u8C, {.minWidth = 4, .widthStep = 4}));
}

TEST(Filters, TheSizeChoosesKernelAndRange) {
  // 6500 bytes are exactly 65 rows of 100, the largest image used below.
  const Shared src(6500), dst(6500);
  // A stride of 65536 is one more than 16 bits hold, so the call is refused with 397 and leaves no
  // launch behind: the four calls of this test record three.
  EXPECT_EQ(orxGpuFilterDilate3x3u8(src, 8, 8, 65536, dst, 8), 397);
  EXPECT_EQ(orxGpuFilterDilate3x3u8(src, 8, 8, 16, dst, 8), 0);
  // The two heights lie on either side of the switch between erosion kernels. At 64 rows the small
  // kernel runs over 64 rows; at 65 the other one runs over 32, which is 65 / 2 rounded down.
  for (const uint32_t height : {64, 65}) EXPECT_EQ(orxGpuFilterErode3x3u8(src, 100, height, 100, dst, 100), 0);
  EXPECT_EQ(cl::takeLaunches(),
            (std::vector<cl::Launch>{
                {"DilateFilter", {8, 4}}, {"FilterErode3x3u8C_small", {64, 64}}, {"FilterErode3x3u8C", {64, 32}}}));
}

// The results of these host functions are checked by their wrappers' sweeps.
TEST(Filters, HostFunctionsReportFailures) {
  const auto image = [](auto host) {
    return [=](Sample& s) {
      const auto [width, height] = s.size();
      const auto src = s.input<uint8_t>(width, height), dst = s.output<uint8_t>(width, height);
      s.call(host, src, width, height, src.stride, dst, dst.stride);
    };
  };
  const struct {
    GpuSample sample;
    Lines messages;
  } cases[] = {
      {image(orxGpuFilterErode3x3u8), {"Failed to unmap mem objects .", "Failed to setup the kernel argments."}},
      {[](Sample& s) {
         // 2 x 2 is the smallest size asked for here; the host function answers a width of 1 with
         // 397, which would spoil a test about failing calls.
         const auto [width, height] = s.size({.minWidth = 2, .minHeight = 2});
         const auto taps = s.input<int8_t>(9);
         const auto src = s.input<uint8_t>(width, height);
         const auto dst = s.output<uint8_t>(width, height);
         s.call(orxGpuFilterCorr3x3s8, taps, src, width, height, src.stride, dst, dst.stride);
       },
       {"Failed to setup the Corr3x3 kernel argments."}},
      {[](Sample& s) {
         const auto [width, height] = s.size({.minWidth = 8});
         const auto taps = s.input<int16_t>(9), src = s.input<int16_t>(width, height);
         const auto tmp = s.output<int16_t>(width, height, {.stride = src.stride});
         const auto dst = s.output<int16_t>(width, height);
         // This host function counts strides in int16_t elements while the sample's strides are in
         // bytes, hence the halves. The wrapper for the same filter takes the byte strides
         // undivided.
         s.call(orxGpuFilterCorrSep9x9s16, taps, src, width, height, src.stride / 2, tmp, dst, dst.stride / 2);
       },
       {"Failed to setup the corrsep9x9 kernel argments."}},
      {[](Sample& s) {
         const auto [width, height] = s.size({.minWidth = 3, .minHeight = 3});
         const auto src = s.input<uint8_t>(width, height);
         // Two floats are written for each pixel that is not on the border: 2 * (width - 2) in a
         // row, and height - 2 rows. The minimum of 3 x 3 leaves one such pixel, so one row of 2
         // floats.
         const auto gradients = s.output<float>(2 * width - 4, height - 2);
         s.call(orxGpuImageGradientInterleavedf32, src, width, height, src.stride, gradients, gradients.stride);
       },
       {"Failed to unmap mem objects ."}},
      {[](Sample& s) {
         const auto [width, height] = s.size();
         const auto patch = s.input<uint8_t>(8, 8), src = s.input<uint8_t>(width, height);
         const auto dst = s.output<uint16_t>(width, height);
         s.call(orxGpuSumOfAbsoluteDiffs8x8u8, patch, patch.stride, src, width, height, src.stride, dst, dst.stride);
       },
       {"Failed to create SAD8x8 kernel .", "Failed to setup the SAD8x8 kernel argments."}},
      {[](Sample& s) {
         const auto [width, height] = s.size();
         const auto mask = s.input<uint8_t>(width, height);
         const auto history = s.inputOutput<int32_t>(width, height);
         s.call(tzxGpuUpdateMotionHistory, mask, width, height, mask.stride, history, history.stride, 9, 5);
       },
       {"Failed to unmap mem objects ."}},
      {[](Sample& s) {
         const auto [width, height] = s.size();
         const auto first = s.input<int16_t>(width, height);
         // One stride is passed for both inputs, so the second has to be laid out like the first.
         const auto second = s.input<int16_t>(width, height, {.stride = first.stride});
         const auto dst = s.output<int16_t>(width, height, {.stride = first.stride});
         s.call(orxGpuImageDiffs16, first, second, width, height, first.stride, dst, dst.stride);
       },
       {"Failed to unmap mem objects .", "Failed to setup the kernel argments."}},
  };
  for (const auto& c : cases) {
    // The pointer difference is the index of the case, which tells the unnamed cases apart when
    // one fails.
    SCOPED_TRACE(&c - cases);
    EXPECT_EQ(expectStatusKind(failEachCall(c.sample), kFirstError), c.messages);
  }
}

TEST(Filters, HostFunctionsChooseTheirRanges) {
  const Shared src(6500), dst(6500), taps(std::vector<uint8_t>(9, 1));
  const Shared<int16_t> wide(6500), wider(6500), tmp(6500), out(6500);
  // Taking the launches also empties the record, so each check sees just the calls since the one
  // before. Only the global ranges are kept, without kernel names or group sizes.
  const auto ranges = [] {
    std::vector<std::vector<size_t>> globals;
    for (const cl::Launch& launch : cl::takeLaunches()) globals.push_back(launch.global);
    return globals;
  };
  using Globals = std::vector<std::vector<size_t>>;

  // Five rows give a range of 3, without the first and last row. The next two calls, with 8
  // columns or with 2 rows, leave nothing to run and must not launch.
  orxGpuFilterSobel3x3u8(src, 16, 5, 16, dst, 16);
  EXPECT_EQ(cl::takeLaunches(), (std::vector<cl::Launch>{{"tzxSobelTransform", {2, 3}}}));
  orxGpuFilterSobel3x3u8(src, 8, 5, 8, dst, 8);
  orxGpuFilterSobel3x3u8(src, 16, 2, 16, dst, 16);
  EXPECT_EQ(ranges(), Globals{});

  const auto* coefficients = reinterpret_cast<const int8_t*>(static_cast<uint8_t*>(taps));
  EXPECT_EQ(orxGpuFilterCorr3x3s8(coefficients, src, 2, 2, 2, dst, 2), 0);
  EXPECT_EQ(orxGpuFilterCorr3x3s8(coefficients, src, 1, 2, 2, dst, 2), 397);
  // A pointer one byte into a shared buffer is turned down with 396, whereas a size that is too
  // small gives 397. Only the first of these three calls launches.
  EXPECT_EQ(orxGpuFilterCorr3x3s8(coefficients + 1, src, 2, 2, 2, dst, 2), 396);
  EXPECT_EQ(ranges(), (Globals{{1, 1}}));

  // Just the first two calls are accepted, and they account for all four ranges, each over the 3
  // rows. The others fail on a width below 8, a height of 0 and a tmp that does not point to the
  // start of its buffer.
  EXPECT_EQ(orxGpuFilterCorrSep9x9s16(wide, wider, 8, 3, 8, tmp, out, 8), 0);
  EXPECT_EQ(orxGpuFilterCorrSep11x11s16(wide, wider, 8, 3, 8, tmp, out, 8), 0);
  EXPECT_EQ(orxGpuFilterCorrSep9x9s16(wide, wider, 7, 3, 8, tmp, out, 8), 397);
  EXPECT_EQ(orxGpuFilterCorrSep11x11s16(wide, wider, 8, 0, 8, tmp, out, 8), 397);
  EXPECT_EQ(orxGpuFilterCorrSep9x9s16(wide, wider, 8, 3, 8, tmp + 1, out, 8), 396);
  EXPECT_EQ(ranges(), (Globals{{2, 3}, {2, 3}, {1, 3}, {1, 3}}));

  const Shared<float> gradients(1000);
  // 10 columns give 2 * 8 = 16 floats in a row, which are the 64 bytes of the stride. The range is
  // (10 - 2) / 4 by (6 - 2) / 2, so 2 x 2. With 2 columns no inner column is left, yet the range
  // keeps a width of 1, over 98 / 2 = 49 rows.
  EXPECT_EQ(orxGpuImageGradientInterleavedf32(src, 10, 6, 10, gradients, 64), 0);
  EXPECT_EQ(orxGpuImageGradientInterleavedf32(src, 2, 100, 2, gradients, 64), 0);
  EXPECT_EQ(ranges(), (Globals{{2, 2}, {1, 49}}));

  const Shared<int32_t> history(1300);
  // The history stride is in bytes: 600 values of 4 bytes make 2400. The range of 160 is a quarter
  // of the mask's stride of 640, not of the width, which would give 150.
  EXPECT_EQ(tzxGpuUpdateMotionHistory(src, 600, 2, 640, history, 2400, 9, 5), 0);
  EXPECT_EQ(ranges(), (Globals{{160, 2}}));

  // A stride of 0 stands for packed rows, here 200 bytes, and 202 in the next call; both give the
  // same range of 32. An offset pointer yields 399 from this function, not the 396 of the
  // correlations.
  EXPECT_EQ(orxGpuImageDiffs16(wide, wider, 100, 3, 0, out, 0), 0);
  EXPECT_EQ(orxGpuImageDiffs16(wide, wider, 101, 3, 0, out, 0), 0);
  EXPECT_EQ(orxGpuImageDiffs16(wide, wider + 1, 100, 3, 0, out, 0), 399);
  EXPECT_EQ(orxGpuImageDiffs16(wide, wider, 32768, 1, 0, out, 0), 397) << "a packed row of 65536 bytes";
  EXPECT_EQ(ranges(), (Globals{{32, 3}, {32, 3}}));

  // The int16_t buffer is reused for unsigned sums; the language allows access through the
  // unsigned type of the same width.
  auto* const sums = reinterpret_cast<uint16_t*>(static_cast<int16_t*>(out));
  // The rows of a group follow the device's limit: 128 / 64 = 2, 256 / 64 = 4, and 1024 stops at
  // 8. Each divides the global 32 evenly, as a group size has to.
  const std::pair<size_t, size_t> groups[] = {{128, 2}, {256, 4}, {1024, 8}};
  for (const auto& [limit, rows] : groups) {
    cl::device().workGroupLimit = limit;
    EXPECT_EQ(orxGpuSumOfAbsoluteDiffs8x8u8(src, 8, src, 16, 16, 16, sums, 32), 0);
    EXPECT_EQ(cl::takeLaunches(), (std::vector<cl::Launch>{{"SumOfAbsoluteDiff8x8u8", {32, 32}, {8, rows}}}));
  }
}

// Fixes the threshold at 100 so that the function fits the signature of the filters and can stand
// in the same table. The function is a template argument because a plain function pointer has no
// room to carry it.
template <auto kThreshold>
void thresholdAt100(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                    uint32_t dstStride) {
  kThreshold(src, width, height, srcStride, dst, dstStride, 100);
}

// Sizes and strides reach these kernels in 16 bits: the wrappers leave what is wider to the CPU.
TEST(Filters, WhatDoesNotFitAKernelArgumentIsNotCut) {
  // Cut to 16 bits, 65552 becomes 16, a believable stride for an image 16 wide. A wrapper that cut
  // it would run without an error and write wrong pixels, so the test needs both the launch check
  // and the comparison.
  constexpr uint32_t kWide = 65536 + 16;
  // Only one stride of each pair is too wide, so the source and the destination are checked
  // separately.
  const std::pair<uint32_t, uint32_t> strides[] = {{kWide, 16}, {16, kWide}};
  using Filter = slot::FilterErode3x3u8::Function;
  const std::pair<Filter*, Filter*> filters[] = {
      {orxFilterErode3x3u8G, orxFilterErode3x3u8C},
      {orxFilterDilate3x3u8G, orxFilterDilate3x3u8C},
      {orxFilterSobel3x3u8G, orxFilterSobel3x3u8C},
      {thresholdAt100<orxFilterThresholdu8G>, thresholdAt100<orxFilterThresholdu8C>},
  };
  const Shared src(Picture<uint8_t>::random(kWide, 8).pixels);
  for (const auto& [wrapper, reference] : filters) {
    for (const auto& [srcStride, dstStride] : strides) {
      const Shared dst(8 * kWide), expected(8 * kWide);
      wrapper(src, 16, 8, srcStride, dst, dstStride);
      EXPECT_EQ(cl::takeLaunches(), std::vector<cl::Launch>{});
      reference(src, 16, 8, srcStride, expected, dstStride);
      // The whole buffers are compared, gaps between rows included, so a write outside the 16
      // columns is noticed too.
      EXPECT_TRUE(dst.values() == expected.values()) << srcStride << ' ' << dstStride;
    }
  }

  const Shared<int16_t> first(Picture<int16_t>::random(kWide, 2).pixels);
  const Shared<int16_t> second(Picture<int16_t>::random(kWide, 2).pixels);
  for (const auto& [srcStride, dstStride] : strides) {
    const Shared<int16_t> dst(kWide * 2), expected(kWide * 2);
    // These strides are in bytes: 8 values of int16_t fill 16 bytes, so 16 is a packed row and
    // 65552 would again be cut to it.
    orxImageDiffs16G(first, second, 8, 2, srcStride, dst, dstStride);
    EXPECT_EQ(cl::takeLaunches(), std::vector<cl::Launch>{});
    orxImageDiffs16C(first, second, 8, 2, srcStride, expected, dstStride);
    EXPECT_TRUE(dst.values() == expected.values()) << srcStride << ' ' << dstStride;
  }
}

TEST(Filters, DilationReportsFailures) {
  const auto sample = [](Sample& s) {
    const auto src = s.input<uint8_t>(8, 8), dst = s.output<uint8_t>(8, 8);
    s.call(orxGpuFilterDilate3x3u8, src, 8, 8, src.stride, dst, dst.stride);
  };
  // Dilation is held to kMapBackOne, a different status rule from the kFirstError of the other
  // host functions, so it has a test of its own.
  const Lines messages = expectStatusKind(failEachCall(sample), kMapBackOne);
  // This has to stop the test on a mismatch, since the next lines index the last two messages.
  ASSERT_EQ(messages.size(), 8u);
  EXPECT_EQ(messages[6], "Failed to setup dilate kernel argments 5.");
  EXPECT_EQ(messages[7], "Failed to run Dilate kernel!");
}

}  // namespace
}  // namespace orx::test
