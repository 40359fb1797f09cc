// What needs no OpenCL driver: the reports, the program table, small helpers, and a stopped engine.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/smoothing.h"
#include "gpgpu/engine/caches.h"
#include "gpgpu/engine/memory.h"
#include "gpgpu/engine/programs.h"
#include "gpgpu/engine/reports.h"
#include "gpgpu/engine/work_groups.h"
#include "gpgpu/functions/smoothing.h"
#include "tests/runtime/tracing.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

TEST(Reports, AreOneLineEach) {
  const Tracing tracing;
  LogCapture log;
  tzxGpuError(-5, "label", "a\nb\r%d", "file", 12, 34);
  tzxGpuMessage("%s\n", "file", 7, "text");
  // A long message keeps its first 1023 characters, whatever the prefix takes.
  const std::string message(2000, 'x'), kept(1023, 'x'), file(300, 'f');
  orxGpuLibLog("%s", message.c_str());
  tzxGpuError(-400, "label", "%s", file.c_str(), 123456, message.c_str());
  const Lines lines = log.take();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "E/: Error -5 on file:12: a b 34");
  EXPECT_EQ(lines[1], "D/: file:7: text ");
  EXPECT_EQ(lines[2], "D/: orxGpuLibLog: " + kept);
  EXPECT_EQ(lines[3], "E/: Error -400 on " + file + ":123456: " + kept);
  EXPECT_EQ(spaceAllOfChar(nullptr, 'x'), 0u);
}

TEST(ProgramTable, EachProgramHoldsItsOwnKernelAndNoOther) {
  _gpuInitKernelNameAndBuildOpt();
  for (int k = 0; k < 110; ++k) {
    const std::string text(kernelBuffer[k], kernelLength[k]), name = kernelName[k];
    EXPECT_NE(text.find("kernel void " + name + "("), std::string::npos) << name;
    EXPECT_EQ(text.find("kernel void"), text.rfind("kernel void")) << name;
    EXPECT_EQ(kernelBuildOpt[k], k == 7 ? 0u : k == 49 || k == 51 || k == 54 ? 1u : 2u) << name;
  }
  EXPECT_STREQ(kernelName[58], "Gaussian3x3u8");
  EXPECT_STREQ(kernelName[109], "remapRGBA8888NNu8");
}

TEST(ProgramTable, OptionStringsAndPathsAreBounded) {
  const std::string expected = " -cl-fast-relaxed-math -cl-finite-math-only";
  EXPECT_EQ(_gpuGetBuildOptionLen(0), 0);
  EXPECT_EQ(_gpuGetBuildOptionLen(0xe01), std::ssize(expected) + 1);
  EXPECT_LE(_gpuGetBuildOptionLen(0x3ff), 256);
  for (int32_t size : {1, 10, 44}) {
    const GuardedMemory memory(size, 1, GuardSide::kAfter);
    char* const options = reinterpret_cast<char*>(memory.data());
    _gpuGetBuildOptionStr(0xe01, options, size);
    EXPECT_EQ(options, expected.substr(0, size - 1));
  }
  EXPECT_EQ(_gpuLoadKernelFile(1, std::string(5000, 'x').c_str()).contents, nullptr);
  EXPECT_EQ(_gpuLoadKernelFile(0, "missing").contents, nullptr);
}

TEST(WorkGroups, FollowTheirTables) {
  const uint32_t cases[][4] = {{0, 1, 1, 2},   {3, 1, 1, 2},   {4, 2, 2, 4},   {5, 2, 2, 8},   {8, 4, 2, 8},
                               {9, 4, 2, 16},  {12, 3, 4, 16}, {16, 4, 4, 16}, {17, 4, 4, 32}, {24, 6, 4, 32},
                               {47, 8, 4, 32}, {63, 6, 8, 32}, {64, 8, 8, 64}, {999, 8, 8, 64}};
  for (const auto& [n, x, y, line] : cases) {
    uint32_t shape[2];
    uint64_t size;
    _gpuSetLocalWorkSize(n, &shape[0], &shape[1]);
    _gpuCreateGroupSize1D(n, &size);
    EXPECT_TRUE(shape[0] == x && shape[1] == y && size == line) << n;
  }
  uint64_t x = 16, y = 8;
  EXPECT_EQ(_gpuCreateGroupSize2D(64, &x, &y), 0);
  EXPECT_EQ(x, 8u);
  y = 128;
  EXPECT_EQ(_gpuCreateGroupSize2D(64, &x, &y), -1);
}

TEST(StoppedEngine, RefusesEverythingAndWrappersUseTheCpu) {
  orxCleanUp();
  int32_t error = 7;
  EXPECT_EQ(_isGpuInitialized(), 0u);
  EXPECT_EQ(_gpuCreateKernel(58, &error), nullptr);
  EXPECT_EQ(error, 7);
  EXPECT_EQ(orxGpuMemAlloc(64, 16), nullptr);
  EXPECT_EQ(orxGpuMemFree(&error), -1);
  EXPECT_EQ(_gpuGetBufferObjectFromCache(64).object, nullptr);
  EXPECT_EQ(_gpuInitBufferObjectCache(), -1);

  const auto src = Picture<uint8_t>::random(16, 16);
  Picture<uint8_t> dst(16, 16), expected(16, 16);
  EXPECT_EQ(orxGpuFilterGaussian3x3u8(src, 16, 16, 16, dst, 16, 1), 397);
  const Tracing tracing;
  LogCapture log;
  orxFilterGaussian3x3u8G(src, 16, 16, 16, dst, 16, 1);
  orxFilterGaussian3x3u8C(src, 16, 16, 16, expected, 16, 1);
  EXPECT_EQ(dst, expected);
  EXPECT_EQ(log.take(),
            Lines{"D/: orxGpuLibLog: Warning: input/output buffers not allocated by orxMemAlloc(). Will try CPU."});
}

}  // namespace
}  // namespace orx::test
