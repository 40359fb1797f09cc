// The filters against their definitions, written out directly, and against worked examples.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "catalogue/smoothing.h"
#include "cpu/smoothing/median.h"
#include "cpu/smoothing/window_filter.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

using Bytes = Picture<uint8_t>;
// Destinations start with this value, so that pixels a filter leaves alone can be told from
// written ones.
constexpr uint8_t kUnwritten = 77;
constexpr uint8_t kFill = 201;
constexpr orxBorderType kBorders[] = {ORVIX_BORDER_DEFAULT, ORVIX_BORDER_FILL, ORVIX_BORDER_CLAMP};
// Several sizes are smaller than the 3 by 3 window in one or both directions, so that no pixel has
// a full window.
constexpr std::pair<uint32_t, uint32_t> kAnySizes[] = {{1, 1}, {1, 6}, {40, 1}, {2, 2}, {3, 3}, {71, 9}};

// The values of the window round (x, y), row by row. Those outside the image follow `border`, or are missing.
template <class T>
std::vector<std::optional<int64_t>> window(const Picture<T>& src, Index x, Index y, int columns, int rows,
                                           orxBorderType border = ORVIX_BORDER_DEFAULT) {
  // The result has columns * rows entries, whether or not they lie in the image, so callers can
  // work out a weight from the index. Both sides have to be odd: an even side would reach half of
  // it both ways and yield one column or row too many.
  std::vector<std::optional<int64_t>> values;
  for (Index v = y - rows / 2; v <= y + rows / 2; ++v) {
    for (Index u = x - columns / 2; u <= x + columns / 2; ++u) {
      // The new entry starts empty, and stays so under the default border when it lies outside.
      auto& value = values.emplace_back();
      if (src.view().contains(u, v) || border == ORVIX_BORDER_CLAMP) {
        value = src.view().clamped(u, v);
      } else if (border == ORVIX_BORDER_FILL) {
        value = kFill;
      }
    }
  }
  return values;
}

template <class T>
Picture<T> medianModel(const Picture<T>& src, int columns, int rows, orxBorderType border, const Picture<T>& frame) {
  return Picture<T>::from(src.width, src.height, [&](Index x, Index y) -> int64_t {
    auto values = window(src, x, y, columns, rows, border);
    std::ranges::sort(values);
    // An empty optional sorts before any value, so an empty first entry means that the window left
    // the image, and the pixel comes from frame. Otherwise the middle is taken, index 4 of 9.
    return values.front() ? *values[values.size() / 2] : frame(x, y);
  });
}

template <class T>
Picture<T> gaussianModel(const Picture<T>& src, const std::vector<int>& weights, bool withFrame,
                         orxBorderType border = ORVIX_BORDER_DEFAULT) {
  const int side = weights.size();
  return Picture<T>::from(src.width, src.height, [&](Index x, Index y) -> double {
    const auto values = window(src, x, y, side, side, border);
    double sum = 0, total = 0;
    for (int i = 0; i < side * side; ++i) {
      // The two-dimensional weight is the product of the row's and the column's weight. Missing
      // pixels weigh nothing and are left out of the total as well, so the mean is taken over
      // those present.
      const int weight = values[i] ? weights[i / side] * weights[i % side] : 0;
      sum += 1.0 * weight * values[i].value_or(0);
      total += weight;
    }
    // When both the first and the last corner are present, the whole window is inside. Full
    // windows round down and clipped ones round towards zero, which differs for negative means:
    // -0.5 gives -1 in the first case and 0 in the second.
    if (values.front() && values.back()) return std::floor(sum / total);
    return withFrame ? std::trunc(sum / total) : kUnwritten;
  });
}

template <class Scale>
Bytes boxModel(const Bytes& src, int side, orxBorderType border, Scale scale) {
  return Bytes::from(src.width, src.height, [&](Index x, Index y) {
    int sum = 0;
    // Missing pixels add 0 while the scale stays fixed, so the frame comes out darker.
    for (const auto& value : window(src, x, y, side, side, border)) sum += value.value_or(0);
    return scale(sum);
  });
}

auto timesReciprocal(int reciprocal) {
  // Adding 32768, half of 65536, rounds to nearest. With 7282 a full window of 255 sums to 2295
  // and gives 255 again.
  return [=](int sum) { return (sum * reciprocal + 32768) >> 16; };
}

