// Refusals and column rules. No body runs here, so the pointers are fake.
#include "catalogue/smoothing.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

struct Arguments {
  uint32_t width, height, srcStride = 0, dstStride = 0;
  uintptr_t srcOffset = 0, dstOffset = 0;
};

// One entry point behind a common argument list.
struct Entry {
  const char* name;
  std::function<Dispatch(const Arguments&, ORX_IMPL)> dispatch;
};

template <class Slot, class T, class... Rest, class... Extra>
Entry entry(const char* name, void (*function)(const T*, uint32_t, uint32_t, Rest...), Extra... extra) {
  return {name, [=](const Arguments& a, ORX_IMPL chosen) {
            T *src = fakePointer<T>(a.srcOffset), *dst = fakePointer<T>(4096 + a.dstOffset);
            const auto call = [&] {
              if constexpr (sizeof...(Rest) == 1 + sizeof...(Extra)) {
                function(src, a.width, a.height, dst, extra...);
              } else if constexpr (std::is_same_v<T, float>) {
                function(src, a.width, a.height, a.srcStride, extra..., dst, a.dstStride);
              } else {
                function(src, a.width, a.height, a.srcStride, dst, a.dstStride, extra...);
              }
            };
            return dispatchOf<Slot>(call, chosen);
          }};
}
#define ENTRY(slotName, function, ...) entry<slot::slotName>(#function, function __VA_OPT__(, ) __VA_ARGS__)

const Entry kMedian = ENTRY(FilterMedian3x3u8, orxFilterMedian3x3u8);
const Entry kMedianV2 = ENTRY(FilterMedian3x3u8, orxFilterMedian3x3u8_v2);
const Entry kGaussian3 = ENTRY(FilterGaussian3x3u8, orxFilterGaussian3x3u8, 1);
const Entry kGaussian3V2 = ENTRY(FilterGaussian3x3u8, orxFilterGaussian3x3u8_v2, 1);
const Entry kGaussian5 = ENTRY(FilterGaussian5x5u8, orxFilterGaussian5x5u8, 1);
const Entry kGaussian5V2 = ENTRY(FilterGaussian5x5u8, orxFilterGaussian5x5u8_v2, 1);
const Entry kGaussianS16 = ENTRY(FilterGaussian5x5s16, orxFilterGaussian5x5s16, 1);
const Entry kGaussianS16V2 = ENTRY(FilterGaussian5x5s16, orxFilterGaussian5x5s16_v2, 1);
const Entry kGaussianS32 = ENTRY(FilterGaussian5x5s32, orxFilterGaussian5x5s32, 1);
const Entry kGaussianS32V2 = ENTRY(FilterGaussian5x5s32, orxFilterGaussian5x5s32_v2, 1);
const Entry kGaussian11 = ENTRY(FilterGaussian11x11u8, orxFilterGaussian11x11u8, 1);
const Entry kGaussian11V2 = ENTRY(FilterGaussian11x11u8, orxFilterGaussian11x11u8_v2, 1);
const Entry kBox3 = ENTRY(BoxFilter3x3u8, orxBoxFilter3x3u8);
const Entry kBox5 = ENTRY(BoxFilter5x5u8, orxBoxFilter5x5u8);
const Entry kBox11 = ENTRY(BoxFilter11x11u8, orxBoxFilter11x11u8);
const Entry kFloatBox = ENTRY(BoxFilterNxNf32, orxBoxFilterNxNf32, 3u);

