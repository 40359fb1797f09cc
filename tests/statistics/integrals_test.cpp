// The integrals against their definitions, and the foreground mask.
#include <tuple>

#include "catalogue/statistics.h"
#include "cpu/statistics/integral.h"
#include "tests/support/testing.h"

#if ORX_HAVE_NEON
#include "sirvek/statistics/integral.h"
#endif

namespace orx::test {
namespace {

using Bytes = Picture<uint8_t>;
using Words = Picture<uint32_t>;

// The integral of the pixels or their squares, each entry added up by itself.
template <class Entry = uint32_t>
Picture<Entry> integralOf(Image<const uint8_t> src, bool squared = false, Index border = 1) {
  // Border 1 gives the layout with an extra row and column of zeros: an entry covers the pixels
  // above and to the left of it, and at row 0 the loop limit is -1, so nothing is added. Border 0
  // makes an entry include its own pixel. A uint32_t sum wraps modulo 2^32, as the squares of
  // large patches do below.
  return Picture<Entry>::from(src.width + border, src.height + border, [&](Index right, Index bottom) {
    Entry sum = 0;
    for (Index y = 0; y <= bottom - border; ++y) {
      for (Index x = 0; x <= right - border; ++x) sum += src(x, y) * (squared ? src(x, y) : 1);
    }
    return sum;
  });
}

ORX_TEST_COLUMNS(Integrals, OfWholeImages) {
  for (const auto& [width, height] : {std::pair{1u, 1u}, {7u, 3u}, {47u, 10u}}) {
    const Bytes src = Bytes::random(width, height);
    // Filled with 7, so that a top row or left column the entry did not clear would show.
    Words bordered(width + 1, height + 1, 7), sums(width, height);
    Picture<uint64_t> squares(width, height);
    orxIntegrateImageu8(src, width, height, bordered);
    orxIntegrateImageu8u64(src, width, height, 0, sums, squares, 0, 0);
    EXPECT_EQ(bordered, integralOf(src.view()));
    EXPECT_EQ(sums, integralOf(src.view(), false, 0));
    EXPECT_EQ(squares, integralOf<uint64_t>(src.view(), true, 0));
  }
}

ORX_TEST_COLUMNS(Integrals, WideSquaresDoNotWrapAndNeedNoScratch) {
  // A column of 66052 white pixels has squares adding up to 66052 * 65025 = 4295031300, just past
  // 2^32; one pixel fewer would fit. The second size passes the limit along a single row.
  for (const auto& [width, height] : {std::pair{8u, 66052u}, {66060u, 1u}}) {
    const GuardedScratch scratch;
    Picture<uint64_t> squares(width, height);
    orxIntegrateImageu8u64(Bytes(width, height, 255), width, height, 0, Words(width, height), squares, 0, 0);
    EXPECT_EQ(squares.pixels.back(), uint64_t{65025} * width * height);
    EXPECT_EQ(scratch.borrows(), 0);
  }
}

ORX_TEST_COLUMNS(Integrals, OfPatches) {
  const Bytes src = Bytes::random(31, 23);
  // The first four arguments say which patch to expect. What the entry itself takes goes in rest,
  // because the forms differ: _v2 entries start with a source stride, and fixed-size ones have no
  // width and height.
  const auto expectPatch = [&](int32_t x, int32_t y, uint32_t width, uint32_t height, auto entry, auto... rest) {
    Words sums(width + 1, height + 1, 7), squares = sums;
    entry(src, 31, 23, rest..., sums, squares);
    EXPECT_EQ(sums, integralOf(src.view().crop(x, y, width, height))) << x << ", " << y;
    EXPECT_EQ(squares, integralOf(src.view().crop(x, y, width, height), true)) << x << ", " << y;
  };
  expectPatch(2, 5, 29, 7, orxIntegratePatchu8, 2, 5, 29, 7);
  // A patch 0 wide and 3 high still writes its border, one column of four zeros.
  expectPatch(2, 5, 0, 3, orxIntegratePatchu8_v2, 0, 2, 5, 0, 3);
  expectPatch(2, 5, 12, 12, orxIntegratePatch12x12u8, 2, 5);
  expectPatch(2, 5, 18, 18, orxIntegratePatch18x18u8, 2, 5);
  // Patches in the top left and the bottom right corner, touching the edges.
  expectPatch(0, 0, 31, 23, orxIntegratePatchu8, 0, 0, 31, 23);
  expectPatch(30, 22, 1, 1, orxIntegratePatchu8_v2, 0, 30, 22, 1, 1);
  // The patch ends exactly in the corner, as 19 + 12 = 31 and 11 + 12 = 23.
  expectPatch(19, 11, 12, 12, orxIntegratePatch12x12u8_v2, 0, 19, 11);
  expectPatch(13, 5, 18, 18, orxIntegratePatch18x18u8, 13, 5);
  expectPatch(0, 0, 18, 18, orxIntegratePatch18x18u8_v2, 0, 0, 0);
  for (const auto& [x, y, width, height] : {std::array{0, 0, 31, 23}, {30, 22, 1, 1}, {4, 20, 27, 3}}) {
    const Image<const uint8_t> patch = src.view().crop(x, y, width, height);
    Words sums(width + 1, height + 1, 7), squares = sums, copies = sums, copiedSquares = sums;
    EXPECT_EQ(orxIntegratePatchu8_v3(src, 31, 23, 0, x, y, width, height, sums, 0, squares, 0), ORVIX_SUCCESS);
    EXPECT_EQ(sums, integralOf(patch));
    EXPECT_EQ(squares, integralOf(patch, true));
    EXPECT_EQ(statistics::integratePatchu8C(src, 31, 23, 31, x, y, width, height, copies, sums.stride, copiedSquares,
                                            sums.stride),
              ORVIX_SUCCESS);
    EXPECT_EQ(std::pair(copies, copiedSquares), std::pair(sums, squares));
  }

  // The squares add up to 258 * 258 * 65025 = 4328324100, and taking off 2^32 leaves 33356804.
  Words sums(259, 259), squares = sums;
  EXPECT_EQ(orxIntegratePatchu8_v3(Bytes(258, 258, 255), 258, 258, 0, 0, 0, 258, 258, sums, 0, squares, 0), 0);
  EXPECT_EQ(sums.pixels.back(), 255u * 258 * 258);
  EXPECT_EQ(squares.pixels.back(), 33356804u);  // It has wrapped once.
}

// The exported copy of the strided body has no entry point in front, so it keeps the patch inside by itself.
TEST(Integrals, TheExportedPatchBodyRefusesPatchesOutsideTheImage) {
  const Bytes src = Bytes::random(31, 23);
  // The cases are negative starts, ends one pixel outside (28 + 4 = 32 of 31, 20 + 4 = 24 of 23)
  // and sizes that wrap to 0 when added to the start in 32 bits. The outputs must keep their 7s,
  // so the check has to come before the first write.
  for (const auto& [x, y, width, height] : {std::tuple{-1, 0, 4u, 4u},
                                            {0, -1, 4u, 4u},
                                            {28, 0, 4u, 4u},
                                            {0, 20, 4u, 4u},
                                            {INT32_MIN, 0, 4u, 4u},
                                            {1, 0, UINT32_MAX, 1u},
                                            {0, 1, 1u, UINT32_MAX}}) {
    Words sums(5, 5, 7), squares = sums;
    EXPECT_EQ(statistics::integratePatchu8C(src, 31, 23, 31, x, y, width, height, sums, 20, squares, 20),
              ORVIX_BAD_ARGUMENT)
        << x << ", " << y;
    EXPECT_EQ(std::pair(sums, squares), std::pair(Words(5, 5, 7), Words(5, 5, 7)));
  }
}

#if ORX_HAVE_NEON
TEST(Integrals, BandStepsCarryColumnSums) {
  const Bytes src = Bytes::random(19, 8);
  // The running sum of each column is kept in columns from one band of four rows to the next. It
  // starts at zero, and the band at row 4 continues from what the band at row 0 left, so the bands
  // must run in order. The first function uses row 0 of it, the second rows 1 and 2 for sums and
  // squares.
  Words plain(16, 8), sums = plain, squares = plain, columns(16, 3);
  for (const Index y : {0, 4}) {
    EXPECT_EQ(statistics::orxV6g_1(&src(0, y), 19, 19, &plain(0, y), 16, &columns(0, 0)), &src(16, y));
    EXPECT_EQ(
        statistics::orxV5w_1(&src(0, y), 19, 19, &sums(0, y), &squares(0, y), 16, 16, &columns(0, 1), &columns(0, 2)),
        &src(16, y));
  }
  EXPECT_EQ(plain, integralOf(src.view().crop(0, 0, 16, 8), false, 0));
  EXPECT_EQ(sums, plain);
  EXPECT_EQ(squares, integralOf(src.view().crop(0, 0, 16, 8), true, 0));
}
#endif

ORX_TEST_COLUMNS(Integrals, OfLines) {
  // 65025 * 65535 = 4261413375 still fits 32 bits, so even the longest line does not wrap.
  const Bytes white(65535, 1, 255);
  for (const uint32_t width : {0, 1, 91, 65535}) {
    uint32_t sum = 7, squares = 7;
    orxIntegrateImageLineu8(white, width, &sum, &squares);
    EXPECT_EQ(std::pair(sum, squares), std::pair(255 * width, 65025 * width));
  }
  uint16_t sum = 0;
  uint32_t squares = 0;
  orxIntegrateImageLine64u8(Bytes::from(64, 1, [](Index x, Index) { return x + 1; }), &sum, &squares);
  EXPECT_EQ(sum, 64 * 65 / 2);
  EXPECT_EQ(squares, 64u * 65 * 129 / 6);
}

TEST(Integrals, TiltedEntriesAreTriangles) {
  for (const uint32_t width : {1, 2, 3, 17}) {
    const Bytes src = Bytes::random(width, 9);
    // Sums a triangle that opens upwards from pixel (column - 1, row - 1): one pixel in that row,
    // three in the row above, and so on, cut off at the image's sides. For column 0 the tip lies
    // outside, so the first pixel is caught at row 2.
    const auto triangle = [&](Index column, Index row) {
      int32_t sum = 0;
      for (Index y = 0; y < row; ++y) {
        for (Index x = 0; x < width; ++x) sum += std::abs(x - column + 1) < row - y ? src(x, y) : 0;
      }
      return sum;
    };
    Picture<int32_t> dst(width + 1, 10, 7);
    orxTiltedIntegralu8s32(src, width, 9, 0, dst, 0);
    EXPECT_EQ(dst, Picture<int32_t>::from(width + 1, 10, triangle));
  }

  GuardedScratch scratch;
  // The first borrow fails, and the entry must give up before it touches the fake pointers.
  scratch.refuseBorrow(0);
  LogCapture log;
  orxTiltedIntegralu8s32(fakePointer(), 4, 4, 0, fakePointer<int32_t>(), 0);
  EXPECT_EQ(log.take(), Lines{errorLine("orxTiltedIntegralu8s32C - scratch buffer allocation failed")});
}

// The integrals of a frame, with the default strides.
struct Frame {
  uint32_t width, height;
  // Width and height must stay declared first, because these initialisers read them. The entry
  // gets strides of 0, and its default rows lie width + 8 words apart, so narrower pictures would
  // be read out of step.
  Words y{width + 8, height + 1}, cb{width / 2 + 8, height / 2 + 1}, cr = cb;

