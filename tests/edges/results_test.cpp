/*
 * Checks the results of the edge entries against values worked out in the test, from gradients and
 * Sobel filters through Canny to segments, maxima and edge pixels. Expected pictures come from a
 * slow correlation over clamped pixels or from images simple enough to state the answer outright.
 * Besides the entries, it calls two Canny steps directly, the flagging and the walk, and reads the
 * angle table behind the line segments. Most tests run once per column, so every column has to
 * give the same answer unless the test says otherwise.
 */
#include <cmath>

#include "cpu/edges/canny_3x3.h"
#include "cpu/edges/line_segments.h"
#include "support/border.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

using Bytes = Picture<uint8_t>;
using Shorts = Picture<int16_t>;
using Taps = std::vector<int>;

int correlate(const Bytes& src, Index x, Index y, const Taps& across, const Taps& down) {
  // Index must be able to hold negative values, as the loops start at -radius. Three taps give
  // radius 1 and five give 2; an even number would read past the end of the lists.
  const Index radius = across.size() / 2;
  int sum = 0;
  for (Index j = -radius; j <= radius; ++j) {
    for (Index i = -radius; i <= radius; ++i)
      sum += across[i + radius] * down[j + radius] * src.view().clamped(x + i, y + j);
  }
  return sum;
}

bool isInterior(const Bytes& src, Index x, Index y) {
  return x > 0 && y > 0 && x < src.width - 1 && y < src.height - 1;
}

const Bytes kNoise = Bytes::random(37, 6);
const Taps kDifference = {-1, 0, 1}, kCentre = {0, 1, 0}, kSobel = {1, 2, 1};

template <class T>
T quotient(int sum, double divisor) {
  // The floor matters for negative sums: -1 / 8 becomes -1 and not 0, as with an arithmetic shift
  // by 3.
  return static_cast<T>(std::is_integral_v<T> ? std::floor(sum / divisor) : sum / divisor);
}

template <class Pixel, class T, class... Stride>
void expectPlanar(void (*entry)(const Pixel*, uint32_t, uint32_t, uint32_t, T*, T*, Stride...), const Taps& weights,
                  double divisor) {
  const auto src = Picture<Pixel>::from(37, 6, kNoise);
  Picture<T> dx(37, 6, 99), dy = dx;
  // Stride{0}... expands to nothing for an entry without an output stride, and to one 0 for an
  // entry with it.
  entry(src, 37, 6, 0, dx, dy, Stride{0}...);
  const auto expected = [&](const Taps& across, const Taps& down) {
    return Picture<T>::from(37, 6, [&](Index x, Index y) {
      return isInterior(kNoise, x, y) ? quotient<T>(correlate(kNoise, x, y, across, down), divisor) : 99;
    });
  };
  // The two derivatives swap the roles of the lists: dx differentiates across and weights down, dy
  // the other way round.
  EXPECT_EQ(dx, expected(kDifference, weights));
  EXPECT_EQ(dy, expected(weights, kDifference));
}

template <class T, class... Stride>
void expectInterleaved(void (*entry)(const uint8_t*, uint32_t, uint32_t, uint32_t, T*, Stride...), const Taps& weights,
                       double divisor) {
  Picture<T> pairs(70, 4);
  entry(kNoise, 37, 6, 0, pairs, Stride{0}...);
  EXPECT_EQ(pairs, Picture<T>::from(70, 4, [&](Index x, Index y) {
              // The pair at x / 2 belongs to the pixel one further right and down, because the
              // outputs leave out the frame. The last element, 69, is thus the derivative down at
              // pixel 35, the last interior one.
              return quotient<T>(
                  correlate(kNoise, x / 2 + 1, y + 1, x % 2 ? weights : kDifference, x % 2 ? kDifference : weights),
                  divisor);
            }));
}

