/*
 * Checks the pixels that the threshold entries write against rules worked out one pixel at a time.
 * The fixed, range and Otsu entries are compared with pictures built by mapped, the Otsu level
 * coming from an exhaustive search over the grey levels. The adaptive entries are compared with
 * means taken from the smoothing entries. Further tests cover the logged calls, narrow pictures,
 * padding and very large strides.
 */
#include <sys/mman.h>

#include <array>
#include <cmath>

#include "catalogue/threshold.h"
#include "cpu/threshold/otsu.h"
#include "orvix/smoothing.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

using Grey = Picture<uint8_t>;

template <class Rule>
Grey mapped(const Grey& src, Rule rule) {
  return Grey::from(src.width, src.height, [&](Index x, Index y) { return rule(src(x, y)); });
}

// The 37 * 7 = 259 pixels count upwards and wrap after 255, so each grey level occurs. The first
// two entries treat a pixel equal to the level as above it, and 255 as above any level, so level
// 256 still marks 255. The v3 entry compares strictly without that exception: at level 255 no
// pixel gets the 7.
ORX_TEST_COLUMNS(Threshold, FixedRulesAtEveryGreyLevel) {
  const Grey src = Grey::from(37, 7, [](Index x, Index y) { return 37 * y + x; });
  Grey dst(37, 7);
  for (const int level : {0, 1, 129, 254, 255, 256, 1000, INT32_MAX}) {
    SCOPED_TRACE(level);
    orxFilterThresholdu8(src, 37, 7, dst, level);
    EXPECT_EQ(dst, mapped(src, [&](int p) { return p >= level || p == 255 ? 255 : 0; }));
    filterThresholdInvu8_(src, 37, 7, 37, dst, 37, level);
    EXPECT_EQ(dst, mapped(src, [&](int p) { return p >= level || p == 255 ? 0 : 255; }));
    EXPECT_EQ(orxFilterThresholdu8_v3(src, 37, 7, 0, dst, 0, level, 7, 9), ORVIX_SUCCESS);
    EXPECT_EQ(dst, mapped(src, [&](int p) { return p > level ? 7 : 9; }));
  }
  // Both limits belong to the range: {77, 77} marks one level, while {78, 77} is empty and gives
  // the outside value everywhere.
  for (const std::pair<int, int>& range : {std::pair{0, 255}, {40, 200}, {77, 77}, {78, 77}}) {
    const auto inside = [&](int p) { return p >= range.first && p <= range.second; };
    EXPECT_EQ(orxFilterThresholdRangeu8(src, 37, 7, 0, dst, 0, range.first, range.second), ORVIX_SUCCESS);
    EXPECT_EQ(dst, mapped(src, [&](int p) { return inside(p) ? 255 : 0; }));
    EXPECT_EQ(orxFilterThresholdRangeu8_v2(src, 37, 7, 0, dst, 0, range.first, range.second, 7, 9), ORVIX_SUCCESS);
    EXPECT_EQ(dst, mapped(src, [&](int p) { return inside(p) ? 7 : 9; }));
  }
}

// The level that leaves the least squared error about the two class means, which is the same criterion.
int levelOfLeastError(const Grey& image) {
  const auto error = [&](int level) {
    double count[2] = {}, sum[2] = {}, total = 0;
    for (const int p : image.pixels) ++count[p > level], sum[p > level] += p;
    // A class is divided by its count only for a pixel that belongs to it, so an empty class
    // causes no division by zero.
    for (const int p : image.pixels) total += std::pow(p - sum[p > level] / count[p > level], 2);
    return total;
  };
  int best = 0;
  // The strict comparison keeps the lowest of equally good levels: 40, 200, 200 has no error from
  // 40 to 199 and yields 40, and a flat picture yields 0.
  for (int level = 1; level < 256; ++level) best = error(level) < error(best) ? level : best;
  return best;
}

ORX_TEST_COLUMNS(Threshold, OtsuSeparatesTheClassesBest) {
  const Grey scene = Grey::from(40, 30, [](Index x, Index y) { return syntheticScene()(16 * x, 16 * y); });
  for (const Grey& src : {scene, Grey::random(33, 9), Grey::of(3, 1, {40, 200, 200}), Grey(5, 4, 0), Grey(5, 4, 9)}) {
    const int level = levelOfLeastError(src);
    for (const uint32_t type : {0, 1, 2}) {
      // The copy serves as source and destination, so the entry runs in place. A flat picture of 9
      // has level 0 and turns white under type 0, as 9 > 0, while one of 0 stays black.
      Grey dst = src;
      orxFilterThresholdOtsuu8(dst, src.width, src.height, 0, dst, 0, type);
      EXPECT_EQ(dst, mapped(src, [&](int p) { return (p > level) != (type == 1) ? 255 : 0; }));
    }
  }
  EXPECT_EQ(computeOtsuThreshold(scene, 0, 30, 40), 0u);
}

