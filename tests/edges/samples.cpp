/*
 * Describes one random call per edge entry for the tests that compare the columns. Each sample
 * draws a size, inputs, outputs and options from s and ends in s.call, and what it says about
 * tolerance, budget and scratch memory has to come before that. Shared templates cover the
 * gradient and Sobel entries, which differ only in types. Options are drawn so that the arguments
 * stay valid.
 */
#include "catalogue/edges.h"
#include "tests/support/sample.h"

namespace orx::test {
namespace {

template <class T>
void interleaved(Sample& s, void (*entry)(const uint8_t*, uint32_t, uint32_t, uint32_t, T*, uint32_t)) {
  // The smallest image, 3 by 3, has one interior pixel and so an output of 2 by 1. Anything
  // smaller would make width - 2 or height - 2 empty or wrap round.
  const auto [width, height] = s.size({.minWidth = 3, .minHeight = 3});
  const auto src = s.input<uint8_t>(width, height);
  const auto pairs = s.output<T>(2 * (width - 2), height - 2);
  s.call(entry, src, width, height, src.stride, pairs, pairs.stride);
}

template <class Pixel, class T>
void planar(Sample& s, void (*entry)(const Pixel*, uint32_t, uint32_t, uint32_t, T*, T*, uint32_t)) {
  const auto [width, height] = s.size();
  const auto src = s.input<Pixel>(width, height);
  // The entry takes one stride for both planes, so dy has to be laid out with the stride of dx.
  const auto dx = s.output<T>(width, height), dy = s.output<T>(width, height, {.stride = dx.stride});
  // Byte inputs give small whole sums, which are exact in any order. With float pixels the order
  // of the additions changes the rounding.
  if (std::is_same_v<Pixel, float>) {
    for (const auto& plane : {dx, dy}) plane.tolerate({.absolute = 1e-4}, "the columns group their sums differently");
  }
  s.call(entry, src, width, height, src.stride, dx, dy, dx.stride);
}

void derivatives(Sample& s, slot::FilterSobel3x3u8s16::Function* entry) {
  const auto [width, height] = s.size();
  const auto src = s.input<uint8_t>(width, height);
  const auto dx = s.output<int16_t>(width, height), dy = s.output<int16_t>(width, height, {.stride = dx.stride});
  // 1 leaves out dx and 2 leaves out dy. 0 is listed twice to favour calls with both, and no value
  // leaves out both, which would be refused.
  const int omitted = s.pick({0, 0, 1, 2});
  s.withoutScratch(WithoutScratch::kUnspecified, {ORVIX_NO_MEMORY});
  // The 77 is the fill value and matters for ORVIX_BORDER_FILL alone.
  s.call(entry, src, width, height, src.stride, omitted == 1 ? nullptr : dx.data, omitted == 2 ? nullptr : dy.data,
         dx.stride, s.pick({ORVIX_BORDER_CLAMP, ORVIX_BORDER_FILL, ORVIX_BORDER_DEFAULT}), 77);
}

// The _v2 entries are used because they take the output stride that the template passes on.
ORX_SAMPLE(ImageGradientInterleaveds16) { interleaved(s, orxImageGradientInterleaveds16_v2); }
ORX_SAMPLE(ImageGradientInterleavedf32) { interleaved(s, orxImageGradientInterleavedf32_v2); }
ORX_SAMPLE(ImageGradientSobelInterleaveds16) { interleaved(s, orxImageGradientSobelInterleaveds16_v2); }
ORX_SAMPLE(ImageGradientSobelInterleaveds16_v3) { interleaved(s, orxImageGradientSobelInterleaveds16_v3); }
ORX_SAMPLE(ImageGradientSobelInterleavedf32) { interleaved(s, orxImageGradientSobelInterleavedf32_v2); }
ORX_SAMPLE(ImageGradientScharrInterleaveds16) { interleaved(s, orxImageGradientScharrInterleaveds16); }
ORX_SAMPLE(ImageGradientPlanars16) { planar(s, orxImageGradientPlanars16_v2); }
ORX_SAMPLE(ImageGradientPlanarf32) { planar(s, orxImageGradientPlanarf32_v2); }
ORX_SAMPLE(ImageGradientSobelPlanars8) { planar(s, orxImageGradientSobelPlanars8_v2); }
ORX_SAMPLE(ImageGradientSobelPlanars16) { planar(s, orxImageGradientSobelPlanars16_v2); }
ORX_SAMPLE(ImageGradientSobelPlanarf32) { planar(s, orxImageGradientSobelPlanarf32_v2); }
ORX_SAMPLE(ImageGradientSobelPlanarf32f32) { planar(s, orxImageGradientSobelPlanarf32f32_v2); }
ORX_SAMPLE(FilterSobel3x3u8s16) { derivatives(s, orxFilterSobel3x3u8s16); }
ORX_SAMPLE(FilterSobel5x5u8s16) { derivatives(s, orxFilterSobel5x5u8s16); }
ORX_SAMPLE(FilterSobel7x7u8s16) { derivatives(s, orxFilterSobel7x7u8s16); }

ORX_SAMPLE(ImageGradientSobelPlanars16_v3) {
  // The budget is set before planar, as planar makes the call.
  s.budget(2.5);
  planar(s, orxImageGradientSobelPlanars16_v3);
}

ORX_SAMPLE(FilterSobel3x3u8) {
  const auto [width, height] = s.size();
  const auto src = s.input<uint8_t>(width, height), dst = s.output<uint8_t>(width, height);
  s.call(orxFilterSobel3x3u8_v2, src, width, height, src.stride, dst, dst.stride);
}

// Thresholds of few bits, for which the columns' roundings agree.
ORX_SAMPLE(FilterCanny3x3u8) {
  const auto [width, height] = s.size({.minWidth = 5, .minHeight = 3});
  const auto src = s.input<uint8_t>(width, height), dst = s.output<uint8_t>(width, height);
  s.withoutScratch(WithoutScratch::kUntouched);
  // The low threshold is at most 64 and the high one at least 64, so they may be equal but never
  // in the wrong order, which would be refused.
  s.call(orxFilterCanny3x3u8_v2, src, width, height, src.stride, dst, dst.stride, s.pick({32, 0, 64}),
         s.pick({64, 192}));
}

ORX_SAMPLE(FilterCanny3x3u8_v3) {
  const auto [width, height] = s.size({.minWidth = 5, .minHeight = 3});
  const auto src = s.input<uint8_t>(width, height), dst = s.output<uint8_t>(width, height);
  const auto gx = s.output<int16_t>(width, height), gy = s.output<int16_t>(width, height, {.stride = gx.stride});
  s.withoutScratch(WithoutScratch::kUntouched);
  s.call(orxFilterCanny3x3u8_v3, src, width, height, src.stride, dst, dst.stride, gx,
         s.pick({gy.data, gy.data, static_cast<int16_t*>(nullptr)}), gx.stride, 24, 64);
}

ORX_SAMPLE(FilterCannyu8) {
  const auto [width, height] = s.size({.minWidth = 3, .minHeight = 3});
  const auto src = s.input<uint8_t>(width, height), dst = s.output<uint8_t>(width, height);
  const auto gx = s.output<int16_t>(width, height), gy = s.output<int16_t>(width, height, {.stride = gx.stride});
  s.budget(18.0);
  s.withoutScratch(WithoutScratch::kUnspecified, {ORVIX_NO_MEMORY});
  // The largest low threshold, 50, is below the smallest high one, 150. INT32_MIN lets each pixel
  // pass the low threshold.
  s.call(orxFilterCannyu8, src, width, height, src.stride, s.pick({3, 5, 7}), s.pick({50, 0, INT32_MIN}),
         s.pick({150, 4000}), s.pick({0, 1}), dst, dst.stride, gx, gy, gx.stride);
}

ORX_SAMPLE(ImageDetectLineSegmentsu8) {
  const auto [width, height] = s.size();
  // Halves are rounded up, the largest size a next level may have: 9 gives 5. The last pixel read
  // is then 2 * 4 = 8, still inside.
  const uint32_t halfWidth = (width + 1) / 2, halfHeight = (height + 1) / 2, capacity = s.pick({200, 1, 6});
  const auto full = s.input<uint8_t>(width, height), half = s.input<uint8_t>(halfWidth, halfHeight);
  for (Index y = 0; y < halfHeight; ++y) {
    // The half image is taken from the full one, since edges found on unrelated images would be
    // dropped when they are looked up on level 0.
    for (Index x = 0; x < halfWidth; ++x) half.view()(x, y) = full.view()(2 * x, 2 * y);
  }
  const orxPyramidLevel_v2 levels[] = {{full.data, width, height, full.stride},
                                       {half.data, halfWidth, halfHeight, half.stride}};
  // Each segment may need up to width + height indices.
  const auto indices = s.output<uint32_t>(capacity * (width + height)), count = s.output<uint32_t>(1);
  s.withoutScratch(WithoutScratch::kUntouched, {ORVIX_FAILURE});
  // 70000 lies above 16 bits and above any gradient of bytes, so such calls should find nothing.
  s.call(orxImageDetectLineSegmentsu8, levels, s.pick({2, 1}), s.pick({1, 0}), s.pick({16, 3}), s.pick({10, 2, 70000}),
         capacity, indices, s.output<orxLineSegment>(capacity), count, 0.9f);
}

// Steps of whole sixteenths make both ends of the line exact. The centre puts them in the middle of what they may
// reach along one axis, from halfLength + 2 pixels after the image's start to as many before its end, or against
// either bound of it.
float lineCentre(Sample& s, float step, uint32_t halfLength, uint32_t size) {
  // All lengths here are in sixteenths of a pixel. For size 12, halfLength 2 and step 0.5, reach
  // is 16, first 64, room 65 and extent 33. The start is then 16, 0 or 32, which puts the centre
  // at 6, 5 or 7. Room and extent are both odd, so the half of their difference is exact.
  const int64_t reach = std::abs(step) * 16 * halfLength, first = 16 * (halfLength + 2),
                room = 16 * (int64_t{size} - 2 * (halfLength + 2)) + 1, extent = 2 * reach + 1;
  const int64_t start = s.position<int32_t>(s.pick({(room - extent) / 2, int64_t{0}, room - extent}), extent, room);
  return static_cast<float>(first + reach + start) / 16;
}

ORX_SAMPLE(FindMultipleMaximau8) {
  const auto [width, height] = s.size({.minWidth = 12, .minHeight = 12});
  const auto src = s.input<uint8_t>(width, height);
  // With steps of at most 1 the line spans 2 * halfLength, and the margins take 2 * (halfLength +
  // 2). Both fit in size if halfLength is at most (size - 4) / 4, which keeps room - extent from
  // going negative; 12 pixels give 2.
  const uint32_t halfLength = (std::min(width, height) - 4) / 4, capacity = s.pick({64, 1});
  // Whole sixteenths, from -1 to 1, are what lineCentre relies on for its exact sums.
  const float direction[] = {s.between(-16, 16, 13) / 16.0f, s.between(-16, 16, 10) / 16.0f};
  const float center[] = {lineCentre(s, direction[0], halfLength, width),
                          lineCentre(s, direction[1], halfLength, height)};
  const auto maxima = s.output<float>(capacity);
  s.withoutScratch(WithoutScratch::kUnspecified, {ORVIX_FAILURE});
  s.call(orxFindMultipleMaximau8, src, width, height, src.stride, center, direction, halfLength, capacity,
         s.pick({10, -99999}), maxima, s.output<uint32_t>(1), 0.1f);
}

ORX_SAMPLE(ImageDetectEdgePixelsu8) {
  // The region is 3 smaller than the image each way, so 4 is the least that leaves one pixel.
  const auto [width, height] = s.size({.minWidth = 4, .minHeight = 4});
  const auto gxgy = s.input<int16_t>(2 * width * height);
  const auto mag = s.input<uint32_t>(width * height);
  const uint32_t capacity = s.pick({300, 3});
  const auto count = s.output<uint32_t>(1);
  s.withoutScratch(WithoutScratch::kUnspecified);
  // The entry reports no more than 256 points whatever the capacity, so the output needs two
  // elements for each of min(capacity, 256). The cell size UINT32_MAX covers the region with a
  // single cell and tests the stepping for overflow.
  s.call(orxImageDetectEdgePixelsu8, gxgy, mag, width, 0, 1, width - 3, height - 3, s.pick({7u, 1u, 2u, UINT32_MAX}),
         capacity, count, s.output<uint32_t>(2 * std::min(capacity, 256u)), 100.0f);
}

}  // namespace
}  // namespace orx::test