ORX_TEST_COLUMNS(Gradients, AreTheirKernels) {
  expectPlanar(orxImageGradientPlanars16, kCentre, 1);
  expectPlanar(orxImageGradientPlanarf32, kCentre, 1);
  expectPlanar(orxImageGradientSobelPlanars8, kSobel, 8);
  expectPlanar(orxImageGradientSobelPlanars16, kSobel, 8);
  expectPlanar(orxImageGradientSobelPlanars16_v3, kSobel, 1);
  expectPlanar(orxImageGradientSobelPlanarf32, kSobel, 8);
  expectPlanar(orxImageGradientSobelPlanarf32f32, kSobel, 8);
  expectInterleaved(orxImageGradientInterleaveds16, kCentre, 1);
  expectInterleaved(orxImageGradientInterleavedf32, kCentre, 1);
  expectInterleaved(orxImageGradientSobelInterleaveds16, kSobel, 8);
  expectInterleaved(orxImageGradientSobelInterleaveds16_v3, kSobel, 1);
  expectInterleaved(orxImageGradientSobelInterleavedf32, kSobel, 8);
  // The Scharr weights add up to 16, so an undivided sum stays within 16 * 255 = 4080 and fits 16
  // bits.
  expectInterleaved(orxImageGradientScharrInterleaveds16, {3, 10, 3}, 1);
}

// 2^24 absorbs a lone 1, so the result shows which sum was formed first.
ORX_TEST_COLUMNS(Gradients, FloatBlocksSumDownTheColumnsFirst) {
  const auto src =
      Picture<float>::from(8, 3, [](Index x, Index y) { return y == 0 ? 16777216 : y == 2 && x % 4 == 2; });
  Picture<float> dx(8, 3), dy = dx;
  orxImageGradientSobelPlanarf32f32(src, 8, 3, 8, dx, dy);
  EXPECT_EQ(dx(1, 1), runsNeon(column) ? 0 : 0.125f);
  EXPECT_EQ(dx(5, 1), 0.125f);
}

ORX_TEST_COLUMNS(SobelFilters, AreTheirKernelsAtEverySize) {
  const struct {
    slot::FilterSobel3x3u8s16::Function* entry;
    // derivative runs along the direction that is differentiated and smoothing across it; for dy
    // they change places.
    Taps derivative, smoothing;
  } filters[] = {{orxFilterSobel3x3u8s16, kDifference, kSobel},
                 {orxFilterSobel5x5u8s16, {-1, -2, 0, 2, 1}, {1, 4, 6, 4, 1}},
                 {orxFilterSobel7x7u8s16, {-1, -4, -5, 0, 5, 4, 1}, {1, 6, 15, 20, 15, 6, 1}}};
  for (const auto& filter : filters) {
    for (const Bytes& src : {kNoise, Bytes::random(2, 1), Bytes::random(20, 20)}) {
      Shorts dx(src.width, src.height), dy = dx;
      ASSERT_EQ(filter.entry(src, src.width, src.height, 0, dx, nullptr, 0, ORVIX_BORDER_CLAMP, 0), ORVIX_SUCCESS);
      ASSERT_EQ(filter.entry(src, src.width, src.height, 0, nullptr, dy, 0, ORVIX_BORDER_CLAMP, 0), ORVIX_SUCCESS);
      const auto expected = [&](const Taps& across, const Taps& down) {
        // Sums are formed in int and saturated last. For 3x3 and 5x5 the bounds are 1020 and 3 *
        // 16 * 255 = 12240, so only the 7x7 filter can be cut off.
        return Shorts::from(src.width, src.height,
                            [&](Index x, Index y) { return saturate<int16_t>(correlate(src, x, y, across, down)); });
      };
      EXPECT_EQ(dx, expected(filter.derivative, filter.smoothing));
      EXPECT_EQ(dy, expected(filter.smoothing, filter.derivative));
    }
  }

  const Bytes src = Bytes::random(37, 6, 0, 70);
  // The 9 is a marker: this entry writes interior pixels only, and the frame must come back
  // unchanged.
  Bytes magnitude(37, 6, 9);
  orxFilterSobel3x3u8(src, 37, 6, magnitude);
  EXPECT_EQ(magnitude, Bytes::from(37, 6, [&](Index x, Index y) {
              const int sum = std::abs(correlate(src, x, y, kDifference, kSobel)) +
                              std::abs(correlate(src, x, y, kSobel, kDifference));
              return isInterior(src, x, y) ? std::min(sum, 255) : 9;
            }));
}

