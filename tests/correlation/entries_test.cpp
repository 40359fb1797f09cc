// Refusals and column rules. No body runs here, so the pointers are fake.
#include "catalogue/correlation.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

struct Arguments {
  uint32_t width, height, srcStride = 0, dstStride = 0, taps = 7;
  uintptr_t srcOffset = 0;
  bool hasKernel = true;

  template <class T>
  const T* kernel() const {
    return hasKernel ? fakePointer<T>() : nullptr;
  }
  template <class T>
  const T* src() const {
    return fakePointer<T>(srcOffset);
  }
};

using Entry = std::function<Dispatch(const Arguments&, ORX_IMPL)>;

// A status entry must also answer as its dispatch suggests.
template <class Slot, class Function>
Entry entry(Function function) {
  return [=](const Arguments& a, ORX_IMPL chosen) {
    if constexpr (std::is_void_v<decltype(function(a))>) {
      return dispatchOf<Slot>([&] { function(a); }, chosen);
    } else {
      orxStatus status{};
      const Dispatch dispatch = dispatchOf<Slot>([&] { status = function(a); }, chosen);
      EXPECT_EQ(status, dispatch.column ? ORVIX_SUCCESS : ORVIX_BAD_ARGUMENT);
      return dispatch;
    }
  };
}

uint8_t* const kBytes = fakePointer();
int16_t* const kWords = fakePointer<int16_t>();

const Entry kPacked13 = entry<slot::FilterCorrSep13x13s16>([](const Arguments& a) {
  orxFilterCorrSep13x13s16(a.kernel<int16_t>(), a.src<int16_t>(), a.width, a.height, kWords, kWords);
});
const Entry kStrided17 = entry<slot::FilterCorrSep17x17s16>([](const Arguments& a) {
  orxFilterCorrSep17x17s16_v2(a.kernel<int16_t>(), a.src<int16_t>(), a.width, a.height, a.srcStride, kWords, kWords,
                              a.dstStride);
});
const Entry kQ15 = entry<slot::FilterCorrSepNxNs16>([](const Arguments& a) {
  orxFilterCorrSepNxNs16(a.kernel<int16_t>(), a.taps, a.src<int16_t>(), a.width, a.height, a.srcStride, kWords, kWords,
                         a.dstStride);
});
const Entry kPacked3x3 = entry<slot::FilterCorr3x3s8>(
    [](const Arguments& a) { orxFilterCorr3x3s8(a.kernel<int8_t>(), a.src<uint8_t>(), a.width, a.height, kBytes); });
const Entry kStrided3x3 = entry<slot::FilterCorr3x3s8>([](const Arguments& a) {
  orxFilterCorr3x3s8_v2(a.kernel<int8_t>(), a.src<uint8_t>(), a.width, a.height, a.srcStride, kBytes, a.dstStride);
});
const Entry kValid = entry<slot::ConvValids16>([](const Arguments& a) {
  orxConvValids16(a.src<int16_t>(), a.width, a.height, a.srcStride, a.kernel<int16_t>(), a.taps, a.taps, 0,
                  fakePointer<int32_t>(), a.dstStride);
});
const Entry kSquare = entry<slot::FilterCorrNxNu8f32>([](const Arguments& a) {
  return orxFilterCorrNxNu8f32(a.kernel<float>(), a.taps, kBytes, a.width, a.height, a.srcStride, fakePointer<float>(),
                               a.dstStride);
});
const Entry kSeparable = entry<slot::FilterCorrSepMxNu8>([](const Arguments& a) {
  return orxFilterCorrSepMxNu8(fakePointer<int8_t>(), a.taps, a.kernel<int8_t>(), 99, 0, kBytes, a.width, a.height,
                               a.srcStride, kBytes, a.dstStride);
});
const Entry kPadded = entry<slot::FilterConvolveMxNu8s16>([](const Arguments& a) {
  return orxFilterConvolveMxNu8s16(a.kernel<int16_t>(), 3, a.taps, 0, kBytes, a.width, a.height, a.srcStride, kWords,
                                   a.dstStride, {}, 0);
});

