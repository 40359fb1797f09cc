/*
 * Registers sample calls for the disk filters, with tables and with sigmas, and for the recursive
 * filter. The disk samples all end in diskSample(), which sets up the images, and sigmaSample()
 * chooses the two sigmas before going there.
 */
#include "catalogue/bilateral.h"
#include "tests/support/sample.h"

namespace orx::test {
namespace {

template <class Entry, class... Sigmas>
void diskSample(Sample& s, Entry entry, uint32_t side, Sigmas... sigmas) {
  const auto [width, height] = s.size({side, side});
  const auto src = s.input<uint8_t>(width, height);
  const auto dst = s.output<uint8_t>(width, height);
  // The tolerance of one level belongs to the disk filters alone; the recursive sample sets none.
  dst.tolerate({.absolute = 1}, "NEON multiplies by an approximate reciprocal, or regroups the sums");
  s.call(entry, src, width, height, src.stride, dst, dst.stride, sigmas...);
}

template <class Entry>
void sigmaSample(Sample& s, Entry entry, uint32_t side) {
  const float sigmaColor = s.pick({25.0f, 50.0f, 50.0f, 2.0f, 1000.0f, 1e-25f});
  // The second choice is half the radius, for example 2 for side 9. Together with a colour sigma
  // of 50 it hits the sigmas of the fixed tables, where the call is handed over to the table form.
  const float sigmaSpace = s.pick({1.2f, (side - 1) / 4.0f, 0.3f, 40.0f, 1e-25f});
  diskSample(s, entry, side, sigmaColor, sigmaSpace);
}

ORX_SAMPLE(BilateralFilter5x5u8) {
  s.budget(70.0);
  diskSample(s, orxBilateralFilter5x5u8, 5);
}

ORX_SAMPLE(BilateralFilter7x7u8) { diskSample(s, orxBilateralFilter7x7u8, 7); }
ORX_SAMPLE(BilateralFilter9x9u8) { diskSample(s, orxBilateralFilter9x9u8, 9); }
ORX_SAMPLE(BilateralFilter5x5u8_v2) { sigmaSample(s, orxBilateralFilter5x5u8_v2, 5); }
ORX_SAMPLE(BilateralFilter7x7u8_v2) { sigmaSample(s, orxBilateralFilter7x7u8_v2, 7); }
ORX_SAMPLE(BilateralFilter9x9u8_v2) { sigmaSample(s, orxBilateralFilter9x9u8_v2, 9); }

ORX_SAMPLE(BilateralFilterRecursiveu8) {
  const auto [width, height] = s.size();
  const float sigmaColor = s.pick({0.1f, 1.0f, 1e30f, 1e-44f}), sigmaSpace = s.pick({0.03f, 1.0f, 1e30f, 1e-30f});
  const bool inPlace = s.pick({false, false, true});
  // In place, source and destination are one buffer and so share one stride.
  const auto src = inPlace ? s.inputOutput<uint8_t>(width, height) : s.input<uint8_t>(width, height);
  const auto dst = inPlace ? src : s.output<uint8_t>(width, height);
  // Without scratch memory the call must return ORVIX_NO_MEMORY and leave the output untouched.
  s.withoutScratch(WithoutScratch::kUntouched, {ORVIX_NO_MEMORY});
  s.call(orxBilateralFilterRecursiveu8, src, width, height, src.stride, dst, dst.stride, sigmaColor, sigmaSpace);
}

}  // namespace
}  // namespace orx::test
