#include "catalogue/scaling.h"
#include "tests/support/sample.h"

namespace orx::test {
namespace {

// ---- Fixed ratios ----

// `scaled` gives a side of the destination from that of the source.
template <class T = uint8_t, class Entry>
void fixedRatioSample(Sample& s, Entry entry, SizeRule sizes, uint32_t (*scaled)(uint32_t)) {
  const auto [width, height] = s.size(sizes);
  const auto src = s.input<T>(width, height);
  const auto dst = s.output<T>(scaled(width), scaled(height));
  s.call(entry, src, width, height, src.stride, dst, dst.stride);
}

constexpr SizeRule kEven = {.widthStep = 2, .heightStep = 2};

uint32_t half(uint32_t side) { return (side + 1) / 2; }

template <class T>
void packedHalvingSample(Sample& s, void (*entry)(const T*, uint32_t, uint32_t, T*)) {
  const auto [width, height] = s.size(kEven);
  const auto src = s.input<T>(width, height, {.packed = true});
  s.call(entry, src, width, height, s.output<T>(width / 2, height / 2, {.packed = true}));
}

ORX_SAMPLE(ScaleDownBy2u8) {
  s.budget(0.2);
  fixedRatioSample(s, orxScaleDownBy2u8_v2, kEven, half);
}

ORX_SAMPLE(ScaleDownBy4u8) {
  fixedRatioSample(s, orxScaleDownBy4u8_v2, {.widthStep = 4, .heightStep = 4}, [](uint32_t side) { return side / 4; });
}

ORX_SAMPLE(ScaleDown3To2u8) {
  fixedRatioSample(s, orxScaleDown3To2u8, {3, 3}, [](uint32_t side) { return side / 3 * 2; });
}

ORX_SAMPLE(ScaleDownBy2Gaussian5x5u8) { packedHalvingSample(s, orxScaleDownBy2Gaussian5x5u8); }

ORX_SAMPLE(ScaleDownBy2Gaussian5x5u8_v2) {
  s.budget(1.7);
  fixedRatioSample(s, orxScaleDownBy2Gaussian5x5u8_v2, {}, half);
}

ORX_SAMPLE(ScaleDownBy2Gaussian5x5f32) { packedHalvingSample(s, orxScaleDownBy2Gaussian5x5f32); }

ORX_SAMPLE(ScaleDownBy2Gaussian5x5f32_v2) { fixedRatioSample<float>(s, orxScaleDownBy2Gaussian5x5f32_v2, kEven, half); }

ORX_SAMPLE(ScaleDownBy2Gaussian3x3u8) { fixedRatioSample(s, orxScaleDownBy2Gaussian3x3u8, {3, 3}, half); }

ORX_SAMPLE(ScaleUpBy2Gaussian5x5u8) {
  fixedRatioSample(s, orxScaleUpBy2Gaussian5x5u8_v2, {}, [](uint32_t side) { return 2 * side; });
}

// ---- A destination size of the caller's choice ----

struct Sizes {
  Size src, dst;
};

template <uint32_t kChannels = 1, class Entry, class... Extra>
Buffer<uint8_t> scaleSample(Sample& s, Entry entry, Sizes sizes, Extra... extra) {
  const auto [from, to] = sizes;
  const auto src = s.input<uint8_t>(from.width, from.height, {.channels = kChannels});
  const auto dst = s.output<uint8_t>(to.width, to.height, {.channels = kChannels});
  s.call(entry, src, from.width, from.height, src.stride, dst, to.width, to.height, dst.stride, extra...);
  return dst;
}

// Each side is scaled by one of the percentages, the first in the benchmark.
Sizes scaledSizes(Sample& s, std::initializer_list<double> percentages) {
  const auto scaled = [&](uint32_t side) { return ceilTo<uint32_t>(side * s.pick(percentages) / 100); };
  const Size src = s.size();
  return {src, {scaled(src.width), scaled(src.height)}};
}

Sizes anySizes(Sample& s) { return scaledSizes(s, {62.5, 12, 30, 50, 97, 100, 140, 200, 430}); }
Sizes smallerSizes(Sample& s) { return scaledSizes(s, {62.5, 5.1, 9, 14, 22, 27, 40, 50, 100}); }
Sizes largerSizes(Sample& s) { return scaledSizes(s, {150, 100, 101, 200, 370, 900, 67, 20}); }

// Whole factors: the sweep's size is that of the destination, the benchmark's that of the source.
Sizes wholeBoxes(Sample& s) {
  const uint32_t factorX = s.pick({4, 1, 2, 3, 5, 8}), factorY = s.pick({3, 1, 2, 4, 7, 31, 33});
  const auto [width, height] = s.size({.maxHeight = s.typical() ? 480u : 5u});
  if (s.typical()) return {{width, height}, {width / factorX, height / factorY}};
  return {{width * factorX, height * factorY}, {width, height}};
}

ORX_SAMPLE(ScaleDownu8_v2) { scaleSample(s, orxScaleDownu8_v2, wholeBoxes(s)); }

ORX_SAMPLE(ScaleDownMNu8) {
  s.withoutScratch(WithoutScratch::kUntouched);
  scaleSample(s, orxScaleDownMNu8, smallerSizes(s));
}

ORX_SAMPLE(ScaleDownMNInterleaveu8) {
  s.withoutScratch(WithoutScratch::kUntouched);
  scaleSample<2>(s, orxScaleDownMNInterleaveu8, smallerSizes(s));
}

ORX_SAMPLE(ScaleDownNNu8) {
  s.withoutScratch(WithoutScratch::kUntouched, {1});
  scaleSample(s, orxScaleDownNNu8, anySizes(s));
}

ORX_SAMPLE(ScaleDownBLu8) {
  s.budget(2.8);
  s.withoutScratch(WithoutScratch::kUntouched);
  scaleSample(s, orxScaleDownBLu8, anySizes(s));
}

ORX_SAMPLE(ScaleUpPolyu8) {
  s.withoutScratch(WithoutScratch::kUntouched);
  scaleSample(s, orxScaleUpPolyu8, largerSizes(s));
}

ORX_SAMPLE(ScaleUpPolyInterleaveu8) {
  s.withoutScratch(WithoutScratch::kUntouched);
  scaleSample<2>(s, orxScaleUpPolyInterleaveu8, largerSizes(s));
}

Buffer<uint8_t> resizeSample(Sample& s, Sizes sizes, orxInterpolationType interpolation) {
  s.withoutScratch(WithoutScratch::kUntouched, {ORVIX_NO_MEMORY});
  return scaleSample(s, orxScaleu8, sizes, interpolation);
}

ORX_SAMPLE(Scaleu8) { resizeSample(s, anySizes(s), ORVIX_INTERPOLATION_NEAREST); }

ORX_SAMPLE_VARIANT(Scaleu8, Area) {
  const Sizes sizes = anySizes(s);
  const Buffer<uint8_t> dst = resizeSample(s, sizes, ORVIX_INTERPOLATION_AREA);
  if ((sizes.dst.width < sizes.src.width) != (sizes.dst.height < sizes.src.height)) {
    dst.tolerate({.absolute = 1}, "where only one direction shrinks, NEON adds in another order");
  }
}

ORX_SAMPLE_VARIANT(Scaleu8, AreaByWholeRatios) {
  Sizes sizes = wholeBoxes(s);
  if (s.pick({false, false, true})) std::swap(sizes.src.width, sizes.dst.width);
  if (s.pick({false, false, true})) std::swap(sizes.src.height, sizes.dst.height);
  resizeSample(s, sizes, ORVIX_INTERPOLATION_AREA);
}

ORX_SAMPLE(Scaleu8_v2) {
  s.withoutScratch(WithoutScratch::kUntouched, {ORVIX_NO_MEMORY});
  const Sizes sizes = anySizes(s);
  const orxBorderType border = s.pick({ORVIX_BORDER_CLAMP, ORVIX_BORDER_FILL, ORVIX_BORDER_DEFAULT});
  scaleSample(s, orxScaleu8_v2, sizes, ORVIX_INTERPOLATION_BILINEAR, border, s.between<uint8_t>(0, 255, 0));
}

}  // namespace
}  // namespace orx::test
