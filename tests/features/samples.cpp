/*
 * Draws images, parameters and output buffers for the corner detectors and the corner refinement,
 * and hands them to the entry under test through the Sample. Search makes the image and the result
 * list that the detectors share, and maskFor adds a mask where an entry takes one. The FAST
 * samples assemble their argument list at compile time from option bits, while most Harris samples
 * append their own arguments to a common beginning. Tolerances and permitted failures are declared
 * on the Sample or on the output buffers, some of them only after the call.
 */
#include <cmath>

#include "catalogue/features.h"
#include "tests/support/sample.h"

namespace orx::test {
namespace {

// An image and the list that a detector fills from it. The list is often too short.
template <class Coordinate = uint32_t>
struct Search {
  uint32_t width, height;
  Buffer<uint8_t> src;
  uint32_t capacity;
  Buffer<Coordinate> xy;
  Buffer<uint32_t> count;

  // Members are initialised in the order of their declaration, so width, height and capacity must
  // stay above the buffers sized from them. A capacity of 0 is among the choices unless the caller
  // passes a leastCapacity.
  Search(Sample& s, Size size, uint32_t leastCapacity = 0)
      : width(size.width),
        height(size.height),
        src(s.input<uint8_t>(width, height)),
        capacity(s.typical() ? 50000 : s.pick({2000u, 2000u, 2000u, 7u, 1u, leastCapacity})),
        xy(s.output<Coordinate>(2 * capacity)),
        count(s.output<uint32_t>(1)) {
    s.withoutScratch(WithoutScratch::kUnspecified, {ORVIX_NO_MEMORY});
  }
};

// A mask of a related size that excludes about a quarter of the pixels.
std::tuple<const uint8_t*, uint32_t, uint32_t> maskFor(Sample& s, uint32_t width, uint32_t height) {
  // The mask is smaller only if the factor divides both sides, and otherwise larger: 640 x 480
  // with factor 8 gives 80 x 60, but 30 x 20 gives 240 x 160. Rows are packed bits filled up to
  // whole bytes, so 80 x 60 takes 10 * 60 = 600 bytes.
  const uint32_t factor = s.pick({1, 2, 4, 8});
  const bool smaller = width % factor == 0 && height % factor == 0;
  const uint32_t columns = smaller ? width / factor : width * factor,
                 rows = smaller ? height / factor : height * factor;
  const uint32_t bytes = (columns + 7) / 8 * rows;
  const auto mask = s.input<uint8_t>(bytes);
  // A bit survives the AND of two random values with a chance of 1/4, so it is the set bits that
  // exclude pixels.
  std::generate_n(mask.data, bytes, [&] { return s.random().next() & s.random().next(); });
  return {mask, columns, rows};
}

template <class Entry, class Arguments>
void callWith(Sample& s, Entry entry, const Arguments& arguments) {
  std::apply([&](auto... each) { s.call(entry, each...); }, arguments);
}

// An unwanted part becomes an empty tuple, which vanishes in tuple_cat, and its generator is not
// run, so it draws nothing from the sample. The two branches return different types, which only if
// constexpr permits.
template <bool kWanted>
auto onlyIf(auto makeArguments) {
  if constexpr (kWanted) {
    return makeArguments();
  } else {
    return std::tuple();
  }
}

// Suppression includes the score bit, so kSuppressing is 6 and a test for it must compare both
// bits: kScored alone gives 2 & 6 = 2, which is not zero.
enum FastOptions { kMasked = 1, kScored = 2, kSuppressing = 4 | kScored };

template <int kOptions, class Entry>
void fastSample(Sample& s, Entry entry) {
  // The least side leaves one pixel inside the border, taken as at least 3: 7 for borders 0 and 3,
  // 9 for 4 and 13 for 6.
  const uint32_t border = s.pick({3, 0, 4, 6}), least = 2 * std::max(border, 3u) + 1;
  const Search<> d(s, s.size({least, least}));
  const int32_t barrier = s.pick({20, 20, 5, 0, -7, 90, 254, INT32_MAX});
  const auto scores =
      onlyIf<(kOptions & kScored) != 0>([&] { return std::tuple(s.output<uint32_t>(d.capacity).data); });
  const auto mask = onlyIf<kOptions & kMasked>([&] { return maskFor(s, d.width, d.height); });
  const auto suppression = onlyIf<(kOptions & kSuppressing) == kSuppressing>([&] {
    const uint32_t enabled = s.pick({1, 1, 0});
    // No corner lies in the last three rows, so the suppression needs no more than this.
    return std::tuple(enabled, enabled ? s.work<uint32_t>(3 * d.capacity + d.height - 3).data : nullptr);
  });
  // The order is the entries' own: scores stand between the coordinates and the capacity, and the
  // mask comes before the suppression pair.
  callWith(s, entry,
           std::tuple_cat(std::tuple(d.src.data, d.width, d.height, d.src.stride, barrier, border, d.xy.data), scores,
                          std::tuple(d.capacity, d.count.data), mask, suppression));
}

ORX_SAMPLE(CornerFast9u8) {
  s.budget(7.0);
  fastSample<0>(s, orxCornerFast9u8);
}
ORX_SAMPLE(CornerFast10u8) { fastSample<0>(s, orxCornerFast10u8); }
ORX_SAMPLE(CornerFast9InMasku8) { fastSample<kMasked>(s, orxCornerFast9InMasku8); }
ORX_SAMPLE(CornerFast10InMasku8) { fastSample<kMasked>(s, orxCornerFast10InMasku8); }
ORX_SAMPLE(CornerFast9Scoreu8) { fastSample<kScored>(s, orxCornerFast9Scoreu8); }
ORX_SAMPLE(CornerFast9InMaskScoreu8) { fastSample<kMasked | kScored>(s, orxCornerFast9InMaskScoreu8); }
ORX_SAMPLE(CornerFast9Scoreu8_v2) { fastSample<kSuppressing>(s, orxCornerFast9Scoreu8_v2); }
ORX_SAMPLE(CornerFast9InMaskScoreu8_v2) { fastSample<kMasked | kSuppressing>(s, orxCornerFast9InMaskScoreu8_v2); }
// Unlike CornerFast9Scoreu8, the scored Fast10 entries take the suppression arguments without a
// _v2 in their names.
ORX_SAMPLE(CornerFast10Scoreu8) { fastSample<kSuppressing>(s, orxCornerFast10Scoreu8); }
ORX_SAMPLE(CornerFast10InMaskScoreu8) { fastSample<kMasked | kSuppressing>(s, orxCornerFast10InMaskScoreu8); }

template <class Coordinate, class Entry, class... Rest>
void harrisSample(Sample& s, Entry entry, const Search<Coordinate>& d, Rest... rest) {
  s.call(entry, d.src, d.width, d.height, d.src.stride, s.pick({5u, 0u, 0u, 6u, 9u, UINT32_MAX}), d.xy, d.capacity,
         d.count, rest...);
}

// No 32-bit score lies below INT32_MIN, so that choice filters nothing out.
int32_t harrisThreshold(Sample& s) { return s.pick({1000, 0, INT32_MIN, 200000}); }

ORX_SAMPLE(CornerHarrisu8) {
  s.budget(30.0);
  const Search<> d(s, s.size({5, 5}));
  harrisSample(s, orxCornerHarrisu8, d, harrisThreshold(s));
}

ORX_SAMPLE(CornerHarrisInMasku8) {
  const Search<> d(s, s.size());
  const auto [mask, columns, rows] = maskFor(s, d.width, d.height);
  harrisSample(s, orxCornerHarrisInMasku8, d, harrisThreshold(s), mask, columns, rows);
}

// The columns' scores may differ by one rounding, but no trial has a tie that close.
ORX_SAMPLE(GoodFeatureToTracku8) {
  const Search<> d(s, s.size({5, 5}), 1);
  // Drawn in a statement of its own, because C++ leaves the order of two draws within one argument
  // list open, and the same random state could then give different samples.
  const float minDistance = s.pick({10.0f, 0.0f, 4.5f});
  harrisSample(s, orxGoodFeatureToTracku8, d, minDistance, s.pick({20.0f, 0.5f, 900.0f}));
}

ORX_SAMPLE(CornerHarrisAdaptiveu8) {
  const Search<float> d(s, s.size({5, 5}));
  harrisSample(s, orxCornerHarrisAdaptiveu8, d, s.pick({1000, 0, -1}));
}

// The 11 x 11 pixels around the point touch an edge in each direction, where the image allows.
ORX_SAMPLE(LocalHarrisMaxu8) {
  const uint32_t width = s.pick({32, 11, 12}), height = s.pick({32, 11, 12});
  const auto src = s.input<uint8_t>(width, height);
  const int64_t left = s.pick<int64_t>({width - 11, 0}), top = s.pick<int64_t>({height - 11, 0});
  // Adding 5 turns the first pixel of the window into its centre: in a width of 32, a window
  // starting at 21 has x = 26 and ends on the last column, 31.
  const auto x = static_cast<uint32_t>(s.position(left, 11, width) + 5),
             y = static_cast<uint32_t>(s.position(top, 11, height) + 5);
  const auto peak = s.output<uint32_t>(3);
  s.refusesWith(0);
  s.call(orxLocalHarrisMaxu8, src, width, height, src.stride, x, y, peak.data, peak.data + 1, peak.data + 2);
}

ORX_SAMPLE(CornerHarrisScoreu8) {
  const uint32_t blockSize = s.pick({5, 1, 2, 3, 4, 40});
  if (blockSize == 1) s.mayFail("the box filter's entry point logs its refusal");
  const Search<> d(s, s.size({5, 5}), 1);
  const auto response = s.output<float>(d.width, d.height);
  const uint32_t kernelSize = s.pick({3, 5, 7}), suppress = s.pick({1, 0}), normalise = s.pick({1, 0});
  const float threshold = s.pick({150.0f, 0.0f}), window = s.pick({5.0f, 2.0f, -1.0f, 1e10f});
  s.withoutScratch(WithoutScratch::kUntouched, {ORVIX_NO_MEMORY});
  s.call(orxCornerHarrisScoreu8, d.src, d.width, d.height, d.src.stride, response, response.stride, d.xy, d.capacity,
         d.count, kernelSize, blockSize, suppress, normalise, threshold, 0.04f, window);
  if (blockSize != 2 && blockSize != 3) return;

  // Only block sizes 2 and 3 get this far. Their allowance scales with the largest response, so it
  // can be computed only once the call has filled the buffer: a peak of 5000 allows 0.5. A
  // difference that small can still move a score across the threshold, so no element of the corner
  // list or its count is compared.
  float peak = 0;
  for (Index y = 0; y < d.height; ++y) {
    for (Index x = 0; x < d.width; ++x) peak = std::max(peak, std::abs(response.view()(x, y)));
  }
  response.tolerate({.absolute = 1e-4 * peak}, "the box filters sum short windows differently");
  d.xy.compareFirst(0);
  d.count.compareFirst(0);
}

ORX_SAMPLE(CornerRefineSubPixu8) {
  const uint32_t halfWidth = s.pick({5, 1, 1, 2, 3}), halfHeight = s.pick({5, 1, 3}), count = 40;
  const uint32_t width = s.between(halfWidth + 4, 40u, 64u), height = s.between(halfHeight + 4, 40u, 64u);
  const auto src = s.input<uint8_t>(width, height);
  // Corners may lie outside the image, where its edge pixels repeat.
  const auto xyIn = s.input<uint32_t>(2 * count).within(0, std::max(width, height));
  const auto xyOut = s.output<float>(2 * count);
  // A halfWidth of 1 keeps the default comparison, whatever halfHeight is.
  if (halfWidth > 1)
    xyOut.tolerate({.absolute = 2e-3, .outliers = 0.1}, "the sums are reordered, and some are ill-conditioned");
  s.withoutScratch(WithoutScratch::kUntouched, {ORVIX_NO_MEMORY});
  s.call(orxCornerRefineSubPixu8, src, width, height, src.stride, halfWidth, halfHeight, s.pick({3, 1}), 0.01f, xyIn,
         count, xyOut);
}

}  // namespace
}  // namespace orx::test