TEST(CorrelationEntries, Refusals) {
  constexpr uint32_t kWraps = 0x80000008;  // Times 2 or 4, this is a small number in 32 bits.
  const std::string q15 =
      "srcImg && tmpImg && dstImg && w && h && (srcStride >= w*sizeof(int16_t)) && (dstStride >= w*sizeof(int16_t))";
  const struct {
    const Entry& entry;
    std::vector<Arguments> refused;
    Lines log = {};
  } cases[] = {
      {kPacked13, {{kWraps, 8}}, {assertionLine("orxFilterCorrSep13x13s16", "knl && src && tmp && dst && w && h")}},
      {kStrided17,
       {{8, 8, 15}, {8, 8, 0, 15}, {kWraps, 8, 16, 16}},
       {assertionLine("orxFilterCorrSep17x17s16_v2", "kernel && " + q15)}},
      {kQ15,
       {{8, 8, 15}, {8, 8, 0, 15}, {8, 8, 0, 0, 0}},
       {assertionLine("orxFilterCorrSepNxNs16", "kernel && knlSize && " + q15)}},
      {kPacked3x3, {{0, 8}}, {assertionLine("orxFilterCorr3x3s8", "kernel && src && dst && w && h")}},
      {kStrided3x3,
       {{8, 8, 7}, {8, 8, 0, 7}},
       {assertionLine(
           "orxFilterCorr3x3s8_v2",
           "kernel && src && dst && srcWidth && srcHeight && (srcStride >= srcWidth) && (dstStride >= srcWidth)")}},
      {kValid,
       {{6, 8}, {8, 6}, {8, 8, 15}, {8, 8, 0, 7}, {8, 8, 0, 0, 0}, {kWraps, 8}},
       {assertionLine(
           "orxConvValids16",
           "src1 && src1Width && src1Height && (src1Stride >= src1Width * sizeof (int16_t)) && src2 && src2Width && src2Height && (src2Stride >= src2Width * sizeof (int16_t)) && (src1Width >= src2Width) && (src1Height >= src2Height) && dst && (dstStride >= (src1Width -src2Width+1)*sizeof (int32_t))")}},
      {kSquare, {{7, 8}, {8, 7}, {8, 8, 7}, {8, 8, 0, 31}, {8, 8, 0, 0, 0}, {kWraps, 8}}},
      {kSeparable, {{0, 8}, {8, 8, 0, 7}, {8, 8, 0, 0, 0}, {8, 8, 0, 0, 33}}},
      {kPadded, {{8, 8, 7}, {8, 8, 0, 15}, {8, 8, 0, 0, 0}, {kWraps, 8}}},
  };
  for (auto c : cases) {
    EXPECT_TRUE(c.entry({8, 8}, ORX_IMPL_NEON).column);
    c.refused.insert(c.refused.end(), {{8, 0}, {.width = 8, .height = 8, .hasKernel = false}});
    for (const Arguments& arguments : c.refused) {
      const Dispatch dispatch = c.entry(arguments, ORX_IMPL_NEON);
      EXPECT_FALSE(dispatch.column) << arguments.width << " x " << arguments.height;
      EXPECT_EQ(dispatch.log, c.log);
    }
  }
}

TEST(CorrelationEntries, OnlyANarrowImageIsRefusedBeforeTheTrace) {
  const Override tracing(libLogPrint, true);
  EXPECT_EQ(kPacked13({7, 8}, ORX_IMPL_NEON).log, Lines{errorLine("Error at orxFilterCorrSep13x13s16")});
  EXPECT_EQ(kStrided17({7, 8}, ORX_IMPL_NEON).log, Lines{errorLine("Error at orxFilterCorrSep17x17s16_v2")});
  EXPECT_EQ(kQ15({0, 8}, ORX_IMPL_NEON).log, Lines{errorLine("Error at orxFilterCorrSepNxNs16")});
  EXPECT_EQ(kPadded({0, 8}, ORX_IMPL_CDSP).log, Lines{traceLine("orxFilterConvolveMxNu8s16", "CDSP")});
}

TEST(CorrelationEntries, ColumnRules) {
  const struct {
    const Entry& entry;
    Arguments arguments;
    bool dsp, gpu;
  } cases[] = {
      {kPacked13, {980, 13}, true, false},
      {kPacked13, {2000, 12}, false, true},
      {kPacked13, {128, 99}, false, true},
      {kPacked13, {642, 480}, false, false},
      {kStrided17, {17, 746, 40}, true, true},
      {kStrided17, {16, 999}, false, true},
      {kStrided17, {642, 480}, false, false},
      {kQ15, {640, 480, 0, 0, 7, 8}, true, false},
      {kQ15, {640, 480, 0, 0, 5}, false, true},
      {kQ15, {640, 480, 0, 0, 8}, false, true},
      {kQ15, {640, 480, 0, 0, 481}, false, true},
      {kQ15, {642, 480}, false, true},
      {kPacked3x3, {176, 145}, true, false},
      {kPacked3x3, {176, 144}, false, true},
      {kPacked3x3, {642, 480}, false, true},
      {kStrided3x3, {642, 480, 644}, true, false},
      {kStrided3x3, {641, 480, 648, 648}, false, true},
      {kStrided3x3, {640, 480, 0, 0, 3, 2}, false, false},
      {kValid, {128, 99}, false, true},
      {kValid, {19, 667}, true, true},
      {kSquare, {8, 8}, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << &c - cases);
    EXPECT_EQ(c.entry(c.arguments, ORX_IMPL_CDSP).column, c.dsp ? ORX_IMPL_CDSP : ORX_IMPL_NEON);
    const Override waived(HW_constraint_checks_enable, 0);
    EXPECT_EQ(c.entry(c.arguments, ORX_IMPL_CDSP).column, ORX_IMPL_CDSP);
    EXPECT_EQ(c.entry(c.arguments, ORX_IMPL_GPU).column, c.gpu ? ORX_IMPL_GPU : ORX_IMPL_NEON);
  }
}

}  // namespace
}  // namespace orx::test
