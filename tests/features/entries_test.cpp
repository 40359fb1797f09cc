// Refusals and column rules. No body runs here, so the pointers are fake.
#include <cmath>

#include "catalogue/features.h"
#include "tests/support/entry_rules.h"

namespace orx::test {
namespace {

// These are passed on but must not be read through; a case that got as far as the pixels would
// break the test.
uint8_t* const p = fakePointer();
uint32_t* const u = fakePointer<uint32_t>();
float* const f = fakePointer<float>();

// Most rows break a single condition of the assertion they expect. For example, height 8 with
// border 4 fails because 4 * 2 is not below 8, and stride 8 is less than width 9.
TEST(FeatureEntries, RefuseWithAnAssertionLine) {
  // The first row fails with border 0 although 0 < 6, which fits a border raised to the ring's
  // radius: 3 * 2 is not below 6. In the fourth, 0x80000001 doubled in 32 bits is 2, which would
  // pass as less than 9, so the check must not wrap.
  expectRefusals({
      {ORX_CALL(CornerFast9u8, p, 6, 7, 0, 20, 0, u, 9, u),
       "u8: src && xy && numcorners && stride >= width && border*2 < width && border*2 < height"},
      {ORX_CALL(CornerFast9u8, p, 9, 8, 0, 20, 4, u, 9, u), "border*2 < height"},
      {ORX_CALL(CornerFast9Scoreu8, p, 9, 9, 0, 20, 0x80000001, u, u, 9, u), "border*2 < height"},
      {ORX_CALL(CornerFast9Scoreu8_v2, p, 9, 9, 0, 20, 3, u, nullptr, 9, u, 0, u), "border*2 < height"},
      {ORX_CALL(CornerFast9InMaskScoreu8, p, 9, 9, 0, 20, 3, u, u, 9, u, nullptr, 9, 9),
       "u8: src && xy && scores && numcorners && bitMask && stride >= width && border*2 < width && border*2 < height"},
      {ORX_CALL(CornerFast10InMasku8, p, 9, 9, 8, 20, 3, u, 9, u, p, 9, 9),
       "u8: src && xy && nCorners && mask && srcStride >= srcWidth && border*2 < srcWidth && border*2 < srcHeight"},
      {ORX_CALL(CornerHarrisu8, p, 4, 5, 0, 0, u, 9, u, 0), "width > 4 && height > 4"},
      {ORX_CALL(CornerHarrisInMasku8, p, 1, 1, 0, 0, u, 9, u, 0, p, 0, 1), "maskHeight && maskWidth"},
      {ORX_CALL(CornerHarrisAdaptiveu8, p, 5, 4, 0, 0, f, 9, u, 0), "srcWidth > 4 && srcHeight > 4"},
  });
}

// These calls are turned down with no assertion text to expect.
TEST(FeatureEntries, RefuseSilently) {
  // Wrap-around and NaN need care here. A point at UINT32_MAX - 3 plus 5 wraps to 1, and
  // 0x40000001 floats in a row wrap to 4 bytes. The response stride 31 is one short of 8 floats. A
  // normalised response ends at 255, so the threshold 255.5 is refused; NaN compares false with
  // everything, so a plain "too large" test would let it through.
  expectRefusals({
      {ORX_CALL(LocalHarrisMaxu8, p, 20, 20, 0, 9, 9, u, u, nullptr)},
      {ORX_CALL(LocalHarrisMaxu8, p, 20, 20, 19, 9, 9, u, u, u)},
      {ORX_CALL(LocalHarrisMaxu8, p, 20, 20, 0, 4, 9, u, u, u)},
      {ORX_CALL(LocalHarrisMaxu8, p, 20, 20, 0, 9, 15, u, u, u)},
      {ORX_CALL(LocalHarrisMaxu8, p, 20, 20, 0, UINT32_MAX - 3, 9, u, u, u)},
      {ORX_CALL(GoodFeatureToTracku8, p, 5, 5, 0, 0, u, 0, u, 1, 1)},
      {ORX_CALL(GoodFeatureToTracku8, p, 5, 4, 0, 0, u, 1, u, 1, 1)},
      {ORX_CALL(CornerHarrisScoreu8, p, 8, 8, 0, f, 0, u, 1, u, 4, 3, 0, 0, 1, 1, 1)},
      {ORX_CALL(CornerHarrisScoreu8, p, 8, 8, 0, f, 0, u, 1, u, 3, 0, 0, 0, 1, 1, 1)},
      {ORX_CALL(CornerHarrisScoreu8, p, 8, 8, 0, f, 31, u, 1, u, 3, 3, 0, 0, 1, 1, 1)},
      {ORX_CALL(CornerHarrisScoreu8, p, 0x40000001, 8, 0, f, 0, u, 1, u, 3, 3, 0, 0, 1, 1, 1)},
      {ORX_CALL(CornerHarrisScoreu8, p, 8, 8, 0, f, 0, u, 1, u, 3, 3, 0, 1, 255.5f, 1, 1)},
      {ORX_CALL(CornerHarrisScoreu8, p, 8, 8, 0, f, 0, u, 1, u, 3, 3, 0, 1, NAN, 1, 1)},
      {ORX_CALL(CornerRefineSubPixu8, p, 8, 8, 0, 5, 4, 1, 1, u, 1, f)},
      {ORX_CALL(CornerRefineSubPixu8, p, 8, 8, 0, 4, UINT32_MAX, 1, 1, u, 1, f)},
      {ORX_CALL(CornerRefineSubPixu8, p, 8, 8, 0, 4, 4, 0, 1, u, 1, f)},
      {ORX_CALL(CornerRefineSubPixu8, p, 8, 8, 0, 4, 4, 1, NAN, u, 1, f)},
  });
}

TEST(FeatureEntries, TakeSelectionsThatTouchTheEdges) {
  // In 20 pixels the valid coordinates run from 5 to 14, so this point lies at the last column and
  // the first row; 4 and 15 are refused above.
  EXPECT_TRUE(isAccepted(ORX_CALL(LocalHarrisMaxu8, p, 20, 20, 0, 14, 5, u, u, u)));
}

// Neighbouring rows often differ in little, to pin down where a rule changes.
TEST(FeatureEntries, ColumnRules) {
  // Width 177 against 176 changes the condition in the first two rows. Later, u + 2 moves the
  // scores by 8 bytes and flips the result, as does suppression going from 0 to 1. The plain and
  // masked Harris entries give opposite results for widths 12 and 16.
  expectColumnRules({
      {ORX_CALL(CornerFast9u8, p, 177, 144, 184, 20, 3, u, 9, u), kAlways, true},
      {ORX_CALL(CornerFast9u8, p, 176, 144, 184, 20, 3, u, 9, u), kIfWaived, true},
      {ORX_CALL(CornerFast10u8, p + 8, 640, 480, 0, 20, 3, u, 9, u), kAlways, false},
      {ORX_CALL(CornerFast10u8, p, 636, 480, 0, 20, 3, u, 9, u), kIfWaived, true},
      {ORX_CALL(CornerFast9Scoreu8, p, 9, 9, 0, 20, 3, u, u, 9, u), kIfWaived, true},
      {ORX_CALL(CornerFast9Scoreu8, p, 9, 9, 0, 20, 3, u, u + 2, 9, u), kIfWaived, false},
      {ORX_CALL(CornerFast10Scoreu8, p, 8, 9, 0, 20, 3, u, u, 9, u, 0, nullptr), kIfWaived, true},
      {ORX_CALL(CornerFast10Scoreu8, p, 8, 9, 0, 20, 3, u, u, 9, u, 1, nullptr), kIfWaived, false},
      {ORX_CALL(CornerHarrisu8, p + 4, 640, 480, 644, 0, u, 9, u, 0), kAlways, false},
      {ORX_CALL(CornerHarrisu8, p, 636, 480, 640, 0, u, 9, u, 0), kIfWaived, true},
      {ORX_CALL(CornerHarrisu8, p, 12, 9, 16, 0, u, 9, u, 0), kIfWaived, true},
      {ORX_CALL(CornerHarrisu8, p, 16, 9, 20, 0, u, 9, u, 0), kIfWaived, false},
      {ORX_CALL(CornerHarrisInMasku8, p, 16, 9, 20, 0, u, 9, u, 0, p, 1, 1), kIfWaived, true},
      {ORX_CALL(CornerHarrisInMasku8, p, 12, 9, 16, 0, u, 9, u, 0, p, 1, 1), kIfWaived, false},
      {ORX_CALL(CornerHarrisAdaptiveu8, p + 1, 177, 144, 0, 0, f, 9, u, 0), kAlways, false},
      {ORX_CALL(CornerHarrisAdaptiveu8, p, 176, 144, 0, 0, f, 9, u, 0), kIfWaived, true},
      {ORX_CALL(LocalHarrisMaxu8, p, 640, 480, 0, 9, 9, u, u, u), kIfWaived, true},
  });
}

}  // namespace
}  // namespace orx::test
