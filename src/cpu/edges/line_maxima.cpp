/*
 * Plain C++ entry point of the rising-edge search along a line: ScalarProfile supplies the
 * derivative and the peak scan, which findMaxima runs between sampling the profile and checking
 * the gradient direction at each peak.
 */
#include "cpu/edges/line_maxima.h"

#include "catalogue/edges.h"

namespace orx {
using namespace edges;

namespace {

struct ScalarProfile {
  static void differentiate(const int16_t* profile, Index samples, int16_t* slope) {
    // The two end slopes stay unset here. findMaxima copies them from their neighbours before
    // forEachPeak, whose test reads one slope on either side.
    for (Index i = 1; i < samples - 1; ++i) slope[i] = profile[i + 1] - profile[i - 1];
  }

  static void forEachPeak(const int16_t* slope, Index samples, int32_t threshold, auto visit) {
    for (Index i = 1; i < samples - 1; ++i) {
      if (isPeak(slope + i, threshold)) visit(i);
    }
  }
};

}  // namespace

orxStatus orxFindMultipleMaximau8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                   const float* center, const float* direction, uint32_t halfLength,
                                   uint32_t maxNumMaxima, int32_t derivThreshold, float* maxima, uint32_t* numMaxima,
                                   float minCosSquared) {
  return findMaxima<ScalarProfile>({src, srcWidth, srcHeight, srcStride}, center, direction, halfLength, maxNumMaxima,
                                   derivThreshold, maxima, numMaxima, minCosSquared);
}

}  // namespace orx
