// The nearest-neighbour, bilinear, area and polyphase scalers, against direct formulas and worked examples.
#include "cpu/scaling/four_point.h"
#include "cpu/scaling/nearest.h"
#include "cpu/scaling/polyphase.h"
#include "support/border.h"
#include "tests/scaling/pictures.h"

namespace orx::test {
namespace {

constexpr Size kSourceSize = {90, 42};
// Smaller, equal, larger, mixed and single-pixel targets, most of them at ratios that are not
// whole.
constexpr Size kTargetSizes[] = {{57, 30}, {90, 42}, {200, 95}, {131, 17}, {23, 50}, {7, 5}, {1, 1}};

Bytes ramp(uint32_t width) {
  return Bytes::from(width, 1, [](Index x, Index) { return x; });
}

// Where the centre of destination pixel i lies in the source.
double centreOf(Index i, double srcSize, double dstSize) { return (i + 0.5) * srcSize / dstSize - 0.5; }

// Returns the unrounded bilinear value as a function of the target pixel, with its own copy of the
// source.
auto exactBilinear(const Bytes& src, Size dst, orxBorderType border, uint8_t outside) {
  return [=](Index x, Index y) {
    const double u = centreOf(x, src.width, dst.width), v = centreOf(y, src.height, dst.height);
    // Rounds down for negative centres too. From 90 to 200 pixels, the first centre is at -0.275,
    // so the left neighbour is -1, with the border rule supplying its value, and the right one
    // weighs 0.725.
    const Index left = std::floor(u), top = std::floor(v);
    const auto at = [&](Index i, Index j) -> double {
      return extendedPixel(src.view(), left + i, top + j, border, outside);
    };
    return std::lerp(std::lerp(at(0, 0), at(1, 0), u - left), std::lerp(at(0, 1), at(1, 1), u - left), v - top);
  };
}

// ---- Nearest neighbour ----

ORX_TEST_COLUMNS(NearestScaling, FollowsTheRoundedReciprocal) {
  // The picks are not simply the exact ratio rounded down: from 640 to 320, pixel 1 takes source
  // pixel 1 instead of 2, because the rounded reciprocal falls just short.
  const struct {
    uint32_t from, to;
    std::vector<uint8_t> firstPicks;
  } cases[] = {{4, 2, {0, 2}},
               {10, 5, {0, 2, 4, 6, 8}},
               {100, 30, {0, 3, 6, 9, 13, 16, 19, 23}},
               {5, 10, {0, 0, 0, 1, 1, 2, 2, 3, 3, 4}},
               {640, 320, {0, 1, 3, 5, 7}},
               {200, 200, {0, 1, 2, 3}}};
  for (const auto& [from, to, firstPicks] : cases) {
    // Each case runs along a row and, transposed, down a column, so both axes must pick alike.
    for (Bytes dst :
         {scaled(orxScaleDownNNu8, ramp(from), to, 1), scaled(orxScaleDownNNu8, transposed(ramp(from)), 1, to)}) {
      dst.pixels.resize(firstPicks.size());
      EXPECT_EQ(dst.pixels, firstPicks) << from << " to " << to;
    }
  }

  // These sizes split the index.
  const Bytes quarters = Bytes::from(1001, 1, [](Index x, Index) { return x / 4; });
  // Dividing by 4 keeps the 1001 positions within a byte, 250 at most. An error of 1 allows a pick
  // from the neighbouring group of four.
  EXPECT_LE(largestError(scaled(orxScaleDownNNu8, quarters, 333, 1), [](Index x, Index) { return x * 1001 / 333 / 4; }),
            1);

  // These sizes are refused with 1, and the 7s show that nothing was written.
  Bytes dst(2047, 1, 7);
  EXPECT_EQ(orxScaleDownNNu8(Bytes(32767, 1), 32767, 1, 0, dst, 2047, 1, 0), 1);
  EXPECT_EQ(dst, Bytes(2047, 1, 7));
}

ORX_TEST_COLUMNS(NearestScaling, OnlyWideNeonCallsNeedScratch) {
  GuardedScratch scratch;
  Bytes dst(161, 1);
  for (const uint32_t width : {160, 161}) {
    // Width 160 is the last that the NEON body handles without borrowing. The reference does not
    // borrow at either width.
    const bool fails = runsNeon(column) && width == 161;
    scratch.refuseBorrow(0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(orxScaleDownNNu8(ramp(200), 200, 1, 0, dst, width, 1, 0), fails);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), fails ? "Error - no enough memory\n" : "");
  }
}

TEST(NearestScaling, BitCounts) {
  // Value, number of bits, trailing zeros. 640 is 1010000000 in binary, so 10 bits and 7 zeros,
  // while 0 is a special case with 0 bits but 15 zeros.
  for (const auto& [value, bits, zeros] : {std::array{0u, 0u, 15u}, {1, 1, 0}, {640, 10, 7}, {32768, 16, 15}}) {
    EXPECT_EQ(scaling::orxGetNumBits(value), bits);
    EXPECT_EQ(scaling::orxGetMaxNumTrail0s(value), zeros);
  }
}

ORX_TEST_COLUMNS(Resize, NearestTakesThePixelUnderTheCentre) {
  const Bytes src = Bytes::random(96, 40);
  for (const auto [width, height] : {Size{96, 40}, {64, 16}, {128, 160}, {1, 1}}) {  // Ratios that floats hold exactly.
    const Bytes expected = Bytes::from(width, height, [&, w = width, h = height](Index x, Index y) {
      // The centre (x + 0.5) * 96 / w in whole numbers, where the division rounds down. For w = 64
      // and x = 1 it is 288 / 128, so pixel 2.
      return src((2 * x + 1) * 96 / (2 * w), (2 * y + 1) * 40 / (2 * h));
    });
    EXPECT_EQ(scaled(orxScaleu8, src, width, height, ORVIX_INTERPOLATION_NEAREST), expected);
  }
}

// ---- Bilinear ----

ORX_TEST_COLUMNS(BilinearScaling, FixedPointRoundsAndResizeTruncates) {
  const Bytes src = Bytes::random(kSourceSize.width, kSourceSize.height);
  for (const Size size : kTargetSizes) {
    SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
    const Bytes rounded = scaled(orxScaleDownBLu8, src, size.width, size.height);
    // Rounding accounts for 0.5 of the bound, which leaves 0.15 for the fixed-point weights.
    EXPECT_LE(largestError(rounded, exactBilinear(src, size, ORVIX_BORDER_CLAMP, 0)), 0.65);

    for (const orxBorderType border : {ORVIX_BORDER_DEFAULT, ORVIX_BORDER_FILL, ORVIX_BORDER_CLAMP}) {
      const auto exact = exactBilinear(src, size, border, border == ORVIX_BORDER_FILL ? 200 : 0);
      const Bytes dst = scaled(orxScaleu8_v2, src, size.width, size.height, ORVIX_INTERPOLATION_BILINEAR, border, 200);
      // A truncated result lies up to 1 below the exact one. Shifting by 0.5 centres that range,
      // so 0.5 of the bound is truncation and 0.1 is arithmetic error.
      EXPECT_LE(largestError(dst, [&](Index x, Index y) { return exact(x, y) - 0.5; }), 0.6) << border;
      if (border != ORVIX_BORDER_DEFAULT) continue;
      EXPECT_EQ(scaled(orxScaleu8, src, size.width, size.height, ORVIX_INTERPOLATION_BILINEAR), dst);
    }
  }
  // At exactly half size, each centre lies midway between four pixels, so the bilinear value is
  // the mean of the same 2 by 2 block that the area method covers.
  EXPECT_EQ(scaled(orxScaleu8, src, 45, 21, ORVIX_INTERPOLATION_BILINEAR),
            scaled(orxScaleu8, src, 45, 21, ORVIX_INTERPOLATION_AREA));
}

ORX_TEST_COLUMNS(BilinearScaling, LogsALackOfScratch) {
  GuardedScratch scratch;
  LogCapture log;
  scratch.refuseBorrow(0);
  scaled(orxScaleDownBLu8, ramp(9), 4, 1);
  const Lines lines = log.take();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].ends_with(": buffer Assertion failed")) << lines[0];
}