TEST(Threshold, OnlyTheBinaryOtsuThresholdIsDispatchedAgain) {
  useCpuColumn(ORX_IMPL_REFERENCE);
  const Override tracing(libLogPrint, true);
  LogCapture log;
  Grey image(4, 4);
  const std::string own = traceLine("orxFilterThresholdOtsuu8", "CPU");
  orxFilterThresholdOtsuu8(image, 4, 4, 0, image, 0, ORVIX_THRESHOLD_BINARY);
  orxFilterThresholdOtsuu8(image, 4, 4, 0, image, 0, ORVIX_THRESHOLD_INVERSE);
  // The binary call logs itself and then the fixed threshold it hands over to, the inverse call
  // only itself.
  EXPECT_EQ(log.take(), (Lines{own, traceLine("orxFilterThresholdu8_v2", "CPU"), own}));
}

ORX_TEST_COLUMNS(Threshold, AdaptiveLevelIsTheMeanLessTheOffset) {
  // Blocks of black and white with single pixels of the other kind give the largest differences.
  Grey src = Grey::random(35, 13);
  fill(src.view().crop(0, 0, 12, 13), 255);
  fill(src.view().crop(12, 0, 12, 13), 0);
  // Both pixels have an 11x11 neighbourhood inside their block, with a mean of 120 * 255 / 121 =
  // 252.9 around the black one and 2.1 around the white one. The differences thus come close to
  // 253 either way, which is why offsets on both sides of 253 and -253 are tried.
  src(6, 6) = 0, src(18, 6) = 255;

  Grey means[6];
  // Gives each picture the source's size, and source values wherever a filter writes nothing.
  std::ranges::fill(means, src);
  orxFilterGaussian3x3u8(src, 35, 13, means[0], 1);
  orxFilterGaussian5x5u8(src, 35, 13, means[1], 1);
  orxFilterGaussian11x11u8(src, 35, 13, means[2], 1);
  orxBoxFilter3x3u8(src, 35, 13, 35, means[3], 35);
  orxBoxFilter5x5u8(src, 35, 13, 35, means[4], 35);
  orxBoxFilter11x11u8(src, 35, 13, 35, means[5], 35);
  // The order must match that of the means, since one index selects both.
  const std::array entries = {orxAdaptiveThresholdGaussian3x3u8,   orxAdaptiveThresholdGaussian5x5u8,
                              orxAdaptiveThresholdGaussian11x11u8, orxAdaptiveThresholdMean3x3u8,
                              orxAdaptiveThresholdMean5x5u8,       orxAdaptiveThresholdMean11x11u8};

  for (size_t i = 0; i < entries.size(); ++i) {
    for (const int32_t offset : {INT32_MIN, -256, -255, -253, -252, -9, -1, 0, 1, 9, 253, 254, 255, 256, INT32_MAX}) {
      for (const uint32_t type : {ORVIX_THRESHOLD_BINARY, ORVIX_THRESHOLD_INVERSE}) {
        const auto marked = [&](Index x, Index y) {
          // In 32 bits, subtracting INT32_MIN from a mean would overflow.
          return (src(x, y) > means[i](x, y) - int64_t{offset}) != (type == 1);
        };
        // The 1 is neither of the two results, so an unwritten pixel shows up.
        Grey dst(35, 13, 1);
        entries[i](src, 35, 13, 0, 200, type, offset, dst, 0);
        ASSERT_EQ(dst, Grey::from(35, 13, [&](Index x, Index y) { return marked(x, y) ? 200 : 0; }))
            << "entry " << i << ", offset " << offset << ", type " << type;
      }
    }
  }
}

ORX_TEST_COLUMNS(Threshold, NarrowImagesGetTheirGaussianMeanToo) {
  LogCapture log;
  for (uint32_t width = 2; width <= 7; ++width) {
    Grey src(width, 3, 100), dst(width, 3, 255), expected(width, 3, 0);
    // The neighbours equal the background, and their means can't fall below 100, so the strict
    // comparison marks just the brighter pixel.
    src(1, 1) = 140, expected(1, 1) = 9;
    orxAdaptiveThresholdGaussian3x3u8(src, width, 3, 0, 9, ORVIX_THRESHOLD_BINARY, 0, dst, 0);
    EXPECT_EQ(dst, expected);
  }
  EXPECT_EQ(log.take(), Lines{});
}

TEST(Threshold, AnUnknownAdaptiveTypeClearsThePaddingToo) {
  Grey dst(8, 3, 77);
  orxAdaptiveThresholdMean3x3u8(Grey(3, 3, 50), 3, 3, 0, 255, 2, 0, dst, 8);
  EXPECT_EQ(dst, Grey(8, 3, 0));
}

ORX_TEST_COLUMNS(Threshold, RowsMayLieMoreThanFourGigabytesApart) {
  // The stride is 2.25 GiB and still fits in 32 unsigned bits, but the third row starts at 4.5
  // GiB, which doesn't.
  constexpr size_t kStride = 0x90000000, kSize = 2 * kStride + 1;
  // Anonymous pages take up memory only once touched, so this large mapping costs a few pages.
  void* const pages = mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  ASSERT_NE(pages, MAP_FAILED);
  const Image image(static_cast<uint8_t*>(pages), 1, 3, kStride);
  image(0, 0) = 10, image(0, 1) = 20, image(0, 2) = 200;
  orxFilterThresholdOtsuu8(image.data, 1, 3, kStride, image.data, kStride, ORVIX_THRESHOLD_BINARY);
  EXPECT_EQ((std::array{image(0, 0), image(0, 1), image(0, 2)}), (std::array<uint8_t, 3>{0, 0, 255}));
  munmap(pages, kSize);
}

}  // namespace
}  // namespace orx::test
