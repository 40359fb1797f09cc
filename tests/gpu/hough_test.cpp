// The Hough detectors on the GPU, against the reference bodies.
#include "gpgpu/functions/hough.h"

#include <cmath>

#include "catalogue/hough.h"
#include "cpu/hough/circles.h"
#include "support/arithmetic.h"
#include "tests/gpu/support/gpu_test.h"

namespace orx::test {
namespace {

// Whether the CPU's planes, which follow the stride and come after the votes, fit the work buffer of 16 bytes a
// pixel. The GPU's follow the width and need no votes there, so it has room whenever the CPU has.
bool cpuHasRoom(uint32_t width, uint32_t height, uint32_t stride) {
  const size_t votes = 4 * size_t{width + 2} * (height + 2) + 16;
  const size_t edges = roundUp<size_t>(stride, 16) * height, gradients = 4 * roundUp<size_t>(2 * stride, 16) * height;
  return votes + edges + gradients <= 16 * size_t{width} * height;
}

// The family's sample lets the CPU columns differ in their Canny thresholds, which the GPU rounds as the reference.
// Radii rounded to even differ from the reference only at a distance of n + 0.5, which the roots of the squared
// distances of pixel centres, whole numbers and a half, reach only beyond radii of about 3000. Odd widths and padded
// rows are taken as far as the CPU has room for them; where it has none, it gives up and the GPU does not.
void circleSample(Sample& s) {
  const auto [width, height] = s.size({.minWidth = 16, .minHeight = 12, .maxWidth = 640});
  uint32_t stride = width + s.pick({0u, 8u, 3u, 24u});
  while (stride > width && !cpuHasRoom(width, height, stride)) --stride;
  const uint32_t used = cpuHasRoom(width, height, stride) ? width : width / 16 * 16;
  const auto src = s.input<uint8_t>(width, height, {.stride = stride});
  const uint32_t maxCircle = s.pick({10, 3, 1, 0});
  const auto circles = s.output<orxCircle>(std::max(maxCircle, 1u));
  const auto count = s.output<uint32_t>(1);
  const auto data = s.work<uint32_t>(4 * used * height);
  const int32_t minDist = s.pick({20, 3, -1});
  const uint32_t canny = s.pick({100, 20, 255, 256}), votes = s.pick({25, 2, 6});
  const uint32_t minRadius = s.pick({10, 0, 4}), maxRadius = s.pick({60, 0, 3});
  s.mayFail("the work buffer is too small for the lists of some images");
  s.withoutScratch(WithoutScratch::kUnspecified);
  s.call(onGpu() ? orxHoughCircleu8G : orxHoughCircleu8C, src, used, height, src.stride, circles, count, maxCircle,
         minDist, canny, votes, minRadius, maxRadius, data.data);
}
const GpuRule kCircles("HoughCircleu8", {.instead = circleSample});

// Rings of the given radii around the given centres, on a flat ground.
std::vector<uint8_t> rings(uint32_t width, uint32_t height, std::initializer_list<orxCircle> circles) {
  std::vector<uint8_t> image(size_t{width} * height, 30);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      for (const orxCircle& c : circles) {
        if (std::hypot(double(x) - c.x, double(y) - c.y) <= c.radius) image[y * width + x] = 220;
      }
    }
  }
  return image;
}

struct CircleRun {
  uint32_t count;
  std::vector<orxCircle> circles;
};

CircleRun detect(const uint8_t* src, uint32_t width, uint32_t height, uint32_t maxCircle, uint32_t accThreshold,
                 void (*detector)(const uint8_t*, uint32_t, uint32_t, uint32_t, orxCircle*, uint32_t*, uint32_t,
                                  int32_t, uint32_t, uint32_t, uint32_t, uint32_t, void*) = orxGpuHoughCircleu8,
                 uint32_t stride = 0) {
  const Shared<uint32_t> data(4 * size_t{width} * height);
  const Shared<orxCircle> circles(std::max(maxCircle, 1u), orxCircle{-1, -1, -1});
  const Shared<uint32_t> count(1, 99);
  detector(src, width, height, stride ? stride : width, circles, count, maxCircle, 10, 100, accThreshold, 5, 30, data);
  return {count.values()[0], circles.values()};
}

