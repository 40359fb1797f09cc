/*
 * Checks the argument lists that the scaling, remapping and clipped affine wrappers hand to the
 * DSP, and the points at which some of them decline. A wrapper is called with fake pointers and
 * small sizes inside sent, and the recorded arguments are compared with figures worked out by
 * hand. A buffer is generally followed by its length in elements, while the strides in the same
 * list stay in bytes. The last test leaves the limits on and sends cases from both sides of them
 * through expectLimits.
 */
#include "dsp/scaling.h"
#include "dsp/warping.h"
#include "tests/dsp/regular.h"

namespace orx::test {
namespace {

using Wire_scaling = OnDspWithLimits;

TEST_F(Wire_scaling, ScalersSendBothImagesAndSomeAStatusThatStartsAt0) {
  const auto src = fakePointer(), dst = fakePointer(1 << 20);
  EXPECT_EQ(sent([&] { orxScaleDownNNu8Qc(src, 10, 6, 0, dst, 4, 3, 8); }),
            (Arguments{src, 60, 10, 6, 0, dst, 24, 4, 3, 8, 0}));
  // Every full group of three becomes two: 9 x 6 shrinks to 6 x 4 = 24.
  EXPECT_EQ(sent([&] { orxScaleDown3To2u8Qc(src, 9, 6, 0, dst, 0); }), (Arguments{src, 54, 9, 6, 0, dst, 24, 0, 0}));
  // A width of 2 holds no full group of three, so the product is 0 and the length goes out as 1.
  EXPECT_EQ(sent([&] { orxScaleDown3To2u8Qc(src, 2, 6, 0, dst, 0); })[6], Argument(1));
  // Interleaved pixels have two bytes, which doubles both lengths: 120 and 24.
  EXPECT_EQ(sent([&] { orxScaleDownMNInterleaveu8Qc(src, 10, 6, 0, dst, 4, 3, 0); }),
            (Arguments{src, 120, 10, 6, 0, dst, 24, 4, 3, 0}));
  EXPECT_EQ(sent([&] { orxScaleDownu8_v2Qc(src, 10, 6, 16, dst, 4, 3, 0); }),
            (Arguments{src, 96, 10, 6, 16, dst, 12, 4, 3, 0}));
  // The v2 wrapper calls a remote function whose name carries no version.
  EXPECT_EQ(fakeDsp()->calls.back().function, "orvixdsp_orxScaleDownu8Q");
  // Odd sizes round up here: 11 x 7 gives 6 x 4 = 24, not 5 x 3.
  EXPECT_EQ(sent([&] { orxScaleDownBy2Gaussian5x5u8_v2Qc(src, 11, 7, 0, dst, 0); }),
            (Arguments{src, 77, 11, 7, 0, dst, 24, 0}));
}

// The maps have one float for each destination pixel, 4 x 3 = 12, while RGBA images count four
// bytes a pixel.
TEST_F(Wire_scaling, RemapsCountTheirMapsInFloats) {
  const auto src = fakePointer(), dst = fakePointer(1 << 20);
  const auto x = fakePointer<float>(2 << 20), y = fakePointer<float>(3 << 20);
  EXPECT_EQ(sent([&] { orxRemapRGBA8888NNu8Qc(src, 10, 6, 0, dst, 4, 3, 0, x, y, 0); }),
            (Arguments{src, 240, 10, 6, 0, dst, 48, 4, 3, 0, x, 12, y, 12, 0}));
  // The stride is divided before it is multiplied: 18 / 4 drops to 4 floats, times 3 rows is 12.
  // Dividing the product would give 13. Below, 22 gives 5 x 3 = 15 in the same way.
  EXPECT_EQ(sent([&] { orxRemapRGBA8888BLu8Qc(src, 10, 6, 0, dst, 4, 3, 0, x, y, 18); })[11], Argument(12));
  const WithoutLimits unlimited;
  EXPECT_EQ(
      sent([&] {
        orxRemapu8_v2Qc(src, 10, 6, 0, dst, 4, 3, 0, x, y, 22, ORVIX_INTERPOLATION_BILINEAR, ORVIX_BORDER_FILL, 7);
      }),
      (Arguments{src, 60, 10, 6, 0, dst, 12, 4, 3, 0, x, 15, y, 15, 22, ORVIX_INTERPOLATION_BILINEAR, ORVIX_BORDER_FILL,
                 7, 1}));
}

// The 2 x 3 matrix and the border each count 6 values, and a null border goes out with length 0.
TEST_F(Wire_scaling, WarpsSendTheirMatrixAndBorder) {
  const auto src = fakePointer(), dst = fakePointer(1 << 20);
  const auto matrix = fakePointer<float>(2 << 20);
  const auto border = fakePointer<uint32_t>(3 << 20);
  EXPECT_EQ(sent([&] { orxTransformAffineClippedu8Qc(src, 10, 6, 0, matrix, dst, 4, 3, 0, border); }),
            (Arguments{src, 60, 10, 6, 0, matrix, 6, dst, 12, 4, 3, 0, border, 6}));
  EXPECT_EQ(sent([&] { orxTransformAffineClippedu8Qc(src, 10, 6, 0, matrix, dst, 4, 3, 0, nullptr); }).back(),
            Argument(0));
  EXPECT_EQ(sent([&] { orx3ChannelTransformAffineClippedBCu8Qc(src, 10, 6, 0, matrix, dst, 4, 3, 0, border); }),
            (Arguments{src, 180, 10, 6, 0, matrix, 6, dst, 36, 4, 3, 0, border, 6}));

  const auto image = fakePointer(), target = fakePointer(1 << 20);
  const auto warped = fakePointer<uint16_t>(2 << 20);
  const auto dx = fakePointer<int16_t>(3 << 20), dy = fakePointer<int16_t>(4 << 20);
  const auto sums = fakePointer<float>(5 << 20);
  const auto count = fakePointer<uint32_t>(6 << 20);
  // The stride of 12 counts elements: dx and dy get 12 x 6 = 72 like the byte images, without
  // halving for int16_t. The three results share one array, hence the offsets 9 and 12.
  EXPECT_EQ(
      sent([&] { orxJacobianSE2f32Qc(image, warped, target, dx, dy, 10, 6, 12, sums, sums + 9, sums + 12, count); }),
      (Arguments{image, 72, warped, 12,   target, 72,       dx, 72,        dy, 72,
                 10,    6,  12,     sums, 9,      sums + 9, 3,  sums + 12, 1,  count}));
}

// The Gaussian halving and the affine warps go by size, and either image can pass the limit: a
// destination stride of 400 over 72 rows is 28800, and 5 x 5069 = 25345 is one above it. The remap
// goes by alignment: width 104 is a multiple of 8 and 100 is not, and a map 4 bytes off is
// declined, but a map stride of 5 is not.
TEST_F(Wire_scaling, StatusWrappersDeclineWhatTheDspCannotDo) {
  const auto src = fakePointer(), dst = fakePointer(1 << 20);
  const auto x = fakePointer<float>(2 << 20), y = fakePointer<float>(3 << 20);
  const auto m = fakePointer<float>(4 << 20);
  const auto bilinear = ORVIX_INTERPOLATION_BILINEAR;
  expectLimits({
      {"by 2, 176 x 144", [&] { return orxScaleDownBy2Gaussian3x3u8Qc(src, 176, 144, 0, dst, 0); }, false},
      {"by 2, 178 x 144", [&] { return orxScaleDownBy2Gaussian3x3u8Qc(src, 178, 144, 0, dst, 0); }, true},
      {"by 2, wide destination", [&] { return orxScaleDownBy2Gaussian3x3u8Qc(src, 176, 144, 0, dst, 400); }, true},
      {"affine, both 25344",
       [&] { return orxTransformAffineClippedu8_v2Qc(src, 176, 144, 0, m, dst, 176, 144, 0, nullptr, bilinear); },
       false},
      {"affine, source 25345",
       [&] { return orxTransformAffineClippedu8_v2Qc(src, 25345, 1, 0, m, dst, 1, 1, 0, nullptr, bilinear); }, true},
      {"affine 3, destination 25345",
       [&] {
         return orxTransformAffineClippedu8_v3Qc(src, 1, 1, 0, m, dst, 5, 5069, 0, nullptr, bilinear, ORVIX_BORDER_FILL,
                                                 0);
       },
       true},
      {"remap, width 100", [&] { return orxRemapu8Qc(src, 100, 6, 0, dst, 8, 3, 0, x, y, 0, bilinear); }, false},
      {"remap, width 104", [&] { return orxRemapu8Qc(src, 104, 6, 0, dst, 8, 3, 0, x, y, 0, bilinear); }, true},
      {"remap, map at 4", [&] { return orxRemapu8Qc(src, 104, 6, 0, dst, 8, 3, 0, x + 1, y, 0, bilinear); }, false},
      {"remap, map stride 5", [&] { return orxRemapu8Qc(src, 104, 6, 0, dst, 8, 3, 0, x, y, 5, bilinear); }, true},
  });
}

}  // namespace
}  // namespace orx::test
