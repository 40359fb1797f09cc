// The search for rising edges along a line. A Column differentiates the profile and finds the derivative's peaks.
#pragma once

#include "cpu/edges/gradients.h"
#include "orvix/types.h"
#include "support/scratch.h"

namespace orx::edges {

// On a plateau the last sample counts.
inline bool isPeak(const int16_t* slope, int32_t threshold) {
  return *slope >= threshold && slope[-1] <= *slope && *slope > slope[1];
}

// A position that advances by repeated addition, whose rounding is part of the result.
struct LineWalker {
  float x;
  float y;
  const float* step;

  void advance() { x += step[0], y += step[1]; }

  // The margin of the search covers the drift, except where floats no longer resolve pixels.
  const uint8_t* pixelIn(Image<const uint8_t> image) const {
    return &image(std::clamp<Index>(saturate<Index>(x), 1, image.width - 2),
                  std::clamp<Index>(saturate<Index>(y), 1, image.height - 2));
  }
};

template <class Column>
orxStatus findMaxima(Image<const uint8_t> src, const float* center, const float* direction, Index halfLength,
                     uint32_t capacity, int32_t threshold, float* maxima, uint32_t* count, float minCosSquared) {
  const float reachX = direction[0] * halfLength, reachY = direction[1] * halfLength;
  const float startX = center[0] - reachX, startY = center[1] - reachY;
  const auto allowed = [margin = halfLength + 2](float position, Index size) {
    return size >= 2 * margin && position >= static_cast<float>(margin) &&
           position <= static_cast<float>(size - margin);
  };
  if (!allowed(startX, src.width) || !allowed(reachX + center[0], src.width) || !allowed(startY, src.height) ||
      !allowed(reachY + center[1], src.height)) {
    return ORVIX_FAILURE;
  }

  *count = 0;
  const Index samples = 2 * halfLength + 1;
  const Scratch<int16_t> block(2 * samples);
  if (!block) return ORVIX_FAILURE;
  int16_t *const profile = block.data(), *const slope = profile + samples;

  LineWalker walker = {startX + 0.5f, startY + 0.5f, direction};
  for (Index i = 0; i < samples; ++i, walker.advance()) {
    const uint8_t* at = walker.pixelIn(src);
    profile[i] = (at[-1] + at[0] + at[1] + at[-src.stride] + at[src.stride]) >> 2;
  }
  Column::differentiate(profile, samples, slope);
  slope[0] = slope[1];
  slope[samples - 1] = slope[samples - 2];

  walker = {(startX + direction[0]) + 0.5f, (startY + direction[1]) + 0.5f, direction};
  Index walked = 1;
  Column::forEachPeak(slope, samples, threshold, [&](Index i) {
    if (*count == capacity) return;
    for (; walked < i; ++walked) walker.advance();
    const auto [gx, gy] = gradientAt<Sobel>(walker.pixelIn(src), src.stride);
    const int squared = gx * gx + gy * gy;
    const float along = direction[0] * gx + direction[1] * gy;
    if (squared != 0 && along * along / squared >= minCosSquared) maxima[(*count)++] = i - halfLength;
  });
  return ORVIX_SUCCESS;
}

}  // namespace orx::edges
