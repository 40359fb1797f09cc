/*
 * Sums pixels and their squares, either for one line or over a rectangle that is then reduced to
 * mean and variance; all of it rests on sumRun.
 */
#include "cpu/statistics/sums.h"

#include "catalogue/statistics.h"

namespace orx {

using namespace statistics;

void orxImageIntensityStatsC(const uint8_t* src, uint32_t srcWidth, int32_t x, int32_t y, uint32_t width,
                             uint32_t height, float* mean, float* variance) {
  orxImageIntensityStats_v2C(src, srcWidth, x, y, width, height, mean, variance, ORVIX_VARIANCE_UNBIASED);
}

orxStatus orxImageIntensityStats_v2C(const uint8_t* src, uint32_t srcWidth, int32_t x, int32_t y, uint32_t width,
                                     uint32_t height, float* mean, float* variance, orxVarianceEstimator estimator) {
  return meanAndVariance<sumRun>(rectangleOf(src, srcWidth, x, y, width, height), estimator, mean, variance);
}

void orxIntegrateImageLineu8C(const uint8_t* line, uint16_t width, uint32_t* sum, uint32_t* squares) {
  // Even 65535 pixels of 255 give 4261413375 as the sum of squares, so 32 bits hold it.
  sumRun(line, width).storeTo(sum, squares);
}

void orxIntegrateImageLine64u8C(const uint8_t* line, uint16_t* sum, uint32_t* squares) {
  // 64 pixels of 255 sum to 16320, which fits 16 bits.
  sumRun(line, 64).storeTo(sum, squares);
}

}  // namespace orx
