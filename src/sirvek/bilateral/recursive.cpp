/*
 * Supplies vector forms of the row steps of a recursive bilateral filter and hands them to
 * filterRecursively. For each step, MapRow wraps it in Vectorised and runs it over a row, where
 * vector() selects the matching onLanes overload.
 */
#include "cpu/bilateral/recursive.h"

#include "catalogue/bilateral.h"
#include "sirvek/bilateral/lookup.h"
#include "sirvek/common/rows.h"

namespace orx {
namespace {

using namespace bilateral;
using namespace neon;

// The vector forms of the steps. The recursions along a row are serial, and stay scalar.
float32x4x4_t onLanes(StepWeight step, uint8x16_t a, uint8x16_t b) {
  // Sixteen byte differences become four registers of weights, in pixel order.
  const uint8x16_t differences = vabdq_u8(a, b);
  const uint8x8_t low = vget_low_u8(differences), high = vget_high_u8(differences);
  const float* const table = step.byDifference;
  return {lookUp(table, low, 0), lookUp(table, low, 4), lookUp(table, high, 0), lookUp(table, high, 4)};
}

float32x4x4_t onLanes(AdvanceColumns step, float32x4x4_t running, float32x4x4_t input, uint8x16_t a, uint8x16_t b) {
  const float32x4x4_t weights = onLanes(step.weight, a, b);
  const auto next = [&](int i) { return advance(running.val[i], input.val[i], weights.val[i]); };
  return {next(0), next(1), next(2), next(3)};
}

float32x4_t onLanes(Average, float32x4_t a, float32x4_t b) { return average(a, b); }

// The values are weighted means of grey levels, so they fit a byte.
uint8x16_t onLanes(Round, float32x4x4_t values) {
  // Adding a half before the truncating conversion rounds to nearest: 7.5 becomes 8.
  const auto rounded = [&](int i) { return vcvtq_u32_f32(values.val[i] + 0.5f); };
  return narrow(narrow(rounded(0), rounded(1)), narrow(rounded(2), rounded(3)));
}

template <class Step>
struct Vectorised : Step {
  // Copying out the base step makes overload resolution see the step's own type.
  auto vector(auto... lanes) const { return onLanes(Step(*this), lanes...); }
};

// A function object rather than a function, so that one argument can serve steps and element types
// of every kind.
struct MapRow {
  template <class Step, class Out, class... In>
  [[gnu::flatten]] void operator()(Step step, Index count, Out* out, const In*... in) const {
    mapRow(Vectorised<Step>{step}, count, out, in...);
  }
};

}  // namespace

orxStatus orxBilateralFilterRecursiveu8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                         uint8_t* dst, uint32_t dstStride, float sigmaColor, float sigmaSpace) {
  return filterRecursively(MapRow(), {src, width, height, srcStride}, {dst, width, height, dstStride}, sigmaColor,
                           sigmaSpace);
}

}  // namespace orx
