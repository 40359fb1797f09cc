/*
 * Runs the MSER forms on two kinds of image: drawn bars, whose stable region can be worked out by
 * hand, and noise, whose regions are checked against a flood fill. The bars pin down criteria,
 * coordinates and the clipping to capacity; the noise shows that the forms agree. The last test
 * covers refusals and tells them apart by whether the count was written.
 */
#include "tests/mser/regions.h"

#include <set>

namespace orx::test {
namespace {

// Bars in every other row. From its left end a bar has 10, 20, 24, 26, 40 and 50 pixels up to six
// successive levels. With delta 1 each is measured against the size two levels back: the variation runs 1, 1.4, 0.3,
// 0.67, so the 26 pixels of the fourth level are stable, and are reported with 16 / 24.
constexpr mser::Criteria kBarCriteria = {1, 5, 45, 0.5f, 0.2f};

// A component that merges is not tested, so the flood must enter each bar at its deep end: the bars are walled in,
// and open only to a corridor on the left.
Grey bars(int bright, int dark, uint32_t height = 40) {
  // With 40 rows and one bar of each kind this is 35: the bright bar lies in row 37, the dark one
  // in row 34, and rows 36 and 35 are their walls. The extra row subtracted for dark bars leaves
  // room for both walls.
  const Index lastDarkRow = Index{height} - 3 - 2 * bright;
  Grey image = Grey::from(70, height, [&](Index x, Index y) { return x < 3 ? 128 : y > lastDarkRow ? 116 : 140; });
  for (int bar = 0; bar < bright + dark; ++bar) {
    int x = 0, depth = 20;
    for (int end : {10, 20, 24, 26, 40, 50}) {
      // x carries on from the previous end, so each level adds only its new pixels: 10, then 10,
      // 4, 2, 14 and 10.
      for (; x < end; ++x)
        image(3 + x, height - 3 - 2 * bar - (bar >= bright)) = bar < bright ? 128 + depth : 128 - depth;
      --depth;
    }
  }
  return image;
}

ORX_TEST_COLUMNS(Mser, FindsTheMinimumOfTheVariation) {
  const Found found = Arrays().list(makeMser(70, 40, kBarCriteria), bars(1, 1));
  EXPECT_EQ(found.result, 1);
  ASSERT_EQ(found.regions.size(), 2u);
  for (int k : {0, 1}) {
    const Region& region = found.regions[k];
    const uint16_t y = 37 - 3 * k;
    EXPECT_EQ(region.polarity, 2 * k - 1);
    EXPECT_EQ(region.points.size(), 26u);
    EXPECT_EQ(region.box, (std::array<uint16_t, 4>{3, 28, y, y}));
    // (40 - 24) / 24 in ten-thousandths, cut off rather than rounded up to 6667.
    EXPECT_EQ(region.variation, 6666u);
  }
  // The ids of the dark pass start beyond the nodes of the bright one.
  EXPECT_GE(found.regions[1].nodeId, found.regions[0].nodeCounter);
}

TEST(Mser, CriteriaAreStrict) {
  // The stable region has 26 pixels and variation 0.3. A largest size of 27 admits it and 26 does
  // not; a largest variation of 0.31 admits it and 0.3 does not.
  const std::pair<mser::Criteria, size_t> cases[] = {
      {{1, 19, 45, 0.5f, 0.2f}, 1}, {{1, 20, 45, 0.5f, 0.2f}, 0},  // The fall needs the test of 20 pixels before it.
      {{1, 5, 27, 0.5f, 0.2f}, 1},  {{1, 5, 26, 0.5f, 0.2f}, 0},  {{1, 5, 45, 0.31f, 0.2f}, 1},
      {{1, 5, 45, 0.3f, 0.2f}, 0},  {{1, 5, 45, 0.5f, 0.99f}, 1}, {{1, 5, 45, 0.5f, 1.f}, 0},
      {{9, 5, 45, 50.f, 0.2f}, 0},  // Against the first level the variation only rises.
  };
  for (const auto& test : cases) {
    EXPECT_EQ(Arrays().list(makeMser(70, 40, test.first), bars(0, 1)).regions.size(), test.second) << &test - cases;
  }
}

TEST(Mser, TheLargestSizeShrinksWithTheImageForOneRun) {
  // In proportion to the height, the limit of 45 falls to about 22 at 40 rows and 28 at 50, on
  // either side of the 26 pixels. The first run must not leave its smaller limit to the later
  // ones.
  const MserHandle handle = makeMser(70, 80, {1, 5, 45, 0.5f, 0.2f});
  EXPECT_EQ(Arrays().list(handle, bars(0, 1, 40)).regions.size(), 0u);
  EXPECT_EQ(Arrays().list(handle, bars(0, 1, 50)).regions.size(), 1u);
  EXPECT_EQ(Arrays().list(handle, bars(0, 1, 80)).regions.size(), 1u);
}

TEST(Mser, CoordinatesAreExactInTheTallestImage) {
  const Found found = Arrays().list(makeMser(70, 65535, kBarCriteria), bars(0, 1, 65535));
  ASSERT_EQ(found.regions.size(), 1u);
  // The row is 65535 - 3 - 1, a value that needs an unsigned 16-bit coordinate.
  EXPECT_EQ(found.regions[0].box, (std::array<uint16_t, 4>{3, 28, 65531, 65531}));
}

// The interior pixels that are connected with `seed` and on the region's side of `level`.
std::set<Point> floodFill(const Grey& image, Point seed, int level, int polarity, mser::Neighbourhood neighbourhood) {
  std::set<Point> area;
  for (std::vector<Point> open = {seed}; !open.empty();) {
    const auto [x, y] = open.back();
    open.pop_back();
    const bool interior = x > 0 && y > 0 && x < int(image.width) - 1 && y < int(image.height) - 1;
    // Polarity -1 negates the grey levels, so one comparison serves both: at level -125 a bright
    // region takes 125 and above. The interior test comes first because it guards the read, and a
    // pixel already in area is dropped, which ends the search.
    if (!interior || polarity * image(x, y) > level || !area.insert({x, y}).second) continue;
    open.insert(open.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    if (neighbourhood == mser::kEight)
      open.insert(open.end(), {{x + 1, y + 1}, {x - 1, y + 1}, {x + 1, y - 1}, {x - 1, y - 1}});
  }
  return area;
}

// A region holds all that it can reach below its last level. One that was recorded in a merge, while its level was
// still filling, may lack pixels of that level, even those that join its basins.
ORX_TEST_COLUMNS(Mser, RegionsAreConnectedComponentsOfAThreshold) {
  const Grey image = noise();
  for (const mser::Neighbourhood neighbourhood : {mser::kFour, mser::kEight}) {
    const Found found = Arrays().list(makeMser(83, 40, kLenient, neighbourhood), image,
                                      neighbourhood == mser::kFour ? orxMserExtu8_v2 : orxMserExtNN8u8);
    ASSERT_GT(std::min(found.count(-1), found.count(1)), 10u);
    size_t exact = 0;
    for (const Region& region : found.regions) {
      const std::set<Point> points(region.points.begin(), region.points.end());
      ASSERT_EQ(points.size(), region.points.size());
      int level = -255;
      std::set<int> xs, ys;
      for (const auto [x, y] : points) {
        level = std::max(level, region.polarity * image(x, y));
        xs.insert(x);
        ys.insert(y);
      }
      EXPECT_EQ(region.box, (std::array<uint16_t, 4>{uint16_t(*xs.begin()), uint16_t(*xs.rbegin()),
                                                     uint16_t(*ys.rbegin()), uint16_t(*ys.begin())}));
      exact += floodFill(image, *points.begin(), level, region.polarity, neighbourhood) == points;
      // A first point that lies on the last level itself makes the fill empty, and the check then
      // holds trivially.
      EXPECT_TRUE(
          std::ranges::includes(points, floodFill(image, region.points[0], level - 1, region.polarity, neighbourhood)));
    }
    EXPECT_GT(exact, found.regions.size() / 2);
  }
}

ORX_TEST_COLUMNS(Mser, AllFormsAgree) {
  const Grey image = noise();
  const MserHandle handle = makeMser(83, 40, kLenient);
  Arrays list;
  const Found found = list.list(handle, image);
  EXPECT_EQ(Arrays().paths(handle, image), found);
  EXPECT_EQ(Arrays().split(handle, image), found);

  Arrays a;
  std::vector<uint32_t> points(2 * a.maxPoints);
  std::vector<int32_t> polarities(a.capacity);
  orxMserExtu8(handle.get(), image, 83, 40, 0, a.capacity, &a.count, a.sizes.data(), points.data(), a.maxPoints,
               a.variations.data(), polarities.data(), a.ids.data(), a.counters.data());
  std::ranges::copy(points, a.points.begin());
  std::ranges::copy(polarities, a.polarities.begin());
  // This form has no boxes, so they are borrowed to let whole regions be compared.
  a.boxes = list.boxes;
  EXPECT_EQ(a.unpack(), found.regions);

  // Cleared so that the points of the previous call cannot pass for new ones; the tail past the
  // last point has to stay 0 as well.
  std::ranges::fill(points, 0);
  orxMseru8(handle.get(), image, 83, 40, 0, a.capacity, &a.count, a.sizes.data(), a.maxPoints, points.data());
  EXPECT_TRUE(std::ranges::equal(points, list.points));
}

TEST(Mser, DetailsGrowAfterALargerPlainRun) {
  const Grey image = noise();
  const MserHandle handle = makeMser(83, 40, kLenient);
  const LogCapture log;
  // A detailed run with room for one region comes first, so the same handle must later serve
  // details for 2000.
  Arrays{1}.list(handle, image);
  Arrays a;
  EXPECT_EQ(orxMseru8_v2(handle.get(), image, 83, 40, 0, a.capacity, &a.count, a.boxes.data(), a.sizes.data(),
                         a.maxPoints, a.points.data()),
            1);
  EXPECT_EQ(a.list(handle, image), Arrays().list(makeMser(83, 40, kLenient), image));
}

ORX_TEST_COLUMNS(Mser, TooManyRegionsAreClippedAndReported) {
  // The polarities share the capacity: 3 bright and 9 dark in 10 places keep 3 and 7. Where both
  // exceed it, as 8 and 8 in 7 places, 3 of each are kept.
  const struct {
    int bright, dark;
    uint32_t capacity;
    size_t keptBright, keptDark, lines;
  } cases[] = {{8, 5, 13, 8, 5, 0}, {8, 5, 10, 5, 5, 1}, {3, 9, 10, 3, 7, 1},
               {6, 6, 10, 4, 6, 1}, {8, 8, 7, 3, 3, 5},  {0, 5, 4, 0, 4, 2}};
  const MserHandle handle = makeMser(70, 40, kBarCriteria);
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    const Grey image = bars(c.bright, c.dark);
    LogCapture log;
    const Found found = Arrays{c.capacity}.list(handle, image);
    EXPECT_EQ(log.take().size(), c.lines);
    EXPECT_EQ(found.result, c.lines == 0);
    EXPECT_EQ(found.count(-1), c.keptBright);
    EXPECT_EQ(found.count(1), c.keptDark);
    EXPECT_EQ(Arrays{c.capacity}.paths(handle, image), found);
    const Found split = Arrays{c.capacity}.split(handle, image);
    // The split form gives each polarity the full capacity, so 8 and 5 fit in 10.
    EXPECT_EQ(split.result, std::max(c.bright, c.dark) <= int(c.capacity));
    EXPECT_EQ(split.count(1), std::min<size_t>(c.dark, c.capacity));
  }
}

TEST(Mser, TooManyPointsDeliverNothing) {
  const MserHandle handle = makeMser(70, 40, kBarCriteria);
  const Grey image = bars(1, 2);
  LogCapture log;
  // Three regions of 26 pixels make 78 points.
  EXPECT_EQ((Arrays{9, 78}.list(handle, image).result), 1);
  EXPECT_EQ((Arrays{9, 77}.list(handle, image)), Found{});
  EXPECT_EQ(
      log.take(),
      Lines{errorLine(
          "ERROR: 78 contour points extracted. Exceeds the maximum number of 77 points allowed in the contour output buffers. Please increase pointsArraySize.")});
  // Here the limit holds per polarity, and the two dark bars need 52.
  EXPECT_EQ((Arrays{9, 52}.split(handle, image).result), 1);
  EXPECT_EQ((Arrays{9, 51}.split(handle, image)), Found{});
}

TEST(Mser, UnsuitableImagesAndHandlesFail) {
  const MserHandle four = makeMser(70, 40, kLenient), eight = makeMser(70, 40, kLenient, mser::kEight);
  // The returned count tells a refusal before any output from one that had already set it to 0.
  const auto countAfterFailure = [](auto run) {
    Arrays arrays;
    EXPECT_EQ(run(arrays).result, 0);
    return arrays.count;
  };
  LogCapture log;
  for (const Grey& large : {Grey(71, 40), Grey(70, 41)}) {
    EXPECT_EQ(countAfterFailure([&](Arrays& a) { return a.list(four, large); }), Arrays::kUntouched);
  }
  for (const Grey& tiny : {Grey(3, 40), Grey(70, 3), Grey(1, 1)}) {
    EXPECT_EQ(countAfterFailure([&](Arrays& a) { return a.split(four, tiny); }), 0u);
  }
  const Grey image(70, 40);
  EXPECT_EQ(countAfterFailure([&](Arrays& a) { return a.list(eight, image); }), Arrays::kUntouched);
  EXPECT_EQ(countAfterFailure([&](Arrays& a) { return a.list(four, image, orxMserExtNN8u8); }), Arrays::kUntouched);
  EXPECT_EQ(countAfterFailure([&](Arrays& a) { return a.paths(four, image, -1); }), Arrays::kUntouched);
  // Only the wrong path size is logged, 4 * 70 * 40 - 1 = 11199; the other refusals are silent.
  EXPECT_EQ(log.take(),
            Lines{errorLine("Error: pathArraySize 11199 is not equal to srcWidth*srcHeight*4 (=70*40*4) .")});
}

}  // namespace
}  // namespace orx::test