// Two vertical steps. The left one fades from strong to weak on its way down; the right one is weak throughout.
Bytes fadingSteps() {
  // The left step is 120 - 3 * y high, from 120 in the top row to 33 in the last. The right one is
  // 30 in each row.
  return Bytes::from(40, 30, [](Index x, Index y) { return x < 10 ? 3 * y : x < 30 ? 120 : 150; });
}

ORX_TEST_COLUMNS(Canny, KeepsWeakEdgesOnlyWhereTheyJoinStrongOnes) {
  // The 7s show that the entry writes the whole outputs, the frame included, where it puts 0.
  Bytes edges(40, 30, 7);
  Shorts gx(40, 30, 7), gy = gx;
  orxFilterCanny3x3u8_v3(fadingSteps(), 40, 30, 0, edges, 0, gx, gy, 0, 40, 200);
  // The step at 10 shrinks from 114 in row 2 to 39 in row 27 and is kept all the way, because it
  // joins the strong part above. The step of 30 has nothing strong to join. Edges keep two rows
  // clear at the top and bottom.
  EXPECT_EQ(edges, Bytes::from(40, 30, [](Index x, Index y) { return x == 10 && y >= 2 && y < 28 ? 255 : 0; }));
  // gx(30, 9) is half the step of 30, and gy(4, 9) the rise of 3 from row to row. The other two
  // lie in the frame.
  EXPECT_EQ((std::vector<int>{gx(30, 9), gy(4, 9), gx(1, 9), gy(4, 28)}), (std::vector<int>{15, 3, 0, 0}));

  for (const uint32_t norm : {0, 1}) {
    // A negative low threshold rules nothing out, so only the ranking against neighbours and the
    // link to a strong pixel remain. With 3x3 Sobel weights, columns 9 and 10 see the same step,
    // but the slope of the ramp adds 18 to column 9 and only 6 to column 10. Column 9 wins under
    // either norm, and here the frame rows count as well.
    ASSERT_EQ(orxFilterCannyu8(fadingSteps(), 40, 30, 0, 3, -100, 400, norm, edges, 0, gx, gy, 0), ORVIX_SUCCESS);
    EXPECT_EQ(edges, Bytes::from(40, 30, [](Index x, Index) { return x == 9 ? 255 : 0; }));
  }
  // 4 is refused as a kernel size.
  EXPECT_EQ(orxFilterCannyu8(fadingSteps(), 40, 30, 0, 4, 1, 2, 0, edges, 0, gx, gy, 0), ORVIX_BAD_ARGUMENT);
}

ORX_TEST_COLUMNS(Canny, SmoothsImagesTooNarrowForTheGaussianEntry) {
  Bytes edges(5, 7);
  orxFilterCanny3x3u8(Bytes::from(5, 7, [](Index x, Index) { return x < 2 ? 0 : 200; }), 5, 7, edges, 10, 100);
  // With two pixels clear on each side, a width of 5 leaves only x = 2, and a height of 7 the rows
  // 2 to 4.
  EXPECT_EQ(edges, Bytes::from(5, 7, [](Index x, Index y) { return x == 2 && y >= 2 && y < 5 ? 255 : 0; }));
}

