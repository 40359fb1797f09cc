// The sum of a run of pixels and the sum of their squares; mean and variance from them.
#pragma once

#include "orvix/statistics.h"
#include "support/image.h"
#include "support/log.h"

namespace orx::statistics {

struct Sums {
  uint64_t pixels = 0;
  uint64_t squares = 0;

  Sums& operator+=(Sums other) {
    pixels += other.pixels;
    squares += other.squares;
    return *this;
  }

  // Keeps as many low bits as the destinations have.
  template <class Sum>
  void storeTo(Sum* sum, uint32_t* sumOfSquares) const {
    *sum = static_cast<Sum>(pixels);
    *sumOfSquares = static_cast<uint32_t>(squares);
  }
};

inline Sums sumRun(const uint8_t* run, Index count) {
  Sums sums;
  for (Index x = 0; x < count; ++x) {
    const uint32_t pixel = run[x];
    sums += {pixel, pixel * pixel};
  }
  return sums;
}

// A rectangle of an image of which only the distance between the rows is known.
inline Image<const uint8_t> rectangleOf(const uint8_t* src, Index stride, Index x, Index y, Index width, Index height) {
  return {src + y * stride + x, width, height, stride};
}

template <Sums kSumRun(const uint8_t*, Index)>
orxStatus meanAndVariance(Image<const uint8_t> src, orxVarianceEstimator estimator, float* mean, float* variance) {
  if (estimator != ORVIX_VARIANCE_UNBIASED && estimator != ORVIX_VARIANCE_BIASED) {
    ORX_LOG_ERROR("orxImageIntensityStats_v2 error invalid varianceEstimator %d", estimator);
    return ORVIX_BAD_ARGUMENT;
  }
  Sums sums;
  forEachRun([&](Index count, const uint8_t* run) { sums += kSumRun(run, count); }, src);

  const uint64_t count = src.width * src.height;
  const uint64_t divisor = estimator == ORVIX_VARIANCE_BIASED ? count : count - 1;
  const float sum = static_cast<float>(sums.pixels), average = sum / static_cast<float>(count);
  *mean = average;
  *variance = (static_cast<float>(sums.squares) - sum * average) / static_cast<float>(divisor);
  return ORVIX_SUCCESS;
}

}  // namespace orx::statistics