TEST(FourPoint, ReusesRowsWithoutMixingThemUp) {
  const uint8_t src[] = {10, 11, 20, 21, 100, 101};
  // Pairs of source rows, one pair for each target row. The sequence repeats a pair, moves on by
  // one row, and then goes back to row 0 with row 2, which a stale cached row would spoil.
  int32_t xIndex[] = {0, 1}, yIndex[] = {0, 0, 0, 0, 0, 1, 0, 1, 1, 2, 0, 2};
  // Half weights across make the rows 10.5, 20.5 and 100.5. The weights of 9 must be ignored
  // because both rows of those pairs are the same.
  float xWeights[] = {0.5f, 0.5f}, yWeights[] = {9, 9, 9, 9, 0.5f, 0.5f, 0, 1, 0.75f, 0.25f, 0.5f, 0.5f};
  std::vector resamplers = {scaling::scaleBy4ptWeightedC};
#if ORX_HAVE_NEON
  resamplers.push_back(scaling::scaleBy4ptWeightedV);
#endif
  for (const auto resample : resamplers) {
    Bytes dst(1, 6);
    EXPECT_EQ(resample(src, 2, xIndex, yIndex, xWeights, yWeights, dst, 1, 6, 1, 0.5f), ORVIX_SUCCESS);
    // The last argument adds 0.5 before truncation. The fifth value is 0.75 * 20.5 + 0.25 * 100.5
    // + 0.5 = 41.
    EXPECT_EQ(dst, Bytes::of(1, 6, {11, 11, 16, 21, 41, 56}));
  }
}

