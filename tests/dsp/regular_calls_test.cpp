// Argument lists and limits of the older generated wrappers, with the figures worked out by hand.
#include "catalogue/features.h"
#include "dsp/arithmetic.h"
#include "dsp/bilateral.h"
#include "dsp/colour.h"
#include "dsp/correlation.h"
#include "dsp/edges.h"
#include "dsp/features.h"
#include "dsp/layout.h"
#include "dsp/learning.h"
#include "dsp/matching.h"
#include "dsp/morphology.h"
#include "dsp/scaling.h"
#include "dsp/statistics.h"
#include "dsp/threshold.h"
#include "dsp/tracking.h"
#include "dsp/warping.h"
#include "tests/dsp/regular.h"

namespace orx::test {
namespace {

using Calls_edges = OnDspWithLimits;

// Strides are in bytes but lengths count int16_t elements: a gradient stride of 24 over 4 rows is
// 96 bytes, so 48 elements. A null plane goes out as a null pointer with length 0, and the other
// plane keeps its full length.
TEST_F(Calls_edges, AMissingGradientPlaneTravelsEmpty) {
  const WithoutLimits unlimited;
  const auto src = fakePointer();
  const auto dx = fakePointer<int16_t>(1 << 20);
  EXPECT_EQ(sent([&] { orxFilterSobel3x3u8s16Qc(src, 10, 4, 16, dx, nullptr, 24, ORVIX_BORDER_FILL, 9); }),
            (Arguments{src, 64, 10, 4, 16, dx, 48, nullptr, 0, 24, ORVIX_BORDER_FILL, 9, 1}));
  // A stride of 0 means packed rows. The source then counts 10 x 4 = 40 bytes and the gradient 40
  // elements, while the stride itself still travels as 0.
  EXPECT_EQ(sent([&] { orxFilterSobel3x3u8s16Qc(src, 10, 4, 0, nullptr, dx, 0, ORVIX_BORDER_FILL, 9); }),
            (Arguments{src, 40, 10, 4, 0, nullptr, 0, dx, 40, 0, ORVIX_BORDER_FILL, 9, 1}));
  // With both planes null the wrapper answers 1 by itself and makes no remote call.
  EXPECT_TRUE(sent([&] {
                EXPECT_EQ(orxFilterSobel3x3u8s16Qc(src, 10, 4, 0, nullptr, nullptr, 0, ORVIX_BORDER_FILL, 9), 1);
              }).empty());
}

// The interleaved gradients hold an x and a y value for each inner pixel: (10 - 2) x (10 - 2) x 2
// = 128. The planar ones count the whole image, 10 x 10 = 100 for each plane.
TEST_F(Calls_edges, InterleavedGradientsLeaveOutTheBorder) {
  const auto src = fakePointer();
  const auto s16 = fakePointer<int16_t>(1 << 20);
  const auto f32 = fakePointer<float>(2 << 20);
  const auto dy = fakePointer<float>(3 << 20);
  EXPECT_EQ(sent([&] { orxImageGradientInterleaveds16Qc(src, 10, 10, 0, s16, 0); }),
            (Arguments{src, 100, 10, 10, 0, s16, 128, 0}));
  // Index 6 is the length of the gradient buffer. A stride of 64 bytes holds 32 int16_t values,
  // and the 8 inner rows make 256.
  EXPECT_EQ(sent([&] { orxImageGradientSobelInterleaveds16Qc(src, 10, 10, 0, s16, 64); })[6], Argument(256));
  EXPECT_EQ(sent([&] { orxImageGradientSobelPlanarf32Qc(src, 10, 10, 0, f32, dy, 0); }),
            (Arguments{src, 100, 10, 10, 0, f32, 100, dy, 100, 0}));
  // 40 bytes are 10 floats, so the explicit stride gives the same 100 as the packed default.
  EXPECT_EQ(sent([&] { orxImageGradientSobelPlanarf32Qc(src, 10, 10, 0, f32, dy, 40); })[6], Argument(100));
  // The Canny gradients halve the product, not the stride.
  const auto dst = fakePointer(4 << 20);
  const auto gy = fakePointer<int16_t>(5 << 20);
  // The odd stride tells the two roundings apart: 21 x 5 = 105 halves to 52, while halving the
  // stride first would give 10 x 5 = 50.
  EXPECT_EQ(sent([&] { orxFilterCanny3x3u8_v3Qc(src, 10, 5, 0, dst, 0, s16, gy, 21, 10, 20); }),
            (Arguments{src, 50, 10, 5, 0, dst, 50, 0, s16, 52, gy, 52, 21, 10, 20}));
}

// The two sizes decline for different reasons. The 3x3 filter sends even a 16 x 4 image when it is
// aligned, and declines a source 4 bytes off or a stride of 12. The 5x5 filter goes by area: 176 x
// 144 = 25344 is still declined, and 176 x 145 = 25520 is sent although its source is 4 bytes off
// and its strides are odd.
TEST_F(Calls_edges, SobelFiltersDeclineWhatTheDspCannotDo) {
  const auto src = fakePointer(), odd = src + 4;
  const auto dx = fakePointer<int16_t>(1 << 20);
  const auto dy = fakePointer<int16_t>(2 << 20);
  expectLimits({
      {"3x3, aligned", [&] { return orxFilterSobel3x3u8s16Qc(src, 16, 4, 16, dx, dy, 32, ORVIX_BORDER_FILL, 0); },
       true},
      {"3x3, src at 4", [&] { return orxFilterSobel3x3u8s16Qc(odd, 16, 4, 16, dx, dy, 32, ORVIX_BORDER_FILL, 0); },
       false},
      {"3x3, stride 12", [&] { return orxFilterSobel3x3u8s16Qc(src, 6, 4, 16, dx, dy, 12, ORVIX_BORDER_FILL, 0); },
       false},
      {"5x5, 176 x 144", [&] { return orxFilterSobel5x5u8s16Qc(src, 176, 144, 0, dx, dy, 0, ORVIX_BORDER_FILL, 0); },
       false},
      {"5x5, 176 x 145", [&] { return orxFilterSobel5x5u8s16Qc(odd, 176, 145, 3, dx, dy, 7, ORVIX_BORDER_FILL, 0); },
       true},
  });
}

using Calls_features = OnDspWithLimits;

// Corner buffers are sized from the capacity that the caller gives, not from a number of corners
// found. Each corner takes two words in xy, so a capacity of 7 sends 14.
TEST_F(Calls_features, Fast9SendsItsMaskAndItsSuppressionBuffer) {
  const auto src = fakePointer();
  const auto mask = fakePointer(1 << 20);
  const auto xy = fakePointer<uint32_t>(2 << 20);
  const auto scores = fakePointer<uint32_t>(3 << 20);
  const auto count = fakePointer<uint32_t>(4 << 20);
  const auto temp = fakePointer<uint32_t>(5 << 20);
  // The mask length of 10 is what 5 rows of 13 bits take when each row is rounded up to 2 bytes.
  EXPECT_EQ(sent([&] { orxCornerFast9InMasku8Qc(src, 10, 8, 0, 20, 3, xy, 7, count, mask, 13, 5); }),
            (Arguments{src, 80, 10, 8, 0, 20, 3, xy, 14, 7, count, mask, 10, 13, 5}));
  // With suppression off (the 0 after count) the scratch buffer is replaced by null and length 0,
  // even though the caller passed one. The scores take one word for each of the 50 corners, xy
  // takes 100.
  EXPECT_EQ(sent([&] { orxCornerFast9Scoreu8_v2Qc(src, 10, 8, 0, 20, 3, xy, scores, 50, count, 0, temp); }),
            (Arguments{src, 80, 10, 8, 0, 20, 3, xy, 100, scores, 50, 50, count, 0, nullptr, 0}));
  // 3 x 1000 + 480 - 3: the last three rows hold no corner, and callers provide no more.
  EXPECT_EQ(sent([&] { orxCornerFast9Scoreu8_v2Qc(src, 640, 480, 0, 20, 3, xy, scores, 1000, count, 1, temp); })[15],
            Argument(3477));
  // An image of fewer than three rows adds nothing to 3 x 5 = 15. In unsigned arithmetic 2 - 3
  // would wrap to a huge length, so the row term has to stop at 0.
  EXPECT_EQ(sent([&] { orxCornerFast9Scoreu8_v2Qc(src, 10, 2, 0, 20, 3, xy, scores, 5, count, 1, temp); })[15],
            Argument(15));
}

// A remote call that fails is repeated on the CPU, and the CPU function must see the same choice
// that the DSP was given: suppression off and no buffer, whatever the caller passed.
TEST_F(Calls_features, Fast9FallsBackWithoutTheBufferItDidNotSend) {
  static uint32_t suppressing;
  static const uint32_t* buffer;
  const Override cpu(
      slot::CornerFast9Scoreu8_v2::kId.entry(ORX_IMPL_NEON),
      reinterpret_cast<AnyFunction>(+[](const uint8_t*, uint32_t, uint32_t, uint32_t, int32_t, uint32_t, uint32_t*,
                                        uint32_t*, uint32_t, uint32_t*, uint32_t nmsEnabled, uint32_t* tempBuf) {
        suppressing = nmsEnabled;
        buffer = tempBuf;
      }));
  const auto temp = fakePointer<uint32_t>(5 << 20);
  fakeDsp()->answers = {7};
  suppressing = 9;
  buffer = temp;
  orxCornerFast9Scoreu8_v2Qc(fakePointer(), 10, 8, 0, 20, 3, fakePointer<uint32_t>(), fakePointer<uint32_t>(), 5,
                             fakePointer<uint32_t>(), 0, temp);
  EXPECT_EQ(suppressing, 0u);
  EXPECT_EQ(buffer, nullptr);
}

// The image is only 10 x 10, so the corner buffer decides. At two words a corner, 12672 corners
// make 25344 words, which is still declined, and 12673 make 25346, which is sent.
TEST_F(Calls_features, HarrisScoresGoToTheDspWhenAnyBufferIsLarge) {
  const auto src = fakePointer();
  const auto xy = fakePointer<uint32_t>(1 << 20), n = fakePointer<uint32_t>(2 << 20);
  const auto response = fakePointer<float>(3 << 20);
  const auto score = [&](uint32_t capacity) {
    // The inner lambda copies what it uses: capacity is gone by the time expectLimits makes the
    // call.
    return [=] { return orxCornerHarrisScoreu8Qc(src, 10, 10, 0, response, 0, xy, capacity, n, 3, 3, 1, 0, 0, 0, 0); };
  };
  expectLimits({{"12672 corners", score(12672), false}, {"12673 corners", score(12673), true}});
}

using Calls_correlation = OnDspWithLimits;

// The scratch image takes its length from the source and not from the destination, so the two
// strides are set one at a time to tell them apart.
TEST_F(Calls_correlation, SeparableKernelsAndTheirScratchImage) {
  const auto kernel = fakePointer<int16_t>();
  const auto src = fakePointer<int16_t>(1 << 20);
  const auto tmp = fakePointer<int16_t>(2 << 20);
  const auto dst = fakePointer<int16_t>(3 << 20);
  // The destination stride of 40 bytes over 4 rows gives 80 elements of int16_t. The source and
  // the scratch image are packed and stay at 40.
  EXPECT_EQ(sent([&] { orxFilterCorrSep11x11s16Qc(kernel, src, 10, 4, 0, tmp, dst, 40); }),
            (Arguments{kernel, 11, src, 40, 10, 4, 0, tmp, 40, dst, 80, 40}));
  // Now the source has the stride: 24 x 4 / 2 = 48, and the scratch image follows it, while the
  // packed destination counts 40.
  EXPECT_EQ(sent([&] { orxFilterCorrSep11x11s16Qc(kernel, src, 10, 4, 24, tmp, dst, 0); }),
            (Arguments{kernel, 11, src, 48, 10, 4, 24, tmp, 48, dst, 40, 0}));
}

// The u8 correlation looks at more than the area: a stride of 188 is declined, and so is 20 x
// 2000, whose 40000 pixels are enough but whose width less the kernel size is 20 - 5 = 15. The
// float one takes an odd source address and a stride of 3 once the area passes 25344, as 177 x 144
// = 25488 does.
TEST_F(Calls_correlation, NxNCorrelationsDeclineWhatTheDspCannotDo) {
  const auto src = fakePointer();
  const auto dst = fakePointer(1 << 20);
  const auto k8 = fakePointer<int8_t>(2 << 20);
  const auto kf = fakePointer<float>(3 << 20);
  const auto df = fakePointer<float>(4 << 20);
  expectLimits({
      {"u8, 176 x 144", [&] { return orxFilterCorrNxNu8Qc(k8, 5, 0, src, 176, 144, 0, dst, 0); }, false},
      {"u8, 184 x 144", [&] { return orxFilterCorrNxNu8Qc(k8, 5, 0, src, 184, 144, 0, dst, 0); }, true},
      {"u8, stride 188", [&] { return orxFilterCorrNxNu8Qc(k8, 5, 0, src, 184, 144, 188, dst, 0); }, false},
      {"u8, width - N 15", [&] { return orxFilterCorrNxNu8Qc(k8, 5, 0, src, 20, 2000, 0, dst, 0); }, false},
      {"f32, 176 x 144", [&] { return orxFilterCorrNxNu8f32Qc(kf, 3, src, 176, 144, 0, df, 0); }, false},
      {"f32, 177 x 144", [&] { return orxFilterCorrNxNu8f32Qc(kf, 3, src + 1, 177, 144, 3, df, 0); }, true},
  });
  // The kernel counts N x N = 9 floats. The destination stride is in bytes, so 800 x 144 / 4 =
  // 28800 floats, against 25488 bytes for the packed source.
  EXPECT_EQ(sent([&] { orxFilterCorrNxNu8f32Qc(kf, 3, src, 177, 144, 0, df, 800); }),
            (Arguments{kf, 9, 3, src, 25488, 177, 144, 0, df, 28800, 800, 1}));
}

using Calls_statistics = OnDspWithLimits;

// The output tables have lengths that no argument changes: 256 bins for the histogram, and 13 x 13
// = 169 for each integral table, one row and one column more than the 12 x 12 patch.
TEST_F(Calls_statistics, FixedLengthsWhateverThePosition) {
  const auto src = fakePointer();
  const auto a = fakePointer<uint32_t>(1 << 20), b = fakePointer<uint32_t>(2 << 20);
  // 64 is the stride here. The rectangle starts at row 0 and has 0 rows, so the product is 0, and
  // the length goes out as 1 instead.
  EXPECT_EQ(sent([&] { orxImageIntensityHistogramQc(src, 64, 5, 0, 10, 0, a); }),
            (Arguments{src, 1, 64, 5, 0, 10, 0, a, 256}));
  // The source is counted from its start down to the last row of the rectangle: 64 x (3 + 4) =
  // 448.
  EXPECT_EQ(sent([&] { orxImageIntensityHistogramQc(src, 64, 5, 3, 10, 4, a); })[1], Argument(448));
  EXPECT_EQ(sent([&] { orxIntegratePatch12x12u8Qc(src, 64, 48, 0, 40, 30, a, b); }),
            (Arguments{src, 3072, 64, 48, 0, 40, 30, a, 169, b, 169}));
}

using Calls_morphology = OnDspWithLimits;

// Each declined case breaks one condition. 176 x 144 = 25344 is not above the area limit; 8456 x 3
// = 25368 is above it and 8456 is a multiple of 8, but there are only three rows; the last one has
// a source 4 bytes off.
TEST_F(Calls_morphology, BorderedErosionNeedsAnAlignedImageOfFourRows) {
  const auto src = fakePointer();
  const auto dst = fakePointer(1 << 20);
  const auto erode = [&](uint32_t width, uint32_t height, const uint8_t* from) {
    return [=] { return orxFilterErode3x3u8_v3Qc(from, width, height, width, dst, width, ORVIX_BORDER_FILL, 0); };
  };
  expectLimits({
      {"176 x 144", erode(176, 144, src), false},
      {"184 x 144", erode(184, 144, src), true},
      {"8456 x 3", erode(8456, 3, src), false},
      {"184 x 144, src at 4", erode(184, 144, src + 4), false},
  });
  // This lifts the limits for the rest of the scope, so the three-row image declined above is now
  // sent.
  const WithoutLimits unlimited;
  EXPECT_EQ(sent([&] { orxFilterErode3x3u8_v3Qc(src, 8456, 3, 0, dst, 0, ORVIX_BORDER_FILL, 7); }),
            (Arguments{src, 25368, 8456, 3, 0, dst, 25368, 0, ORVIX_BORDER_FILL, 7, 1}));
}

using Calls_tracking = OnDspWithLimits;

// The area test covers the patches together: 200 x 11 x 11 = 24200 is declined and 210 x 11 x 11 =
// 25410 is sent, while the 100 x 100 image is below the limit in both cases.
TEST_F(Calls_tracking, EveryPatchArrayTravelsWithTheNumberOfPatches) {
  const auto patches = fakePointer();
  const auto img = fakePointer(1 << 20);
  const auto u32 = fakePointer<uint32_t>(2 << 20);
  const auto ncc = fakePointer<int32_t>(3 << 20);
  const auto f = fakePointer<float>(4 << 20);
  const auto search = [&](uint32_t count, float* subY) {
    return [=] {
      return orxNCCPatchesOnRectu8Qc(patches, 11, 11, img, 100, 100, 0, u32, u32 + 1, 8, 6, 5, u32 + 2, u32 + 3, ncc, 1,
                                     f, subY, count);
    };
  };
  expectLimits({{"200 patches", search(200, f + 1), false}, {"210 patches", search(210, f + 1), true}});
  const WithoutLimits unlimited;
  // With 3 patches the pixels count 3 x 121 = 363, and each array of positions or results counts
  // 3. The missing sub-pixel array goes out as null with length 0.
  EXPECT_EQ(sent([&] { search(3, nullptr)(); }),
            (Arguments{patches, 363,     11, 11,      img, 10000, 100, 100, 0, u32, 3,       u32 + 1, 3, 8, 6,
                       5,       u32 + 2, 3,  u32 + 3, 3,   ncc,   3,   1,   f, 3,   nullptr, 0,       3, 1}));
}

// The DSP writes the sub-pixel offsets wherever they are asked for; a caller that wants none gets places of the
// wrapper's own.
TEST_F(Calls_tracking, AnEightByEightSearchSendsSubPixelOutputsEvenWhereTheCallerHasNone) {
  const auto patch = fakePointer(), img = fakePointer(1 << 20);
  const auto best = fakePointer<uint16_t>(2 << 20);
  const auto ncc = fakePointer<int32_t>(3 << 20);
  const auto f = fakePointer<float>(4 << 20);
  const Arguments given =
      sent([&] { orxNCCPatchOnSquare8x8u8Qc(patch, img, 100, 50, 40, 20, 11, 7, best, best + 1, ncc, 1, f, f + 1); });
  EXPECT_EQ(given, (Arguments{patch, 64, img, 5000, 100, 50, 40, 20, 11, 7, best, best + 1, ncc, 1, f, f + 1, 0}));
  const Arguments none = sent(
      [&] { orxNCCPatchOnCircle8x8u8Qc(patch, img, 100, 50, 40, 20, 5, 7, best, best + 1, ncc, 0, nullptr, nullptr); });
  // The size is asserted first because the checks below index up to 16 and build a range from the
  // first 14 arguments.
  ASSERT_EQ(none.size(), 17u);
  EXPECT_EQ(Arguments(none.begin(), none.begin() + 14),
            (Arguments{patch, 64, img, 5000, 100, 50, 40, 20, 5, 7, best, best + 1, ncc, 0}));
  // The wrapper's own addresses cannot be known here, so they are only checked for not being null.
  EXPECT_NE(none[14].address, nullptr);
  EXPECT_NE(none[15].address, nullptr);
  EXPECT_EQ(none[16], Argument(0));
}

using Calls_scaling = OnDspWithLimits;

// The destination is counted by its own size, 320 x 240 = 76800, and a stride of 320 gives the
// same figure as the packed default.
TEST_F(Calls_scaling, HalvingsCountTheSmallerImage) {
  const auto src = fakePointer();
  const auto dst = fakePointer(1 << 20);
  EXPECT_EQ(sent([&] { orxScaleDownBy2u8Qc(src, 640, 480, 0, dst, 0); }),
            (Arguments{src, 307200, 640, 480, 0, dst, 76800, 0, 0}));
  EXPECT_EQ(sent([&] { orxScaleDownBy2u8Qc(src, 640, 480, 0, dst, 320); })[6], Argument(76800));
  EXPECT_EQ(sent([&] { orxScaleDownBy2Gaussian5x5u8Qc(src, 640, 480, dst); }),
            (Arguments{src, 307200, 640, 480, dst, 76800}));
}

using Calls_matching = OnDspWithLimits;

// Three nodes of ten centres make 30 entries in each table, and at 36 bytes a centre 30 x 36 =
// 1080. The key is a single vector of 36.
TEST_F(Calls_matching, SearchesAndCountsSendTheirTables) {
  const auto centres = fakePointer<int8_t>();
  const auto key = fakePointer<int8_t>(1 << 20);
  const auto lengths = fakePointer<uint32_t>(2 << 20);
  const auto children = fakePointer<int32_t>(3 << 20);
  const auto counts = fakePointer(4 << 20);
  EXPECT_EQ(sent([&] { orxKMeansTreeSearch36x10s8Qc(centres, lengths, children, counts, 3, key); }),
            (Arguments{centres, 1080, lengths, 30, children, 30, counts, 3, 3, key, 36, 0}));

  // A failed call answers what column 1 counted, not the preset.
  fakeDsp()->answers = {1};
  // 32 bytes of 0xff have 256 bits set. The buffer is real memory because the CPU function reads
  // it after the failed call.
  std::vector<uint8_t> ones(32, 0xff);
  EXPECT_EQ(orxBitCount32x1u8Qc(ones.data()), 256u);

  const auto a = fakePointer<float>(5 << 20);
  // A single vector is not sent, two are. a + 8 lies 32 bytes on and keeps the alignment; a + 9
  // lies 36 bytes on and breaks it.
  expectLimits({
      {"cross product, 2", [&] { return orxCrossProduct3x1f32Qc(a, a + 8, a + 16, 2); }, true},
      {"cross product, 1", [&] { return orxCrossProduct3x1f32Qc(a, a + 8, a + 16, 1); }, false},
      {"cross product, b at 4", [&] { return orxCrossProduct3x1f32Qc(a, a + 9, a + 16, 2); }, false},
  });
}

using Calls_threshold = OnDspWithLimits;

// The source stays at 176 x 144 = 25344 in both cases. Only the destination stride moves the
// decision: 184 x 144 = 26496 is above the limit.
TEST_F(Calls_threshold, AThresholdGoesToTheDspWhenEitherImageIsLarge) {
  const auto src = fakePointer();
  const auto dst = fakePointer(1 << 20);
  expectLimits({
      {"destination stride 184", [&] { return orxFilterThresholdu8_v3Qc(src, 176, 144, 176, dst, 184, 9, 1, 2); },
       true},
      {"destination stride 176", [&] { return orxFilterThresholdu8_v3Qc(src, 176, 144, 176, dst, 176, 9, 1, 2); },
       false},
  });
  EXPECT_EQ(sent([&] { orxFilterThresholdu8_v3Qc(src, 176, 144, 176, dst, 184, 9, 1, 2); }),
            (Arguments{src, 25344, 176, 144, 176, dst, 26496, 184, 9, 1, 2, 1}));
}

using Calls_warping = OnDspWithLimits;

// The older warps count stride x height and nothing else, so 700 x 480 = 336000 for the source.
// The matrix always counts 9 floats.
TEST_F(Calls_warping, WarpsMultiplyTheStridesAsGiven) {
  const auto src = fakePointer();
  const auto dst = fakePointer(1 << 20);
  const auto proj = fakePointer<float>(2 << 20);
  EXPECT_EQ(sent([&] { orxWarpPerspectiveu8_v2Qc(src, 640, 480, 700, dst, 320, 240, 320, proj); }),
            (Arguments{src, 336000, 640, 480, 700, dst, 76800, 320, 240, 320, proj, 9}));
  // Only a direct call meets a zero stride; these warps give it no packed default.
  EXPECT_EQ(sent([&] { orxWarpPerspectiveu8_v2Qc(src, 640, 480, 0, dst, 320, 240, 0, proj); }),
            (Arguments{src, 0, 640, 480, 0, dst, 0, 320, 240, 0, proj, 9}));
  // The three-channel stride is already in bytes, so 200 x 48 = 9600 is not multiplied by the
  // channels again.
  EXPECT_EQ(sent([&] { orx3ChannelWarpPerspectiveu8_v2Qc(src, 64, 48, 200, dst, 32, 24, 0, proj); }),
            (Arguments{src, 9600, 64, 48, 200, dst, 0, 32, 24, 0, proj, 9}));
  // The v3 warp differs from v2: a stride of 0 counts as packed, which gives 640 x 480 = 307200
  // and 320 x 240 = 76800.
  const WithoutLimits unlimited;
  EXPECT_EQ(
      sent([&] { orxWarpPerspectiveu8_v3Qc(src, 640, 480, 0, dst, 320, 240, 0, proj, ORVIX_INTERPOLATION_BILINEAR); }),
      (Arguments{src, 307200, 640, 480, 0, dst, 76800, 320, 240, 0, proj, 9, ORVIX_INTERPOLATION_BILINEAR, 1}));

  const auto patch = fakePointer(3 << 20);
  const auto i32 = fakePointer<int32_t>(4 << 20);
  // The position counts 2 values and the 2 x 2 matrix 4. The patch is 8 rows of stride 8, so 64
  // bytes.
  EXPECT_EQ(sent([&] { orxTransformAffine8x8u8Qc(src, 64, 48, 80, i32, i32 + 2, patch, 8); }),
            (Arguments{src, 3840, 64, 48, 80, i32, 2, i32 + 2, 4, patch, 64, 8, 0}));
}

// The two-plane warp goes by size, and one image above the limit is enough: 177 x 144 = 25488 is
// sent, and so is a stride of 177 given to the second destination alone. The v3 warp goes by
// alignment, and either a stride of 644 or a destination 4 bytes off makes it decline.
TEST_F(Calls_warping, WarpsDeclineWhatTheDspCannotDo) {
  const auto a = fakePointer();
  const auto b = fakePointer(1 << 20), c = fakePointer(2 << 20), d = fakePointer(3 << 20);
  const auto proj = fakePointer<float>(4 << 20);
  const auto twoPlanes = [&](uint32_t dstWidth, uint32_t dst2Stride) {
    return [=] { return orx2PlaneWarpPerspectiveu8Qc(a, b, 176, 144, 0, 0, c, d, dstWidth, 144, 0, dst2Stride, proj); };
  };
  const auto v3 = [&](const uint8_t* src, uint32_t srcStride, uint8_t* dst) {
    return [=] {
      return orxWarpPerspectiveu8_v3Qc(src, 640, 480, srcStride, dst, 640, 480, 640, proj, ORVIX_INTERPOLATION_NEAREST);
    };
  };
  expectLimits({
      {"two planes, 176 x 144", twoPlanes(176, 0), false},
      {"two planes, 177 x 144", twoPlanes(177, 0), true},
      {"two planes, stride 177", twoPlanes(176, 177), true},
      {"v3, aligned", v3(a, 640, c), true},
      {"v3, stride 644", v3(a, 644, c), false},
      {"v3, dst at 4", v3(a, 640, c + 4), false},
  });
}

using Calls_arithmetic = OnDspWithLimits;

// Lengths count values, not pixels: 3 x 100 x 10 = 3000 for three channels.
TEST_F(Calls_arithmetic, ScalarDifferencesCountChannels) {
  const auto src = fakePointer();
  const auto dst = fakePointer(1 << 20);
  EXPECT_EQ(sent([&] { orxAbsDiffVc3u8Qc(src, 1, 2, 3, 100, 10, 0, dst, 0); }),
            (Arguments{src, 3000, 1, 2, 3, 100, 10, 0, dst, 3000, 0}));
  const auto s32 = fakePointer<int32_t>(2 << 20);
  const auto d32 = fakePointer<int32_t>(3 << 20);
  // The source stride of 1600 bytes is 400 values a row, so 4000 in all. The packed destination
  // reaches the same figure from 4 x 100 x 10.
  EXPECT_EQ(sent([&] { orxAbsDiffVc4s32Qc(s32, -1, 2, -3, 4, 100, 10, 1600, d32, 0); }),
            (Arguments{s32, 4000, -1, 2, -3, 4, 100, 10, 1600, d32, 4000, 0}));
}

using Calls_layout = OnDspWithLimits;

TEST_F(Calls_layout, BitwiseImagesCountAtLeastTheirWidth) {
  const auto src = fakePointer();
  const auto mask = fakePointer(1 << 20), dst = fakePointer(2 << 20);
  // Index 11 is the length of the mask, which is 0 when the mask is null even though a mask stride
  // is given.
  EXPECT_EQ(sent([&] { orxBitwiseOru8Qc(src, src, 640, 480, 0, dst, 0, nullptr, 640); })[11], Argument(0));
  EXPECT_EQ(sent([&] { orxBitwiseOru8Qc(src, src, 640, 480, 0, dst, 0, mask, 640); })[11], Argument(307200));
  const auto s32 = fakePointer<int32_t>(3 << 20);
  // The mask holds bytes whatever the images hold, so 640 x 480 is not divided by 4 here.
  EXPECT_EQ(sent([&] { orxBitwiseOrs32Qc(s32, s32, 640, 480, 0, s32, 0, mask, 640); })[11], Argument(307200));

  const auto other = fakePointer(3 << 20);
  {
    // The inner scope puts the limits back on before expectLimits runs below.
    const WithoutLimits unlimited;
    // A stride of 100 is less than the width of 640, so the length comes from the width: 640 x 3 =
    // 1920, not 300. The stride itself still travels as 100.
    EXPECT_EQ(sent([&] { orxBitwiseAndu8Qc(src, 640, 3, 0, other, 100, dst, 0); }),
              (Arguments{src, 1920, 640, 3, 0, other, 1920, 100, dst, 1920, 0, 1}));
  }
  expectLimits({
      {"and, aligned", [&] { return orxBitwiseAndu8Qc(src, 640, 3, 640, other, 0, dst, 0); }, true},
      {"and, stride 636", [&] { return orxBitwiseAndu8Qc(src, 640, 3, 636, other, 0, dst, 0); }, false},
      {"and, src2 at 4", [&] { return orxBitwiseAndu8Qc(src, 640, 3, 640, other + 4, 0, dst, 0); }, false},
  });
}

using Calls_bilateral = OnDspWithLimits;

// The 5x5 filter takes its area from width x height and not from the strides: 176 x 144 is
// declined although 400 x 144 would be far above the limit. It accepts an odd source address,
// while the recursive filter declines a stride of 644.
TEST_F(Calls_bilateral, BilateralFiltersTestTheAreaAndTheRecursiveOneItsAlignment) {
  const auto src = fakePointer();
  const auto dst = fakePointer(1 << 20);
  expectLimits({
      {"5x5, 176 x 144", [&] { return orxBilateralFilter5x5u8_v2Qc(src, 176, 144, 400, dst, 400, 1, 2); }, false},
      {"5x5, 177 x 144", [&] { return orxBilateralFilter5x5u8_v2Qc(src + 1, 177, 144, 0, dst, 0, 1, 2); }, true},
      {"recursive, aligned", [&] { return orxBilateralFilterRecursiveu8Qc(src, 640, 480, 640, dst, 0, 1, 2); }, true},
      {"recursive, stride 644", [&] { return orxBilateralFilterRecursiveu8Qc(src, 640, 480, 644, dst, 0, 1, 2); },
       false},
  });
  EXPECT_EQ(sent([&] { orxBilateralFilter5x5u8_v2Qc(src, 177, 144, 0, dst, 180, 1.5f, 2.5f); }),
            (Arguments{src, 25488, 177, 144, 0, dst, 25920, 180, 1.5, 2.5, 1}));
}

using Calls_colour = OnDspWithLimits;

// With H2V2 sampling the source comes in 16 x 16 blocks, so 17 rounds up to 32 each way: 32 x 32
// luma values and half as many for chroma make 1536. The RGB output counts only real pixels, 17 x
// 17 x 3 = 867.
TEST_F(Calls_colour, BlockOrderedSourcesCountWholeBlocks) {
  const auto src = fakePointer();
  const auto dst = fakePointer(1 << 20);
  EXPECT_EQ(sent([&] { orxColorYCrCbH2V2toRGB888u8Qc(src, 17, 17, dst); }), (Arguments{src, 1536, 17, 17, dst, 867}));
}

}  // namespace
}  // namespace orx::test
