// Refusals and column rules.
#include "catalogue/threshold.h"
#include "tests/support/image_entry.h"

namespace orx::test {
namespace {

// The arguments after `a.dstStride` are the function's own, such as a level. `a` is not declared
// here, so it has to come from the expansion of ORX_IMAGE_ENTRY.
#define STRIDED(slotName, function, ...) \
  ORX_IMAGE_ENTRY(slotName, function, a.srcStride, a.dst, a.dstStride, __VA_ARGS__)
// The name is pasted into both the slot and the function, so Mean3x3u8 gives
// AdaptiveThresholdMean3x3u8 and orxAdaptiveThresholdMean3x3u8.
#define ADAPTIVE(name) \
  ORX_IMAGE_ENTRY(AdaptiveThreshold##name, orxAdaptiveThreshold##name, a.srcStride, 255, 0, 0, a.dst, a.dstStride)

// Passes no strides. It shares its slot with `kStrided`, which reaches it through the `_v2`
// function.
const ImageEntry kPacked = ORX_IMAGE_ENTRY(FilterThresholdu8, orxFilterThresholdu8, a.dst, 9);
const ImageEntry kStrided = STRIDED(FilterThresholdu8, orxFilterThresholdu8_v2, 9);
const ImageEntry kOtsu = STRIDED(FilterThresholdOtsuu8, orxFilterThresholdOtsuu8, 0);
const ImageEntry kStatusEntries[] = {
    STRIDED(FilterThresholdu8_v3, orxFilterThresholdu8_v3, 9, 1, 0),
    STRIDED(FilterThresholdRangeu8, orxFilterThresholdRangeu8, 3, 9),
    STRIDED(FilterThresholdRangeu8_v2, orxFilterThresholdRangeu8_v2, 3, 9, 1, 0),
};
const ImageEntry kGaussian3 = ADAPTIVE(Gaussian3x3u8);
const ImageEntry kGaussian5 = ADAPTIVE(Gaussian5x5u8);
const ImageEntry kGaussian11 = ADAPTIVE(Gaussian11x11u8);
const ImageEntry kMean3 = ADAPTIVE(Mean3x3u8);
const ImageEntry kMean5 = ADAPTIVE(Mean5x5u8);
const ImageEntry kMean11 = ADAPTIVE(Mean11x11u8);

TEST(ThresholdEntries, FixedLevelsRefuse) {
  const std::string packed = "src && dst && (signed)threshold >= 0";
  const std::string strided =
      "src && dst && dstStride && srcStride && (srcStride >=srcWidth) && (signed)threshold >= 0";
  expectRefusals(kPacked.refusals({}, packed));
  // A zero width, then a source stride and a destination stride one short of the width of 8.
  expectRefusals(kStrided.refusals({{0, 8}, {8, 8, 7, 8}, {8, 8, 8, 7}}, strided));
  expectRefusals(
      kOtsu.refusals({{8, 8, 7, 8}, {8, 8, 8, 7}}, "src && dst && srcStride >= srcWidth && dstStride >= srcWidth"));
  for (const ImageEntry& entry : kStatusEntries) {
    // No assertion text is given for these. The last case works in place with strides of 0 and 9.
    expectRefusals(entry.refusals({{0, 8}, {8, 8, 7, 8}, {8, 8, 8, 7}, ImageArguments{8, 8, 0, 9}.inPlace()}));
  }

  // Collects the lines of all the calls below, so their order has to match the expected list at
  // the end.
  LogCapture log;
  uint8_t* const p = fakePointer();
  // Reports through its status alone: the expected log has no line for it.
  EXPECT_EQ(orxFilterThresholdu8_v3(p, 8, 8, 0, p, 0, -1, 1, 0), ORVIX_BAD_ARGUMENT);
  // 1u << 31 is the smallest level that turns negative in the assertion's signed cast.
  orxFilterThresholdu8(p, 8, 8, p, 1u << 31);
  orxFilterThresholdu8_v2(p, 8, 8, 0, p, 0, 1u << 31);
  orxFilterThresholdu8_v2(p, 8, 8, 0, p, 9, 0);
  orxFilterThresholdOtsuu8(p, 8, 8, 0, p, 9, 0);
  orxFilterThresholdu8_v2(p, 0, 8, 8, p, 8, 0);  // Empty, but valid.
  orxFilterThresholdOtsuu8(p, 0, 8, 0, p, 0, ORVIX_THRESHOLD_INVERSE);
  // Width and strides are all 0, so the stride check fails, and the line carries the name of
  // orxFilterThresholdu8_v2. The empty call to that function above passes because its strides are
  // 8.
  orxFilterThresholdOtsuu8(p, 0, 8, 0, p, 0, ORVIX_THRESHOLD_BINARY);  // The binary threshold refuses it.
  // Five lines for eight calls: the status call and the two valid empty ones log nothing.
  EXPECT_EQ(log.take(),
            (Lines{assertionLine("orxFilterThresholdu8", packed), assertionLine("orxFilterThresholdu8_v2", strided),
                   assertionLine("orxFilterThresholdu8_v2", "srcStride == dstStride"),
                   assertionLine("orxFilterThresholdOtsuu8", "srcStride == dstStride"),
                   assertionLine("orxFilterThresholdu8_v2", strided)}));
}

TEST(ThresholdEntries, AdaptiveLevelsRefuse) {
  // `side` is the smallest accepted width and height, so 11 tries 10 x 11 and 11 x 10. The other
  // cases are 16 x 16, large enough for every kernel here, which leaves only a short stride or the
  // shared buffer to refuse.
  const auto expect = [](const ImageEntry& entry, uint32_t side, const std::string& text) {
    expectRefusals(entry.refusals(
        {{side - 1, side}, {side, side - 1}, {16, 16, 15, 16}, {16, 16, 16, 15}, ImageArguments{16, 16}.inPlace()},
        "src && dst && " + text));
  };
  // Only the part that the three mean assertions share to the letter; their spacing around the
  // stride check differs.
  const std::string nonZero = "srcWidth && srcHeight && srcStride && dstStride && ";
  // The limit is 2 here, not the kernel's 3: the column rules below include a 32000 x 2 call.
  expect(kGaussian3, 2, "(srcWidth > 1) && (srcHeight > 1) && (srcStride >= srcWidth) && (dstStride >= srcWidth)");
  expect(kGaussian5, 5,
         "srcWidth && srcHeight && (srcStride >= srcWidth) && dstStride && srcHeight > 4 && srcWidth > 4");
  expect(kGaussian11, 11, "srcWidth > 10 && srcHeight && (srcStride >= srcWidth) && dstStride && srcHeight > 10");
  expect(kMean3, 3, nonZero + "( srcStride >=srcWidth ) && srcWidth > 2 && srcHeight > 2");
  expect(kMean5, 5, nonZero + "(srcStride >=srcWidth) && srcWidth > 4 && srcHeight > 4");
  expect(kMean11, 11, nonZero + "( srcStride >=srcWidth) && srcWidth > 10 && srcHeight > 10");
}

TEST(ThresholdEntries, ColumnRules) {
  const ImageArguments large{640, 480};
  // Neighbouring rows sit on both sides of a limit: 176 x 145 is kAlways and one row less is
  // kIfWaived. 640 wide passes where 636, no multiple of 8, does not.
  expectColumnRules({
      {kPacked({176, 145}), kAlways, true},
      {kPacked(large.shifted(8, 8)), kAlways, false},
      {kPacked({176, 144}), kIfWaived, true},
      {kPacked({636, 480}), kIfWaived, false},
      {kPacked(large.shifted(4, 0)), kIfWaived, false},
      {kPacked({8, 1}), kIfWaived, true},
      {kPacked({12, 8}), kIfWaived, false},
      {kPacked(large.shifted(0, 8)), kAlways, false},
  });
  for (const ImageEntry& entry : {kStrided, kOtsu}) {
    // Size goes by stride here: a width of 8 with a source stride of 176 changes at 145 rows, just
    // as a packed width of 176 does. A width of 636 or a destination stride of 644 is enough for
    // kIfWaived even in a large image.
    expectColumnRules({
        {entry({8, 145, 176}), kAlways, true},
        {entry({8, 144, 176}), kIfWaived, true},
        {entry({636, 480, 640, 640}), kIfWaived, true},
        {entry({640, 480, 0, 644}), kIfWaived, false},
        {entry({5, 1, 8, 8}), kIfWaived, true},
        {entry({8, 8, 12}), kIfWaived, false},
        {entry(large.shifted(8, 0)), kAlways, false},
    });
  }
  // Even 3 x 1 is kAlways, so the size and multiple-of-8 limits above do not hold for these.
  for (const ImageEntry& entry : kStatusEntries) expectColumnRules({{entry({3, 1}), kAlways, true}});

  // The limits differ by kernel. For kGaussian3 a stride of 640 does not lift 176 x 144 over the
  // limit, so width counts there, and 32000 x 2 stays kIfWaived despite its area. kGaussian5 takes
  // 636 but not 638, which is no multiple of 4. 12 x 4000 is kAlways for kGaussian11 only. kMean3
  // takes a width of 24 but neither 16 nor 28.
  expectColumnRules({
      {kGaussian3({176, 145}), kAlways, true},
      {kGaussian3({176, 144, 640}), kIfWaived, true},
      {kGaussian3({32000, 2}), kIfWaived, true},
      {kGaussian3({636, 480}), kIfWaived, true},
      {kGaussian3(large.shifted(4, 0)), kIfWaived, true},
      {kGaussian5({636, 480}), kAlways, true},
      {kGaussian5(large.shifted(4, 4)), kAlways, true},
      {kGaussian5({176, 144}), kIfWaived, true},
      {kGaussian5({12, 4000}), kIfWaived, true},
      {kGaussian5({638, 480}), kIfWaived, true},
      {kGaussian11({12, 4000}), kAlways, true},
      {kGaussian11({176, 144}), kIfWaived, true},
      {kGaussian11(large.shifted(0, 2)), kIfWaived, true},
      {kMean3({24, 3}), kAlways, true},
      {kMean3(large.shifted(4, 0)), kAlways, true},
      {kMean3({16, 3}), kIfWaived, true},
      {kMean3({28, 3}), kIfWaived, true},
      {kMean3(large.shifted(0, 4)), kIfWaived, true},
      {kMean5({12, 5}), kAlways, true},
      {kMean5({8, 5}), kIfWaived, true},
      {kMean5({12, 5, 14}), kIfWaived, true},
      {kMean5(large.shifted(0, 4)), kIfWaived, true},
      {kMean11({20, 11}), kAlways, true},
      {kMean11({12, 11}), kIfWaived, true},
      {kMean11(large.shifted(2, 0)), kIfWaived, true},
  });
  // 11 x 11 is the smallest image that all six adaptive entries accept.
  for (const ImageEntry& entry : {kGaussian3, kGaussian5, kGaussian11}) {
    expectColumnRules({{entry({11, 11}), kIfWaived, true}});
  }
  // One column more than 11 makes the width a multiple of 4, which is enough for kAlways with
  // kMean5 alone.
  expectColumnRules({
      {kMean3({12, 11}), kIfWaived, true},
      {kMean5({12, 11}), kAlways, true},
      {kMean11({12, 11}), kIfWaived, true},
  });
  // The same 11 x 11 image expects false here and true for the Gaussian entries, so the two groups
  // cannot share a loop.
  for (const ImageEntry& entry : {kMean3, kMean5, kMean11}) expectColumnRules({{entry({11, 11}), kIfWaived, false}});
}

}  // namespace
}  // namespace orx::test
