// Differences, mean and variance, histograms and local normalisation, against worked examples and direct formulas.
#include <cmath>

#include "catalogue/statistics.h"
#include "support/scratch.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

using Bytes = Picture<uint8_t>;

// Each case is a, b and their difference. They are repeated along two rows, to pass through vectors and tails.
template <class In, class Out>
void expectDifferences(void (*entry)(const In*, const In*, uint32_t, uint32_t, uint32_t, Out*, uint32_t),
                       std::vector<std::array<double, 3>> cases) {
  // Pixel (x, y) takes case (x + y) % size, so the second row is shifted by one case. A width of
  // 83 leaves 3 pixels after vectors of 16.
  const auto value = [&](int i) { return [&cases, i](Index x, Index y) { return cases[(x + y) % cases.size()][i]; }; };
  Picture<Out> dst(83, 2);
  entry(Picture<In>::from(83, 2, value(0)), Picture<In>::from(83, 2, value(1)), 83, 2, 0, dst, 0);
  EXPECT_EQ(dst, Picture<Out>::from(83, 2, value(2)));
}

ORX_TEST_COLUMNS(Differences, WorkedExamples) {
  expectDifferences(orxImageDiffu8_v2, {{10, 20, 0}, {255, 0, 255}, {7, 7, 0}, {9, 4, 5}});
  // 32767 - (-1) and -32768 - 1 leave the 16-bit range and are held at its ends.
  expectDifferences(orxImageDiffs16, {{32767, -1, 32767}, {-32768, 1, -32768}, {100, 300, -200}});
  expectDifferences(orxImageDifff32, {{1.5, 4, -2.5}, {1, INFINITY, -INFINITY}});
  expectDifferences(orxImageDiffu8f32, {{0, 255, -255}, {255, 0, 255}, {3, 1, 2}});
  // Both inputs are halved before the subtraction: 3 and 2 give 1 - 1 = 0, while 2 and 1 give 1 -
  // 0 = 1.
  expectDifferences(orxImageDiffu8s8, {{255, 0, 127}, {0, 255, -127}, {1, 0, 0}, {3, 2, 0}, {2, 1, 1}});

  Bytes inPlace(41, 2, 9);
  orxImageDiffu8(inPlace, Bytes(41, 2, 2), 41, 2, inPlace);
  EXPECT_EQ(inPlace, Bytes(41, 2, 7));
}

ORX_TEST_COLUMNS(Intensity, MeanAndVarianceOfARectangle) {
  const Bytes src = Bytes::of(3, 2, {9, 9, 9, 9, 0, 2});
  std::pair<float, float> found;
  orxImageIntensityStats(src, 3, 1, 1, 2, 1, &found.first, &found.second);
  // The pixels 0 and 2 both lie 1 from their mean, so the variance is 2 / (2 - 1) = 2 here and 2 /
  // 2 = 1 with the biased estimator below.
  EXPECT_EQ(found, std::pair(1.0f, 2.0f));
  EXPECT_EQ(orxImageIntensityStats_v2(src, 3, 1, 1, 2, 1, &found.first, &found.second, ORVIX_VARIANCE_BIASED), 0);
  EXPECT_EQ(found, std::pair(1.0f, 1.0f));

  // A row whose sum of squares does not fit 32 bits.
  orxImageIntensityStats(Bytes(1 << 19, 1, 255), 1 << 19, 0, 0, 1 << 19, 1, &found.first, &found.second);
  EXPECT_EQ(found, std::pair(255.0f, 0.0f));

  LogCapture log;
  // Calls the body without its entry, which refuses a bad estimator silently. The body has to log
  // and return before it writes through the null results.
  const auto body = slot::ImageIntensityStats_v2::body(column);
  EXPECT_EQ(body(src, 3, 0, 0, 2, 1, nullptr, nullptr, orxVarianceEstimator(2)), ORVIX_BAD_ARGUMENT);
  EXPECT_EQ(log.take(), Lines{errorLine("orxImageIntensityStats_v2 error invalid varianceEstimator 2")});
}

