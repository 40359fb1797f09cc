/*
 * Draws random but acceptable arguments for each correlation entry and makes one call with them.
 * Sizes come first, since the buffers, strides and kernel limits follow from them; then the
 * inputs, the outputs and the call itself. Entries with a common signature share a template, and a
 * parameter pack carries the argument that only some of them take.
 */
#include "catalogue/correlation.h"
#include "tests/support/taps.h"

namespace orx::test {
namespace {

// `size` is passed only to the entry that takes one.
template <class Entry, class... TapCount>
void q15Sample(Sample& s, Entry entry, uint32_t taps, uint32_t zeroPairs, TapCount... size) {
  // Images narrower than 8 are refused by the fixed-size entries.
  const auto [width, height] = s.size({8});
  const auto src = s.input<int16_t>(width, height);
  // The larger bound spans all of int16_t, so sums that wrap are drawn too.
  const auto kernel = randomTaps<int16_t>(s, taps, s.pick({4000, 32768}));
  // Pairs are cleared from the outside in: 4 pairs of 17 taps clear 0 to 3 and 13 to 16, leaving
  // nine in the middle.
  for (uint32_t i = 0; i < zeroPairs; ++i) kernel.data[i] = kernel.data[taps - 1 - i] = 0;
  // One tap of the next pair is cleared alone, index 4 or 12 in that example. Its partner may
  // still count, so the pair cannot be dropped.
  if (zeroPairs) kernel.data[s.pick({zeroPairs, taps - 1 - zeroPairs})] = 0;
  // The entry takes a single stride for source and scratch, so tmp has to share that of src.
  const auto tmp = s.output<int16_t>(width, height, {.stride = src.stride});
  const auto dst = s.output<int16_t>(width, height);
  s.call(entry, kernel, size..., src, width, height, src.stride, tmp, dst, dst.stride);
}

ORX_SAMPLE(FilterCorrSep9x9s16) { q15Sample(s, orxFilterCorrSep9x9s16_v2, 9, 0); }
ORX_SAMPLE(FilterCorrSep11x11s16) { q15Sample(s, orxFilterCorrSep11x11s16_v2, 11, 0); }
ORX_SAMPLE(FilterCorrSep13x13s16) { q15Sample(s, orxFilterCorrSep13x13s16_v2, 13, 0); }
ORX_SAMPLE(FilterCorrSep15x15s16) { q15Sample(s, orxFilterCorrSep15x15s16_v2, 15, 0); }
ORX_SAMPLE(FilterCorrSep17x17s16) { q15Sample(s, orxFilterCorrSep17x17s16_v2, 17, s.between(0, 4, 0)); }

ORX_SAMPLE(FilterCorrSepNxNs16) {
  s.budget(11.0);
  const uint32_t taps = s.between(1, 26, 9);
  q15Sample(s, orxFilterCorrSepNxNs16, taps, 0, taps);
}

ORX_SAMPLE(FilterCorr3x3s8) {
  s.budget(4.5);
  const auto [width, height] = s.size();
  const auto src = s.input<uint8_t>(width, height);
  const auto kernel = randomTaps<int8_t>(s, 9, s.pick({8, 128}));
  const auto dst = s.output<uint8_t>(width, height);
  s.call(orxFilterCorr3x3s8_v2, kernel, src, width, height, src.stride, dst, dst.stride);
}

// The values cover no shift, left shifts, and amounts at or past the width of a 32-bit sum.
int8_t anyShift(Sample& s) { return s.pick<int8_t>({8, 7, 3, 1, 0, -2, 15, 31, 32, 127, -31, -33, -128}); }

template <class Tap, class Out, class Entry, class... Shift>
void squareSample(Sample& s, Entry entry, Shift... shift) {
  const uint32_t side = s.pick({5, 1, 2, 3, 4, 7});
  // The image must be larger than the kernel in both directions, or the entry refuses it.
  const auto [width, height] = s.size({side + 1, side + 1});
  const auto src = s.input<uint8_t>(width, height);
  // The branch has to be resolved at compile time because the two kinds of tap come from different
  // generators. A bound of 2 keeps integer sums small.
  const auto kernel = [&] {
    if constexpr (std::is_integral_v<Tap>)
      return randomTaps<Tap>(s, side * side, s.pick({128, 2}));
    else
      return s.input<Tap>(side * side);
  }();
  const auto dst = s.output<Out>(width, height);
  s.call(entry, kernel, side, shift..., src, width, height, src.stride, dst, dst.stride);
}

ORX_SAMPLE(FilterCorrNxNu8) { squareSample<int8_t, uint8_t>(s, orxFilterCorrNxNu8, anyShift(s)); }
ORX_SAMPLE(FilterCorrNxNu8s16) { squareSample<int8_t, int16_t>(s, orxFilterCorrNxNu8s16, anyShift(s)); }
ORX_SAMPLE(FilterCorrNxNu8f32) { squareSample<float, float>(s, orxFilterCorrNxNu8f32); }

ORX_SAMPLE(FilterCorrSepMxNu8) {
  const auto [width, height] = s.size();
  // 32 is the longest horizontal kernel the entry accepts; 33 is refused.
  const uint32_t columns = s.between(1, 32, 5), rows = s.between(1, 12, 5);
  const auto src = s.input<uint8_t>(width, height);
  const auto kernelX = randomTaps<int8_t>(s, columns, 128), kernelY = randomTaps<int8_t>(s, rows, 128);
  const auto dst = s.output<uint8_t>(width, height);
  // When scratch memory cannot be had, the call may answer ORVIX_NO_MEMORY.
  s.withoutScratch(WithoutScratch::kUntouched, {ORVIX_NO_MEMORY});
  s.call(orxFilterCorrSepMxNu8, kernelX, columns, kernelY, rows, anyShift(s), src, width, height, src.stride, dst,
         dst.stride);
}

template <class Out, class Entry>
void paddedSample(Sample& s, Entry entry) {
  const auto [width, height] = s.size();
  const uint32_t columns = s.between(1, 9, 5), rows = s.between(1, 6, 5);
  const auto src = s.input<uint8_t>(width, height);
  const auto kernel = randomTaps<int16_t>(s, columns * rows, s.pick({100, 3, 32768}));
  const auto dst = s.output<Out>(width, height);
  const orxBorderType border = s.pick({ORVIX_BORDER_CLAMP, ORVIX_BORDER_FILL, ORVIX_BORDER_DEFAULT});
  // Drawn before the call because the argument list makes a draw of its own, and C++ does not fix
  // the order in which arguments are evaluated.
  const int8_t shift = anyShift(s);
  s.withoutScratch(WithoutScratch::kUntouched, {ORVIX_NO_MEMORY});
  s.call(entry, kernel, columns, rows, shift, src, width, height, src.stride, dst, dst.stride, border,
         s.between<uint8_t>(0, 255, 0));
}

ORX_SAMPLE(FilterConvolveMxNu8) { paddedSample<uint8_t>(s, orxFilterConvolveMxNu8); }
ORX_SAMPLE(FilterConvolveMxNu8s16) { paddedSample<int16_t>(s, orxFilterConvolveMxNu8s16); }

ORX_SAMPLE(ConvValids16) {
  const auto [width, height] = s.size();
  // The kernel may not exceed the image, which keeps both output sides at 1 or more.
  const uint32_t columns = s.between(1u, std::min(width, 40u), 8u), rows = s.between(1u, std::min(height, 5u), 3u);
  const auto src = s.input<int16_t>(width, height), kernel = s.input<int16_t>(columns, rows);
  const auto dst = s.output<int32_t>(width - columns + 1, height - rows + 1);
  // Counted from 0, arguments 5 and 6 are columns and rows. Lowering them alone would make the
  // result larger than the dst allocated above: 8 columns on a width of 50 give 43, but 7 give 44.
  s.keep({5, 6}, "a smaller kernel widens the output");
  s.call(orxConvValids16, src, width, height, src.stride, kernel, columns, rows, kernel.stride, dst, dst.stride);
}

}  // namespace
}  // namespace orx::test
