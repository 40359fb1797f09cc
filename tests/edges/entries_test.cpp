/*
 * Checks how the edge entries answer bad or unusual arguments, not the images they compute. Calls
 * are packed with ORX_CALL for helpers that compare a refusal, an acceptance or a lowering rule,
 * while the pyramid test calls its entry directly and the last test compares the log of a run. The
 * typed pointers and the 9 by 9 level at the top are shared by the tests.
 */
#include <cmath>

#include "catalogue/edges.h"
#include "tests/support/entry_rules.h"

namespace orx::test {
namespace {

uint8_t* const kBytes = fakePointer();
int16_t* const kShorts = fakePointer<int16_t>();
float* const kFloats = fakePointer<float>();
uint32_t* const kWords = fakePointer<uint32_t>();
orxLineSegment* const kSegments = fakePointer<orxLineSegment>();
const orxPyramidLevel_v2 kLevel = {kBytes, 9, 9, 9};

TEST(EdgeEntries, RefuseBadArguments) {
  // Several cases miss a limit by the least possible step. The stride 39 is one below the width
  // 40. A stride of 1u << 30 floats is 2^32 bytes, which wraps to 0 in 32 bits. A width of 18
  // gives 16 pairs a row, 16 * 2 * 2 = 64 bytes, so 63 is one short.
  expectRefusals({
      {ORX_CALL(ImageGradientPlanars16, kBytes, 40, 4, 39, kShorts, kShorts), "(srcStride >= srcWidth) && dx && dy"},
      {ORX_CALL(ImageGradientSobelPlanarf32f32, kFloats, 4, 4, 1u << 30, kFloats, kFloats),
       "srcStride >= srcWidth && dx && dy"},
      {ORX_CALL(ImageGradientSobelInterleaveds16_v3, kBytes, 1, 4, 0, kShorts, 0), "*2*sizeof(int16_t)))"},
      {ORX_CALL(ImageGradientScharrInterleaveds16, kBytes, 18, 4, 0, kShorts, 63), "*2*sizeof(int16_t)))"},
      {ORX_CALL(FilterSobel3x3u8, kBytes, 4, 4, nullptr), "src && width && height && dst"},
      {ORX_CALL(FilterCanny3x3u8, kBytes, 9, 9, kBytes, 0, 256), "Error at orxFilterCanny3x3u8"},
      {ORX_CALL(FilterCanny3x3u8, kBytes, 2, 9, kBytes, 0, 9), "width > 2 && height > 2"},
      {ORX_CALL(ImageDetectEdgePixelsu8, kShorts, nullptr, 8, 0, 0, 4, 4, 1, 1, kWords, kWords, 0),
       "nEdgePixels && coordEdgePixels"},
  });
  // A stride of 15 is one byte short of 8 shorts, and 7 is one short of 8 pixels. A Sobel filter
  // may lack one of its outputs, but not both. The last argument of the line detector has to stay
  // below 1, a test that NAN must fail too.
  expectRefusals({
      {ORX_CALL(FilterSobel3x3u8s16, kBytes, 8, 8, 0, nullptr, nullptr, 0, ORVIX_BORDER_CLAMP, 0)},
      {ORX_CALL(FilterSobel5x5u8s16, kBytes, 8, 8, 0, kShorts, kShorts, 15, ORVIX_BORDER_CLAMP, 0)},
      {ORX_CALL(FilterSobel7x7u8s16, kBytes, 8, 8, 0, kShorts, kShorts, 0, orxBorderType(3), 0)},
      {ORX_CALL(FilterCannyu8, kBytes, 8, 8, 0, 3, 1, 2, 2, kBytes, 0, kShorts, kShorts, 0)},
      {ORX_CALL(FindMultipleMaximau8, kBytes, 8, 8, 7, kFloats, kFloats, 1, 1, 1, kFloats, kWords, 0)},
      {ORX_CALL(ImageDetectLineSegmentsu8, &kLevel, 1, 0, 2, 2, 2, nullptr, kSegments, kWords, 1.0f)},
      {ORX_CALL(ImageDetectLineSegmentsu8, &kLevel, 1, 0, 2, 2, 2, nullptr, kSegments, kWords, NAN)},
      {ORX_CALL(ImageDetectLineSegmentsu8, &kLevel, 1, 2, 2, 2, 2, nullptr, kSegments, kWords, 0.5f)},
  });
  // A width of 1 has no interior and so no pair to write. This entry takes it, while the _v3 entry
  // above refuses the same width.
  EXPECT_TRUE(isAccepted(ORX_CALL(ImageGradientInterleaveds16, kBytes, 1, 4, 0, kShorts)));
}

TEST(EdgeEntries, RefuseLevelsThatWouldOverrunTheLists) {
  // A level may have at most half the size of the one before, rounded up, so 9 allows 5 but not 6.
  // The other pyramids have a null level, a stride of 4 under a width of 5, and a level 0 that
  // differs from a valid one only in its height.
  const orxPyramidLevel_v2 pyramids[][2] = {{{nullptr, 9, 9, 9}, {kBytes, 5, 5, 5}},
                                            {{kBytes, 9, 9, 9}, {kBytes, 5, 5, 4}},
                                            {{kBytes, 9, 9, 9}, {kBytes, 5, 6, 5}},
                                            {{kBytes, 9, 32759, 9}, {kBytes, 5, 5, 5}}};
  for (const auto& levels : pyramids) {
    EXPECT_EQ(orxImageDetectLineSegmentsu8(levels, 2, 0, 2, 2, 2, nullptr, kSegments, kWords, 0.5f),
              ORVIX_BAD_ARGUMENT);
  }
}

TEST(EdgeEntries, LowerCallsThatTheAcceleratorsCannotTake) {
  // Neighbouring rows differ in one argument, which shows where a rule changes: the height 145
  // against 144, the stride 184, a multiple of 8, against 180, and the width 16 against 12.
  expectColumnRules({
      {ORX_CALL(FilterSobel3x3u8, kBytes, 176, 145, kBytes), kAlways, true},
      {ORX_CALL(FilterSobel3x3u8, kBytes, 176, 144, kBytes), kIfWaived, true},
      {ORX_CALL(ImageDetectEdgePixelsu8, kShorts, kWords, 184, 0, 0, 176, 145, 1, 1, kWords, kWords, 0), kAlways, true},
      {ORX_CALL(ImageDetectEdgePixelsu8, kShorts, kWords, 180, 0, 0, 176, 145, 1, 1, kWords, kWords, 0), kIfWaived,
       false},
      {ORX_CALL(FilterCanny3x3u8_v3, kBytes, 176, 144, 192, kBytes + 1, 0, kShorts, kShorts, 0, 1, 2), kAlways, false},
      {ORX_CALL(FilterCanny3x3u8, kBytes, 176, 146, kBytes + 1, 1, 2), kIfWaived, false},
      {ORX_CALL(FilterSobel3x3u8, kBytes, 16, 3, kBytes), kIfWaived, true},
      {ORX_CALL(FilterSobel3x3u8, kBytes, 12, 3, kBytes), kIfWaived, false},
  });
}

TEST(EdgeEntries, OnlyBadThresholdsAreRefusedBeforeTheTrace) {
  // Tracing has to be on for both runs, or the missing trace line of the first would prove
  // nothing.
  const Override tracing(libLogPrint, true);
  EXPECT_EQ(ORX_CALL(FilterCanny3x3u8, kBytes, 9, 9, kBytes, 5, 4).run(ORX_IMPL_REFERENCE).log,
            Lines{errorLine("Error at orxFilterCanny3x3u8")});
  // A zero width is found only after the call has been traced, so the order of the two lines
  // matters.
  EXPECT_EQ(ORX_CALL(FilterSobel3x3u8, kBytes, 0, 4, kBytes).run(ORX_IMPL_CDSP).log,
            (Lines{traceLine("orxFilterSobel3x3u8", "SIRVEK"),
                   assertionLine("orxFilterSobel3x3u8", "src && width && height && dst")}));
}

}  // namespace
}  // namespace orx::test
