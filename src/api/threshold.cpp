/*
 * Checks the arguments of the calls that threshold 8-bit images and forwards them to their slots,
 * with strides left to default settled first. Fixed levels come in two styles: the older entries
 * return nothing and state accelerator rules, while the newer ones go through thresholdWithStatus
 * and report bad arguments to the caller. The adaptive entries all run through adaptiveThreshold
 * and differ only in a compile-time rule, a smallest side, a text and the slot. Fixed and Otsu
 * thresholds may work in place if both strides are equal; adaptive ones need two buffers.
 */
#include "catalogue/threshold.h"

#include "api/column_rules.h"
#include "dispatch/call.h"

using namespace orx;

namespace {

// The test for zero matters when the width is zero: a stride of 0 is then not below the width, yet
// it is still refused.
bool holdsRows(uint32_t stride, uint32_t width) { return stride != 0 && stride >= width; }

// The status entries. `values` are the slot's own arguments.
template <class Slot, class... Values>
orxStatus thresholdWithStatus(const char* entry, bool valuesAreValid, const uint8_t* src, uint32_t width,
                              uint32_t height, uint32_t srcStride, uint8_t* dst, uint32_t dstStride, Values... values) {
  defaultStride(srcStride, width);
  defaultStride(dstStride, width);
  Call<Slot> call(entry);
  call.trace();
  if (!src || !dst || !holdsRows(srcStride, width) || !holdsRows(dstStride, width)) return ORVIX_BAD_ARGUMENT;
  // Working in place needs equal strides. With 16 bytes between source rows and 32 between
  // destination rows, writing row 1 would overwrite source row 2 before it is read. The comparison
  // uses settled strides, so a defaulted one equals an explicit stride of the same width.
  if (!valuesAreValid || (src == dst && srcStride != dstStride)) return ORVIX_BAD_ARGUMENT;
  // The values follow the common arguments in the order the caller gave them, so each entry must
  // list them as its slot expects.
  return call(src, width, height, srcStride, dst, dstStride, values...);
}

// What the accelerators need for an adaptive threshold.
struct AdaptiveColumnRule {
  // The rule is passed as a template argument, because this step and the alignments are themselves
  // template arguments of multipleOf and aligned and so must be known at compile time.
  uint32_t step;  // The width and both strides are multiples of it.
  // In bytes, like dstAlignment. They are separate because the mean filters ask for more from the
  // destination than from the source.
  uint32_t srcAlignment;
  uint32_t dstAlignment;
  // The two minimums bind the DSP only. Zero adds no limit beyond the minSide of the entry.
  uint32_t minWidth = 0;
  uint32_t minHeight = 0;
  // If set, width * height must also reach kDspMinPixelsU8.
  bool needsLargeImage = false;
  // The default of 1 lets every width pass; 2 asks for an even one.
  uint32_t gpuWidthStep = 1;
};

// The run-time part of an entry. minSide applies to both width and height and decides whether the
// call is accepted, while the minimums in AdaptiveColumnRule only decide whether the DSP suits it.
// The text must express the same limit: a minSide of 5 reads as "> 4".
struct AdaptiveEntry {
  const char* name;
  uint32_t minSide;
  const char* conditions;
};

template <class Slot, AdaptiveColumnRule kRule>
void adaptiveThreshold(const AdaptiveEntry& entry, const uint8_t* src, uint32_t width, uint32_t height,
                       uint32_t srcStride, uint8_t maxValue, uint32_t thresholdType, int32_t offset, uint8_t* dst,
                       uint32_t dstStride) {
  defaultStride(srcStride, width);
  defaultStride(dstStride, width);
  Call<Slot> call(entry.name);
  // With a step of 8, a width of 30 fails because 30 % 8 = 6, and so does a width of 32 with a
  // stride of 36.
  call.dspNeeds(multipleOf<kRule.step>(width, srcStride, dstStride) && aligned<kRule.srcAlignment>(src) &&
                aligned<kRule.dstAlignment>(dst) && width >= kRule.minWidth && height >= kRule.minHeight &&
                (!kRule.needsLargeImage || width * height >= kDspMinPixelsU8));
  call.gpuNeeds(multipleOf<kRule.gpuWidthStep>(width));
  call.trace();
  // Source and destination must be different buffers, since each result depends on neighbouring
  // source pixels that writing in place could already have replaced.
  ORX_REQUIRE_AS(entry.conditions, src && dst && src != dst && width >= entry.minSide && height >= entry.minSide &&
                                       srcStride >= width && dstStride >= width);
  call(src, width, height, srcStride, maxValue, thresholdType, offset, dst, dstStride);
}

}  // namespace

// ---- Fixed levels ----

