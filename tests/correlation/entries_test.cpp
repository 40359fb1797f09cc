// Refusals and column rules. No body runs here, so the pointers are fake.
#include "catalogue/correlation.h"
#include "tests/support/entry_rules.h"

namespace orx::test {
namespace {

// Test cases fill this by position, so field order is part of their meaning: {8, 8, 15} sets
// srcStride to 15, {8, 8, 0, 15} sets dstStride, and {8, 8, 0, 0, 33} sets taps. A field an entry
// has no parameter for is ignored by its caller below.
struct Arguments {
  uint32_t width, height, srcStride = 0, dstStride = 0, taps = 7;
  uintptr_t srcOffset = 0;
  bool hasKernel = true;

  template <class T>
  const T* kernel() const {
    // The null stands for a missing kernel; the other pointers stay non-null, so the refusal can
    // come only from the kernel.
    return hasKernel ? fakePointer<T>() : nullptr;
  }
  template <class T>
  const T* src() const {
    return fakePointer<T>(srcOffset);
  }
};

// The call of an entry point with these arguments.
using Entry = Invocation (*)(const Arguments& a);

// One pointer serves as source, scratch and destination alike, which works only because nothing is
// read or written through it.
uint8_t* const kBytes = fakePointer();
int16_t* const kWords = fakePointer<int16_t>();

Invocation packed13(const Arguments& a) {
  return ORX_CALL(FilterCorrSep13x13s16, a.kernel<int16_t>(), a.src<int16_t>(), a.width, a.height, kWords, kWords);
}
Invocation strided17(const Arguments& a) {
  // The slot and the function are named apart here, since the strided function carries a _v2
  // suffix that the slot lacks.
  return ORX_CALL_OF(FilterCorrSep17x17s16, orxFilterCorrSep17x17s16_v2, a.kernel<int16_t>(), a.src<int16_t>(), a.width,
                     a.height, a.srcStride, kWords, kWords, a.dstStride);
}
Invocation q15(const Arguments& a) {
  return ORX_CALL(FilterCorrSepNxNs16, a.kernel<int16_t>(), a.taps, a.src<int16_t>(), a.width, a.height, a.srcStride,
                  kWords, kWords, a.dstStride);
}
Invocation packed3x3(const Arguments& a) {
  return ORX_CALL(FilterCorr3x3s8, a.kernel<int8_t>(), a.src<uint8_t>(), a.width, a.height, kBytes);
}
Invocation strided3x3(const Arguments& a) {
  return ORX_CALL_OF(FilterCorr3x3s8, orxFilterCorr3x3s8_v2, a.kernel<int8_t>(), a.src<uint8_t>(), a.width, a.height,
                     a.srcStride, kBytes, a.dstStride);
}
// The kernel is square, taps by taps. With the default 7 an 8 x 8 image gives a 2 x 2 result, so a
// destination row takes 2 * 4 = 8 bytes and a stride of 7 is refused.
Invocation valid(const Arguments& a) {
  return ORX_CALL(ConvValids16, a.src<int16_t>(), a.width, a.height, a.srcStride, a.kernel<int16_t>(), a.taps, a.taps,
                  0, fakePointer<int32_t>(), a.dstStride);
}
Invocation square(const Arguments& a) {
  return ORX_CALL(FilterCorrNxNu8f32, a.kernel<float>(), a.taps, kBytes, a.width, a.height, a.srcStride,
                  fakePointer<float>(), a.dstStride);
}
// Here taps and hasKernel act on different kernels: taps is the length of the horizontal one,
// while the null lands on the vertical one, whose 99 taps are accepted.
Invocation separable(const Arguments& a) {
  return ORX_CALL(FilterCorrSepMxNu8, fakePointer<int8_t>(), a.taps, a.kernel<int8_t>(), 99, 0, kBytes, a.width,
                  a.height, a.srcStride, kBytes, a.dstStride);
}
Invocation padded(const Arguments& a) {
  return ORX_CALL(FilterConvolveMxNu8s16, a.kernel<int16_t>(), 3, a.taps, 0, kBytes, a.width, a.height, a.srcStride,
                  kWords, a.dstStride, {}, 0);
}

TEST(CorrelationEntries, Refusals) {
  // Doubled it is 0x100000010, which 32 bits cut to 16, so the stride of 16 given to strided17
  // would look wide enough.
  constexpr uint32_t kWraps = 0x80000008;  // Times 2 or 4, this is a small number in 32 bits.
  const std::string images =
      "srcImg && tmpImg && dstImg && w && h && (srcStride >= w*sizeof(int16_t)) && (dstStride >= w*sizeof(int16_t))";
  const struct {
    Entry entry;
    std::vector<Arguments> refused;
    std::string condition = {};  // None for the status entries, which refuse silently.
  } cases[] = {
      {packed13, {{kWraps, 8}}, "knl && src && tmp && dst && w && h"},
      {strided17, {{8, 8, 15}, {8, 8, 0, 15}, {kWraps, 8, 16, 16}}, "kernel && " + images},
      {q15, {{8, 8, 15}, {8, 8, 0, 15}, {8, 8, 0, 0, 0}}, "kernel && knlSize && " + images},
      {packed3x3, {{0, 8}}, "kernel && src && dst && w && h"},
      {strided3x3,
       {{8, 8, 7}, {8, 8, 0, 7}},
       "kernel && src && dst && srcWidth && srcHeight && (srcStride >= srcWidth) && (dstStride >= srcWidth)"},
      {valid,
       {{6, 8}, {8, 6}, {8, 8, 15}, {8, 8, 0, 7}, {8, 8, 0, 0, 0}, {kWraps, 8}},
       "src1 && src1Width && src1Height && (src1Stride >= src1Width * sizeof (int16_t)) && src2 && src2Width && src2Height && (src2Stride >= src2Width * sizeof (int16_t)) && (src1Width >= src2Width) && (src1Height >= src2Height) && dst && (dstStride >= (src1Width -src2Width+1)*sizeof (int32_t))"},
      {square, {{7, 8}, {8, 7}, {8, 8, 7}, {8, 8, 0, 31}, {8, 8, 0, 0, 0}, {kWraps, 8}}},
      {separable, {{0, 8}, {8, 8, 0, 7}, {8, 8, 0, 0, 0}, {8, 8, 0, 0, 33}}},
      {padded, {{8, 8, 7}, {8, 8, 0, 15}, {8, 8, 0, 0, 0}, {kWraps, 8}}},
  };
  std::vector<Refusal> refusals;
  for (const auto& c : cases) {
    // The bare 8 x 8 call must be accepted first; otherwise the refusals below would prove nothing
    // about the one argument each of them changes.
    const Invocation accepted = c.entry({8, 8});
    const Outcome outcome = accepted.run(ORX_IMPL_NEON);
    EXPECT_EQ(outcome.column, ORX_IMPL_NEON) << accepted.entry;
    // An entry that returns no status counts as a success here.
    EXPECT_EQ(outcome.status.value_or(ORVIX_SUCCESS), ORVIX_SUCCESS) << accepted.entry << " hides its body's status";
    std::vector<Arguments> refused = c.refused;
    // A height of zero and a missing kernel are refused by every entry in the table, so they are
    // added here instead of being repeated in each row.
    refused.insert(refused.end(), {{8, 0}, {.width = 8, .height = 8, .hasKernel = false}});
    for (const Arguments& arguments : refused) refusals.push_back({c.entry(arguments), c.condition});
  }
  expectRefusals(refusals);
}

// With tracing on, a log that holds nothing but the error line shows that the refusal came before
// the trace. The last call is the opposite case: a zero width leaves a trace line and no error,
// because that entry refuses through its status.
TEST(CorrelationEntries, OnlyANarrowImageIsRefusedBeforeTheTrace) {
  const Override tracing(libLogPrint, true);
  EXPECT_EQ(packed13({7, 8}).run(ORX_IMPL_NEON).log, Lines{errorLine("Error at orxFilterCorrSep13x13s16")});
  EXPECT_EQ(strided17({7, 8}).run(ORX_IMPL_NEON).log, Lines{errorLine("Error at orxFilterCorrSep17x17s16_v2")});
  EXPECT_EQ(q15({0, 8}).run(ORX_IMPL_NEON).log, Lines{errorLine("Error at orxFilterCorrSepNxNs16")});
  EXPECT_EQ(padded({0, 8}).run(ORX_IMPL_CDSP).log, Lines{traceLine("orxFilterConvolveMxNu8s16", "CDSP")});
}

TEST(CorrelationEntries, ColumnRules) {
  // The sizes sit on both sides of a limit of 25344 bytes. For 16-bit pixels 128 x 99 is 12672
  // pixels, exactly the limit, and needs the waiver; 19 x 667 is 12673 and does not. For bytes the
  // pair is 176 x 144 and 176 x 145. An image smaller than the kernel needs the waiver at any
  // size: 2000 x 12 is large, but 12 rows are fewer than 13 taps.
  expectColumnRules({
      {packed13({980, 13}), kAlways, false},
      {packed13({2000, 12}), kIfWaived, true},
      {packed13({128, 99}), kIfWaived, true},
      {packed13({642, 480}), kIfWaived, false},
      {strided17({17, 746, 40}), kAlways, true},
      {strided17({16, 999}), kIfWaived, true},
      {strided17({642, 480}), kIfWaived, false},
      {q15({640, 480, 0, 0, 7, 8}), kAlways, false},
      {q15({640, 480, 0, 0, 5}), kIfWaived, true},
      {q15({640, 480, 0, 0, 8}), kIfWaived, true},
      {q15({640, 480, 0, 0, 481}), kIfWaived, true},
      {q15({642, 480}), kIfWaived, true},
      {packed3x3({176, 145}), kAlways, false},
      {packed3x3({176, 144}), kIfWaived, true},
      {packed3x3({642, 480}), kIfWaived, true},
      {strided3x3({642, 480, 644}), kAlways, false},
      {strided3x3({641, 480, 648, 648}), kIfWaived, true},
      {strided3x3({640, 480, 0, 0, 3, 2}), kIfWaived, false},
      {valid({128, 99}), kIfWaived, true},
      {valid({19, 667}), kAlways, true},
      {square({8, 8}), kAlways, true},
  });
}

}  // namespace
}  // namespace orx::test
