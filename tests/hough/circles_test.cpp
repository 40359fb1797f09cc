/*
 * Tests the circle search through its entry point and through three inner steps: choosing a radius
 * from a list of distances, the index sort and the vote walk. The image tests go through
 * circlesOf, which supplies the buffers, and compare the result with discs drawn at known places.
 * The step tests call the inner functions directly on small inputs. The last test passes fake
 * pointers, since it looks at the argument checks and column rules and not at pixels.
 */
#include "cpu/hough/circles.h"

#include <bit>
#include <cmath>
#include <numeric>

#include "catalogue/hough.h"
#include "tests/support/entry_rules.h"

namespace orx::test {
namespace {

using namespace hough;

struct Search {
  uint32_t maxCircle = 8;
  int32_t minDist = 20;
  uint32_t canny = 100;
  uint32_t minRadius = 8, maxRadius = 0;
};

std::vector<orxCircle> circlesOf(const Picture<uint8_t>& image, Search search) {
  // One slot more than asked for keeps data() from being null when maxCircle is 0, as the entry
  // point refuses a null circles pointer.
  std::vector<orxCircle> circles(search.maxCircle + 1);
  // The work buffer starts with random words, so a search that reads it before writing gives wrong
  // circles.
  auto data = Picture<uint32_t>::random(4 * image.width, image.height);
  // If the call returned without setting the count, the size checks would see 99 circles.
  uint32_t count = 99;
  orxHoughCircleu8(image, image.width, image.height, 0, circles.data(), &count, search.maxCircle, search.minDist,
                   search.canny, 30, search.minRadius, search.maxRadius, data.pixels.data());
  circles.resize(count);
  return circles;
}

constexpr orxCircle kDiscs[] = {{50, 45, 30}, {120, 80, 18}};

Picture<uint8_t> discs() {
  return Picture<uint8_t>::from(160, 120, [](Index x, Index y) {
    double cover = 0;
    // The rim is a ramp three pixels wide: at the radius cover is 0.5, which gives grey 130, and
    // 1.5 pixels further in or out it reaches 240 or 20. The centres are about 78 pixels apart and
    // the radii add up to 48, so the covers do not overlap and the sum fits a byte.
    for (const orxCircle& disc : kDiscs)
      cover += std::clamp((disc.radius - std::hypot(x - disc.x, y - disc.y)) / 3 + 0.5, 0.0, 1.0);
    return 20 + 220 * cover;
  });
}

ORX_TEST_COLUMNS(HoughCircles, FindsDiscsStrongestFirst) {
  const auto circles = circlesOf(discs(), {});
  ASSERT_EQ(circles.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(circles[i].x, kDiscs[i].x, 1);
    EXPECT_NEAR(circles[i].y, kDiscs[i].y, 1);
    EXPECT_NEAR(circles[i].radius, kDiscs[i].radius, 1);
  }
  EXPECT_EQ(circlesOf(discs(), {.maxCircle = 1}).size(), 1u);
  EXPECT_EQ(circlesOf(discs(), {.maxCircle = 0}).size(), 0u);
  // The centres are closer than 100, so only the stronger disc stays. The next distance, 1 << 16,
  // has a square of 2^32, which 32 bits cannot hold.
  EXPECT_EQ(circlesOf(discs(), {.minDist = 100}).size(), 1u);
  EXPECT_EQ(circlesOf(discs(), {.minDist = 1 << 16}).size(), 1u);
  EXPECT_EQ(circlesOf(discs(), {.minRadius = 24}).size(), 1u);
}

ORX_TEST_COLUMNS(HoughCircles, HopelessSearchesFindNothing) {
  LogCapture log;
  EXPECT_TRUE(circlesOf(Picture<uint8_t>(64, 64, 128), {}).empty());
  EXPECT_TRUE(circlesOf(discs(), {.minRadius = 1 << 22, .maxRadius = 1 << 23}).empty());
  EXPECT_EQ(log.take(), Lines{});
  EXPECT_TRUE(circlesOf(Picture<uint8_t>(5, 64), {}).empty());
  EXPECT_EQ(log.take(), Lines{errorLine("please allocate larger buffer")});
  // Canny refuses these, and the old contents of the work buffer must not pass for edges.
  for (const uint32_t canny : {0, 256}) EXPECT_TRUE(circlesOf(discs(), {.canny = canny}).empty());
}

TEST(HoughCircles, TheDensestClosedRingWins) {
  std::vector<int32_t> distances;
  for (const float distance : {4.f, 4.f, 10.f, 11.f, 10.5f, 10.2f, 10.4f, 10.6f, 13.f, 20.f}) {
    // Positive floats sort in the same order as their bit patterns read as integers, so the
    // distances can serve as int32_t keys.
    distances.push_back(std::bit_cast<int32_t>(distance));
  }
  distances.resize(30, distances.back());  // The outermost ring is denser still.
  std::vector<int32_t> order(distances.size());
  const Ring ring = densestRing(distances, order.data());
  // The six distances from 10 to 11 win over the two at 4. The 21 at 20 do not count, as no larger
  // distance closes their ring.
  EXPECT_EQ(ring.radius, 10.5f);
  EXPECT_EQ(ring.points, 6u);
}

std::vector<int32_t> sortedIndices(const std::vector<int32_t>& keys) {
  std::vector<int32_t> indices(keys.size());
  std::iota(indices.begin(), indices.end(), 0);
  _houghSortDescent32s(indices.data(), indices.size(), keys.data());
  return indices;
}

TEST(HoughCircles, TheSortDescendsAndHasAFixedOrderForTies) {
  for (const int32_t spread : {1, 1000}) {
    for (uint32_t count = 0; count < 300; ++count) {
      const std::vector keys = Picture<int32_t>::random(count, 1, -spread, spread).pixels;
      std::vector indices = sortedIndices(keys);
      ASSERT_TRUE(std::ranges::is_sorted(indices, std::greater(), [&](int32_t i) { return keys[i]; }));
      // Sorting the indices brings repeats together, which shows that none was written twice.
      std::ranges::sort(indices);
      ASSERT_EQ(std::ranges::adjacent_find(indices), indices.end());
    }
  }
  // Seven keys keep their input order among ties: the 2s at 1, 3, 5, then the 1s.
  EXPECT_EQ(sortedIndices({1, 2, 1, 2, 1, 2, 1}), (std::vector{1, 3, 5, 0, 2, 4, 6}));
  // Among eight equal keys the last becomes the pivot, which changes places with the first.
  EXPECT_EQ(sortedIndices({5, 5, 5, 5, 5, 5, 5, 5}), (std::vector{7, 1, 2, 3, 4, 5, 6, 0}));
}

ORX_TEST_COLUMNS(HoughCircles, TheVoteWalkGoesBothWaysAndStopsAtTheBorder) {
  Picture<uint32_t> votes(16, 3);
  // Positions have 1024 units to a pixel. The walk starts at column 7 of row 1 and moves one
  // column per radius, so to the right radii 1 to 8 vote in columns 8 to 15 and radius 9 is
  // outside.
  calc_accumData_(1024, 0, 7 * 1024, 1024, 1, 10, 16, votes, 3, 16);
  // To the left seven steps lie inside; the NEON walk drops the last three with their group.
  const Index first = runsNeon(column) ? 3 : 0;
  EXPECT_EQ(votes, Picture<uint32_t>::from(16, 3, [&](Index x, Index y) { return y == 1 && x >= first && x != 7; }));
}

uint8_t* const kImage = fakePointer();
uint32_t* const kCount = fakePointer<uint32_t>();
orxCircle* const kCircles = fakePointer<orxCircle>();

Invocation circleSearch(uint32_t width, uint32_t height, uint32_t stride, void* data = kImage) {
  return ORX_CALL(HoughCircleu8, kImage, width, height, stride, kCircles, kCount, 1, 1, 1, 1, 1, 1, data);
}

TEST(HoughCircles, RefusalsAndColumnRules) {
  const char* const text = "@orxHoughCircleu8: src && circles && numCircle && data && srcStride >= srcWidth";
  expectRefusals({{circleSearch(8, 8, 7), text}, {circleSearch(8, 8, 0, nullptr), text}});
  expectColumnRules({
      {circleSearch(176, 144, 0), kAlways, true},
      {circleSearch(176, 143, 0), kIfWaived, true},
      {circleSearch(180, 144, 184), kAlways, false},
      {circleSearch(182, 144, 184), kIfWaived, false},
      {circleSearch(8, 8, 0), kIfWaived, true},
      {circleSearch(8, 8, 0, kImage + 8), kIfWaived, false},
  });
}

}  // namespace
}  // namespace orx::test
