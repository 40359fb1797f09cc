/*
 * Compares two edge detectors with slow models written out here. The small one smooths, takes
 * backward differences and walks in a straight line from each strong peak, while the general one
 * grows from strong peaks through all eight neighbours. Both models find peaks with acrossEdge,
 * but with different slopes and tie rules. Other tests use small pictures with known edges,
 * swapped dispatch entries or the exported steps alone.
 */
#include <cmath>
#include <numbers>

#include "catalogue/edges.h"
#include "catalogue/smoothing.h"
#include "cpu/edges/canny_3x3.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

using Bytes = Picture<uint8_t>;
using Shorts = Picture<int16_t>;
using Ints = Picture<int64_t>;

// Edges of every direction and strength.
Bytes ripples() {
  const Bytes noise = Bytes::random(61, 47, 0, 12);
  return Bytes::from(61, 47, [&](Index x, Index y) {
    return 120 + 1.8 * x * std::sin(0.6 * std::hypot(x - 33, y - 22)) + noise(x, y);
  });
}

// The neighbour across the edge that comes later in raster order, for a gradient whose sectors end at that slope.
std::pair<Index, Index> acrossEdge(int gx, int gy, double slope) {
  // With slope 0.5 the gradient (10, 4) gives the right neighbour, as 4 < 5, but (10, 5) is
  // already diagonal and gives (1, 1). A zero gradient passes both tests and ends at (-1, 1).
  if (std::abs(gy) < slope * std::abs(gx)) return {1, 0};
  if (std::abs(gx) < slope * std::abs(gy)) return {0, 1};
  return {gx * gy > 0 ? 1 : -1, 1};
}

ORX_TEST_COLUMNS(Canny, SmallDetectorWalksStraightFromEachSeed) {
  const Bytes src = ripples();
  const Index width = src.width, height = src.height;
  const auto smooth = [&](Index x, Index y) {
    int sum = 0;
    for (int j = -1; j <= 1; ++j) {
      for (int i = -1; i <= 1; ++i) sum += (2 - i * i) * (2 - j * j) * src(x + i, y + j);
    }
    return sum / 16;
  };
  const auto difference = [&](int right, int down) {
    return Shorts::from(width, height, [&](Index x, Index y) {
      // Two border pixels stay 0 because the difference reaches one pixel back and the smoothing
      // one further, so x = 2 reads column 0.
      return std::min({x, y, width - 1 - x, height - 1 - y}) < 2 ? 0 : smooth(x, y) - smooth(x - right, y - down);
    });
  };
  const Shorts dx = difference(1, 0), dy = difference(0, 1);
  const Ints mag =
      Ints::from(width, height, [&](Index x, Index y) { return dx(x, y) * dx(x, y) + dy(x, y) * dy(x, y); });
  const int64_t largest = std::ranges::max(mag.pixels);
  const auto peaksAbove = [&](Index x, Index y, int64_t threshold) {
    const auto [i, j] = acrossEdge(dx(x, y), dy(x, y), 0.5);
    // Of two equal neighbours across an edge the earlier one wins: it may tie with the later one
    // but must beat the one before it.
    return mag(x, y) >= threshold && mag(x, y) >= mag(x + i, y + j) && mag(x, y) > mag(x - i, y - j);
  };

  Bytes expected(width, height);
  for (Index y = 2; y < height - 2; ++y) {
    for (Index x = 2; x < width - 2; ++x) {
      if (!peaksAbove(x, y, largest / 4)) continue;
      expected(x, y) = 255;
      const auto [i, j] = acrossEdge(dx(x, y), dy(x, y), 0.5);
      for (const Index sense : {1, -1}) {
        // The direction is the seed's own, turned by 90 degrees and kept for the whole walk. The
        // zero magnitudes at the border fail the threshold and stop the walk before it leaves the
        // picture.
        for (Index u = x + sense * j, v = y - sense * i; !expected(u, v) && peaksAbove(u, v, largest / 64);) {
          expected(u, v) = 255;
          u += sense * j;
          v -= sense * i;
        }
      }
    }
  }
  ASSERT_GT(std::ranges::count(expected.pixels, 255), 200);

  Bytes edges(width, height, 7);
  Shorts gx(width, height, 7), gy = gx;
  // The thresholds are fractions of the largest magnitude in 256ths. The model compares squares,
  // so 128 becomes (128 / 256)^2 = 1/4 and 32 becomes 1/64.
  orxFilterCanny3x3u8_v3(src, width, height, 0, edges, 0, gx, gy, 0, 32, 128);
  EXPECT_EQ(edges, expected);
  EXPECT_EQ(gx, dx);
  EXPECT_EQ(gy, dy);
}

