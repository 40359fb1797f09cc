/*
 * Checks the FAST corner detectors against a slow model built straight from the definition. The
 * model scores a pixel from its contrasts with a ring of 16 neighbours, and `where` turns such
 * scores into the list that a detector should return in scan order. Further tests cover clamping,
 * capacity, very large strides, masks, missing buffers and the exported helpers. Tests declared
 * with ORX_TEST_COLUMNS work on the implementation named by `column`.
 */
#include "cpu/features/fast.h"

#include <sys/mman.h>

#include "sirvek/features/fast.h"
#include "tests/features/corners.h"

namespace orx::test {
namespace {

// Goes round the circle in order, so consecutive entries form an arc, and entries k and k + 8 lie
// opposite each other.
constexpr int kRing[16][2] = {{0, 3},  {1, 3},   {2, 2},   {3, 1},   {3, 0},  {3, -1}, {2, -2}, {1, -3},
                              {0, -3}, {-1, -3}, {-2, -2}, {-3, -1}, {-3, 0}, {-3, 1}, {-2, 2}, {-1, 3}};

// The remainder lets an arc run past the end of the table: one of 10 that starts at 15 ends at k =
// 24, which is entry 8. The pixel must be at least 3 from the edges.
int contrast(const Gray& image, Index x, Index y, int k) {
  return image(x + kRing[k % 16][0], y + kRing[k % 16][1]) - image(x, y);
}

// The largest barrier at which the pixel is a corner, from the definition.
int scoreOf(const Gray& image, Index x, Index y, int arc) {
  // An arc is as strong as its weakest contrast, and sign -1 finds arcs darker than the centre. A
  // contrast must exceed the barrier, hence the final - 1: if the best arc's weakest contrast is
  // 21, the pixel is a corner up to barrier 20.
  int best = -255;
  for (int start = 0; start < 16; ++start) {
    for (const int sign : {1, -1}) {
      int weakest = 255;
      for (int k = start; k < start + arc; ++k) weakest = std::min(weakest, sign * contrast(image, x, y, k));
      best = std::max(best, weakest);
    }
  }
  return best - 1;
}

Corners fast9(const Gray& image, int32_t barrier, uint32_t capacity = 5000) {
  return listed([&](auto... list) { orxCornerFast9u8(image, image.width, image.height, 0, barrier, 0, list...); },
                capacity);
}

ORX_TEST_COLUMNS(Fast, CornersScoresAndSuppressionFollowTheirDefinitions) {
  // Few grey levels make ties between neighbours, and contrasts equal to the barrier, common.
  for (const auto& [brightest, barrier] : {std::pair(255, 20), {4, 1}, {2, 0}}) {
    const Gray image = Gray::random(61, 40, 0, brightest);
    for (const int arc : {9, 10}) {
      const auto scores = Picture<int>::from(61, 40, [&](Index x, Index y) {
        // Pixels within the border of 4 score -1, below the lowest barrier used, so they are
        // neither corners nor rivals to a corner beside them.
        return x < 4 || y < 4 || x >= 57 || y >= 36 ? -1 : scoreOf(image, x, y, arc);
      });
      for (const uint32_t suppress : {0, 1}) {
        const Corners expected = where(image, 4, [&](Index x, Index y) {
          int rivals = 0;
          // The pixel counts itself, so a total of 1 means that it beats all 8 neighbours. Two
          // adjacent pixels with equal scores each count 2, and both are suppressed.
          for (int i = 0; i < 9; ++i) rivals += scores(x + i % 3 - 1, y + i / 3 - 1) >= scores(x, y);
          return scores(x, y) >= barrier && (!suppress || rivals == 1);
        });
        std::vector<uint32_t> found(5000), work(3 * 5000 + 40);
        const auto entry = arc == 9 ? orxCornerFast9Scoreu8_v2 : orxCornerFast10Scoreu8;
        // Keeps the comparison from passing on nearly empty lists.
        ASSERT_GT(expected.size(), 5u);
        ASSERT_EQ(listed([&](uint32_t* xy, auto... rest) {
                    entry(image, 61, 40, 0, barrier, 4, xy, found.data(), rest..., suppress, work.data());
                  }),
                  expected);
        for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(int(found[i]), scores(expected[i][0], expected[i][1]));
      }
    }
  }
}

ORX_TEST_COLUMNS(Fast, BarrierIsClampedAndCapacityKept) {
  const Gray image = Gray::random(40, 20);
  const Corners all = fast9(image, 0);
  // A negative barrier acts as 0. At the other end no contrast exceeds 255, so nothing can pass.
  EXPECT_EQ(fast9(image, INT32_MIN), all);
  EXPECT_EQ(fast9(image, INT32_MAX), Corners{});
  // A short buffer keeps the first corners in scan order, not the strongest.
  EXPECT_EQ(fast9(image, 0, 3), Corners(all.begin(), all.begin() + 3));
  EXPECT_EQ(fast9(image, 0, 0), Corners{});
}

ORX_TEST_COLUMNS(Fast, ScoresAnImageWhoseRingOffsetsExceed32Bits) {
  // Three rows are 0x90000000 bytes, more than a signed 32-bit offset can hold. The mapping spans
  // over 4 GiB, but memory is reserved only for the pages touched.
  constexpr size_t kStride = 0x30000000, kSize = 6 * kStride + 7;
  void* const memory = mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  ASSERT_NE(memory, MAP_FAILED);
  uint8_t* const pixels = static_cast<uint8_t*>(memory);
  // The only pixel of a 7 x 7 image with a full ring. It is 255 above its neighbours, so its score
  // is 254; the barrier -5 counts as 0.
  pixels[3 * kStride + 3] = 255;
  uint32_t xy[2], score = 0, count = 0;
  orxCornerFast9Scoreu8(pixels, 7, 7, kStride, -5, 0, xy, &score, 1, &count);
  munmap(memory, kSize);
  EXPECT_EQ(score, 254u);
}

ORX_TEST_COLUMNS(Masks, ExcludeTheirSetBitsAtEveryScale) {
  const Gray image = Gray::random(56, 40);
  const auto fast = [&](auto entry, auto... mask) {
    return listed([&](auto... list) { entry(image, 56, 40, 0, 10, 3, list..., mask...); });
  };
  const auto harris = [&](auto entry, auto... mask) {
    return listed([&](auto... list) { entry(image, 56, 40, 0, 0, list..., 0, mask...); });
  };
  // The mask's scale in eighths of the image: 1 gives 7 x 5, 8 gives 56 x 40 and 64 gives 448 x
  // 320.
  for (const uint32_t eighths : {1, 2, 4, 8, 16, 32, 64}) {
    const uint32_t width = 7 * eighths, height = 5 * eighths;
    const Gray mask = Gray::random((width + 7) / 8, height);
    const auto admitted = [&](Corners corners) {
      EXPECT_GT(std::erase_if(corners,
                              [&](auto p) {
                                // Bits run from the highest down. At 2 eighths the corner (20, 9)
                                // falls on mask pixel (5, 2), which is bit 2 of the row's first
                                // byte.
                                const uint32_t x = p[0] * eighths / 8, y = p[1] * eighths / 8;
                                return mask(x / 8, y) >> (7 - x % 8) & 1;
                              }),
                0u);
      return corners;
    };
    EXPECT_EQ(fast(orxCornerFast9InMasku8, mask, width, height), admitted(fast(orxCornerFast9u8)));
    EXPECT_EQ(fast(orxCornerFast10InMasku8, mask, width, height), admitted(fast(orxCornerFast10u8)));
    EXPECT_EQ(harris(orxCornerHarrisInMasku8, mask, width, height), admitted(harris(orxCornerHarrisu8)));
  }
  // None of these is an accepted scale: 112 x 40 differs between the axes and 168 x 120 is three
  // times the image. The last pair, doubled in 32 bits, wraps to 56 x 40 and would pass for a
  // half-size mask. The mask pointer is fake, so the refusal must come before any read.
  for (const auto& [width, height] :
       {std::pair(57u, 40u), {112, 40}, {448, 40}, {168, 120}, {0x8000001c, 0x80000014}}) {
    EXPECT_EQ(fast(orxCornerFast9InMasku8, fakePointer(), width, height), Corners{});
    EXPECT_EQ(harris(orxCornerHarrisInMasku8, fakePointer(), width, height), Corners{});
  }
}

ORX_TEST_COLUMNS(Fast, ScoringGoesThroughTheDetectorsEntryAndNeedsItsWorkBuffer) {
  const Gray image = square(), mask(5, 40);
  uint32_t xy[2], score, count = 77;
  LogCapture log;
  orxCornerFast10Scoreu8(image, 40, 40, 0, 20, 3, xy, &score, 1, &count, 1, nullptr);
  // The refused call leaves the count as it was.
  EXPECT_EQ(count, 77u);
  EXPECT_TRUE(log.take().at(0).ends_with(": tempBuf Assertion failed"));

  const Override tracing(libLogPrint, true);
  orxCornerFast10InMaskScoreu8(image, 40, 40, 0, 20, 3, xy, &score, 1, &count, mask, 40, 40, 0, nullptr);
  // The square is 200 brighter than its surroundings, so its corner scores 199. Without
  // suppression the null work buffer is accepted.
  EXPECT_EQ(score, 199u);
  EXPECT_EQ(log.take().at(1), traceLine("orxCornerFast10InMasku8", orxImplChar[column]));
}

TEST(Fast, ExportedRingOffsets) {
  int32_t offsets[16];
  make_offsets(offsets, 100);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(offsets[k], 100 * kRing[k][1] + kRing[k][0]);
}

#if ORX_HAVE_NEON
TEST(Fast, ExportedPreTestRejectsCentresWithASimilarPair) {
  const Gray image = Gray::random(38, 7);
  uint8_t verdicts[33] = {};
  orxIsPixelACorner(&image(3, 3), 38, 40, verdicts, 2);
  for (Index x = 0; x < 32; ++x) {
    const auto similar = [&](int k) { return std::abs(contrast(image, x + 3, 3, k)) <= 40; };
    bool rejected = false;
    // Any arc of 9 or more holds at least one of each opposite pair, so a single pair within the
    // barrier rules out a corner. A verdict of 0 only means that the full test is still needed.
    for (int k = 0; k < 8; ++k) rejected |= similar(k) && similar(k + 8);
    EXPECT_EQ(verdicts[x], rejected ? 255 : 0);
  }
}

TEST(Fast, NeonFindsNothingWithoutScratch) {
  useCpuColumn(ORX_IMPL_NEON);
  GuardedScratch scratch;
  LogCapture log;
  // Refuses the first borrow; the detector must then log the error and still set the count to 0,
  // which `listed` checks.
  scratch.refuseBorrow(0);
  EXPECT_EQ(fast9(square(), 20), Corners{});
  EXPECT_EQ(log.take(), Lines{errorLine("Error - can not allocate scratch buffer for orxCornerFast9u8_v2")});
}
#endif

}  // namespace
}  // namespace orx::test
