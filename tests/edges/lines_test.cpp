/*
 * Tests the finders that return lists: line segments, maxima along a line and edge pixels. Each
 * test draws an image whose edges are known by construction, then compares positions, counts and
 * the order of entries with them. Further calls vary one limit at a time, such as length,
 * threshold or capacity, to show on which side of it a result is still reported. Counts start at a
 * value like 99 where a count that was never written must show.
 */
#include <cmath>

#include "cpu/edges/line_segments.h"
#include "support/scratch.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

using Bytes = Picture<uint8_t>;
using Shorts = Picture<int16_t>;

TEST(LineSegments, AngleTableIsTheArcTangent) {
  for (int x = 0; x < 128; ++x) {
    // The first index is x, the second y. Entries are radians times 4096, cut to whole numbers:
    // for x = y the angle 0.7854 gives 3216.99 and is stored as 3216.
    for (int y = 0; y < 128; ++y) ASSERT_EQ(atan2fInt16[x][y], int(float(std::atan2(y, x)) * 4096)) << x << ", " << y;
  }
}

orxPyramidLevel_v2 levelOf(const Bytes& image) {
  // The level points into the image's own pixels, so the image has to outlive it. A temporary must
  // not be passed.
  return {image.pixels.data(), image.width, image.height, image.stride};
}

Bytes brightBar(uint32_t side, Index from, Index to) {
  return Bytes::from(side, side, [=](Index x, Index) { return x >= from && x < to ? 100 : 0; });
}

ORX_TEST_COLUMNS(LineSegments, DescribeBothSidesOfABar) {
  const Bytes bar = brightBar(30, 10, 20);
  const orxPyramidLevel_v2 level = levelOf(bar);
  orxLineSegment segments[3];
  // The list needs room for capacity * (width + height) indices, here 3 * (30 + 30). The 7s let
  // the test see which entries are written.
  std::vector<uint32_t> indices(3 * 60, 7);
  const auto detect = [&](uint32_t minLength, uint32_t threshold, uint32_t capacity, uint32_t* indexBuffer = nullptr) {
    uint32_t count = 99;
    EXPECT_EQ(
        orxImageDetectLineSegmentsu8(&level, 1, 0, minLength, threshold, capacity, indexBuffer, segments, &count, 0.9f),
        ORVIX_SUCCESS);
    return count;
  };

  // Each side has the gradient 100 in rows 3 to 26, and its seed in row 4.
  ASSERT_EQ(detect(21, 100, 3, indices.data()), 2u);
  for (const uint32_t side : {0, 1}) {
    const orxLineSegment& segment = segments[side];
    EXPECT_FLOAT_EQ(segment.startX, 9 + 10 * side);
    EXPECT_FLOAT_EQ(segment.endX, 9 + 10 * side);
    EXPECT_EQ(std::pair(segment.startY, segment.endY), std::pair(4.0f, 26.0f));
    EXPECT_FLOAT_EQ(segment.gradCos, side ? -1 : 1);
    // The 24 pixels are rows 3 to 26, though the segment starts at its seed in row 4. The sum
    // 230000 is 23 * 100 * 100, one pixel fewer. The second segment's indices follow the first's
    // directly, at offset 24.
    EXPECT_EQ(std::tuple(segment.nPixels, segment.indexOffset, segment.magSum), std::tuple(24u, 24 * side, 230000u));
  }
  // A segment's list opens with its seed, then goes on with the rows 3 and 5 on either side. Past
  // the 48 used entries the buffer is set to 0, down to its last element.
  EXPECT_EQ((std::vector{indices[0], indices[1], indices[2], indices[24], indices[48], indices.back()}),
            (std::vector<uint32_t>{9 + 30 * 4, 9 + 30 * 3, 9 + 30 * 5, 19 + 30 * 4, 0, 0}));

  EXPECT_EQ(detect(22, 100, 3), 0u);
  EXPECT_EQ(detect(21, 101, 3), 0u);
  EXPECT_EQ(detect(21, 100, 0), 0u);
  // One slot of the capacity stays unfilled: 2 brings one segment, while 3 was needed for both.
  EXPECT_EQ(detect(21, 100, 2), 1u);
  // Without an index buffer there is no offset to give, which is marked by UINT32_MAX.
  EXPECT_EQ(segments[0].indexOffset, UINT32_MAX);
}

