/*
 * Checks what the statistics stubs put on the wire, and when they put nothing there. Lengths are
 * compared first, on small made-up buffers, since each kind of output counts its elements
 * differently. The later tests cover calls that must not reach the DSP: a length that does not
 * fit, and sizes that the status wrappers turn down. The fixture keeps the size limits in force,
 * so a test that sends tiny images through those wrappers has to lift them itself.
 */
#include "catalogue/statistics.h"
#include "dsp/statistics.h"
#include "tests/dsp/regular.h"

namespace orx::test {
namespace {

using Wire_statistics = OnDspWithLimits;

TEST_F(Wire_statistics, IntegralsCountTheirBorderRowAndColumn) {
  const auto src = fakePointer();
  const auto dst = fakePointer<int32_t>(1 << 20);
  // The output has one more row and column than the image: 11 * 7 = 77.
  EXPECT_EQ(sent([&] { orxTiltedIntegralsu8s32Qc(src, 10, 6, 0, dst, 0); }),
            (Arguments{src, 60, 10, 6, 0, dst, 77, 0}));
  EXPECT_EQ(fakeDsp()->calls.back().function, "orvixdsp_orxTiltedIntegralsu8s32Q");
  // A stride of 400 bytes is 100 int32_t, and 7 rows make 700.
  EXPECT_EQ(sent([&] { orxTiltedIntegralsu8s32Qc(src, 10, 6, 0, dst, 400); })[6], Argument(700));

  const auto y = fakePointer<uint32_t>(2 << 20), cb = fakePointer<uint32_t>(3 << 20),
             cr = fakePointer<uint32_t>(4 << 20);
  // These two outputs have no border: 48 / 4 = 12 elements times 6 rows is 72, and the packed
  // 64-bit one is 10 * 6 = 60.
  EXPECT_EQ(sent([&] { orxIntegrateImageu8u64Qc(src, 10, 6, 0, y, fakePointer<uint64_t>(5 << 20), 48, 0); }),
            (Arguments{src, 60, 10, 6, 0, y, 72, fakePointer<uint64_t>(5 << 20), 60, 48, 0}));

  // The chroma plane has height / 2 rows of pairs.
  const auto chroma = fakePointer(6 << 20);
  // Height 7 leaves 3 chroma rows, so 10 * 3 = 30 bytes go in. Luma sums take 11 * 8 = 88
  // elements. Each chroma sum has 5 + 1 columns and 3 + 1 rows, 24 packed, while cr's stride of 28
  // bytes makes it 7 * 4 = 28.
  EXPECT_EQ(sent([&] { orxIntegrateImageYCbCr420PseudoPlanaru8Qc(src, chroma, 10, 7, 0, 0, y, cb, cr, 0, 0, 28); }),
            (Arguments{src, 70, chroma, 30, 10, 7, 0, 0, y, 88, cb, 24, cr, 28, 0, 0, 28}));
  EXPECT_EQ(sent([&] { orxIntegrateImageYCbCr420PseudoPlanaru8Qc(src, chroma, 10, 8, 12, 16, y, cb, cr, 48, 0, 0); }),
            (Arguments{src, 96, chroma, 64, 10, 8, 12, 16, y, 108, cb, 30, cr, 30, 48, 0, 0}));

  const auto mask = fakePointer(7 << 20);
  // One set of strides serves both groups of integrals: cb's 32 bytes give 8 * 4 = 32 elements in
  // each. The mask counts its own 3 rows of stride 8, which is 24.
  EXPECT_EQ(sent([&] {
              orxFindForegroundIntegrateImageYCbCr420u32Qc(y, cb, cr, y, cb, cr, 10, 7, 0, 32, 0, mask, 5, 3, 8, 1.5f);
            }),
            (Arguments{y, 88, cb, 32, cr, 24, y, 88, cb, 32, cr, 24, 10, 7, 0, 32, 0, mask, 24, 5, 3, 8, 1.5}));
}

TEST_F(Wire_statistics, DifferencesAndHistogramsCountEachBuffersType) {
  const auto a = fakePointer(), b = fakePointer(1 << 20);
  const auto f = fakePointer<float>(2 << 20);
  EXPECT_EQ(sent([&] { orxImageDiffu8f32Qc(a, b, 640, 3, 640, f, 2560); }),
            (Arguments{a, 1920, b, 1920, 640, 3, 640, f, 1920, 2560}));
  const auto s = fakePointer<int16_t>();
  EXPECT_EQ(sent([&] { orxImageDiffs16Qc(s, s + 64, 10, 3, 0, s + 128, 24); }),
            (Arguments{s, 30, s + 64, 30, 10, 3, 0, s + 128, 36, 24}));
  // The histogram's length is the product of its three counts, 59 * 2 * 3 = 354, and does not
  // depend on the image.
  EXPECT_EQ(sent([&] { orxImageSpatialHistogramu8Qc(a, 10, 3, 0, 59, 2, 3, f); }),
            (Arguments{a, 30, 10, 3, 0, 59, 2, 3, f, 354}));
  // Stays in force to the end of the test, so it covers the 10 x 3 box calls below too.
  const WithoutLimits unlimited;
  EXPECT_EQ(sent([&] { orxImageSpatialHistogramu8_v2Qc(a, 10, 3, 0, 59, 2, 3, f, 0.5f); }),
            (Arguments{a, 30, 10, 3, 0, 59, 2, 3, f, 354, 0.5, 1}));
  // The box normalisations' status starts at 1: failure, unless the DSP says otherwise.
  EXPECT_EQ(sent([&] { orxNormalizeLocalBoxf32Qc(f, 10, 3, 48, 3, 3, 1, f, 0); }),
            (Arguments{f, 36, 10, 3, 48, 3, 3, 1, f, 30, 0, 1}));
  EXPECT_EQ(
      sent([&] { EXPECT_EQ(orxNormalizeLocalBoxu8Qc(a, 10, 3, 0, 3, 3, 0, fakePointer<int8_t>(), 0), 1); }).back(),
      Argument(1));
}

// The bin count is 65536 * 65536 * 2 = 2^33, which would wrap to 0 in 32 bits. The stub has to
// notice this before it sends anything, and run the CPU's function exactly once.
TEST_F(Wire_statistics, AHistogramTooLargeForItsLengthStaysOnTheCpu) {
  const CountedFallBack<slot::ImageSpatialHistogramu8> cpu;
  EXPECT_TRUE(sent([] {
                orxImageSpatialHistogramu8Qc(fakePointer(), 10, 3, 0, 65536, 65536, 2, fakePointer<float>());
              }).empty());
  EXPECT_EQ(cpu.calls, 1);
}

TEST_F(Wire_statistics, StatusWrappersDeclineWhatTheDspCannotDo) {
  const auto a = fakePointer(), odd = a + 1;
  const auto f = fakePointer<float>(1 << 20);
  const auto s8 = fakePointer<int8_t>(2 << 20);
  // The flag says whether the call is sent. 176 x 144 is too small, but one more row, a histogram
  // stride of 177 or 6400 * 2 * 2 = 25600 bins changes that. For the box a larger stride does not
  // help, and a box that spans the full width or height is turned down even at 177 columns. Two of
  // the accepted calls start at an odd address.
  expectLimits({
      {"histogram 176 x 144, 236 bins", [&] { return orxImageSpatialHistogramu8_v2Qc(a, 176, 144, 0, 59, 2, 2, f, 1); },
       false},
      {"histogram 176 x 145", [&] { return orxImageSpatialHistogramu8_v2Qc(a, 176, 145, 0, 59, 2, 2, f, 1); }, true},
      {"histogram, 25600 bins", [&] { return orxImageSpatialHistogramu8_v2Qc(a, 176, 144, 0, 6400, 2, 2, f, 1); },
       true},
      {"histogram, stride 177", [&] { return orxImageSpatialHistogramu8_v2Qc(odd, 176, 144, 177, 59, 2, 2, f, 1); },
       true},
      {"box 176 x 144", [&] { return orxNormalizeLocalBoxu8Qc(a, 176, 144, 0, 11, 11, 0, s8, 0); }, false},
      {"box 177 x 144", [&] { return orxNormalizeLocalBoxu8Qc(odd, 177, 144, 0, 11, 11, 0, s8, 0); }, true},
      {"box as wide as the image", [&] { return orxNormalizeLocalBoxu8Qc(a, 177, 144, 0, 177, 11, 0, s8, 0); }, false},
      {"box as high as the image", [&] { return orxNormalizeLocalBoxf32Qc(f, 177, 144, 0, 3, 144, 0, f, 0); }, false},
      {"box f32 177 x 144", [&] { return orxNormalizeLocalBoxf32Qc(f, 177, 144, 9000, 3, 3, 0, f, 0); }, true},
      {"box 176 x 144, large stride", [&] { return orxNormalizeLocalBoxu8Qc(a, 176, 144, 4096, 3, 3, 0, s8, 0); },
       false},
  });
}

}  // namespace
}  // namespace orx::test
