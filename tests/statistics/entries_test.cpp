// Refusals and column rules. No body runs here, so the pointers are fake.
#include <cmath>

#include "catalogue/statistics.h"
#include "tests/support/entry_rules.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

// A pointer of any type.
struct Address {
  uintptr_t offset;

  template <class T>
  operator T*() const {
    return fakePointer<T>(offset);
  }
};
constexpr Address p{0}, p4{4}, p8{8};

struct Case {
  const char* entry;
  Dispatch (*dispatch)(const std::function<void()>&, ORX_IMPL);
  void (*call)();
};
#define CALL_ON(slotName, function, ...)                                 \
  Case {                                                                 \
    #function, dispatchOf<slot::slotName>, [] { function(__VA_ARGS__); } \
  }
#define CALL(slotName, ...) CALL_ON(slotName, orx##slotName, __VA_ARGS__)
#define CALL_V2(slotName, ...) CALL_ON(slotName, orx##slotName##_v2, __VA_ARGS__)

constexpr uint32_t kWraps = 0x80000008;  // Times 2, 4 or 8, this is a small number in 32 bits.

TEST(StatisticsEntries, RefuseWithOneAssertionLine) {
  const Case cases[] = {
      CALL(ImageDiffu8, p, nullptr, 8, 8, p),
      CALL_V2(ImageDiffu8, p, p, 8, 8, 7, p, 0),
      CALL(ImageDiffs16, p, p, kWraps, 1, 0, p, 0),
      CALL(ImageDifff32, p, p, kWraps, 1, 32, p, 32),
      CALL(ImageDiffu8f32, p, p, 8, 8, 0, p, 31),
      CALL(ImageDiffu8s8, p, p, 8, 0, 0, p, 0),
      CALL(ImageIntensityStats, p, 0, 0, 0, 2, 2, p, p),
      CALL(ImageIntensityHistogram, p, 8, 0, 0, 2, 2, nullptr),
      CALL(ImageHistogramEqualizeu8, p, 8, 8, 0, p, 7),
      CALL(ImageSpatialHistogramu8, p, 8, 8, 7, 2, 2, 2, p),
      CALL(IntegrateImageu8, p, kWraps, 1, p),
      CALL_V2(IntegrateImageu8, p, 8, 8, 0, p, 35),
      CALL_V2(IntegrateImageu8, p, UINT32_MAX, 1, 0, p, 64),
      CALL(IntegrateImageu8u64, p, 8, 8, 0, p, p, 0, 63),
      CALL(IntegrateImageu8u64, p, 0x20000001, 1, 0, p, p, 0, 0),
      CALL(TiltedIntegralu8s32, p, 8, 8, 0, p, 35),
      CALL(IntegratePatchu8, p, 8, 8, -1, 0, 4, 4, p, p),
      CALL(IntegratePatchu8, p, 8, 8, 0, 0, 4, 0, p, p),
      CALL_V2(IntegratePatchu8, p, 8, 8, 0, 2, 0, UINT32_MAX, 4, p, p),
      CALL(IntegratePatch12x12u8, p, 12, 12, 0, 1, p, p),
      CALL_V2(IntegratePatch12x12u8, p, 12, 12, 11, 0, 0, p, p),
      CALL(IntegratePatch18x18u8, p, 18, 18, 0, -1, p, p),
      CALL_V2(IntegratePatch18x18u8, p, 18, 18, 32, 1, 0, p, p),
      CALL(IntegrateImageLineu8, p, 8, nullptr, p),
      CALL(IntegrateImageLine64u8, p, p, nullptr),
      CALL(IntegrateImageYCbCr420PseudoPlanaru8, p, p, 8, 8, 0, 7, p, p, p, 0, 0, 0),
      CALL(IntegrateImageYCbCr420PseudoPlanaru8, p, p, 8, 8, 0, 0, p, p, p, 0, 0, 19),
      CALL(FindForegroundIntegrateImageYCbCr420u32, p, p, p, p, p, p, 8, 8, 35, 0, 0, p, 4, 4, 0, 1),
      CALL(FindForegroundIntegrateImageYCbCr420u32, p, p, p, p, p, p, 8, 8, 0, 0, 0, p, 4, 4, 3, 1),
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.entry << ", case " << &c - cases);
    const Dispatch dispatch = c.dispatch(c.call, ORX_IMPL_REFERENCE);
    EXPECT_FALSE(dispatch.column);
    ASSERT_EQ(dispatch.log.size(), 1u);
    EXPECT_TRUE(dispatch.log[0].starts_with(assertionLine(c.entry, ""))) << dispatch.log[0];
  }
}

TEST(StatisticsEntries, ASinglePixelIsRefusedBeforeTheTrace) {
  const Override tracing(libLogPrint, true);
  expectRefusals({{ORX_CALL(ImageIntensityStats, p, 8, 0, 0, 1, 1, p, p), "Error at orxImageIntensityStats"}});
}

TEST(StatisticsEntries, StatusEntriesRefuseSilently) {
  LogCapture log;
  const orxStatus results[] = {
      orxImageIntensityStats_v2(p, 8, 0, 0, 1, 1, p, p, ORVIX_VARIANCE_BIASED),
      orxImageIntensityStats_v2(p, 8, 0, 0, 2, 2, p, p, orxVarianceEstimator(-1)),
      orxImageSpatialHistogramu8_v2(p, 8, 8, 0, 2, 2, 2, p, -1),
      orxImageSpatialHistogramu8_v2(p, 8, 8, 0, 2, 2, 2, p, NAN),
      orxNormalizeLocalBoxu8(p, 8, 8, 0, 3, 0, 0, p, 0),
      orxNormalizeLocalBoxf32(p, kWraps, 1, 32, 3, 3, 0, p, 32),
      orxIntegratePatchu8_v3(p, 8, 8, 0, 0, 0, 4, 4, p, 19, p, 0),
      orxIntegratePatchu8_v3(p, 8, 8, 0, 0, 5, 4, 4, p, 0, p, 0),
  };
  for (const orxStatus& result : results) EXPECT_EQ(result, ORVIX_BAD_ARGUMENT) << "case " << &result - results;
  EXPECT_EQ(log.take(), Lines{});
}