// Level 1 puts the edges at 19 and 39. Level 0 has the first one step further right, and lacks the second.
ORX_TEST_COLUMNS(LineSegments, AreMovedOrDroppedByTheFullImage) {
  // An edge at x on level 1 maps to 2 * x + 1 on level 0, so 9 becomes 19 and 19 becomes 39. The
  // full bar starts at 21 and never ends, which puts its only edge at 20.
  const Bytes full = brightBar(60, 21, 60), half = brightBar(30, 10, 20);
  const orxPyramidLevel_v2 levels[] = {levelOf(full), levelOf(half)};
  orxLineSegment segments[4];
  uint32_t count = 0;
  ASSERT_EQ(orxImageDetectLineSegmentsu8(levels, 2, 0, 10, 50, 4, nullptr, segments, &count, 0.9f), ORVIX_SUCCESS);
  ASSERT_EQ(count, 1u);
  EXPECT_FLOAT_EQ(segments[0].startX, 20);
  // The rows 4 and 26 of level 1 map to 2 * 4 + 1 = 9 and 2 * 26 + 1 = 53.
  EXPECT_EQ(std::pair(segments[0].startY, segments[0].endY), std::pair(9.0f, 53.0f));
}

// Long enough for the sums of squares to pass 32 bits, and in padded rows.
ORX_TEST_COLUMNS(LineSegments, FindALongSlantedEdgeOnEitherLevel) {
  constexpr uint32_t kWidth = 3000, kHeight = 400;
  // The edge drops from 50 to 350 over the width, well inside the 400 rows. Squares of x summed
  // over 3000 pixels come to about 9 * 10^9, past 2^32.
  const auto edgeAt = [](double x) { return 50 + 0.1 * x; };
  const auto shade = [&](double x, double y) { return 120 + 90 * std::tanh(y - edgeAt(x)); };
  const Bytes full = Bytes::from(kWidth + 9, kHeight, shade);
  const Bytes half =
      Bytes::from(kWidth / 2, kHeight / 2, [&](Index x, Index y) { return shade(2 * x + 0.5, 2 * y + 0.5); });
  const orxPyramidLevel_v2 levels[] = {{full.pixels.data(), kWidth, kHeight, full.stride},
                                       {half.pixels.data(), kWidth / 2, kHeight / 2, half.stride}};
  orxLineSegment segments[8];
  std::vector<uint32_t> indices(8 * (kWidth + kHeight));
  for (const uint32_t depth : {1, 2}) {
    uint32_t count = 0;
    ASSERT_EQ(orxImageDetectLineSegmentsu8(levels, depth, 0, 256, 60, 8, indices.data(), segments, &count, 0.9f),
              ORVIX_SUCCESS);
    ASSERT_GT(count, 0u);
    for (const orxLineSegment& segment : std::span(segments, count)) {
      // A length of 256 along a slope of 0.1 spans about 254.7 pixels across, hence the limit of
      // 250.
      EXPECT_GE(std::abs(segment.endX - segment.startX), 250);
      EXPECT_NEAR(segment.startY, edgeAt(segment.startX), 1);
      EXPECT_NEAR(segment.endY, edgeAt(segment.endX), 1);
      EXPECT_GT(segment.gradSin, 0.95);
      for (const uint32_t index : std::span(indices).subspan(segment.indexOffset, segment.nPixels)) {
        // Indices count in widths, not in strides, although the rows are 9 pixels longer than the
        // width.
        ASSERT_NEAR(index / kWidth, edgeAt(index % kWidth), 2);
      }
    }
    // No line in the image is longer than its diagonal of about 3027 pixels. The threshold 65536
    // would become 0 if it were cut to 16 bits, and would then let everything pass.
    for (const auto& [length, threshold] : {std::pair(4096u, 60u), std::pair(2u, 65536u)}) {
      orxImageDetectLineSegmentsu8(levels, depth, 0, length, threshold, 8, nullptr, segments, &count, 0.9f);
      EXPECT_EQ(count, 0u);
    }
  }
}