TEST(SmoothingEntries, RefuseWithOneAssertionLine) {
  constexpr uint32_t kWraps = 0x80000008;  // Times 2 or 4, this is a small number in 32 bits.
  const struct {
    const Entry& entry;
    std::vector<Arguments> refused;
  } cases[] = {
      {kMedian, {{0, 5}, {5, 0}}},
      {kMedianV2, {{8, 8, 7, 8}, {8, 8, 8, 7}}},
      {kGaussian3, {{0, 5}, {7, 0}}},
      {kGaussian3V2, {{1, 5}, {7, 1}, {8, 8, 7, 8}, {8, 8, 8, 7}}},
      {kGaussian5, {{4, 5}, {5, 4}}},
      {kGaussian5V2, {{4, 5}, {5, 4}, {8, 8, 7, 8}, {8, 8, 8, 7}}},
      {kGaussianS16, {{0, 2}, {5, 1}, {kWraps, 2}}},
      {kGaussianS16V2, {{5, 1}, {8, 8, 15, 16}, {8, 8, 16, 15}, {kWraps, 2}, {kWraps, 2, 16, 16}}},
      {kGaussianS32, {{4, 5}, {5, 4}, {kWraps, 5}}},
      {kGaussianS32V2, {{4, 5}, {8, 8, 31, 32}, {8, 8, 32, 31}, {kWraps, 5}}},
      {kGaussian11, {{10, 11}, {11, 10}}},
      {kGaussian11V2, {{10, 11}, {12, 12, 11, 12}, {12, 12, 12, 11}}},
      {kBox3, {{2, 3, 3, 3}, {3, 2, 3, 3}, {3, 3, 0, 3}, {3, 3, 3, 2}}},
      {kBox5, {{4, 5, 5, 5}, {5, 5, 5, 4}}},
      {kBox11, {{11, 10, 11, 11}, {11, 11, 11, 10}}},
      {kFloatBox, {{4, 5}, {8, 8, 31, 32}, {8, 8, 32, 31}, {kWraps, 5}, {8, 8, 32, 64, 4096, 0}}},
  };
  for (const auto& [entry, refused] : cases) {
    for (const Arguments& arguments : refused) {
      SCOPED_TRACE(testing::Message() << entry.name << ", case " << &arguments - refused.data());
      const Dispatch dispatch = entry.dispatch(arguments, ORX_IMPL_REFERENCE);
      EXPECT_FALSE(dispatch.column);
      ASSERT_EQ(dispatch.log.size(), 1u);
      EXPECT_TRUE(dispatch.log[0].starts_with(assertionLine(entry.name, "src && dst && "))) << dispatch.log[0];
    }
  }
}

TEST(SmoothingEntries, TraceShowsTheLoweredColumnAndPrecedesTheChecks) {
  const Override tracing(libLogPrint, true);
  EXPECT_EQ(kMedian.dispatch({0, 4}, ORX_IMPL_CDSP).log,
            (Lines{traceLine(kMedian.name, "SIRVEK"), assertionLine(kMedian.name, "src && dst && width && height")}));
  EXPECT_EQ(kMedian.dispatch({640, 480}, ORX_IMPL_CDSP).log, Lines{traceLine(kMedian.name, "CDSP")});

  // Only the narrow Gaussian is refused before the trace.
  EXPECT_EQ(kGaussian3.dispatch({1, 9}, ORX_IMPL_NEON).log, Lines{errorLine("Error at orxFilterGaussian3x3u8")});
  EXPECT_EQ(kGaussian3V2.dispatch({6, 9}, ORX_IMPL_NEON).log, Lines{errorLine("Error at orxFilterGaussian3x3u8_v2")});
}

TEST(SmoothingEntries, StatusEntriesRefuseSilently) {
  LogCapture log;
  uint8_t* const p = fakePointer();
  for (auto* entry : {orxFilterMedian3x3u8_v3, orxFilterGaussian3x3u8_v3, orxBoxFilter3x3u8_v2}) {
    EXPECT_EQ(entry(nullptr, 8, 8, 0, p, 0, ORVIX_BORDER_FILL, 0), ORVIX_BAD_ARGUMENT);
    EXPECT_EQ(entry(p, 8, 0, 0, p, 0, ORVIX_BORDER_FILL, 0), ORVIX_BAD_ARGUMENT);
    EXPECT_EQ(entry(p, 8, 8, 7, p, 0, ORVIX_BORDER_FILL, 0), ORVIX_BAD_ARGUMENT);
    EXPECT_EQ(entry(p, 8, 8, 0, p, 7, ORVIX_BORDER_FILL, 0), ORVIX_BAD_ARGUMENT);
    for (int border : {3, -1}) EXPECT_EQ(entry(p, 8, 8, 0, p, 0, orxBorderType(border), 0), ORVIX_BAD_ARGUMENT);
  }
  int16_t* const q = fakePointer<int16_t>();
  for (const auto& [stride, columns, rows] : {std::array{0, 3, 3}, {15, 3, 3}, {16, 4, 3}, {16, 3, 1}}) {
    EXPECT_EQ(orxFilterMedianMxNs16(q, 8, 8, stride, columns, rows, q, 16), ORVIX_BAD_ARGUMENT);
  }
  EXPECT_EQ(log.take(), Lines{});
}

