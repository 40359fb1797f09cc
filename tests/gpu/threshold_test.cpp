/*
 * Checks which calls the threshold's host function refuses, which kernel and range a width leads
 * to, and what failing driver calls do. Pixels are compared with fixed values or the CPU body, and
 * the launches recorded by the OpenCL layer show what really ran.
 */
#include "gpgpu/functions/threshold.h"

#include "catalogue/threshold.h"
#include "tests/gpu/support/gpu_test.h"

namespace orx::test {
namespace {

TEST(Threshold, WorksInPlaceBelowOneTileAndAbove255) {
  const Shared image(std::vector<uint8_t>{0, 254, 255});
  EXPECT_EQ(orxGpuFilterThresholdu8(image, 1, 3, 1, image, 1, -1), 397);
  EXPECT_EQ(orxGpuFilterThresholdu8(image, 1, 1, 65536, image, 65536, 1), 397);
  EXPECT_EQ(orxGpuFilterThresholdu8(image, 1, 3, 1, image, 1, 256), 0);
  // At 256, 254 goes to 0 while 255 stays. The two refused calls changed nothing and left no
  // launch.
  EXPECT_EQ(image.values(), (std::vector<uint8_t>{0, 0, 255}));
  EXPECT_EQ(cl::takeLaunches(), (std::vector<cl::Launch>{{"Threshold_2", {1, 1}}}));
}

TEST(Threshold, TheWidthChoosesTheTiles) {
  const Shared src(Picture<uint8_t>::random(33, 20).pixels), dst(33 * 20);
  EXPECT_EQ(orxGpuFilterThresholdu8(src, 32, 20, 33, dst, 33, 100), 0);
  EXPECT_EQ(orxGpuFilterThresholdu8(src, 33, 20, 33, dst, 33, 100), 0);
  // 32 / 16 = 2 tiles across, and 20 rows need 2. A width of 33 takes tiles of two: 16 across and
  // 10 down.
  EXPECT_EQ(cl::takeLaunches(), (std::vector<cl::Launch>{{"Threshold_16", {2, 2}}, {"Threshold_2", {16, 10}}}));
  Picture<uint8_t> expected(33, 20);
  orxFilterThresholdu8C(src, 33, 20, 33, expected, 33, 100);
  EXPECT_TRUE(dst.values() == expected.pixels);
}

TEST(Threshold, ReportsFailuresAndDoesNotRetryOnTheCpu) {
  std::vector<Failure> failures = failEachCall([](Sample& s) {
    s.call(orxGpuFilterThresholdu8, s.input<uint8_t>(640), 32, 20, 32, s.output<uint8_t>(640), 32, 100);
  });
  const auto firstArgument = std::ranges::find(failures, "clSetKernelArg", &Failure::call);
  ASSERT_NE(firstArgument, failures.end());
  EXPECT_EQ(firstArgument->result, 397);
  const int number = firstArgument - failures.begin();
  // Its status is 397, unlike the others, which are checked together.
  failures.erase(firstArgument);
  const Lines messages = expectStatusKind(failures, gpu::StatusKind::kLateRaw);
  ASSERT_EQ(messages.size(), 8u);
  EXPECT_EQ(messages[6], "Failed to setup threshold kernel argments 6.");

  const Shared src(16, uint8_t{200}), dst(16);
  cl::failCall(number);
  orxFilterThresholdu8G(src, 16, 1, 16, dst, 16, 100);
  // 200 is above the threshold of 100, so this 0 shows that no CPU pass filled the output.
  EXPECT_EQ(dst[0], 0);
}

}  // namespace
}  // namespace orx::test