// The general detector's result for these gradients.
Bytes grownEdges(const Shorts& gx, const Shorts& gy, bool squared, int64_t low, int64_t high) {
  const auto power = [&](int64_t value) { return squared ? value * value : std::abs(value); };
  const auto mag = [&](Index x, Index y) { return gx.view().contains(x, y) ? power(gx(x, y)) + power(gy(x, y)) : 0; };
  Bytes edges(gx.width, gx.height);
  const std::function<void(Index, Index, int64_t)> grow = [&](Index x, Index y, int64_t threshold) {
    // Outside the picture the magnitude is 0, which no threshold is below, so the function returns
    // before it reads edges there.
    if (mag(x, y) <= power(threshold) || edges(x, y)) return;
    const auto [i, j] = acrossEdge(gx(x, y), gy(x, y), std::numbers::sqrt2 - 1);
    // Magnitudes are whole numbers, so adding 1 lets a pixel tie with its later neighbour. That
    // holds for horizontal and vertical gradients; a diagonal one must beat both sides.
    const bool winsTies = i * j == 0;
    if (mag(x, y) <= mag(x - i, y - j) || mag(x, y) + winsTies <= mag(x + i, y + j)) return;
    edges(x, y) = 255;
    // Includes the pixel itself at k = 4, which returns at once because it is already set.
    for (int k = 0; k < 9; ++k) grow(x + k % 3 - 1, y + k / 3 - 1, low);
  };
  for (Index k = 0; k < gx.width * gx.height; ++k) grow(k % gx.width, k / gx.width, high);
  return edges;
}

