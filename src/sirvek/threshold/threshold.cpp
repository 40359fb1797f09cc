/*
 * Thresholds byte images, against fixed levels or against a mean per pixel. A rule joins a test
 * with what to write for its outcome: Mark writes the mask itself, Choose one of two given values.
 * Entry points build a rule and pass it to applyRule, which wraps it in Vectorised and runs it
 * through neon::mapRows. There vector() calls outcome(), which calls the holds() overload of the
 * rule's test.
 */
#include "catalogue/threshold.h"

#include "cpu/threshold/rules.h"
#include "sirvek/common/rows.h"
#include "support/arithmetic.h"

namespace orx {
namespace {

using namespace neon;
using namespace threshold;

// The first pixel is brighter than the second by more than the margin.
struct Exceeds {
  uint8_t margin;
  // The bytes are promoted to int, so a darker first pixel gives a negative difference, which
  // exceeds no margin.
  bool operator()(uint8_t a, uint8_t b) const { return a - b > margin; }
};

// The tests on 16 lanes: all ones where they hold.
uint8x16_t holds(AtLeast test, uint8x16_t pixels) { return vcgeq_u8(pixels, splat(test.level)); }
uint8x16_t holds(Below test, uint8x16_t pixels) { return vcltq_u8(pixels, splat(test.level)); }
uint8x16_t holds(Above test, uint8x16_t pixels) { return vcgtq_u8(pixels, splat(test.level)); }
// Both bounds are inclusive, and with low > high no pixel passes.
uint8x16_t holds(Within test, uint8x16_t pixels) {
  return vandq_u8(vcgeq_u8(pixels, splat(test.low)), vcleq_u8(pixels, splat(test.high)));
}
// Saturation turns a negative difference into 0, which is never above an unsigned margin, so the
// lanes agree with the scalar test: 3 and 5 fail even with margin 0.
uint8x16_t holds(Exceeds test, uint8x16_t a, uint8x16_t b) { return vcgtq_u8(vqsubq_u8(a, b), splat(test.margin)); }

// The mask is already the result: 255 where the test holds and 0 elsewhere.
template <class Test>
uint8x16_t outcome(Mark<Test> rule, auto... pixels) {
  return holds(rule.test, pixels...);
}

// The select works bit by bit, but mask lanes are all ones or all zeros, so each lane gets one
// value whole.
template <class Test>
uint8x16_t outcome(Choose<Test> rule, auto... pixels) {
  return vbslq_u8(holds(rule.test, pixels...), splat(rule.trueValue), splat(rule.falseValue));
}

template <class Rule>
struct Vectorised : Rule {
  // Converting back to Rule lets overload resolution see a plain Mark or Choose.
  uint8x16_t vector(auto... pixels) const { return outcome(Rule(*this), pixels...); }
};

// The number and order of the sources must match the operands of the rule's test: one image for a
// level, two for Exceeds.
template <class Rule, class... In>
void applyRule(Rule rule, Image<uint8_t> dst, Image<In>... src) {
  mapRows(Vectorised<Rule>{rule}, dst, src...);
}

}  // namespace

void orxFilterThresholdu8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstStride, uint32_t level) {
  applyRule(Mark<AtLeast>{{clampLevel(level)}}, Image(dst, width, height, dstStride),
            Image(src, width, height, srcStride));
}

void filterThresholdInvu8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstStride, uint32_t level) {
  applyRule(Mark<Below>{{clampLevel(level)}}, Image(dst, width, height, dstStride),
            Image(src, width, height, srcStride));
}

orxStatus orxFilterThresholdu8_v3V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                   uint8_t* dst, uint32_t dstStride, int32_t level, uint8_t trueValue,
                                   uint8_t falseValue) {
  applyRule(Choose<Above>{{clampLevel(level)}, trueValue, falseValue}, Image(dst, width, height, dstStride),
            Image(src, width, height, srcStride));
  return ORVIX_SUCCESS;
}

orxStatus orxFilterThresholdRangeu8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                     uint8_t* dst, uint32_t dstStride, uint8_t low, uint8_t high) {
  applyRule(Mark<Within>{{low, high}}, Image(dst, width, height, dstStride), Image(src, width, height, srcStride));
  return ORVIX_SUCCESS;
}

orxStatus orxFilterThresholdRangeu8_v2V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                        uint8_t* dst, uint32_t dstStride, uint8_t low, uint8_t high, uint8_t trueValue,
                                        uint8_t falseValue) {
  applyRule(Choose<Within>{{low, high}, trueValue, falseValue}, Image(dst, width, height, dstStride),
            Image(src, width, height, srcStride));
  return ORVIX_SUCCESS;
}

// The sign of the offset picks the order of the operands, so that the test needs no more than 8 bits.
void adaptiveThresholdV(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t maxValue,
                        uint32_t thresholdType, int32_t offset, uint8_t* dst, uint32_t dstStride) {
  const Image pixels(src, width, height, srcStride);
  const Image out(dst, width, height, dstStride);
  // The means are read from `dst`, which must hold them before the call; each result then replaces
  // its own mean.
  const Image<const uint8_t> means = out;
  const auto [above, notAbove] = adaptiveValues(maxValue, thresholdType);
  if (offset > 0) {
    // A pixel is not above when mean - pixel >= offset, tested as > offset - 1. With mean 100 and
    // offset 5, pixel 95 differs by 5 > 4 and gets notAbove, while 96 gets above.
    applyRule(Choose<Exceeds>{{clampLevel(offset - 1)}, notAbove, above}, out, means, pixels);
  } else {
    // Here a pixel must beat the mean by more than -offset: with mean 100 and offset -5, 106 gets
    // above and 105 does not. Plain negation would overflow for INT32_MIN.
    applyRule(Choose<Exceeds>{{clampLevel(wrappingSub(0, offset))}, above, notAbove}, out, pixels, means);
  }
}

}  // namespace orx
