/*
 * Checks that the contour wrappers send the right arguments to the DSP and that their results
 * match the CPU functions, whichever side does the work. Found runs a finder and keeps its
 * outputs; Drawing holds three ready contours to draw. Contour starts are pointers for the caller
 * but travel as word offsets into the point buffer, so many checks are about that translation. The
 * tests steer the fake DSP through the answers of fakeDsp(), and share contourDsp with the
 * unpackers, which read countToTell from it and leave the offsets they received there.
 */
#include <algorithm>
#include <functional>
#include <vector>

#include "catalogue/contours.h"
#include "dsp/contours.h"
#include "tests/dsp/contours_unpackers.h"
#include "tests/dsp/on_dsp.h"
#include "tests/support/guarded_memory.h"

namespace orx::test {
namespace {

// The neighbour steps in Found::handle are written out for a row of 20, so kWidth cannot change
// without them.
constexpr uint32_t kWidth = 20, kHeight = 12, kPixels = kWidth * kHeight;

// Three objects, one of them with a hole.
std::vector<uint8_t> scene() {
  std::vector<uint8_t> image(kPixels, 0);
  // Both corners belong to the box, hence the + 1: columns 2 to 7 are 6 pixels.
  const auto box = [&](uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, uint8_t value) {
    for (uint32_t y = y0; y <= y1; ++y) std::fill_n(&image[y * kWidth + x0], x1 - x0 + 1, value);
  };
  box(2, 2, 7, 7, 9);
  // Cuts the hole out of the first box, so it has to come after it.
  box(4, 4, 5, 5, 0);
  box(10, 3, 12, 5, 9);
  box(15, 6, 17, 9, 9);
  return image;
}

using TreeFinder = decltype(&orxFindContoursTreeu8C);

// One finder's call and its outputs, which start out holding marks.
struct Found {
  std::vector<uint8_t> image = scene();
  // A mark: a finder that does not write its count leaves 77.
  uint32_t count = 77;
  std::vector<uint32_t> points, holes, counts;
  std::vector<uint32_t*> starts;
  std::vector<orxContourLinks> links;
  // The steps to the eight neighbours in a row of 20 pixels, from the right over the top to the
  // lower right. They are listed twice, so that eight steps can be read in sequence from any of
  // the first eight positions without wrapping the index.
  orxContourHandle handle = {{1, 1 - 20, -20, -21, -1, 19, 20, 21, 1, 1 - 20, -20, -21, -1, 19, 20, 21}};

  // The arrays have one entry more than the finder is told of, so a write just past the limit
  // changes a mark.
  explicit Found(uint32_t most, TreeFinder finder = orxFindContoursTreeu8Qc)
      : points(400, 0xdead), holes(most + 1, 7), counts(most + 1, 7), starts(most + 1, nullptr), links(most + 1) {
    finder(image.data(), kWidth, kHeight, kWidth, most, &count, holes.data(), counts.data(), starts.data(),
           points.data(), points.size(), links.data(), &handle);
  }

