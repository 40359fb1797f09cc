// Flood fill against a pixel-by-pixel fill; region growing against worked examples.
#include <array>
#include <bit>

#include "catalogue/shapes.h"
#include "cpu/shapes/flood_fill.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

using Bytes = Picture<uint8_t>;
using Labels = Picture<uint32_t>;
using Record = std::array<int32_t, 6>;

// The area as a mask of 0 and 1, and its record.
std::pair<Bytes, Record> areaOf(const Bytes& src, Index seedX, Index seedY, int connectivity) {
  // The search keeps its own stack, so a large area cannot exhaust the call stack. A pixel may be
  // pushed several times; the mask lets it count only once.
  Bytes mask(src.width, src.height);
  Index count = 0, left = seedX, right = seedX, top = seedY, bottom = seedY;
  for (std::vector<std::pair<Index, Index>> open = {{seedX, seedY}}; !open.empty();) {
    const auto [x, y] = open.back();
    open.pop_back();
    // The bounds test must come first, because neighbours are pushed unchecked and may lie outside
    // the image.
    if (!src.view().contains(x, y) || mask(x, y) || src(x, y) != src(seedX, seedY)) continue;
    mask(x, y) = 1;
    ++count, left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    for (int i = 0; i < 9; ++i) {
      // The index walks a 3 by 3 block row by row. Odd values 1, 3, 5 and 7 are the neighbours
      // above, left, right and below; even ones are the corners, and 4 is the pixel itself, which
      // the mask rejects.
      if (connectivity == 8 || i % 2) open.emplace_back(x + i % 3 - 1, y + i / 3 - 1);
    }
  }
  // The order must match the layout of orxConnectedComponent, since checkFills compares the two
  // through a bit_cast: count, value, left, top, width, height.
  return {mask, {int(count), src(seedX, seedY), int(left), int(top), int(right - left + 1), int(bottom - top + 1)}};
}

// Runs both entries from one seed and compares them with areaOf. The simple entry paints the area
// on a zero ground, the merged one on a copy of the source.
void checkFills(const Bytes& src, uint32_t x, uint32_t y, uint8_t connectivity, uint8_t fillValue) {
  SCOPED_TRACE(testing::Message() << +connectivity << "-connected, fill " << +fillValue);
  const auto area = areaOf(src, x, y, connectivity);
  const auto painted = [&](const Bytes& ground) {
    return Bytes::from(src.width, src.height,
                       [&](Index u, Index v) { return area.first(u, v) ? fillValue : ground(u, v); });
  };
  // The 77 makes a pixel that the entry fails to write stand out from the zero ground.
  Bytes dst(src.width, src.height, 77), lineBuffer(48, std::max(src.width, src.height));
  orxConnectedComponent component{};
  orxFloodfillSimpleu8(src, src.width, src.height, 0, dst, 0, x, y, fillValue, &component, connectivity,
                       lineBuffer.pixels.data());
  EXPECT_EQ(dst, painted(Bytes(src.width, src.height)));
  // The exchange zeroes the record, so the merged call below cannot pass on values left by the
  // simple one.
  EXPECT_EQ(std::bit_cast<Record>(std::exchange(component, {})), area.second);
  EXPECT_EQ(orxFloodfillMergedu8(src, src.width, src.height, 0, dst, 0, x, y, fillValue, &component, connectivity),
            ORVIX_SUCCESS);
  EXPECT_EQ(dst, painted(src));
  EXPECT_EQ(std::bit_cast<Record>(component), area.second);
}

ORX_TEST_COLUMNS(FloodFill, FillsTheWholeAreaWithAnyValue) {
  for (const int rarity : {1, 2, 30}) {
    const Bytes noise = Bytes::random(90, 40, 0, rarity);
    Bytes src = Bytes::from(90, 40, [&](Index x, Index y) { return noise(x, y) ? 5 : 250; });
    // The seed pixel is forced to 5, so that the fill value 5 in the loop below repaints the area
    // with its own value. A fill that told visited pixels by their new colour would fail there,
    // and 0 equals the simple entry's ground.
    src(44, 20) = 5;
    for (const uint8_t fillValue : {9, 0, 5}) {
      for (const uint8_t connectivity : {4, 8}) checkFills(src, 44, 20, connectivity, fillValue);
    }
    checkFills(src, 89, 39, 8, 9);  // The last pixel.
  }
}

