/*
 * Calls the smoothing stubs on made-up pointers and compares the argument list that the fake DSP
 * receives. Each image pointer is followed by its length in elements, and a stride of 0 is sent
 * unchanged although the length is worked out from packed rows. An empty list means that the stub
 * sent nothing.
 */
#include "dsp/smoothing.h"

#include "tests/dsp/on_dsp.h"

namespace orx::test {
namespace {

using Wire_smoothing = OnDsp;

TEST_F(Wire_smoothing, LengthsCountElementsOfWholeRows) {
  const auto src = fakePointer(), dst = fakePointer(64);
  EXPECT_EQ(sent([&] { orxFilterMedian3x3u8Qc(src, 10, 4, 0, dst, 16); }), (Arguments{src, 40, 10, 4, 0, dst, 64, 16}));
  EXPECT_EQ(sent([&] { orxFilterGaussian3x3u8_v3Qc(src, 176, 144, 177, dst, 0, ORVIX_BORDER_FILL, 200); }),
            (Arguments{src, 25488, 176, 144, 177, dst, 25344, 0, 1, 200, 1}));

  // The 25-byte stride holds 12 whole int16_t, so 4 rows give 48 elements, not 50.
  const auto src16 = fakePointer<int16_t>(), dst16 = fakePointer<int16_t>(64);
  EXPECT_EQ(sent([&] { orxFilterMedianMxNs16Qc(src16, 10, 4, 25, 3, 5, dst16, 0); }),
            (Arguments{src16, 48, 10, 4, 25, 3, 5, dst16, 40, 0, 1}));
}

TEST_F(Wire_smoothing, TheFloatBoxFilterSaysWhetherItWorksInPlace) {
  const auto a = fakePointer<float>(), b = fakePointer<float>(64);
  EXPECT_EQ(sent([&] { orxBoxFilterNxNf32Qc(a, 10, 2, 48, 3, a, 48); }),
            (Arguments{a, 24, 10, 2, 48, 3, a, 24, 48, 1}));
  // The flag needs equal strides as well as equal pointers: 0 and 48 differ, so it is 0.
  EXPECT_EQ(sent([&] { orxBoxFilterNxNf32Qc(a, 10, 2, 48, 3, a, 0); }).back(), Argument(0));
  EXPECT_EQ(sent([&] { orxBoxFilterNxNf32Qc(a, 10, 2, 48, 3, b, 48); }).back(), Argument(0));
}

TEST_F(Wire_smoothing, SmallImagesAreDeclined) {
  for (const auto stub : {orxFilterMedian3x3u8_v3Qc, orxFilterGaussian3x3u8_v3Qc, orxBoxFilter3x3u8_v2Qc}) {
    const auto declined = [&](uint32_t width, uint32_t dstStride) {
      return sent([&] { stub(fakePointer(), width, 144, 0, fakePointer(), dstStride, ORVIX_BORDER_FILL, 0); }).empty();
    };
    // At 176 x 144 a destination stride of 180 is enough to have the call sent, as is one more
    // column.
    EXPECT_TRUE(declined(176, 0));
    EXPECT_FALSE(declined(177, 0));
    EXPECT_FALSE(declined(176, 180));
  }
}

}  // namespace
}  // namespace orx::test