void orxFilterThresholdu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint8_t* dst, uint32_t threshold) {
  Call<slot::FilterThresholdu8> call(__func__);
  call.dspNeeds(suitsDspWords(src, srcWidth, dst, srcWidth, srcWidth, srcHeight));
  call.gpuNeeds(suitsWideLoads(src, srcWidth, dst, srcWidth, srcWidth));
  call.trace();
  // The unsigned comparison is the same test as the signed one in the text: a caller's -1 arrives
  // as 4294967295 and is refused.
  ORX_REQUIRE_AS("src && dst && (signed)threshold >= 0", src && dst && threshold <= INT32_MAX);
  // The width stands in for both strides. They are therefore equal, and working in place needs no
  // check here.
  call(src, srcWidth, srcHeight, srcWidth, dst, srcWidth, threshold);
}

void orxFilterThresholdu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             uint8_t* dst, uint32_t dstStride, uint32_t threshold) {
  defaultStride(srcStride, srcWidth);
  defaultStride(dstStride, srcWidth);
  Call<slot::FilterThresholdu8> call(__func__);
  call.dspNeeds(suitsDspWords(src, srcStride, dst, dstStride, srcWidth, srcHeight));
  call.gpuNeeds(suitsWideLoads(src, srcStride, dst, dstStride, srcWidth));
  call.trace();
  // holdsRows covers the non-zero test and the row length for each stride. Width and height have
  // no tests of their own, so zero rows go on to the slot.
  ORX_REQUIRE_AS(
      "src && dst && dstStride && srcStride && (srcStride >=srcWidth) && (signed)threshold >= 0",
      src && dst && holdsRows(srcStride, srcWidth) && holdsRows(dstStride, srcWidth) && threshold <= INT32_MAX);
  // A requirement of its own, because it binds only when both pointers are the same.
  if (src == dst) ORX_REQUIRE(srcStride == dstStride);
  call(src, srcWidth, srcHeight, srcStride, dst, dstStride, threshold);
}

orxStatus orxFilterThresholdu8_v3(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  uint8_t* dst, uint32_t dstStride, int32_t threshold, uint8_t trueValue,
                                  uint8_t falseValue) {
  // The threshold is signed here, so the sign test is direct. It is passed as the validity flag
  // and checked after the pointers and strides.
  return thresholdWithStatus<slot::FilterThresholdu8_v3>(__func__, threshold >= 0, src, srcWidth, srcHeight, srcStride,
                                                         dst, dstStride, threshold, trueValue, falseValue);
}

orxStatus orxFilterThresholdRangeu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                    uint8_t* dst, uint32_t dstStride, uint8_t lowThreshold, uint8_t highThreshold) {
  // The flag is true because every pair of bytes is accepted; a low level above the high one is
  // not refused here but goes to the slot.
  return thresholdWithStatus<slot::FilterThresholdRangeu8>(__func__, true, src, srcWidth, srcHeight, srcStride, dst,
                                                           dstStride, lowThreshold, highThreshold);
}

orxStatus orxFilterThresholdRangeu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       uint8_t* dst, uint32_t dstStride, uint8_t lowThreshold, uint8_t highThreshold,
                                       uint8_t trueValue, uint8_t falseValue) {
  // Has its own slot, as the two output values are added to the arguments after the range.
  return thresholdWithStatus<slot::FilterThresholdRangeu8_v2>(__func__, true, src, srcWidth, srcHeight, srcStride, dst,
                                                              dstStride, lowThreshold, highThreshold, trueValue,
                                                              falseValue);
}

// ---- Otsu's level ----

void orxFilterThresholdOtsuu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                              uint8_t* dst, uint32_t dstStride, uint32_t thresholdType) {
  defaultStride(srcStride, srcWidth);
  defaultStride(dstStride, srcWidth);
  Call<slot::FilterThresholdOtsuu8> call(__func__);
  call.dspNeeds(suitsDspWords(src, srcStride, dst, dstStride, srcWidth, srcHeight));
  call.gpuNeeds(suitsWideLoads(src, srcStride, dst, dstStride, srcWidth));
  call.trace();
  // No level is passed in, as Otsu's method derives it from the image, so there is none to check;
  // thresholdType goes on unchecked. Without holdsRows, a zero width with zero strides is accepted
  // here.
  ORX_REQUIRE(src && dst && srcStride >= srcWidth && dstStride >= srcWidth);
  if (src == dst) ORX_REQUIRE(srcStride == dstStride);
  call(src, srcWidth, srcHeight, srcStride, dst, dstStride, thresholdType);
}

// ---- Adaptive levels ----

void orxAdaptiveThresholdGaussian3x3u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       uint8_t maxValue, uint32_t thresholdType, int32_t offset, uint8_t* dst,
                                       uint32_t dstStride) {
  // The DSP asks for at least 8 x 3, but the entry accepts images from 2 x 2 up. Smaller ones are
  // valid calls that merely fail the DSP rule.
  constexpr AdaptiveColumnRule kRule{
      .step = 8, .srcAlignment = 8, .dstAlignment = 8, .minWidth = 8, .minHeight = 3, .needsLargeImage = true};
  const AdaptiveEntry entry{
      __func__, 2,
      "src && dst && (srcWidth > 1) && (srcHeight > 1) && (srcStride >= srcWidth) && (dstStride >= srcWidth)"};
  adaptiveThreshold<slot::AdaptiveThresholdGaussian3x3u8, kRule>(entry, src, srcWidth, srcHeight, srcStride, maxValue,
                                                                 thresholdType, offset, dst, dstStride);
}

