#include "catalogue/hough.h"
#include "tests/support/sample.h"

namespace orx::test {
namespace {

ORX_SAMPLE(HoughLineu8) {
  const auto [width, height] = s.size();
  const auto src = s.input<uint8_t>(width, height);
  // Keep the pixels at which the picture crosses mid-grey.
  const Image edges = src.view();
  for (Index y = 0; y < height; ++y) {
    for (Index x = 0; x < width; ++x) edges(x, y) = (edges(x, y) ^ edges.clamped(x + 1, y + 1)) & 0x80;
  }
  const uint32_t maxLines = s.pick({500, 2, 1});
  s.columnsDiffer("a vote within rounding of a half may fall into the next bin");
  s.withoutScratch(WithoutScratch::kUnspecified);
  s.call(orxHoughLineu8, src, width, height, src.stride, s.pick({1.0f, -1.0f, 0.25f}), maxLines, s.output<uint32_t>(1),
         s.output<orxHoughLine>(maxLines));
}

}  // namespace
}  // namespace orx::test
