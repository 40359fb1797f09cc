// Refusals and column rules. No body runs here, so the pointers are fake.
#include "catalogue/shapes.h"
#include "tests/support/entry_rules.h"

namespace orx::test {
namespace {

uint8_t* const p = fakePointer();
uint32_t* const u = fakePointer<uint32_t>();
int16_t* const s16 = fakePointer<int16_t>();

TEST(ShapesEntries, Refusals) {
  LogCapture log;
  const auto floodLine =
      assertionLine("orxFloodfillSimpleu8",
                    "src && dst && srcWidth && srcHeight && (srcStride >= srcWidth) && dstStride && lineBuffer");
  const auto seedLine = assertionLine("orxFloodfillSimpleu8", "seedX < srcWidth && seedY < srcHeight");
  for (const auto& [dstStride, x, y] : {std::array{7, 0, 0}, {8, 8, 0}, {8, 0, -1}, {8, INT32_MIN, 7}}) {
    orxFloodfillSimpleu8(p, 8, 8, 0, p, dstStride, x, y, 1, nullptr, 4, p);
    EXPECT_EQ(orxFloodfillMergedu8(p, 8, 8, 0, p, dstStride, x, y, 1, nullptr, 4), ORVIX_BAD_ARGUMENT);
    EXPECT_EQ(log.take(), Lines{dstStride == 7 ? floodLine : seedLine});
  }
  for (const auto& [width, channels] : {std::pair{8, 2}, {0x40000001, 1}}) {
    EXPECT_EQ(orxImageSegmentationRegionGrow(p, width, 8, 0, channels, 1, 1, u, 0, p), ORVIX_FAILURE);
    EXPECT_EQ(orxImageSegmentationSeedRegionGrows16(s16, width, 8, 0, channels, 1, u, 1, 0, u, 0), ORVIX_BAD_ARGUMENT);
  }
  orxFillConvexPolyu8(3, u, 4, p, p, 0x40000001, 8, 4);
  orxPointPolygonTest(6, u, 0, 0, nullptr, nullptr);
  orxFindConvexHull(u, 6, u, u, nullptr);
  orxBoundingRectangle(u, 1, u, u, nullptr, u);
  EXPECT_EQ(
      log.take(),
      (Lines{assertionLine("orxFillConvexPolyu8",
                           "polygon && color && dst && dstWidth && dstHeight && dstStride >= dstWidth * nChannel"),
             assertionLine("orxPointPolygonTest", "polygonContour && resultFlag"),
             assertionLine("orxFindConvexHull", "polygonContour && convexHull && nPtsHull && tmpBuff"),
             assertionLine("orxBoundingRectangle", "xy && rectTopLeftX && rectTopLeftY && rectWidth && rectHeight")}));
}

TEST(ShapesEntries, ColumnRules) {
  expectColumnRules({
      {ORX_CALL(FloodfillSimpleu8, p, 648, 480, 0, p, 0, 0, 0, 1, nullptr, 4, p), kAlways, false},
      {ORX_CALL(FloodfillSimpleu8, p, 176, 144, 0, p, 0, 0, 0, 1, nullptr, 4, p), kIfWaived, true},
      {ORX_CALL(ImageSegmentationRegionGrow, p, 640, 480, 0, 3, 1, 1, u, 0, p), kAlways, true},
      {ORX_CALL(ImageSegmentationRegionGrow, p, 640, 480, 0, 1, 1, 1, u, 0, p), kIfWaived, true},
      {ORX_CALL(FillConvexPolyu8, 3, u, 2, p, p, 4, 8, 0), kNever, false},
      {ORX_CALL(PointPolygonTest, 2, u, 0, 0, nullptr, s16), kAlways, true},
      {ORX_CALL(FindConvexHull, u, 6, u, u, u + 2), kNever, false},
      {ORX_CALL(BoundingRectangle, u, 999, u, u, u, u), kIfWaived, true},
  });
}

}  // namespace
}  // namespace orx::test