// The common routine is exported, and checks its seed itself.
TEST(FloodFill, TheCommonRoutineRefusesASeedOutside) {
  const Bytes src(6, 4, 1);
  Bytes dst(6, 4), lineBuffer(48, 6);
  LogCapture log;
  // The seeds are one past the right edge, one past the bottom, and a value that would turn into
  // -1 if read as signed. Each must log one line and leave dst alone.
  for (const auto& [x, y] : {std::pair{6u, 0u}, {0u, 4u}, {UINT32_MAX, 0u}}) {
    orxFloodfillCommonu8(src, 6, 4, 6, dst, 6, x, y, 9, nullptr, 4, lineBuffer.pixels.data());
    EXPECT_EQ(log.take().size(), 1u);
  }
  EXPECT_EQ(dst, Bytes(6, 4));
  // (5, 3) is the last pixel inside, and the record pointer may be null.
  orxFloodfillCommonu8(src, 6, 4, 6, dst, 6, 5, 3, 9, nullptr, 4, lineBuffer.pixels.data());
  EXPECT_EQ(dst, Bytes(6, 4, 9));
}

// In a tree of H shapes every tip is equally far from the centre, so they all wait at once.
void drawTree(Bytes& image, Index x, Index y, Index arm) {
  // One H: the bar lies on row y, and the uprights stand at x - arm and x + arm.
  for (Index i = -arm; i <= arm; ++i) image(x + i, y) = image(x - arm, y + i) = image(x + arm, y + i) = 1;
  for (int tip = 0; tip < 4 && arm > 4; ++tip)
    drawTree(image, x + (tip % 2 ? arm : -arm), y + (tip / 2 ? arm : -arm), arm / 2);
}

ORX_TEST_COLUMNS(FloodFill, AFullQueueGrows) {
  Bytes tree(511, 511), dst = tree;
  // The arms run 128, 64, 32, 16, 8, 4 and add up to 252, so the tree spans 3 to 507 on both axes
  // and stays inside the 511 by 511 image.
  drawTree(tree, 255, 255, 128);
  GuardedScratch scratch;
  checkFills(tree, 255, 255, 4, 9);
  // checkFills makes two calls, so more than two borrows mean that one of them borrowed again.
  EXPECT_GT(scratch.borrows(), 2);

  scratch.refuseBorrow(1);
  EXPECT_EQ(orxFloodfillMergedu8(tree, 511, 511, 0, dst, 0, 255, 255, 9, nullptr, 4), ORVIX_NO_MEMORY);
  scratch.refuseBorrow(-1);
  EXPECT_EQ(orxFloodfillMergedu8(tree, 511, 511, 0, dst, 0, 255, 255, 9, nullptr, 4), ORVIX_FAILURE);
  EXPECT_EQ(dst(3, 3), 9);
  // Scratch has to be given back by the refused call too.
  EXPECT_EQ(scratch.outstanding(), 0u);
}

Labels segmented(const Bytes& src, uint32_t channels, uint32_t threshold, uint32_t minSize) {
  Labels labels(src.width / channels, src.height, 99);
  // 36 bytes per pixel are the 4 of a packed label row plus 32 more.
  std::vector<uint8_t> work(36 * labels.pixels.size());
  EXPECT_EQ(orxImageSegmentationRegionGrow(src, labels.width, labels.height, 0, channels, threshold, minSize, labels, 0,
                                           work.data()),
            ORVIX_SUCCESS);
  return labels;
}

