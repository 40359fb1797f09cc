/*
 * Computes sums of pixels and of their squares, for a rectangle's mean and variance or for a
 * single line, all through sumRunVector.
 */
#include "sirvek/statistics/sums.h"

#include "catalogue/statistics.h"

namespace orx {

using namespace statistics;

void orxImageIntensityStatsV(const uint8_t* src, uint32_t srcWidth, int32_t x, int32_t y, uint32_t width,
                             uint32_t height, float* mean, float* variance) {
  // This form fixes the unbiased estimator and drops the status.
  orxImageIntensityStats_v2V(src, srcWidth, x, y, width, height, mean, variance, ORVIX_VARIANCE_UNBIASED);
}

orxStatus orxImageIntensityStats_v2V(const uint8_t* src, uint32_t srcWidth, int32_t x, int32_t y, uint32_t width,
                                     uint32_t height, float* mean, float* variance, orxVarianceEstimator estimator) {
  return meanAndVariance<sumRunVector>(rectangleOf(src, srcWidth, x, y, width, height), estimator, mean, variance);
}

void orxIntegrateImageLineu8V(const uint8_t* line, uint16_t width, uint32_t* sum, uint32_t* squares) {
  // A null pointer makes the call do nothing, so the outputs keep their old values.
  if (!line || !sum || !squares) return;
  sumRunVector(line, width).storeTo(sum, squares);
}

// The length is fixed at 64, so the sum fits 16 bits: 64 * 255 = 16320.
[[gnu::flatten]] void orxIntegrateImageLine64u8V(const uint8_t* line, uint16_t* sum, uint32_t* squares) {
  sumRunVector(line, 64).storeTo(sum, squares);
}

}  // namespace orx
