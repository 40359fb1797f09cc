// Refusals and column rules. No body runs here, so the pointers are fake.
#include "catalogue/smoothing.h"
#include "tests/support/image_entry.h"

namespace orx::test {
namespace {

// The macro supplies source, width and height itself; what follows the entry's name are its
// remaining arguments, in the entry's own order. The packed and the strided form name the same
// slot, FilterMedian3x3u8.
const ImageEntry kMedian = ORX_IMAGE_ENTRY(FilterMedian3x3u8, orxFilterMedian3x3u8, a.dst);
const ImageEntry kMedianV2 =
    ORX_IMAGE_ENTRY(FilterMedian3x3u8, orxFilterMedian3x3u8_v2, a.srcStride, a.dst, a.dstStride);
// The last argument is the border flag; 1 asks for the frame to be filtered too.
const ImageEntry kGaussian3 = ORX_IMAGE_ENTRY(FilterGaussian3x3u8, orxFilterGaussian3x3u8, a.dst, 1);
const ImageEntry kGaussian3V2 =
    ORX_IMAGE_ENTRY(FilterGaussian3x3u8, orxFilterGaussian3x3u8_v2, a.srcStride, a.dst, a.dstStride, 1);
const ImageEntry kGaussian5 = ORX_IMAGE_ENTRY(FilterGaussian5x5u8, orxFilterGaussian5x5u8, a.dst, 1);
const ImageEntry kGaussian5V2 =
    ORX_IMAGE_ENTRY(FilterGaussian5x5u8, orxFilterGaussian5x5u8_v2, a.srcStride, a.dst, a.dstStride, 1);
const ImageEntry kGaussian11 = ORX_IMAGE_ENTRY(FilterGaussian11x11u8, orxFilterGaussian11x11u8, a.dst, 1);
const ImageEntry kGaussian11V2 =
    ORX_IMAGE_ENTRY(FilterGaussian11x11u8, orxFilterGaussian11x11u8_v2, a.srcStride, a.dst, a.dstStride, 1);
const ImageEntry kBox3 = ORX_IMAGE_ENTRY(BoxFilter3x3u8, orxBoxFilter3x3u8, a.srcStride, a.dst, a.dstStride);
const ImageEntry kBox5 = ORX_IMAGE_ENTRY(BoxFilter5x5u8, orxBoxFilter5x5u8, a.srcStride, a.dst, a.dstStride);
const ImageEntry kBox11 = ORX_IMAGE_ENTRY(BoxFilter11x11u8, orxBoxFilter11x11u8, a.srcStride, a.dst, a.dstStride);

// Only the pointer changes its type for wider pixels. Strides remain in bytes.
const ImageEntry kGaussianS16 = ORX_IMAGE_ENTRY(FilterGaussian5x5s16, orxFilterGaussian5x5s16, a.dstAs<int16_t>(), 1);
const ImageEntry kGaussianS16V2 =
    ORX_IMAGE_ENTRY(FilterGaussian5x5s16, orxFilterGaussian5x5s16_v2, a.srcStride, a.dstAs<int16_t>(), a.dstStride, 1);
const ImageEntry kGaussianS32 = ORX_IMAGE_ENTRY(FilterGaussian5x5s32, orxFilterGaussian5x5s32, a.dstAs<int32_t>(), 1);
const ImageEntry kGaussianS32V2 =
    ORX_IMAGE_ENTRY(FilterGaussian5x5s32, orxFilterGaussian5x5s32_v2, a.srcStride, a.dstAs<int32_t>(), a.dstStride, 1);
// The 3 is the window's side, which has to be greater than 1.
const ImageEntry kFloatBox =
    ORX_IMAGE_ENTRY(BoxFilterNxNf32, orxBoxFilterNxNf32, a.srcStride, 3, a.dstAs<float>(), a.dstStride);

// The status entries on 8-bit images, with a valid border.
const ImageEntry kStatusEntries[] = {
    ORX_IMAGE_ENTRY(FilterMedian3x3u8_v3, orxFilterMedian3x3u8_v3, a.srcStride, a.dst, a.dstStride, ORVIX_BORDER_FILL,
                    0),
    ORX_IMAGE_ENTRY(FilterGaussian3x3u8_v3, orxFilterGaussian3x3u8_v3, a.srcStride, a.dst, a.dstStride,
                    ORVIX_BORDER_FILL, 0),
    ORX_IMAGE_ENTRY(BoxFilter3x3u8_v2, orxBoxFilter3x3u8_v2, a.srcStride, a.dst, a.dstStride, ORVIX_BORDER_FILL, 0),
};

TEST(SmoothingEntries, RefuseWithOneAssertionLine) {
  const std::string kFloatBoxConditions =
      "src && dst && srcWidth && srcHeight && (N > 1) && ((src == dst && srcStride == dstStride) || (src != dst)) && "
      "(srcStride >=srcWidth*4) && (dstStride >=srcWidth*4) && srcWidth > 4 && srcHeight > 4";
  // The products would be 16 and 32. A 16-bit image with strides of 16 would then pass its stride
  // test, so the entries must multiply in more than 32 bits.
  constexpr uint32_t kWraps = 0x80000008;  // Times 2 or 4, this is a small number in 32 bits.
  // Each row of arguments is width, height, source stride, destination stride, where a stride left
  // out is 0. The condition is compared as logged text, so its uneven spacing belongs to the
  // expectation and must not be tidied. A destination stride below the width is refused even where
  // the text names only dstStride, as with {8, 8, 8, 7} for the median.
  const struct {
    const ImageEntry& entry;
    std::vector<ImageArguments> refused;
    std::string condition;
  } cases[] = {
      {kMedian, {{0, 5}, {5, 0}}, "src && dst && width && height"},
      {kMedianV2,
       {{8, 8, 7, 8}, {8, 8, 8, 7}},
       "src && dst && srcWidth && srcHeight && (srcStride >= srcWidth) && dstStride"},
      {kGaussian3, {{0, 5}, {7, 0}}, "src && dst && width && height"},
      {kGaussian3V2,
       {{1, 5}, {7, 1}, {8, 8, 7, 8}, {8, 8, 8, 7}},
       "src && dst && (srcWidth > 1) && (srcHeight > 1) && (srcStride >= srcWidth) && (dstStride >= srcWidth)"},
      {kGaussian5, {{4, 5}, {5, 4}}, "src && dst && width && height && height > 4 && width > 4"},
      {kGaussian5V2,
       {{4, 5}, {5, 4}, {8, 8, 7, 8}, {8, 8, 8, 7}},
       "src && dst && srcWidth && srcHeight && (srcStride >= srcWidth) && dstStride && srcHeight > 4 && srcWidth > 4"},
      {kGaussianS16, {{0, 2}, {5, 1}, {kWraps, 2}}, "src && dst && width && height && height > 1"},
      {kGaussianS16V2,
       {{5, 1}, {8, 8, 15, 16}, {8, 8, 16, 15}, {kWraps, 2}, {kWraps, 2, 16, 16}},
       "src && dst && srcWidth && srcHeight && (srcStride >= srcWidth*sizeof(int16_t)) && "
       "(dstStride >= srcWidth*sizeof(int16_t)) && srcHeight > 1"},
      {kGaussianS32, {{4, 5}, {5, 4}, {kWraps, 5}}, "src && dst && width && height && width > 4 && height > 4"},
      {kGaussianS32V2,
       {{4, 5}, {8, 8, 31, 32}, {8, 8, 32, 31}, {kWraps, 5}},
       "src && dst && srcWidth && srcHeight && (srcStride >= srcWidth*sizeof(int32_t)) && "
       "(dstStride >= srcWidth*sizeof(int32_t)) && srcWidth > 4 && srcHeight > 4"},
      {kGaussian11, {{10, 11}, {11, 10}}, "src && dst && width && height && height > 10 && width > 10"},
      {kGaussian11V2,
       {{10, 11}, {12, 12, 11, 12}, {12, 12, 12, 11}},
       "src && dst && srcWidth && srcHeight && (srcStride >= srcWidth) && dstStride && srcHeight > 10 && "
       "srcWidth > 10"},
      // The box filters have no default stride.
      {kBox3,
       {{2, 3, 3, 3}, {3, 2, 3, 3}, {3, 3, 0, 3}, {3, 3, 3, 0}, {3, 3, 3, 2}},
       "src && dst && srcWidth && srcHeight && srcStride && dstStride && ( srcStride >=srcWidth ) && srcWidth > 2 && "
       "srcHeight > 2"},
      {kBox5,
       {{4, 5, 5, 5}, {5, 5, 5, 4}},
       "src && dst && srcWidth && srcHeight && srcStride && dstStride && (srcStride >=srcWidth) && srcWidth > 4 && "
       "srcHeight > 4"},
      {kBox11,
       {{11, 10, 11, 11}, {11, 11, 11, 10}},
       "src && dst && srcWidth && srcHeight && srcStride && dstStride && ( srcStride >=srcWidth) && srcWidth > 10 && "
       "srcHeight > 10"},
      {kFloatBox,
       {{4, 5}, {8, 8, 31, 32}, {8, 8, 32, 31}, {kWraps, 5}, ImageArguments{8, 8, 32, 64}.inPlace()},
       kFloatBoxConditions},
  };
  // Each argument row of a case must be refused with that case's one condition.
  for (const auto& [entry, refused, condition] : cases) expectRefusals(entry.refusals(refused, condition));

  // The narrow Gaussians are refused by their width test, and the float box filter also by a window of one.
  expectRefusals({
      {kGaussian3({1, 9}), "Error at orxFilterGaussian3x3u8"},
      {kGaussian3V2({6, 9}), "Error at orxFilterGaussian3x3u8_v2"},
      {ORX_CALL(BoxFilterNxNf32, At{0}, 8, 8, 0, 1, At{4096}, 0), kFloatBoxConditions},
  });
  // Seven is the narrowest width the 3 by 3 Gaussian accepts; six is refused above.
  EXPECT_TRUE(isAccepted(kGaussian3V2({7, 9})));
  // Filtering in place is accepted when both strides agree. The case {8, 8, 32, 64} above is
  // refused because they differ.
  EXPECT_TRUE(isAccepted(kFloatBox(ImageArguments{8, 8, 32, 32}.inPlace())));
}

TEST(SmoothingEntries, TraceShowsTheLoweredColumnAndPrecedesTheChecks) {
  // The override turns tracing on for this test's scope, and has to outlive the calls below.
  const Override tracing(libLogPrint, true);
  const char* const median = "orxFilterMedian3x3u8";
  // CDSP is asked for, but the trace already names the column that the 0 by 4 image was lowered
  // to. The order of the two lines matters: the trace comes first, then the failed assertion. The
  // large image below keeps its column.
  EXPECT_EQ(kMedian({0, 4}).run(ORX_IMPL_CDSP).log,
            (Lines{traceLine(median, "SIRVEK"), assertionLine(median, "src && dst && width && height")}));
  EXPECT_EQ(kMedian({640, 480}).run(ORX_IMPL_CDSP).log, Lines{traceLine(median, "CDSP")});

  // Only the narrow Gaussian is refused before the trace.
  EXPECT_EQ(kGaussian3({1, 9}).run(ORX_IMPL_NEON).log, Lines{errorLine("Error at orxFilterGaussian3x3u8")});
  EXPECT_EQ(kGaussian3V2({6, 9}).run(ORX_IMPL_NEON).log, Lines{errorLine("Error at orxFilterGaussian3x3u8_v2")});
}

// These entries report a bad argument through their status alone, so the refusals carry no
// condition and no log line is expected.
TEST(SmoothingEntries, StatusEntriesRefuseSilently) {
  // A stride shorter than the row is refused as well: the last row would reach past the image.
  for (const ImageEntry& entry : kStatusEntries) expectRefusals(entry.refusals({{8, 0}, {8, 8, 7}, {8, 8, 0, 7}}));
  // Neither number is a border mode, and both sides of the valid range are tried.
  for (const orxBorderType border : {orxBorderType(3), orxBorderType(-1)}) {
    expectRefusals({
        {ORX_CALL(FilterMedian3x3u8_v3, At{0}, 8, 8, 0, At{4096}, 0, border, 0)},
        {ORX_CALL(FilterGaussian3x3u8_v3, At{0}, 8, 8, 0, At{4096}, 0, border, 0)},
        {ORX_CALL(BoxFilter3x3u8_v2, At{0}, 8, 8, 0, At{4096}, 0, border, 0)},
    });
  }
  // The median of 16-bit images has no default stride, and an odd window of at least 3 by 3.
  const struct {
    // Each row breaks one rule: no source stride, 15 bytes where 8 pixels of 2 bytes need 16, an
    // even number of columns, and a single row.
    uint32_t srcStride, columns, rows;
  } windows[] = {{0, 3, 3}, {15, 3, 3}, {16, 4, 3}, {16, 3, 1}};
  std::vector<Refusal> refusals;
  for (const auto& [srcStride, columns, rows] : windows) {
    refusals.push_back({ORX_CALL(FilterMedianMxNs16, At{0}, 8, 8, srcStride, columns, rows, At{4096}, 16)});
  }
  expectRefusals(refusals);
}

TEST(SmoothingEntries, ADeclinedStatusCallRunsAgainOnTheNeonColumn) {
  using Slot = slot::BoxFilter3x3u8_v2;
  Slot::Function* const declines = [](auto...) { return kDeclinedByDsp; };
  const Override body(Slot::kId.entry(ORX_IMPL_CDSP), reinterpret_cast<AnyFunction>(declines));
  // Forcing the choice makes the call reach the declining body whatever the machine or the image
  // would select. Both overrides must stay alive until the call has returned.
  const Override choice(Slot::kId.chosenColumn(), ORX_IMPL_CDSP);
  const uint8_t src = 90;
  uint8_t dst = 0;
  EXPECT_EQ(orxBoxFilter3x3u8_v2(&src, 1, 1, 0, &dst, 0, ORVIX_BORDER_DEFAULT, 0), ORVIX_SUCCESS);
  // With the default border the eight missing neighbours count as 0, so the sum is 90 and (90 *
  // 7282 + 32768) >> 16 gives 10. As dst began at 0, this shows that a second body really ran.
  EXPECT_EQ(dst, 10);
}

TEST(SmoothingEntries, ColumnRules) {
  const ImageArguments large{640, 480};
  // The median and the float box filter change their rule between 25344 bytes and the next size
  // tried, counted as stride times height. For the median 8 * 3168 is 25344 and 8 * 3169 is 25352;
  // for the float box a row of 64 pixels has 256 bytes, and 256 * 99 is 25344 again. The stride
  // counts rather than the width, so the 8 by 4 median with a stride of 8000 is large. The product
  // of 65536 by 65536 is 0 in 32 bits, so that image ranks as small.
  std::vector<ColumnRule> rules = {
      {kMedian({8, 3169}), kAlways, true},
      {kMedian({8, 3168}), kIfWaived, true},
      {kMedian({65536, 65536}), kIfWaived, true},  // The product wraps.
      {kMedian(large.shifted(8, 0)), kAlways, false},
      {kMedianV2({8, 4, 8000}), kAlways, true},
      {kMedianV2({636, 480, 640, 640}), kIfWaived, true},
      {kGaussian3({8, 3}), kAlways, false},
      {kGaussian3({10, 4}), kNever, true},
      {kGaussian3V2({639, 480, 640, 640}), kAlways, false},
      {kGaussian3V2({64, 48}), kIfWaived, true},
      {kGaussian5({12, 6}), kNever, true},
      {kGaussian5V2({9, 6, 16, 16}), kAlways, false},
      {kGaussian5V2(ImageArguments{16, 6}.shifted(0, 8)), kNever, true},
      {kGaussianS16(large.shifted(8, 4)), kAlways, false},
      {kGaussianS16({128, 128}), kIfWaived, true},
      {kGaussianS16V2({640, 480, 0, 1284}), kAlways, false},
      {kGaussianS32({636, 480}), kIfWaived, false},
      {kGaussianS32V2({636, 480}), kIfWaived, true},
      {kGaussian11({636, 480}), kAlways, false},
      {kGaussian11V2({12, 11, 4000, 16}), kAlways, true},
      {kBox3(ImageArguments{24, 3, 24, 24}.shifted(4, 0)), kAlways, true},
      {kBox3({28, 3, 28, 28}), kIfWaived, true},
      {kBox5({12, 5, 12, 12}), kAlways, true},
      {kBox5({13, 5, 16, 16}), kIfWaived, false},
      {kBox11({12, 11, 12, 12}), kIfWaived, true},
      {kFloatBox({64, 100}), kAlways, true},
      {kFloatBox({64, 99}), kIfWaived, true},
  };
  // The status entries take any image on any column.
  for (const ImageEntry& entry : kStatusEntries) {
    // Odd offsets, a single row and strides that are not multiples of 4 must make no difference to
    // these entries.
    rules.push_back({entry(large.shifted(1, 3)), kAlways, true});
    rules.push_back({entry({5, 1, 7, 9}), kAlways, true});
  }
  // The smallest image for a 3 by 3 window, with packed rows of 6 bytes and both addresses aligned
  // to 2 bytes only.
  rules.push_back({ORX_CALL(FilterMedianMxNs16, At{2}, 3, 3, 6, 3, 3, At{4098}, 6), kAlways, true});
  expectColumnRules(rules, kEveryDspColumn);
}

}  // namespace
}  // namespace orx::test