TEST(HoughCircles, FindsADrawnDisc) {
  // An odd width, which the GPU column of the entry never sees.
  constexpr uint32_t kWidth = 97, kHeight = 72;
  const Shared src(rings(kWidth, kHeight, {{48, 36, 14}}));
  cl::takeLaunches();
  const CircleRun found = detect(src, kWidth, kHeight, 10, 8);
  std::set<std::string> kernels;
  for (const cl::Launch& launch : cl::takeLaunches()) kernels.insert(launch.kernel);
  EXPECT_EQ(kernels, (std::set<std::string>{"CannyGradientFCRestV2", "CannyFindMaxV2", "CannyLowHighV2",
                                            "CannyFindEdgeV2", "HoughCirclePack", "HoughCirclePackBottomLines",
                                            "HoughCircleAccumulate", "HoughCircleLocalMaxSearch"}));
  ASSERT_EQ(found.count, 1u);
  EXPECT_EQ(std::make_tuple(found.circles[0].x, found.circles[0].y, found.circles[0].radius),
            std::make_tuple(48, 36, 14));
}

// Two discs give more candidates, whose order among equal votes and whose suppression match the CPU's.
TEST(HoughCircles, ListsCandidatesInTheCpusOrder) {
  constexpr uint32_t kWidth = 96, kHeight = 72;
  const Shared src(rings(kWidth, kHeight, {{30, 28, 12}, {70, 44, 18}}));
  const CircleRun gpu = detect(src, kWidth, kHeight, 10, 8),
                  cpu = detect(src, kWidth, kHeight, 10, 8, orxHoughCircleu8C);
  ASSERT_EQ(gpu.count, cpu.count);
  EXPECT_GT(gpu.count, 2u);
  for (uint32_t i = 0; i < gpu.count; ++i) {
    EXPECT_EQ(std::tie(gpu.circles[i].x, gpu.circles[i].y, gpu.circles[i].radius),
              std::tie(cpu.circles[i].x, cpu.circles[i].y, cpu.circles[i].radius));
  }
}

TEST(HoughCircles, ReachesTheLimitsOfItsLists) {
  constexpr uint32_t kWidth = 64, kHeight = 48;
  const Shared src(rings(kWidth, kHeight, {{30, 24, 12}}));
  // A count of 0 asks for no circle, and none is written.
  const CircleRun none = detect(src, kWidth, kHeight, 0, 4);
  EXPECT_EQ(none.count, 0u);
  EXPECT_EQ(none.circles[0].x, -1);
  EXPECT_EQ(detect(src, kWidth, kHeight, 1, 4).count, 1u);
  // Without edges the call ends after the edge pixels have been counted, and still reports no circle.
  const Shared<uint8_t> flat(kWidth * kHeight, 77);
  EXPECT_EQ(detect(flat, kWidth, kHeight, 10, 4).count, 0u);
}

TEST(HoughCircles, SmallWorkGroupsAndPartialRowBlocks) {
  constexpr uint32_t kWidth = 64, kHeight = 47;
  const Shared src(rings(kWidth, kHeight, {{30, 24, 12}}));
  const CircleRun cpu = detect(src, kWidth, kHeight, 10, 4, orxHoughCircleu8C);
  ASSERT_GT(cpu.count, 0u);
  const auto launchOf = [](const std::string& name) {
    for (const cl::Launch& launch : cl::takeLaunches()) {
      if (launch.kernel == name) return launch;
    }
    return cl::Launch{};
  };
  for (const size_t limit : {8, 16, 256}) {
    SCOPED_TRACE(limit);
    cl::device().workGroupLimit = limit;
    cl::takeLaunches();
    const CircleRun gpu = detect(src, kWidth, kHeight, 10, 4);
    EXPECT_EQ(gpu.count, cpu.count);
    for (uint32_t i = 0; i < std::min(gpu.count, cpu.count); ++i) {
      EXPECT_EQ(gpu.circles[i].radius, cpu.circles[i].radius);
      EXPECT_EQ(gpu.circles[i].x, cpu.circles[i].x);
    }
    const cl::Launch accumulate = launchOf("HoughCircleAccumulate");
    EXPECT_EQ(accumulate.local, (limit < 16 ? std::vector<size_t>{limit, 1} : std::vector<size_t>{16, limit / 16}));
  }
  // 256 items a group give blocks of 10 rows; the 7 rows left go to the other packing kernel.
  cl::takeLaunches();
  detect(src, kWidth, kHeight, 10, 4);
  const std::vector<cl::Launch> launches = cl::takeLaunches();
  EXPECT_NE(std::ranges::find(launches, cl::Launch{"HoughCirclePack", {16, 40}, {16, 10}}), launches.end());
  EXPECT_NE(std::ranges::find(launches, cl::Launch{"HoughCirclePackBottomLines", {16, 7}, {16, 7}}), launches.end());
}

