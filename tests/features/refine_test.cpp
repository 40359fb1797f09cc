/*
 * Checks sub-pixel window sampling, corner refinement and, where NEON is built, two gradient
 * filters against plain reference arithmetic. bilinear is the double-precision reference: the
 * window test compares samples with it, and the one-step test builds from it the linear system
 * that a single refinement has to solve. The refinement tests call through refined, which expects
 * success, and most take crossing as an image whose corner is known.
 */
#include "sirvek/features/refine.h"

#include <cmath>

#include "cpu/features/sub_pixel_window.h"
#include "tests/features/corners.h"

namespace orx::test {
namespace {

// Floor, unlike truncation, keeps the fractions between 0 and 1 for negative coordinates, and the
// clamped reads repeat the edge: at x = -9.5, left is -10, fx is 0.5 and both columns read are
// column 0.
double bilinear(const Gray& image, double x, double y) {
  const double left = std::floor(x), top = std::floor(y), fx = x - left, fy = y - top;
  const auto row = [&](double v) {
    return (1 - fx) * image.view().clamped(left, v) + fx * image.view().clamped(left + 1, v);
  };
  return (1 - fy) * row(top) + fy * row(top + 1);
}

TEST(SubPixelWindow, InterpolatesAndRepeatsTheEdges) {
  Picture<float> window(21, 3);
  for (const Gray& image : {Gray::random(30, 6), Gray::random(1, 1)}) {
    for (const float cx : {-1e12f, -100.0f, -9.5f, 0.25f, 14.75f, 18.5f, 19.5f, 39.5f, 5e9f}) {
      for (const float cy : {-3e9f, -0.5f, 2.0f, 3.25f, 4.5f, 80.0f}) {
        ASSERT_EQ(getRectSubPix(image, image.width, image.height, image.stride, window, 21, 3, cx, cy), 0);
        for (int i = 0; i < 63; ++i) {
          ASSERT_NEAR(window.pixels[i], bilinear(image, cx - 10.0 + i % 21, cy - 1.0 + i / 21), 1e-3)
              << cx << ", " << cy;
        }
      }
    }
  }

  // The columns hold 0 and 200, and a whole-number centre still takes 0.0001 of its right
  // neighbour: 0.0001 * 200 = 0.02. Both rows are equal, so the result for a NaN cy does not
  // depend on the row chosen.
  const uint8_t step[] = {0, 200, 0, 200};
  getRectSubPix(step, 2, 2, 2, window, 1, 1, 0, 0);
  EXPECT_FLOAT_EQ(window(0, 0), 0.02f);
  getRectSubPix(step, 2, 2, 2, window, 1, 1, INFINITY, NAN);
  EXPECT_EQ(window(0, 0), 200);
  EXPECT_EQ(getRectSubPix(step, 2, 2, 2, nullptr, 3, 0, 0, 0), -1);
}

using Point = std::array<float, 2>;

Point refined(const Gray& image, std::array<uint32_t, 2> start, uint32_t halfWidth, uint32_t halfHeight, uint32_t steps,
              float stopDistance = 0.001f) {
  Point result = {};
  EXPECT_EQ(orxCornerRefineSubPixu8(image, image.width, image.height, 0, halfWidth, halfHeight, steps, stopDistance,
                                    start.data(), 1, result.data()),
            ORVIX_SUCCESS);
  return result;
}

// A soft chessboard crossing at (20.3, 17.6).
Gray crossing() {
  return Gray::from(40, 36, [](Index x, Index y) { return 128.5 + 120 * std::tanh(x - 20.3) * std::tanh(y - 17.6); });
}

ORX_TEST_COLUMNS(Refine, ConvergesOnACrossing) {
  const Point end = refined(crossing(), {22, 16}, 5, 4, 20);
  EXPECT_NEAR(end[0], 20.3, 0.03);
  EXPECT_NEAR(end[1], 17.6, 0.03);

  // The stop distance counts from the start, not from the step before.
  EXPECT_EQ(refined(crossing(), {22, 16}, 5, 4, 20, 1.0f), end);
  // The start is about 2.33 from the crossing, so a stop distance of 1 does not end the steps
  // early, while 4 ends them after the first.
  EXPECT_EQ(refined(crossing(), {22, 16}, 5, 4, 20, 4.0f), refined(crossing(), {22, 16}, 5, 4, 1));
}

ORX_TEST_COLUMNS(Refine, OneStepSolvesTheWeightedSystem) {
  const Gray image = Gray::random(12, 12);
  const auto at = [&](int x, int y) { return bilinear(image, 1.0001 + x, 6 + y); };
  // A gradient g at offset p asks of the corner d that g · d = g · p. The weighted sums give a 2 x
  // 2 system, solved below by Cramer's rule. The 1.0001 above repeats the sampler's extra 0.0001
  // in x.
  double xx = 0, xy = 0, yy = 0, bx = 0, by = 0;
  for (int y = -2; y <= 2; ++y) {
    for (int x = -3; x <= 3; ++x) {
      const double gx = at(x + 1, y) - at(x - 1, y), gy = at(x, y + 1) - at(x, y - 1),
                   w = std::exp(-x * x / 9.0 - y * y / 4.0);
      xx += w * gx * gx, xy += w * gx * gy, yy += w * gy * gy;
      bx += w * gx * (gx * x + gy * y), by += w * gy * (gx * x + gy * y);
    }
  }
  const Point end = refined(image, {1, 6}, 3, 2, 1);
  EXPECT_NEAR(end[0], 1 + (bx * yy - by * xy) / (xx * yy - xy * xy), 1e-4);
  EXPECT_NEAR(end[1], 6 + (by * xx - bx * xy) / (xx * yy - xy * xy), 1e-4);
}

ORX_TEST_COLUMNS(Refine, KeepsTheStartWhereThereIsNothingToFind) {
  EXPECT_EQ(refined(Gray(20, 20), {7, 9}, 3, 3, 10), (Point{7, 9}));
  EXPECT_EQ(refined(crossing(), {23, 17}, 2, 5, 20), (Point{23, 17}));  // The crossing is outside the first window.
  // UINT32_MAX has no exact float, and the nearest one is 2^32.
  EXPECT_EQ(refined(crossing(), {UINT32_MAX, 17}, 3, 3, 10), (Point{0x1p32f, 17}));  // Far outside the image.
  EXPECT_EQ(refined(crossing(), {39, 35}, 3, 3, 10), (Point{39, 35}));  // The last pixel, where all is flat.

  // In 32 bits 2 * 0x80000001 + 1 wraps to 3, so the size has to be judged before it is narrowed.
  const uint32_t start[2] = {};
  EXPECT_EQ(
      orxCornerRefineSubPixu8(fakePointer(), UINT32_MAX, 8, 0, 0x80000001, 1, 1, 1, start, 1, fakePointer<float>()),
      ORVIX_NO_MEMORY);
}

#if ORX_HAVE_NEON
TEST(Refine, ExportedCentralDifferences) {
  const auto src = Picture<float>::random(25, 5, -9, 9);
  Picture<float> gx(23, 3), gy(23, 3);
  gxFilterV(src, src.stride, gx, gx.stride, 25, 5);
  gyFilterV(src, src.stride, gy, gy.stride, 25, 5);
  EXPECT_EQ(gx, Picture<float>::from(23, 3, [&](Index x, Index y) { return src(x + 2, y + 1) - src(x, y + 1); }));
  EXPECT_EQ(gy, Picture<float>::from(23, 3, [&](Index x, Index y) { return src(x + 1, y + 2) - src(x + 1, y); }));
  // One column or no rows leave no interior pixel, so the null destination must stay unused.
  gxFilterV(src, src.stride, nullptr, 0, 1, 5);
  gyFilterV(src, src.stride, nullptr, 0, 25, 0);
}
#endif

}  // namespace
}  // namespace orx::test
