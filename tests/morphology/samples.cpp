/*
 * Feeds the dilate and erode entries with drawn image sizes, border modes and window sizes. Small
 * templates lay out the arguments common to a group of entries, and the ORX_SAMPLE bodies only
 * pick the entry and the window range.
 */
#include "catalogue/morphology.h"
#include "tests/support/sample.h"

namespace orx::test {
namespace {

// The pack is empty for the _v2 entries and holds the border type and its value for _v3.
template <class Entry, class... Border>
void sample3x3(Sample& s, Entry entry, Border... border) {
  s.budget(1.1);
  const auto [width, height] = s.size();
  const auto src = s.input<uint8_t>(width, height);
  const auto dst = s.output<uint8_t>(width, height);
  s.call(entry, src, width, height, src.stride, dst, dst.stride, border...);
}

template <class Entry>
void sampleWithBorder(Sample& s, Entry entry) {
  const orxBorderType border = s.pick({ORVIX_BORDER_FILL, ORVIX_BORDER_CLAMP, ORVIX_BORDER_DEFAULT});
  sample3x3(s, entry, border, s.between<uint8_t>(0, 255, 128));
}

template <class Entry>
void sampleNxN(Sample& s, Entry entry, uint32_t N) {
  s.budget(4.0);
  const auto [width, height] = s.size();
  const bool inPlace = s.pick({false, false, true});
  // An in-place run needs a buffer that is both read and written, and dst then has to be that same
  // buffer, stride included.
  const auto src = inPlace ? s.inputOutput<uint8_t>(width, height) : s.input<uint8_t>(width, height);
  const auto dst = inPlace ? src : s.output<uint8_t>(width, height);
  s.withoutScratch(WithoutScratch::kUntouched, {ORVIX_NO_MEMORY});
  s.call(entry, src, width, height, src.stride, N, dst, dst.stride);
}

// These sizes start at 9, where smallWindow ends at 8, so the two samples of an entry do not
// overlap.
uint32_t largeWindow(Sample& s) { return s.pick({15u, 9u, 10u, 16u, 41u, UINT32_MAX}); }
uint32_t smallWindow(Sample& s) { return s.between(0, 8, 5); }

ORX_SAMPLE(FilterDilate3x3u8) { sample3x3(s, orxFilterDilate3x3u8_v2); }
ORX_SAMPLE(FilterDilate3x3u8_v3) { sampleWithBorder(s, orxFilterDilate3x3u8_v3); }
ORX_SAMPLE(FilterDilateNxNu8) { sampleNxN(s, orxFilterDilateNxNu8, largeWindow(s)); }
ORX_SAMPLE_VARIANT(FilterDilateNxNu8, small) { sampleNxN(s, orxFilterDilateNxNu8, smallWindow(s)); }

ORX_SAMPLE(FilterErode3x3u8) { sample3x3(s, orxFilterErode3x3u8_v2); }
ORX_SAMPLE(FilterErode3x3u8_v3) { sampleWithBorder(s, orxFilterErode3x3u8_v3); }
ORX_SAMPLE(FilterErodeNxNu8) { sampleNxN(s, orxFilterErodeNxNu8, largeWindow(s)); }
ORX_SAMPLE_VARIANT(FilterErodeNxNu8, small) { sampleNxN(s, orxFilterErodeNxNu8, smallWindow(s)); }

}  // namespace
}  // namespace orx::test
