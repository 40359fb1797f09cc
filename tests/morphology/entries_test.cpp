// Refusals and column rules.
#include "catalogue/morphology.h"
#include "tests/support/image_entry.h"

namespace orx::test {
namespace {

// One row for each operation, dilation first and erosion second. ColumnRules depends on that order
// and on there being exactly two rows.
const struct {
  ImageEntry packed, strided, withBorder, anySize;
} kOperations[] = {
    {ORX_IMAGE_ENTRY(FilterDilate3x3u8, orxFilterDilate3x3u8, a.dst),
     ORX_IMAGE_ENTRY(FilterDilate3x3u8, orxFilterDilate3x3u8_v2, a.srcStride, a.dst, a.dstStride),
     ORX_IMAGE_ENTRY(FilterDilate3x3u8_v3, orxFilterDilate3x3u8_v3, a.srcStride, a.dst, a.dstStride, ORVIX_BORDER_FILL,
                     0),
     ORX_IMAGE_ENTRY(FilterDilateNxNu8, orxFilterDilateNxNu8, a.srcStride, 5, a.dst, a.dstStride)},
    {ORX_IMAGE_ENTRY(FilterErode3x3u8, orxFilterErode3x3u8, a.dst),
     ORX_IMAGE_ENTRY(FilterErode3x3u8, orxFilterErode3x3u8_v2, a.srcStride, a.dst, a.dstStride),
     ORX_IMAGE_ENTRY(FilterErode3x3u8_v3, orxFilterErode3x3u8_v3, a.srcStride, a.dst, a.dstStride, ORVIX_BORDER_FILL,
                     0),
     ORX_IMAGE_ENTRY(FilterErodeNxNu8, orxFilterErodeNxNu8, a.srcStride, 5, a.dst, a.dstStride)},
};

TEST(MorphologyEntries, Refusals) {
  // Empty means a width or height of 0. In the other two cases the source stride and then the
  // destination stride is 7 for a width of 8, which the packed entries have no parameter for.
  const std::vector<ImageArguments> empty = {{0, 8}, {8, 0}}, emptyOrShort = {{0, 8}, {8, 0}, {8, 8, 7}, {8, 8, 8, 7}};
  for (const auto& entries : kOperations) {
    expectRefusals(entries.packed.refusals(empty, "src && width && height && dst"));
    expectRefusals(entries.strided.refusals(
        emptyOrShort, "src && srcWidth && srcHeight && (srcStride >= srcWidth) && dst && (dstStride >= srcWidth)"));
    expectRefusals(entries.withBorder.refusals(empty));
    EXPECT_TRUE(isAccepted(entries.withBorder({8, 8, 7, 7})));  // It takes short strides.
    expectRefusals(entries.anySize.refusals(emptyOrShort));
  }
  // Neither value is an accepted border type, and the call has to refuse it before it touches any
  // pixels.
  for (const int border : {3, -1}) {
    EXPECT_EQ(orxFilterErode3x3u8_v3(fakePointer(), 8, 8, 0, fakePointer(), 0, orxBorderType(border), 0),
              ORVIX_BAD_ARGUMENT);
  }
}

TEST(MorphologyEntries, ColumnRules) {
  const ImageArguments large{640, 480};
  // The binding must be a reference: the address of packed then is that of the table's own member,
  // and comparing it with the second row identifies the erosion.
  for (const auto& [packed, strided, withBorder, anySize] : kOperations) {
    // The GPU takes a dilation of even sides, and an erosion of rows that it can load in whole vectors.
    const bool erosion = &packed == &kOperations[1].packed;
    // The limit follows stride times rows, not width: 176 * 145 = 25520 is kAlways for a width of
    // 8, and 176 * 144 = 25344 is kIfWaived. That product alone does not decide, as 16000 by 2
    // makes 32000 and is still kIfWaived, while a third row makes it kAlways.
    expectColumnRules({
        {packed({176, 145}), kAlways, erosion},
        {packed({16000, 3}), kAlways, erosion},
        {packed({176, 144}), kIfWaived, true},
        {packed({16000, 2}), kIfWaived, true},
        {packed({636, 480}), kIfWaived, !erosion},
        {strided({8, 145, 176}), kAlways, erosion},
        {strided(large.shifted(8, 8)), kAlways, !erosion},
        {strided({8, 144, 176}), kIfWaived, true},
        {strided({16000, 2}), kIfWaived, true},
        {strided({640, 480, 0, 644}), kIfWaived, !erosion},
        {strided(large.shifted(0, 4)), kIfWaived, !erosion},
        {withBorder({8, 145, 176}), kAlways, true},
        {withBorder(large.shifted(8, 8)), kAlways, true},
        {withBorder({8, 144, 176}), kIfWaived, true},
        {withBorder({16000, 2}), kIfWaived, true},
        {withBorder({640, 480, 0, 644}), kIfWaived, true},
        {withBorder(large.shifted(0, 4)), kIfWaived, true},
        {withBorder({3, 3}), kIfWaived, true},
        {anySize({3, 1}), kAlways, true},
    });
  }
  const auto& [dilation, erosion] = kOperations;
  // A dilation fails on one odd side, as in 8 by 3, but passes at 2 by 2. An erosion needs rows in
  // multiples of 8: a width of 12 fails when packed, a width of 5 passes with strides of 8, and a
  // destination stride of 12 fails.
  expectColumnRules({
      {dilation.packed({2, 2}), kIfWaived, true},
      {dilation.packed(large.shifted(1, 1)), kIfWaived, true},
      {dilation.packed({8, 3}), kIfWaived, false},
      {dilation.packed({3, 8}), kIfWaived, false},
      {dilation.strided({2, 2}), kIfWaived, true},
      {dilation.strided(large.shifted(1, 1)), kIfWaived, true},
      {dilation.strided({8, 3}), kIfWaived, false},
      {dilation.strided({3, 8}), kIfWaived, false},
      {erosion.packed({8, 3}), kIfWaived, true},
      {erosion.packed({12, 8}), kIfWaived, false},
      {erosion.packed(large.shifted(8, 0)), kAlways, false},
      {erosion.strided({5, 3, 8, 8}), kIfWaived, true},
      {erosion.strided({8, 8, 8, 12}), kIfWaived, false},
      {erosion.strided(large.shifted(0, 8)), kAlways, false},
  });
}

}  // namespace
}  // namespace orx::test
