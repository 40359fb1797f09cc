// Refusals and column rules. No body runs here, so the pointers are fake.
#include "catalogue/scaling.h"
#include "tests/support/entry_rules.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

// An entry point ignores those that it does not have.
struct Arguments {
  uint32_t width, height, dstWidth = 0, dstHeight = 0, srcStride = 0, dstStride = 0;
  uintptr_t srcOffset = 0, dstOffset = 0;
  bool nullDst = false, nullSrc = false;
};

// Runs the entry with the arguments that it has, and `chosen` as its slot's column.
template <class Slot, class Result, class T, class... Rest, class... Extra>
Outcome dispatch(Result (*function)(const T*, uint32_t, uint32_t, Rest...), const Arguments& a, ORX_IMPL chosen,
                 Extra... extra) {
  const T* src = a.nullSrc ? nullptr : fakePointer<T>(a.srcOffset);
  T* dst = a.nullDst ? nullptr : fakePointer<T>(4096 + a.dstOffset);
  const auto call = [&] {
    if constexpr (sizeof...(Rest) == 1) {
      return function(src, a.width, a.height, dst);
    } else if constexpr (sizeof...(Rest) > 3) {
      return function(src, a.width, a.height, a.srcStride, dst, a.dstWidth, a.dstHeight, a.dstStride, extra...);
    } else if constexpr (std::is_same_v<void(Rest...), void(T*, uint32_t, uint32_t)>) {
      return function(src, a.width, a.height, dst, a.dstWidth, a.dstHeight);
    } else {
      return function(src, a.width, a.height, a.srcStride, dst, a.dstStride);
    }
  };
  return outcomeOf<Slot>(call, chosen);
}

// Makes the calls of one entry point.
struct Entry {
  const char* name;
  std::function<Invocation(const Arguments&)> with;

  Invocation operator()(const Arguments& arguments) const { return with(arguments); }
};

template <class Slot, class Function, class... Extra>
Entry entry(const char* name, Function* function, Extra... extra) {
  return {name, [=](const Arguments& a) {
            return Invocation{name, [=](ORX_IMPL chosen) { return dispatch<Slot>(function, a, chosen, extra...); }};
          }};
}
#define ENTRY(slotName, function, ...) entry<slot::slotName>(#function, function __VA_OPT__(, ) __VA_ARGS__)

const Entry kBy2 = ENTRY(ScaleDownBy2u8, orxScaleDownBy2u8);
const Entry kBy2V2 = ENTRY(ScaleDownBy2u8, orxScaleDownBy2u8_v2);
const Entry kBy4 = ENTRY(ScaleDownBy4u8, orxScaleDownBy4u8);
const Entry kBy4V2 = ENTRY(ScaleDownBy4u8, orxScaleDownBy4u8_v2);
const Entry kThreeToTwo = ENTRY(ScaleDown3To2u8, orxScaleDown3To2u8);
const Entry kHalve = ENTRY(ScaleDownBy2Gaussian5x5u8, orxScaleDownBy2Gaussian5x5u8);
const Entry kHalveV2 = ENTRY(ScaleDownBy2Gaussian5x5u8_v2, orxScaleDownBy2Gaussian5x5u8_v2);
const Entry kHalveFloat = ENTRY(ScaleDownBy2Gaussian5x5f32, orxScaleDownBy2Gaussian5x5f32);
const Entry kHalveFloatV2 = ENTRY(ScaleDownBy2Gaussian5x5f32_v2, orxScaleDownBy2Gaussian5x5f32_v2);
const Entry kHalve3x3 = ENTRY(ScaleDownBy2Gaussian3x3u8, orxScaleDownBy2Gaussian3x3u8);
const Entry kDouble = ENTRY(ScaleUpBy2Gaussian5x5u8, orxScaleUpBy2Gaussian5x5u8);
const Entry kDoubleV2 = ENTRY(ScaleUpBy2Gaussian5x5u8, orxScaleUpBy2Gaussian5x5u8_v2);
const Entry kBlocks = ENTRY(ScaleDownu8_v2, orxScaleDownu8);
const Entry kBlocksV2 = ENTRY(ScaleDownu8_v2, orxScaleDownu8_v2);
const Entry kMToN = ENTRY(ScaleDownMNu8, orxScaleDownMNu8);
const Entry kMToNPairs = ENTRY(ScaleDownMNInterleaveu8, orxScaleDownMNInterleaveu8);
const Entry kNearest = ENTRY(ScaleDownNNu8, orxScaleDownNNu8);
const Entry kBilinear = ENTRY(ScaleDownBLu8, orxScaleDownBLu8);
const Entry kCubic = ENTRY(ScaleUpPolyu8, orxScaleUpPolyu8);
const Entry kCubicPairs = ENTRY(ScaleUpPolyInterleaveu8, orxScaleUpPolyInterleaveu8);
const Entry kResize = ENTRY(Scaleu8, orxScaleu8, ORVIX_INTERPOLATION_AREA);
const Entry kResizeV2 = ENTRY(Scaleu8_v2, orxScaleu8_v2, ORVIX_INTERPOLATION_AREA, ORVIX_BORDER_CLAMP, 0);
const Entry kResizeBadBorder = ENTRY(Scaleu8_v2, orxScaleu8_v2, ORVIX_INTERPOLATION_AREA, orxBorderType(3), 0);

