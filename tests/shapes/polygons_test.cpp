#include <array>

#include "catalogue/shapes.h"
#include "cpu/shapes/polygon_fill.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

using Values = std::vector<uint32_t>;
const Values kSquare = {0, 0, 10, 0, 10, 10, 0, 10};

// The painted pixels of a 10 x 8 image, row by row, without the empty rows at its end.
std::string painted(const std::vector<int32_t>& polygon) {
  const Values values(polygon.begin(), polygon.end());
  Picture<uint8_t> dst(10, 8, '.');
  const uint8_t color = '#';
  orxFillConvexPolyu8(values.size() / 2, values.data(), 1, &color, dst, 10, 8, 0);
  std::string rows;
  for (Index y = 0; y < 8; ++y) rows += std::string(&dst(0, y), &dst(0, y) + 10) + " ";
  return rows.substr(0, rows.find(' ', rows.rfind('#') + 1));
}

ORX_TEST_COLUMNS(ConvexFill, PaintsOutlineAndInterior) {
  EXPECT_EQ(painted({4, 2, 0, 0}), "##........ ..##...... ....#.....");
  EXPECT_EQ(painted({2, 1, 8, 1, 5, 7}),
            ".......... ..#######. ..#######. ...#####.. ...#####.. ....###... ....###... .....#....");
  EXPECT_EQ(painted({2, 0, 8, 0, 5, 0}), "..#######.");
  EXPECT_EQ(painted({-5, 0, 3, 0, 3, 2, -5, 2}), "####...... ...#...... ####......");
  EXPECT_EQ(painted({-9, 1, -1, 5, -3, 99}).find('#'), std::string::npos);
}

ORX_TEST_COLUMNS(ConvexFill, FarVerticesDoNotOverflow) {
  EXPECT_EQ(painted({INT32_MIN, 1, INT32_MAX, 1}), ".......... ##########");
  EXPECT_EQ(painted({6, 0, INT32_MAX, 0, INT32_MAX, 2, 6, 2}), "......#### ......#### ......####");
}

ORX_TEST_COLUMNS(ConvexFill, CopiesEveryChannel) {
  const uint8_t color[] = {10, 20, 30};
  const uint32_t box[] = {1, 0, 20, 0, 20, 2, 1, 2};
  Picture<uint8_t> dst(66, 3);
  orxFillConvexPolyu8(4, box, 3, color, dst, 22, 3, 0);
  EXPECT_EQ(dst, Picture<uint8_t>::from(66, 3, [&](Index x, Index) { return x >= 3 && x < 63 ? color[x % 3] : 0; }));
}

TEST(PolyLine, PaintsNothingIntoAnImageWithoutPixels) {
  const uint8_t color = 1;
  Picture<uint8_t> around(4, 4);
  orxPolyLine({0, -1u}, {0, 1}, 1, &color, &around(2, 2), 1, 0, 4);
  orxPolyLine({-1u, 0}, {1, 0}, 1, &color, &around(2, 2), 0, 1, 4);
  EXPECT_EQ(around, Picture<uint8_t>(4, 4));
}

TEST(PointInPolygon, FlagAndDistance) {
  constexpr uint32_t kFar = UINT32_MAX;
  const Values triangle = {0, 0, 8, 0, 4, 8}, huge = {0, 0, kFar, 0, kFar, kFar};
  const struct {
    Values polygon;
    uint32_t x, y;
    float distance;
  } cases[] = {{kSquare, 5, 4, 4},
               {kSquare, 5, 0, 0},
               {kSquare, 10, 10, 0},
               {kSquare, 3, 12, -2},
               {kSquare, 20, 20, -14.142136f},
               {triangle, 4, 3, 2.236068f},
               {triangle, 6, 4, 0},
               {triangle, 4, 9, -1},
               {{3, 4, 7}, 0, 0, -5},
               {{7}, 0, 0, -3037000448.0f},
               {huge, 3000000000, 1000000000, 1e9f},
               {huge, 0, kFar, -3037000448.0f}};
  for (const auto& [polygon, x, y, expected] : cases) {
    int16_t flag = 9, flagAlone = 9;
    float distance = 9;
    orxPointPolygonTest(polygon.size(), polygon.data(), x, y, &distance, &flag);
    orxPointPolygonTest(polygon.size(), polygon.data(), x, y, nullptr, &flagAlone);
    EXPECT_FLOAT_EQ(distance, expected) << x << ", " << y;
    EXPECT_EQ(flag, (expected > 0) - (expected < 0));
    EXPECT_EQ(flagAlone, flag);
  }
}

TEST(ConvexHull, RunsCounterClockwiseFromTheLastPointAdded) {
  constexpr uint32_t kFar = 3000000000;
  const Values squareHull = {0, 10, 10, 10, 10, 0, 0, 0, 0, 10};
  const std::pair<Values, Values> cases[] = {
      {kSquare, squareHull},
      {{0, 0, 0, 10, 10, 10, 10, 0}, {10, 0, 0, 0, 0, 10, 10, 10, 10, 0}},
      {{0, 0, 10, 0, 5, 5, 10, 10, 0, 10}, squareHull},
      {{0, 0, 10, 0, 10, 10, 0, 10, 5, 5, 77}, squareHull},
      {{0, 0, 10, 0, 10, 0, 10, 10, 0, 10}, squareHull},
      {{0, 0, 5, 0, 10, 0, 10, 10}, {10, 10, 10, 0, 0, 0, 10, 10}},
      {{0, 0, kFar, 0, 0, kFar}, {0, kFar, kFar, 0, 0, 0, 0, kFar}},
      {{0, 0, 1, 1, 2, 2, 3, 3}, {}},
  };
  for (const auto& [chain, expected] : cases) {
    Values hull(chain.size() + 2), work(2 * chain.size());
    uint32_t length = 0;
    orxFindConvexHull(chain.data(), chain.size(), hull.data(), &length, work.data());
    hull.resize(length);
    EXPECT_EQ(hull, expected);
  }
}

ORX_TEST_COLUMNS(BoundingRectangle, GivesCornerAndExtents) {
  Values xy(2 * 19, 50);
  xy[4] = UINT32_MAX, xy[7] = 7, xy[30] = 9, xy[37] = 60;
  for (const auto& [count, expected] :
       {std::pair{19, Values{9, 7, UINT32_MAX - 9, 53}}, {1, {50, 50, 0, 0}}, {0, {0, 0, 0, 0}}}) {
    Values box(4, 1);
    orxBoundingRectangle(xy.data(), count, &box[0], &box[1], &box[2], &box[3]);
    EXPECT_EQ(box, expected);
  }
}

}  // namespace
}  // namespace orx::test
