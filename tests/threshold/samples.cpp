/*
 * Draws arguments for the threshold entries and passes them on through s.call. Two templates do
 * the common work: they take a size, create source and destination, and add the values that the
 * particular entry needs. The fixed, range and Otsu entries sometimes run in place, the adaptive
 * ones always get a separate destination.
 */
#include "catalogue/threshold.h"
#include "tests/support/sample.h"

namespace orx::test {
namespace {

template <class Entry, class... Values>
void thresholdSample(Sample& s, Entry entry, Values... values) {
  const auto [width, height] = s.size();
  const bool inPlace = s.pick({false, false, true});
  const auto src = inPlace ? s.inputOutput<uint8_t>(width, height) : s.input<uint8_t>(width, height);
  // In place, source and destination are one buffer and so share their stride too.
  const auto dst = inPlace ? src : s.output<uint8_t>(width, height);
  s.call(entry, src, width, height, src.stride, dst, dst.stride, values...);
}

uint8_t anyByte(Sample& s, uint8_t typical) { return s.between<uint8_t>(0, 255, typical); }

int32_t anyLevel(Sample& s) { return s.pick<int32_t>({anyByte(s, 128), anyByte(s, 128), 0, 255, 256}); }

template <class Entry>
void adaptiveSample(Sample& s, Entry entry, uint32_t minSide) {
  const auto [width, height] = s.size({minSide, minSide});
  const uint32_t type = s.pick({0, 1, 0, 1, 2});
  // Two bytes differ by at most 255, so offsets up to 260 either way also go past the point where
  // the comparison can change.
  const int32_t offset = s.pick({5, 0, 1, -1, s.between(-260, 260, 0), s.between(-20, 20, 0)});
  const auto src = s.input<uint8_t>(width, height);
  // A type above 1 clears the padding as well, so whole rows count as output then.
  const auto dst = s.output<uint8_t>(width, height, {.wholeRows = type > 1});
  s.call(entry, src, width, height, src.stride, anyByte(s, 255), type, offset, dst, dst.stride);
}

ORX_SAMPLE(FilterThresholdu8) {
  s.budget(0.28);
  thresholdSample(s, orxFilterThresholdu8_v2, anyLevel(s));
}

ORX_SAMPLE(FilterThresholdu8_v3) {
  thresholdSample(s, orxFilterThresholdu8_v3, anyLevel(s), anyByte(s, 200), anyByte(s, 10));
}

// The limits are drawn separately, so the lower one may exceed the upper, which makes an empty
// range.
ORX_SAMPLE(FilterThresholdRangeu8) { thresholdSample(s, orxFilterThresholdRangeu8, anyByte(s, 60), anyByte(s, 180)); }

ORX_SAMPLE(FilterThresholdRangeu8_v2) {
  thresholdSample(s, orxFilterThresholdRangeu8_v2, anyByte(s, 60), anyByte(s, 180), anyByte(s, 200), anyByte(s, 10));
}

ORX_SAMPLE(FilterThresholdOtsuu8) { thresholdSample(s, orxFilterThresholdOtsuu8, s.pick({0, 1, 1, 2})); }

ORX_SAMPLE(AdaptiveThresholdGaussian3x3u8) { adaptiveSample(s, orxAdaptiveThresholdGaussian3x3u8, 2); }
ORX_SAMPLE(AdaptiveThresholdGaussian5x5u8) { adaptiveSample(s, orxAdaptiveThresholdGaussian5x5u8, 5); }
ORX_SAMPLE(AdaptiveThresholdGaussian11x11u8) { adaptiveSample(s, orxAdaptiveThresholdGaussian11x11u8, 11); }
ORX_SAMPLE(AdaptiveThresholdMean3x3u8) { adaptiveSample(s, orxAdaptiveThresholdMean3x3u8, 3); }
ORX_SAMPLE(AdaptiveThresholdMean5x5u8) { adaptiveSample(s, orxAdaptiveThresholdMean5x5u8, 5); }
ORX_SAMPLE(AdaptiveThresholdMean11x11u8) { adaptiveSample(s, orxAdaptiveThresholdMean11x11u8, 11); }

}  // namespace
}  // namespace orx::test