void orxAdaptiveThresholdGaussian5x5u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       uint8_t maxValue, uint32_t thresholdType, int32_t offset, uint8_t* dst,
                                       uint32_t dstStride) {
  // minHeight stays 0 because the smallest side of 5 already bounds the height. Widths need at
  // least 16 and a multiple of 4, so 18 is accepted by the entry but fails the DSP rule.
  constexpr AdaptiveColumnRule kRule{
      .step = 4, .srcAlignment = 4, .dstAlignment = 4, .minWidth = 16, .needsLargeImage = true};
  const AdaptiveEntry entry{
      __func__, 5,
      "src && dst && srcWidth && srcHeight && (srcStride >= srcWidth) && dstStride && srcHeight > 4 && srcWidth > 4"};
  adaptiveThreshold<slot::AdaptiveThresholdGaussian5x5u8, kRule>(entry, src, srcWidth, srcHeight, srcStride, maxValue,
                                                                 thresholdType, offset, dst, dstStride);
}

void orxAdaptiveThresholdGaussian11x11u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                         uint8_t maxValue, uint32_t thresholdType, int32_t offset, uint8_t* dst,
                                         uint32_t dstStride) {
  // No minimum is set: the entry's limit of 11 and the step of 4 together make 12 the smallest
  // width that meets the DSP rule.
  constexpr AdaptiveColumnRule kRule{.step = 4, .srcAlignment = 4, .dstAlignment = 4, .needsLargeImage = true};
  const AdaptiveEntry entry{
      __func__, 11,
      "src && dst && srcWidth > 10 && srcHeight && (srcStride >= srcWidth) && dstStride && srcHeight > 10"};
  adaptiveThreshold<slot::AdaptiveThresholdGaussian11x11u8, kRule>(entry, src, srcWidth, srcHeight, srcStride, maxValue,
                                                                   thresholdType, offset, dst, dstStride);
}

void orxAdaptiveThresholdMean3x3u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                   uint8_t maxValue, uint32_t thresholdType, int32_t offset, uint8_t* dst,
                                   uint32_t dstStride) {
  // needsLargeImage stays off, so even a 24 x 3 image can meet the DSP rule. The GPU takes even
  // widths: 30 passes there but fails the DSP's step of 8.
  constexpr AdaptiveColumnRule kRule{
      .step = 8, .srcAlignment = 4, .dstAlignment = 8, .minWidth = 24, .minHeight = 3, .gpuWidthStep = 2};
  const AdaptiveEntry entry{
      __func__, 3,
      "src && dst && srcWidth && srcHeight && srcStride && dstStride && ( srcStride >=srcWidth ) && srcWidth > 2 && srcHeight > 2"};
  adaptiveThreshold<slot::AdaptiveThresholdMean3x3u8, kRule>(entry, src, srcWidth, srcHeight, srcStride, maxValue,
                                                             thresholdType, offset, dst, dstStride);
}

void orxAdaptiveThresholdMean5x5u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                   uint8_t maxValue, uint32_t thresholdType, int32_t offset, uint8_t* dst,
                                   uint32_t dstStride) {
  // The smallest image that meets the DSP rule is 12 x 5, whereas the entry accepts 5 x 5. A width
  // of 14 suits the GPU's even step but not the DSP's step of 4.
  constexpr AdaptiveColumnRule kRule{
      .step = 4, .srcAlignment = 4, .dstAlignment = 8, .minWidth = 12, .minHeight = 5, .gpuWidthStep = 2};
  const AdaptiveEntry entry{
      __func__, 5,
      "src && dst && srcWidth && srcHeight && srcStride && dstStride && (srcStride >=srcWidth) && srcWidth > 4 && srcHeight > 4"};
  adaptiveThreshold<slot::AdaptiveThresholdMean5x5u8, kRule>(entry, src, srcWidth, srcHeight, srcStride, maxValue,
                                                             thresholdType, offset, dst, dstStride);
}

void orxAdaptiveThresholdMean11x11u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     uint8_t maxValue, uint32_t thresholdType, int32_t offset, uint8_t* dst,
                                     uint32_t dstStride) {
  // A width of 12 is a multiple of 4 and valid for the entry, but minWidth keeps it from the DSP.
  // minHeight repeats the entry's own limit of 11, so it excludes nothing more.
  constexpr AdaptiveColumnRule kRule{
      .step = 4, .srcAlignment = 4, .dstAlignment = 8, .minWidth = 16, .minHeight = 11, .gpuWidthStep = 2};
  const AdaptiveEntry entry{
      __func__, 11,
      "src && dst && srcWidth && srcHeight && srcStride && dstStride && ( srcStride >=srcWidth) && srcWidth > 10 && srcHeight > 10"};
  adaptiveThreshold<slot::AdaptiveThresholdMean11x11u8, kRule>(entry, src, srcWidth, srcHeight, srcStride, maxValue,
                                                               thresholdType, offset, dst, dstStride);
}
