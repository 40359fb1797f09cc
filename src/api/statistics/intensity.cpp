// Mean and variance, histograms and local normalisation.
#include "catalogue/statistics.h"
#include "dispatch/call.h"
#include "support/selection.h"

using namespace orx;

namespace {

// Shared by both versions of the intensity statistics, which have different slots. No stride is
// passed to those entries, so srcWidth is also the distance between rows and has to be a multiple
// of 8, while the size is that of the rectangle alone.
template <class Slot>
void applyStatsRule(Call<Slot>& call, const uint8_t* src, uint32_t srcWidth, uint32_t recWidth, uint32_t recHeight) {
  call.dspNeeds(srcWidth % 8 == 0 && recWidth * recHeight >= kDspMinPixelsU8);
  call.gpuNeeds(srcWidth % 8 == 0 && aligned<16>(src));
}

// An unbiased variance divides by the pixel count less one, which is zero for a single pixel. An
// empty rectangle fails too. The product is taken in 64 bits because 65536 x 65536 would wrap to 0
// and be refused.
bool hasVariance(uint32_t recWidth, uint32_t recHeight) { return uint64_t{recWidth} * recHeight >= 2; }

// No height is passed, so only the rectangle's columns and its top row can be checked.
constexpr const char* kInsideText = "recX >= 0 && recY >= 0 && recX + recWidth <= srcWidth";
// With srcWidth 640 and recX 600, a recWidth of 40 ends exactly at the edge and passes, while 41
// fails. The caller must make sure that the image really has recY + recHeight rows.
bool topEdgeInside(uint32_t srcWidth, int32_t recX, int32_t recY, uint32_t recWidth) {
  return spanInside(recX, recWidth, srcWidth) && recY >= 0;
}

// In and Out are deduced from the pointers and set the size of a row on each side, so one body
// serves bytes and floats.
template <class Slot, class In, class Out>
orxStatus normalizeLocalBox(const char* entry, const In* src, uint32_t width, uint32_t height, uint32_t srcStride,
                            uint32_t patchWidth, uint32_t patchHeight, uint32_t useStdDev, Out* dst,
                            uint32_t dstStride) {
  defaultStride(srcStride, rowBytes<In>(width));
  defaultStride(dstStride, rowBytes<Out>(width));
  Call<Slot> call(entry);
  call.trace();
  // The patch sides only have to be non-zero; they are not compared with the image size. useStdDev
  // goes on to the slot unchecked.
  if (!src || !dst || !width || !height || !patchWidth || !patchHeight) return ORVIX_BAD_ARGUMENT;
  if (srcStride < rowBytes<In>(width) || dstStride < rowBytes<Out>(width)) return ORVIX_BAD_ARGUMENT;
  return call(src, width, height, srcStride, patchWidth, patchHeight, useStdDev, dst, dstStride);
}

}  // namespace

void orxImageIntensityStats(const uint8_t* src, uint32_t srcWidth, int32_t recX, int32_t recY, uint32_t recWidth,
                            uint32_t recHeight, float* mean, float* variance) {
  Call<slot::ImageIntensityStats> call(__func__);
  // Leaves before the rules, the trace and the requirement, so too small a rectangle is logged and
  // the outputs are not written here.
  if (!hasVariance(recWidth, recHeight)) return call.logError();
  applyStatsRule(call, src, srcWidth, recWidth, recHeight);
  call.trace();
  ORX_REQUIRE(src && mean && variance && srcWidth && recHeight && recWidth);
  ORX_REQUIRE_AS(kInsideText, topEdgeInside(srcWidth, recX, recY, recWidth));
  call(src, srcWidth, recX, recY, recWidth, recHeight, mean, variance);
}

orxStatus orxImageIntensityStats_v2(const uint8_t* src, uint32_t srcWidth, int32_t recX, int32_t recY,
                                    uint32_t recWidth, uint32_t recHeight, float* mean, float* variance,
                                    orxVarianceEstimator varianceEstimator) {
  Call<slot::ImageIntensityStats_v2> call(__func__);
  applyStatsRule(call, src, srcWidth, recWidth, recHeight);
  call.trace();
  // hasVariance also covers a zero recWidth or recHeight, so they need no tests of their own.
  if (!src || !mean || !variance || !srcWidth || !hasVariance(recWidth, recHeight)) return ORVIX_BAD_ARGUMENT;
  if (!topEdgeInside(srcWidth, recX, recY, recWidth)) return ORVIX_BAD_ARGUMENT;
  // An enum argument can hold a value outside its named constants, so the known ones are compared
  // one by one. A new estimator has to be added here before it can reach the slot.
  if (varianceEstimator != ORVIX_VARIANCE_UNBIASED && varianceEstimator != ORVIX_VARIANCE_BIASED)
    return ORVIX_BAD_ARGUMENT;
  return call.once(src, srcWidth, recX, recY, recWidth, recHeight, mean, variance, varianceEstimator);
}