ORX_TEST_COLUMNS(Intensity, ARectangleMayLieBeyondFourGigabytes) {
  const uint8_t pixels[] = {4, 6};
  // Row 65536 of an image 65536 wide starts 2^32 bytes after origin, which is pixels again. An
  // offset kept in 32 bits would be 0 and read far below the array.
  const auto* origin = reinterpret_cast<const uint8_t*>(reinterpret_cast<uintptr_t>(pixels) - (uint64_t{1} << 32));
  float mean = 0, variance = 0;
  orxImageIntensityStats(origin, 65536, 0, 65536, 2, 1, &mean, &variance);
  EXPECT_EQ(mean, 5);
}

TEST(Intensity, TheHistogramIsWrittenAfresh) {
  const Bytes src = Bytes::random(40, 9);
  // Starts at 77 so that old counts would show; even a rectangle 0 wide must clear the table.
  Picture<uint32_t> found(256, 1, 77);
  orxImageIntensityHistogram(src, 40, 3, 2, 0, 6, found);
  EXPECT_EQ(found, Picture<uint32_t>(256, 1));
  // Inside, and in the bottom right corner.
  for (const auto& [x, y] : {std::pair{3, 2}, {13, 3}}) {
    Picture<uint32_t> expected(256, 1);
    for (Index i = 0; i < 27 * 6; ++i) ++expected(src(x + i % 27, y + i / 27), 0);
    orxImageIntensityHistogram(src, 40, x, y, 27, 6, found);
    EXPECT_EQ(found, expected) << x << ", " << y;
  }
}

ORX_TEST_COLUMNS(Equalize, WorkedExamplesInPlace) {
  const auto equalized = [](Bytes image) {
    orxImageHistogramEqualizeu8(image, image.width, image.height, 0, image, 0);
    return image;
  };
  EXPECT_EQ(equalized(Bytes(19, 3, 40)), Bytes(19, 3, 255));
  // Level 0 covers one pixel of two, and 255 * 1 / 2 = 127.5 rounds up to 128.
  EXPECT_EQ(equalized(Bytes::of(2, 1, {0, 255})), Bytes::of(2, 1, {128, 255}));
  EXPECT_EQ(equalized(Bytes::from(256, 1, [](Index x, Index) { return x; })),
            Bytes::from(256, 1, [](Index x, Index) { return (255 * (x + 1) + 128) / 256; }));
}

ORX_TEST_COLUMNS(SpatialHistogram, CellsLeftoversAndDegenerateGrids) {
  const Bytes src = Bytes::of(5, 5, {0, 0, 1, 1, 1, 0, 1, 1, 1, 1, 0, 2, 9, 9, 0, 0, 2, 9, 1, 0, 0, 0, 0, 0, 0});
  const auto histograms = [&](uint32_t bins, uint32_t columns, uint32_t rows, float factor) {
    std::vector<float> out(8, -1);
    EXPECT_EQ(orxImageSpatialHistogramu8_v2(src, 5, 5, 0, bins, columns, rows, out.data(), factor), ORVIX_SUCCESS);
    return out;
  };
  // Cells are 5 / 2 = 2 pixels a side, so the fifth row and column are left out. The third cell
  // holds 0, 2, 0, 2: the value 2 has no bin but still counts in the divisor, which gives 0.5 and
  // 0. A factor of 0 leaves these fractions as they are, while 2 doubles them.
  EXPECT_EQ(histograms(2, 2, 2, -0.0f), (std::vector<float>{0.75, 0.25, 0, 1, 0.5, 0, 0, 0.25}));
  EXPECT_EQ(histograms(2, 2, 2, 2), (std::vector<float>{1.5, 0.5, 0, 2, 1, 0, 0, 0.5}));
  // Eight columns over five pixels make cells 0 wide, which come out as zeros. Zero columns, two
  // lines down, leave the output untouched.
  EXPECT_EQ(histograms(1, 8, 1, 0), std::vector<float>(8, 0));
  EXPECT_EQ(histograms(1, 1, 8, 0), std::vector<float>(8, 0));
  EXPECT_EQ(histograms(2, 0, 2, 0), std::vector<float>(8, -1));

  std::vector<float> plain(8);
  orxImageSpatialHistogramu8(src, 5, 5, 0, 2, 2, 2, plain.data());
  EXPECT_EQ(plain, histograms(2, 2, 2, 4));
}

