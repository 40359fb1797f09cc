// Refusals and column rules of the transforms. No body runs here, so the pointers are fake.
#include <array>

#include "catalogue/transforms.h"
#include "tests/support/image_entry.h"

namespace orx::test {
namespace {

const ImageEntry kHaar = ORX_IMAGE_ENTRY(DWTHaaru8, orxDWTHaaru8, a.srcStride, a.dstAs<int16_t>(), a.dstStride);
const ImageEntry kHaarT =
    ORX_IMAGE_ENTRY(DWTHaarTransposeu8, orxDWTHaarTransposeu8, a.srcStride, a.dstAs<int16_t>(), a.dstStride);
// Shares its entry name with kHaarT but calls the function spelled Harr. The two refuse alike and
// part in the column rules below, so both need their own constant.
const ImageEntry kHarrT =
    ORX_IMAGE_ENTRY(DWTHaarTransposeu8, orxDWTHarrTransposeu8, a.srcStride, a.dstAs<int16_t>(), a.dstStride);
const ImageEntry kInverseHaar = ORX_IMAGE_ENTRY(IDWTHaars16, orxIDWTHaars16, a.srcStride, a.dst, a.dstStride);
const ImageEntry kInverseHaarT =
    ORX_IMAGE_ENTRY(IDWTHaarTransposes16, orxIDWTHaarTransposes16, a.srcStride, a.dst, a.dstStride);
const ImageEntry kInverseHarrT =
    ORX_IMAGE_ENTRY(IDWTHaarTransposes16, orxIDWTHarrTransposes16, a.srcStride, a.dst, a.dstStride);
const ImageEntry kLeGall = ORX_IMAGE_ENTRY(DWT53Tabs16, orxDWT53Tabs16, a.srcStride, a.dstAs<int16_t>(), a.dstStride);
const ImageEntry kLeGallT =
    ORX_IMAGE_ENTRY(DWT53TabTransposes16, orxDWT53TabTransposes16, a.srcStride, a.dstAs<int16_t>(), a.dstStride);
const ImageEntry kInverseLeGall =
    ORX_IMAGE_ENTRY(IDWT53Tabs16, orxIDWT53Tabs16, a.srcStride, a.dstAs<int16_t>(), a.dstStride);
const ImageEntry kInverseLeGallT =
    ORX_IMAGE_ENTRY(IDWT53TabTransposes16, orxIDWT53TabTransposes16, a.srcStride, a.dstAs<int16_t>(), a.dstStride);
const ImageEntry kDct = ORX_IMAGE_ENTRY(DCTu8, orxDCTu8, a.srcStride, a.dstAs<int16_t>(), a.dstStride);
const ImageEntry kInverseDct = ORX_IMAGE_ENTRY(IDCTs16, orxIDCTs16, a.srcStride, a.dst, a.dstStride);

// The conditions of the assertion lines, spacing and all.
#define FROM_BYTES \
  "src && dst && srcWidth && srcHeight && (srcStride == 0 || (srcStride >= srcWidth * sizeof(uint8_t)))"
// These are macros and not strings because adjacent literals join at compile time. A word takes
// two bytes, so a row of 10 needs a source stride of 20 here and of 10 in FROM_BYTES.
#define FROM_WORDS \
  "src && dst && srcWidth && srcHeight && (srcStride == 0 || (srcStride >= srcWidth * sizeof(int16_t)))"
// The missing blank before && belongs to the expected text, as does the one before * in the
// transposed variants. The log lines are compared as whole strings, so tidying the spacing would
// fail the tests.
const std::string kHaarText = FROM_BYTES "&& (dstStride == 0 || (dstStride >= srcWidth * sizeof(int16_t)))";
// A transposed destination row holds one value per source row, so its stride is measured by
// srcHeight.
const std::string kHaarTransposeText = FROM_BYTES "&& (dstStride == 0 || (dstStride >= srcHeight* sizeof(int16_t)))";
const std::string kDctText = FROM_BYTES " && (dstStride == 0 || (dstStride >= srcWidth * sizeof(int16_t)))";
const std::string kToBytesText = FROM_WORDS " && (dstStride == 0 || (dstStride >= srcWidth * sizeof(uint8_t)))";
const std::string kToBytesTransposeText =
    FROM_WORDS " && (dstStride == 0 || (dstStride >= srcHeight * sizeof(uint8_t)))";
const std::string kToWordsText = FROM_WORDS " && (dstStride == 0 || (dstStride >= srcWidth * sizeof(int16_t)))";
// The further condition on srcHeight comes last in the same text, so a single row is reported with
// the whole stride condition in front of it.
const std::string kToWordsTransposeText =
    FROM_WORDS " && (dstStride == 0 || (dstStride >= srcHeight* sizeof(int16_t))) && srcHeight > 1";
#undef FROM_BYTES
#undef FROM_WORDS

TEST(TransformEntries, StridesMustHoldARow) {
  // The least strides for 10 x 6.
  const struct {
    const ImageEntry& entry;
    // Both are in bytes. For kHaarT a source row is 10 bytes and a destination row 6 words, hence
    // 10 and 12; for kInverseHaarT it is 10 words and 6 bytes, hence 20 and 6.
    uint32_t src, dst;
    const std::string& condition;
  } cases[] = {
      {kHaar, 10, 20, kHaarText},
      {kHaarT, 10, 12, kHaarTransposeText},
      {kHarrT, 10, 12, kHaarTransposeText},
      {kInverseHaar, 20, 10, kToBytesText},
      {kInverseHaarT, 20, 6, kToBytesTransposeText},
      {kInverseHarrT, 20, 6, kToBytesTransposeText},
      {kLeGall, 20, 20, kToWordsText},
      {kLeGallT, 20, 12, kToWordsTransposeText},
      {kInverseLeGall, 20, 20, kToWordsText},
      {kInverseLeGallT, 20, 12, kToWordsTransposeText},
      {kDct, 10, 20, kDctText},
      {kInverseDct, 20, 10, kToBytesText},
  };
  for (const auto& [entry, src, dst, condition] : cases) {
    // The exact minimum must pass, so that the refusals below, one byte less on either side, show
    // where the limit lies.
    EXPECT_TRUE(isAccepted(entry({10, 6, src, dst})));
    // Strides left out are 0 and pass the stride checks, so {0, 6} and {10, 0} fail by their sides
    // alone. The last case guards the product: in 32 bits 0x80000001 * 2 would wrap to 2, which a
    // stride of 8 could hold.
    expectRefusals(
        entry.refusals({{10, 6, src - 1, dst}, {10, 6, src, dst - 1}, {0, 6}, {10, 0}, {0x80000001, 2, 8}}, condition));
  }
  // The transposed 5/3 pair needs two rows.
  for (const ImageEntry& entry : {kLeGallT, kInverseLeGallT}) {
    // Strides are 0 in both calls, so the step from one row to two is all that separates refusal
    // from acceptance.
    expectRefusals({{entry({8, 1}), kToWordsTransposeText}});
    EXPECT_TRUE(isAccepted(entry({8, 2})));
  }
}

TEST(TransformEntries, TheTracePrecedesTheRefusal) {
  // Tracing has to be on before the calls run, since the first expected line is the trace itself.
  const Override tracing(libLogPrint, true);
  for (const Invocation& call : {kLeGallT({8, 1}), kInverseLeGallT({8, 1})}) {
    // Comparing the whole list fixes the order and also shows that nothing else is logged.
    EXPECT_EQ(call.run(ORX_IMPL_CDSP).log,
              (Lines{traceLine(call.entry, "SIRVEK"), assertionLine(call.entry, kToWordsTransposeText)}));
  }
}

TEST(TransformEntries, ColumnRules) {
  // The cases vary one property at a time: side lengths, pointer offsets, then source and
  // destination strides. The Haar and Harr spellings get identical arguments in two places, {5069,
  // 5, 5070} forward and {176, 144, 0, 145} inverse, and differ there in the last field only. Keep
  // such pairs together when changing a rule, as they show which condition one function has and
  // the other lacks.
  const std::vector<ColumnRule> rules = {
      {kHaar({176, 144}), kIfWaived, true},
      {kHaar(ImageArguments{641, 480}.shifted(4, 0)), kAlways, false},
      {kHaar(ImageArguments{640, 480}.shifted(2, 0)), kIfWaived, false},
      {kHaar({640, 482}), kIfWaived, true},
      {kHaarT({5069, 5, 5070}), kAlways, false},
      {kHarrT({5069, 5, 5070}), kAlways, true},
      {kHarrT(ImageArguments{5069, 5, 5070}.shifted(0, 8)), kAlways, false},
      {kInverseHaar(ImageArguments{640, 481}.shifted(8, 0)), kAlways, false},
      {kInverseHaar({644, 480}), kIfWaived, true},
      {kInverseHaarT({176, 144, 0, 145}), kIfWaived, false},
      {kInverseHarrT({176, 144, 0, 145}), kIfWaived, true},
      {kLeGall(ImageArguments{641, 481}.shifted(2, 0)), kAlways, false},
      {kLeGall({640, 480, 1284}), kIfWaived, false},
      {kLeGallT({176, 144}), kIfWaived, true},
      {kLeGallT({641, 481, 1284}), kAlways, false},
      {kInverseLeGall({640, 480}), kAlways, true},
      {kInverseLeGall({640, 482}), kIfWaived, true},
      {kInverseLeGallT({641, 481, 1284}), kAlways, false},
      {kDct({176, 144}), kAlways, true},
      {kDct({640, 484}), kIfWaived, true},
      {kInverseDct({176, 144}), kIfWaived, true},
      {kInverseDct(ImageArguments{640, 480, 1284}.shifted(4, 0)), kAlways, false},
  };
  // Every DSP column keeps or lowers a call by the same rule.
  expectColumnRules(rules, kEveryDspColumn);
}

// The Fourier transforms take sides that are powers of two within their tables, and refuse by status alone.
TEST(TransformEntries, FourierRefusals) {
  // Both lambdas take the image size in pixels and the strides by role, so one table of cases can
  // serve both directions.
  const auto fft = [](uint32_t width, uint32_t height, uint32_t pixelStride, uint32_t spectrumStride) {
    return ORX_CALL(FFTu8, At{0}, width, height, pixelStride, At{0}, spectrumStride);
  };
  // The inverse reads the spectrum, so its stride comes first, and its width counts floats, two
  // for each point.
  const auto ifft = [](uint32_t width, uint32_t height, uint32_t pixelStride, uint32_t spectrumStride) {
    return ORX_CALL(IFFTf32, At{0}, 2 * width, height, spectrumStride, At{0}, pixelStride);
  };
  // Each direction gets one null pointer, the source for the forward call and the destination for
  // the inverse. No condition text is given, because these functions log none.
  std::vector<Refusal> refusals = {{ORX_CALL(FFTu8, nullptr, 4, 4, 0, At{0}, 0)},
                                   {ORX_CALL(IFFTf32, At{0}, 4, 4, 0, nullptr, 0)}};
  // A row of 4 points takes 4 * 8 = 32 bytes, so 31 is one short, as 3 is for 4 pixels. A side of
  // 6 is no power of two and 8192 exceeds the tables. With 1 << 29 points the row is 2^32 bytes,
  // which would be 0 in 32-bit arithmetic and let a bad size through.
  const std::array<uint32_t, 4> cases[] = {{0, 4, 0, 0},    {4, 0, 0, 0},    {6, 4, 0, 0},
                                           {4, 6, 0, 0},    {4, 4, 3, 0},    {4, 4, 0, 31},
                                           {8192, 4, 0, 0}, {4, 8192, 0, 0}, {1 << 29, 1, 0, 0}};
  for (const auto& [width, height, pixelStride, spectrumStride] : cases) {
    refusals.push_back({fft(width, height, pixelStride, spectrumStride)});
    refusals.push_back({ifft(width, height, pixelStride, spectrumStride)});
  }
  expectRefusals(refusals);
  // The least spectrum stride passes, which ties the refusal of 31 above to the limit itself.
  EXPECT_TRUE(isAccepted(fft(4, 4, 0, 32)));
  EXPECT_TRUE(isAccepted(ifft(4, 4, 4, 32)));
}

TEST(TransformEntries, EdgeWeighting) {
  // Only the offset of the pointer and the stride vary; the other arguments are small constants
  // that play no part in the checks.
  const auto call = [](uintptr_t offset, uint32_t stride) {
    return ORX_CALL(EdgeWeightings16, fakePointer<int16_t>(offset), 4, 4, stride, 1, 1, 1, 1, 1);
  };
  // Four words need 8 bytes, so 7 is refused with a message. A stride of 12 would satisfy this
  // condition and is turned down below for its alignment instead.
  expectRefusals({{call(0, 7),
                   "edgeMap && edgeMapWidth && edgeMapHeight && (edgeMapStride == 0 || "
                   "edgeMapStride >= edgeMapWidth*2)"}});
  // The alignment rule holds whether or not the checks are waived.
  expectColumnRules({
      {call(0, 8), kAlways, true},
      {call(8, 8), kNever, false},
      {call(0, 12), kNever, false},
  });
}

}  // namespace
}  // namespace orx::test
