/*
 * Checks what the colour wrappers hand to the DSP, argument by argument, without looking at any
 * pixels. sent() runs a call and returns the arguments that went out, or an empty list when
 * nothing was sent, and the tests compare the whole list or one position in it with fixed numbers.
 * An array is followed in the list by its length in elements, which depends on the width, height,
 * stride and format of its plane. The last test turns to the sizes, strides and addresses that
 * decide whether a wrapper goes to the DSP at all.
 */
#include "catalogue/colour.h"
#include "dsp/colour.h"
#include "tests/dsp/regular.h"
#include "tests/dsp/visit.h"

namespace orx::test {
namespace {

// Two pixels travel in each 32-bit element: a frame of an odd pixel count has no exact length.
const bool kOddFrames = sweepMayFallBack("orxColorYUV420toRGB565u8", "odd pixel counts run on the CPU");

using Wire_colour = OnDspWithLimits;

TEST_F(Wire_colour, ZeroStridesTravelWhileLengthsUseThePackedRows) {
  // The planes get different addresses, so two planes sent in each other's place fail the
  // comparison.
  const auto y = fakePointer(), c = fakePointer(1 << 20), cr = fakePointer(2 << 20), dst = fakePointer(3 << 20);
  // A stride of 0 means packed rows. It is sent on as 0, while the lengths count the row in full:
  // chroma pairs take 640 * 2 * 480 = 614400 bytes and RGB888 takes 640 * 3 * 480 = 921600.
  EXPECT_EQ(sent([&] { orxColorYCbCr444PseudoPlanarToRGB888u8Qc(y, c, 640, 480, 0, 0, dst, 0); }),
            (Arguments{y, 307200, c, 614400, 640, 480, 0, 0, dst, 921600, 0}));
  // Odd sizes round the chroma planes up both ways: 321 * 241 = 77361 bytes for 641 x 481. RGB565
  // takes 641 * 2 * 481 = 616642.
  EXPECT_EQ(sent([&] { orxColorYCbCr420PlanarToRGB565u8Qc(y, c, cr, 641, 481, 0, 0, 0, dst, 0); }),
            (Arguments{y, 308321, c, 77361, cr, 77361, 641, 481, 0, 0, 0, dst, 616642, 0}));
  // Position 3 is the length of the chroma plane: rows of 1920 bytes, half as many as luma, so
  // 1920 * 540.
  EXPECT_EQ(sent([&] { orxColorYCbCr420PseudoPlanarToRGBA8888u8Qc(y, c, 1920, 1080, 0, 0, dst, 0); })[3],
            Argument(1036800));
  // 4:2:2 halves the width but keeps the rows: 321 * 2 = 642.
  EXPECT_EQ(sent([&] { orxColorYCbCr422PlanarToRGB888u8Qc(y, c, cr, 641, 2, 0, 0, 0, dst, 0); })[3], Argument(642));

  EXPECT_EQ(sent([&] { orxColorRGB565ToYCbCr420Planaru8Qc(y, 640, 481, 0, c, cr, dst, 0, 0, 0); }),
            (Arguments{y, 615680, 640, 481, 0, c, 307840, cr, 77120, dst, 77120, 0, 0, 0}));
  EXPECT_EQ(sent([&] { orxColorRGB888ToYCbCr420PseudoPlanaru8Qc(y, 640, 481, 0, c, dst, 0, 0); })[8], Argument(154240));
  // A stride that is given replaces the packed row of 320: 321 * 240 = 77040.
  EXPECT_EQ(sent([&] { orxColorRGB888ToYCbCr420Planaru8Qc(y, 640, 480, 0, c, cr, dst, 0, 321, 0); })[8],
            Argument(77040));
  EXPECT_EQ(sent([&] { orxColorRGBA8888ToYCbCr444PseudoPlanaru8Qc(y, 1920, 1080, 0, c, dst, 0, 0); }),
            (Arguments{y, 8294400, 1920, 1080, 0, c, 2073600, dst, 4147200, 0, 0}));

  EXPECT_EQ(sent([&] { orxColorRGB888ToGrayu8Qc(y, 640, 480, 0, dst, 0); }),
            (Arguments{y, 921600, 640, 480, 0, dst, 307200, 0}));
  // The source length follows its stride, 1344 * 480 = 645120, although a packed row would be 1280
  // bytes. The destination has stride 0 and counts 640 * 4 * 480.
  EXPECT_EQ(sent([&] { orxColorRGB565ToBGRA8888u8Qc(y, 640, 480, 1344, dst, 0); }),
            (Arguments{y, 645120, 640, 480, 1344, dst, 1228800, 0}));
}

TEST_F(Wire_colour, LayoutConversionsCountEachPlaneOfItsOwnLayout) {
  const auto a = fakePointer(), b = fakePointer(4096), c = fakePointer(8192);
  const auto d = fakePointer(12288), e = fakePointer(16384), f = fakePointer(20480);
  // The 4:4:4 planes are 7 * 5 = 35 bytes. The 4:2:2 chroma planes round the width up to 4 and
  // keep the 5 rows, which gives 20.
  EXPECT_EQ(sent([&] { orxColorYCbCr444PlanarToYCbCr422Planaru8Qc(a, b, c, 7, 5, 0, 0, 0, d, e, f, 0, 0, 0); }),
            (Arguments{a, 35, b, 35, c, 35, 7, 5, 0, 0, 0, d, 35, e, 20, f, 20, 0, 0, 0}));
  // Going to 4:2:0 rounds the rows up as well: 4 * 3 = 12.
  EXPECT_EQ(sent([&] { orxColorYCbCr444PlanarToYCbCr420Planaru8Qc(a, b, c, 7, 5, 0, 0, 0, d, e, f, 0, 0, 0); })[14],
            Argument(12));
  // Interleaved chroma counts a packed row as the luma width, here 7 bytes, so 3 rows give 21.
  EXPECT_EQ(sent([&] { orxColorYCbCr444PlanarToYCbCr420PseudoPlanaru8Qc(a, b, c, 7, 6, 0, 0, 0, d, e, 0, 0); })[14],
            Argument(21));
  // The first chroma plane has a stride of 64 over 480 / 2 rows, 15360 bytes; its neighbours keep
  // their packed rows.
  EXPECT_EQ(sent([&] { orxColorYCbCr420PlanarToYCbCr444Planaru8Qc(a, b, c, 8, 480, 0, 64, 0, d, e, f, 0, 0, 0); })[3],
            Argument(15360));
  EXPECT_EQ(sent([&] { orxColorYCbCr444PseudoPlanarToYCbCr420Planaru8Qc(a, b, 10, 4, 0, 0, d, e, f, 0, 0, 0); })[3],
            Argument(80));
  EXPECT_EQ(sent([&] { orxColorYCbCr420PseudoPlanarToYCbCr444Planaru8Qc(a, b, 8, 8, 0, 0, d, e, f, 0, 0, 0); }),
            (Arguments{a, 64, b, 32, 8, 8, 0, 0, d, 64, e, 64, f, 64, 0, 0, 0}));
}

TEST_F(Wire_colour, TheYCrCbFrameTravelsAsOneBufferOfLumaAndChromaRows) {
  const auto src = fakePointer();
  const auto dst32 = fakePointer<uint32_t>(1 << 20);
  // Source lengths count bytes, 640 * 480 luma plus 640 * 240 chroma = 460800. The destination
  // counts 32-bit elements, 2560 / 4 * 480 = 307200.
  EXPECT_EQ(sent([&] { orxColorYCrCb420PseudoPlanarToRGB8888u8Qc(src, 640, 480, 640, 640, dst32, 2560); }),
            (Arguments{src, 460800, 640, 480, 640, 640, dst32, 307200, 2560}));
  // The odd height gives 241 chroma rows. A stride of 2562 bytes holds 640 whole elements, so the
  // length is 640 * 481 = 307840.
  EXPECT_EQ(sent([&] { orxColorYCrCb420PseudoPlanarToRGB8888u8Qc(src, 640, 481, 640, 640, dst32, 2562); }),
            (Arguments{src, 462080, 640, 481, 640, 640, dst32, 307840, 2562}));
  // Luma is packed at 9 * 7 = 63 bytes, while chroma uses its own stride over the rounded rows, 12
  // * 4 = 48.
  EXPECT_EQ(sent([&] { orxColorYCrCb420PseudoPlanarToRGB8888u8Qc(src, 9, 7, 0, 12, dst32, 0); }),
            (Arguments{src, 63 + 48, 9, 7, 0, 12, dst32, 63, 0}));

  // The packed frame: luma, then (height + 1) / 2 rows of pairs; two pixels in each 32-bit element.
  const auto dst16 = fakePointer<uint16_t>(1 << 20);
  EXPECT_EQ(sent([&] { orxColorYUV420toRGB565u8Qc(src, 640, 480, dst16); }),
            (Arguments{src, 460800, 640, 480, dst16, 153600}));
  // 70 bytes of luma and 10 * 4 of chroma make 110, and 70 pixels fill 35 elements.
  EXPECT_EQ(sent([&] { orxColorYUV420toRGB565u8Qc(src, 10, 7, dst16); }), (Arguments{src, 110, 10, 7, dst16, 35}));
  const CountedFallBack<slot::ColorYUV420toRGB565u8> cpu;
  // 9 * 7 = 63 pixels would need 31.5 elements, so nothing is sent and the CPU function is called
  // once.
  EXPECT_TRUE(sent([&] { orxColorYUV420toRGB565u8Qc(src, 9, 7, dst16); }).empty());
  EXPECT_EQ(cpu.calls, 1);
}

TEST_F(Wire_colour, ChannelExtractionSendsThePlanesOfItsFormat) {
  // The 100 x 10 frame below has too few pixels to be sent while the limits hold.
  const WithoutLimits unlimited;
  const auto a = fakePointer(), b = fakePointer(1 << 20), c = fakePointer(2 << 20), dst = fakePointer(3 << 20);
  const auto extract = [&](const uint8_t* second, const uint8_t* third, orxChannelType channel,
                           orxChannelSourceFormat format, uint32_t dstStride = 0) {
    return sent([&] { orxChannelExtractu8Qc(a, 640, 480, 0, second, 0, third, 0, channel, format, dst, dstStride); });
  };
  EXPECT_EQ(extract(b, nullptr, ORVIX_CHANNEL_Y, ORVIX_SRC_NV12),
            (Arguments{a, 307200, 640, 480, 0, b, 153600, 0, nullptr, 0, 0, ORVIX_CHANNEL_Y, ORVIX_SRC_NV12, dst,
                       307200, 0, 1}));
  // Positions 6 and 9 are the lengths of the second and third planes, 320 * 240 each for IYUV.
  const Arguments iyuv = extract(b, c, ORVIX_CHANNEL_0, ORVIX_SRC_IYUV);
  EXPECT_EQ((Arguments{iyuv[6], iyuv[9]}), (Arguments{76800, 76800}));
  EXPECT_EQ(sent([&] {
              orxChannelExtractu8Qc(a, 100, 10, 0, nullptr, 0, nullptr, 0, ORVIX_CHANNEL_R, ORVIX_SRC_RGB888, dst, 0);
            }),
            (Arguments{a, 3000, 100, 10, 0, nullptr, 0, 0, nullptr, 0, 0, ORVIX_CHANNEL_R, ORVIX_SRC_RGB888, dst, 1000,
                       0, 1}));

  // A chroma plane is as small as the format's; planes that the format does not read travel empty.
  struct Case {
    orxChannelType channel;
    orxChannelSourceFormat format;
    // Expected lengths at positions 1, 6, 9 and 14 of the arguments.
    uint32_t src1, src2, src3, dst;
  };
  const Case cases[] = {
      {ORVIX_CHANNEL_U, ORVIX_SRC_NV12, 307200, 153600, 0, 76800},
      {ORVIX_CHANNEL_2, ORVIX_SRC_NV21, 307200, 153600, 0, 76800},
      {ORVIX_CHANNEL_V, ORVIX_SRC_IYUV, 307200, 76800, 76800, 76800},
      {ORVIX_CHANNEL_1, ORVIX_SRC_UYVY, 614400, 0, 0, 153600},
      {ORVIX_CHANNEL_Y, ORVIX_SRC_YUYV, 614400, 0, 0, 307200},
      {ORVIX_CHANNEL_U, ORVIX_SRC_YUV4, 307200, 307200, 307200, 307200},
      {ORVIX_CHANNEL_A, ORVIX_SRC_RGBA8888, 1228800, 0, 0, 307200},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.format << ", channel " << k.channel);
    // Both extra planes are passed for each format, so a length of 0 comes from the format and not
    // from a null pointer.
    const Arguments sentNow = extract(b, c, k.channel, k.format);
    EXPECT_EQ((Arguments{sentNow[1], sentNow[6], sentNow[9], sentNow[14]}), (Arguments{k.src1, k.src2, k.src3, k.dst}));
  }
  // The destination stride covers the rows of the extracted channel, not of the frame: 400 * 240 =
  // 96000.
  EXPECT_EQ(extract(b, c, ORVIX_CHANNEL_U, ORVIX_SRC_NV12, 400)[14], Argument(96000));
}

TEST_F(Wire_colour, UpsamplersCountTheirDoubledRows) {
  const auto src = fakePointer(), dst = fakePointer(1 << 20);
  EXPECT_EQ(sent([&] { orxUpsampleVerticalu8Qc(src, 320, 240, 0, dst, 0); }),
            (Arguments{src, 76800, 320, 240, 0, dst, 153600, 0}));
  // The width counts pairs: 160 * 2 * 120 bytes go in, and both directions double to 640 * 240 =
  // 153600.
  EXPECT_EQ(sent([&] { orxUpsample2DInterleavedu8Qc(src, 160, 120, 0, dst, 0); }),
            (Arguments{src, 38400, 160, 120, 0, dst, 153600, 0}));
  // Only the width doubles here, so the stride of 700 covers 240 rows.
  EXPECT_EQ(sent([&] { orxUpsampleHorizontalu8Qc(src, 320, 240, 0, dst, 700); })[6], Argument(168000));
  // The two outputs are measured apart: 10 * 4 = 40 when packed, and 12 * 4 = 48 with a stride.
  EXPECT_EQ(sent([&] { orxDeinterleaveu8Qc(src, 10, 4, 0, dst, 0, dst + 4096, 12); }),
            (Arguments{src, 80, 10, 4, 0, dst, 40, 0, dst + 4096, 48, 12}));
  EXPECT_EQ(sent([&] { orxInterleaveu8Qc(src, src + 64, 10, 4, 0, 16, dst, 0); }),
            (Arguments{src, 40, src + 64, 64, 10, 4, 0, 16, dst, 80, 0}));
}

TEST_F(Wire_colour, StatusWrappersDeclineWhatTheDspCannotDo) {
  const auto p = fakePointer(), q = fakePointer(1 << 20), r = fakePointer(2 << 20), dst = fakePointer(3 << 20);
  const auto odd = p + 1;
  // The flag is false where the wrapper declines. The size boundary lies at 176 x 144 = 25344
  // pixels, which is still declined, while 175 x 145 = 25375 and 2 x 12673 = 25346 pass. Combining
  // also declines an odd address and a stride of 100, shorter than the 354 bytes of a row of 177
  // pairs. HSV and extraction pass with odd addresses and short strides.
  expectLimits({
      {"HSV 176 x 144", [&] { return orxColorRGB888ToHSV888u8Qc(p, 176, 144, 0, dst, 0); }, false},
      {"HSV 160 x 120", [&] { return orxColorRGB888ToHSV888u8Qc(p, 160, 120, 0, dst, 0); }, false},
      {"HSV 176 x 145", [&] { return orxColorRGB888ToHSV888u8Qc(p, 176, 145, 0, dst, 0); }, true},
      {"HSV 175 x 145, odd", [&] { return orxColorRGB888ToHSV888u8Qc(odd, 175, 145, 3, dst, 7); }, true},
      {"combine 176 x 144", [&] { return orxChannelCombine2Planesu8Qc(p, 176, 144, 0, q, 0, dst, 0); }, false},
      {"combine 177 x 144", [&] { return orxChannelCombine2Planesu8Qc(p, 177, 144, 0, q, 0, dst, 0); }, true},
      {"combine, dstStride 100", [&] { return orxChannelCombine2Planesu8Qc(p, 177, 144, 0, q, 0, dst, 100); }, false},
      {"combine, odd plane", [&] { return orxChannelCombine3Planesu8Qc(p, 177, 144, 0, q, 0, odd, 0, dst, 0); }, false},
      {"combine 4, strides 8",
       [&] { return orxChannelCombine4Planesu8Qc(p, 177, 144, 184, q, 184, r, 184, r, 184, dst, 0); }, true},
      {"extract 176 x 144",
       [&] { return orxChannelExtractu8Qc(p, 176, 144, 0, q, 0, r, 0, ORVIX_CHANNEL_Y, ORVIX_SRC_NV12, dst, 0); },
       false},
      {"extract 2 x 12673, odd",
       [&] { return orxChannelExtractu8Qc(odd, 2, 12673, 3, q, 5, r, 0, ORVIX_CHANNEL_Y, ORVIX_SRC_YUV4, dst, 1); },
       true},
  });
  // With the limits lifted even a single pixel is sent, which shows that the limits alone held the
  // small frames back.
  const WithoutLimits unlimited;
  EXPECT_FALSE(sent([&] { orxColorRGB888ToHSV888u8Qc(p, 1, 1, 0, dst, 0); }).empty());
}

}  // namespace
}  // namespace orx::test
