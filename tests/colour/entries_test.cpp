// Refusals and column rules of the entry points that conversions_test.cpp does not cover. The pointers are fake.
#include "catalogue/colour.h"
#include "tests/support/image_entry.h"

namespace orx::test {
namespace {

const ImageEntry kGray = ORX_IMAGE_ENTRY(ColorRGB888ToGrayu8, orxColorRGB888ToGrayu8, a.srcStride, a.dst, a.dstStride);
const ImageEntry kHsv =
    ORX_IMAGE_ENTRY(ColorRGB888ToHSV888u8, orxColorRGB888ToHSV888u8, a.srcStride, a.dst, a.dstStride);
const ImageEntry kLab = ORX_IMAGE_ENTRY(ColorRGBA8888ToLABu8, orxColorRGBA8888ToLABu8, a.srcStride, a.dst, a.dstStride);
const ImageEntry kYCrCb = ORX_IMAGE_ENTRY(ColorRGB888toYCrCbu8, orxColorRGB888toYCrCbu8, a.dst);
const ImageEntry kYCrCbV2 =
    ORX_IMAGE_ENTRY(ColorRGB888toYCrCbu8, orxColorRGB888toYCrCbu8_v2, a.srcStride, a.dst, a.dstStride);
const ImageEntry kPackedFrame =
    ORX_IMAGE_ENTRY(ColorYCrCb420PseudoPlanarToRGB8888u8, orxColorYUV420toRGB8888u8, a.dstAs<uint32_t>());
// One stride serves both source planes: that of the luma is left to its default.
const ImageEntry kFrame = ORX_IMAGE_ENTRY(ColorYCrCb420PseudoPlanarToRGB8888u8, orxColorYCrCb420PseudoPlanarToRGB8888u8,
                                          0, a.srcStride, a.dstAs<uint32_t>(), a.dstStride);
const ImageEntry kFrame565 = ORX_IMAGE_ENTRY(ColorYUV420toRGB565u8, orxColorYUV420toRGB565u8, a.dstAs<uint16_t>());
const ImageEntry kTurnedFrame =
    ORX_IMAGE_ENTRY(ColorYUV420toRGB565u8Rotate180, orxColorYUV420toRGB565u8Rotate180, a.dstAs<uint16_t>());
const ImageEntry kTurnedRgb = ORX_IMAGE_ENTRY(ColorRGB888ToRGB565Rotate180u8, orxColorRGB888ToRGB565Rotate180u8,
                                              a.srcStride, a.dstAs<uint16_t>(), a.dstStride);
const ImageEntry kUnitsH1V1 = ORX_IMAGE_ENTRY(ColorYCrCbH1V1toRGB888u8, orxColorYCrCbH1V1toRGB888u8, a.dst);
const ImageEntry kUnitsH2V2 = ORX_IMAGE_ENTRY(ColorYCrCbH2V2toRGB888u8, orxColorYCrCbH2V2toRGB888u8, a.dst);
const ImageEntry kSwap = ORX_IMAGE_ENTRY(ColorCbCrSwapu8, orxColorCbCrSwapu8, a.srcStride, a.dst, a.dstStride);
const ImageEntry kUpsample =
    ORX_IMAGE_ENTRY(Upsample2DInterleavedu8, orxUpsample2DInterleavedu8, a.srcStride, a.dst, a.dstStride);
// In the entries of several planes the strides are those of the last source or destination; the others are packed.
const ImageEntry kInterleave(slot::Interleaveu8(), "orxInterleaveu8", [](const ImageArguments& a) {
  orxInterleaveu8(fakePointer(), a.src, a.width, a.height, 0, a.srcStride, a.dst, a.dstStride);
});
const ImageEntry kDeinterleave =
    ORX_IMAGE_ENTRY(Deinterleaveu8, orxDeinterleaveu8, a.srcStride, fakePointer(), 0, a.dst, a.dstStride);
const ImageEntry kCombine(slot::ChannelCombine4Planesu8(), "orxChannelCombine4Planesu8", [](const ImageArguments& a) {
  return orxChannelCombine4Planesu8(a.src, a.width, a.height, 0, a.src, 0, a.src, 0, a.src, a.srcStride, a.dst,
                                    a.dstStride);
});

constexpr uint32_t kWraps = 0x80000008;  // A row of this many pixels does not fit 32 bits.

TEST(ColourEntries, Refusals) {
  const char kPacked[] = "src && dst && width && height";
  const struct {
    const ImageEntry& entry;
    std::string condition;                // Empty where the entry answers with a status.
    uint32_t srcBytes = 0, dstBytes = 0;  // Of a pixel, where there are strides.
  } cases[] = {
      {kGray,
       "src && srcWidth && srcHeight && (srcStride ==0 || srcStride >= srcWidth*3) && dst && "
       "(dstStride ==0 || dstStride >= srcWidth)",
       3, 1},
      {kHsv, "", 3, 3},
      {kLab,
       "src && dst && srcWidth && srcHeight && ( srcStride == 0 || srcStride >= srcWidth*4 ) && "
       "( dstStride == 0 || dstStride >= srcWidth*4 )",
       4, 4},
      {kYCrCb, kPacked},
      {kYCrCbV2, "src && dst && srcWidth && srcHeight && (srcStride >= srcWidth * 3) && (dstStride >= srcWidth * 3)", 3,
       3},
      {kPackedFrame, kPacked},
      {kFrame, "src && dst && srcWidth && srcHeight && srcYStride && srcCStride && dstStride", 1, 4},
      {kFrame565, kPacked},
      {kTurnedFrame, kPacked},
      {kTurnedRgb,
       "src && dst && srcWidth && srcHeight && ( srcStride == 0 || srcStride >= (srcWidth*3*sizeof(uint8_t)) ) && "
       "( dstStride == 0 || dstStride >= (srcWidth*2*sizeof(uint8_t)))",
       3, 2},
      {kUnitsH1V1, kPacked},
      {kUnitsH2V2, "y_src && dst && width && height"},
      {kSwap, "src && dst && (srcStride >= srcWidth*2) && (dstStride >= srcWidth*2)", 2, 2},
      {kUpsample, "src && srcWidth && srcHeight && dst && (srcStride >= srcWidth * 2) && (dstStride >= srcWidth * 4)",
       2, 4},
      {kInterleave,
       "src0 && src1 && dst && imageWidth && imageHeight && (src0Stride >= imageWidth) && "
       "(src1Stride >= imageWidth) && (dstStride >= imageWidth*2)",
       1, 2},
      {kDeinterleave,
       "src && dst0 && dst1 && srcWidth && srcHeight && (srcStride == 0 || srcStride >= srcWidth*2) && "
       "(dst0Stride == 0 || dst0Stride >= srcWidth) && (dst1Stride == 0 || dst1Stride >= srcWidth)",
       2, 1},
      {kCombine, "", 1, 4},
  };
  for (const auto& [entry, condition, srcBytes, dstBytes] : cases) {
    std::vector<ImageArguments> refused = {{kWraps, 1}, {kWraps, 1, kWraps + 64, kWraps + 64}};
    if (srcBytes) refused.insert(refused.end(), {{8, 8, 8 * srcBytes - 1, 0}, {8, 8, 0, 8 * dstBytes - 1}});
    if (&entry != &kSwap) refused.insert(refused.end(), {{0, 8}, {8, 0}});
    expectRefusals(entry.refusals(refused, condition));
    EXPECT_TRUE(isAccepted(entry({8, 8, 8 * srcBytes, 8 * dstBytes})));
  }
  EXPECT_TRUE(isAccepted(kSwap({0, 0})));  // Its check has no sizes.

  // Channel extraction refuses only what no format takes; its kernels check the rest.
  uint8_t* const p = fakePointer();
  const auto extraction = [&](uint32_t width, uint32_t height, int channel, int format, uint8_t* dst) {
    return ORX_CALL(ChannelExtractu8, p, width, height, 0, p, 0, p, 0, orxChannelType(channel),
                    orxChannelSourceFormat(format), dst, width);
  };
  expectRefusals({
      {extraction(8, 8, ORVIX_CHANNEL_0, 8, p)},
      {extraction(8, 8, ORVIX_CHANNEL_0, -1, p)},
      {extraction(8, 8, 11, ORVIX_SRC_NV12, p)},
      {extraction(0, 8, ORVIX_CHANNEL_0, ORVIX_SRC_NV12, p)},
      {extraction(8, 0, ORVIX_CHANNEL_0, ORVIX_SRC_NV12, p)},
      {extraction(8, 8, ORVIX_CHANNEL_0, ORVIX_SRC_NV12, nullptr)},
  });
  EXPECT_TRUE(isAccepted(extraction(8, 8, ORVIX_CHANNEL_V, ORVIX_SRC_YUV4, p)));
}

TEST(ColourEntries, ColumnRules) {
  const std::vector<ColumnRule> rules = {
      {kGray({100, 85, 300}), kAlways, true},
      {kGray({640, 480}), kIfWaived, true},  // The size is measured with the stride as passed.
      {kGray({102, 480, 308}), kIfWaived, false},
      {kHsv(ImageArguments{3, 1}.shifted(1, 0)), kAlways, true},
      {kLab({12, 1}), kNever, false},
      {kYCrCb({8, 3168}), kIfWaived, true},
      {kYCrCb(ImageArguments{8, 3169}.shifted(8, 0)), kAlways, false},
      {kYCrCbV2({8, 1057}), kAlways, true},
      {kPackedFrame({8, 3169}), kAlways, true},
      {kPackedFrame({8, 3168}), kIfWaived, true},
      {kPackedFrame({644, 480}), kNever, false},
      {kFrame({8, 1, 16, 64}), kAlways, false},
      {kFrame({8, 1, 8, 48}), kNever, false},
      {kFrame({6, 1}), kNever, true},
      {kFrame565(ImageArguments{644, 480}.shifted(4, 0)), kAlways, false},
      {kFrame565({4, 4}), kIfWaived, true},
      {kTurnedFrame({4, 1}), kAlways, true},
      {kTurnedRgb({4, 1}), kNever, false},
      {kUnitsH1V1({6400, 7}), kIfWaived, true},
      {kUnitsH1V1(ImageArguments{640, 480}.shifted(4, 0)), kIfWaived, false},
      {kUnitsH2V2(ImageArguments{6404, 7}.shifted(4, 0)), kAlways, false},
      {kSwap(ImageArguments{640, 40}.shifted(0, 8)), kAlways, false},
      {kSwap({644, 40}), kIfWaived, true},
      {kSwap({800, 39}), kIfWaived, true},
      {kUpsample({4, 1}), kAlways, true},
      {kUpsample({2, 1}), kNever, false},
      {kInterleave(ImageArguments{8, 1}.shifted(8, 0)), kNever, false},
      {kInterleave({4, 1}), kNever, false},
      {kDeinterleave({4, 1}), kAlways, true},
  };
  // Every DSP column keeps or lowers a call by the same rule.
  expectColumnRules(rules, kEveryDspColumn);
}

ORX_TEST_COLUMNS(ColourEntries, ExtractionRefusals) {
  const std::string ycbcr =
      "(((srcChannel >= ORVIX_CHANNEL_0) && (srcChannel <= ORVIX_CHANNEL_2)) || "
      "((srcChannel >= ORVIX_CHANNEL_Y) && (srcChannel <= ORVIX_CHANNEL_V)))";
  const std::string pairs =
      "src2 && (src2Stride >= srcWidth ) && (src1Stride >= srcWidth ) && "
      "!(srcHeight & 0x1) && !(srcWidth & 0x1) && " +
      ycbcr;
  // The kernels of interleaved pixels open their first bracket with a blank or without one.
  const std::string interleaved = "srcStride >= srcWidth*2) && !(srcWidth & 0x1) && " + ycbcr;
  const struct {
    int format;
    uint32_t width, height, stride;
    std::string logged;  // The condition of the kernel that refuses.
  } cases[] = {
      {ORVIX_SRC_RGB888, 8, 8, 23,
       "(srcStride >= srcWidth*3) && (dstStride >= srcWidth) && (((srcChannel >= ORVIX_CHANNEL_0)&&"
       "(srcChannel <= ORVIX_CHANNEL_2)) || ((srcChannel >= ORVIX_CHANNEL_R)&&(srcChannel <= ORVIX_CHANNEL_B)))"},
      {ORVIX_SRC_RGBA8888, kWraps, 8, 0,
       "(srcStride >= srcWidth*4) && (dstStride >= srcWidth) && (srcChannel >= ORVIX_CHANNEL_0) && "
       "(srcChannel <= ORVIX_CHANNEL_A)"},
      {ORVIX_SRC_NV12, 8, 7, 0, pairs},
      {ORVIX_SRC_NV21, 7, 8, 0, pairs},
      {ORVIX_SRC_UYVY, 7, 8, 0, "( " + interleaved},
      {ORVIX_SRC_YUYV, kWraps, 8, 16, (runsNeon(column) ? "( " : "(") + interleaved},
      {ORVIX_SRC_IYUV, 8, 8, 7,
       "src2 && (src1Stride>=srcWidth) && (src2Stride*2>=srcWidth) && src3 && (src3Stride*2>=srcWidth) && "
       "!(srcHeight & 0x1) && !(srcWidth & 0x1) && " +
           ycbcr},
      {ORVIX_SRC_YUV4, 8, 7, 0,
       "src2 && (src1Stride>=srcWidth) && (src2Stride>=srcWidth) && src3 && (src3Stride>=srcWidth) && "
       "!(srcHeight & 0x1) && !(srcWidth & 0x1) && " +
           ycbcr},
  };
  LogCapture log;
  uint8_t* const p = fakePointer();
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    EXPECT_EQ(orxChannelExtractu8(p, c.width, c.height, c.stride, p, 0, p, 0, ORVIX_CHANNEL_0,
                                  orxChannelSourceFormat(c.format), p, c.width),
              ORVIX_BAD_ARGUMENT);
    const Lines lines = log.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(": " + c.logged + " Assertion failed"), lines[0].npos) << lines[0];
  }

  // A single row needs no stride.
  const uint8_t group[] = {1, 2, 3, 4};
  uint8_t v = 0;
  EXPECT_EQ(orxChannelExtractu8(group, 2, 1, 0, nullptr, 0, nullptr, 0, ORVIX_CHANNEL_V, ORVIX_SRC_UYVY, &v, 0),
            ORVIX_SUCCESS);
  EXPECT_EQ(v, 3);
}

TEST(ColourEntries, CombiningTwoPlanesIsTracedTwice) {
  useCpuColumn(ORX_IMPL_REFERENCE);
  const Override tracing(libLogPrint, true);
  LogCapture log;
  uint8_t sample = 1, pair[2];
  orxChannelCombine2Planesu8(&sample, 1, 1, 0, &sample, 0, pair, 0);
  EXPECT_EQ(log.take(), (Lines{traceLine("orxChannelCombine2Planesu8", "CPU"), traceLine("orxInterleaveu8", "CPU")}));
}

}  // namespace
}  // namespace orx::test
