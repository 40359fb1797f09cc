/*
 * Checks contour tracing, contour drawing and foreground masking on small images, from rings
 * written as strings to random noise set against a flood fill. Contours runs one finder on its own
 * copy of an image and keeps the labelled image, counts, links and points. Its draw hands the same
 * arrays to a drawer, so a test can go from pixels to contours and back to text. The last tests
 * pass fake or misplaced pointers to see which calls are refused.
 */
#include "catalogue/contours.h"

#include <array>
#include <bit>
#include <cmath>

#include "cpu/contours/edges.h"
#include "tests/support/entry_rules.h"

namespace orx {
ORX_EXPORT int32_t iorxRetrieveEdgesFix(int32_t, const uint32_t*, IORX_Edges_Fix*);
ORX_EXPORT void iorxFillEgdeBufferFix(uint8_t*, uint32_t, uint32_t, uint32_t, IORX_Edges_Fix*, int32_t, int32_t,
                                      uint8_t);
ORX_EXPORT void iorxDrawEgdeBufferFix(uint8_t*, uint32_t, uint32_t, uint32_t, IORX_Edges_Fix*, int32_t, int32_t,
                                      uint8_t);
ORX_EXPORT int32_t iorxRetrieveAllEdges(uint8_t*, uint32_t, uint32_t, uint32_t, int32_t, int32_t, const uint32_t*,
                                        const uint32_t*, const uint32_t*, uint32_t* const*, const orxContourLinks*,
                                        IORX_Edges*, uint8_t);
}  // namespace orx

namespace orx::test {
namespace {

// Compared with the text of the refusal, so it has to follow the wording of the check letter for
// letter.
constexpr char kPointsInside[] =
    "!contourStartPoints[i] || (contourStartPoints[i] >= pointBuffer && "
    "contourStartPoints[i] + 2 * numContourPoints[i] <= pointBuffer + pointBufferSize)";

using Bytes = Picture<uint8_t>;
using Values = std::vector<uint32_t>;
using Links = std::vector<std::array<int32_t, 4>>;
enum Mode { kExternal, kList, kTwoLevels, kTree };

// Square rings round the centre of an image: `levels` lists them from the centre outwards.
Bytes rings(const std::string& levels) {
  // The string gives one level for each distance from the centre, measured as the larger of the x
  // and y offsets. Three characters make a 5 x 5 image.
  const Index radius = levels.size() - 1;
  return Bytes::from(2 * radius + 1, 2 * radius + 1, [&](Index x, Index y) {
    return levels[std::max(std::abs(x - radius), std::abs(y - radius))] == '#' ? 99 : 0;
  });
}

std::string text(const Bytes& image) {
  std::string rows;
  for (Index y = 0; y < image.height; ++y)
    rows += std::string(y ? " " : "") + std::string(&image(0, y), &image(0, y) + image.width);
  return rows;
}

struct Contours {
  Bytes image;
  uint32_t count = 0;
  // 126 is the most contours the finders take: the refusal test below has 127 turned down.
  Values holes = Values(126), pointCounts = Values(126), points;
  // These point into points, so a copied Contours would still refer to the buffer of the original.
  std::vector<uint32_t*> starts = std::vector<uint32_t*>(126);
  std::vector<orxContourLinks> links = std::vector<orxContourLinks>(126);

  Contours(Mode mode, Bytes source, uint32_t values = 4000) : image(std::move(source)), points(values) {
    orxContourHandle* const handle = orxFindContoursAllocate(image.stride);
    const auto find = [&](auto entry, auto... rest) {
      entry(image, image.width, image.height, 0, 126, &count, rest..., handle);
    };
    // The finders differ in what they report: external gives no holes, list neither holes nor
    // links, and the other two give both.
    if (mode == kExternal) {
      find(orxFindContoursExternalu8, pointCounts.data(), starts.data(), points.data(), values, links.data());
    } else if (mode == kList) {
      find(orxFindContoursListu8, pointCounts.data(), starts.data(), points.data(), values);
    } else {
      find(mode == kTree ? orxFindContoursTreeu8 : orxFindContoursCcompu8, holes.data(), pointCounts.data(),
           starts.data(), points.data(), values, links.data());
    }
    orxFindContoursDelete(handle);
    pointCounts.resize(count);
  }

  // One contour.
  Contours(std::pair<uint32_t, uint32_t> size, Values polygon)
      : image(size.first, size.second), count(1), points(std::move(polygon)) {
    pointCounts[0] = points.size() / 2;
    starts[0] = points.data();
    links[0] = {-1, -1, -1, -1};
  }

