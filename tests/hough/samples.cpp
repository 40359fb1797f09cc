/*
 * Describes sample calls of the two Hough entry points: each picks a size and parameters, prepares
 * input, output and work buffers, states where results may differ or fail, and then makes the
 * call.
 */
#include "catalogue/hough.h"
#include "tests/support/sample.h"

namespace orx::test {
namespace {

ORX_SAMPLE(HoughLineu8) {
  const auto [width, height] = s.size();
  const auto src = s.input<uint8_t>(width, height);
  // Keep the pixels at which the picture crosses mid-grey.
  const Image edges = src.view();
  // The view writes into src itself. Going right and down, the lower right neighbour is still
  // unchanged when it is read. Bit 7 of the exclusive or is set when one value is below 128 and
  // the other is not: 100 and 200 give 0x80, 130 and 200 give 0.
  for (Index y = 0; y < height; ++y) {
    for (Index x = 0; x < width; ++x) edges(x, y) = (edges(x, y) ^ edges.clamped(x + 1, y + 1)) & 0x80;
  }
  const uint32_t maxLines = s.pick({500, 2, 1});
  s.columnsDiffer("a vote within rounding of a half may fall into the next bin");
  s.withoutScratch(WithoutScratch::kUnspecified);
  s.call(orxHoughLineu8, src, width, height, src.stride, s.pick({1.0f, -1.0f, 0.25f}), maxLines, s.output<uint32_t>(1),
         s.output<orxHoughLine>(maxLines));
}

ORX_SAMPLE(HoughCircleu8) {
  const auto [width, height] = s.size({.minWidth = 16, .minHeight = 12, .maxWidth = 640});
  const auto src = s.input<uint8_t>(width, height, {.stride = width + s.pick({0u, 3u})});
  const uint32_t maxCircle = s.pick({10, 3, 1});
  // The output has room for maxCircle entries, so the same value must go into the call.
  const auto circles = s.output<orxCircle>(maxCircle);
  const auto count = s.output<uint32_t>(1);
  const auto data = s.work<uint32_t>(4 * width * height);
  const int32_t minDist = s.pick({20, 3, -1});
  const uint32_t canny = s.pick({100, 20}), votes = s.pick({25, 2, 6});
  const uint32_t minRadius = s.pick({10, 0, 4}), maxRadius = s.pick({60, 0, 3});
  s.columnsDiffer("the edge detector rounds its thresholds differently");
  s.mayFail("the work buffer is too small for the planes of some narrow images");
  s.withoutScratch(WithoutScratch::kUnspecified);
  s.call(orxHoughCircleu8, src, width, height, src.stride, circles, count, maxCircle, minDist, canny, votes, minRadius,
         maxRadius, data.data);
}

}  // namespace
}  // namespace orx::test