ORX_TEST_COLUMNS(Smoothing, ThreeByThreeFiltersFollowTheirBorderRuleAtEverySize) {
  for (const auto& [width, height] : kAnySizes) {
    for (orxBorderType border : kBorders) {
      SCOPED_TRACE(testing::Message() << width << " x " << height << ", border " << border);
      const Bytes src = Bytes::random(width, height), blank(width, height, kUnwritten);
      const auto filtered = [&, width = width, height = height](auto entry) {
        Bytes dst = blank;
        // A stride of 0 stands for packed rows.
        EXPECT_EQ(entry(src, width, height, 0, dst, 0, border, kFill), ORVIX_SUCCESS);
        return dst;
      };
      EXPECT_EQ(filtered(orxFilterMedian3x3u8_v3), medianModel(src, 3, 3, border, blank));
      EXPECT_EQ(filtered(orxFilterGaussian3x3u8_v3), gaussianModel(src, {1, 2, 1}, true, border));
      EXPECT_EQ(filtered(orxBoxFilter3x3u8_v2), boxModel(src, 3, border, timesReciprocal(7282)));
    }
  }
}

template <class T, class Packed, class Strided>
void checkGaussian(Packed packed, Strided strided, const std::vector<int>& weights, const Picture<T>& src) {
  // Only a flag of exactly 1 filters the frame; 2 must behave like 0.
  for (int32_t flag : {1, 0, 2}) {
    SCOPED_TRACE(testing::Message() << weights.size() << " taps, " << sizeof(T) << " bytes, flag " << flag);
    Picture<T> first(src.width, src.height, kUnwritten), second = first;
    packed(src, src.width, src.height, first, flag);
    strided(src, src.width, src.height, 0, second, 0, flag);
    EXPECT_EQ(first, gaussianModel(src, weights, flag == 1));
    // With default strides the strided form has to match the packed one, frame included.
    EXPECT_EQ(second, first);
  }
}

ORX_TEST_COLUMNS(Smoothing, GaussiansAreTruncatedWeightedMeans) {
  // The taps add up to 16 and 1024, so full windows divide by 256 and by 2^20.
  const std::vector<int> five = {1, 4, 6, 4, 1}, eleven = {1, 10, 45, 120, 210, 252, 210, 120, 45, 10, 1};
  const Bytes bytes = Bytes::random(53, 14);
  checkGaussian(orxFilterGaussian3x3u8, orxFilterGaussian3x3u8_v2, {1, 2, 1}, bytes);
  checkGaussian(orxFilterGaussian5x5u8, orxFilterGaussian5x5u8_v2, five, bytes);
  checkGaussian(orxFilterGaussian11x11u8, orxFilterGaussian11x11u8_v2, eleven, bytes);
  checkGaussian(orxFilterGaussian5x5s16, orxFilterGaussian5x5s16_v2, five, Picture<int16_t>::random(37, 9));
  // The image is smaller than the 5 by 5 window, so all its pixels are frame.
  checkGaussian(orxFilterGaussian5x5s16, orxFilterGaussian5x5s16_v2, five, Picture<int16_t>::random(3, 2));
  // Values of 24 bits times the total weight of 256 just fit a signed 32-bit sum: -2^23 * 256 is
  // -2^31.
  checkGaussian(orxFilterGaussian5x5s32, orxFilterGaussian5x5s32_v2, five,
                Picture<int32_t>::random(37, 9, -(1 << 23), (1 << 23) - 1));
}

// The last strip of a wide row may be shorter than the window's radius.
ORX_TEST_COLUMNS(Smoothing, RowsJustWiderThanAStripAreSeamless) {
  // Beyond 1024 columns, 1, 2 and 5 remain, against a radius of 2.
  for (uint32_t width : {1025, 1026, 1029}) {
    checkGaussian(orxFilterGaussian5x5u8, orxFilterGaussian5x5u8_v2, {1, 4, 6, 4, 1}, Bytes::random(width, 5));
  }
}

ORX_TEST_COLUMNS(Smoothing, GaussianOfASingleRowStaysInsideIt) {
  const Bytes src = Bytes::of(7, 1, {0, 0, 0, 255, 0, 0, 90});
  Bytes dst(7, 1);
  orxFilterGaussian3x3u8(src, 7, 1, dst, 1);
  // Only the middle row of weights counts, so inner pixels divide by 4: 255 / 4 gives 63, 255 / 2
  // gives 127 and 90 / 4 gives 22. The last pixel has lost its right neighbour and divides by 3: 2
  // * 90 / 3 is 60.
  EXPECT_EQ(dst, Bytes::of(7, 1, {0, 0, 63, 127, 63, 22, 60}));
}

TEST(Smoothing, WeightTables) {
  // The second and third rows of the table are 4 and 6 times {1, 4, 6, 4, 1}.
  EXPECT_EQ(std::vector(knl5x5.begin() + 5, knl5x5.begin() + 15), (std::vector{4, 16, 24, 16, 4, 6, 24, 36, 24, 6}));
  // Entry 60 of 121 is the centre, 252 * 252.
  EXPECT_EQ(knl11x11[60], 63504u);
  EXPECT_EQ(std::accumulate(knl11x11.begin(), knl11x11.end(), 0), 1 << 20);
}