  Values pointsOf(int i) const { return {starts[i], starts[i] + 2 * pointCounts[i]}; }
  Links hierarchy() const {
    Links all;
    // The cast needs a links struct of exactly four 32-bit fields. The expected values below rely
    // on their order: next, previous, first child, parent.
    for (uint32_t i = 0; i < count; ++i) all.push_back(std::bit_cast<Links::value_type>(links[i]));
    return all;
  }

  template <class Entry, class... Colors>
  void draw(Entry entry, Bytes& canvas, int32_t outline, Colors... colors) const {
    entry(canvas, image.width, image.height, 0, count, holes.data(), pointCounts.data(), starts.data(), points.size(),
          points.data(), links.data(), 0, outline, colors...);
  }
  std::string drawn(int32_t outline) const {
    Bytes canvas(image.width, image.height, '.');
    draw(orxDrawContouru8, canvas, outline, '#', 'o');
    return text(canvas);
  }
};

ORX_TEST_COLUMNS(FindContours, TracesAndLabelsARing) {
  const Contours tree(kTree, rings(".##"));
  EXPECT_EQ(tree.pointsOf(0), (Values{1, 1, 1, 2, 1, 3, 2, 3, 3, 3, 3, 2, 3, 1, 2, 1}));
  EXPECT_EQ(tree.pointsOf(1), (Values{1, 2, 2, 1, 3, 2, 2, 3}));
  // The frame is cleared, which leaves one ring of the two. Contour 0 is labelled 2 and contour 1
  // is labelled 3, negated as a byte to 254 and 253 where the pixel to the right is background.
  // (3, 2) lies on both borders and keeps the outer label.
  EXPECT_EQ(tree.image, Bytes::of(5, 5, {0, 0, 0, 0, 0, 0, 2, 2, 254, 0, 0, 253, 0, 254, 0, 0, 2, 2, 254, 0}));
  // List mode marks the border of the hole with 2 as well: the pixel left of the hole, 253 above,
  // is 254 here.
  EXPECT_EQ(Contours(kList, rings(".#.")).image(1, 2), 254);
}

ORX_TEST_COLUMNS(FindContours, ModesDifferInWhatTheyFollowAndLink) {
  const Bytes dotInRing = rings("#..#.");
  EXPECT_EQ(Contours(kExternal, dotInRing).pointCounts, Values{24});
  // The ring at distance 3 has 4 * 6 = 24 border pixels, its 5 x 5 hole touches 4 * 5 = 20 of
  // them, and the dot is one.
  EXPECT_EQ(Contours(kList, dotInRing).pointCounts, (Values{24, 20, 1}));
  EXPECT_EQ(Contours(kTwoLevels, dotInRing).hierarchy(), (Links{{2, -1, 1, -1}, {-1, -1, -1, 0}, {-1, 0, -1, -1}}));
  EXPECT_EQ(Contours(kTree, dotInRing).hierarchy(), (Links{{-1, -1, 1, -1}, {-1, -1, 2, 0}, {-1, -1, -1, 1}}));

  // The contour that ran out of room is neither counted nor linked to.
  EXPECT_EQ(Contours(kList, dotInRing, 48).count, 0u);
  // The ring takes 48 values, yet a buffer of exactly 48 does not hold it. With 50 it fits, the
  // border of the hole does not, and tracing ends there, so the ring has no child.
  EXPECT_EQ(Contours(kTree, dotInRing, 50).hierarchy(), (Links{{-1, -1, -1, -1}}));
}

// Numbers the 8-connected objects and the 4-connected background areas, the frame's first.
Picture<int> components(const Bytes& image) {
  Picture<int> numbers(image.width, image.height);
  const auto isObject = [&](Index x, Index y) {
    return image(x, y) && x && y && x < image.width - 1 && y < image.height - 1;
  };
  // The lambda takes itself as an argument because it cannot name itself. Numbering a pixel before
  // going on is what ends the recursion.
  const auto spread = [&](const auto& self, Index x, Index y, bool object, int number) -> void {
    if (!image.view().contains(x, y) || numbers(x, y) || isObject(x, y) != object) return;
    numbers(x, y) = number;
    // i walks the 3 x 3 neighbourhood. Odd values are the four edge neighbours, the only ones that
    // background spreads to, while objects spread across corners too.
    for (int i = 0; i < 9; ++i) {
      if (object || i % 2) self(self, x + i % 3 - 1, y + i / 3 - 1, object, number);
    }
  };
  int count = 0;
  // Pixel (0, 0) is on the frame, so the outer background gets number 1 and contour i matches
  // component i + 2.
  for (Index i = 0; i < image.width * image.height; ++i) {
    const Index x = i % image.width, y = i / image.width;
    if (!numbers(x, y)) spread(spread, x, y, isObject(x, y), ++count);
  }
  return numbers;
}

// Borders and components correspond in raster order, and a component's parent is what lies left of its first pixel.
TEST(FindContours, TheTreeIsTheNestingOfComponents) {
  for (uint64_t seed = 0; seed < 300; ++seed) {
    const Bytes image = Bytes::random(19, 17, 0, 1 + seed % 2, seed);
    const Picture<int> numbers = components(image);
    const Contours tree(kTree, image);
    ASSERT_EQ(tree.count + 1, std::ranges::max(numbers.pixels) + 0u);
    for (uint32_t i = 0; i < tree.count; ++i) {
      const auto first = std::ranges::find(numbers.pixels, i + 2);
      // The outer background gives 1 - 2 = -1, the mark for no parent. first[-1] exists because
      // pixel 0 belongs to component 1, and the components looked up here start at 2.
      ASSERT_EQ(tree.links[i].parent, first[-1] - 2) << "seed " << seed;
      ASSERT_EQ(tree.holes[i], image.pixels[first - numbers.pixels.begin()] == 0);
    }
    ASSERT_EQ(Contours(kList, image).pointCounts, tree.pointCounts);
  }
}

TEST(DrawContours, OutlinesAndHalfOpenFills) {
  const Contours block(kTree, rings("##.")), ring(kTree, rings(".#."));
  EXPECT_EQ(block.drawn(1), "..... .###. .#.#. .###. .....");
  // A fill keeps the left edge of the block and leaves out the right one, except along the top
  // row.
  EXPECT_EQ(block.drawn(0), "..... .###. .##.. .##.. .....");
  EXPECT_EQ(ring.drawn(0), "..... .###. .#o#. .##.. .....");
  EXPECT_EQ(Contours({5, 3}, {0, 0, 4, 2}).drawn(1), "##... ..##. .....");

  Bytes interleaved(15, 5), planar(5, 15), gray(5, 5);
  ring.draw(orxDrawContouru8, gray, 0, 10, 20);
  ring.draw(orxDrawContourInterleavedu8, interleaved, 0, 10, 11, 12, 20, 21, 22);
  ring.draw(orxDrawContourPlanaru8, planar, 0, 10, 11, 12, 20, 21, 22);
  // Channel k of a painted pixel is the gray value plus k, because the colours 10, 11, 12 and 20,
  // 21, 22 rise by one.
  EXPECT_EQ(interleaved,
            Bytes::from(15, 5, [&](Index x, Index y) { return gray(x / 3, y) ? gray(x / 3, y) + x % 3 : 0; }));
  EXPECT_EQ(planar, Bytes::from(5, 15, [&](Index x, Index y) { return gray(x, y % 5) ? gray(x, y % 5) + y / 5 : 0; }));
}

TEST(DrawContours, FarPointsAreClippedAndCyclesEnd) {
  constexpr uint32_t kFar = 0x7fffffff;
  // Coordinates are read as signed, so -kFar is a point far above the image. The long edges cross
  // the two visible rows at x = 1 and x = 3.
  Contours band({4, 2}, {1, -kFar, 1, kFar, 3, kFar, 3, -kFar, 2, -kFar});
  // The contour is its own sibling and its own child.
  band.links[0] = {0, -1, 0, -1};
  EXPECT_EQ(band.drawn(0), ".##. .##.");
  EXPECT_EQ(band.drawn(1), ".#.# .#.#");
}

// Each contour is taken once, however its links run: here siblings and children that lead back.
TEST(DrawContours, CollectingEdgesEndsOnCyclicLinks) {
  const Values square = {1, 1, 1, 2, 1, 3, 2, 3, 3, 3, 3, 2, 3, 1, 2, 1}, dot = {2, 2};
  uint32_t* const starts[] = {const_cast<uint32_t*>(square.data()), const_cast<uint32_t*>(dot.data())};
  const uint32_t pointCounts[] = {8, 1};
  const std::pair<Links, int32_t> cases[] = {{{{1, -1, -1, -1}, {0, 0, -1, -1}}, 1},
                                             {{{-1, -1, 1, -1}, {0, -1, 0, 0}}, 0},
                                             {{{-1, -1, 0, -1}, {-1, -1, -1, -1}}, 0}};
  for (const auto& [links, level] : cases) {
    // Six places are just what the five edges of the square and the one of the dot need, so a
    // contour taken twice would not fit. In the third case nothing links to the dot, which leaves
    // 5.
    std::vector<IORX_Edges> edges(6);
    Bytes canvas(5, 5);
    const int32_t expected = links[0][2] == 0 ? 5 : 6;
    EXPECT_EQ(iorxRetrieveAllEdges(canvas, 5, 5, 5, 0, level, nullptr, nullptr, pointCounts, starts,
                                   reinterpret_cast<const orxContourLinks*>(links.data()), edges.data(), 0),
              expected);
  }
}

TEST(DrawContours, FixedPointEdgesAgreeOnTracedBorders) {
  const Contours blob(kExternal, Bytes::from(21, 21, [](Index x, Index y) { return std::hypot(x - 10, y - 10) < 8; }));
  for (const int32_t outline : {0, 1}) {
    std::vector<IORX_Edges_Fix> edges(blob.pointCounts[0]);
    const int32_t count = iorxRetrieveEdgesFix(edges.size(), blob.starts[0], edges.data());
    Bytes canvas(21, 21, '.');
    (outline ? iorxDrawEgdeBufferFix : iorxFillEgdeBufferFix)(canvas, 21, 21, 21, edges.data(), count, 1, '#');
    EXPECT_EQ(text(canvas), blob.drawn(outline));
  }
  for (const int32_t value : {1, -1, 3, -1000, INT32_MAX, INT32_MIN}) {
    uint16_t exponent = 0;
    const int32_t mantissa = invert_newton_64(value, 5, &exponent);
    // The reciprocal is mantissa * 2^(exponent - 61). INT32_MIN is worth a case of its own because
    // its magnitude does not fit an int32_t.
    EXPECT_NEAR(std::ldexp(mantissa, exponent - 61) * value, 1, 1e-7) << value;
  }
}

ORX_TEST_COLUMNS(ForegroundMask, KeepsLongBordersAndFillsTheirHoles) {
  Bytes kept = rings(".#."), dropped = kept;
  // The outer border has 8 points, so a limit of 8 keeps the object and 9 removes it.
  orxSegmentFGMasku8(kept, 5, 5, 5, 0, 8);
  orxSegmentFGMasku8(dropped, 5, 5, 5, 0, 9);
  // The fill is half-open like block.drawn(0): (3, 2) and (3, 3) belong to the object but come out
  // as 0, whereas the hole is filled.
  EXPECT_EQ(kept, Bytes::of(5, 5, {0, 0, 0, 0, 0, 0, 255, 255, 255, 0, 0, 255, 255, 0, 0, 0, 255, 255}));
  EXPECT_EQ(dropped, Bytes(5, 5));
}

TEST(ForegroundMask, ClearsAnImageWithoutObjectsAndItsPadding) {
  Bytes image(5, 2, 99);
  LogCapture log;
  // With two rows each pixel lies on the frame, so there is no object. Bytes 3 and 4 of each row
  // are padding and are cleared as well.
  orxSegmentFGMasku8(image, 3, 2, 5, 0, 1);
  EXPECT_EQ(image, Bytes(5, 2));
  EXPECT_EQ(log.take(), Lines{});
}

TEST(ForegroundMask, LeavesTheImageWithoutAHandle) {
  Bytes image = rings(".#.");
  // The plus turns the lambda into a plain function pointer, which the cast below needs.
  const auto noHandle = +[](uint32_t) -> orxContourHandle* { return nullptr; };
  const Override failing(slot::FindContoursAllocate::kId.entry(ORX_IMPL_REFERENCE),
                         reinterpret_cast<AnyFunction>(noHandle));
  LogCapture log;
  orxSegmentFGMasku8(image, 5, 5, 5, 0, 1);
  EXPECT_EQ(image, rings(".#."));
  EXPECT_EQ(log.take().size(), 1u);
}

// For arguments that a call checks but does not read. A drawer that gets as far as the contours
// needs real starts and counts.
uint8_t* const p = fakePointer();
uint32_t* const u = fakePointer<uint32_t>();
uint32_t** const starts = fakePointer<uint32_t*>();
orxContourLinks* const links = fakePointer<orxContourLinks>();
const orxContourHandle* const handle = fakePointer<orxContourHandle>();

// A contour may start anywhere in the point buffer and end at its last value; one that leaves it is refused.
TEST(DrawContours, PointsMustLieInTheBuffer) {
  // The border of a 3 x 3 block, after a point that no contour uses.
  Values buffer = {7, 7, 1, 1, 1, 2, 1, 3, 2, 3, 3, 3, 3, 2, 3, 1, 2, 1}, elsewhere = buffer;
  // The block starts two values into the buffer, so its 8 points end exactly at the last one: 2 +
  // 16 = 18.
  uint32_t* const block = buffer.data() + 2;
  const orxContourLinks link{-1, -1, -1, -1};
  const auto drawn = [&](uint32_t* start, uint32_t count) {
    Bytes canvas(5, 5, '.');
    orxDrawContouru8(canvas, 5, 5, 0, 1, nullptr, &count, &start, buffer.size(), buffer.data(), &link, 0, 1, '#', 'o');
    return text(canvas);
  };
  EXPECT_EQ(drawn(block, 8), "..... .###. .#.#. .###. .....");
  EXPECT_EQ(drawn(nullptr, 8), "..... ..... ..... ..... .....");

  // Goes through integers because the result may be misaligned or lie in front of the buffer,
  // where pointer arithmetic is not defined.
  const auto byteShifted = [](uint32_t* start, intptr_t bytes) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uintptr_t>(start) + bytes);
  };
  // Doubled in 32 bits, 0x80000000 points would become 0 values and seem to fit. elsewhere holds
  // the same numbers in another allocation, and the last start has room enough but lies one byte
  // off the boundary of a value.
  const std::pair<uint32_t*, uint32_t> outside[] = {{block, 9},
                                                    {block, 0x80000000},
                                                    {block + 2, 8},
                                                    {byteShifted(buffer.data(), -4), 1},
                                                    {elsewhere.data() + 2, 8},
                                                    {byteShifted(block, 1), 1}};
  std::vector<Refusal> refusals;
  // Bound by reference, so &count and &start point into outside, which is still alive when
  // expectRefusals runs the calls.
  for (const auto& [start, count] : outside) {
    refusals.push_back({ORX_CALL(DrawContouru8, p, 5, 5, 0, 1, nullptr, &count, &start, buffer.size(), buffer.data(),
                                 &link, 0, 0, 1, 2),
                        kPointsInside});
  }
  expectRefusals(refusals);
}