ORX_TEST_COLUMNS(Canny, RanksTheLargestSquaredMagnitudeHighest) {
  const Bytes corner = Bytes::from(16, 16, [](Index x, Index y) { return x + y < 16 ? 255 : 0; });
  Bytes edges(16, 16);
  Shorts gx(16, 16), gy = gx;
  ASSERT_EQ(orxFilterCannyu8(corner, 16, 16, 0, 7, INT32_MIN, INT32_MAX, 1, edges, 0, gx, gy, 0), ORVIX_SUCCESS);
  // Both derivatives saturate at -32768, so the sum of squares is 2 * 2^30 = 2^31. Held as a
  // signed 32-bit number this would be negative and rank lowest, and the neighbours would win.
  ASSERT_EQ(std::pair(gx(8, 7), gy(8, 7)), (std::pair<int16_t, int16_t>(-32768, -32768)));
  EXPECT_EQ(edges(7, 6) | edges(9, 8), 0);  // Its weaker neighbours across the edge.
}

TEST(Canny, ExportedStepsFlagAndWalk) {
  // Columns 4 and 5 are equal, which tests how a tie is settled. The thresholds 30 and 40 are met
  // exactly in rows 3 and 4.
  const auto mag = Picture<int32_t>::from(13, 7, [](Index x, Index y) { return x == 4 || x == 5 ? 10 * y : 0; });
  for (const auto flag : {canny_non_maxC, canny_non_maxV}) {
    // The flags are added to dir in place, so each of the two functions needs a fresh one.
    Bytes dir = Bytes::from(13, 7, [](Index x, Index y) { return (x == 4 || x == 5) && y >= 2 && y < 5; }), dst(13, 7);
    flag(dir, 13, 7, 30, 40, mag);
    // The 1 set beforehand stays. 16 marks a local maximum, 32 a magnitude of at least 30 and 64
    // one of at least 40. So row 2 of column 4 has 1 + 16 = 17, row 3 has 49 and row 4 has 113.
    // Column 5 loses the tie and lacks the 16: 1 + 32 + 64 = 97.
    EXPECT_EQ((std::vector<int>{dir(4, 2), dir(4, 3), dir(4, 4), dir(5, 4)}), (std::vector<int>{17, 49, 113, 97}));
    // Offsets into rows of 13 pixels. Entry 1, the value held in dir, is one whole row, so the
    // walk follows the vertical edge up and down.
    const int32_t steps[] = {0, 13, 1, 12, 14};
    doHighBit(dst, 4 * 13 + 4, 4 * 13 + 4, dir, steps, steps);
    // From (4, 4) the walk takes in (4, 3). It stops before (4, 2), which is a maximum but below
    // the low threshold.
    EXPECT_EQ(dst, Bytes::from(13, 7, [](Index x, Index y) { return x == 4 && (y == 3 || y == 4) ? 255 : 0; }));
  }
}

TEST(LineSegments, AngleTableIsTheArcTangent) {
  for (int x = 0; x < 128; ++x) {
    // The angle is rounded to float before it is scaled and cut. For x = 0 and y = 1 that is
    // 1.5708 * 4096 = 6433.98, stored as 6433.
    for (int y = 0; y < 128; ++y) ASSERT_EQ(atan2fInt16[x][y], int(float(std::atan2(y, x)) * 4096)) << x << ", " << y;
  }
}