ORX_TEST_COLUMNS(Smoothing, BoxFiltersScaleByTheirReciprocalAndDarkenTheFrame) {
  const struct {
    decltype(&orxBoxFilter3x3u8) entry;
    // The reciprocal is 65536 / side^2, rounded to the nearest integer.
    int side, reciprocal;
  } cases[] = {{orxBoxFilter3x3u8, 3, 7282}, {orxBoxFilter5x5u8, 5, 2621}, {orxBoxFilter11x11u8, 11, 542}};
  // The all-white image drives the sums to their maximum, 121 * 255 = 30855 for the largest
  // window.
  for (const Bytes& src : {Bytes::random(70, 30), Bytes(40, 11, 255)}) {
    for (const auto& [entry, side, reciprocal] : cases) {
      Bytes dst(src.width, src.height);
      entry(src, src.width, src.height, src.stride, dst, dst.stride);
      EXPECT_EQ(dst, boxModel(src, side, ORVIX_BORDER_DEFAULT, timesReciprocal(reciprocal))) << side;
    }
  }
}

#if ORX_HAVE_NEON
TEST(Smoothing, ExactBoxRoundsTheMeanFromSixBySixOn) {
  for (const Bytes& src : {Bytes::random(70, 30), Bytes(33, 12, 255), Bytes::random(6, 6), Bytes::random(40, 7)}) {
    Bytes dst(src.width, src.height);
    orxBoxFilter11x11u8V2(src, src.width, src.height, src.stride, dst, dst.stride);
    // The conversion to bytes cuts off the fraction, so adding 0.5 rounds to nearest. Ties cannot
    // occur, as 121 is odd.
    EXPECT_EQ(dst, boxModel(src, 11, ORVIX_BORDER_DEFAULT, [](int sum) { return sum / 121.0 + 0.5; }));
  }
  // Five columns are too few for this filter, which must then leave dst untouched.
  Bytes dst(5, 9, kUnwritten);
  orxBoxFilter11x11u8V2(Bytes(5, 9), 5, 9, 5, dst, 5);
  EXPECT_EQ(dst, Bytes(5, 9, kUnwritten));
}
#endif

ORX_TEST_COLUMNS(Smoothing, PlainMedianLeavesTheFrame) {
  const Bytes src = Bytes::random(45, 11), blank(45, 11, kUnwritten);
  Bytes packed = blank, strided = blank;
  orxFilterMedian3x3u8(src, 45, 11, packed);
  orxFilterMedian3x3u8_v2(src, 45, 11, 0, strided, 0);
  EXPECT_EQ(packed, medianModel(src, 3, 3, ORVIX_BORDER_DEFAULT, blank));
  EXPECT_EQ(strided, packed);
}

TEST(Smoothing, MedianMxNCopiesTheFrame) {
  // Values from -1 to 1 give many equal pixels in a window.
  for (const auto& src : {Picture<int16_t>::random(19, 12), Picture<int16_t>::random(19, 12, -1, 1)}) {
    // Windows of 21 columns or 41 rows exceed the 19 by 12 image, so the result is a plain copy of
    // the source.
    for (const auto& [columns, rows] : {std::pair{3, 3}, {7, 3}, {3, 9}, {21, 3}, {3, 41}}) {
      Picture<int16_t> dst(19, 12);
      EXPECT_EQ(orxFilterMedianMxNs16(src, 19, 12, src.stride, columns, rows, dst, dst.stride), ORVIX_SUCCESS);
      EXPECT_EQ(dst, medianModel(src, columns, rows, ORVIX_BORDER_DEFAULT, src)) << columns << " x " << rows;
    }
  }
  int16_t pixel = 1, result = 0;
  // 65537 * 65537 is 131073 in 32 bits. The window's size must be worked out in more bits, so that
  // the call fails for want of memory instead of using a small buffer.
  EXPECT_EQ(orxFilterMedianMxNs16(&pixel, 1, 1, 2, 65537, 65537, &result, 2), ORVIX_NO_MEMORY);
  EXPECT_EQ(result, 0);
}