// ---- Area ----

ORX_TEST_COLUMNS(Resize, AreaIsTheMeanOfWhatAPixelCovers) {
  const Bytes src = Bytes::random(kSourceSize.width, kSourceSize.height);
  // Whole ratios such as 2, 3 and 5, ratios of 1.5 on one axis, and sizes that shrink one axis
  // while they enlarge the other.
  std::vector<Size> sizes = {{45, 21}, {30, 14}, {18, 84}, {270, 6}, {180, 126}, {60, 42}, {90, 25}};
  sizes.insert(sizes.end(), std::begin(kTargetSizes), std::end(kTargetSizes));
  for (const Size size : sizes) {
    const double stepX = 1.0 * src.width / size.width, stepY = 1.0 * src.height / size.height;
    const auto share = [](double pixel, Index i, double step) {
      // The part of a source pixel that lies within the target pixel's span, relative to the span.
      // At a step of 1.5, target pixel 0 takes 1 / 1.5 of pixel 0 and 0.5 / 1.5 of pixel 1, and
      // the shares add up to 1.
      return (std::min(pixel + 1, (i + 1) * step) - std::max(pixel, i * step)) / step;
    };
    const auto mean = [&](Index x, Index y) {
      double sum = 0;
      for (Index v = y * stepY; v < (y + 1) * stepY; ++v) {
        // Rounding in the product can let the loop run one pixel past the end, with a share close
        // to 0, so the read below is clamped.
        for (Index u = x * stepX; u < (x + 1) * stepX; ++u)
          sum += share(u, x, stepX) * share(v, y, stepY) * src.view().clamped(u, v);
      }
      return sum;
    };
    const Bytes dst = scaled(orxScaleu8, src, size.width, size.height, ORVIX_INTERPOLATION_AREA);
    EXPECT_LE(largestError(dst, mean), 0.6) << size.width << " x " << size.height;
  }
  // The left block has a mean of 0.5, which must round up to 1. The right one has 0.25 and gives
  // 0.
  const Bytes halves = Bytes::of(4, 2, {1, 1, 1, 0, 0, 0, 0, 0});
  EXPECT_EQ(scaled(orxScaleu8, halves, 2, 1, ORVIX_INTERPOLATION_AREA), Bytes::of(2, 1, {1, 0}));
}

// The accumulated positions of these sizes pass the end of the source, after which there is a guard page.
ORX_TEST_COLUMNS(Resize, DriftingPositionsNeitherLeaveTheSourceNorDarkenItsEnd) {
  const GuardedScratch scratch;
  for (const auto& [from, to] : {std::pair{640u, 9613u}, {640, 9578}, {4000, 3001}, {30000, 29000}}) {
    const GuardedMemory memory(from, 1, GuardSide::kAfter);
    uint8_t* const src = reinterpret_cast<uint8_t*>(memory.data());
    // With a uniformly white source, anything mixed in from outside would pull the result below
    // 254.
    std::fill_n(src, from, 255);
    for (const auto method : {ORVIX_INTERPOLATION_NEAREST, ORVIX_INTERPOLATION_BILINEAR, ORVIX_INTERPOLATION_AREA}) {
      Bytes row(to, 1), tall(1, to);
      orxScaleu8_v2(src, from, 1, 0, row, to, 1, 0, method, ORVIX_BORDER_CLAMP, 0);
      orxScaleu8_v2(src, 1, from, 0, tall, 1, to, 0, method, ORVIX_BORDER_CLAMP, 0);
      for (const Bytes& dst : {row, tall}) EXPECT_GE(std::ranges::min(dst.pixels), 254) << to << ", method " << method;
    }
  }
}

ORX_TEST_COLUMNS(Resize, RefusesAnUnknownInterpolation) {
  // The filling of 7 shows whether a refused call has written anything.
  Bytes dst(2, 1, 7);
  EXPECT_EQ(orxScaleu8(ramp(4), 4, 1, 0, dst, 2, 1, 0, orxInterpolationType(3)), ORVIX_BAD_ARGUMENT);
  EXPECT_EQ(dst, Bytes(2, 1, 7));
}

