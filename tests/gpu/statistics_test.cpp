// Intensity statistics, histogram and bounding rectangle. The slots' wrappers are also swept with the statistics
// family's samples.
#include "gpgpu/functions/statistics.h"

#include <cmath>

#include "catalogue/shapes.h"
#include "catalogue/statistics.h"
#include "tests/gpu/support/gpu_test.h"

namespace orx::test {
namespace {

using enum gpu::StatusKind;
using gpu::Int2;

// The GPU sums exactly and rounds each result once. The CPU rounds, each time within u = 2^-24 of the value, S, N,
// S / N, S * mean, Q, Q - S * mean, N - 1 and the last quotient. Its mean is off by 3u of the mean, the GPU's by u,
// so they differ by 4u of it. With T = S * S / N, V = (Q - T) / (N - 1) and so T / (N - 1) + V = Q / (N - 1): the
// CPU's S * mean carries 5u of T and Q u of Q, and the difference and both divisions 3u of V; with the GPU's u of V,
// the variances differ by u Q / (N - 1) + 5u (T / (N - 1) + V), 6u of Q / (N - 1). A further 2^-20 of each bound
// covers the products of the errors.
constexpr double kRounding = 0x1p-24 * (1 + 0x1p-20);

void statsSample(Sample& s) {
  const Size size = s.size({2, 1});
  const int32_t x = s.pick({0, 0, 3}), y = s.pick({0, 0, 2});
  const uint32_t imageWidth = x + size.width;
  const auto image = s.input<uint8_t>(imageWidth, y + size.height, {.packed = true});
  double squares = 0;
  for (uint32_t row = 0; row < size.height; ++row) {
    for (uint32_t column = 0; column < size.width; ++column) {
      squares += std::pow(image[(y + row) * imageWidth + x + column], 2);
    }
  }
  const double divisor = static_cast<double>(size.width) * size.height - 1;
  const auto mean = s.output<float>(1).tolerate({.relative = 4 * kRounding}, "S / N rounded four times");
  const auto variance = s.output<float>(1).tolerate({.absolute = 6 * kRounding * squares / divisor},
                                                    "Q - S * mean and its quotient in single precision");
  s.call(orxImageIntensityStats, image, imageWidth, x, y, size.width, size.height, mean, variance);
}
const GpuRule kStats("ImageIntensityStats", {.instead = statsSample});

struct Statistics {
  float mean = -1, variance = -1;
};

Statistics statsOnGpu(const Shared<>& image, uint32_t imageWidth, Int2 at, Size size) {
  Statistics result;
  EXPECT_EQ(orxGpuImageIntensityStats(image, imageWidth, at[0], at[1], size.width, size.height, &result.mean,
                                      &result.variance),
            0);
  return result;
}

TEST(Statistics, MeanAndVarianceAreThoseOfTheirFormula) {
  const Picture<uint8_t> picture = Picture<uint8_t>::random(110, 104);
  const Shared image(picture.pixels);
  const std::tuple<Int2, Size, cl::Launch> cases[] = {
      {{3, 2}, {100, 50}, {"intensityStatsCols", {50}}},
      {{0, 4}, {50, 100}, {"intensityStatsRows", {100}}},
      {{7, 0}, {7, 7}, {"intensityStatsCols", {4}}},
      {{1, 1}, {1, 2}, {"intensityStatsRows", {2}}},
  };
  for (const auto& [at, size, launch] : cases) {
    double sum = 0, squares = 0;
    for (uint32_t y = 0; y < size.height; ++y) {
      for (uint32_t x = 0; x < size.width; ++x) {
        const double pixel = picture(at[0] + x, at[1] + y);
        sum += pixel;
        squares += pixel * pixel;
      }
    }
    const double n = static_cast<double>(size.width) * size.height, mean = sum / n;
    const Statistics result = statsOnGpu(image, 110, at, size);
    EXPECT_EQ(result.mean, static_cast<float>(mean)) << launch.kernel;
    const double variance = (squares - n * mean * mean) / (n - 1);
    EXPECT_NEAR(result.variance, variance, variance * 0x1p-23) << launch.kernel;
    EXPECT_EQ(cl::takeLaunches(), std::vector{launch});
  }

  const Shared bright(64, uint8_t{255});
  const Statistics white = statsOnGpu(bright, 8, {0, 0}, {8, 8}), one = statsOnGpu(bright, 8, {2, 3}, {1, 1});
  EXPECT_EQ(white.mean, 255);
  EXPECT_EQ(white.variance, 0);
  EXPECT_EQ(one.mean, 255);
  EXPECT_TRUE(std::isnan(one.variance));
}

TEST(Statistics, ReportFailuresAndRefuseSumsBeyond32Bits) {
  const auto sample = [](Sample& s) {
    const auto image = s.input<uint8_t>(40, 30);
    s.call(orxGpuImageIntensityStats, image, image.stride, 1, 2, 33, 27, s.output<float>(1), s.output<float>(1));
  };
  EXPECT_EQ(expectStatusKind(failEachCall(sample), kFirstError),
            (Lines{"Failed to unmap mem objects .", "Failed to create mean memory object.",
                   "Failed to create variance memory object."}));

  // Two columns of 33026 rows, or a row of 66052 pixels, could sum their squares beyond 32 bits.
  const Shared image(16);
  float mean = 1, variance = 2;
  EXPECT_EQ(orxGpuImageIntensityStats(image, 16, 0, 0, 33026, 33026, &mean, &variance), 397);
  EXPECT_EQ(orxGpuImageIntensityStats(image, 16, 0, 0, 66052, 66053, &mean, &variance), 397);
  EXPECT_EQ(orxGpuImageIntensityStats(image + 1, 16, 0, 0, 4, 4, &mean, &variance), 396);
  EXPECT_EQ(mean, 1);
  EXPECT_EQ(variance, 2);
}

TEST(Histogram, TilesAreCountedAndAddedUp) {
  const Picture<uint8_t> picture = Picture<uint8_t>::random(40, 250);
  const Shared image(picture.pixels);
  const Shared<uint32_t> histogram(256, 7);
  EXPECT_EQ(orxGpuImageIntensityHistogram(image, 40, 5, 8, 33, 241, histogram), 0);
  std::vector<uint32_t> expected(256);
  for (uint32_t y = 8; y < 8 + 241; ++y) {
    for (uint32_t x = 5; x < 5 + 33; ++x) ++expected[picture(x, y)];
  }
  EXPECT_EQ(histogram.values(), expected);
  EXPECT_EQ(cl::takeLaunches(),
            (std::vector<cl::Launch>{{"HistPartialStep1", {128}, {32}}, {"HistPartialStep2", {256}, {64}}}));

  // An empty rectangle is left at once, the counts untouched; an offset beyond 31 bits is refused.
  EXPECT_EQ(orxGpuImageIntensityHistogram(image + 1, 40, 0, 0, 0, 10, histogram + 1), 0);
  EXPECT_EQ(orxGpuImageIntensityHistogram(image, 40, 0, 1 << 26, 4, 4, histogram), 397);
  EXPECT_EQ(histogram.values(), expected);
  EXPECT_EQ(orxGpuImageIntensityHistogram(image, 40, 0, 0, 4, 4, histogram + 1), 396);

  // One grey level fills whole tiles of 7680 pixels, and sums beyond what 16 bits hold.
  const Shared flat(256 * 300, uint8_t{200});
  EXPECT_EQ(orxGpuImageIntensityHistogram(flat, 256, 0, 0, 256, 300, histogram), 0);
  std::vector<uint32_t> one(256);
  one[200] = 256 * 300;
  EXPECT_EQ(histogram.values(), one);
  EXPECT_EQ(cl::takeLaunches(),
            (std::vector<cl::Launch>{{"HistPartialStep1", {512}, {32}}, {"HistPartialStep2", {256}, {64}}}));
}

int32_t histogramOnCpu(const uint8_t* src, uint32_t srcWidth, int32_t x, int32_t y, uint32_t width, uint32_t height,
                       uint32_t* histogram) {
  orxImageIntensityHistogramC(src, srcWidth, x, y, width, height, histogram);
  return 0;
}

// Rectangles of every size, in images of every width.
TEST(Histogram, HostFunctionIsRightOnEverySize) {
  sweepGpu([](Sample& s) {
    const Size size = s.size();
    const int32_t x = s.pick({0, 5}), y = s.pick({0, 3});
    const uint32_t imageWidth = x + size.width + s.pick({0u, 1u});
    const auto image = s.input<uint8_t>(imageWidth, y + size.height, {.packed = true});
    s.call(onGpu() ? orxGpuImageIntensityHistogram : histogramOnCpu, image, imageWidth, x, y, size.width, size.height,
           s.output<uint32_t>(256));
  });
}

TEST(Histogram, ReportsFailures) {
  const auto sample = [](Sample& s) {
    const auto image = s.input<uint8_t>(50, 20);
    s.call(orxGpuImageIntensityHistogram, image, image.stride, 1, 2, 40, 18, s.output<uint32_t>(256));
  };
  EXPECT_EQ(expectStatusKind(failEachCall(sample), kFirstError),
            (Lines{"Failed to create kernels .", "Failed to setup the kernel argments.", "Failed to ndrange kernels!",
                   "Failed to run kernels!"}));
}

struct Rectangle {
  uint32_t x = 1, y = 2, width = 3, height = 4;
  bool operator==(const Rectangle&) const = default;
};

Rectangle boundsOnGpu(const std::vector<uint32_t>& points) {
  const Shared<uint32_t> xy(points.empty() ? std::vector<uint32_t>{0, 0} : points);
  Rectangle result;
  EXPECT_EQ(orxBoundingRectangleG(xy, points.size() / 2, &result.x, &result.y, &result.width, &result.height), 0);
  return result;
}

TEST(BoundingRectangle, SpansThePoints) {
  EXPECT_EQ(boundsOnGpu({}), (Rectangle{0, 0, 0, 0}));
  EXPECT_EQ(boundsOnGpu({5, 7}), (Rectangle{5, 7, 0, 0}));
  EXPECT_EQ(boundsOnGpu({1, 1, 3, 5}), (Rectangle{1, 1, 2, 4}));
  EXPECT_EQ(cl::takeLaunches(), std::vector<cl::Launch>(3, {"boundingRect", {256}}));

  // Every box counts when the extremes lie in the last ones.
  std::vector<uint32_t> points = Picture<uint32_t>::random(2, 1000, 100, 900).pixels;
  points[2 * 999] = 50, points[2 * 511 + 1] = UINT32_MAX;
  Rectangle expected;
  orxBoundingRectangleC(points.data(), 1000, &expected.x, &expected.y, &expected.width, &expected.height);
  EXPECT_EQ(boundsOnGpu(points), expected);
  EXPECT_EQ(expected.x, 50u);

  const Shared<uint32_t> xy(std::vector<uint32_t>{4, 6});
  uint32_t width = 9;
  EXPECT_EQ(orxGpuBoundingRectangle(xy, 1, nullptr, nullptr, &width, nullptr), 0);
  EXPECT_EQ(width, 0u);
  EXPECT_EQ(orxGpuBoundingRectangle(points.data(), 1, nullptr, nullptr, &width, nullptr), 396);
}

TEST(BoundingRectangle, ReportsFailures) {
  const auto sample = [](Sample& s) {
    const auto points = s.input<uint32_t>(2 * 300);
    const auto results = s.output<uint32_t>(4);
    s.call(orxGpuBoundingRectangle, points, 300, results + 0, results + 1, results + 2, results + 3);
  };
  EXPECT_EQ(expectStatusKind(failEachCall(sample), kFirstError),
            (Lines{"Failed to unmap mem objects .", "Failed to create temp memory object.",
                   "Failed to create kernels .", "Failed to set argments to the kernel for bounding rect.",
                   "Failed to execute the kernel for bounding rect."}));
}

}  // namespace
}  // namespace orx::test