  Frame(const Bytes& luma, const Bytes& chroma) : width(luma.width), height(luma.height) {
    orxIntegrateImageYCbCr420PseudoPlanaru8(luma, chroma, width, height, 0, 0, y, cb, cr, 0, 0, 0);
  }
};

ORX_TEST_COLUMNS(Integrals, OfAFrameWithOddSizes) {
  const Bytes luma = Bytes::random(31, 11), chroma = Bytes::random(31, 5);
  const Frame frame(luma, chroma);
  // A chroma row of 31 bytes holds 15 pairs and one byte that belongs to none.
  const auto plane = [&](Index channel) {
    return Bytes::from(15, 5, [&](Index x, Index y) { return chroma(2 * x + channel, y); });
  };
  EXPECT_EQ(Words::from(32, 12, frame.y), integralOf(luma.view()));
  EXPECT_EQ(Words::from(16, 6, frame.cb), integralOf(plane(0).view()));
  EXPECT_EQ(Words::from(16, 6, frame.cr), integralOf(plane(1).view()));
  EXPECT_EQ(Frame(Bytes(3, 1, 2), chroma).y(3, 1), 6u);
}

Bytes foreground(const Frame& bg, const Frame& fg, uint32_t columns, uint32_t rows, float threshold) {
  Bytes mask(columns, rows, 7);
  orxFindForegroundIntegrateImageYCbCr420u32(bg.y, bg.cb, bg.cr, fg.y, fg.cb, fg.cr, bg.width, bg.height, 0, 0, 0, mask,
                                             columns, rows, 0, threshold);
  return mask;
}

// Black, but for a rectangle.
Bytes boxed(uint32_t columns, uint32_t rows, Index x, Index y, Index width, Index height, uint8_t value = 255) {
  Bytes image(columns, rows);
  fill(image.view().crop(x, y, width, height), value);
  return image;
}

TEST(Foreground, MarksWhatDiffersInAnyChannel) {
  // A mask cell is 64 / 16 = 4 pixels a side, so the 16 by 16 box at (16, 32) becomes 4 by 4 cells
  // at (4, 8). A difference of 20 is marked at threshold 20 but not at 21, so equality counts.
  const Bytes black(64, 64), object = boxed(16, 16, 4, 8, 4, 4);
  const Frame empty(black, black), lit(boxed(64, 64, 16, 32, 16, 16, 20), black);
  EXPECT_EQ(foreground(empty, lit, 16, 16, 20), object);
  EXPECT_EQ(foreground(empty, lit, 16, 16, 21), Bytes(16, 16));
  for (const Index channel : {0, 1}) {
    const Bytes tint = boxed(64, 32, 16, 16, 16, 8, 20);
    const Frame tinted(black, Bytes::from(64, 32, [&](Index x, Index y) { return x % 2 == channel ? tint(x, y) : 0; }));
    EXPECT_EQ(foreground(empty, tinted, 16, 16, 20), object);
    EXPECT_EQ(foreground(empty, tinted, 16, 16, 21), Bytes(16, 16));
  }
}

TEST(Foreground, TheSearchReachesFurtherRightThanLeft) {
  const auto markedWhenMovedBy = [](Index dx, Index dy) {
    const Bytes chroma(192, 32);
    const Frame background(boxed(192, 64, 96 + dx, 16 + dy, 16, 16), chroma),
        frame(boxed(192, 64, 96, 16, 16, 16), chroma);
    // Cell (25, 5) covers pixels (100, 20) to (103, 23), inside the frame's box, and stays
    // unmarked if the search finds the box in the background. It does at 64 right and 16 down and
    // at 48 left and 12 up, but not at 64 left and 16 up.
    return foreground(background, frame, 48, 16, 4)(25, 5) == 255;
  };
  EXPECT_FALSE(markedWhenMovedBy(64, 16));
  EXPECT_FALSE(markedWhenMovedBy(-48, -12));
  EXPECT_TRUE(markedWhenMovedBy(-64, -16));
  EXPECT_TRUE(markedWhenMovedBy(32, -16));
}

TEST(Foreground, AThresholdOfZeroMarksAllThatCanBeMarked) {
  const Frame frame(Bytes(30, 24), Bytes(30, 12));
  // Equal frames differ by 0, which meets the threshold, yet cells near the edges stay 0: here two
  // at the left, top and bottom and three at the right. With 31 columns for 30 pixels, a cell is
  // less than a pixel wide and nothing is marked.
  EXPECT_EQ(foreground(frame, frame, 15, 12, 0), boxed(15, 12, 2, 2, 10, 8));
  EXPECT_EQ(foreground(frame, frame, 16, 13, 0), boxed(16, 13, 2, 2, 12, 9));  // The cells do not cover the frame.
  EXPECT_EQ(foreground(frame, frame, 31, 12, 0), Bytes(31, 12));
}

}  // namespace
}  // namespace orx::test
