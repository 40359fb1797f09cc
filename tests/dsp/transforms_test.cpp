/*
 * Checks which arguments the transforms send to the DSP and which images they keep away from it.
 * The pointers are fake, so only the recorded lists and the choice of processor count, not pixels.
 * Strides are in bytes with 0 for dense rows, while the lengths sent are in elements.
 */
#include "catalogue/transforms.h"
#include "dsp/transforms.h"
#include "tests/dsp/regular.h"

namespace orx::test {
namespace {

using Wire_transforms = OnDspWithLimits;

TEST_F(Wire_transforms, LengthsCountElementsOfEachBuffersType) {
  const auto u8 = fakePointer(), u8out = fakePointer(1 << 20);
  const auto s16 = fakePointer<int16_t>(2 << 20), s16out = fakePointer<int16_t>(3 << 20);
  EXPECT_EQ(sent([&] { orxDWTHaarTransposeu8Qc(u8, 64, 48, 0, s16, 0); }),
            (Arguments{u8, 3072, 64, 48, 0, s16, 3072, 0}));
  // The output is transposed, so it has 64 rows of 48 values. A stride of 100 bytes is 50
  // elements, and 50 * 64 = 3200.
  EXPECT_EQ(sent([&] { orxDWTHaarTransposeu8Qc(u8, 64, 48, 0, s16, 100); })[6], Argument(3200));
  EXPECT_EQ(sent([&] { orxIDWTHaars16Qc(s16, 64, 64, 130, u8out, 0); }),
            (Arguments{s16, 4160, 64, 64, 130, u8out, 4096, 0}));
  EXPECT_EQ(sent([&] { orxIDWT53TabTransposes16Qc(s16, 10, 4, 0, s16out, 0); }),
            (Arguments{s16, 40, 10, 4, 0, s16out, 40, 0}));
  EXPECT_EQ(sent([&] { orxIDCTs16Qc(s16, 16, 8, 40, u8out, 0); }), (Arguments{s16, 160, 16, 8, 40, u8out, 128, 0}));
  EXPECT_EQ(sent([&] { orxEdgeWeightings16Qc(s16, 64, 64, 0, 1, 2, 3, 4, 5); }),
            (Arguments{s16, 4096, 64, 64, 0, 1, 2, 3, 4, 5}));
}

TEST_F(Wire_transforms, TheDctWritesWholeBlocks) {
  const auto src = fakePointer();
  const auto dst = fakePointer<int16_t>(1 << 20);
  // Both sides are rounded up to multiples of 8 for the output only: 10 x 9 reads 90 pixels and
  // writes 16 * 16 = 256 coefficients.
  EXPECT_EQ(sent([&] { orxDCTu8Qc(src, 10, 9, 0, dst, 0); }), (Arguments{src, 90, 10, 9, 0, dst, 256, 0}));
  EXPECT_EQ(sent([&] { orxDCTu8Qc(src, 16, 8, 20, dst, 40); }), (Arguments{src, 160, 16, 8, 20, dst, 160, 40}));
}

TEST_F(Wire_transforms, FourierTransformsSendTheirSpectrumsLayout) {
  const auto u8 = fakePointer(), out = fakePointer(1 << 20);
  const auto f = fakePointer<float>(2 << 20);
  EXPECT_EQ(sent([&] { orxFFTu8Qc(u8, 256, 128, 0, f, 0); }), (Arguments{u8, 32768, 256, 128, 0, f, 65536, 0, 1}));
  // The inverse reads the half spectrum only: rows 0 to height / 2.
  EXPECT_EQ(sent([&] { orxIFFTf32Qc(f, 128, 64, 0, out, 0); }), (Arguments{f, 4224, 128, 64, 0, out, 4096, 0, 1}));
  // An image of one row is too small for the DSP, so the limits are lifted from here to the end of
  // the test. Row 0 alone is read: 1024 / 4 = 256 floats.
  const WithoutLimits unlimited;
  EXPECT_EQ(sent([&] { orxIFFTf32Qc(f, 128, 1, 1024, out, 72); }), (Arguments{f, 256, 128, 1, 1024, out, 72, 72, 1}));
}

TEST_F(Wire_transforms, FourierTransformsDeclineSmallOrUnalignedImages) {
  const auto u8 = fakePointer(), out = fakePointer(1 << 20);
  const auto f = fakePointer<float>(2 << 20);
  // The flag says whether the call may go to the DSP. The inverse goes by area, not height: 128 *
  // 32 = 4096 is too few, while 6337 * 1 is enough.
  expectLimits({
      {"forward 256 x 64", [&] { return orxFFTu8Qc(u8, 256, 64, 0, f, 0); }, false},
      {"forward 256 x 128", [&] { return orxFFTu8Qc(u8, 256, 128, 0, f, 0); }, true},
      {"forward, stride 260", [&] { return orxFFTu8Qc(u8, 256, 128, 260, f, 0); }, false},
      {"forward, src at 4", [&] { return orxFFTu8Qc(u8 + 4, 256, 128, 0, f, 0); }, false},
      {"inverse 128 x 32", [&] { return orxIFFTf32Qc(f, 128, 32, 0, out, 0); }, false},
      {"inverse 128 x 64", [&] { return orxIFFTf32Qc(f, 128, 64, 0, out, 0); }, true},
      {"inverse 6337 x 1", [&] { return orxIFFTf32Qc(f, 6337, 1, 0, out, 0); }, true},
      {"inverse, dst at 4", [&] { return orxIFFTf32Qc(f, 128, 64, 0, out + 4, 0); }, false},
      {"inverse, stride 68", [&] { return orxIFFTf32Qc(f, 128, 64, 0, out, 68); }, false},
  });
}

}  // namespace
}  // namespace orx::test
