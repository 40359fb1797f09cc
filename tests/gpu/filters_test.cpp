// Morphology, correlation and differences. Wrappers that are in a slot are also swept with their family's samples.
#include "catalogue/correlation.h"
#include "catalogue/edges.h"
#include "catalogue/matching.h"
#include "catalogue/morphology.h"
#include "catalogue/tracking.h"
#include "gpgpu/functions/correlation.h"
#include "gpgpu/functions/differences.h"
#include "gpgpu/functions/morphology.h"
#include "tests/gpu/support/gpu_test.h"

namespace orx::test {
namespace {

using enum gpu::StatusKind;

void expectWrapper(const GpuSample& sample, const Lines& messages) {
  sweepGpu(sample);
  expectCpuForForeignBuffers(sample);
  Lines logged;
  for (const Failure& failure : failEachCall(sample)) {
    for (const std::string& line : failure.messages) {
      if (std::ranges::find(logged, line) == logged.end()) logged.push_back(line);
    }
  }
  EXPECT_EQ(logged, messages);
}

GpuSample separable(SeparableFilter* wrapper, SeparableFilter* reference, size_t size) {
  return [=](Sample& s) {
    const auto [width, height] = s.size();
    const auto taps = s.input<int16_t>(size), src = s.input<int16_t>(width, height);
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
    const auto history = s.inputOutput<int32_t>(width, height);
    s.call(onGpu() ? orxUpdateMotionHistoryu8s32G : orxUpdateMotionHistoryu8s32C, mask, width, height, mask.stride,
           history, history.stride, 1000, s.pick({50, INT32_MAX}));
  };
  expectWrapper(sample, {"Failed to unmap mem objects ."});
}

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
  const Shared src(6500), dst(6500);
  EXPECT_EQ(orxGpuFilterDilate3x3u8(src, 8, 8, 65536, dst, 8), 397);
  EXPECT_EQ(orxGpuFilterDilate3x3u8(src, 8, 8, 16, dst, 8), 0);
  for (const uint32_t height : {64, 65}) EXPECT_EQ(orxGpuFilterErode3x3u8(src, 100, height, 100, dst, 100), 0);
  EXPECT_EQ(cl::takeLaunches(),
            (std::vector<cl::Launch>{
                {"DilateFilter", {8, 4}}, {"FilterErode3x3u8C_small", {64, 64}}, {"FilterErode3x3u8C", {64, 32}}}));
}

TEST(Filters, DilationReportsFailures) {
  const auto sample = [](Sample& s) {
    const auto src = s.input<uint8_t>(8, 8), dst = s.output<uint8_t>(8, 8);
    s.call(orxGpuFilterDilate3x3u8, src, 8, 8, src.stride, dst, dst.stride);
  };
  const Lines messages = expectStatusKind(failEachCall(sample), kMapBackOne);
  ASSERT_EQ(messages.size(), 8u);
  EXPECT_EQ(messages[6], "Failed to setup dilate kernel argments 5.");
  EXPECT_EQ(messages[7], "Failed to run Dilate kernel!");
}

}  // namespace
}  // namespace orx::test