TEST(ContourEntries, Refusals) {
  LogCapture log;
  const auto refused = [&](const char* name) {
    const Lines lines = log.take();
    return lines.size() == 1 && lines[0].starts_with(assertionLine(name, ""));
  };
  // Here the links are null. The calls below go wrong in turn by a stride of 7 for 8 pixels, 127
  // contours, a null handle, null links and a stride of 23 for 24 bytes.
  orxFindContoursExternalu8(p, 8, 8, 0, 9, u, u, starts, u, 9, nullptr, handle);
  EXPECT_TRUE(refused("orxFindContoursExternalu8"));
  orxFindContoursListu8(p, 8, 8, 7, 9, u, u, starts, u, 9, handle);
  EXPECT_TRUE(refused("orxFindContoursListu8"));
  orxFindContoursTreeu8(p, 8, 8, 0, 127, u, u, u, starts, u, 9, links, handle);
  EXPECT_TRUE(refused("orxFindContoursTreeu8"));
  orxFindContoursDelete(nullptr);
  EXPECT_TRUE(refused("orxFindContoursDelete"));
  orxDrawContouru8(p, 8, 8, 0, 1, u, u, starts, 9, u, nullptr, 0, 0, 1, 2);
  EXPECT_TRUE(refused("orxDrawContouru8"));
  orxDrawContourInterleavedu8(p, 8, 8, 23, 1, u, u, starts, 9, u, links, 0, 0, 1, 2, 3, 4, 5, 6);
  EXPECT_TRUE(refused("orxDrawContourInterleavedu8"));
  // Unlike the finders and drawers, this entry does not take 0 for the stride.
  orxSegmentFGMasku8(p, 8, 8, 0, 0, 1);
  EXPECT_TRUE(refused("orxSegmentFGMasku8"));
}

TEST(ContourEntries, ColumnRules) {
  // The drawers read the starts and counts, which must then be real.
  const uint32_t one = 1;
  // The start equals the buffer u, and one point takes 2 of its 9 values, so the pair meets the
  // range condition without being read as points.
  uint32_t* const start = u;
  expectColumnRules({
      {ORX_CALL(FindContoursExternalu8, p, 176, 144, 0, 9, u, u, starts, u, 9, links, handle), kAlways, true},
      {ORX_CALL(FindContoursListu8, p, 176, 144, 0, 9, u, u, starts, u, 9, handle), kIfWaived, true},
      {ORX_CALL(DrawContouru8, p, 12, 8, 0, 1, u, &one, &start, 9, u, links, 0, 0, 1, 2), kNever, false},
  });
}

}  // namespace
}  // namespace orx::test
