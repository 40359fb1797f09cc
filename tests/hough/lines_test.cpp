/*
 * Tests the line search as a whole and its stages one by one. In the search, edge pixels of each
 * tile vote for angle and distance, the strongest local maxima become peaks, a peak's line is cut
 * at the tile border, and pieces from neighbouring tiles are merged into long lines. The
 * whole-image tests go through linesOf; the stage tests fill the accumulator or the peak arrays
 * themselves, so a failure points to one stage.
 */
#include <cmath>
#include <numeric>
#include <span>

#include "catalogue/hough.h"
#include "cpu/hough/line_merge.h"
#include "tests/support/entry_rules.h"

namespace orx::test {
namespace {

using namespace hough;
using std::numbers::pi;

constexpr AccumulatorLayout kLayout{kAngles, kDistances};

std::vector<orxHoughLine> linesOf(const Picture<uint8_t>& edges, float threshold, uint32_t maxLines = 50) {
  std::vector<orxHoughLine> lines(maxLines);
  // The entry point has to overwrite this count even when it finds nothing or fails; otherwise 99
  // lines would come back.
  uint32_t count = 99;
  orxHoughLineu8(edges, edges.width, edges.height, 0, threshold, maxLines, &count, lines.data());
  lines.resize(count);
  return lines;
}

std::array<float, 4> ends(const orxHoughLine& line) { return {line.x0, line.y0, line.x1, line.y1}; }

ORX_TEST_COLUMNS(HoughLines, AnEdgeAcrossTheImageIsOneLineAtEveryAngle) {
  for (int degrees = 0; degrees < 180; degrees += 7) {
    const double cos = std::cos(degrees * pi / 180), sin = std::sin(degrees * pi / 180);
    // Distance of a point from the line through (109.2, 77.3) whose normal has the given angle. It
    // both draws the edge and judges the ends that are found.
    const auto offLine = [&](double x, double y) { return std::abs((x - 109.2) * cos + (y - 77.3) * sin); };
    const auto lines =
        linesOf(Picture<uint8_t>::from(220, 170, [&](Index x, Index y) { return offLine(x, y) < 0.5; }), 0);
    const auto length = [](const orxHoughLine& line) { return std::hypot(line.x1 - line.x0, line.y1 - line.y0); };
    ASSERT_FALSE(lines.empty()) << degrees;
    const orxHoughLine longest = std::ranges::max(lines, {}, length);
    // A full crossing is at least 170 pixels long here and a piece within one tile at most about
    // 45, so the length is reached only if the pieces are merged.
    EXPECT_GT(length(longest), 160) << degrees;
    EXPECT_LT(std::max(offLine(longest.x0, longest.y0), offLine(longest.x1, longest.y1)), 2) << degrees;
  }
}

ORX_TEST_COLUMNS(HoughLines, ThresholdAndCapacity) {
  const auto cross = Picture<uint8_t>::from(96, 64, [](Index x, Index y) { return x == 40 || y == 10; });
  const auto lines = linesOf(cross, 2.9f);  // More than 31 votes.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(ends(lines[0]), (std::array<float, 4>{0, 10, 96, 10}));
  EXPECT_EQ(ends(lines[1]), (std::array<float, 4>{40, 0, 40, 64}));
  EXPECT_EQ(linesOf(cross, 2.9f, 1).size(), 1u);
  // A straight edge gives 32 votes in a tile, so 2.9 lets it pass and 3.0 does not. The huge value
  // checks that a threshold outside the integer range still means no lines.
  for (const float threshold : {3.0f, 1e30f}) EXPECT_TRUE(linesOf(cross, threshold).empty());
}

ORX_TEST_COLUMNS(HoughLines, EachPixelVotesForItsDistanceAtEveryAngle) {
  float cosTable[kAngles], sinTable[kAngles];
  makeAngleTables(cosTable, sinTable);
  // The exact sine of 63 pi / 64 is 0.0490677, so this pins the table's own value, not the
  // mathematical one.
  EXPECT_FLOAT_EQ(sinTable[63], 0.049069393f);
  const int32_t width = 27;
  // A step of 5 shares no factor with the width 27, so the sampled pixels cover all columns over
  // the rows.
  for (int32_t i = 0; i < width * kTileSide; i += 5) {
    const int32_t x = i % width, y = i / width;
    Picture<uint8_t> image(40, 40);
    // One pixel is set, each time with a different single bit, because any nonzero value counts as
    // an edge.
    image(3 + x, 2 + y) = 1 << i % 8;
    std::vector<uint16_t> acc(kLayout.cells());
    houghCPUAccumInArea_(image, 40, acc.data(), 3, 2, width, kTileSide, kAngles, kDistances, cosTable, sinTable);
    // One vote per angle in total, so a second vote or one in a border cell would show.
    ASSERT_EQ(std::accumulate(acc.begin(), acc.end(), 0), kAngles);
    for (int k = 0; k < kAngles; ++k) {
      // Rows have 48 cells, with a border cell before the first bin. There is a border row before
      // angle 0 and another between angles 31 and 32, hence k + 1 and k + 2.
      const uint16_t* const bins = &acc[(k < 32 ? k + 1 : k + 2) * 48 + 1];
      // Below angle 32 distances run from the tile's upper left corner, and from there on from the
      // upper right one. The cosine is then zero or negative, as is x - width, so rho stays
      // nonnegative.
      const double rho = std::cos(k * pi / 64) * (k < 32 ? x : x - width) + std::sin(k * pi / 64) * y;
      // The nearest bin is at most half a unit away; the extra 0.001 allows for rounding. If no
      // bin holds a 1, find returns kDistances and the check fails.
      ASSERT_NEAR(std::find(bins, bins + kDistances, 1) - bins, rho, 0.501) << x << ' ' << y << ' ' << k;
    }
  }
}

TEST(HoughLines, PeaksAreTheThreeStrongestMaxima) {
  std::vector<uint16_t> acc(kLayout.cells());
  for (const auto [angle, distance, votes] :
       {std::array{5, 7, 20}, {5, 8, 20}, {6, 7, 20}, {31, 45, 30}, {32, 45, 20}, {63, 0, 10}}) {
    acc[kLayout.cell(angle, distance)] = votes;
  }
  const auto peaksAbove = [&](int32_t threshold) {
    orxHoughLinePeak peaks[3];
    uint16_t count;
    localMaxSearchInArea(acc.data(), kAngles, kDistances, peaks, &count, threshold, 3);
    std::vector<std::array<int, 4>> found;
    for (const auto& peak : std::span(peaks, count))
      found.push_back({peak.angle_idx, peak.dist_idx, peak.votes, peak.rank});
    return found;
  };
  // The three touching cells with 20 votes yield one peak, at (5, 7). Angles 31 and 32 both stay,
  // since the border row keeps them from being neighbours. The fourth maximum, with 10 votes,
  // passes the threshold but finds no place among three.
  EXPECT_EQ(peaksAbove(9), (std::vector<std::array<int, 4>>{{31, 45, 30, 0}, {32, 45, 20, 1}, {5, 7, 20, 2}}));
  // The threshold itself is not enough: cells with exactly 20 votes drop out and only the 30 is
  // left.
  EXPECT_EQ(peaksAbove(20).size(), 1u);
}

TEST(HoughLines, CrossingsLieOnTheLineAndOnTheTileBorder) {
  for (const TileSize tile : {TileSize{32, 32}, {32, 9}, {7, 32}}) {
    for (int k = 0; k < kAngles; ++k) {
      const float theta = k * kAngleStep, cos = std::cos(theta), sin = std::sin(theta);
      // The bound is the distance of the corner opposite the origin; the 0.01 leaves out lines
      // that would only touch that corner.
      for (int dist = 1; dist < std::abs(cos) * tile.width + sin * tile.height - 0.01f; ++dist) {
        Point points[2];
        (k < 32 ? getLineCoordsInTileFromUpperLeft : getLineCoordsInTileFromUpperRight)(&tile, points, points + 1,
                                                                                        theta, dist);
        // The point type holds y before x.
        for (const auto [y, x] : points) {
          ASSERT_NEAR(cos * (k < 32 ? x : x - tile.width) + sin * y, dist, 1e-3) << k;
          // The smallest of the four border distances is zero on the border and negative outside
          // the tile, so one check covers both.
          ASSERT_NEAR(std::min({x, y, tile.width - x, tile.height - y}), 0, 1e-3) << k << ' ' << dist;
        }
        // The upper point comes first. Angle 32 is exempt because its line is horizontal and both
        // points share the same y.
        ASSERT_TRUE(k == 32 || points[0].y < points[1].y) << k << ' ' << dist;
      }
    }
  }
}

TEST(HoughLines, MergesBeyondTile65535AndMarksPeaksThatItCannotStore) {
  constexpr int kTiles = 300, kLast = kTiles * kTiles - 1;
  std::vector<orxHoughLinePeak> peaks(3 * kTiles * kTiles);
  std::vector<uint16_t> counts(kTiles * kTiles);
  // Two tiles continue each other; the third is four angle steps off, and the fourth four pixels.
  const orxHoughLinePeak row[] = {{32, 8, 30, 0, 0}, {32, 8, 30, 0, 0}, {28, 8, 30, 0, 0}, {32, 12, 30, 0, 0}};
  const int places[] = {kLast - 2, kLast - 1, kLast, kLast - 3};
  for (int i = 0; i < 4; ++i) {
    peaks[3 * places[i]] = row[i];
    counts[places[i]] = 1;
  }
  orxHoughLine lines[2];
  uint32_t count = 0;
  mergeLineSegments(kTiles, kTiles, 32, 32, 64, 9600, 9600, 3, peaks.data(), counts.data(), lines, &count, 2);
  // The four peaks form three lines, but there is room for two.
  ASSERT_EQ(count, 2u);
  // The merged pair fills tile columns 297 and 298, so it runs from 297 * 32 = 9504 to 299 * 32 =
  // 9568. Its y is the top of the last tile row, 9568, plus the distance 8.
  EXPECT_EQ(lines[1].x0, 9600 - 96);
  EXPECT_EQ(lines[1].x1, 9600 - 32);
  EXPECT_NEAR(lines[1].y0, 9600 - 24, 0.1);
  // Peaks of the line that was not stored are marked as well.
  for (const int place : places) EXPECT_EQ(peaks[3 * place].merged, 1);
}

// The exported steps of the merge check the tile, the peak and the end that their callers choose.
TEST(HoughLines, TheMergeStepsRefuseTilesPeaksAndEndsOutside) {
  std::vector<orxHoughLinePeak> peaks(6);
  const std::vector<uint16_t> counts = {0, 1};
  peaks[3] = {16, 10, 30, 0, 0};  // In the last tile, at 45 degrees.
  const orxHoughTileGrid grid{2, 1, 32, 32, 64, 64, 32, 3};
  const auto tileAt = [](uint16_t tx, uint16_t ty) { return orxHoughTile{{32, 32}, tx, ty}; };
  orxMergeLineParams line{}, matched{};
  uint16_t list[3];
  LogCapture log;
  for (const orxHoughTile& tile : {tileAt(2, 0), tileAt(1, 1), tileAt(65535, 0)}) {
    buildLineFromSegments(&grid, &tile, 0, &line, peaks.data(), counts.data());
    EXPECT_EQ(searchSimilarLinesInTile(&grid, &tile, &line, &matched, list, peaks.data(), counts.data(), nullptr, 0),
              0);
  }
  const orxHoughTile last = tileAt(1, 0);
  buildLineFromSegments(&grid, &last, 1, &line, peaks.data(), counts.data());
  orxHoughTile neighbour = last;
  const uint32_t pattern[] = {kLeft, kTop, kRight};
  EXPECT_EQ(extendGlobalLine(&grid, &neighbour, &line, &matched, 2, peaks.data(), counts.data()), 0);
  EXPECT_EQ(tryExtendWithPattern(&grid, &neighbour, &line, &matched, 2, peaks.data(), counts.data(), pattern), 0);
  // One message for each refused call: two for each of the three outside tiles, then the peak
  // index 1 where the tile has one peak, and the end 2 in both extending steps.
  EXPECT_EQ(log.take().size(), 9u);
  EXPECT_EQ(peaks[3].merged, 0);

  // The line through (46.1, 0) and (32, 14.1), cut at the tile's left border.
  buildLineFromSegments(&grid, &last, 0, &line, peaks.data(), counts.data());
  EXPECT_EQ(peaks[3].merged, 1);
  for (const auto& [x, y] : {std::pair{line.segment.x0, line.segment.y0}, {line.segment.x1, line.segment.y1}}) {
    // Angle 16 is 45 degrees and distance 10 counts from the tile's corner at (32, 0), so x - 32 +
    // y equals 10 times the root of 2, about 14.1.
    EXPECT_NEAR(x - 32 + y, 10 * std::sqrt(2), 0.1);
    EXPECT_GE(x, 32 - 1e-3);
  }
  EXPECT_EQ(log.take(), Lines{});
}

TEST(HoughLines, AnImageTooWideForTheGridGivesNoLines) {
  LogCapture log;
  EXPECT_TRUE(linesOf(Picture<uint8_t>(32768, 1, 255), 0).empty());
  EXPECT_EQ(log.take().size(), 1u);
}

uint8_t* const kImage = fakePointer();
uint32_t* const kCount = fakePointer<uint32_t>();
orxHoughLine* const kLines = fakePointer<orxHoughLine>();

TEST(HoughLines, RefusalsAndColumnRules) {
  const char* const text = "@orxHoughLineu8: src && pNumLines && pLines && srcStride >= srcWidth";
  expectRefusals({
      {ORX_CALL(HoughLineu8, kImage, 8, 8, 7, 0, 1, kCount, kLines), text},
      {ORX_CALL(HoughLineu8, kImage, 8, 8, 0, 0, 1, nullptr, kLines), text},
  });
  // The first two calls differ by one column of width, 177 against 176, which alone changes the
  // rule. The last two differ only in stride.
  expectColumnRules({
      {ORX_CALL(HoughLineu8, kImage, 177, 144, 0, 0, 1, kCount, kLines), kAlways, false},
      {ORX_CALL(HoughLineu8, kImage, 176, 144, 0, 0, 1, kCount, kLines), kIfWaived, true},
      {ORX_CALL(HoughLineu8, kImage, 7, 7, 8, 0, 1, kCount, kLines), kIfWaived, true},
      {ORX_CALL(HoughLineu8, kImage, 7, 7, 0, 0, 1, kCount, kLines), kIfWaived, false},
  });
}

}  // namespace
}  // namespace orx::test
