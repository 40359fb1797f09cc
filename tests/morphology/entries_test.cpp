// Refusals and column rules.
#include "catalogue/morphology.h"
#include "tests/support/image_entry.h"

namespace orx::test {
namespace {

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
  const std::vector<ImageArguments> empty = {{0, 8}, {8, 0}}, emptyOrShort = {{0, 8}, {8, 0}, {8, 8, 7}, {8, 8, 8, 7}};
  for (const auto& entries : kOperations) {
    entries.packed.expectRefused(empty, "src && width && height && dst");
    entries.strided.expectRefused(
        emptyOrShort, "src && srcWidth && srcHeight && (srcStride >= srcWidth) && dst && (dstStride >= srcWidth)");
    entries.withBorder.expectRefused(empty);
    entries.withBorder.expectColumnRule(ORX_IMPL_REFERENCE, {{8, 8, 7, 7}}, {});  // It takes short strides.
    entries.anySize.expectRefused(emptyOrShort);
  }
  for (const int border : {3, -1}) {
    EXPECT_EQ(orxFilterErode3x3u8_v3(fakePointer(), 8, 8, 0, fakePointer(), 0, orxBorderType(border), 0),
              ORVIX_BAD_ARGUMENT);
  }
}

TEST(MorphologyEntries, ColumnRules) {
  const ImageArguments large{640, 480};
  for (const auto& entries : kOperations) {
    entries.packed.expectColumnRule(ORX_IMPL_CDSP, {{176, 145}, {16000, 3}}, {{176, 144}, {16000, 2}, {636, 480}});
    for (const ImageEntry& entry : {entries.strided, entries.withBorder}) {
      entry.expectColumnRule(ORX_IMPL_DSP, {{8, 145, 176}, large.shifted(8, 8)},
                             {{8, 144, 176}, {16000, 2}, {640, 480, 0, 644}, large.shifted(0, 4)});
    }
    entries.withBorder.expectColumnRule(ORX_IMPL_GPU, {{3, 3}}, {});
    entries.anySize.expectColumnRule(ORX_IMPL_CDSP, {{3, 1}}, {});
  }
  const auto& [dilation, erosion] = kOperations;
  for (const ImageEntry& entry : {dilation.packed, dilation.strided}) {
    entry.expectColumnRule(ORX_IMPL_GPU, {{2, 2}, large.shifted(1, 1)}, {{8, 3}, {3, 8}});
  }
  erosion.packed.expectColumnRule(ORX_IMPL_GPU, {{8, 3}}, {{12, 8}, large.shifted(8, 0)});
  erosion.strided.expectColumnRule(ORX_IMPL_GPU, {{5, 3, 8, 8}}, {{8, 8, 8, 12}, large.shifted(0, 8)});
}

}  // namespace
}  // namespace orx::test
