/*
 * Feeds generated images and settings to the contour finders, the contour drawers and the mask
 * call. A finder sample blanks the darker pixels, allocates a handle, calls one entry and then
 * compares only the part of the outputs that the returned count covers. A drawing sample first
 * runs the C tree finder, copies its contours into input buffers of exactly the needed size,
 * damages some of them in some runs and passes the result to one drawing entry. The Sample object
 * picks the settings and hands out the buffers.
 */
#include <algorithm>

#include "catalogue/contours.h"
#include "tests/support/sample.h"

namespace orx::test {
namespace {

// About half of the pixels are objects.
Buffer<uint8_t> objects(Sample& s, Size size, Layout layout = {}) {
  const auto image = s.inputOutput<uint8_t>(size.width, size.height, layout);
  for (Index y = 0; y < size.height; ++y)
    std::replace_if(
        image.view().row(y), image.view().row(y) + size.width, [](uint8_t level) { return level < 120; }, 0);
  return image;
}

template <class Entry>
void finderSample(Sample& s, Entry entry) {
  const auto [width, height] = s.size();
  const auto image = objects(s, {width, height});
  // Some runs offer little room: 3 contours or none at all, or 41 point values instead of 8 for
  // each pixel.
  const uint32_t most = s.pick({126, 126, 3, 0}), values = s.pick({8 * width * height, 8 * width * height, 41u});
  const auto count = s.output<uint32_t>(1), pointCounts = s.output<uint32_t>(most), points = s.output<uint32_t>(values);
  const auto starts = s.work<uint32_t*>(most);
  const auto holes = s.output<uint32_t>(most);
  const auto links = s.output<orxContourLinks>(most);
  orxContourHandle* const handle = orxFindContoursAllocate(s.pick({image.stride, image.stride, 0u}));
  // The entries differ in signature, so the call is chosen at compile time: the list finder takes
  // neither hole flags nor links, the external one takes links only, and the others take both.
  if constexpr (std::is_same_v<Entry, decltype(&orxFindContoursListu8)>) {
    s.call(entry, image, width, height, image.stride, most, count, pointCounts, starts, points, values, handle);
  } else if constexpr (std::is_same_v<Entry, decltype(&orxFindContoursExternalu8)>) {
    s.call(entry, image, width, height, image.stride, most, count, pointCounts, starts, points, values, links, handle);
  } else {
    s.call(entry, image, width, height, image.stride, most, count, holes, pointCounts, starts, points, values, links,
           handle);
  }
  // Comes before the early return, so that the handle is freed after a refused call too.
  orxFindContoursDelete(handle);
  if (s.spoilt()) return;  // A refused call leaves the count as it was.

  // Entries past the count are no result, and pointers are compared as offsets.
  for (uint32_t i = 0; i < *count; ++i) s.record(starts[i] - points.data);
  for (const auto& list : {pointCounts, holes}) list.compareFirst(*count);
  links.compareFirst(*count);
  // A point takes two values, and the last contour is taken to end the used part: if it starts at
  // offset 10 and has 4 points, the first 10 + 2 * 4 = 18 values are compared. With no contours
  // there is no last start to read.
  points.compareFirst(*count ? starts[*count - 1] - points.data + 2 * pointCounts[*count - 1] : 0);
}

ORX_SAMPLE(FindContoursExternalu8) { finderSample(s, orxFindContoursExternalu8); }
ORX_SAMPLE(FindContoursListu8) { finderSample(s, orxFindContoursListu8); }
ORX_SAMPLE(FindContoursCcompu8) { finderSample(s, orxFindContoursCcompu8); }
ORX_SAMPLE(FindContoursTreeu8) { finderSample(s, orxFindContoursTreeu8); }

ORX_SAMPLE(FindContoursAllocate) {
  orxContourHandle* const handle = s.call(orxFindContoursAllocate, s.length(640));
  s.record(*handle);
  orxFindContoursDelete(handle);
}

ORX_SAMPLE(FindContoursDelete) {
  orxContourHandle* const handle = orxFindContoursAllocate(s.length(640));
  s.call(orxFindContoursDelete, handle);
  // A refused call has not freed the handle, so it is freed here; after a successful call this
  // would be a double free.
  if (s.spoilt()) orxFindContoursDelete(handle);
}

// Draws the contours of a made-up image, in some runs with wild points and links.
template <class Entry, class... Colors>
void drawingSample(Sample& s, Entry entry, uint32_t channels, uint32_t planes, Colors... colors) {
  const auto [width, height] = s.size();
  const auto source = objects(s, {width, height});
  std::vector<uint32_t> foundPoints(8 * width * height);
  uint32_t count = 0, foundHoles[126], foundCounts[126], *foundStarts[126];
  orxContourLinks foundLinks[126];
  const orxContourHandle handle{};
  orxFindContoursTreeu8C(source, width, height, source.stride, 126, &count, foundHoles, foundCounts, foundStarts,
                         foundPoints.data(), foundPoints.size(), foundLinks, &handle);

  // Only the first count entries of the local arrays are filled, so the last start may be read
  // only when count is not 0.
  const uint32_t values = count ? foundStarts[count - 1] - foundPoints.data() + 2 * foundCounts[count - 1] : 0;
  const auto points = s.input<uint32_t>(values), holes = s.input<uint32_t>(count), counts = s.input<uint32_t>(count);
  const auto starts = s.input<uint32_t*>(count);
  const auto links = s.input<orxContourLinks>(count);
  const bool hostile = s.pick({false, false, true});
  // Outside hostile runs the value passes unchanged; in them a draw of 0 out of 0 to 7 replaces
  // it. The default draw, 1, keeps it.
  const auto spoilt = [&](uint32_t value, uint32_t other) {
    return hostile && s.between(0, 7, 1) == 0 ? other : value;
  };
  for (uint32_t i = 0; i < values; ++i)
    points[i] = spoilt(foundPoints[i], s.pick({-2u, width + 3, 0x7fffffffu, 0x80000000u}));
  for (uint32_t i = 0; i < count; ++i) {
    holes[i] = foundHoles[i];
    counts[i] = spoilt(foundCounts[i], 0);
    // The found starts point into the local vector, so each is moved to the same offset in the
    // input buffer.
    starts[i] = points + (foundStarts[i] - foundPoints.data());
    links[i] = foundLinks[i];
    // The upper limit of count + 1 lies beyond the table whether links count from 0 or from 1.
    links[i].next = spoilt(links[i].next, s.between(0u, count + 1, 0u));
    links[i].firstChild = spoilt(links[i].firstChild, s.between(0u, count + 1, 0u));
  }
  if (count > 0) {
    // One contour's points, by default the last one's, which end at the buffer's end: its start, or its count.
    const uint32_t i = s.between(0u, count - 1, count - 1);
    // With 20 values and a start at offset 12, (20 - 12) / 2 = 4 points still fit.
    const int64_t offset = starts[i] - points.data, most = (values - offset) / 2;
    const int64_t at = s.position(offset, 2 * int64_t{counts[i]}, values);
    counts[i] = s.count(counts[i], most);
    // The address is computed on integers because pointer arithmetic that leaves the buffer is
    // undefined. The position was taken from the count as it stood before the line above changed
    // it.
    starts[i] = reinterpret_cast<uint32_t*>(reinterpret_cast<uintptr_t>(points.data) + at * sizeof(uint32_t));
  }

  // Planes lie below one another in a single image, hence the multiplied height, while interleaved
  // channels widen the pixel instead.
  const auto image = s.output<uint8_t>(width, height * planes, {.channels = channels});
  const uint32_t* const holeFlags = s.pick({true, false}) ? holes.data : nullptr;
  const int32_t outline = s.pick({0, 1});
  s.withoutScratch(WithoutScratch::kUnspecified);
  s.call(entry, image, width, height, image.stride, count, holeFlags, counts, starts, values, points, links, 0, outline,
         colors...);
}

ORX_SAMPLE(DrawContouru8) { drawingSample(s, orxDrawContouru8, 1, 1, 200, 50); }
ORX_SAMPLE(DrawContourInterleavedu8) { drawingSample(s, orxDrawContourInterleavedu8, 3, 1, 1, 2, 3, 4, 5, 6); }
ORX_SAMPLE(DrawContourPlanaru8) { drawingSample(s, orxDrawContourPlanaru8, 1, 3, 1, 2, 3, 4, 5, 6); }

ORX_SAMPLE(SegmentFGMasku8) {
  const auto [width, height] = s.size();
  const auto image = objects(s, {width, height}, {.wholeRows = true});
  s.withoutScratch(WithoutScratch::kUntouched);
  s.call(orxSegmentFGMasku8, image, width, height, image.stride, 0, s.pick({20, 0, 5}));
}

}  // namespace
}  // namespace orx::test