  // Turns the starts into positions, which can be compared between two objects with buffers of
  // their own. A start that was never set gives -1.
  std::vector<Index> offsets() const {
    std::vector<Index> found;
    for (uint32_t* start : starts) found.push_back(start ? start - points.data() : -1);
    return found;
  }
};

// The image is compared too, because the finders take it as writable memory.
void expectSame(const Found& actual, const Found& expected) {
  EXPECT_EQ(actual.count, expected.count);
  EXPECT_EQ(actual.points, expected.points);
  EXPECT_EQ(actual.counts, expected.counts);
  EXPECT_EQ(actual.holes, expected.holes);
  EXPECT_EQ(actual.offsets(), expected.offsets());
  EXPECT_EQ(actual.image, expected.image);
}

using Wire_contours = OnDsp;

TEST_F(Wire_contours, FindersSendOffsetsInPlaceOfStarts) {
  std::vector<uint32_t> points(400), counts(8), holes(8);
  uint32_t count = 0;
  std::vector<uint32_t*> starts(8);
  std::vector<orxContourLinks> links(8);
  const auto src = fakePointer();
  const auto handle = fakePointer<orxContourHandle>();
  const Arguments external = sent([&] {
    orxFindContoursExternalu8Qc(src, 10, 4, 0, 8, &count, counts.data(), starts.data(), points.data(), 400,
                                links.data(), handle);
  });
  // Stops the test before position 10 is read from a shorter list.
  ASSERT_EQ(external.size(), 19u);
  // Position 10 is compared with itself, since the offsets array belongs to the wrapper and its
  // address is not known here. Stride 0 gives 10 * 4 = 40 bytes of image; 8 links of 4 words make
  // 32, and the handle is 16 words.
  EXPECT_EQ(external, (Arguments{src, 40, 10, 4, 0, 8, &count, 1, counts.data(), 8, external[10], 8, points.data(), 400,
                                 400, links.data(), 32, handle, 16}));
  EXPECT_NE(external[10], Argument(nullptr));

  const Arguments list = sent([&] {
    orxFindContoursListu8Qc(src, 10, 4, 12, 8, &count, counts.data(), starts.data(), points.data(), 400, handle);
  });
  ASSERT_EQ(list.size(), 17u);
  // The stride of 12 gives 12 * 4 = 48 bytes. The list finder has no links, so the handle follows
  // the point buffer.
  EXPECT_EQ(list, (Arguments{src, 48, 10, 4, 12, 8, &count, 1, counts.data(), 8, list[10], 8, points.data(), 400, 400,
                             handle, 16}));

  const Arguments tree = sent([&] {
    orxFindContoursTreeu8Qc(src, 10, 4, 12, 8, &count, holes.data(), counts.data(), starts.data(), points.data(), 400,
                            links.data(), handle);
  });
  ASSERT_EQ(tree.size(), 21u);
  EXPECT_EQ(tree, (Arguments{src,
                             48,
                             10,
                             4,
                             12,
                             8,
                             &count,
                             1,
                             holes.data(),
                             8,
                             counts.data(),
                             8,
                             tree[12],
                             8,
                             points.data(),
                             400,
                             400,
                             links.data(),
                             32,
                             handle,
                             16}));

  // Arrays that are not given travel without a length.
  const Arguments absent = sent([&] {
    orxFindContoursTreeu8Qc(src, 10, 4, 12, 8, nullptr, nullptr, nullptr, starts.data(), points.data(), 400, nullptr,
                            handle);
  });
  ASSERT_EQ(absent.size(), 21u);
  // The lengths that follow the count, the hole flags, the point counts and the links.
  for (const size_t length : {7, 9, 11, 18}) EXPECT_EQ(absent[length], Argument(0)) << length;
}

TEST_F(Wire_contours, FindersOnTheDspPointIntoTheCallersBuffer) {
  const Found expected(8, orxFindContoursTreeu8C), actual(8);
  // Three outer borders and the border of the hole.
  ASSERT_EQ(expected.count, 4u);
  expectSame(actual, expected);
  EXPECT_EQ(actual.starts[4], nullptr) << "starts past the count are not the DSP's";

  // A DSP that tells of more contours than it had room for is taken at its room's word.
  contourDsp.countToTell = 9;
  // There is room for 3 contours while the DSP tells 9. The count must come back as 3, and the
  // fourth start, past the room, must stay null.
  const Found told(3);
  // contourDsp is shared with the unpackers, so the count would go on being told to later finds.
  contourDsp.countToTell.reset();
  EXPECT_EQ(told.count, 3u);
  EXPECT_EQ(told.offsets(), (std::vector<Index>{0, expected.offsets()[1], expected.offsets()[2], -1}));
}

TEST_F(Wire_contours, FindersRunOnTheCpuWhenTheDspFailsOrThereIsNoMemory) {
  const Found expected(8, orxFindContoursTreeu8C);
  // An answer other than 0 is a failure. The wrapper then does the work on the CPU and logs
  // nothing.
  fakeDsp()->answers = {1};
  expectSame(Found(8), expected);
  EXPECT_EQ(log.take(), Lines{});

  // The failed call above was recorded too and would spoil the count below.
  fakeDsp()->calls.clear();
  expectSame(
      [] {
        // Memory is refused until the lambda returns, so the search runs inside it and the
        // comparison outside.
        GuardedScratch noMemory;
        noMemory.refuseBorrow(0);  // The wrapper's.
        return Found(8);
      }(),
      expected);
  // Without room for the offsets nothing is sent. The results still match, so the CPU did the work
  // after the error was logged.
  EXPECT_EQ(fakeDsp()->calls.size(), 0u);
  EXPECT_EQ(log.take(), Lines{errorLine("Malloc failure in orxFindContoursTreeu8Q ")});

  // No contours need no memory.
  const Found none(0);
  // The call goes to the DSP even with a limit of 0.
  EXPECT_EQ(fakeDsp()->calls.size(), 1u);
  EXPECT_EQ(none.count, 0u);
  EXPECT_EQ(log.take(), Lines{});
}

// Three contours in a buffer of 40 words, starting at words 0, 2 and 10; the last ends at word 16, where the part
// of the buffer that the calls describe ends too.
constexpr uint32_t kPointWords = 16;

// The image has room for three channels, so that one type serves all the drawers. The starts point
// into this object's points, which must therefore be declared first, and a Drawing must not be
// copied.
struct Drawing {
  std::vector<uint8_t> image = std::vector<uint8_t>(3 * kPixels, 0);
  std::vector<uint32_t> points = std::vector<uint32_t>(40, 1);
  // Counts are in points of two words, x and y: 1, 4 and 3 points take 2 + 8 + 6 = 16 words.
  std::vector<uint32_t> counts = {1, 4, 3};
  std::vector<uint32_t*> starts = {&points[0], &points[2], &points[10]};
  // The first two numbers chain the contours 0, 1 and 2 forwards and backwards, with -1 at the
  // ends.
  std::vector<orxContourLinks> links = {{1, -1, -1, -1}, {2, 0, -1, -1}, {-1, 1, -1, -1}};

