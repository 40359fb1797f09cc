// Shrinking by whole factors: one pixel from each block of the source.
#pragma once

#include "cpu/scaling/images.h"
#include "support/arithmetic.h"

namespace orx::scaling {

struct Box {
  Index width;
  Index height;

  uint64_t area() const { return static_cast<uint64_t>(width) * height; }
};

// The two ways from a box's sum to its mean.
struct TruncatedMean {
  uint64_t area;

  explicit TruncatedMean(Box box) : area(box.area()) {}
  uint8_t operator()(uint64_t sum) const { return sum / area; }
};

struct RoundedMean {
  float inverseArea;

  explicit RoundedMean(Box box) : inverseArea(1.0f / static_cast<float>(box.area())) {}
  uint8_t operator()(uint64_t sum) const { return saturate<uint8_t>(inverseArea * static_cast<float>(sum) + 0.5f); }
};

// The sum of `box` pixels from (left, top) on; 0 when a side is not positive.
inline uint64_t boxSum(Source src, Index left, Index top, Box box) {
  uint64_t sum = 0;
  for (Index y = top; y < top + box.height; ++y) {
    for (Index x = left; x < left + box.width; ++x) sum += src(x, y);
  }
  return sum;
}

// Inlined, so that a constant box gives a loop of its own.
template <class Mean>
[[gnu::always_inline]] inline void boxMeans(Source src, Target dst, Box box) {
  const Mean mean(box);
  for (Index y = 0; y < dst.height; ++y) {
    for (Index x = 0; x < dst.width; ++x) dst(x, y) = mean(boxSum(src, x * box.width, y * box.height, box));
  }
}

}  // namespace orx::scaling
