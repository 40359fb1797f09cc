// The Canny detectors against the reference body, which the GPU reproduces byte for byte.
#include "gpgpu/functions/canny.h"

#include "catalogue/edges.h"
#include "tests/gpu/support/gpu_test.h"
#include "tests/runtime/tracing.h"

namespace orx::test {
namespace {

using enum gpu::StatusKind;
using Detector = int32_t(const uint8_t*, uint32_t, uint32_t, uint32_t, uint8_t*, uint32_t, int32_t, int32_t);

// Gives the reference body, which returns no status, the signature of a Detector, so that
// detection can choose between the two in one expression. The constant 0 is the status that a
// successful detector must match.
int32_t reference(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                  uint32_t dstStride, int32_t low, int32_t high) {
  orxFilterCanny3x3u8C(src, width, height, srcStride, dst, dstStride, low, high);
  return 0;
}

// Noise gives short edges everywhere; the smoothed steps give long ones, on which the order of the walks shows.
GpuSample detection(Detector* detector) {
  // The detector is captured by value, since the returned sample outlives this call. onGpu is
  // asked anew on each run, so the same description drives both the GPU function and the reference
  // with the same inputs.
  return [=](Sample& s) {
    // The detectors refuse images under 8 pixels either way, so the sweep starts there.
    const auto [width, height] = s.size({.minWidth = 8, .minHeight = 8, .maxWidth = 300, .maxHeight = 200});
    const auto src = s.input<uint8_t>(width, height).within(0, s.pick<uint8_t>({255, 40, 3}));
    const auto dst = s.output<uint8_t>(width, height);
    // Taking the maximum keeps low <= high: a low of 100 with a drawn high of 40 gives 100 and
    // 100. Equal thresholds, and 0 and 255 at the ends, are therefore among the cases.
    const int32_t low = s.pick({0, 20, 64, 100, 255}), high = std::max(low, s.pick({0, 40, 128, 192, 255}));
    s.call(onGpu() ? detector : reference, src, width, height, src.stride, dst, dst.stride, low, high);
  };
}

TEST(Canny, BothChainsGiveTheReferenceResult) {
  sweepGpu(detection(orxGpuFilterCanny3x3u8V2));
  sweepGpu(detection(orxGpuFilterCanny3x3u8));
}

// Fails the OpenCL calls of each chain one at a time and compares the collected messages with a
// full list in order. The strings are matched exactly, odd wording included, so a changed log text
// or a reordered step shows here. The kernels that both chains create come first; the lists then
// part.
TEST(Canny, ChainsReportFailures) {
  const Lines common = {
      "Failed to create kernels cannyGradientFCRest.",
      "Failed to create kernels cannyFindMax.",
      "Failed to create kernels cannyLowHigh.",
      "Failed to create kernels cannyFindEdge.",
  };
  Lines four = common;
  four.insert(four.end(), {
                              "Failed to unmap canny input mem obj.",
                              "Canny Detection clSetKernelArg failed, cannyGradientFCRestKernel",
                              "Canny Detection clSetKernelArg failed, cannyFindMaxKernel",
                              "Canny Detection clSetKernelArg failed, cannyLowHighKernel",
                              "Canny Detection clSetKernelArg failed, cannyFindEdgeKernel",
                              "Canny Detection clEnqueueNDRangeKernel failed, kernelGraRest",
                              "Canny Detection clEnqueueNDRangeKernel failed, kernelMax",
                              "Canny Detection clEnqueueNDRangeKernel failed, kernelLowHigh",
                              "Canny Detection clEnqueueNDRangeKernel failed, kernelEdge",
                              "Canny Detection clEnqueueMapBuffer failed",
                          });
  // A failed wait is an OpenCL failure like any other.
  EXPECT_EQ(expectStatusKind(failEachCall(detection(orxGpuFilterCanny3x3u8V2)), kFirstError), four);

  // This chain creates two more kernels and clears its maps. The kind of status expected also
  // differs: kLateOne here, kFirstError for the four-kernel chain.
  Lines six = common;
  six.insert(six.end(), {
                            "Failed to create kernels cannyFindEdge2.",
                            "Failed to create kernels cannyFindEdge3.",
                            "Failed to unmap canny mem obj.",
                            "Canny Detection clSetKernelArg failed, cannyGradientFCRestKernel",
                            "Canny Detection clSetKernelArg failed, cannyFindMaxKernel",
                            "Canny Detection clSetKernelArg failed, cannyLowHighKernel",
                            "Canny Detection clSetKernelArg failed, cannyFindEdgeKernel",
                            "Canny Detection clSetKernelArg failed, of cannyFindEdge2Kernel",
                            "Canny Detection clSetKernelArg failed, cannyFindEdge3Kernel",
                            "Canny Detection clEnqueueNDRangeKernel failed, kernelGraRest",
                            "Canny Detection clEnqueueNDRangeKernel failed, kernelMax",
                            "Canny Detection clEnqueueNDRangeKernel failed, kernelLowHigh",
                            "Canny Detection clEnqueueNDRangeKernel failed, kernelEdge",
                            "Canny Detection clEnqueueNDRangeKernel failed, kernelEdge2",
                            "Canny Detection clEnqueueNDRangeKernel failed, kernelEdge3",
                        });
  // Failures to clear the maps are debug lines, which are written only while tracing.
  EXPECT_EQ(expectStatusKind(failEachCall(detection(orxGpuFilterCanny3x3u8)), kLateOne), six);
}

TEST(Canny, TheSixKernelChainNamesTheMapThatItCouldNotClear) {
  // Must be alive during the failures, because the debug lines collected below are written only
  // while tracing.
  const Tracing tracing;
  Lines logged;
  for (const Failure& failure : failEachCall(detection(orxGpuFilterCanny3x3u8))) {
    // Keeps the messages of failed mappings and drops the rest. Six lines numbered 0 to 5 show
    // that each map is cleared by a mapping of its own, in order.
    if (failure.call == "clEnqueueMapBuffer")
      logged.insert(logged.end(), failure.messages.begin(), failure.messages.end());
  }
  EXPECT_EQ(logged, (Lines{"Failed to create buffer 0", "Failed to create buffer 1", "Failed to create buffer 2",
                           "Failed to create buffer 3", "Failed to create buffer 4", "Failed to create buffer 5"}));
}

// The working thresholds are the reference's single-precision products, also where one rounds up to the next
// multiple of 65536 that the exact product stays below. Here the row maxima hold one gradient, |dx| << 8 | |dy|.
TEST(Canny, ThresholdsRoundAsTheReference) {
  struct Case {
    uint16_t gradient;
    int32_t level;
  };
  // Ordinary and extreme cases: no gradient, the largest one, a zero level, a level far above 255,
  // and a negative level, which counts as 0.
  std::vector<Case> cases = {{0, 255}, {255 << 8 | 255, 255}, {3 << 8 | 4, 0}, {100, 1000}, {17 << 8, -5}};
  const size_t plain = cases.size();
  // Looks for gradients and levels where single precision and exact arithmetic disagree. Swapping
  // dx and dy leaves the squared sum unchanged, so dy stops at dx. The limit of eight is tested
  // only when dx advances.
  for (uint32_t dx = 1; dx < 256 && cases.size() < plain + 8; ++dx) {
    for (uint32_t dy = 0; dy <= dx; ++dy) {
      for (int32_t level = 1; level < 256; ++level) {
        const uint32_t squared = dx * dx + dy * dy;
        // Scaling by 2^-8 is exact, and both squares fit the 24 bits of a float, at most 65025 and
        // 130050. Only the final multiplication rounds, so any difference from the integer result
        // comes from that one step.
        const float product = (float(level * level) * 0x1p-8f) * (float(squared) * 0x1p-8f);
        // Needs 64 bits: 65025 x 130050 is about 8.46 billion, beyond uint32_t. The multiplication
        // is done before the shift, which drops the same factor of 65536 that the two scalings
        // remove.
        if (uint64_t(product) != uint64_t(level * level) * squared >> 16)
          cases.push_back({uint16_t(dx << 8 | dy), level});
      }
    }
  }
  // Guards against an empty search: without these eight the loop below would test no rounding at
  // all.
  ASSERT_EQ(cases.size(), plain + 8);
  for (const Case& c : cases) {
    // Unpacks the two bytes: 3 << 8 | 4 gives 9 + 16 = 25.
    const uint32_t squared = (c.gradient >> 8) * (c.gradient >> 8) + (c.gradient & 255) * (c.gradient & 255);
    const int32_t level = std::max(c.level, 0);
    const auto expected = uint32_t(std::floor((float(level * level) * 0x1p-8f) * (float(squared) * 0x1p-8f)));
    // Only the middle of the five rows may count, as two rows at each end are border. They hold
    // the largest possible value, so reading one by mistake would raise both thresholds in the
    // cases with a smaller gradient.
    const uint16_t rows[5] = {0xffff, 0xffff, c.gradient, 0xffff, 0xffff};
    uint32_t low = 0, high = 0;
    gpu::HostCall call("", kFirstError);
    const cl_kernel kernel = call.createKernel(gpu::Program::CannyLowHighV2);
    const cl_mem maxima = call.borrowBuffer(sizeof rows), lo = call.borrowBuffer(4), hi = call.borrowBuffer(4);
    call.write(maxima, rows, sizeof rows);
    // The low threshold takes the level under test and the high one a fixed 255, so one launch
    // checks both results against the same gradient.
    call.setArguments(kernel, {}, maxima, lo, hi, cl_float(c.level), cl_float(255), cl_ushort(5));
    call.enqueue(kernel, {.global = {1}});
    call.read(lo, &low, 4);
    call.read(hi, &high, 4);
    // Covers all steps since the HostCall was made. It comes before the comparisons, since a
    // failed step could leave low and high at their initial 0.
    ASSERT_EQ(call.finish(), 0);
    EXPECT_EQ(low, expected) << c.gradient << " at " << c.level;
    EXPECT_EQ(high, uint32_t(std::floor((255.f * 255.f * 0x1p-8f) * (float(squared) * 0x1p-8f))));
  }
}

// Checks the function's hold on its record: six maps go into slots 1 to 6, and slot 0 belongs to
// the caller. The census of live OpenCL objects shows leaks, so it is taken before anything is
// created.
TEST(Canny, CreatesSixMapsOrNone) {
  const cl::Census before = cl::census();
  cl_mem record[7] = {};
  // Not a real object, only a recognizable value; it is compared and never released.
  const auto marker = reinterpret_cast<cl_mem>(uintptr_t{1});
  record[0] = marker;
  ASSERT_EQ(_gpuCannyCreateMemObj(record, &gpu::bundle(), 100, 10), 0);
  EXPECT_EQ(record[0], marker);
  EXPECT_EQ(cl::census()["memory objects"], before.at("memory objects") + 6);
  // Returns the census to its starting point, on which the final comparison relies.
  for (int i = 0; i < 6; ++i) clReleaseMemObject(record[i + 1]);
  // The creation of the third fails.
  cl::failCall(2);
  // The status is the injected OpenCL error lowered by 400.
  EXPECT_EQ(_gpuCannyCreateMemObj(record, &gpu::bundle(), 100, 10), cl::kInjectedError - 400);
  // Ends the injection, so that no later call fails.
  cl::failCall(-1);
  // The two maps made before the failure must have been released again.
  EXPECT_EQ(cl::census(), before);
}

TEST(Canny, RefusalsAndRanges) {
  const Shared src(64 * 64), dst(64 * 64);
  for (Detector* detector : {orxGpuFilterCanny3x3u8V2, orxGpuFilterCanny3x3u8}) {
    // Width, height, source stride, destination stride and status. The first row is the smallest
    // image accepted. The others break one rule each: width or height under 8, a source stride
    // below the width, and a stride of 65536 on either side.
    const std::tuple<uint32_t, uint32_t, uint32_t, uint32_t, int32_t> cases[] = {
        {8, 8, 8, 8, 0},   {7, 8, 8, 8, 397},     {8, 7, 8, 8, 397},
        {9, 8, 8, 9, 397}, {8, 8, 65536, 8, 397}, {8, 8, 8, 65536, 397},
    };
    for (const auto& [width, height, srcStride, dstStride, status] : cases) {
      EXPECT_EQ(detector(src, width, height, srcStride, dst, dstStride, 20, 40), status)
          << width << " x " << height << ", strides " << srcStride << ", " << dstStride;
    }
    // Pointers that do not start their shared buffer get a different status, 396, even at an
    // offset of 16 bytes. The launches below show just one run per detector, so the refused calls
    // never reached a kernel.
    EXPECT_EQ(detector(src, 8, 8, 8, dst + 1, 8, 20, 40), 396);
    EXPECT_EQ(detector(src + 16, 8, 8, 8, dst, 8, 20, 40), 396);
  }
  // Four pixels a work-item, over the rows that each step needs.
  EXPECT_EQ(cl::takeLaunches(), (std::vector<cl::Launch>{{"CannyGradientFCRestV2", {1, 4}},
                                                         {"CannyFindMaxV2", {4}},
                                                         {"CannyLowHighV2", {1}},
                                                         {"CannyFindEdgeV2", {2, 6}},
                                                         {"CannyGradientFCRest", {8, 8}},
                                                         {"CannyFindMax", {4}},
                                                         {"CannyLowHigh", {1}},
                                                         {"CannyFindEdge", {8, 8}},
                                                         {"CannyFindEdge2", {1}},
                                                         {"CannyFindEdge3", {8, 8}}}));
}

TEST(Canny, TheWrapperRunsOnTheGpuOrElseTheCpu) {
  const auto sample = [](Sample& s) {
    // Starts below the 8 x 8 minimum on purpose, so that the sweep also takes the path where the
    // wrapper falls back to the CPU.
    const auto [width, height] = s.size({.minWidth = 5, .minHeight = 3, .maxWidth = 200, .maxHeight = 100});
    const auto src = s.input<uint8_t>(width, height), dst = s.output<uint8_t>(width, height);
    s.call(onGpu() ? orxFilterCanny3x3u8G : orxFilterCanny3x3u8C, src, width, height, src.stride, dst, dst.stride,
           s.pick({10, 60}), s.pick({60, 200}));
  };
  // Below 8 x 8 the GPU refuses and the CPU runs.
  sweepGpu(sample);
  expectCpuForForeignBuffers(sample);
  // The returned failures are not inspected; their statuses and messages are checked for the
  // detectors themselves above.
  failEachCall(sample);
}

// A vertical step, whose edge the walks follow from top to bottom; the thresholds select its strength.
TEST(Canny, FindsAStepEdge) {
  constexpr uint32_t kWidth = 16, kHeight = 12;
  std::vector<uint8_t> step(kWidth * kHeight);
  for (uint32_t i = 0; i < step.size(); ++i) step[i] = i % kWidth < 8 ? 10 : 200;
  const Shared src(step);
  // Filled with 7, which is neither edge nor background, so a pixel that the detector fails to
  // write is noticed, in the border too.
  const Shared<uint8_t> dst(kWidth * kHeight, 7);
  ASSERT_EQ(orxGpuFilterCanny3x3u8V2(src, kWidth, kHeight, kWidth, dst, kWidth, 50, 100), 0);
  const std::vector<uint8_t> edges = dst.values();
  for (uint32_t y = 0; y < kHeight; ++y) {
    for (uint32_t x = 0; x < kWidth; ++x) {
      // The smoothed step rises over columns 7 to 9, most steeply into column 8.
      const bool edge = y >= 2 && y < kHeight - 2 && x == 8;
      // Rows 2 to 9 hold 255 in column 8. The two rows at the top and bottom must be 0 throughout,
      // although the step runs through them.
      EXPECT_EQ(edges[y * kWidth + x], edge ? 255 : 0) << x << ", " << y;
    }
  }
}

}  // namespace
}  // namespace orx::test