void orxImageIntensityHistogram(const uint8_t* src, uint32_t srcWidth, int32_t recX, int32_t recY, uint32_t recWidth,
                                uint32_t recHeight, uint32_t* histogram) {
  Call<slot::ImageIntensityHistogram> call(__func__);
  // Counts whole image rows, srcWidth * recHeight, and not just the rectangle, whose width is
  // bounded separately by 24. The histogram needs stricter alignment than the pixels.
  call.dspNeeds(srcWidth * recHeight >= kDspMinPixelsU8 && srcWidth % 8 == 0 && recWidth >= 24 && aligned<8>(src) &&
                aligned<16>(histogram));
  call.gpuNeeds(srcWidth % 8 == 0 && aligned<16>(src, histogram));
  call.trace();
  // recHeight is not tested here, unlike in the statistics entries, so a height of zero goes on to
  // the slot.
  ORX_REQUIRE(src && histogram && srcWidth);
  ORX_REQUIRE_AS(kInsideText, topEdgeInside(srcWidth, recX, recY, recWidth));
  call(src, srcWidth, recX, recY, recWidth, recHeight, histogram);
}

void orxImageHistogramEqualizeu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 uint8_t* dst, uint32_t dstStride) {
  defaultStride(srcStride, srcWidth);
  defaultStride(dstStride, srcWidth);
  Call<slot::ImageHistogramEqualizeu8> call(__func__);
  // A defaulted stride equals srcWidth, so the multiple-of-8 rule then falls on the width: 640
  // passes, 644 does not.
  call.dspNeeds(srcWidth * srcHeight >= kDspMinPixelsU8 && aligned<8>(src, dst) && multipleOf<8>(srcStride, dstStride));
  call.gpuNeeds(aligned<16>(src, dst) && multipleOf<8>(srcStride, dstStride));
  call.trace();
  ORX_REQUIRE_AS("src && dst && srcWidth && srcHeight && (srcStride>=srcWidth) && (dstStride>=srcWidth)",
                 src && dst && srcWidth && srcHeight && srcStride >= srcWidth && dstStride >= srcWidth);
  call(src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxImageSpatialHistogramu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                uint32_t numPatterns, uint32_t gridX, uint32_t gridY, float* histogram) {
  defaultStride(srcStride, srcWidth);
  Call<slot::ImageSpatialHistogramu8> call(__func__);
  call.dspNeeds(srcWidth * srcHeight >= kDspMinPixelsU8);
  call.gpuNeeds(aligned<16>(src) && srcStride % 8 == 0);
  call.trace();
  // srcHeight, numPatterns and the grid sizes are outside the requirement and reach the slot as
  // given.
  ORX_REQUIRE_AS("src && histogram && srcWidth && (srcStride>=srcWidth)",
                 src && histogram && srcWidth && srcStride >= srcWidth);
  call(src, srcWidth, srcHeight, srcStride, numPatterns, gridX, gridY, histogram);
}

orxStatus orxImageSpatialHistogramu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        uint32_t numPatterns, uint32_t gridX, uint32_t gridY, float* histogram,
                                        float normalizeFactor) {
  defaultStride(srcStride, srcWidth);
  Call<slot::ImageSpatialHistogramu8_v2> call(__func__);
  call.trace();
  // Written as a negated comparison so that NaN is refused too: every comparison with NaN is
  // false, so normalizeFactor < 0 would let it through. Zero is accepted.
  if (!src || !histogram || !srcWidth || srcStride < srcWidth || !(normalizeFactor >= 0)) return ORVIX_BAD_ARGUMENT;
  return call(src, srcWidth, srcHeight, srcStride, numPatterns, gridX, gridY, histogram, normalizeFactor);
}

orxStatus orxNormalizeLocalBoxu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 uint32_t patchWidth, uint32_t patchHeight, uint32_t useStdDev, int8_t* dst,
                                 uint32_t dstStride) {
  // The elements change from unsigned to signed bytes but keep their size, so both strides default
  // to srcWidth.
  return normalizeLocalBox<slot::NormalizeLocalBoxu8>(__func__, src, srcWidth, srcHeight, srcStride, patchWidth,
                                                      patchHeight, useStdDev, dst, dstStride);
}

orxStatus orxNormalizeLocalBoxf32(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  uint32_t patchWidth, uint32_t patchHeight, uint32_t useStdDev, float* dst,
                                  uint32_t dstStride) {
  // Float rows take four bytes a column, so 100 columns need strides of at least 400 bytes on both
  // sides.
  return normalizeLocalBox<slot::NormalizeLocalBoxf32>(__func__, src, srcWidth, srcHeight, srcStride, patchWidth,
                                                       patchHeight, useStdDev, dst, dstStride);
}