ORX_TEST_COLUMNS(LineMaxima, AreTheRisingEdgesAcrossTheLine) {
  // The image rises at x = 8, 24, 40 and so on, by way of one pixel of 100, and falls again at the
  // multiples of 16.
  const Bytes bars = Bytes::from(100, 50, [](Index x, Index) { return x % 16 == 8 ? 100 : x % 16 > 8 ? 200 : 0; });
  const auto search = [&](float x, uint32_t halfLength, uint32_t capacity, float minCosSquared) {
    const float center[] = {x, 25}, direction[] = {1, 0};
    std::vector<float> maxima(capacity);
    uint32_t count = 0;
    if (orxFindMultipleMaximau8(bars, 100, 50, 0, center, direction, halfLength, capacity, 20, maxima.data(), &count,
                                minCosSquared))
      return std::vector<float>{99};
    maxima.resize(count);
    return maxima;
  };
  // Results are offsets from the centre: 50 - 10 = 40 and 50 + 6 = 56. The falls at 48 and 64 lie
  // on the line too but are left out. With a capacity of 1 the first rise is kept, and no squared
  // cosine can reach 1.1.
  EXPECT_EQ(search(50, 15, 8, 0.9f), (std::vector<float>{-10, 6}));
  EXPECT_EQ(search(50, 15, 1, 0.9f), std::vector<float>{-10});
  EXPECT_EQ(search(50, 15, 8, 1.1f), std::vector<float>{});
  // The line may reach to 17 pixels from either side.
  EXPECT_EQ(search(32, 15, 8, 0), (std::vector<float>{-8, 8}));
  EXPECT_EQ(search(68, 15, 8, 0), (std::vector<float>{-12, 4}));
  for (const auto& refused :
       {search(31, 15, 8, 0), search(69, 15, 8, 0), search(NAN, 15, 8, 0), search(50, UINT32_MAX - 1, 8, 0)})
    EXPECT_EQ(refused, std::vector<float>{99});
}

TEST(EdgePixels, ReportCrossingsOnceAlsoInThePartialCells) {
  const Shorts gxgy(2 * 10, 10);
  Picture<uint32_t> mag(10, 10);
  mag(2, 2) = mag(4, 2) = mag(8, 8) = mag(5, 4) = 50;
  std::vector<uint32_t> points(16);
  uint32_t count = 0;
  // Cells of 3 cut the 7 by 7 region into 3 + 3 + 1, and the last one starts at 6. (8, 8) lies
  // outside the region, but within a full cell from there, and is reported. (4, 2) also reaches
  // the threshold and is not.
  orxImageDetectEdgePixelsu8(gxgy, mag, 10, 0, 0, 7, 7, 3, 8, &count, points.data(), 50);
  points.resize(2 * count);
  EXPECT_EQ(points, (std::vector<uint32_t>{2, 2, 8, 8, 5, 4}));
}

TEST(EdgePixels, FollowTheMainAxisUpToTheirLimits) {
  // Each pair is (-5, 4), so the part across is the larger by its absolute value, in spite of its
  // sign.
  const Shorts gxgy = Shorts::from(2 * 80, 80, [](Index x, Index) { return x % 2 ? 4 : -5; });
  const auto stripes = Picture<uint32_t>::from(80, 80, [](Index x, Index) { return x % 2; });
  std::vector<uint32_t> points(2 * 256);
  const auto detect = [&](uint32_t cellSize, float threshold) {
    uint32_t count = 99;
    orxImageDetectEdgePixelsu8(gxgy, stripes, 80, 2, 2, 76, 76, cellSize, 1000, &count, points.data(), threshold);
    return count;
  };
  // 76 / 2 = 38 cells a side would allow more points, and the capacity is 1000, yet the list ends
  // at 256.
  EXPECT_EQ(detect(2, 1), 256u);
  EXPECT_EQ(std::vector(points.begin(), points.begin() + 4), (std::vector<uint32_t>{3, 2, 7, 2}));
  EXPECT_EQ(detect(UINT32_MAX, 1), 1u);
  EXPECT_EQ(detect(0, 1), 0u);
  EXPECT_EQ(detect(2, NAN), 0u);
  // This stays in force to the end of the scope, so it has to come after the calls that should
  // find points. The count must then be 0, not the 99 it started from.
  const RefusedBorrows borrows;
  EXPECT_EQ(detect(2, 1), 0u);
}

}  // namespace
}  // namespace orx::test