// Long enough for the sums of squares to pass 32 bits, and in padded rows.
ORX_TEST_COLUMNS(LineSegments, FindALongSlantedEdgeOnEitherLevel) {
  constexpr uint32_t kWidth = 3000, kHeight = 400;
  const auto edgeAt = [](double x) { return 50 + 0.1 * x; };
  const auto shade = [&](double x, double y) { return 120 + 90 * std::tanh(y - edgeAt(x)); };
  // Rows hold 9 pixels more than the level's width says, so code that took the width for the
  // stride would see a sheared edge.
  const Bytes full = Bytes::from(kWidth + 9, kHeight, shade);
  const Bytes half =
      Bytes::from(kWidth / 2, kHeight / 2, [&](Index x, Index y) { return shade(2 * x + 0.5, 2 * y + 0.5); });
  const orxPyramidLevel_v2 levels[] = {{full.pixels.data(), kWidth, kHeight, full.stride},
                                       {half.pixels.data(), kWidth / 2, kHeight / 2, half.stride}};
  orxLineSegment segments[8];
  std::vector<uint32_t> indices(8 * (kWidth + kHeight));
  // Depth 1 searches the full image itself, and depth 2 the half image first. Either way the
  // segments come back in full image coordinates.
  for (const uint32_t depth : {1, 2}) {
    uint32_t count = 0;
    ASSERT_EQ(orxImageDetectLineSegmentsu8(levels, depth, 0, 256, 60, 8, indices.data(), segments, &count, 0.9f),
              ORVIX_SUCCESS);
    ASSERT_GT(count, 0u);
    for (const orxLineSegment& segment : std::span(segments, count)) {
      EXPECT_GE(std::abs(segment.endX - segment.startX), 250);
      EXPECT_NEAR(segment.startY, edgeAt(segment.startX), 1);
      EXPECT_NEAR(segment.endY, edgeAt(segment.endX), 1);
      // The edge's normal is (-0.1, 1) scaled to length 1, so its sine is about 0.995.
      EXPECT_GT(segment.gradSin, 0.95);
      for (const uint32_t index : std::span(indices).subspan(segment.indexOffset, segment.nPixels)) {
        ASSERT_NEAR(index / kWidth, edgeAt(index % kWidth), 2);
      }
    }
    // The first pair asks for more length than the image has, the second for more gradient than
    // bytes can give.
    for (const auto& [length, threshold] : {std::pair(4096u, 60u), std::pair(2u, 65536u)}) {
      orxImageDetectLineSegmentsu8(levels, depth, 0, length, threshold, 8, nullptr, segments, &count, 0.9f);
      EXPECT_EQ(count, 0u);
    }
  }
}

ORX_TEST_COLUMNS(LineMaxima, AreTheRisingEdgesAcrossTheLine) {
  const Bytes bars = Bytes::from(100, 50, [](Index x, Index) { return x % 16 == 8 ? 100 : x % 16 > 8 ? 200 : 0; });
  const auto search = [&](float x, uint32_t halfLength, uint32_t capacity, float minCosSquared) {
    const float center[] = {x, 25}, direction[] = {1, 0};
    // The list has exactly capacity elements, so the count must not exceed it before resize cuts
    // the list down.
    std::vector<float> maxima(capacity);
    uint32_t count = 0;
    if (orxFindMultipleMaximau8(bars, 100, 50, 0, center, direction, halfLength, capacity, 20, maxima.data(), &count,
                                minCosSquared))
      return std::vector<float>{99};
    maxima.resize(count);
    return maxima;
  };
  // The line covers 35 to 65, in which the rises lie at 40 and 56.
  EXPECT_EQ(search(50, 15, 8, 0.9f), (std::vector<float>{-10, 6}));
  EXPECT_EQ(search(50, 15, 1, 0.9f), std::vector<float>{-10});
  EXPECT_EQ(search(50, 15, 8, 1.1f), std::vector<float>{});
  // NAN fails each comparison, so a range check has to be written to refuse it. The huge
  // halfLength would wrap round once a margin of 2 is added.
  for (const auto& refused : {search(31, 15, 8, 0), search(NAN, 15, 8, 0), search(50, UINT32_MAX - 1, 8, 0)})
    EXPECT_EQ(refused, std::vector<float>{99});
}

TEST(EdgePixels, ReportCrossingsOnceAlsoInThePartialCells) {
  const Shorts gxgy(2 * 10, 10);
  Picture<uint32_t> mag(10, 10);
  mag(2, 2) = mag(4, 2) = mag(8, 8) = mag(5, 4) = 50;
  std::vector<uint32_t> points(16);
  uint32_t count = 0;
  orxImageDetectEdgePixelsu8(gxgy, mag, 10, 0, 0, 7, 7, 3, 8, &count, points.data(), 50);
  // Each point takes two elements, x then y.
  points.resize(2 * count);
  EXPECT_EQ(points, (std::vector<uint32_t>{2, 2, 8, 8, 5, 4}));
}

}  // namespace
}  // namespace orx::test
