// Refusals and column rules of the entry points that conversions_test.cpp does not cover. The pointers are fake.
#include "catalogue/colour.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

struct Arguments {
  uint32_t width, height, srcStride = 0, dstStride = 0;
  uintptr_t srcOffset = 0, dstOffset = 0;
};

struct Entry {
  const char* name;
  bool returnsStatus;
  std::function<Dispatch(const Arguments&, ORX_IMPL)> dispatch;
};

template <class Slot, class Result, class Out>
Entry entry(const char* name, Result (*function)(const uint8_t*, uint32_t, uint32_t, uint32_t, Out*, uint32_t)) {
  return {name, !std::is_void_v<Result>, [=](const Arguments& a, ORX_IMPL chosen) {
            const auto call = [&] {
              function(fakePointer(a.srcOffset), a.width, a.height, a.srcStride, fakePointer<Out>(a.dstOffset),
                       a.dstStride);
            };
            return dispatchOf<Slot>(call, chosen);
          }};
}

template <class Slot, class Out>
Entry entry(const char* name, void (*function)(const uint8_t*, uint32_t, uint32_t, Out*)) {
  return {name, false, [=](const Arguments& a, ORX_IMPL chosen) {
            const auto call = [&] {
              function(fakePointer(a.srcOffset), a.width, a.height, fakePointer<Out>(a.dstOffset));
            };
            return dispatchOf<Slot>(call, chosen);
          }};
}

// Entry points of several planes, with one stride for the planes on each side.
void frame(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride, uint32_t* dst, uint32_t dstStride) {
  orxColorYCrCb420PseudoPlanarToRGB8888u8(src, width, height, 0, stride, dst, dstStride);
}
void interleave(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride, uint8_t* dst,
                uint32_t dstStride) {
  orxInterleaveu8(fakePointer(), src, width, height, 0, stride, dst, dstStride);
}
void deinterleave(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride, uint8_t* dst,
                  uint32_t dstStride) {
  orxDeinterleaveu8(src, width, height, stride, fakePointer(), 0, dst, dstStride);
}
orxStatus combine(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride, uint8_t* dst,
                  uint32_t dstStride) {
  return orxChannelCombine4Planesu8(src, width, height, 0, src, 0, src, 0, src, stride, dst, dstStride);
}

#define ENTRY(name) entry<slot::name>("orx" #name, orx##name)
using FrameSlot = slot::ColorYCrCb420PseudoPlanarToRGB8888u8;
const Entry kGray = ENTRY(ColorRGB888ToGrayu8);
const Entry kHsv = ENTRY(ColorRGB888ToHSV888u8);
const Entry kLab = ENTRY(ColorRGBA8888ToLABu8);
const Entry kYCrCb = ENTRY(ColorRGB888toYCrCbu8);
const Entry kYCrCbV2 = entry<slot::ColorRGB888toYCrCbu8>("orxColorRGB888toYCrCbu8_v2", orxColorRGB888toYCrCbu8_v2);
const Entry kPackedFrame = entry<FrameSlot>("orxColorYUV420toRGB8888u8", orxColorYUV420toRGB8888u8);
const Entry kFrame = entry<FrameSlot>("orxColorYCrCb420PseudoPlanarToRGB8888u8", frame);
const Entry kFrame565 = ENTRY(ColorYUV420toRGB565u8);
const Entry kTurnedFrame = ENTRY(ColorYUV420toRGB565u8Rotate180);
const Entry kTurnedRgb = ENTRY(ColorRGB888ToRGB565Rotate180u8);
const Entry kUnitsH1V1 = ENTRY(ColorYCrCbH1V1toRGB888u8);
const Entry kUnitsH2V2 = ENTRY(ColorYCrCbH2V2toRGB888u8);
const Entry kSwap = ENTRY(ColorCbCrSwapu8);
const Entry kUpsample = ENTRY(Upsample2DInterleavedu8);
const Entry kInterleave = entry<slot::Interleaveu8>("orxInterleaveu8", interleave);
const Entry kDeinterleave = entry<slot::Deinterleaveu8>("orxDeinterleaveu8", deinterleave);
const Entry kCombine = entry<slot::ChannelCombine4Planesu8>("orxChannelCombine4Planesu8", combine);

constexpr uint32_t kWraps = 0x80000008;  // A row of this many pixels does not fit 32 bits.

TEST(ColourEntries, Refusals) {
  const struct {
    const Entry& entry;
    uint32_t srcBytes = 0, dstBytes = 0;  // Of a pixel, where there are strides.
  } cases[] = {{kGray, 3, 1},     {kHsv, 3, 3},        {kLab, 4, 4},          {kYCrCb},
               {kYCrCbV2, 3, 3},  {kPackedFrame},      {kFrame, 1, 4},        {kFrame565},
               {kTurnedFrame},    {kTurnedRgb, 3, 2},  {kUnitsH1V1},          {kSwap, 2, 2},
               {kUpsample, 2, 4}, {kInterleave, 1, 2}, {kDeinterleave, 2, 1}, {kCombine, 1, 4}};
  for (const auto& [entry, srcBytes, dstBytes] : cases) {
    SCOPED_TRACE(entry.name);
    std::vector<Arguments> refused = {{kWraps, 1}, {kWraps, 1, kWraps + 64, kWraps + 64}};
    if (srcBytes) refused.insert(refused.end(), {{8, 8, 8 * srcBytes - 1, 0}, {8, 8, 0, 8 * dstBytes - 1}});
    if (&entry != &kSwap) refused.insert(refused.end(), {{0, 8}, {8, 0}});
    for (const Arguments& arguments : refused) {
      const Dispatch dispatch = entry.dispatch(arguments, ORX_IMPL_REFERENCE);
      EXPECT_FALSE(dispatch.column);
      ASSERT_EQ(dispatch.log.size(), entry.returnsStatus ? 0u : 1u);
      for (const std::string& line : dispatch.log)
        EXPECT_TRUE(line.starts_with(assertionLine(entry.name, "src"))) << line;
    }
    EXPECT_TRUE(entry.dispatch({8, 8, 8 * srcBytes, 8 * dstBytes}, ORX_IMPL_REFERENCE).column);
  }
  EXPECT_TRUE(kSwap.dispatch({0, 0}, ORX_IMPL_REFERENCE).column);
}

