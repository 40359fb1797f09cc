// Refusals and column rules. No body runs here, so the pointers are fake.
#include <cmath>

#include "catalogue/statistics.h"
#include "tests/support/entry_rules.h"

namespace orx::test {
namespace {

// Fake addresses at offsets 0, 4 and 8, so that rows can differ in alignment. Offset 0 does not
// make p null: rows that want a null pointer pass nullptr.
constexpr At p{0}, p4{4}, p8{8};
// In 32 bits the products are 16, 32 and 64. The ImageDifff32 row passes strides of 32, which
// would satisfy the wrapped product, so its refusal needs the row size computed in more than 32
// bits.
constexpr uint32_t kWraps = 0x80000008;  // Times 2, 4 or 8, this is a small number in 32 bits.

// The conditions of the assertion lines that more than one case meets.
const std::string kByteDifference =
    "src1 && src2 && dst && srcWidth && srcHeight && (srcStride >= srcWidth) && (dstStride >= srcWidth)";
// The integral has one more column than the image: 8 pixels need (8 + 1) * 4 = 36 bytes, and a row
// below passes 35. With a width of UINT32_MAX, width + 1 is 0 in 32 bits, which a stride of 64
// would satisfy.
const std::string kBordered =
    "src && dst && srcWidth && srcHeight && (srcStride >= srcWidth) && (dstStride >= (srcWidth+1)*sizeof(uint32_t))";
// Without the extra column, 8 pixels need 32 bytes of sums and 64 of squares, hence the stride of
// 63 below. The width 0x20000001 fits 32 bits when multiplied by 4, but wraps to 8 when multiplied
// by 8.
const std::string kUnbordered =
    "src && dstIntgrl && dstIntgrlSqrd && srcWidth && srcHeight && (srcStride >= srcWidth) && "
    "(dstIntgrlStride>=srcWidth*sizeof(uint32_t)) && (dstIntgrlSqrdStride>=srcWidth*sizeof(uint64_t))";
// A patch needs a height but may be 0 wide, as one in Integrals.OfPatches is. Its end counts as
// well as its start: 12 rows from row 1 end at 13 in an image of 12. Column 2 plus a width of
// UINT32_MAX is 1 in 32 bits and must still be refused.
const std::string kPatch =
    "patchH && patchX >= 0 && patchY >= 0 && (patchX + patchW <= srcWidth) && (patchY + patchH <= srcHeight)";
// Has no condition on the bottom edge, as these calls carry no image height. The right edge counts
// even for an empty rectangle: column 9 with width 0 is refused in an image 8 wide.
const std::string kRectangle = "recX >= 0 && recY >= 0 && recX + recWidth <= srcWidth";
// Names no width, so a line of 0 pixels is not refused; Integrals.OfLines runs one and expects
// sums of 0.
const std::string kLine = "imageIn && intgrl && intgrlSqrd";
// Chroma holds interleaved pairs, so its source rows need the full width while its two integrals
// are half as wide. For 8 pixels the luma integral needs 36 bytes a row and a chroma integral (4 +
// 1) * 4 = 20, so 19 fails.
const std::string kFrame =
    "srcY && srcC && integralY && integralCb && integralCr && srcWidth && srcHeight && (srcYStride >= srcWidth) && "
    "(srcCStride >= srcWidth) && (integralYStride >= (srcWidth+1)*sizeof(uint32_t)) && "
    "(integralCbStride >= (srcWidth/2+1)*sizeof(uint32_t)) && (integralCrStride >= (srcWidth/2+1)*sizeof(uint32_t))";
const std::string kForeground =
    "bgIntegralY && bgIntegralCb && bgIntegralCr && fgIntegralY && fgIntegralCb && fgIntegralCr && outputMask && "
    "srcWidth && srcHeight && outputWidth && outputHeight && (outputMaskStride >= outputWidth) && "
    "(srcYStride >= (srcWidth+1)*sizeof(uint32_t)) && (srcCbStride >= (srcWidth/2+1)*sizeof(uint32_t)) && "
    "(srcCrStride >= (srcWidth/2+1)*sizeof(uint32_t))";

// A row pairs a call with the condition its assertion line has to quote. ORX_CALL_OF also names
// the entry, for one such as orxImageDiffu8_v2 that is listed under ImageDiffu8. A stride of 0
// asks for the default and is no reason to refuse.
TEST(StatisticsEntries, RefuseWithOneAssertionLine) {
  expectRefusals({
      {ORX_CALL(ImageDiffu8, p, nullptr, 8, 8, p), "src1 && src2 && dst && srcWidth && srcHeight"},
      {ORX_CALL_OF(ImageDiffu8, orxImageDiffu8_v2, p, p, 8, 8, 7, p, 0), kByteDifference},
      {ORX_CALL(ImageDiffs16, p, p, kWraps, 1, 0, p, 0),
       "src1 && src2 && dst && srcWidth && srcHeight && (srcStride >= srcWidth * sizeof(int16_t)) && "
       "(dstStride >= srcWidth * sizeof(int16_t))"},
      {ORX_CALL(ImageDifff32, p, p, kWraps, 1, 32, p, 32),
       "src1 && src2 && dst && srcWidth && srcHeight && (srcStride >= srcWidth * sizeof(float)) && "
       "(dstStride >= srcWidth * sizeof(float))"},
      {ORX_CALL(ImageDiffu8f32, p, p, 8, 8, 0, p, 31),
       "src1 && src2 && dst && srcWidth && srcHeight && (srcStride >= srcWidth) && "
       "(dstStride >= srcWidth * sizeof(float))"},
      {ORX_CALL(ImageDiffu8s8, p, p, 8, 0, 0, p, 0), kByteDifference},
      {ORX_CALL(ImageIntensityStats, p, 0, 0, 0, 2, 2, p, p),
       "src && mean && variance && srcWidth && recHeight && recWidth"},
      {ORX_CALL(ImageIntensityStats, p, 8, -1, 0, 2, 2, p, p), kRectangle},
      {ORX_CALL(ImageIntensityStats, p, 8, 0, -1, 2, 2, p, p), kRectangle},
      {ORX_CALL(ImageIntensityStats, p, 8, 7, 0, 2, 2, p, p), kRectangle},
      {ORX_CALL(ImageIntensityStats, p, 8, 1, 0, UINT32_MAX, 2, p, p), kRectangle},
      {ORX_CALL(ImageIntensityHistogram, p, 8, 0, 0, 2, 2, nullptr), "src && histogram && srcWidth"},
      {ORX_CALL(ImageIntensityHistogram, p, 8, INT32_MAX, 0, 2, 2, p), kRectangle},
      {ORX_CALL(ImageIntensityHistogram, p, 8, 0, INT32_MIN, 0, 0, p), kRectangle},
      {ORX_CALL(ImageIntensityHistogram, p, 8, 9, 0, 0, 1, p), kRectangle},
      {ORX_CALL(ImageHistogramEqualizeu8, p, 8, 8, 0, p, 7),
       "src && dst && srcWidth && srcHeight && (srcStride>=srcWidth) && (dstStride>=srcWidth)"},
      {ORX_CALL(ImageSpatialHistogramu8, p, 8, 8, 7, 2, 2, 2, p),
       "src && histogram && srcWidth && (srcStride>=srcWidth)"},
      {ORX_CALL(IntegrateImageu8, p, kWraps, 1, p), "src && dst && width && height"},
      {ORX_CALL_OF(IntegrateImageu8, orxIntegrateImageu8_v2, p, 8, 8, 0, p, 35), kBordered},
      {ORX_CALL_OF(IntegrateImageu8, orxIntegrateImageu8_v2, p, UINT32_MAX, 1, 0, p, 64), kBordered},
      {ORX_CALL(IntegrateImageu8u64, p, 8, 8, 0, p, p, 0, 63), kUnbordered},
      {ORX_CALL(IntegrateImageu8u64, p, 0x20000001, 1, 0, p, p, 0, 0), kUnbordered},
      {ORX_CALL(TiltedIntegralu8s32, p, 8, 8, 0, p, 35),
       "src && srcWidth && srcHeight && dst && srcStride >= srcWidth && dstStride >= (srcWidth+1)*sizeof(int32_t)"},
      {ORX_CALL(IntegratePatchu8, p, 8, 8, -1, 0, 4, 4, p, p), kPatch},
      {ORX_CALL(IntegratePatchu8, p, 8, 8, 0, 0, 4, 0, p, p), kPatch},
      {ORX_CALL_OF(IntegratePatchu8, orxIntegratePatchu8_v2, p, 8, 8, 0, 2, 0, UINT32_MAX, 4, p, p), kPatch},
      {ORX_CALL(IntegratePatch12x12u8, p, 12, 12, 0, 1, p, p), kPatch},
      {ORX_CALL_OF(IntegratePatch12x12u8, orxIntegratePatch12x12u8_v2, p, 12, 12, 11, 0, 0, p, p),
       "src && intgrlImgOut && intgrlSqrdImgOut && srcWidth && srcHeight && (srcStride >= srcWidth)"},
      {ORX_CALL(IntegratePatch18x18u8, p, 18, 18, 0, -1, p, p), kPatch},
      {ORX_CALL_OF(IntegratePatch18x18u8, orxIntegratePatch18x18u8_v2, p, 18, 18, 32, 1, 0, p, p), kPatch},
      {ORX_CALL(IntegrateImageLineu8, p, 8, nullptr, p), kLine},
      {ORX_CALL(IntegrateImageLine64u8, p, p, nullptr), kLine},
      {ORX_CALL(IntegrateImageYCbCr420PseudoPlanaru8, p, p, 8, 8, 0, 7, p, p, p, 0, 0, 0), kFrame},
      {ORX_CALL(IntegrateImageYCbCr420PseudoPlanaru8, p, p, 8, 8, 0, 0, p, p, p, 0, 0, 19), kFrame},
      {ORX_CALL(FindForegroundIntegrateImageYCbCr420u32, p, p, p, p, p, p, 8, 8, 35, 0, 0, p, 4, 4, 0, 1), kForeground},
      {ORX_CALL(FindForegroundIntegrateImageYCbCr420u32, p, p, p, p, p, p, 8, 8, 0, 0, 0, p, 4, 4, 3, 1), kForeground},
  });
}

// This variance divides by the count less one, as Intensity.MeanAndVarianceOfARectangle shows, so
// a single pixel would divide by 0.
TEST(StatisticsEntries, ASinglePixelIsRefusedBeforeTheTrace) {
  const Override tracing(libLogPrint, true);
  expectRefusals({{ORX_CALL(ImageIntensityStats, p, 8, 0, 0, 1, 1, p, p), "Error at orxImageIntensityStats"}});
}

// These entries report by status, so the rows carry no text. One pixel is refused for the biased
// estimator too, although dividing by the count would work. NaN compares false with everything, so
// a plain test for factor < 0 would let it through. For a patch 4 wide, a stride of 19 is one byte
// short of 5 * 4.
TEST(StatisticsEntries, StatusEntriesRefuseSilently) {
  expectRefusals({
      {ORX_CALL(ImageIntensityStats_v2, p, 8, 0, 0, 1, 1, p, p, ORVIX_VARIANCE_BIASED)},
      {ORX_CALL(ImageIntensityStats_v2, p, 8, 0, 0, 2, 2, p, p, orxVarianceEstimator(-1))},
      {ORX_CALL(ImageIntensityStats_v2, p, 8, 7, 0, 2, 2, p, p, ORVIX_VARIANCE_BIASED)},
      {ORX_CALL(ImageIntensityStats_v2, p, 8, 0, -1, 2, 2, p, p, ORVIX_VARIANCE_BIASED)},
      {ORX_CALL(ImageSpatialHistogramu8_v2, p, 8, 8, 0, 2, 2, 2, p, -1)},
      {ORX_CALL(ImageSpatialHistogramu8_v2, p, 8, 8, 0, 2, 2, 2, p, NAN)},
      {ORX_CALL(NormalizeLocalBoxu8, p, 8, 8, 0, 3, 0, 0, p, 0)},
      {ORX_CALL(NormalizeLocalBoxf32, p, kWraps, 1, 32, 3, 3, 0, p, 32)},
      {ORX_CALL(IntegratePatchu8_v3, p, 8, 8, 0, 0, 0, 4, 4, p, 19, p, 0)},
      {ORX_CALL(IntegratePatchu8_v3, p, 8, 8, 0, 0, 5, 4, 4, p, 0, p, 0)},
  });
}

TEST(StatisticsEntries, ColumnRules) {
  // Some rows straddle a limit. ImageDifff32 goes from kIfWaived at 2 by 1584 to kAlways at 2 by
  // 1585. IntegrateImageu8 changes its flag between 4104 by 4104 and 4104 by 4105: white pixels
  // add up to 4294918080 in the first, which fits 32 bits, and to 4295964600 in the second, which
  // does not. The 65536 by 65536 rectangle has 2^32 pixels, which is 0 in 32 bits.
  const std::vector<ColumnRule> rules = {
      {ORX_CALL(ImageDiffu8, p, p, 8, 3169, p8), kAlways, true},
      {ORX_CALL(ImageDiffu8, p, p8, 8, 3168, p), kIfWaived, false},
      {ORX_CALL_OF(ImageDiffu8, orxImageDiffu8_v2, p, p, 8, 4, 8000, p, 0), kAlways, true},
      {ORX_CALL(ImageDiffu8s8, p, p, 636, 480, 640, p, 640), kIfWaived, true},
      {ORX_CALL(ImageDiffs16, p, p, 636, 480, 0, p, 0), kAlways, true},
      {ORX_CALL(ImageDiffs16, p, p, 4, 9000, 0, p, 0), kIfWaived, true},
      {ORX_CALL(ImageDifff32, p, p, 2, 1585, 0, p, 0), kAlways, true},
      {ORX_CALL(ImageDifff32, p, p, 2, 1584, 0, p, 0), kIfWaived, true},
      {ORX_CALL(ImageDiffu8f32, p4, p, 639, 480, 0, p, 0), kAlways, false},
      {ORX_CALL(ImageIntensityStats, p4, 640, 0, 0, 5, 5069, p, p), kAlways, false},
      {ORX_CALL(ImageIntensityStats, p, 65536, 0, 0, 65536, 65536, p, p), kIfWaived, true},  // Only the rule wraps.
      {ORX_CALL(ImageIntensityStats_v2, p, 636, 0, 0, 636, 480, p, p, ORVIX_VARIANCE_BIASED), kIfWaived, false},
      {ORX_CALL(ImageIntensityHistogram, p8, 640, 0, 0, 24, 40, p), kAlways, false},
      {ORX_CALL(ImageIntensityHistogram, p, 640, 0, 0, 23, 40, p), kIfWaived, true},
      {ORX_CALL(ImageHistogramEqualizeu8, p8, 639, 480, 640, p, 640), kAlways, false},
      {ORX_CALL(ImageSpatialHistogramu8, p, 176, 144, 0, 2, 2, 2, p), kIfWaived, true},
      {ORX_CALL(ImageSpatialHistogramu8_v2, p4, 3, 3, 0, 2, 2, 2, p, 0), kAlways, true},
      {ORX_CALL(IntegrateImageu8, p, 4104, 4104, p), kAlways, true},
      {ORX_CALL(IntegrateImageu8, p, 4104, 4105, p), kAlways, false},
      {ORX_CALL_OF(IntegrateImageu8, orxIntegrateImageu8_v2, p, 640, 480, 0, p, 0), kIfWaived, false},
      {ORX_CALL_OF(IntegrateImageu8, orxIntegrateImageu8_v2, p, 7, 40, 640, p, 0), kAlways, true},
      {ORX_CALL(IntegrateImageu8u64, p, 639, 480, 640, p, p, 0, 0), kAlways, false},
      {ORX_CALL(TiltedIntegralu8s32, p4, 176, 144, 0, p, 0), kIfWaived, true},
      {ORX_CALL(IntegratePatchu8, p, 640, 480, 0, 0, 4, 4, p, p4), kIfWaived, true},
      {ORX_CALL_OF(IntegratePatchu8, orxIntegratePatchu8_v2, p, 7, 40, 640, 0, 0, 4, 4, p, p), kAlways, true},
      {ORX_CALL(IntegratePatch18x18u8, p, 176, 144, 0, 0, p, p), kIfWaived, true},
      {ORX_CALL_OF(IntegratePatch12x12u8, orxIntegratePatch12x12u8_v2, p, 176, 144, 0, 0, 0, p, p), kIfWaived, true},
      {ORX_CALL_OF(IntegratePatch18x18u8, orxIntegratePatch18x18u8_v2, p, 176, 144, 0, 0, 0, p, p), kAlways, true},
      {ORX_CALL_OF(IntegratePatch18x18u8, orxIntegratePatch18x18u8_v2, p, 100, 100, 104, 0, 0, p, p), kNever, false},
      {ORX_CALL(IntegrateImageLineu8, p4, 25345, p, p), kAlways, false},
      {ORX_CALL(IntegrateImageLine64u8, p, p, p), kIfWaived, true},
      {ORX_CALL(IntegrateImageYCbCr420PseudoPlanaru8, p, p4, 176, 143, 0, 0, p, p, p, 0, 0, 0), kAlways, true},
      {ORX_CALL(IntegrateImageYCbCr420PseudoPlanaru8, p, p, 640, 480, 0, 0, p, p, p, 2564, 0, 0), kIfWaived, false},
      {ORX_CALL(FindForegroundIntegrateImageYCbCr420u32, p, p, p, p, p, p, 176, 143, 0, 0, 0, p, 4, 4, 0, 1), kAlways,
       false},
      {ORX_CALL(FindForegroundIntegrateImageYCbCr420u32, p, p, p, p, p, p, 64, 64, 0, 0, 0, p, 8, 8, 0, 1), kIfWaived,
       true},
  };
  // Every DSP column keeps or lowers a call by the same rule.
  expectColumnRules(rules, kEveryDspColumn);
}

}  // namespace
}  // namespace orx::test
