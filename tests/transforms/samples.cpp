/*
 * Describes one sample call for each transform entry: it chooses a size, creates input and output
 * of matching shape, states how far results may differ, and makes the call last. Input ranges are
 * chosen so that the columns stay comparable, and where they cannot agree the sample says so. The
 * wavelet entries share one template, as their signatures differ only in element types.
 */
#include <bit>
#include <cmath>

#include "catalogue/transforms.h"
#include "tests/support/sample.h"

namespace orx::test {
namespace {

// Rounds both sides down, so 100 x 75 becomes 64 x 64, and corrects the pixel count to match the
// smaller call. The product is formed in 64 bits to avoid wrapping.
Size powerOfTwoSize(Sample& s) {
  const auto [width, height] = s.size();
  const Size size = {std::bit_floor(width), std::bit_floor(height)};
  s.pixels = uint64_t{size.width} * size.height;
  return size;
}

ORX_SAMPLE(FFTu8) {
  const auto [width, height] = powerOfTwoSize(s);
  const auto src = s.input<uint8_t>(width, height);
  const auto dst = s.output<float>(2 * width, height);
  s.withoutScratch(WithoutScratch::kUntouched, {ORVIX_NO_MEMORY});
  s.call(orxFFTu8, src, width, height, src.stride, dst, dst.stride);
}

ORX_SAMPLE(IFFTf32) {
  const auto [width, height] = powerOfTwoSize(s);
  // Large enough for pixels beyond both ends of their range, too small for a sum to saturate.
  const double limit = 64 * std::sqrt(width * height);
  // Half the rows and one more suffice, because the spectrum of a real image repeats the others as
  // conjugates. The first value is overwritten below to centre the pixels on 128. As random terms
  // add up with the root of their number, the limit keeps the spread near 64 at every size.
  const auto src = s.input<float>(2 * width, height / 2 + 1).within(-limit, limit);
  const auto dst = s.output<uint8_t>(width, height);
  *src.data = 128.0f * width * height;
  s.withoutScratch(WithoutScratch::kUntouched, {ORVIX_NO_MEMORY});
  s.call(orxIFFTf32, src, 2 * width, height, src.stride, dst, dst.stride);
}

// Values up to `limit` keep all sums within 16 bits; beyond that NEON saturates where the reference wraps.
template <class In, class Out>
void waveletSample(Sample& s, void (*entry)(const In*, uint32_t, uint32_t, uint32_t, Out*, uint32_t), bool transposed,
                   double limit, SizeRule sizes = {}) {
  const auto [width, height] = s.size(sizes);
  // Unsigned samples start at 0, since a negative lower bound has no meaning for them.
  const auto src = s.input<In>(width, height).within(std::is_signed_v<In> ? -limit : 0, limit);
  const auto dst = transposed ? s.output<Out>(height, width) : s.output<Out>(width, height);
  s.withoutScratch(WithoutScratch::kUntouched);
  s.call(entry, src, width, height, src.stride, dst, dst.stride);
}

ORX_SAMPLE(DWTHaaru8) { waveletSample(s, orxDWTHaaru8, false, 255); }
ORX_SAMPLE(DWTHaarTransposeu8) { waveletSample(s, orxDWTHaarTransposeu8, true, 255); }
ORX_SAMPLE(IDWTHaars16) { waveletSample(s, orxIDWTHaars16, false, s.pick({300, 11000})); }
ORX_SAMPLE(IDWTHaarTransposes16) { waveletSample(s, orxIDWTHaarTransposes16, true, s.pick({300, 11000})); }
ORX_SAMPLE(DWT53Tabs16) { waveletSample(s, orxDWT53Tabs16, false, 7000); }
// The least size of 1 x 2 respects the rule that the transposed 5/3 transform needs two rows.
ORX_SAMPLE(DWT53TabTransposes16) { waveletSample(s, orxDWT53TabTransposes16, true, 7000, {1, 2}); }
ORX_SAMPLE(IDWT53Tabs16) { waveletSample(s, orxIDWT53Tabs16, false, 7000); }
ORX_SAMPLE(IDWT53TabTransposes16) { waveletSample(s, orxIDWT53TabTransposes16, true, 7000, {1, 2}); }

ORX_SAMPLE(EdgeWeightings16) {
  const auto [width, height] = s.size();
  const auto map = s.inputOutput<int16_t>(width, height);
  // NEON's gradient sums wrap in 16 bits. The details keep their whole range.
  const int divisor = s.pick({1024, 9});
  // Only the low-pass quarter is scaled down, with odd sides rounded up: to about 31 at most by
  // 1024, or 3640 by 9.
  for (Index y = 0; y < (height + 1) / 2; ++y) {
    for (Index x = 0; x < (width + 1) / 2; ++x) map.view()(x, y) /= divisor;
  }
  const uint32_t base = s.pick({16384u, 0u, 32768u}), cap = s.pick({60u, 60u, 16000u, 0x80000000u});
  const uint32_t side = s.pick({30u, 0u, 32767u}), diagonal = s.pick({9000u, 5u, 5u, 70000u});
  s.call(orxEdgeWeightings16, map, width, height, map.stride, base, cap, side, diagonal, s.pick({256u, 1u}));
}

ORX_SAMPLE(DCTu8) {
  const auto [width, height] = s.size();
  const auto src = s.input<uint8_t>(width, height);
  const auto dst = s.output<int16_t>(roundUp(width, 8), roundUp(height, 8));
  dst.tolerate({.absolute = 1}, "NEON truncates where the reference rounds");
  s.call(orxDCTu8, src, width, height, src.stride, dst, dst.stride);
}

ORX_SAMPLE(IDCTs16) {
  // The inverse takes whole blocks, so both sides are multiples of eight.
  const auto [width, height] = s.size({8, 8, 8, 8});
  const auto src = s.input<int16_t>(width, height);
  const auto dst = s.output<uint8_t>(width, height);
  // Small coefficients are held to a difference of one. The other case leaves the full 16-bit
  // range and merely records that the columns part.
  if (s.pick({true, true, false})) {
    src.within(-50, 50);
    dst.tolerate({.absolute = 1}, "NEON uses another factorisation, in 16 bits");
  } else {
    s.columnsDiffer("on coefficients that no image has, NEON saturates and the reference wraps");
  }
  s.call(orxIDCTs16, src, width, height, src.stride, dst, dst.stride);
}

}  // namespace
}  // namespace orx::test
