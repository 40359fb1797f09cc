#include "catalogue/edges.h"
#include "tests/support/entry_cases.h"

namespace orx::test {
namespace {

uint8_t* const kBytes = fakePointer();
int16_t* const kShorts = fakePointer<int16_t>();
float* const kFloats = fakePointer<float>();
uint32_t* const kWords = fakePointer<uint32_t>();

TEST(EdgeEntries, RefuseBadArguments) {
  expectLoggedRefusals({
      {ORX_ON_CPU(ImageGradientPlanars16, kBytes, 40, 4, 39, kShorts, kShorts), "(srcStride >= srcWidth) && dx && dy"},
      {ORX_ON_CPU(ImageGradientSobelPlanarf32f32, kFloats, 4, 4, 1u << 30, kFloats, kFloats),
       "srcStride >= srcWidth && dx && dy"},
      {ORX_ON_CPU(ImageGradientSobelInterleaveds16_v3, kBytes, 1, 4, 0, kShorts, 0), "*2*sizeof(int16_t)))"},
      {ORX_ON_CPU(ImageGradientScharrInterleaveds16, kBytes, 18, 4, 0, kShorts, 63), "*2*sizeof(int16_t)))"},
      {ORX_ON_CPU(FilterSobel3x3u8, kBytes, 4, 4, nullptr), "src && width && height && dst"},
      {ORX_ON_CPU(FilterCanny3x3u8, kBytes, 9, 9, kBytes, 0, 256), "Error at orxFilterCanny3x3u8"},
      {ORX_ON_CPU(FilterCanny3x3u8, kBytes, 2, 9, kBytes, 0, 9), "width > 2 && height > 2"},
      {ORX_ON_CPU(ImageDetectEdgePixelsu8, kShorts, nullptr, 8, 0, 0, 4, 4, 1, 1, kWords, kWords, 0),
       "nEdgePixels && coordEdgePixels"},
  });
  expectSilentRefusals({
      ORX_ON_CPU(FilterSobel3x3u8s16, kBytes, 8, 8, 0, nullptr, nullptr, 0, ORVIX_BORDER_CLAMP, 0),
      ORX_ON_CPU(FilterSobel5x5u8s16, kBytes, 8, 8, 0, kShorts, kShorts, 15, ORVIX_BORDER_CLAMP, 0),
      ORX_ON_CPU(FilterSobel7x7u8s16, kBytes, 8, 8, 0, kShorts, kShorts, 0, orxBorderType(3), 0),
      ORX_ON_CPU(FilterCannyu8, kBytes, 8, 8, 0, 3, 1, 2, 2, kBytes, 0, kShorts, kShorts, 0),
      ORX_ON_CPU(FindMultipleMaximau8, kBytes, 8, 8, 7, kFloats, kFloats, 1, 1, 1, kFloats, kWords, 0),
  });
  EXPECT_TRUE(ORX_ON_CPU(ImageGradientInterleaveds16, kBytes, 1, 4, 0, kShorts).column);
}

TEST(EdgeEntries, RefuseLevelsThatWouldOverrunTheLists) {
  const orxPyramidLevel_v2 pyramids[][2] = {{{nullptr, 9, 9, 9}, {kBytes, 5, 5, 5}},
                                            {{kBytes, 9, 9, 9}, {kBytes, 5, 5, 4}},
                                            {{kBytes, 9, 9, 9}, {kBytes, 5, 6, 5}},
                                            {{kBytes, 9, 32759, 9}, {kBytes, 5, 5, 5}}};
  for (const auto& levels : pyramids) {
    EXPECT_EQ(orxImageDetectLineSegmentsu8(levels, 2, 0, 2, 2, 2, nullptr, fakePointer<orxLineSegment>(), kWords, 0.5f),
              ORVIX_BAD_ARGUMENT);
  }
}

TEST(EdgeEntries, LowerCallsThatTheAcceleratorsCannotTake) {
  const Override checks(HW_constraint_checks_enable, 1);
  expectColumnLimits({
      {ORX_ON_DSP(ImageGradientPlanars16, kBytes, 176, 146, 0, kShorts, kShorts),
       ORX_ON_DSP(ImageGradientPlanars16, kBytes, 176, 144, 0, kShorts, kShorts)},
      {ORX_ON_DSP(ImageGradientSobelPlanarf32, kBytes, 176, 145, 0, kFloats, kFloats),
       ORX_ON_DSP(ImageGradientPlanarf32, kBytes, 176, 145, 0, kFloats, kFloats)},
      {ORX_ON_DSP(FilterCanny3x3u8_v3, kBytes, 176, 144, 192, kBytes + 1, 0, kShorts, kShorts, 0, 1, 2),
       ORX_ON_DSP(FilterCanny3x3u8, kBytes, 176, 146, kBytes + 1, 1, 2)},
      {ORX_ON_GPU(FilterSobel3x3u8, kBytes, 16, 3, kBytes), ORX_ON_GPU(FilterSobel3x3u8, kBytes, 12, 3, kBytes)},
  });
  const Override waived(HW_constraint_checks_enable, 0);
  expectColumnLimits({{ORX_ON_DSP(ImageGradientScharrInterleaveds16, kBytes, 10, 3, 16, kShorts, 0),
                       ORX_ON_DSP(ImageGradientScharrInterleaveds16, kBytes, 10, 3, 16, kShorts + 4, 0)}});
  for (const uint32_t height : {144, 142}) {
    EXPECT_EQ(staysOn<slot::ImageGradientPlanars16>(
                  ORX_IMPL_CDSP, [&] { orxImageGradientPlanars16_v2(kBytes, 176, height, 0, kShorts, kShorts, 0); }),
              height == 144);
  }
}

}  // namespace
}  // namespace orx::test