TEST(ColourEntries, ColumnRules) {
  enum Stays { kNever, kIfWaived, kAlways };
  const struct {
    const Entry& entry;
    Arguments arguments;
    Stays dsp;
    bool gpu;
  } cases[] = {
      {kGray, {100, 85, 300}, kAlways, true},
      {kGray, {640, 480}, kIfWaived, true},  // The size is measured with the stride as passed.
      {kGray, {102, 480, 308}, kIfWaived, false},
      {kHsv, {3, 1, 0, 0, 1}, kAlways, true},
      {kLab, {12, 1}, kNever, false},
      {kYCrCb, {8, 3168}, kIfWaived, true},
      {kYCrCb, {8, 3169, 0, 0, 8}, kAlways, false},
      {kYCrCbV2, {8, 1057}, kAlways, true},
      {kPackedFrame, {8, 3169}, kAlways, true},
      {kPackedFrame, {8, 3168}, kIfWaived, true},
      {kPackedFrame, {644, 480}, kNever, false},
      {kFrame, {8, 1, 16, 64}, kAlways, false},
      {kFrame, {8, 1, 8, 48}, kNever, false},
      {kFrame, {6, 1}, kNever, true},
      {kFrame565, {644, 480, 0, 0, 4}, kAlways, false},
      {kFrame565, {4, 4}, kIfWaived, true},
      {kTurnedFrame, {4, 1}, kAlways, true},
      {kTurnedRgb, {4, 1}, kNever, false},
      {kUnitsH1V1, {6400, 7}, kIfWaived, true},
      {kUnitsH1V1, {640, 480, 0, 0, 4}, kIfWaived, false},
      {kUnitsH2V2, {6404, 7, 0, 0, 4}, kAlways, false},
      {kSwap, {640, 40, 0, 0, 0, 8}, kAlways, false},
      {kSwap, {644, 40}, kIfWaived, true},
      {kSwap, {800, 39}, kIfWaived, true},
      {kUpsample, {4, 1}, kAlways, true},
      {kUpsample, {2, 1}, kNever, false},
      {kInterleave, {8, 1, 0, 0, 8}, kNever, false},
      {kInterleave, {4, 1}, kNever, false},
      {kDeinterleave, {4, 1}, kAlways, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.entry.name << ", case " << &c - cases);
    const auto stays = [&](ORX_IMPL chosen, uint32_t checks) {
      const Override flag(HW_constraint_checks_enable, checks);
      return c.entry.dispatch(c.arguments, chosen).column.value() == chosen;
    };
    const Stays dsp = stays(ORX_IMPL_CDSP, 1) ? kAlways : stays(ORX_IMPL_CDSP, 0) ? kIfWaived : kNever;
    EXPECT_EQ(dsp, c.dsp);
    EXPECT_EQ(stays(ORX_IMPL_GPU, 0), c.gpu);
  }
}

ORX_TEST_COLUMNS(ColourEntries, ExtractionRefusals) {
  const struct {
    int format;
    uint32_t width, height, stride;
    const char* logged;  // How the condition starts; null where the entry point itself refuses.
  } cases[] = {
      {8, 8, 8, 0, nullptr},
      {-1, 8, 8, 0, nullptr},
      {ORVIX_SRC_NV12, 0, 8, 0, nullptr},
      {ORVIX_SRC_RGB888, 8, 8, 23, "(srcStride >= srcWidth*3) && "},
      {ORVIX_SRC_RGBA8888, kWraps, 8, 0, "(srcStride >= srcWidth*4) && "},
      {ORVIX_SRC_NV12, 8, 7, 0, "src2 && (src2Stride >= srcWidth ) && "},
      {ORVIX_SRC_NV21, 7, 8, 0, "src2 && (src2Stride >= srcWidth ) && "},
      {ORVIX_SRC_UYVY, 7, 8, 0, "( srcStride >= srcWidth*2) && "},
      {ORVIX_SRC_YUYV, kWraps, 8, 16, runsNeon(column) ? "( srcStride >= " : "(srcStride >= "},
      {ORVIX_SRC_IYUV, 8, 8, 7, "src2 && (src1Stride>=srcWidth) && (src2Stride*2>=srcWidth)"},
      {ORVIX_SRC_YUV4, 8, 7, 0, "src2 && (src1Stride>=srcWidth) && (src2Stride>=srcWidth)"},
  };
  LogCapture log;
  uint8_t* const p = fakePointer();
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    EXPECT_EQ(orxChannelExtractu8(p, c.width, c.height, c.stride, p, 0, p, 0, ORVIX_CHANNEL_0,
                                  orxChannelSourceFormat(c.format), p, c.width),
              ORVIX_BAD_ARGUMENT);
    const Lines lines = log.take();
    ASSERT_EQ(lines.size(), c.logged ? 1u : 0u);
    for (const std::string& line : lines) EXPECT_NE(line.find(std::string(": ") + c.logged), line.npos) << line;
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