TEST(Smoothing, MedianHelpers) {
  int16_t values[] = {9, -4, 30, 2};
  // Of an even number of values, the lower middle one is returned: 2 from -4, 2, 9, 30.
  EXPECT_EQ(fast_median_sort(values, 4), 2);

  Bytes pixels = Bytes::of(3, 3, {1, 8, 3, 9, 2, 7, 4, 6, 5});
  // Columns 0 to 1 are sorted downwards, largest on top; column 2 stays as it is.
  sortColumeWiseInWindow3x3(pixels, 0, 1);
  EXPECT_EQ(pixels, Bytes::of(3, 3, {9, 8, 3, 4, 6, 7, 1, 2, 5}));
  // Finding the median relies on sorted columns, so the last one has to be sorted first. The rows
  // are then 9 8 7, 4 6 5 and 1 2 3.
  sortColumeWiseInWindow3x3V(pixels, 2, 2);
  EXPECT_EQ(findMedianInSortedWindow3x3(pixels), 5u);
  EXPECT_EQ(findMedianInSortedWindow3x3V(pixels), 5u);

  // Columns outside the window are refused and leave it as it was; an empty range is no error whatever its ends.
  LogCapture log;
  const Bytes unsorted = Bytes::of(3, 3, {1, 8, 3, 9, 2, 7, 4, 6, 5});
  for (const auto& [first, last] : {std::pair{-1, 1}, {1, 3}, {INT32_MIN, 0}, {0, INT32_MAX}, {3, 3}}) {
    for (auto* sort : {sortColumeWiseInWindow3x3, sortColumeWiseInWindow3x3V}) {
      Bytes window = unsorted;
      sort(window, first, last);
      const Lines lines = log.take();
      ASSERT_EQ(lines.size(), 1u) << first << " to " << last;
      EXPECT_TRUE(lines[0].ends_with(": first >= 0 && last < 3 Assertion failed")) << lines[0];
      EXPECT_EQ(window, unsorted) << first << " to " << last;
    }
  }
  // The first range lies far outside the window, but with first above last there is nothing to
  // sort and nothing to log.
  for (const auto& [first, last] : {std::pair{INT32_MAX, INT32_MIN}, {2, 1}}) {
    Bytes window = unsorted;
    sortColumeWiseInWindow3x3(window, first, last);
    EXPECT_EQ(window, unsorted) << first << " to " << last;
  }
  EXPECT_EQ(log.take(), Lines{});
}

using Floats = Picture<float>;

// Small integers add up exactly in any order.
ORX_TEST_COLUMNS(Smoothing, FloatBoxIsTheClippedWindowSumTimesTheReciprocal) {
  const Bytes levels = Bytes::random(23, 8);
  const Floats src = Floats::from(23, 8, levels);
  // The square of 65536 needs more than 32 bits, and even sides test the lopsided window.
  for (const Index side : {2, 3, 4, 8, 11, 30, 65536}) {
    const Floats expected = Floats::from(23, 8, [&](Index x, Index y) {
      float sum = 0;
      for (Index v = 0; v < 8; ++v) {
        for (Index u = 0; u < 23; ++u) {
          // The window starts side / 2 before the pixel. For a side of 2 it covers the pixel and
          // the one before it, not the one after.
          const Index i = u - x + side / 2, j = v - y + side / 2;
          if (i >= 0 && i < side && j >= 0 && j < side) sum += src(u, v);
        }
      }
      return sum * (1.0f / static_cast<float>(side * side));
    });
    // Source and destination are the same image, so a body that read back pixels it had already
    // written would give wrong sums.
    Floats inPlace = src;
    orxBoxFilterNxNf32(inPlace, 23, 8, 0, side, inPlace, 0);
    EXPECT_EQ(inPlace, expected) << side;
  }
}

ORX_TEST_COLUMNS(Smoothing, FloatBoxCarriesInfinityAlongItsRunningSums) {
  Floats image(12, 8, 1.0f);
  image(3, 3) = INFINITY;
  orxBoxFilterNxNf32(image, 12, 8, 0, 3, image, 0);
  EXPECT_TRUE(std::isinf(image(4, 4)));
  // The window of (4, 7) no longer holds the infinity, but a running sum takes it out by
  // subtraction, and infinity minus infinity is NaN.
  EXPECT_TRUE(std::isnan(image(4, 7)));
  // To the right of the infinity, on its own row, only bodies outside the Neon column carry the
  // NaN along.
  EXPECT_EQ(std::isnan(image(9, 3)), !runsNeon(column));
}

TEST(Smoothing, FloatBoxBodiesTakeTinyImagesAndAWindowOfOne) {
  // The bodies are called directly, because the entry refuses a window of one and images this
  // small.
  for (auto* body : {&orxBoxFilterNxNf32C, &orxBoxFilterNxNf32V}) {
    const Floats src = Floats::of(2, 2, {1e8f, 0.1f, 3.0f, -7.0f});
    Floats dst(2, 2);
    body(src, 2, 2, 8, 1, dst, 8);
    // A running sum would lose 0.1 next to 1e8 in float precision, so a window of one has to
    // reproduce the source exactly.
    EXPECT_EQ(dst, src);
    body(Floats(2, 2, 1.0f), 2, 2, 8, 2, dst, 8);
    // The clipped windows hold 1, 2, 2 and 4 ones, each sum times 0.25.
    EXPECT_EQ(dst, Floats::of(2, 2, {0.25f, 0.5f, 0.5f, 1.0f}));
  }
}

}  // namespace
}  // namespace orx::test
