/*
 * Chooses a threshold from the histogram of an image, by the greatest variance between its dark
 * and bright pixels, and applies it. The choice needs one pass over the pixels and one over the
 * 256 levels.
 */
#include "cpu/threshold/otsu.h"

#include <algorithm>
#include <array>
#include <limits>

#include "catalogue/threshold.h"
#include "support/image.h"

namespace orx {
namespace {

using Histogram = std::array<uint64_t, 256>;

Histogram histogramOf(Image<const uint8_t> image) {
  Histogram counts{};
  forEachRun(
      [&](Index length, const uint8_t* pixels) {
        for (Index x = 0; x < length; ++x) ++counts[pixels[x]];
      },
      image);
  return counts;
}

// Rounding decides between levels of equal merit, so the order of these operations is part of the result.
uint32_t levelOfGreatestVariance(const Histogram& counts, uint64_t total) {
  constexpr double kLeastShare = std::numeric_limits<float>::epsilon();

  double sum = 0;
  for (uint32_t i = 0; i < counts.size(); ++i) sum += i * static_cast<double>(counts[i]);
  const double scale = 1 / static_cast<double>(total);
  const double mean = scale * sum;

  double darkShare = 0, darkMean = 0, greatest = 0;
  uint32_t level = 0;
  for (uint32_t i = 0; i < counts.size(); ++i) {
    const double share = scale * static_cast<double>(counts[i]);
    // Turns the mean back into a weighted sum, so that the pixels of level i can be added before
    // the next division.
    darkMean *= darkShare;
    darkShare += share;
    const double brightShare = 1 - darkShare;
    // One share is 1 less the other, rounded: where either exceeds 1 - kLeastShare, the other is below kLeastShare.
    if (std::min(darkShare, brightShare) < kLeastShare) continue;

    darkMean = (darkMean + share * i) / darkShare;
    // This is the dark mean less the bright one. With half the pixels at 10 and half at 20, level
    // 10 gives 10 + (5 - 15) / 0.5 = -10, and a variance of 25.
    const double gap = darkMean + (darkShare * darkMean - mean) / brightShare;
    const double variance = gap * ((darkShare * brightShare) * gap);
    // Levels 10 to 19 tie in that example; the strict comparison keeps the lowest.
    if (variance > greatest) {
      greatest = variance;
      level = i;
    }
  }
  return level;
}

}  // namespace

uint32_t computeOtsuThreshold(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride) {
  const uint64_t total = uint64_t{width} * height;
  // An empty image must not reach the division by total.
  return total == 0 ? 0 : levelOfGreatestVariance(histogramOf({src, width, height, stride}), total);
}

void orxFilterThresholdOtsuu8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                               uint32_t dstStride, uint32_t type) {
  // The level itself counts as dark, while the filters compare with the first bright value, hence
  // the 1.
  const uint32_t firstBright = computeOtsuThreshold(src, width, height, srcStride) + 1;
  if (type == ORVIX_THRESHOLD_INVERSE) {
    filterThresholdInvu8_(src, width, height, srcStride, dst, dstStride, firstBright);
  } else {
    orxFilterThresholdu8_v2(src, width, height, srcStride, dst, dstStride, firstBright);
  }
}

}  // namespace orx