TEST(StatisticsEntries, ColumnRules) {
  enum Stays { kNever, kIfWaived, kAlways };
  const struct {
    Case call;
    Stays dsp;
    bool gpu;
  } cases[] = {
      {CALL(ImageDiffu8, p, p, 8, 3169, p8), kAlways, true},
      {CALL(ImageDiffu8, p, p8, 8, 3168, p), kIfWaived, false},
      {CALL_V2(ImageDiffu8, p, p, 8, 4, 8000, p, 0), kAlways, true},
      {CALL(ImageDiffu8s8, p, p, 636, 480, 640, p, 640), kIfWaived, true},
      {CALL(ImageDiffs16, p, p, 636, 480, 0, p, 0), kAlways, true},
      {CALL(ImageDiffs16, p, p, 4, 9000, 0, p, 0), kIfWaived, true},
      {CALL(ImageDifff32, p, p, 2, 1585, 0, p, 0), kAlways, true},
      {CALL(ImageDifff32, p, p, 2, 1584, 0, p, 0), kIfWaived, true},
      {CALL(ImageDiffu8f32, p4, p, 639, 480, 0, p, 0), kAlways, false},
      {CALL(ImageIntensityStats, p4, 640, 0, 0, 5, 5069, p, p), kAlways, false},
      {CALL(ImageIntensityStats, p, 65536, 0, 0, 65536, 65536, p, p), kIfWaived, true},  // Only the rule wraps.
      {CALL(ImageIntensityStats_v2, p, 636, 0, 0, 636, 480, p, p, ORVIX_VARIANCE_BIASED), kIfWaived, false},
      {CALL(ImageIntensityHistogram, p8, 640, 0, 0, 24, 40, p), kAlways, false},
      {CALL(ImageIntensityHistogram, p, 640, 0, 0, 23, 40, p), kIfWaived, true},
      {CALL(ImageHistogramEqualizeu8, p8, 639, 480, 640, p, 640), kAlways, false},
      {CALL(ImageSpatialHistogramu8, p, 176, 144, 0, 2, 2, 2, p), kIfWaived, true},
      {CALL(ImageSpatialHistogramu8_v2, p4, 3, 3, 0, 2, 2, 2, p, 0), kAlways, true},
      {CALL(IntegrateImageu8, p, 4104, 4104, p), kAlways, true},
      {CALL(IntegrateImageu8, p, 4104, 4105, p), kAlways, false},
      {CALL_V2(IntegrateImageu8, p, 640, 480, 0, p, 0), kIfWaived, false},
      {CALL_V2(IntegrateImageu8, p, 7, 40, 640, p, 0), kAlways, true},
      {CALL(IntegrateImageu8u64, p, 639, 480, 640, p, p, 0, 0), kAlways, false},
      {CALL(TiltedIntegralu8s32, p4, 176, 144, 0, p, 0), kIfWaived, true},
      {CALL(IntegratePatchu8, p, 640, 480, 0, 0, 4, 4, p, p4), kIfWaived, true},
      {CALL_V2(IntegratePatchu8, p, 7, 40, 640, 0, 0, 4, 4, p, p), kAlways, true},
      {CALL(IntegratePatch18x18u8, p, 176, 144, 0, 0, p, p), kIfWaived, true},
      {CALL_V2(IntegratePatch12x12u8, p, 176, 144, 0, 0, 0, p, p), kIfWaived, true},
      {CALL_V2(IntegratePatch18x18u8, p, 176, 144, 0, 0, 0, p, p), kAlways, true},
      {CALL_V2(IntegratePatch18x18u8, p, 100, 100, 104, 0, 0, p, p), kNever, false},
      {CALL(IntegrateImageLineu8, p4, 25345, p, p), kAlways, false},
      {CALL(IntegrateImageLine64u8, p, p, p), kIfWaived, true},
      {CALL(IntegrateImageYCbCr420PseudoPlanaru8, p, p4, 176, 143, 0, 0, p, p, p, 0, 0, 0), kAlways, true},
      {CALL(IntegrateImageYCbCr420PseudoPlanaru8, p, p, 640, 480, 0, 0, p, p, p, 2564, 0, 0), kIfWaived, false},
      {CALL(FindForegroundIntegrateImageYCbCr420u32, p, p, p, p, p, p, 176, 143, 0, 0, 0, p, 4, 4, 0, 1), kAlways,
       false},
      {CALL(FindForegroundIntegrateImageYCbCr420u32, p, p, p, p, p, p, 64, 64, 0, 0, 0, p, 8, 8, 0, 1), kIfWaived,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.call.entry << ", case " << &c - cases);
    const auto stays = [&](ORX_IMPL chosen, uint32_t checks) {
      const Override flag(HW_constraint_checks_enable, checks);
      return c.call.dispatch(c.call.call, chosen).column.value() == chosen;
    };
    EXPECT_EQ(stays(ORX_IMPL_CDSP, 1), c.dsp == kAlways);
    EXPECT_EQ(stays(ORX_IMPL_DSP, 0), c.dsp != kNever);
    EXPECT_EQ(stays(ORX_IMPL_GPU, 0), c.gpu);
  }
}

}  // namespace
}  // namespace orx::test
