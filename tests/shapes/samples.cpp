/*
 * Draws randomised calls of the shape entries, one sample per entry. Each sample picks a size and
 * parameters from the Sample object, makes buffers to fit them, and hands both to s.call. Later
 * steps depend on earlier ones: buffer sizes follow from the picked values, and strides are read
 * from the buffers already made. The two flood fills share one helper for their common arguments,
 * and the polygon and hull samples share a generator of coordinate lists.
 */
#include <algorithm>

#include "catalogue/shapes.h"
#include "tests/support/sample.h"

namespace orx::test {
namespace {

// Two levels, so that areas are large; the noisy runs make them ragged.
template <class Entry, class... Extra>
void floodSample(Sample& s, Entry entry, Size size, Layout dstLayout, bool withRecord, Extra... extra) {
  // Both flood entries take the same arguments up to the connectivity; whatever only one of them
  // needs follows in extra.
  const auto src = s.input<uint8_t>(size.width, size.height).within(0.2, 0.7);
  const auto dst = s.output<uint8_t>(size.width, size.height, dstLayout);
  const uint32_t x = s.position(s.between(0u, size.width - 1, size.width - 1), 1, size.width);
  const uint32_t y = s.position(s.between(0u, size.height - 1, size.height - 1), 1, size.height);
  const uint8_t fillValue = s.pick({255, 0, 1}), connectivity = s.pick({4, 8});
  // The record is optional, so some runs of the simple entry pass null.
  auto* const component = withRecord ? s.output<orxConnectedComponent>(1).data : nullptr;
  s.call(entry, src, size.width, size.height, src.stride, dst, dst.stride, x, y, fillValue, component, connectivity,
         extra...);
}

ORX_SAMPLE(FloodfillSimpleu8) {
  const Size size = s.size();
  // The size is drawn here and passed on, because the line buffer depends on it: 48 bytes for each
  // pixel of the longer side.
  const auto lineBuffer = s.work<uint8_t>(48 * std::max(size.width, size.height));
  s.withoutScratch(WithoutScratch::kUnspecified);
  floodSample(s, orxFloodfillSimpleu8, size, {.wholeRows = true}, s.pick({true, false}), lineBuffer);
}

ORX_SAMPLE(FloodfillMergedu8) {
  s.withoutScratch(WithoutScratch::kUnspecified, {ORVIX_NO_MEMORY});
  floodSample(s, orxFloodfillMergedu8, s.size(), {}, true);
}

ORX_SAMPLE(ImageSegmentationRegionGrow) {
  const auto [width, height] = s.size();
  const uint32_t channels = s.pick({1, 3}), threshold = s.pick({6, 0, 40, 3000}), minSize = s.pick({20, 1});
  const auto src = s.input<uint8_t>(width, height, {.channels = channels});
  const auto labels = s.output<uint32_t>(width, height, {.wholeRows = true});
  // The work area depends on the real label stride, so labels must be made first. With packed rows
  // this is 4 + 32 = 36 bytes per pixel.
  const auto work = s.work<uint8_t>((labels.stride + 32 * width) * height);
  s.call(orxImageSegmentationRegionGrow, src, width, height, src.stride, channels, threshold, minSize, labels,
         labels.stride, work);
}

// Points near an image, or (as one run in four) anywhere at all.
Buffer<uint32_t> points(Sample& s, size_t values, Size near) {
  // Values alternate x and y, so an odd number of them ends in an x without its y.
  const auto list = s.input<uint32_t>(values);
  const bool anywhere = s.pick({false, false, false, true});
  for (size_t i = 0; i < values; ++i) {
    const auto side = static_cast<int32_t>(i % 2 ? near.height : near.width);
    // Near an image each value is replaced. Otherwise about half keep their random input, and the
    // rest start at -3, which as uint32_t becomes a huge coordinate.
    if (!anywhere || s.pick({false, true})) list[i] = s.random().between(anywhere ? -3 : 0, side + 1);
  }
  return list;
}

ORX_SAMPLE(ImageSegmentationSeedRegionGrows16) {
  const auto [width, height] = s.size();
  // 4000000000 fits 32 bits only as an unsigned number, so a signed threshold would turn negative.
  const uint32_t channels = s.pick({1, 3}), threshold = s.pick({8u, 30000u, 4000000000u}), count = s.between(0, 5, 4);
  const uint8_t compareToSeed = s.pick({0, 1});
  const auto src = s.input<int16_t>(width, height, {.channels = channels});
  // Seeds anywhere in the image, the last one in its bottom right corner; one of them may leave it.
  const auto seeds = s.input<uint32_t>(2 * count);
  for (uint32_t i = 0; i < count; ++i) {
    const bool last = i + 1 == count;
    seeds[2 * i] = last ? width - 1 : s.random().between(0u, width - 1);
    seeds[2 * i + 1] = last ? height - 1 : s.random().between(0u, height - 1);
  }
  // Without seeds, count - 1 would wrap round and the index would leave the empty buffer.
  if (count > 0) {
    const uint32_t i = s.between(0u, count - 1, count - 1);
    seeds[2 * i] = s.position(seeds[2 * i], 1, width);
    seeds[2 * i + 1] = s.position(seeds[2 * i + 1], 1, height);
  }
  const auto labels = s.output<uint32_t>(width, height, {.wholeRows = true});
  s.withoutScratch(WithoutScratch::kUnspecified, {ORVIX_NO_MEMORY});
  s.call(orxImageSegmentationSeedRegionGrows16, src, width, height, src.stride, channels, threshold, seeds, count,
         compareToSeed, labels, labels.stride);
}

ORX_SAMPLE(FillConvexPolyu8) {
  const auto [width, height] = s.size();
  // Listing 1 twice makes single-channel images more frequent.
  const uint32_t channels = s.pick({3, 1, 1, 4}), count = s.between(0, 6, 3);
  const auto polygon = points(s, 2 * count, {width, height});
  // The triangle (0, 0), (width - 1, 9), (9, height - 1) takes six values, so a typical run needs
  // a count of at least 3.
  if (s.typical()) std::ranges::copy(std::initializer_list<uint32_t>{0, 0, width - 1, 9, 9, height - 1}, polygon.data);
  const auto color = s.input<uint8_t>(channels);
  const auto dst = s.inputOutput<uint8_t>(width, height, {.channels = channels});
  s.call(orxFillConvexPolyu8, count, polygon, channels, color, dst, width, height, dst.stride);
}

ORX_SAMPLE(PointPolygonTest) {
  // This counts coordinates, not points, and may be odd.
  const uint32_t values = s.length(200);
  const auto polygon = points(s, values, {20, 20}), point = points(s, 2, {20, 20});
  float* const distance = s.pick({true, false}) ? s.output<float>(1).data : nullptr;
  s.call(orxPointPolygonTest, values, polygon, point[0], point[1], distance, s.output<int16_t>(1));
}

// Mostly chains that cross themselves, repeat points and run in line.
ORX_SAMPLE(FindConvexHull) {
  const uint32_t values = s.length(200);
  // A height of 3, and at times a width of 2, leaves so few distinct places that points repeat and
  // line up.
  const auto chain = points(s, values, {s.pick({100u, 2u}), 3});
  // The hull has room for one point more than the chain.
  const auto hull = s.output<uint32_t>(values + 2), length = s.output<uint32_t>(1);
  s.withoutScratch(WithoutScratch::kUntouched);
  s.call(orxFindConvexHull, chain, values, hull, length, s.work<uint32_t>(2 * values));
}

ORX_SAMPLE(BoundingRectangle) {
  const uint32_t count = s.length(2000) - 1;
  const auto xy = s.input<uint32_t>(2 * count);
  const auto box = s.output<uint32_t>(4);
  // The entry takes four separate result pointers; here they are neighbours in one buffer.
  s.call(orxBoundingRectangle, xy, count, &box[0], &box[1], &box[2], &box[3]);
}

}  // namespace
}  // namespace orx::test
