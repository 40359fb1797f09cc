// The filters, edges and features whose wrappers are generated.
#include "catalogue/features.h"
#include "catalogue/edges.h"
#include "dsp/convolution.h"
#include "dsp/correlation.h"
#include "dsp/edges.h"
#include "dsp/features.h"
#include "dsp/threshold.h"
#include "tests/dsp/regular.h"

namespace orx::test {
namespace {

using Wire_features = OnDspWithLimits;

TEST_F(Wire_features, FastCornersSendTheirListsAndTheSuppressionsBufferOnlyWhenItIsUsed) {
  const auto src = fakePointer(), mask = fakePointer(1 << 20);
  const auto xy = fakePointer<uint32_t>(2 << 20), scores = fakePointer<uint32_t>(3 << 20);
  const auto count = fakePointer<uint32_t>(4 << 20), temp = fakePointer<uint32_t>(5 << 20);
  EXPECT_EQ(sent([&] { orxCornerFast10Scoreu8Qc(src, 10, 8, 0, 20, 3, xy, scores, 50, count, 0, temp); }),
            (Arguments{src, 80, 10, 8, 0, 20, 3, xy, 100, scores, 50, 50, count, 0, nullptr, 0}));
  // As much of the buffer as the suppression can use: rows below height - 3 hold no corner.
  EXPECT_EQ(sent([&] { orxCornerFast10Scoreu8Qc(src, 640, 480, 0, 20, 3, xy, scores, 1000, count, 1, temp); }),
            (Arguments{src, 307200, 640, 480, 0, 20, 3, xy, 2000, scores, 1000, 1000, count, 1, temp, 3477}));
  EXPECT_EQ(
      sent([&] { orxCornerFast10InMaskScoreu8Qc(src, 10, 2, 0, 20, 3, xy, scores, 5, count, mask, 20, 10, 1, temp); }),
      (Arguments{src, 20, 10, 2, 0, 20, 3, xy, 10, scores, 5, 5, count, mask, 30, 20, 10, 1, temp, 15}));
  EXPECT_EQ(sent([&] { orxCornerFast10InMasku8Qc(src, 10, 8, 12, -1, 3, xy, 7, count, mask, 20, 10); }),
            (Arguments{src, 96, 10, 8, 12, -1, 3, xy, 14, 7, count, mask, 30, 20, 10}));
}

TEST_F(Wire_features, GradientsLeaveOutTheirBorderWithoutUnderflow) {
  const auto src = fakePointer();
  const auto out = fakePointer<int16_t>(1 << 20), dy = fakePointer<int16_t>(2 << 20);
  EXPECT_EQ(sent([&] { orxImageGradientScharrInterleaveds16Qc(src, 100, 50, 0, out, 0); }),
            (Arguments{src, 5000, 100, 50, 0, out, 196 * 48, 0}));
  EXPECT_EQ(sent([&] { orxImageGradientSobelInterleaveds16_v3Qc(src, 100, 50, 0, out, 400); })[6], Argument(9600));
  EXPECT_EQ(sent([&] { orxImageGradientSobelPlanars16_v3Qc(src, 10, 5, 0, out, dy, 24); }),
            (Arguments{src, 50, 10, 5, 0, out, 60, dy, 60, 24}));

  const CountedFallBack<slot::ImageGradientScharrInterleaveds16> cpu;
  EXPECT_TRUE(sent([&] { orxImageGradientScharrInterleaveds16Qc(src, 100, 1, 0, out, 0); }).empty());
  EXPECT_EQ(cpu.calls, 1);
  // A width of 1 has no output row that a stride can hold, so the entry point refuses it, and the stub too.
  log.take();
  EXPECT_TRUE(sent([&] { orxImageGradientScharrInterleaveds16Qc(src, 1, 50, 0, out, 0); }).empty());
  EXPECT_EQ(cpu.calls, 1);
  EXPECT_EQ(log.take().size(), 1u);
}

TEST_F(Wire_features, EdgePixelsCoverTheRegionWithinItsMargins) {
  const auto gradients = fakePointer<int16_t>();
  const auto magnitudes = fakePointer<uint32_t>(1 << 20), count = fakePointer<uint32_t>(2 << 20);
  const auto points = fakePointer<uint32_t>(3 << 20);
  EXPECT_EQ(sent([&] {
              orxImageDetectEdgePixelsu8Qc(gradients, magnitudes, 100, 0, 1, 50, 30, 4, 100, count, points, 9.5f);
            }),
            (Arguments{gradients, 6506, magnitudes, 3253, 100, 0, 1, 50, 30, 4, 100, count, points, 200, 9.5}));
  EXPECT_EQ(sent([&] {
              orxImageDetectEdgePixelsu8Qc(gradients, magnitudes, 100, 5, 7, 50, 30, 4, 1000, count, points, 9.5f);
            }),
            (Arguments{gradients, 7512, magnitudes, 3756, 100, 5, 7, 50, 30, 4, 1000, count, points, 512, 9.5}));
}

TEST_F(Wire_features, FiltersAndSearchesSendTheirParametersInTheirOrder) {
  const auto src = fakePointer(), dst = fakePointer(1 << 20);
  const auto s16 = fakePointer<int16_t>(2 << 20), s16b = fakePointer<int16_t>(3 << 20);
  const auto s32 = fakePointer<int32_t>(4 << 20);
  EXPECT_EQ(sent([&] { orxConvValids16Qc(s16, 64, 48, 0, s16b, 5, 3, 12, s32, 0); }),
            (Arguments{s16, 3072, 64, 48, 0, s16b, 18, 5, 3, 12, s32, 2760, 0}));
  EXPECT_EQ(sent([&] { orxFilterThresholdOtsuu8Qc(src, 10, 4, 0, dst, 12, 1); }),
            (Arguments{src, 40, 10, 4, 0, dst, 48, 12, 1}));

  const auto f = fakePointer<float>(5 << 20);
  const auto n = fakePointer<uint32_t>(6 << 20);
  const WithoutLimits unlimited;
  EXPECT_EQ(sent([&] { orxFindMultipleMaximau8Qc(src, 10, 4, 0, f, f + 2, 3, 7, 5, f + 4, n, 0.5f); }),
            (Arguments{src, 40, 10, 4, 0, f, 2, f + 2, 2, 3, 7, 5, f + 4, 7, n, 0.5, 1}));
  EXPECT_EQ(sent([&] { orxCornerRefineSubPixu8Qc(src, 10, 4, 0, 2, 3, 9, 0.25f, n, 6, f); }),
            (Arguments{src, 40, 10, 4, 0, 2, 3, 9, 0.25, n, 12, 6, f, 12, 1}));
  // Its result word starts at 0, the value returned when the DSP leaves it alone.
  EXPECT_EQ(sent([&] { EXPECT_EQ(orxLocalHarrisMaxu8Qc(src, 10, 4, 0, 5, 2, n, n + 1, n + 2), 0u); }),
            (Arguments{src, 40, 10, 4, 0, 5, 2, n, n + 1, n + 2, 0}));
}

TEST_F(Wire_features, StatusWrappersDeclineWhatTheDspCannotDo) {
  const auto src = fakePointer(), odd = src + 1;
  const auto k = fakePointer<int16_t>(1 << 20), d = fakePointer<int16_t>(2 << 20);
  const auto f = fakePointer<float>(3 << 20);
  const auto n = fakePointer<uint32_t>(4 << 20);
  const auto sym = static_cast<orxKernelSymmetry>(0);
  const auto region = static_cast<orxFilterRegion>(0);
  expectLimits({
      {"maxima 176 x 144", [&] { return orxFindMultipleMaximau8Qc(src, 176, 144, 0, f, f, 3, 7, 5, f, n, 0); }, false},
      {"maxima 176 x 145", [&] { return orxFindMultipleMaximau8Qc(odd, 176, 145, 7, f, f, 3, 7, 5, f, n, 0); }, true},
      {"separable, packed 176 x 144",
       [&] {
         return orxFilterConvSepMxNs16Qc(src, 176, 144, 0, k, 3, sym, k, 3, sym, d, 0, ORVIX_BORDER_FILL, 0, region);
       },
       false},
      {"separable, destination stride 400",
       [&] {
         return orxFilterConvSepMxNs16Qc(src, 176, 144, 0, k, 3, sym, k, 3, sym, d, 400, ORVIX_BORDER_FILL, 0, region);
       },
       true},
      {"separable, source stride 177",
       [&] {
         return orxFilterConvSepMxNs16Qc(src, 176, 144, 177, k, 3, sym, k, 3, sym, d, 0, ORVIX_BORDER_FILL, 0, region);
       },
       true},
  });
  EXPECT_EQ(
      sent([&] {
        orxFilterConvSepMxNs16Qc(src, 176, 144, 0, k, 5, sym, k, 3, sym, d, 400, ORVIX_BORDER_FILL, 9, region);
      }),
      (Arguments{src, 25344, 176, 144, 0, k, 5, 5, sym, k, 3, 3, sym, d, 28800, 400, ORVIX_BORDER_FILL, 9, region, 1}));
}

}  // namespace
}  // namespace orx::test
