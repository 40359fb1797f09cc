/*
 * Applies fixed thresholds to 8-bit images by pairing a test with a way to write its outcome: Mark
 * writes 255 or 0, Choose writes two values given by the caller. Single levels are clamped to 8
 * bits before the test sees them. The functions with a status check nothing and report success.
 */
#include "catalogue/threshold.h"
#include "cpu/threshold/rules.h"
#include "support/image.h"

namespace orx {

using namespace threshold;

void orxFilterThresholdu8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstStride, uint32_t level) {
  // The level itself passes: at level 100, a pixel of 100 becomes 255 and one of 99 becomes 0.
  mapPixels(Mark<AtLeast>{{clampLevel(level)}}, Image(dst, width, height, dstStride),
            Image(src, width, height, srcStride));
}

void filterThresholdInvu8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstStride, uint32_t level) {
  // The exact complement of AtLeast, so level 0 marks nothing.
  mapPixels(Mark<Below>{{clampLevel(level)}}, Image(dst, width, height, dstStride),
            Image(src, width, height, srcStride));
}

orxStatus orxFilterThresholdu8_v3C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                   uint8_t* dst, uint32_t dstStride, int32_t level, uint8_t trueValue,
                                   uint8_t falseValue) {
  // Strictly above, so a pixel equal to the level gets falseValue, and a level of 255 or more
  // gives falseValue everywhere.
  mapPixels(Choose<Above>{{clampLevel(level)}, trueValue, falseValue}, Image(dst, width, height, dstStride),
            Image(src, width, height, srcStride));
  return ORVIX_SUCCESS;
}

orxStatus orxFilterThresholdRangeu8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                     uint8_t* dst, uint32_t dstStride, uint8_t low, uint8_t high) {
  // Both ends belong to the range; if low exceeds high, no pixel is marked.
  mapPixels(Mark<Within>{{low, high}}, Image(dst, width, height, dstStride), Image(src, width, height, srcStride));
  return ORVIX_SUCCESS;
}

orxStatus orxFilterThresholdRangeu8_v2C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                        uint8_t* dst, uint32_t dstStride, uint8_t low, uint8_t high, uint8_t trueValue,
                                        uint8_t falseValue) {
  mapPixels(Choose<Within>{{low, high}, trueValue, falseValue}, Image(dst, width, height, dstStride),
            Image(src, width, height, srcStride));
  return ORVIX_SUCCESS;
}

}  // namespace orx
