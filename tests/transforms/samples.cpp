#include <bit>

#include "catalogue/transforms.h"
#include "tests/support/sample.h"

namespace orx::test {
namespace {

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
  const auto src = s.input<float>(2 * width, height / 2 + 1).within(-limit, limit);
  const auto dst = s.output<uint8_t>(width, height);
  *src.data = 128.0f * width * height;
  s.withoutScratch(WithoutScratch::kUntouched, {ORVIX_NO_MEMORY});
  s.call(orxIFFTf32, src, 2 * width, height, src.stride, dst, dst.stride);
}

}  // namespace
}  // namespace orx::test