double normalized(const Bytes& src, Index x, Index y, Index width, Index height, bool scaled) {
  double count = 0, sum = 0, squares = 0;
  for (Index i = 0; i < width * height; ++i) {
    // An even box reaches further left and up: a width of 4 covers x - 2 to x + 1. Pixels outside
    // the image are skipped, so count shrinks near the edges.
    const Index column = x - width / 2 + i % width, row = y - height / 2 + i / width;
    if (!src.view().contains(column, row)) continue;
    count += 1;
    sum += src(column, row);
    squares += src(column, row) * src(column, row);
  }
  const double centred = src(x, y) - sum / count, spread = squares - sum * sum / count;
  // A flat window has no spread, nor has one of a single pixel, where count - 1 is 0; both give 0
  // instead of a division by 0.
  return !scaled ? centred : spread > 0 ? centred / std::sqrt(spread / (count - 1)) : 0;
}

ORX_TEST_COLUMNS(LocalBox, FollowsTheDefinition) {
  const Bytes src = Bytes::random(53, 7);
  const auto floats = Picture<float>::from(53, 7, src);
  // A box of 110 by 15 covers the whole 53 by 7 image from whichever pixel it is centred on.
  for (const auto& [width, height] : {std::pair{1, 1}, {5, 5}, {4, 2}, {110, 15}}) {
    for (const bool scaled : {false, true}) {
      Picture<int8_t> rounded(53, 7);
      Picture<float> exact(53, 7);
      ASSERT_EQ(orxNormalizeLocalBoxu8(src, 53, 7, 0, width, height, scaled, rounded, 0), ORVIX_SUCCESS);
      ASSERT_EQ(orxNormalizeLocalBoxf32(floats, 53, 7, 0, width, height, scaled, exact, 0), ORVIX_SUCCESS);
      for (Index i = 0; i < 53 * 7; ++i) {
        const double expected = normalized(src, i % 53, i / 53, width, height, scaled);
        ASSERT_NEAR(rounded.pixels[i], std::clamp(expected, -128.0, 127.0), 0.501) << width << " wide, pixel " << i;
        ASSERT_NEAR(exact.pixels[i], expected, 1e-3) << width << " wide, pixel " << i;
      }
    }
  }
}

ORX_TEST_COLUMNS(LocalBox, TheColumnsRoundNegativeHalvesDifferently) {
  const Bytes src = Bytes::from(19, 2, [](Index, Index y) { return 100 + 5 * y; });
  Picture<int8_t> dst(19, 2);
  orxNormalizeLocalBoxu8(src, 19, 2, 0, 1, 3, 0, dst, 0);
  // Both windows hold both rows, with a mean of 102.5, so the exact results are -2.5 and 2.5. NEON
  // takes -2.5 to -3 and the other columns to -2, while 2.5 becomes 3 in both.
  EXPECT_EQ(dst, Picture<int8_t>::from(19, 2, [&](Index, Index y) { return y ? 3 : runsNeon(column) ? -3 : -2; }));
}

ORX_TEST_COLUMNS(LocalBox, FlatWindowsGiveZero) {
  for (const uint8_t level : {1, 77, 201, 255}) {
    Picture<int8_t> rounded(21, 9, 1);
    Picture<float> exact(21, 9, 1);
    orxNormalizeLocalBoxu8(Bytes(21, 9, level), 21, 9, 0, 7, 3, 1, rounded, 0);
    orxNormalizeLocalBoxf32(Picture<float>(21, 9, level), 21, 9, 0, 7, 3, 1, exact, 0);
    EXPECT_EQ(rounded, Picture<int8_t>(21, 9));
    for (const float value : exact.pixels) ASSERT_NEAR(value, 0, 0.01);
  }
}

ORX_TEST_COLUMNS(LocalBox, AsksForTheWholeOfHugeIntegrals) {
  const RefusedBorrows borrows;
  EXPECT_EQ(orxNormalizeLocalBoxu8(fakePointer(), 65536, 65536, 0, 3, 3, 0, fakePointer<int8_t>(), 0), ORVIX_NO_MEMORY);
  // 65536 * 65536 pixels at 8 bytes each make 2^35 bytes; a pixel count kept in 32 bits would be
  // 0. The refused borrow must end the call before the fake pointers are read.
  EXPECT_EQ(borrows.largest(), uint64_t{8} << 32);
}

}  // namespace
}  // namespace orx::test