TEST(ScalingEntries, RefuseWithAResultOrOneAssertionLine) {
  constexpr uint32_t kWraps = 0x80000008;  // Times 2 or 4, this is a small number in 32 bits.
  constexpr char kPairs[] =
      "src && dst && srcWidth && srcHeight && dstWidth && dstHeight && (srcStride==0 || srcStride >=srcWidth*2) && "
      "(dstStride == 0 || dstStride >= dstWidth*2)";
  // An entry with neither a condition nor a result answers ORVIX_BAD_ARGUMENT.
  const struct {
    const Entry& entry;
    std::string condition;
    std::optional<int64_t> result;
    std::vector<Arguments> refused;
  } cases[] = {
      {kBy2, "", -1, {{7, 8}, {8, 7}}},
      {kBy2V2, "", -1, {{7, 8}, {8, 8, 0, 0, 7}, {8, 8, 0, 0, 8, 3}}},
      {kBy4, "", -1, {{6, 8}, {8, 6}}},
      {kBy4V2, "", -1, {{8, 8, 0, 0, 7}, {8, 8, 0, 0, 8, 1}}},
      {kThreeToTwo, "", -1, {{8, 8, 0, 0, 7}, {8, 8, 0, 0, 8, 3}}},
      {kHalve, "src && dst && width && height && ((width & 1) == 0 ) && ((height & 1) == 0)", {}, {}},
      {kHalveV2,
       "src && dst && srcWidth && srcHeight && (srcStride >= srcWidth) && (dstStride >= srcWidth/2)",
       {},
       {{8, 8, 0, 0, 7}, {9, 8, 0, 0, 9, 4}}},
      {kHalveFloat, "srcImg && width && height && ((width & 1) == 0 ) && ((height & 1) == 0)", {}, {{7, 8}, {8, 7}}},
      {kHalveFloatV2,
       "src && dst && srcWidth && srcHeight && ((srcWidth & 1) == 0 ) && ((srcHeight & 1) == 0) && "
       "(srcStride >= srcWidth*4) && (dstStride >= srcWidth*2)",
       {},
       {{7, 8}, {8, 8, 0, 0, 31}, {8, 8, 0, 0, 32, 15}, {kWraps, 2}, {kWraps, 2, 0, 0, 32, 16}}},
      {kHalve3x3, "", {}, {{2, 3}, {3, 2}, {9, 8, 0, 0, 8}, {9, 8, 0, 0, 9, 4}, {UINT32_MAX, 3, 0, 0, 0, 1}}},
      {kDouble, "src && dst && width && height", {}, {{kWraps, 1}}},
      {kDoubleV2,
       "src && dst && srcWidth && srcHeight && (srcStride >= srcWidth) && (dstStride >= srcWidth*2)",
       {},
       {{8, 8, 0, 0, 7}, {8, 8, 0, 0, 8, 15}, {kWraps, 1, 0, 0, 0, 16}}},
      {kBlocks,
       "src && dst && width && height && dstWidth && dstHeight && width >= dstWidth && height >= dstHeight",
       {},
       {{0, 8, 0, 4}}},
      {kBlocksV2,
       "src && dst && srcWidth && srcHeight && (srcStride >= srcWidth) && dstWidth && dstHeight && "
       "(dstStride >= dstWidth) && srcWidth >= dstWidth && srcHeight >= dstHeight",
       {},
       {{8, 8, 4, 4, 7}, {8, 8, 4, 4, 8, 3}}},
      {kMToN,
       "src && dst && srcWidth && srcHeight && dstWidth && dstHeight && (srcStride==0 || srcStride >=srcWidth) && "
       "(dstStride == 0 || dstStride >= dstWidth) && dstWidth * 20 > srcWidth && dstHeight * 20 > srcHeight",
       {},
       {{40, 8, 2, 4}, {8, 40, 4, 2}, {8, 8, 9, 8}, {8, 8, 8, 9}, {8, 8, 4, 4, 7}}},
      {kMToNPairs, kPairs, {}, {{41, 8, 2, 4}, {8, 41, 4, 2}, {8, 8, 9, 8}, {8, 8, 4, 4, 15}, {8, 8, 4, 4, 16, 7}}},
      {kNearest, "", -1, {{8, 8, 0, 4}, {8, 8, 4, 4, 7}, {8, 8, 4, 4, 8, 3}}},
      {kBilinear,
       "src && srcWidth && srcHeight && (srcStride >= srcWidth) && dst && dstWidth && dstHeight && "
       "(dstStride >= dstWidth)",
       {},
       {{8, 8, 4, 0}, {8, 8, 4, 4, 8, 3}}},
      {kCubic,
       "src && dst && srcWidth && srcHeight && (srcStride == 0 || srcStride >= srcWidth) && dstWidth && dstHeight && "
       "(dstStride == 0 || dstStride >= dstWidth)",
       {},
       {{8, 8, 9, 9, 7}, {8, 8, 9, 9, 8, 8}}},
      {kCubicPairs, kPairs, {}, {{8, 8, 9, 9, 15}, {8, 8, 9, 9, 16, 17}, {8, 8, kWraps, 9}}},
      {kResize, "", {}, {{8, 8, 0, 4}, {8, 8, 4, 4, 7}}},
      {kResizeV2, "", {}, {{8, 8, 4, 4, 8, 3}}},
      {kResizeBadBorder, "", {}, {{8, 8, 4, 4}}},
  };
  for (auto [entry, condition, result, refused] : cases) {
    refused.insert(refused.end(),
                   {{0, 8, 4, 4}, {8, 0, 4, 4}, {8, 8, 4, 4, 0, 0, 0, 0, true}, {8, 8, 4, 4, 0, 0, 0, 0, false, true}});
    std::vector<Refusal> refusals;
    for (const Arguments& arguments : refused)
      refusals.push_back({entry(arguments), condition, ORVIX_BAD_ARGUMENT, result});
    expectRefusals(refusals);
  }
}

