/*
 * Registers samples for the median, Gaussian and box filters: a body draws a size and argument
 * values from its Sample, gets source and destination images from it and passes them with the
 * entry to s.call. Where an entry takes its arguments in the order filterSample uses, the body
 * goes through that helper, directly or by way of flagSample or borderSample. Budgets and scratch
 * expectations are set before the call.
 */
#include "catalogue/smoothing.h"
#include "tests/support/sample.h"

namespace orx::test {
namespace {

// A filter from one image to another of the same size, with `extra` as its last arguments.
template <class T, class Entry, class... Extra>
void filterSample(Sample& s, Entry entry, SizeRule sizes, Extra... extra) {
  const auto [width, height] = s.size(sizes);
  const auto src = s.input<T>(width, height);
  const auto dst = s.output<T>(width, height);
  s.call(entry, src, width, height, src.stride, dst, dst.stride, extra...);
}

template <class T, class Entry>
void flagSample(Sample& s, Entry entry, SizeRule sizes) {
  filterSample<T>(s, entry, sizes, s.pick({1, 1, 0}));
}

template <class Entry>
void borderSample(Sample& s, Entry entry) {
  // A statement of its own fixes the order of the two draws. As arguments of one call, border and
  // fill value could be drawn in either order, since C++ leaves that open.
  const orxBorderType border = s.pick({ORVIX_BORDER_CLAMP, ORVIX_BORDER_FILL, ORVIX_BORDER_DEFAULT});
  filterSample<uint8_t>(s, entry, {}, border, s.between<uint8_t>(0, 255, 0));
}

ORX_SAMPLE(FilterMedian3x3u8) { filterSample<uint8_t>(s, orxFilterMedian3x3u8_v2, {}); }

ORX_SAMPLE(FilterMedian3x3u8_v3) {
  s.budget(2.2);
  borderSample(s, orxFilterMedian3x3u8_v3);
}

ORX_SAMPLE(FilterMedianMxNs16) {
  const auto [width, height] = s.size();
  // This entry takes the window between the source stride and the destination, so filterSample,
  // which puts the extras last, does not fit.
  const uint32_t columns = s.pick({3, 5, 9}), rows = s.pick({3, 5, 7});
  const auto src = s.input<int16_t>(width, height);
  const auto dst = s.output<int16_t>(width, height);
  s.withoutScratch(WithoutScratch::kUntouched, {ORVIX_NO_MEMORY});
  s.call(orxFilterMedianMxNs16, src, width, height, src.stride, columns, rows, dst, dst.stride);
}

ORX_SAMPLE(FilterGaussian3x3u8) {
  s.budget(2.0);
  flagSample<uint8_t>(s, orxFilterGaussian3x3u8_v2, {7, 2});
}

ORX_SAMPLE(FilterGaussian3x3u8_v3) { borderSample(s, orxFilterGaussian3x3u8_v3); }

ORX_SAMPLE(FilterGaussian5x5u8) {
  s.budget(3.2);
  flagSample<uint8_t>(s, orxFilterGaussian5x5u8_v2, {5, 5});
}

ORX_SAMPLE(FilterGaussian5x5s16) { flagSample<int16_t>(s, orxFilterGaussian5x5s16_v2, {1, 2}); }

ORX_SAMPLE(FilterGaussian5x5s32) { flagSample<int32_t>(s, orxFilterGaussian5x5s32_v2, {5, 5}); }

ORX_SAMPLE(FilterGaussian11x11u8) {
  s.budget(10.0);
  flagSample<uint8_t>(s, orxFilterGaussian11x11u8_v2, {11, 11});
}

ORX_SAMPLE(BoxFilter3x3u8) {
  s.budget(3.0);
  filterSample<uint8_t>(s, orxBoxFilter3x3u8, {3, 3});
}

ORX_SAMPLE(BoxFilter3x3u8_v2) { borderSample(s, orxBoxFilter3x3u8_v2); }

ORX_SAMPLE(BoxFilter5x5u8) {
  s.budget(4.0);
  filterSample<uint8_t>(s, orxBoxFilter5x5u8, {5, 5});
}

ORX_SAMPLE(BoxFilter11x11u8) {
  s.budget(6.0);
  filterSample<uint8_t>(s, orxBoxFilter11x11u8, {11, 11});
}

ORX_SAMPLE(BoxFilterNxNf32) {
  const auto [width, height] = s.size({5, 5});
  const uint32_t side = s.pick({3, 2, 4, 5, 12, 100});
  const auto src = s.input<float>(width, height);
  const auto dst = s.output<float>(width, height);
  // Of the sides picked above, 3 and 2 get this tolerance, while 4, 5, 12 and 100 go without it.
  if (side < 4) dst.tolerate({.absolute = 2e-3}, "NEON sums short windows directly, without a running sum's rounding");
  s.withoutScratch(WithoutScratch::kUntouched);
  s.call(orxBoxFilterNxNf32, src, width, height, src.stride, side, dst, dst.stride);
}

}  // namespace
}  // namespace orx::test