TEST(RegionGrowing, LinksSimilarPixelsAndMergesSmallOrSimilarRegions) {
  const Bytes halves = Bytes::from(4, 4, [](Index x, Index) { return x / 2 * 100; });
  const Labels two = Labels::from(4, 4, [](Index x, Index) { return 1 + x / 2; });
  EXPECT_EQ(segmented(halves, 1, 10, 1), two);
  EXPECT_EQ(segmented(halves, 1, 10, 10), Labels(4, 4, 1));
  // A threshold of 0 links not even equal neighbours, so each pixel is a region of its own,
  // numbered row by row.
  EXPECT_EQ(segmented(halves, 1, 0, 1), Labels::from(4, 4, [](Index x, Index y) { return 1 + x + 4 * y; }));

  // Two ramps with one mean, and a step between them.
  const Bytes ramps = Bytes::from(6, 3, [](Index x, Index) { return x % 3 * 9; });
  EXPECT_EQ(segmented(ramps, 1, 10, 1), Labels(6, 3, 1));

  // 3 * 30^2 is farther than any neighbour that is chosen; 3 * 20^2 is not.
  const auto colours = [](int step) { return Bytes::from(12, 4, [=](Index x, Index) { return x / 6 * step; }); };
  EXPECT_EQ(segmented(colours(30), 3, 10, 10), two);
  EXPECT_EQ(segmented(colours(20), 3, 10, 10), Labels(4, 4, 1));
}

TEST(RegionGrowing, KeepsLinksBelowSinglePixelsAndTakesWideImages) {
  // Only the two pixels of 100 in the right column link. With a minimum size of 0 the single
  // pixels 0 and 50 keep their own labels.
  EXPECT_EQ(segmented(Bytes::of(2, 2, {0, 100, 50, 100}), 1, 10, 0), Labels::of(2, 2, {1, 2, 3, 2}));
  EXPECT_EQ(segmented(Bytes(40000, 1), 1, 1, 1), Labels(40000, 1, 1));
}

TEST(RegionGrowing, FromSeeds) {
  const auto grown = [](const Picture<int16_t>& src, uint32_t channels, uint32_t threshold, std::vector<uint32_t> seeds,
                        uint8_t compareToSeed) {
    Labels labels(src.width / channels, src.height, 99);
    EXPECT_EQ(orxImageSegmentationSeedRegionGrows16(src, labels.width, labels.height, 0, channels, threshold,
                                                    seeds.data(), seeds.size() / 2, compareToSeed, labels, 0),
              ORVIX_SUCCESS);
    return labels;
  };
  const auto ramp = Picture<int16_t>::of(5, 1, {0, 1, 2, 3, 4});
  EXPECT_EQ(grown(ramp, 1, 2, {2, 0}, 0), Labels(5, 1, 1));
  // Compared with its neighbour, each pixel differs by 1 and the whole ramp joins, as above.
  // Compared with the seed's value 2, the ends 0 and 4 are too far off and stay 0.
  EXPECT_EQ(grown(ramp, 1, 2, {2, 0}, 1), Labels::of(5, 1, {0, 1, 1, 1, 0}));
  EXPECT_EQ(grown(ramp, 1, 1, {0, 0, 4, 0, 2, 0}, 1), Labels::of(5, 1, {1, 2, 4, 3, 3}));

  const uint32_t noSeed[2] = {};
  Labels cleared(5, 1, 99);
  // Without seeds the call still succeeds and clears the labels.
  EXPECT_EQ(orxImageSegmentationSeedRegionGrows16(ramp, 5, 1, 0, 1, 2, noSeed, 0, 0, cleared, 0), ORVIX_SUCCESS);
  EXPECT_EQ(cleared, Labels(5, 1));

  // A seed outside the image is refused, even where part of its window lies inside.
  for (const std::vector<uint32_t>& seeds : {std::vector<uint32_t>{0, 0, 5, 0}, {0, 1}, {UINT32_MAX, 0}}) {
    // In the first list the seed (0, 0) is valid, yet no label may be written before the bad one
    // is found.
    Labels labels(5, 1, 99);
    EXPECT_EQ(orxImageSegmentationSeedRegionGrows16(ramp, 5, 1, 0, 1, 2, seeds.data(), seeds.size() / 2, 0, labels, 0),
              ORVIX_BAD_ARGUMENT);
    EXPECT_EQ(labels, Labels(5, 1, 99));
  }

  // The last step is 2 * 46341^2, a little over 2^32.
  const auto far = Picture<int16_t>::of(9, 1, {-20000, -20000, 0, -20000, -20000, 0, 26341, 26341, 0});
  // The squared distance is 4294976562. Cut to 32 bits it would be 9266, which is below the
  // threshold of 100000, and the third pixel would wrongly join.
  EXPECT_EQ(grown(far, 3, 100000, {0, 0}, 0), Labels::of(3, 1, {1, 1, 0}));
}

}  // namespace
}  // namespace orx::test
