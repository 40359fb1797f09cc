// Refusals and column rules. No body runs here, so most pointers are fake.
#include "catalogue/matching.h"
#include "tests/support/entry_rules.h"

namespace orx::test {
namespace {

// A fake address that converts to the pointer type a parameter takes. It passes the null checks
// but has no data behind it, so it suits only calls that end before the real work.
constexpr At p{0};

// Each call has exactly one null pointer. The answer follows the return type: unsigned entries
// give 0, signed ones and the float one give -1. A caller therefore cannot tell an unsigned
// refusal from a true result of 0.
TEST(MatchingEntries, RefuseSilentlyWithAValue) {
  LogCapture log;
  EXPECT_EQ(orxBitCountu8(nullptr, 4), 0u);
  EXPECT_EQ(orxHammingDistance32x1u8(p, nullptr), 0u);
  EXPECT_EQ(orxDotProducts8(nullptr, p, 4), -1);
  EXPECT_EQ(orxDotProductu8(p, nullptr, 4), 0u);
  EXPECT_EQ(orxDotProductf32(p, nullptr, 4), -1.0f);
  EXPECT_EQ(orxDotProduct36x1s8(p, nullptr), -1);
  EXPECT_EQ(orxDotProduct64x1s8(p, nullptr), -1);
  EXPECT_EQ(orxDotProduct64x1u8(p, nullptr), 0u);
  EXPECT_EQ(orxDescriptor17x17u8To36s8(p, p, nullptr), -1);
  EXPECT_EQ(orxDescriptorSampledMeanAndVar36f32(p, 0, 1, nullptr, p, p, p), -1);
  EXPECT_EQ(orxVecNormalize36s8f32(p, 36, p, 1, nullptr, p, 1), -1);
  EXPECT_EQ(orxSumOfAbsoluteDiff8x8u8(p, 8, nullptr, 8), 0u);
  // Nothing may be logged here, unlike in the next test, where each refusal leaves an assertion
  // line.
  EXPECT_EQ(log.take(), Lines{});
}

// Pairs each refused call with the condition that its assertion line quotes. An entry quotes the
// whole condition whichever part of it failed, so several cases share one text.
TEST(MatchingEntries, RefuseWithAnAssertionLine) {
  // The second element is null, so with a count of 2 the entry has to look into the list to
  // refuse. The message then still names only the list.
  const int8_t* const bytes[] = {p, nullptr};
  const float* const floats[] = {p, nullptr};
  // The output needs two bytes for each pixel of width, so a width of 9 asks for a stride of 18,
  // and 17 is one short. The width 0x80000008 doubles to 16 in 32 bits, which equals the output
  // stride given, so that case guards against a product that wraps.
  const std::string strides = " && srcWidth && srcHeight && (srcStride >= srcWidth) && (dstStride >= srcWidth*2)";
  // In an image 30 wide, `run` fails for x = 20 and a count of 8, since 20 + 8 + 3 is 31, and
  // `grid` fails for x = 16, since 16 + 15 is 31. Sums near INT32_MAX would wrap to small numbers,
  // and must be refused all the same.
  const std::string run = "x >= 4 && y >= 4 && x + count + 3 <= imgW", grid = "x >= 4 && y >= 4 && x + 15 <= imgW";
  // A null list is refused even when it is said to have no elements, as the case of
  // SumOfSquaredDiffsu8 shows.
  expectRefusals({
      {ORX_CALL(BitCount32x4u8, p, p, p, p, nullptr), "A && B && C && D && count"},
      {ORX_CALL(HammingDistance64x4u8, p, p, p, p, nullptr, p), "A && B && C && D && E && distances"},
      {ORX_CALL(DotProduct36x4s8, p, p, p, p, p, nullptr), "A && B && C && D && E"},
      {ORX_CALL(DotProduct36x4u8, p, p, p, p, p, nullptr), "A && B && C && D && E && dotProducts"},
      {ORX_CALL(DotProductNorm64x4u8, p, 1, p, p, p, p, nullptr, p),
       "A && vB0 && vB1 && vB2 && vB3 && invLengthsB && dotProducts"},
      {ORX_CALL(DotProduct8x8u8, p, p, 0, 8, 4, 4, 1, p), "ptch && img && dotProducts && imgW"},
      {ORX_CALL(DotProduct11x12u8, p, nullptr, 8, 8, 4, 4, p), "ptch && img && dotProducts && imgW"},
      {ORX_CALL(DotProduct8x8u8, p, p, 30, 25, 3, 4, 1, p), run},
      {ORX_CALL(DotProduct8x8u8, p, p, 30, 25, 4, 3, 1, p), run},
      {ORX_CALL(DotProduct8x8u8, p, p, 30, 25, 20, 21, 8, p), run},
      {ORX_CALL(DotProduct8x8u8, p, p, 30, 25, INT32_MIN, 4, 1, p), run},
      {ORX_CALL(DotProduct8x8u8, p, p, 30, 25, INT32_MAX, 4, 1, p), run},
      {ORX_CALL(DotProduct8x8u8, p, p, 30, 25, 4, 4, 0xfffffff9, p), run},  // 4 + count + 3 wraps to 0.
      {ORX_CALL(DotProduct11x12u8, p, p, 30, 25, 3, 4, p), grid},
      {ORX_CALL(DotProduct11x12u8, p, p, 30, 25, 4, -1, p), grid},
      {ORX_CALL(DotProduct11x12u8, p, p, 30, 25, 16, 4, p), grid},
      {ORX_CALL(DotProduct11x12u8, p, p, 30, 25, INT32_MAX - 14, 4, p), grid},
      {ORX_CALL(Sort8Scoresf32, p, nullptr), "inScores && outScores"},
      {ORX_CALL(SumOfSquaredDiffs36x4s8, p, p, p, p, p, 1, nullptr, p),
       "A && B && C && D && E && invLenB && distances"},
      {ORX_CALL(SumOfSquaredDiffs36xNs8, p, bytes, 1, p, 2, p), "A && B && invLenB && distances"},
      {ORX_CALL(SumOfSquaredDiffss8, p, 5, bytes, 1, p, 2, p), "a && bList && invLenB && distances"},
      {ORX_CALL(SumOfSquaredDiffsu8, p, 0, nullptr, 1, p, 0, p), "a && bList && invLenB && distances"},
      {ORX_CALL(SumOfSquaredDiffsf32, p, 5, floats, 1, p, 2, p), "a && bList && invLenB && distances"},
      {ORX_CALL(SumOfAbsoluteDiffs8x8u8, p, p, 0, 8, 8, p), "patch && src && dst && width && height"},
      {ORX_CALL_OF(SumOfAbsoluteDiffs8x8u8, orxSumOfAbsoluteDiffs8x8u8_v2, p, 8, p, 9, 9, 9, p, 17),
       "patch && src && dst && (patchStride >= 8)" + strides},
      {ORX_CALL(SumOfAbsoluteDiffs16x16u8, p, 16, p, 0x80000008, 16, 0, p, 16),
       "patch && src && dst && (patchStride >= 16)" + strides},
  });
}

// The range check leaves out the height, so a position below the image is accepted. It is up to
// the caller that the rows exist.
TEST(MatchingEntries, PatchScansTakeTheHeightOnlyForTheColumnRule) {
  // 26 + 1 + 3 is exactly the width of 30, and row 9000 passes although the height is 0.
  EXPECT_TRUE(isAccepted(ORX_CALL(DotProduct8x8u8, p, p, 30, 0, 26, 9000, 1, p)));
  // A count of 0 is no reason to refuse.
  EXPECT_TRUE(isAccepted(ORX_CALL(DotProduct8x8u8, p, p, 30, 1, 4, 4, 0, p)));
  // 15 + 15 again just reaches the width, and even the greatest possible y is taken.
  EXPECT_TRUE(isAccepted(ORX_CALL(DotProduct11x12u8, p, p, 30, 3, 15, INT32_MAX, p)));
}

TEST(MatchingEntries, ColumnRules) {
  // Entries may look at the elements of a list, as the refusals above show, so the long cases need
  // a real one without nulls. It has one element more than the 25344 of the shorter case.
  const std::vector<const int8_t*> list(25345, p);
  // Some rows stand on the two sides of a limit: SumOfSquaredDiffs36xNs8 goes from kIfWaived with
  // 25344 vectors to kAlways with 25345. BitCountu32 counts words of four bytes, so its 6337 make
  // 25348 bytes, while 6336 would make 25344. Keep such pairs together when a limit changes.
  expectColumnRules({
      {ORX_CALL(BitCountu8, p, 25344), kIfWaived, true},
      {ORX_CALL(HammingDistanceu8, p, At{2}, 25345), kAlways, false},
      {ORX_CALL(BitCountu32, p, 6337), kAlways, true},
      {ORX_CALL(BitCount32x1u8, At{4}), kIfWaived, true},
      {ORX_CALL(HammingDistance64x1u8, p, At{4}), kIfWaived, false},
      {ORX_CALL(BitCount64x4u8, p, p, p, p, At{8}), kIfWaived, false},
      {ORX_CALL(DotProducts8, At{4}, p, 12673), kAlways, true},
      {ORX_CALL(DotProductu8, At{4}, p, 12673), kIfWaived, true},
      {ORX_CALL(DotProductu8, p, p, 12672), kIfWaived, true},
      {ORX_CALL(DotProductf32, At{8}, p, 1), kAlways, false},
      {ORX_CALL(DotProduct36x1s8, p, p), kNever, false},
      {ORX_CALL(DotProduct36x1u8, p, At{1}), kIfWaived, true},
      {ORX_CALL(DotProduct64x4s8, p, p, p, p, p, At{8}), kIfWaived, false},
      {ORX_CALL(DotProductNorm36x4u8, p, 1, p, p, p, p, At{8}, p), kIfWaived, false},
      {ORX_CALL(DotProduct8x8u8, p, p, 640, 480, 4, 4, 1, At{8}), kNever, false},
      {ORX_CALL(DotProduct8x8u8, p, p, 636, 480, 4, 4, 1, p), kIfWaived, true},
      {ORX_CALL(DotProduct11x12u8, p, p, 65535, 65535, 4, 4, At{8}), kAlways, false},
      {ORX_CALL(Descriptor17x17u8To36s8, p, At{4}, p), kIfWaived, true},
      {ORX_CALL(VecNormalize36s8f32, p, 144, p, 176, p, p, 1), kIfWaived, true},
      {ORX_CALL(VecNormalize36s8f32, At{8}, 145, p, 176, p, p, 1), kAlways, false},
      {ORX_CALL(Sort8Scoresf32, p, p), kIfWaived, true},
      {ORX_CALL(SumOfSquaredDiffs36x4s8, p, p, p, p, p, 1, p, p), kNever, false},
      {ORX_CALL(SumOfSquaredDiffs36xNs8, p, list.data(), 1, p, 25345, p), kAlways, true},
      {ORX_CALL(SumOfSquaredDiffs36xNs8, p, list.data(), 1, p, 25344, p), kIfWaived, true},
      {ORX_CALL(SumOfSquaredDiffss8, At{4}, 0, p, 1, p, 1, p), kAlways, true},
      {ORX_CALL(SumOfSquaredDiffsf32, At{4}, 0, p, 1, p, 1, p), kIfWaived, true},
      {ORX_CALL(SumOfAbsoluteDiff8x8u8, p, 8, At{8}, 8), kNever, false},
      {ORX_CALL(SumOfAbsoluteDiff16x16u8, p, 16, p, 16), kNever, true},
      {ORX_CALL(SumOfAbsoluteDiffs8x8u8, p, At{8}, 638, 480, 640, p), kAlways, false},
      {ORX_CALL_OF(SumOfAbsoluteDiffs8x8u8, orxSumOfAbsoluteDiffs8x8u8_v2, p, 0, p, 638, 480, 640, p, 0), kIfWaived,
       true},
      {ORX_CALL(SumOfAbsoluteDiffs16x16u8, p, 0, p, 17, 17, 0, p, 0), kAlways, true},
  });
}

TEST(MatchingEntries, IrregularTraces) {
  // Needed for the last check above all: without tracing, an empty log would prove nothing.
  const Override tracing(libLogPrint, true);
  const Invocation always = ORX_CALL(DotProduct36x1s8, p, p),
                   early = ORX_CALL(SumOfSquaredDiffsf32, At{4}, 0, p, 1, p, 1, p),
                   never = ORX_CALL(CrossProduct3x1f32, p, p, p, 1);
  // The reference is asked for, yet the line carries another name.
  EXPECT_EQ(always.run(ORX_IMPL_REFERENCE).log, Lines{traceLine(always.entry, "SIRVEK")});
  // Here the line does name the column that was asked for.
  EXPECT_EQ(early.run(ORX_IMPL_CDSP).log, Lines{traceLine(early.entry, "CDSP")});
  // This entry leaves no line even though tracing is on.
  EXPECT_EQ(never.run(ORX_IMPL_REFERENCE).log, Lines{});
}

}  // namespace
}  // namespace orx::test