// What the GPU cannot hold, in 16-bit sizes or in the work buffer, runs on the CPU.
TEST(HoughCircles, TheWrapperLeavesToTheCpuWhatTheGpuRefuses) {
  struct Case {
    uint32_t width, height, cannyThreshold, maxRadius;
    size_t dataOffset;
  };
  const Case cases[] = {
      {7, 40, 100, 30, 0}, {40, 7, 100, 30, 0}, {40, 40, 256, 30, 0}, {40, 40, 100, 70000, 0}, {40, 40, 100, 30, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    const Shared src(rings(c.width, c.height, {{20, 20, 8}}));
    const Shared<uint32_t> data(4 * c.width * c.height + 4);
    void* const work = reinterpret_cast<uint8_t*>(static_cast<uint32_t*>(data)) + c.dataOffset;
    std::vector<orxCircle> expected(4);
    uint32_t expectedCount = 0;
    {
      const LogCapture ignored;
      orxHoughCircleu8C(src, c.width, c.height, c.width, expected.data(), &expectedCount, 4, 3, c.cannyThreshold, 4, 2,
                        c.maxRadius, work);
    }
    const Shared<orxCircle> circles(4);
    const Shared<uint32_t> count(1, 99);
    cl::takeLaunches();
    {
      const LogCapture ignored;
      orxGpuHoughCircleu8(src, c.width, c.height, c.width, circles, count, 4, 3, c.cannyThreshold, 4, 2, c.maxRadius,
                          work);
      EXPECT_EQ(count.values()[0], 0u);
      orxHoughCircleu8G(src, c.width, c.height, c.width, circles, count, 4, 3, c.cannyThreshold, 4, 2, c.maxRadius,
                        work);
    }
    EXPECT_EQ(cl::takeLaunches(), std::vector<cl::Launch>{});
    EXPECT_EQ(count.values()[0], expectedCount);
  }
}

// Canny writes its edges into the work buffer, so a work buffer of plain memory sends the call to the CPU.
TEST(HoughCircles, TheWrapperNeedsTheWorkBufferOnTheGpuToo) {
  constexpr uint32_t kWidth = 64, kHeight = 48;
  const Shared src(rings(kWidth, kHeight, {{30, 24, 12}}));
  std::vector<uint32_t> data(4 * kWidth * kHeight);
  std::vector<orxCircle> circles(4, orxCircle{-1, -1, -1}), expected = circles;
  uint32_t count = 99, expectedCount = 99;
  orxHoughCircleu8C(src, kWidth, kHeight, kWidth, expected.data(), &expectedCount, 4, 10, 100, 8, 5, 30, data.data());
  ASSERT_GT(expectedCount, 0u);
  cl::takeLaunches();
  orxHoughCircleu8G(src, kWidth, kHeight, kWidth, circles.data(), &count, 4, 10, 100, 8, 5, 30, data.data());
  EXPECT_EQ(cl::takeLaunches(), std::vector<cl::Launch>{});
  ASSERT_EQ(count, expectedCount);
  for (uint32_t i = 0; i < count; ++i) {
    EXPECT_EQ(std::tie(circles[i].x, circles[i].y, circles[i].radius),
              std::tie(expected[i].x, expected[i].y, expected[i].radius));
  }
}

// The GPU's planes follow the width, the CPU's the stride: rows padded to three widths leave the CPU no room, and
// the GPU finds what the CPU finds in the same image without padding.
TEST(HoughCircles, PaddedRowsThatTheCpuHasNoRoomFor) {
  constexpr uint32_t kWidth = 64, kHeight = 48, kStride = 3 * kWidth;
  const std::vector<uint8_t> disc = rings(kWidth, kHeight, {{30, 24, 12}});
  std::vector<uint8_t> padded(kStride * kHeight, 30);
  for (uint32_t y = 0; y < kHeight; ++y) std::copy_n(&disc[y * kWidth], kWidth, &padded[y * kStride]);
  const Shared src(padded), packed(disc);
  {
    LogCapture log;
    EXPECT_EQ(detect(src, kWidth, kHeight, 4, 8, orxHoughCircleu8C, kStride).count, 0u);
    EXPECT_FALSE(log.take().empty());
  }
  const CircleRun cpu = detect(packed, kWidth, kHeight, 4, 8, orxHoughCircleu8C);
  cl::takeLaunches();
  const CircleRun gpu = detect(src, kWidth, kHeight, 4, 8, orxHoughCircleu8G, kStride);
  EXPECT_FALSE(cl::takeLaunches().empty());
  ASSERT_GT(cpu.count, 0u);
  ASSERT_EQ(gpu.count, cpu.count);
  for (uint32_t i = 0; i < gpu.count; ++i) {
    EXPECT_EQ(std::tie(gpu.circles[i].x, gpu.circles[i].y, gpu.circles[i].radius),
              std::tie(cpu.circles[i].x, cpu.circles[i].y, cpu.circles[i].radius));
  }
}

// Every pixel an edge with a gradient: the packing counts all of them but keeps half, and the count is refused.
TEST(HoughCircles, ThePackedCountIsCheckedAgainstTheList) {
  constexpr uint32_t kSide = 16, kAccColumns = kSide + 2;
  std::vector<uint8_t> edges(kSide * kSide, 255);
  std::vector<int16_t> dx(kSide * kSide, 3), dy(kSide * kSide, -4);
  void* const maps[] = {edges.data(), dx.data(), dy.data()};
  std::vector<int16_t> points(kSide * kSide * 2, -1);
  uint32_t packed = 0;
  const HoughCircleTargets targets = {points.data(), &packed, nullptr};
  ASSERT_EQ(GPUResourcesInit_HoughCircle(kSide, kSide, kAccColumns, kSide, kSide, kSide), 1);
  ASSERT_EQ(GPUCopyDataKernelSet_HoughCircle(0, 0, kSide, kSide, kSide, 2 * kSide, maps), 1);
  ASSERT_EQ(GPUEnqueue_HoughCircle_PixPack(kSide, kSide, kAccColumns, kSide, kSide, kSide, 2 * kSide, 2, 8, 0), 1);
  testing::internal::CaptureStdout();
  EXPECT_EQ(GPUGetResults_HoughCircle(5, &targets, 0, kSide, kSide, kAccColumns), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Number of packed coordinates retuened when reading buffer CL_BUFFER_HOUGH_CIRCLE_PACKED_COUNTER was too "
            "high (=256). Aborting.\n");
  EXPECT_EQ(packed, 256u);
  EXPECT_EQ(points[0], -1);  // Nothing is read after a refused count.

  // A call of the detector gives the steps' objects back.
  const Shared<uint8_t> flat(16 * 16, 9);
  detect(flat, 16, 16, 4, 4);
}

TEST(HoughCircles, EveryFailureEndsWithoutCircles) {
  const auto sample = [](Sample& s) {
    const auto src = s.input<uint8_t>(40, 32);
    const auto circles = s.output<orxCircle>(4);
    const auto count = s.output<uint32_t>(1);
    const auto data = s.work<uint32_t>(4 * 40 * 32);
    s.call(onGpu() ? orxGpuHoughCircleu8 : orxHoughCircleu8C, src, 40, 32, src.stride, circles, count, 4, 3, 40, 3, 2,
           20, data.data);
  };
  const Lines logged = distinctMessages(failEachCall(sample));
  const Lines some = {
      "Failed creating kernel HoughCircle_Pack. ",
      "Failed creating kernel HoughCircle_LocalMaxSearch. ",
      "Failed to create kernels cannyGradientFCRest.",
      "Failed mapping buffer CL_BUFFER_HOUGH_CIRCLE_DY into host memory. ",
      "Failed copying into buffer CL_BUFFER_HOUGH_CIRCLE_NUM_LOCMAX_COORDS. ",
      "Failed setting kernel KERNEL_HOUGH_CIRCLE_LOCAL_MAX_SEARCH argument 4. ",
      "Failed calling clGetKernelWorkGroupInfo for kernel KERNEL_HOUGH_CIRCLE_ACCUM. ",
      "Failed enqueueing kernel KERNEL_HOUGH_CIRCLE_PACK_BOTTOM_LINES. ",
      "Failed copying GPU buffer CL_BUFFER_HOUGH_CIRCLE_LOCMAX_COORDS_ACCUM to CPU. ",
  };
  for (const std::string& line : some) EXPECT_NE(std::ranges::find(logged, line), logged.end()) << line;
}

// The votes of the GPU's steps, on maps of random gradients, against those of the CPU's rays. Long rays move a vote
// wherever a direction is off by a 1024th, so this checks the integer rounding of the directions.
TEST(HoughCircles, DirectionsAndVotesAreTheCpus) {
  constexpr uint32_t kSide = 96, kPitch = 96, kGradPitch = 192, kAccColumns = kSide + 2, kLeast = 2, kMost = 90;
  std::vector<uint8_t> edges(kPitch * kSide);
  std::vector<int16_t> dx(kGradPitch / 2 * kSide), dy(dx.size());
  uint32_t state = 12345;
  const auto next = [&] { return (state = state * 1103515245 + 12345) >> 8; };
  // Gradients whose scaled component lies within 2^-13 of a half, where the rounding of the root and of the quotient
  // to single precision decides.
  std::vector<std::pair<int16_t, int16_t>> nearHalves;
  for (int a = 0; a <= 1020; ++a) {
    for (int b = 0; b <= 1020; ++b) {
      const double q = 1024.0 * a / std::sqrt(double(a * a + b * b));
      if (a + b > 0 && std::abs(q - std::floor(q) - 0.5) < 1.0 / 8192) nearHalves.push_back({int16_t(a), int16_t(b)});
    }
  }
  ASSERT_GT(nearHalves.size(), 100u);
  for (uint32_t i = 0; i < kSide * kSide; ++i) {
    const uint32_t x = i % kSide, y = i / kSide, cell = y * (kGradPitch / 2) + x;
    edges[y * kPitch + x] = next() % 3 ? 0 : 255;  // The packed list holds a pixel in two.
    // Whole ranges at first, then near halves, then the axes, the diagonals and the smallest gradients.
    const int16_t a = int16_t(next() % 2041) - 1020, b = int16_t(next() % 2041) - 1020, c = int16_t(next() % 5) - 2;
    const int kind = y < 32 ? 0 : y < 64 ? 4 : y % 4;
    const auto [half, other] = nearHalves[next() % nearHalves.size()];
    const int16_t sign = next() % 2 ? 1 : -1;
    dx[cell] = kind == 0 ? a : kind == 1 ? 0 : kind == 2 ? a : kind == 3 ? c : int16_t(sign * half);
    dy[cell] = kind == 0 ? b : kind == 1 ? b : kind == 2 ? int16_t(-a) : kind == 3 ? int16_t(next() % 5 - 2) : other;
  }

  const uint32_t units = gpu::bundle().computeUnits;
  std::vector<uint32_t> accumulators((kSide + 2) * kAccColumns * units);
  void* const maps[] = {edges.data(), dx.data(), dy.data()};
  const HoughCircleTargets targets = {accumulators.data(), nullptr, nullptr};
  ASSERT_EQ(GPUResourcesInit_HoughCircle(kSide, kSide, kAccColumns, kSide, kPitch, kSide), 1);
  ASSERT_EQ(GPUCopyDataKernelSet_HoughCircle(0, 0, kSide, kPitch, kSide, kGradPitch, maps), 1);
  ASSERT_EQ(
      GPUEnqueue_HoughCircle_PixPack(kSide, kSide, kAccColumns, kSide, kPitch, kSide, kGradPitch, kLeast, kMost, 0), 1);
  ASSERT_EQ(GPUEnqueue_HoughCircle_Accum(), 1);
  ASSERT_EQ(GPUGetResults_HoughCircle(6, &targets, 0, kSide, kSide, kAccColumns), 1);

  std::vector<uint32_t> expected(kSide * kSide);
  const Image<uint32_t> votes(expected.data(), kSide, kSide, 4 * kSide);
  for (uint32_t y = 0; y < kSide; ++y) {
    for (uint32_t x = 0; x < kSide; ++x) {
      const float gx = dx[y * (kGradPitch / 2) + x], gy = dy[y * (kGradPitch / 2) + x];
      if (!edges[y * kPitch + x] || (gx == 0 && gy == 0)) continue;
      const float length = std::sqrt(gx * gx + gy * gy);
      const hough::Ray ray{x << 10, y << 10, roundHalfAway<int32_t>(gx * 1024 / length),
                           roundHalfAway<int32_t>(gy * 1024 / length)};
      for (const hough::Ray& way : {ray, ray.reversed()}) hough::voteAlong(way, kLeast, kMost, votes);
    }
  }
  int differences = 0;
  for (uint32_t y = 0; y < kSide; ++y) {
    for (uint32_t x = 0; x < kSide; ++x) {
      uint32_t sum = 0;
      for (uint32_t u = 0; u < units; ++u) sum += accumulators[(u * (kSide + 2) + y + 1) * kAccColumns + x + 1];
      differences += sum != votes(x, y);
    }
  }
  EXPECT_EQ(differences, 0);

  // A call of the detector gives the steps' objects back.
  const Shared<uint8_t> flat(16 * 16, 9);
  detect(flat, 16, 16, 4, 4);
}

// ---- Lines ----

GpuSample lineSample(uint32_t least = 1) {
  return [=](Sample& s) {
    const auto [width, height] = s.size({.minWidth = least, .minHeight = least, .maxWidth = 400, .maxHeight = 300});
    const auto src = s.input<uint8_t>(width, height).within(0, s.pick({1, 255}));
    const uint32_t maxLines = s.pick({200, 7, 0});
    const auto lines = s.output<orxHoughLine>(std::max(maxLines, 1u));
    const auto count = s.output<uint32_t>(1);
    s.call(onGpu() ? orxHoughLineu8G : orxHoughLineu8C, src, width, height, src.stride,
           s.pick({2.9f, 0.f, -0.1f, 40.f}), maxLines, count, lines);
  };
}

TEST(HoughLines, TheWrapperGivesTheCpusLines) {
  sweepGpu(lineSample());
  expectCpuForForeignBuffers(lineSample());
  EXPECT_EQ(distinctMessages(failEachCall(lineSample(40))),
            (Lines{"Failed to create Hough Line32 kernel.", "Failed to create HoughLine16 kernel.",
                   "Failed un-mapping input image buffer. ", "Failed to set kernel arguments.",
                   "Failed copying into Shared Tile ID buffer. ", "Failed mapping sin table into host memory. ",
                   "Failed unmapping sin table from host memory. ", "Failed mapping cosine table into host memory",
                   "Failed mapping cosine table from host memory", "Failed mapping Param Struct buffer",
                   "Failed unmapping Param Struct buffer", "Failed setting kernel arg.",
                   "Failed calling clGetKernelWorkGroupInfo for kernel.", "Error executing houghLineRunKernel ",
                   "Failed enqueueing kernel.", "Failed waiting for kernel.", "Failed mapping buffer.",
                   "Failed mapping input image buffer. "}));
}

TEST(HoughLines, FindsADrawnLine) {
  constexpr uint32_t kWidth = 70, kHeight = 50;
  std::vector<uint8_t> image(kWidth * kHeight);
  for (uint32_t x = 0; x < kWidth; ++x) image[20 * kWidth + x] = 255;
  const Shared src(image);
  const Shared<orxHoughLine> lines(8);
  const Shared<uint32_t> count(1, 99);
  cl::takeLaunches();
  orxGpuHoughLineu8(src, kWidth, kHeight, kWidth, 8, count, lines, 2.f);
  const size_t units = gpu::bundle().computeUnits;
  EXPECT_EQ(cl::takeLaunches(), (std::vector<cl::Launch>{{"HoughCombAccumSearchWG32", {16, 2 * units}, {16, 2}}}));
  ASSERT_GE(count.values()[0], 1u);
  // The row crosses three tiles, whose peaks join into one segment along it.
  const orxHoughLine line = lines.values()[0];
  EXPECT_NEAR(line.y0, 20, 1);
  EXPECT_NEAR(line.y1, 20, 1);
  EXPECT_GT(std::abs(line.x1 - line.x0), 60);
}

TEST(HoughLines, NarrowWorkGroupsAndRefusals) {
  cl::device().workGroupLimit = 16;
  cl::takeLaunches();
  sweepGpu(lineSample(24));
  for (const cl::Launch& launch : cl::takeLaunches()) EXPECT_EQ(launch.kernel, "HoughCombAccumSearchWG16");
  cl::device().workGroupLimit = 256;

  // The kernels see 15 bits of each size, and 16 of the threshold. What does not fit runs on the CPU.
  const Shared<uint8_t> src(65536, 1);
  const Shared<orxHoughLine> lines(4);
  const Shared<uint32_t> count(1, 99);
  for (const auto& [width, stride, threshold] : {std::tuple{40u, 32768u, 2.f}, std::tuple{32768u, 32768u, 2.f},
                                                 std::tuple{40u, 40u, -2.f}, std::tuple{40u, 40u, 9000.f}}) {
    LogCapture log;
    orxGpuHoughLineu8(src, width, 1, stride, 4, count, lines, threshold);
    EXPECT_EQ(count.values()[0], 0u);
    EXPECT_EQ(gpuMessages(log.take()), Lines{"Bad input image size."});
    orxHoughLineu8G(src, width, 1, stride, threshold, 4, count, lines);
    EXPECT_EQ(cl::takeLaunches(), std::vector<cl::Launch>{});
  }
  // A source inside a GPU buffer is not one.
  LogCapture log;
  orxGpuHoughLineu8(src + 16, 40, 40, 40, 4, count, lines, 2.f);
  EXPECT_EQ(count.values()[0], 0u);
  EXPECT_EQ(gpuMessages(log.take()), Lines{"Failed to set kernel arguments."});
  EXPECT_EQ(cl::takeLaunches(), std::vector<cl::Launch>{});
}

// With every buffer of the cache lent, each of the detector's buffers is created, and may not be. The call then
// ends at the first use of the missing one, before any kernel runs.
TEST(HoughLines, AMissingBufferEndsTheCallBeforeTheKernel) {
  std::vector<uint8_t> image(70 * 50);
  for (uint32_t x = 0; x < 70; ++x) image[20 * 70 + x] = 255;
  const Shared src(image);
  const Shared<orxHoughLine> lines(8);
  const Shared<uint32_t> count(1, 99);
  std::vector<GpuCachedBuffer> lent;
  do {
    lent.push_back(_gpuGetBufferObjectFromCache(16));
  } while (lent.back().cached);  // The last one is not the cache's.
  Lines firstLines;
  for (int call = 0;; ++call) {
    LogCapture log;
    cl::takeLaunches();
    cl::failCall(call);
    orxGpuHoughLineu8(src, 70, 50, 70, 8, count, lines, 2.f);
    const std::string failed = cl::failedCall();
    cl::failCall(-1);
    if (failed == "clCreateKernel") continue;
    if (failed != "clCreateBuffer") break;
    const Lines messages = gpuMessages(log.take());
    EXPECT_EQ(count.values()[0], 0u);
    EXPECT_EQ(cl::takeLaunches(), std::vector<cl::Launch>{});
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "Failed to set kernel arguments.");
    firstLines.push_back(messages[0]);
  }
  for (GpuCachedBuffer& taken : lent) _gpuReleaseSingleBufferObjectFromCache(&taken);
  EXPECT_EQ(firstLines,
            (Lines{"Failed copying into Shared Tile ID buffer. ", "Failed copying into Shared Tile ID buffer. ",
                   "Failed mapping sin table into host memory. ", "Failed mapping cosine table into host memory",
                   "Failed mapping Param Struct buffer", "Failed setting kernel arg.", "Failed setting kernel arg."}));
}

}  // namespace
}  // namespace orx::test