TEST(ScalingEntries, OnlySizesThatDoNotDivideAreRefusedBeforeTheTrace) {
  const Override tracing(libLogPrint, true);
  const std::pair<const Entry&, Arguments> cases[] = {{kBlocks, {10, 8, 4, 4}},
                                                      {kBlocks, {8, 8, 0, 4}},
                                                      {kBlocksV2, {8, 8, 4, 0}},
                                                      {kBlocksV2, {8, 8, 4, 16}},
                                                      {kHalve, {8, 7}}};
  for (const auto& [entry, arguments] : cases) {
    EXPECT_EQ(entry(arguments).run(ORX_IMPL_NEON).log, Lines{errorLine(std::string("Error at ") + entry.name)});
  }
  EXPECT_EQ(kBy2({7, 8}).run(ORX_IMPL_CDSP).log, Lines{traceLine(kBy2.name, "SIRVEK")});
  EXPECT_EQ(kDouble({0, 8}).run(ORX_IMPL_REFERENCE).log,
            (Lines{traceLine(kDouble.name, "CPU"), assertionLine(kDouble.name, "src && dst && width && height")}));
}

TEST(ScalingEntries, ColumnRules) {
  const std::vector<ColumnRule> rules = {
      {kBy2({640, 480, 0, 0, 0, 0, 4, 4}), kAlways, false},
      {kBy2({176, 144}), kIfWaived, true},
      {kBy2V2({638, 480, 0, 0, 640, 324}), kAlways, false},
      {kBy4({640, 480, 0, 0, 0, 0, 4}), kIfWaived, false},
      {kBy4V2({640, 480}), kAlways, true},
      {kBy4V2({648, 480}), kIfWaived, false},
      {kThreeToTwo({640, 480}), kIfWaived, true},  // The stride counts as it was passed.
      {kThreeToTwo({6, 6, 0, 0, 8000, 4}), kAlways, true},
      {kHalve({6400, 4}), kIfWaived, true},
      {kHalve({644, 480, 0, 0, 0, 0, 4, 1}), kAlways, false},
      {kHalveV2({640, 479}), kAlways, false},
      {kHalveV2({638, 480, 0, 0, 640, 320}), kIfWaived, true},
      {kHalveFloat({8, 2}), kAlways, true},
      {kHalveFloat({644, 480}), kNever, false},
      {kHalveFloatV2({644, 480}), kAlways, true},
      {kHalveFloatV2({642, 480}), kNever, false},
      {kHalve3x3({3, 3, 0, 0, 0, 0, 1}), kAlways, true},
      {kDouble({636, 480}), kIfWaived, true},
      {kDoubleV2({640, 480, 0, 0, 644}), kAlways, true},
      {kDoubleV2({639, 480}), kIfWaived, false},
      {kBlocks({636, 480, 318, 240}), kAlways, false},
      {kBlocksV2({8, 8, 8, 4, 8000}), kAlways, true},
      {kMToN({640, 480, 324, 240}), kIfWaived, false},  // The stride counts after its default.
      {kMToNPairs({640, 480, 33, 24}), kAlways, true},
      {kNearest({640, 480, 320, 240}), kIfWaived, true},
      {kNearest({640, 480, 320, 240, 641, 0, 1}), kAlways, false},
      {kBilinear({640, 480, 176, 144}), kIfWaived, true},
      {kBilinear({641, 480, 177, 144}), kAlways, false},
      {kCubic({8, 4000, 2032, 4000}), kAlways, true},
      {kCubic({8, 4000, 2040, 4000}), kIfWaived, true},
      {kCubic({640, 480, 640, 479}), kIfWaived, true},
      {kCubicPairs({641, 480, 9, 9, 0, 0, 8}), kAlways, false},
      {kResizeV2({3, 3, 1, 1}), kAlways, true},
  };
  // Every DSP column keeps or lowers a call by the same rule.
  expectColumnRules(rules, kEveryDspColumn);
}

}  // namespace
}  // namespace orx::test
