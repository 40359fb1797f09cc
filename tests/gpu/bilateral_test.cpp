// The bilateral filter, which works on image objects and takes any memory. Its wrapper is also swept with the
// bilateral family's sample.
#include "gpgpu/functions/bilateral.h"

#include "catalogue/bilateral.h"
#include "tests/gpu/support/gpu_test.h"
#include "tests/runtime/tracing.h"

namespace orx::test {
namespace {

const GpuRule kAnyMemory("BilateralFilter5x5u8", {.takesAnyMemory = true});

int32_t bilateralOnCpu(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                       uint32_t dstStride) {
  orxBilateralFilter5x5u8C(src, width, height, srcStride, dst, dstStride);
  return 0;
}

// Each buffer ends with its last row's pixels, and a narrower destination stride than the source's is no harm.
void bilateralSample(Sample& s) {
  const auto [width, height] = s.size({8, 8});
  const auto src = s.input<uint8_t>(width, height, {.strideStep = 4});
  const auto dst = s.output<uint8_t>(width, height, {.stride = s.pick({0u, uint32_t(width)})});
  dst.tolerate({.absolute = 1}, "the GPU sums with relaxed arithmetic");
  s.call(onGpu() ? orxGpuBilateralFilter5x5u8 : bilateralOnCpu, src, width, height, src.stride, dst, dst.stride);
}

TEST(Bilateral, HostFunctionIsRightWithinOneLevel) { sweepGpu(bilateralSample); }

// A step of 90 to 110 keeps its edge, and the frame is pulled towards black. Plain memory does as well.
TEST(Bilateral, KeepsAnEdgeAndDarkensTheFrame) {
  Picture<uint8_t> step = Picture<uint8_t>::from(12, 12, [](Index x, Index) { return x < 6 ? 90 : 110; });
  const Shared src(step.pixels);
  const Shared dst(144);
  EXPECT_EQ(orxGpuBilateralFilter5x5u8(src, 12, 12, 12, dst, 12), 0);
  const std::vector<int> inner = {84, 90, 90, 90, 90, 95, 105, 110, 110, 110, 110, 106};
  const std::vector<int> top = {76, 83, 84, 84, 84, 89, 101, 106, 106, 106, 106, 102};
  for (uint32_t y : {0u, 2u, 5u, 9u}) {
    for (uint32_t x = 0; x < 12; ++x) EXPECT_NEAR(dst[12 * y + x], y == 0 ? top[x] : inner[x], 1) << x << ", " << y;
  }
  std::vector<uint8_t> plain(144);
  EXPECT_EQ(orxGpuBilateralFilter5x5u8(step, 12, 12, 12, plain.data(), 12), 0);
  EXPECT_EQ(plain, dst.values());
  EXPECT_EQ(cl::takeLaunches(), std::vector<cl::Launch>(2, {"BilateralFilter", {3, 12}}));
}

TEST(Bilateral, WhatTheGpuRefusesRunsOnTheCpu) {
  const Picture<uint8_t> picture = Picture<uint8_t>::random(70000, 9);
  const uint32_t shapes[][4] = {{8, 8, 30, 30}, {7, 9, 8, 8}, {8, 7, 8, 8}, {8, 8, 65536, 8}, {8, 8, 8, 65536}};
  for (const auto& [width, height, srcStride, dstStride] : shapes) {
    EXPECT_EQ(orxGpuBilateralFilter5x5u8(picture, width, height, srcStride, std::vector<uint8_t>(9 * 70000).data(),
                                         dstStride),
              397);
    std::vector<uint8_t> dst(9 * 70000), expected(9 * 70000);
    orxBilateralFilter5x5u8G(picture, width, height, srcStride, dst.data(), dstStride);
    orxBilateralFilter5x5u8V(picture, width, height, srcStride, expected.data(), dstStride);
    EXPECT_TRUE(dst == expected) << width << ' ' << height << ' ' << srcStride << ' ' << dstStride;
  }
  EXPECT_EQ(cl::takeLaunches(), std::vector<cl::Launch>{});
}

// The transfers' lines are at debug priority, which is written only while tracing.
TEST(Bilateral, ReportsFailures) {
  const Tracing tracing;
  std::vector<Failure> failures = failEachCall(bilateralSample);
  Lines messages;
  for (const Failure& failure : failures) {
    const bool raw = failure.call.starts_with("clCreateImage") || failure.call.ends_with("Image");
    EXPECT_EQ(failure.result, raw ? cl::kInjectedError : cl::kInjectedError - 400) << failure.call;
    for (const std::string& message : failure.messages) messages.push_back(message);
  }
  EXPECT_EQ(messages, (Lines{"create source image objects failed.", "create dst image objects failed.",
                             "failed to write image ", "failed to read image "}));
}

}  // namespace
}  // namespace orx::test