ORX_TEST_COLUMNS(Canny, GeneralDetectorGrowsThroughAllNeighbours) {
  const Bytes src = ripples();
  const Index width = src.width, height = src.height;
  const struct {
    uint8_t kernelSize;
    uint32_t norm;
    int64_t low, high;
  } cases[] = {{3, 0, 60, 400}, {3, 1, 50, 350}, {5, 1, 600, 4500}, {7, 0, 9000, 32000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    Bytes edges(width, height, 7);
    Shorts gx(width, height), gy = gx;
    ASSERT_EQ(orxFilterCannyu8(src, width, height, 0, c.kernelSize, c.low, c.high, c.norm, edges, 0, gx, gy, 0),
              ORVIX_SUCCESS);
    // Built from the gradients that the detector returned, so this compares the edge selection and
    // not the gradients.
    const Bytes expected = grownEdges(gx, gy, c.norm, c.low, c.high);
    ASSERT_GT(std::ranges::count(expected.pixels, 255), 200);
    EXPECT_EQ(edges, expected);
  }
}

TEST(Canny, TheColumnsRoundTheirThresholdsDifferently) {
  // 7253 * (250 / 256)^2 is 6916.9998. Cut to an integer it is 6916, but the nearest float is
  // 6917.
  EXPECT_EQ(edges::floatThreshold(250, 7253), 6917);
  EXPECT_EQ(edges::integerThreshold(250, 7253), 6916);
}

ORX_TEST_COLUMNS(Canny, AsksForTheTrueSizeOfItsMap) {
  static uint64_t asked;
  // The lambda captures nothing so that it can become a plain function pointer, hence the static
  // variable. The null it returns makes the detector give up before it reads the fake pixels.
  const Override lender(orxGetScratchBufferUnaligned_, [](uint64_t size) -> void* { return asked = size, nullptr; });
  LogCapture log;
  orxFilterCanny3x3u8(fakePointer(), 65536, 65537, fakePointer(), 1, 2);
  // The product is 4295032832, beyond 32 bits, where it would wrap to 65536.
  EXPECT_EQ(asked, uint64_t{65536} * 65537);
  const Lines lines = log.take();
  ASSERT_EQ(lines.size(), runsNeon(column) ? 0u : 1u);
  for (const std::string& line : lines) EXPECT_TRUE(line.ends_with(": dir Assertion failed")) << line;
}

ORX_TEST_COLUMNS(Canny, SurvivesASmoothingThatWritesAllItsRows) {
  Bytes expected(61, 47), edges = expected;
  orxFilterCanny3x3u8(ripples(), 61, 47, expected, 32, 128);
  using Gaussian = slot::FilterGaussian3x3u8;
  Gaussian::Function* const scribbles = [](const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                           uint8_t* dst, uint32_t dstStride, int32_t flag) {
    // Clears every row of the output first, including any that the reference body leaves alone.
    // The expected edges were made before the swap.
    fill(Image(dst, width, height, dstStride), 0);
    Gaussian::body(ORX_IMPL_REFERENCE)(src, width, height, srcStride, dst, dstStride, flag);
  };
  const Override body(Gaussian::kId.entry(ORX_IMPL_NEON), reinterpret_cast<AnyFunction>(scribbles));
  const Override choice(Gaussian::kId.chosenColumn(), ORX_IMPL_NEON);
  orxFilterCanny3x3u8(ripples(), 61, 47, edges, 32, 128);
  EXPECT_EQ(edges, expected);
}

// Two vertical steps. The left one fades from strong to weak on its way down; the right one is weak throughout.
Bytes fadingSteps() {
  return Bytes::from(40, 30, [](Index x, Index y) { return x < 10 ? 3 * y : x < 30 ? 120 : 150; });
}

ORX_TEST_COLUMNS(Canny, KeepsWeakEdgesOnlyWhereTheyJoinStrongOnes) {
  Bytes edges(40, 30, 7);
  Shorts gx(40, 30, 7), gy = gx;
  // The left step gives a gradient of 57 at y = 2 and 20 at y = 27, the right one 15 throughout.
  // With the largest at 57, the limits are about 9 and 45, so both steps pass the low one but only
  // the left reaches the high one.
  orxFilterCanny3x3u8_v3(fadingSteps(), 40, 30, 0, edges, 0, gx, gy, 0, 40, 200);
  EXPECT_EQ(edges, Bytes::from(40, 30, [](Index x, Index y) { return x == 10 && y >= 2 && y < 28 ? 255 : 0; }));
  EXPECT_EQ((std::vector<int>{gx(30, 9), gy(4, 9), gx(1, 9), gy(4, 28)}), (std::vector<int>{15, 3, 0, 0}));

  for (const uint32_t norm : {0, 1}) {
    // The sign of a threshold is dropped, so -100 acts as 100. The border rows count here, unlike
    // in the small detector.
    ASSERT_EQ(orxFilterCannyu8(fadingSteps(), 40, 30, 0, 3, -100, 400, norm, edges, 0, gx, gy, 0), ORVIX_SUCCESS);
    EXPECT_EQ(edges, Bytes::from(40, 30, [](Index x, Index) { return x == 9 ? 255 : 0; }));
  }
  EXPECT_EQ(orxFilterCannyu8(fadingSteps(), 40, 30, 0, 4, 1, 2, 0, edges, 0, gx, gy, 0), ORVIX_BAD_ARGUMENT);
}

ORX_TEST_COLUMNS(Canny, SmoothsImagesTooNarrowForTheGaussianEntry) {
  Bytes edges(5, 7);
  orxFilterCanny3x3u8(Bytes::from(5, 7, [](Index x, Index) { return x < 2 ? 0 : 200; }), 5, 7, edges, 10, 100);
  // Two pixels are lost on each side, so in a picture 5 wide only column 2 can hold an edge.
  EXPECT_EQ(edges, Bytes::from(5, 7, [](Index x, Index y) { return x == 2 && y >= 2 && y < 5 ? 255 : 0; }));
}

// Black and white noise saturates the 7x7 operator at single pixels, whose squared magnitude is then 2^31.
ORX_TEST_COLUMNS(Canny, RanksTheLargestSquaredMagnitudeHighest) {
  const Bytes bits = Bytes::random(40, 40, 0, 1);
  const Bytes src = Bytes::from(40, 40, [&](Index x, Index y) { return 255 * bits(x, y); });
  Bytes edges(40, 40);
  Shorts gx(40, 40), gy = gx;
  ASSERT_EQ(orxFilterCannyu8(src, 40, 40, 0, 7, INT32_MIN, INT32_MAX, 1, edges, 0, gx, gy, 0), ORVIX_SUCCESS);
  // Thresholds beyond 16 bits act as 32767. One gradient at -32768 is enough to pass, as 2^30
  // exceeds 32767^2.
  EXPECT_EQ(edges, grownEdges(gx, gy, true, INT16_MAX, INT16_MAX));
  // The larger of the two equals INT16_MIN only if both do. In a signed 32-bit sum such a pixel
  // would turn negative and lose to its neighbours.
  const Bytes largestEdges =
      Bytes::from(40, 40, [&](Index x, Index y) { return edges(x, y) && std::max(gx(x, y), gy(x, y)) == INT16_MIN; });
  EXPECT_GT(std::ranges::count(largestEdges.pixels, 1), 0);
}

TEST(Canny, ExportedStepsFlagAndWalk) {
  const auto mag = Picture<int32_t>::from(13, 7, [](Index x, Index y) { return x == 4 || x == 5 ? 10 * y : 0; });
  for (const auto flag : {canny_non_maxC, canny_non_maxV}) {
    Bytes dir = Bytes::from(13, 7, [](Index x, Index y) { return (x == 4 || x == 5) && y >= 2 && y < 5; }), dst(13, 7);
    flag(dir, 13, 7, 30, 40, mag);
    // On top of the initial 1, 16 marks a peak, 32 a magnitude of at least 30 and 64 one of at
    // least 40. Pixel (5, 4) lacks the 16 because it ties with its left neighbour.
    EXPECT_EQ((std::vector<int>{dir(4, 2), dir(4, 3), dir(4, 4), dir(5, 4)}), (std::vector<int>{17, 49, 113, 97}));
    // Offsets in a picture 13 wide: 13 is one row down, 1 the next pixel, 12 and 14 the diagonals.
    // The walk from (4, 4) takes (4, 3) and stops at (4, 2), whose magnitude 20 is too low.
    const int32_t steps[] = {0, 13, 1, 12, 14};
    doHighBit(dst, 4 * 13 + 4, 4 * 13 + 4, dir, steps, steps);
    EXPECT_EQ(dst, Bytes::from(13, 7, [](Index x, Index y) { return x == 4 && (y == 3 || y == 4) ? 255 : 0; }));
  }
}

}  // namespace
}  // namespace orx::test
