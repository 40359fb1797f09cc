/*
 * Draws arguments for the tracking entries: optical flow, block matching, template search, image
 * moments, window trackers and motion history. Frames builds the two images, their pyramid levels
 * and the feature lists for the flow and block samples. The template samples first cut their
 * templates from the image, so that there is something to find, and only then let the search
 * centre move. Moments and window trackers share the same kind of weights.
 */
#include "catalogue/tracking.h"
#include "tests/support/sample.h"

namespace orx::test {
namespace {

// Two frames, the second being the first moved by (2, 1), each with a halved copy, and some features.
template <class Level>
struct Frames {
  static constexpr int32_t kFeatures = 12;
  Size size;
  Level first[2], second[2];
  const uint8_t *src1, *src2;
  uint32_t stride;
  float *features, *results;
  int32_t* statuses;

  // The least side of 2 leaves one pixel on level 1, since 2 >> 1 = 1. A sample that needs more
  // room passes its own rule.
  explicit Frames(Sample& s, SizeRule rule = {.minWidth = 2, .minHeight = 2}) : size(s.size(rule)) {
    // The plain level type has no stride field, so its rows have to be packed.
    constexpr bool kPacked = std::is_same_v<Level, orxPyramidLevel>;
    Image<uint8_t> full[2];
    for (uint32_t level = 0; level < 2; ++level) {
      const uint32_t width = size.width >> level, height = size.height >> level;
      // One stride has to describe both frames, so the second buffer takes over that of the first.
      const auto a = s.input<uint8_t>(width, height, {.packed = kPacked}),
                 b = s.input<uint8_t>(width, height, {.stride = a.stride});
      // Level 0 must come first, because the pixels of both levels are read from its view.
      if (level == 0) full[0] = a.view(), full[1] = b.view(), src1 = a, src2 = b, stride = a.stride;
      for (Index y = 0; y < height; ++y) {
        for (Index x = 0; x < width; ++x) {
          // On level 0 this writes each pixel back to itself. On level 1 it keeps every second
          // column and row without averaging, so (3, 2) comes from (6, 4).
          a.view()(x, y) = full[0](x << level, y << level);
          // What is at (x, y) in the first frame appears at (x + 2, y + 1) in the second. Clamping
          // fills the uncovered edge: level 0 at (0, 0) asks for (-2, -1) and gets (0, 0).
          b.view()(x, y) = full[0].clamped((x << level) - 2, (y << level) - 1);
        }
      }
      first[level].ptr = a.data, first[level].width = width, first[level].height = height;
      if constexpr (!kPacked) first[level].stride = a.stride;
      // The copy carries over the size and any stride, so only the pointer differs between the
      // frames.
      second[level] = first[level];
      second[level].ptr = b.data;
    }
    // Coordinates may lie up to 6 outside the shorter side, so some windows are clipped or miss
    // the image.
    features = s.input<float>(2 * kFeatures).within(-6, std::min(size.width, size.height) + 6);
    // 3e9 is beyond a signed 32-bit integer and 1e30 beyond a 64-bit one, so converting such a
    // coordinate without a range check would go wrong.
    features[0] = s.pick({1.0f, 3e9f, -3e9f, 1e30f});
    results = s.output<float>(2 * kFeatures);
    statuses = s.output<int32_t>(kFeatures);
    s.withoutScratch(WithoutScratch::kUnspecified, {ORVIX_NO_MEMORY});
  }
};

void packedFlow(Sample& s, slot::TrackLKOpticalFlowu8::Function* entry) {
  const Frames<orxPyramidLevel> f(s);
  s.call(entry, f.src1, f.src2, f.size.width, f.size.height, f.first, f.second, nullptr, nullptr, f.features, f.results,
         f.statuses, f.kFeatures, 7, s.pick({7, 5}), 10, 2, 0, 0, 0, 0);
}

ORX_SAMPLE(TrackLKOpticalFlowu8) { packedFlow(s, orxTrackLKOpticalFlowu8); }
ORX_SAMPLE(TrackLKOpticalFlowf32) { packedFlow(s, orxTrackLKOpticalFlowf32); }

ORX_SAMPLE(TrackLKOpticalFlowu8_v2) {
  const Frames<orxPyramidLevel_v2> f(s);
  s.call(orxTrackLKOpticalFlowu8_v2, f.src1, f.src2, f.size.width, f.size.height, f.stride, f.first, f.second,
         f.features, f.results, f.statuses, f.kFeatures, s.pick({9, 5, 21}), 9, 10, s.pick({2, 1}));
}

ORX_SAMPLE(TrackLKOpticalFlowu8_v3) {
  const Frames<orxPyramidLevel_v2> f(s);
  // The estimates are drawn independently of the features, so a search may start far from its
  // feature.
  const auto estimates = s.input<float>(2 * f.kFeatures).within(-9, 30);
  s.call(orxTrackLKOpticalFlowu8_v3, f.src1, f.src2, f.size.width, f.size.height, f.stride, f.first, f.second,
         f.features, estimates, f.results, f.statuses, f.kFeatures, 5, 5, 2, s.pick({0, 1, 2}), 4, s.pick({0, 1}),
         0.01f);
}

ORX_SAMPLE(TrackBMOpticalFlow16x16u8) {
  const Frames<orxPyramidLevel_v2> f(s, {.minWidth = 16, .minHeight = 16});
  const auto [width, height] = f.size;
  // Counts the block positions that fit, which is the most that can be listed: width 56 with step
  // 16 gives 40 / 16 + 1 = 3 columns. The least side of 16 keeps the unsigned subtractions from
  // wrapping.
  const uint32_t step = s.pick({16, 7}), blocks = ((width - 16) / step + 1) * ((height - 16) / step + 1);
  const auto list = [&] { return s.output<uint32_t>(blocks).data; };
  uint32_t *count = s.output<uint32_t>(1), *lists[] = {list(), list(), list(), list()};
  const uint32_t reach = s.pick({4u, UINT32_MAX}), coarseStep = s.pick({2, 3});
  // The region is the whole image. Its right and bottom are limits, which may wrap when moved.
  const auto [left, columns] = s.span(0u, width, width);
  const auto [top, rows] = s.span(0u, height, height);
  // The entry returns 2 for a region that leaves the image.
  s.refusesWith(2);
  s.call(orxTrackBMOpticalFlow16x16u8, f.src1, f.src2, width, height, f.stride, left, top, left + columns, top + rows,
         step, 4, reach, coarseStep, 0, count, lists[0], lists[1], lists[2], lists[3]);
}

// A template cut from the image, at or next to the centre of the search.
void cutTemplate(Image<const uint8_t> image, Index x, Index y, Image<uint8_t> patch) {
  // The halves round down, so 11 columns run from x - 5 to x + 5, but 8 columns from x - 4 to x +
  // 3. The whole patch must lie inside the image.
  copy(image.crop(x - patch.width / 2, y - patch.height / 2, patch.width, patch.height), patch);
}

// A search reads `margin` columns left of its centre and `margin` and one more to its right; rows likewise. Its
// centre as a selection, whose moves wrap as the entry's type for it does.
template <class T>
T searchCentre(Sample& s, std::type_identity_t<T> centre, std::type_identity_t<T> margin, int64_t size) {
  // Turns the centre into the start of the span that is read, lets that move, and turns it back.
  // With centre 15 and margin 9 the span starts at 6 and takes 19 columns, up to 24. The casts
  // bring promoted 16-bit arithmetic back to T.
  return static_cast<T>(s.position<T>(static_cast<T>(centre - margin), 2 * int64_t{margin} + 1, size) + margin);
}

void search8x8(Sample& s, slot::NCCPatchOnCircle8x8u8::Function* entry, uint16_t sizePerReach) {
  // The largest reach of 5 makes a margin of 9, and 2 * 9 + 1 = 19 is the least side that holds
  // such a search.
  const auto [width, height] = s.size({.minWidth = 19, .minHeight = 19});
  const auto img = s.input<uint8_t>(width, height, {.packed = true}), patch = s.input<uint8_t>(8, 8, {.packed = true});
  // Either centre puts the search against an edge: reach + 4 is the margin itself, and width -
  // reach - 5 leaves exactly the margin to its right.
  const uint32_t reach = s.between(1, 5, 5), x = s.pick({width - reach - 5, reach + 4}),
                 y = s.pick({height - reach - 5, reach + 4});
  // One column left of the centre is within even the smallest reach of 1, and the cut still starts
  // at column reach - 1 or later.
  cutTemplate(img.view(), x - 1, y, patch.view());
  const auto best = s.output<uint16_t>(2);
  const auto offsets = s.output<float>(2);
  const uint32_t threshold = s.pick({0, 2000});
  const uint16_t margin = reach + 4, centreX = searchCentre<uint16_t>(s, x, margin, static_cast<uint16_t>(width)),
                 centreY = searchCentre<uint16_t>(s, y, margin, static_cast<uint16_t>(height));
  s.refusesWith(2);
  s.refusalWrites("every result but -1 zeroes the best position and score first");
  // The circle entry takes the reach as it is, the square entry twice the reach. Each two-element
  // buffer holds the x result and then the y result.
  s.call(entry, patch, img, width, height, centreX, centreY, reach * sizePerReach, threshold, best, best + 1,
         s.output<int32_t>(1), 1, offsets, offsets + 1);
}

ORX_SAMPLE(NCCPatchOnCircle8x8u8) { search8x8(s, orxNCCPatchOnCircle8x8u8_v2, 1); }
ORX_SAMPLE(NCCPatchOnSquare8x8u8) { search8x8(s, orxNCCPatchOnSquare8x8u8_v2, 2); }

ORX_SAMPLE(NCCPatchesOnRectu8) {
  // The widest template needs 8 columns beside the centre, so 2 * 8 + 1 = 17 fits at reach 0.
  // Vertically there is always one more row of reach, hence 19.
  const auto [width, height] = s.size({.minWidth = 17, .minHeight = 19});
  const uint32_t patchW = s.pick({11, 16, 3}), patchH = s.pick({11, 16, 5}), reach = std::min((width - 17) / 2, 15u);
  const auto img = s.input<uint8_t>(width, height), patches = s.input<uint8_t>(patchW, 2 * patchH, {.packed = true});
  // The searches reach the left and top edges, and the right and bottom ones; an even template keeps a spare column
  // or row there.
  const uint32_t marginX = reach + patchW / 2, marginY = 1 + patchH / 2;
  uint32_t x[] = {marginX, width - 1 - marginX}, y[] = {marginY, height - 1 - marginY};
  // The two templates are stacked in one packed buffer. They are cut before a centre moves, while
  // both centres are still known to be inside.
  for (int i = 0; i < 2; ++i) cutTemplate(img.view(), x[i], y[i], patches.view().crop(0, i * patchH, patchW, patchH));
  const auto best = s.output<uint32_t>(4);
  const auto offsets = s.output<float>(4);
  const int point = s.between(0, 1, 1);
  // Only one of the two points may move, so a refused batch can have a good point before or after
  // the bad one.
  x[point] = searchCentre<uint32_t>(s, x[point], marginX, width);
  y[point] = searchCentre<uint32_t>(s, y[point], marginY, height);
  s.refusalWrites("the points up to the one outside get zeros");
  s.mayFail("a flat template matches nothing");
  s.withoutScratch(WithoutScratch::kUnspecified, {ORVIX_NO_MEMORY});
  // The first two elements of each result buffer are the x values of both points, the last two the
  // y values.
  s.call(orxNCCPatchesOnRectu8, patches, patchW, patchH, img, width, height, img.stride, x, y, 2 * reach + 1, 3, 0,
         best, best + 2, s.output<int32_t>(2), 1, offsets, offsets + 2, 2);
}

// Float weights are small whole numbers here, which both columns sum exactly within a row.
template <class Pixel>
Buffer<Pixel> weights(Sample& s, Size size) {
  const auto src = s.input<Pixel>(size.width, size.height);
  if constexpr (std::is_same_v<Pixel, float>) {
    forEachRun(
        [](Index count, float* row) {
          std::transform(row, row + count, row, [](float value) { return std::floor(value / 8); });
        },
        src.view());
  }
  return src;
}

template <class Pixel>
void moments(Sample& s, auto entry) {
  const Size size = s.size();
  const auto src = weights<Pixel>(s, size);
  s.call(entry, src, size.width, size.height, src.stride, s.output<orxMoments>(1), s.pick({0, 1}));
}

template <class Pixel, class... Box>
void track(Sample& s, auto entry) {
  const Size size = s.size();
  const auto src = weights<Pixel>(s, size);
  // The window may start outside the image, have no width, or reach so far that x + width leaves
  // 32 bits. The tracker updates it, so it is input and output at once.
  const auto window = s.inputOutput<orxTrackWindow>(1);
  *window.data = {s.pick({9, -5, INT32_MAX}), s.pick({4, INT32_MIN}), s.pick({200u, 0u, UINT32_MAX - 5}),
                  s.pick({200u, 6u})};
  // An empty Box pack adds no argument, which suits the mean shift entries. The others pass
  // orxTrackBox and get one more output.
  s.call(entry, src, size.width, size.height, src.stride, window, {s.pick({5u, 0u}), 1}, s.output<Box>(1)...);
}

ORX_SAMPLE(ImageMomentsu8) { moments<uint8_t>(s, orxImageMomentsu8); }
ORX_SAMPLE(ImageMomentss32) { moments<int32_t>(s, orxImageMomentss32); }
ORX_SAMPLE(ImageMomentsf32) { moments<float>(s, orxImageMomentsf32); }
ORX_SAMPLE(MeanShiftu8) { track<uint8_t>(s, orxMeanShiftu8); }
ORX_SAMPLE(MeanShifts32) { track<int32_t>(s, orxMeanShifts32); }
ORX_SAMPLE(MeanShiftf32) { track<float>(s, orxMeanShiftf32); }
ORX_SAMPLE(ConAdaTracku8) { track<uint8_t, orxTrackBox>(s, orxConAdaTracku8); }
ORX_SAMPLE(ConAdaTracks32) { track<int32_t, orxTrackBox>(s, orxConAdaTracks32); }
ORX_SAMPLE(ConAdaTrackf32) { track<float, orxTrackBox>(s, orxConAdaTrackf32); }

ORX_SAMPLE(UpdateMotionHistoryu8s32) {
  const auto [width, height] = s.size();
  const auto mask = s.input<uint8_t>(width, height).within(0, 1);
  const auto history = s.inputOutput<int32_t>(width, height);
  // The age limit is the first value less the second. -9 less INT32_MAX falls below the 32-bit
  // range, and INT32_MAX less -7 rises above it.
  s.call(orxUpdateMotionHistoryu8s32, mask, width, height, mask.stride, history, history.stride,
         s.pick({1000, -9, INT32_MAX}), s.pick({50, INT32_MAX, -7}));
}

}  // namespace
}  // namespace orx::test
