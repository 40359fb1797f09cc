// Refusals and column rules.
#include "catalogue/threshold.h"
#include "tests/support/image_entry.h"

namespace orx::test {
namespace {

#define STRIDED(slotName, function, ...) \
  ORX_IMAGE_ENTRY(slotName, function, a.srcStride, a.dst, a.dstStride, __VA_ARGS__)
#define ADAPTIVE(name) \
  ORX_IMAGE_ENTRY(AdaptiveThreshold##name, orxAdaptiveThreshold##name, a.srcStride, 255, 0, 0, a.dst, a.dstStride)

const ImageEntry kPacked = ORX_IMAGE_ENTRY(FilterThresholdu8, orxFilterThresholdu8, a.dst, 9);
const ImageEntry kStrided = STRIDED(FilterThresholdu8, orxFilterThresholdu8_v2, 9);
const ImageEntry kOtsu = STRIDED(FilterThresholdOtsuu8, orxFilterThresholdOtsuu8, 0);
const ImageEntry kStatusEntries[] = {
    STRIDED(FilterThresholdu8_v3, orxFilterThresholdu8_v3, 9, 1, 0),
    STRIDED(FilterThresholdRangeu8, orxFilterThresholdRangeu8, 3, 9),
    STRIDED(FilterThresholdRangeu8_v2, orxFilterThresholdRangeu8_v2, 3, 9, 1, 0),
};
const ImageEntry kGaussian3 = ADAPTIVE(Gaussian3x3u8);
const ImageEntry kGaussian5 = ADAPTIVE(Gaussian5x5u8);
const ImageEntry kGaussian11 = ADAPTIVE(Gaussian11x11u8);
const ImageEntry kMean3 = ADAPTIVE(Mean3x3u8);
const ImageEntry kMean5 = ADAPTIVE(Mean5x5u8);
const ImageEntry kMean11 = ADAPTIVE(Mean11x11u8);

TEST(ThresholdEntries, FixedLevelsRefuse) {
  const std::string packed = "src && dst && (signed)threshold >= 0";
  const std::string strided =
      "src && dst && dstStride && srcStride && (srcStride >=srcWidth) && (signed)threshold >= 0";
  kPacked.expectRefused({}, packed);
  kStrided.expectRefused({{0, 8}, {8, 8, 7, 8}, {8, 8, 8, 7}}, strided);
  kOtsu.expectRefused({{8, 8, 7, 8}, {8, 8, 8, 7}}, "src && dst && srcStride >= srcWidth && dstStride >= srcWidth");
  for (const ImageEntry& entry : kStatusEntries) {
    entry.expectRefused({{0, 8}, {8, 8, 7, 8}, {8, 8, 8, 7}, ImageArguments{8, 8, 0, 9}.inPlace()});
  }

  LogCapture log;
  uint8_t* const p = fakePointer();
  EXPECT_EQ(orxFilterThresholdu8_v3(p, 8, 8, 0, p, 0, -1, 1, 0), ORVIX_BAD_ARGUMENT);
  orxFilterThresholdu8(p, 8, 8, p, 1u << 31);
  orxFilterThresholdu8_v2(p, 8, 8, 0, p, 0, 1u << 31);
  orxFilterThresholdu8_v2(p, 8, 8, 0, p, 9, 0);
  orxFilterThresholdOtsuu8(p, 8, 8, 0, p, 9, 0);
  orxFilterThresholdu8_v2(p, 0, 8, 8, p, 8, 0);  // Empty, but valid.
  EXPECT_EQ(log.take(),
            (Lines{assertionLine("orxFilterThresholdu8", packed), assertionLine("orxFilterThresholdu8_v2", strided),
                   assertionLine("orxFilterThresholdu8_v2", "srcStride == dstStride"),
                   assertionLine("orxFilterThresholdOtsuu8", "srcStride == dstStride")}));
}

TEST(ThresholdEntries, AdaptiveLevelsRefuse) {
  const auto expect = [](const ImageEntry& entry, uint32_t side, const std::string& text) {
    entry.expectRefused(
        {{side - 1, side}, {side, side - 1}, {16, 16, 15, 16}, {16, 16, 16, 15}, ImageArguments{16, 16}.inPlace()},
        "src && dst && " + text);
  };
  const std::string nonZero = "srcWidth && srcHeight && srcStride && dstStride && ";
  expect(kGaussian3, 2, "(srcWidth > 1) && (srcHeight > 1) && (srcStride >= srcWidth) && (dstStride >= srcWidth)");
  expect(kGaussian5, 5,
         "srcWidth && srcHeight && (srcStride >= srcWidth) && dstStride && srcHeight > 4 && srcWidth > 4");
  expect(kGaussian11, 11, "srcWidth > 10 && srcHeight && (srcStride >= srcWidth) && dstStride && srcHeight > 10");
  expect(kMean3, 3, nonZero + "( srcStride >=srcWidth ) && srcWidth > 2 && srcHeight > 2");
  expect(kMean5, 5, nonZero + "(srcStride >=srcWidth) && srcWidth > 4 && srcHeight > 4");
  expect(kMean11, 11, nonZero + "( srcStride >=srcWidth) && srcWidth > 10 && srcHeight > 10");
}

TEST(ThresholdEntries, ColumnRules) {
  const ImageArguments large{640, 480};
  kPacked.expectColumnRule(ORX_IMPL_CDSP, {{176, 145}, large.shifted(8, 8)},
                           {{176, 144}, {636, 480}, large.shifted(4, 0)});
  kPacked.expectColumnRule(ORX_IMPL_GPU, {{8, 1}}, {{12, 8}, large.shifted(0, 8)});
  for (const ImageEntry& entry : {kStrided, kOtsu}) {
    entry.expectColumnRule(ORX_IMPL_ADSP, {{8, 145, 176}}, {{8, 144, 176}, {636, 480, 640, 640}, {640, 480, 0, 644}});
    entry.expectColumnRule(ORX_IMPL_GPU, {{5, 1, 8, 8}}, {{8, 8, 12}, large.shifted(8, 0)});
  }
  for (const ImageEntry& entry : kStatusEntries) entry.expectColumnRule(ORX_IMPL_CDSP, {{3, 1}}, {});

  kGaussian3.expectColumnRule(ORX_IMPL_CDSP, {{176, 145}},
                              {{176, 144, 640}, {32000, 2}, {636, 480}, large.shifted(4, 0)});
  kGaussian5.expectColumnRule(ORX_IMPL_CDSP, {{636, 480}, large.shifted(4, 4)}, {{176, 144}, {12, 4000}, {638, 480}});
  kGaussian11.expectColumnRule(ORX_IMPL_CDSP, {{12, 4000}}, {{176, 144}, large.shifted(0, 2)});
  kMean3.expectColumnRule(ORX_IMPL_CDSP, {{24, 3}, large.shifted(4, 0)}, {{16, 3}, {28, 3}, large.shifted(0, 4)});
  kMean5.expectColumnRule(ORX_IMPL_CDSP, {{12, 5}}, {{8, 5}, {12, 5, 14}, large.shifted(0, 4)});
  kMean11.expectColumnRule(ORX_IMPL_CDSP, {{20, 11}}, {{12, 11}, large.shifted(2, 0)});
  for (const ImageEntry& entry : {kGaussian3, kGaussian5, kGaussian11})
    entry.expectColumnRule(ORX_IMPL_GPU, {{11, 11}}, {});
  for (const ImageEntry& entry : {kMean3, kMean5, kMean11})
    entry.expectColumnRule(ORX_IMPL_GPU, {{12, 11}}, {{11, 11}});
}

}  // namespace
}  // namespace orx::test
