// The bilateral filter over a disk. The columns share the weights and the frame, and differ in the interior.
#pragma once

#include <cstdlib>

#include "cpu/bilateral/weights.h"
#include "orvix/types.h"
#include "support/border.h"
#include "support/fast_exp.h"
#include "support/image.h"

namespace orx::bilateral {

template <int kRadius>
struct Weights {
  const ColorWeights& color;
  const SpaceWeights<kRadius>& space;

  float of(int tap, int pixel, int centre) const { return color[std::abs(pixel - centre)] * space[tap]; }
};

// A window without any weight gives 0 / 0, and so 0.
inline uint8_t roundedMean(float weightedSum, float weightSum) {
  return saturate<uint8_t>(weightedSum / weightSum + 0.5f);
}

// One output pixel, from the source pixels pixelAt(tap).
template <int kRadius, class PixelAt>
uint8_t weightedMean(Weights<kRadius> weights, PixelAt pixelAt) {
  const int centre = pixelAt(Tap{0, 0});
  float weightedSum = 0, weightSum = 0;
  for (int k = 0; k < kTapCount<kRadius>; ++k) {
    const int pixel = pixelAt(kTaps<kRadius>[k]);
    const float weight = weights.of(k, pixel, centre);
    weightedSum += weight * static_cast<float>(pixel);
    weightSum += weight;
  }
  return roundedMean(weightedSum, weightSum);
}

template <int kRadius>
void filterFrame(const Image<const uint8_t> src, const Image<uint8_t> dst, Weights<kRadius> weights) {
  forEachFramePixel(src.width, src.height, kRadius, kRadius, [=](Index x, Index y) {
    dst(x, y) = weightedMean(weights,
                             [=](Tap tap) { return extendedPixel(src, x + tap.dx, y + tap.dy, ORVIX_BORDER_FILL, 0); });
  });
}

template <int kRadius>
using DiskFilter = void(Image<const uint8_t> src, Image<uint8_t> dst, Weights<kRadius> weights);

// The reference column's DiskFilter.
template <int kRadius>
void filterDisk(const Image<const uint8_t> src, const Image<uint8_t> dst, Weights<kRadius> weights) {
  for (Index y = kRadius; y < src.height - kRadius; ++y) {
    for (Index x = kRadius; x < src.width - kRadius; ++x) {
      dst(x, y) = weightedMean(weights, [=](Tap tap) { return src(x + tap.dx, y + tap.dy); });
    }
  }
  filterFrame(src, dst, weights);
}

// Runs `filter` with weights made for the sigmas, or hands the call to `withTables` if they are those of its tables.
template <int kRadius, class WithTables>
orxStatus filterWithSigmas(DiskFilter<kRadius>* filter, WithTables withTables, Image<const uint8_t> src,
                           Image<uint8_t> dst, float sigmaColor, float sigmaSpace) {
  if (sigmaColor == kTableSigmaColor && sigmaSpace == kTableSigmaSpace<kRadius>) {
    withTables(src.data, src.width, src.height, src.stride, dst.data, dst.stride);
  } else {
    filter(src, dst, {colorWeightsFor(sigmaColor, fastExp), spaceWeightsFor<kRadius>(sigmaSpace, fastExp)});
  }
  return ORVIX_SUCCESS;
}

}  // namespace orx::bilateral