// ---- Polyphase ----

TEST(Polyphase, TapTable) {
  // The four taps of a phase add up to 512, and phase 31 mirrors phase 1.
  const std::pair<int, scaling::CubicTaps> rows[] = {{0, {0, 512, 0, 0}},        {1, {-7, 511, 8, 0}},
                                                     {12, {-37, 372, 199, -22}}, {16, {-32, 288, 288, -32}},
                                                     {24, {-12, 116, 444, -36}}, {31, {0, 8, 511, -7}}};
  for (const auto& [phase, taps] : rows) EXPECT_EQ(scaling::polyphase_tap_table[phase], taps) << phase;
}

// Filters down the columns, straight from the picture.
Bytes cubicColumns(const Bytes& src, uint32_t height, bool higherUp = false) {
  // Positions have 17 fractional bits and run one pixel ahead of the true centre. From 5 to 13
  // rows, the step is 50412 and the first position 90742, or 0.69, where the true centre is -0.31.
  const int64_t step = (int64_t{src.height} << 17) / height, centred = (step + 0x20000) / 2;
  // The interleaved scaler starts its columns from a different offset, which can be negative: from
  // 2 to 33 rows, it is -27835.
  const int64_t first = higherUp ? (step + centred - 0x20800) >> 1 : centred;
  return Bytes::from(src.width, height, [&](Index x, Index y) {
    // Keeps 64ths of a pixel. For q = 63 the index moves on to 1 and the phase wraps to 0. A
    // negative q needs its own formula: -14 gives index 0, where the other one would give -1.
    const int64_t q = (first + y * step) >> 11, index = q < 0 ? (q >> 6) + 1 : (q + 1) >> 6;
    const scaling::CubicTaps& taps = scaling::polyphase_tap_table[((q & 63) + 1) / 2 % 32];
    int sum = 256;
    // The tap window starts at index - 2 because the position runs one pixel ahead. Rows beyond
    // the picture repeat its edge.
    for (int i = 0; i < 4; ++i) sum += taps[i] * src.view().clamped(x, index - 2 + i);
    // The 256 added at the start rounds the division by 512. Negative outer taps can push the sum
    // out of range on either side, hence the clamp.
    return std::clamp(sum >> 9, 0, 255);
  });
}

Bytes cubic(const Bytes& src, Size size, bool higherUp) {
  // Columns come first and are rounded to bytes before the rows are filtered, so swapping the
  // passes could change results. The other offset applies to the columns alone.
  return transposed(cubicColumns(transposed(cubicColumns(src, size.height, higherUp)), size.width));
}

ORX_TEST_COLUMNS(Polyphase, FiltersColumnsAndThenRows) {
  EXPECT_EQ(scaled(orxScaleUpPolyu8, Bytes::of(5, 1, {0, 255, 0, 255, 10}), 13, 1),
            Bytes::of(13, 1, {0, 9, 132, 241, 224, 81, 0, 80, 223, 242, 137, 19, 0}));

  const auto check = [](Size from, Size to) {
    SCOPED_TRACE(testing::Message() << to.width << " x " << to.height);
    // Twice the width, as each pixel holds two channels side by side.
    const Bytes pairs = Bytes::random(2 * from.width, from.height);
    const Bytes scaledPairs = scaled<2>(orxScaleUpPolyInterleaveu8, pairs, to.width, to.height);
    for (const Index channel : {0, 1}) {
      const auto planeOf = [channel](const Bytes& both) {
        return Bytes::from(both.width / 2, both.height, [&](Index x, Index y) { return both(2 * x + channel, y); });
      };
      const Bytes plane = planeOf(pairs);
      EXPECT_EQ(scaled(orxScaleUpPolyu8, plane, to.width, to.height), cubic(plane, to, false));
      // Each channel must come out as if scaled alone, apart from the other starting offset of its
      // columns.
      EXPECT_EQ(planeOf(scaledPairs), cubic(plane, to, true));
    }
  };
  for (const Size size : kTargetSizes) check(kSourceSize, size);
  check({3, 2}, {40, 33});        // The first rows of pairs have negative positions.
  check({33000, 1}, {34000, 1});  // Positions beyond 32 bits.
  // The step itself exceeds 32 bits here: 33000 << 17 is 4325376000. In the plain scaler, the one
  // target row is centred at index 16500, phase 16.
  check({1, 33000}, {1, 1});
}

}  // namespace
}  // namespace orx::test