  Drawing() {
    const uint32_t xy[] = {3, 3, 5, 2, 9, 2, 9, 6, 5, 6, 1, 8, 4, 11, 1, 11};
    std::copy(std::begin(xy), std::begin(xy) + 10, points.begin());
    std::copy(std::begin(xy) + 10, std::end(xy), points.begin() + 10);
  }

  // Colour 200 is for contours and 50 for holes. The buffer is described as 16 words long although
  // it has 40.
  void draw(decltype(&orxDrawContouru8C) drawer, const uint32_t* holes = nullptr) {
    drawer(image.data(), kWidth, kHeight, kWidth, counts.size(), holes, counts.data(), starts.data(), kPointWords,
           points.data(), links.data(), 0, 0, 200, 50);
  }
};

TEST_F(Wire_contours, DrawersSendTheWordsThatTheirContoursTake) {
  Drawing expected, actual;
  expected.draw(orxDrawContouru8C);
  const Arguments arguments = sent([&] { actual.draw(orxDrawContouru8Qc); });
  ASSERT_EQ(arguments.size(), 21u);
  // The point buffer's length is where the furthest contour ends: start 10 plus 3 points of 2
  // words is 16. Three links of 4 words make 12, and hole flags that are not given have length 0.
  EXPECT_EQ(arguments, (Arguments{actual.image.data(),
                                  kPixels,
                                  kWidth,
                                  kHeight,
                                  kWidth,
                                  3,
                                  nullptr,
                                  0,
                                  actual.counts.data(),
                                  3,
                                  arguments[10],
                                  3,
                                  kPointWords,
                                  actual.points.data(),
                                  16,
                                  actual.links.data(),
                                  12,
                                  0,
                                  0,
                                  200,
                                  50}));

  // The unpacker notes the offsets it receives and draws into the image, and both are checked
  // next.
  actual.draw(orxDrawContouru8Qc);
  EXPECT_EQ(contourDsp.offsets, (std::vector<uint32_t>{0, 2, 10}));
  EXPECT_EQ(actual.image, expected.image);

  const uint32_t holes[3] = {};
  EXPECT_EQ(sent([&] { actual.draw(orxDrawContouru8Qc, holes); })[7], Argument(3));
  // Contours without their links are refused before anything is sent.
  EXPECT_EQ(sent([&] {
              orxDrawContouru8Qc(actual.image.data(), kWidth, kHeight, kWidth, 3, holes, actual.counts.data(),
                                 actual.starts.data(), kPointWords, actual.points.data(), nullptr, 0, 0, 200, 50);
            }),
            Arguments{});
  EXPECT_EQ(log.take().size(), 1u);

  // Three bytes a pixel, and three planes.
  const auto imageLength = [&](auto drawer) {
    return sent([&] {
      drawer(actual.image.data(), kWidth, kHeight, 0, 3, nullptr, actual.counts.data(), actual.starts.data(),
             kPointWords, actual.points.data(), actual.links.data(), 0, 1, 1, 2, 3, 4, 5, 6);
    })[1];
  };
  EXPECT_EQ(imageLength(orxDrawContourInterleavedu8Qc), Argument(3 * kPixels));
  EXPECT_EQ(imageLength(orxDrawContourPlanaru8Qc), Argument(3 * kPixels));
}

TEST_F(Wire_contours, DrawersCalledDirectlyRefuseContoursOutsideTheBuffer) {
  // One point past the words that the call describes: nothing is measured, sent or drawn.
  Drawing drawing;
  const std::vector<uint8_t> before = drawing.image;
  fakeDsp()->calls.clear();
  // The last contour takes words 10 to 15 and so needs 16, but the call describes 15. The whole
  // call is refused, along with the two contours that would fit, and one line is logged.
  orxDrawContouru8Qc(drawing.image.data(), kWidth, kHeight, kWidth, 3, nullptr, drawing.counts.data(),
                     drawing.starts.data(), kPointWords - 1, drawing.points.data(), drawing.links.data(), 0, 0, 200,
                     50);
  EXPECT_EQ(fakeDsp()->calls.size(), 0u);
  EXPECT_EQ(drawing.image, before);
  EXPECT_EQ(log.take().size(), 1u);
}

TEST_F(Wire_contours, DrawersWithoutContoursSendNothingToDraw) {
  Drawing drawing;
  const Arguments arguments = sent([&] {
    orxDrawContouru8Qc(drawing.image.data(), kWidth, kHeight, kWidth, 0, nullptr, drawing.counts.data(),
                       drawing.starts.data(), kPointWords, drawing.points.data(), drawing.links.data(), 0, 0, 200, 50);
  });
  // The call still travels, with 21 arguments. The lengths checked are those of the hole flags,
  // point counts, offsets, points and links.
  ASSERT_EQ(arguments.size(), 21u);
  for (const size_t length : {7, 9, 11, 14, 16}) EXPECT_EQ(arguments[length], Argument(0)) << length;
}

TEST_F(Wire_contours, DrawersRunOnTheCpuWhenTheDspFails) {
  const uint32_t holes[3] = {0, 1, 0};
  // Each run starts from a fresh Drawing, so no image carries paint from another drawer.
  const auto oneChannel = [&](decltype(&orxDrawContouru8C) drawer) {
    Drawing d;
    drawer(d.image.data(), kWidth, kHeight, kWidth, 3, holes, d.counts.data(), d.starts.data(), kPointWords,
           d.points.data(), d.links.data(), 0, 0, 200, 50);
    return d.image;
  };
  const auto threeChannels = [&](decltype(&orxDrawContourInterleavedu8C) drawer, uint32_t stride) {
    Drawing d;
    drawer(d.image.data(), kWidth, kHeight, stride, 3, holes, d.counts.data(), d.starts.data(), kPointWords,
           d.points.data(), d.links.data(), 0, 1, 200, 201, 202, 50, 51, 52);
    return d.image;
  };
  const std::vector<uint8_t> expected[] = {oneChannel(orxDrawContouru8C),
                                           threeChannels(orxDrawContourInterleavedu8C, 3 * kWidth),
                                           threeChannels(orxDrawContourPlanaru8C, kWidth)};
  // Makes sure that the CPU drew something, as two blank images would also compare equal.
  for (const auto& image : expected) ASSERT_NE(std::ranges::count(image, 200), 0);

  const auto failed = [&](const std::function<std::vector<uint8_t>()>& draw) {
    fakeDsp()->calls.clear();
    fakeDsp()->answers = {1};
    const std::vector<uint8_t> image = draw();
    // One recorded call shows that the DSP was tried before the CPU drew.
    EXPECT_EQ(fakeDsp()->calls.size(), 1u);
    return image;
  };
  EXPECT_EQ(failed([&] { return oneChannel(orxDrawContouru8Qc); }), expected[0]);
  EXPECT_EQ(failed([&] { return threeChannels(orxDrawContourInterleavedu8Qc, 3 * kWidth); }), expected[1]);
  EXPECT_EQ(failed([&] { return threeChannels(orxDrawContourPlanaru8Qc, kWidth); }), expected[2]);
}

TEST_F(Wire_contours, DrawersRunOnTheCpuWithoutStartsOrMemory) {
  Drawing expected, actual;
  // An offset always leads to some word of the buffer and cannot say null, so such a call stays on
  // the CPU.
  expected.starts[1] = actual.starts[1] = nullptr;  // Legal: the contour is left out.
  expected.draw(orxDrawContouru8C);
  fakeDsp()->calls.clear();
  actual.draw(orxDrawContouru8Qc);
  EXPECT_EQ(fakeDsp()->calls.size(), 0u);
  EXPECT_EQ(actual.image, expected.image);

  Drawing whole, withoutMemory;
  whole.draw(orxDrawContouru8C);
  GuardedScratch noMemory;
  // The refusal lasts to the end of the test, so the expected image is drawn before it.
  noMemory.refuseBorrow(0);  // The wrapper's.
  withoutMemory.draw(orxDrawContouru8Qc);
  EXPECT_EQ(fakeDsp()->calls.size(), 0u);
  EXPECT_EQ(withoutMemory.image, whole.image);
  // Neither way to the CPU logs anything, whereas a finder without memory logs an error.
  EXPECT_EQ(log.take(), Lines{});
}

}  // namespace
}  // namespace orx::test