TEST(SmoothingEntries, ADeclinedStatusCallRunsAgainOnTheNeonColumn) {
  using Slot = slot::BoxFilter3x3u8_v2;
  Slot::Function* const declines = [](auto...) { return kDeclinedByDsp; };
  const Override body(Slot::kId.entry(ORX_IMPL_CDSP), reinterpret_cast<AnyFunction>(declines));
  const Override choice(Slot::kId.chosenColumn(), ORX_IMPL_CDSP);
  const uint8_t src = 90;
  uint8_t dst = 0;
  EXPECT_EQ(orxBoxFilter3x3u8_v2(&src, 1, 1, 0, &dst, 0, ORVIX_BORDER_DEFAULT, 0), ORVIX_SUCCESS);
  EXPECT_EQ(dst, 10);
}

TEST(SmoothingEntries, ColumnRules) {
  enum Stays { kNever, kIfWaived, kAlways };
  const struct {
    const Entry& entry;
    Arguments arguments;
    Stays dsp;
    bool gpu;
  } cases[] = {
      {kMedian, {8, 3169}, kAlways, true},
      {kMedian, {8, 3168}, kIfWaived, true},
      {kMedian, {65536, 65536}, kIfWaived, true},  // The product wraps.
      {kMedian, {640, 480, 0, 0, 8}, kAlways, false},
      {kMedianV2, {8, 4, 8000}, kAlways, true},
      {kMedianV2, {636, 480, 640, 640}, kIfWaived, true},
      {kGaussian3, {8, 3}, kAlways, false},
      {kGaussian3, {10, 4}, kNever, true},
      {kGaussian3V2, {639, 480, 640, 640}, kAlways, false},
      {kGaussian3V2, {64, 48}, kIfWaived, true},
      {kGaussian5, {12, 6}, kNever, true},
      {kGaussian5V2, {9, 6, 16, 16}, kAlways, false},
      {kGaussian5V2, {16, 6, 0, 0, 0, 8}, kNever, true},
      {kGaussianS16, {640, 480, 0, 0, 8, 4}, kAlways, false},
      {kGaussianS16, {128, 128}, kIfWaived, true},
      {kGaussianS16V2, {640, 480, 0, 1284}, kAlways, false},
      {kGaussianS32, {636, 480}, kIfWaived, false},
      {kGaussianS32V2, {636, 480}, kIfWaived, true},
      {kGaussian11, {636, 480}, kAlways, false},
      {kGaussian11V2, {12, 11, 4000, 16}, kAlways, true},
      {kBox3, {24, 3, 24, 24, 4}, kAlways, true},
      {kBox3, {28, 3, 28, 28}, kIfWaived, true},
      {kBox5, {12, 5, 12, 12}, kAlways, true},
      {kBox5, {13, 5, 16, 16}, kIfWaived, false},
      {kBox11, {12, 11, 12, 12}, kIfWaived, true},
      {kFloatBox, {64, 100}, kAlways, true},
      {kFloatBox, {64, 99}, kIfWaived, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.entry.name << ", case " << &c - cases);
    const auto expect = [&](ORX_IMPL chosen, uint32_t checks, bool stays) {
      const Override flag(HW_constraint_checks_enable, checks);
      EXPECT_EQ(c.entry.dispatch(c.arguments, chosen).column, stays ? chosen : ORX_IMPL_NEON);
    };
    for (ORX_IMPL dsp : {ORX_IMPL_DSP, ORX_IMPL_ADSP, ORX_IMPL_MDSP}) {
      expect(dsp, 1, c.dsp == kAlways);
      expect(dsp, 0, c.dsp != kNever);
    }
    expect(ORX_IMPL_GPU, 0, c.gpu);
  }
}

}  // namespace
}  // namespace orx::test
