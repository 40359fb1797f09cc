// RANSAC over homographies. Its fits and evaluations go through the public entries, so they follow the mode.
#include <cfloat>

#include "catalogue/geometry.h"
#include "cpu/geometry/fits.h"
#include "support/numeric.h"
#include "support/scratch.h"

namespace orx {

using namespace geometry;

namespace {

// Given to the generator once per fit, ahead of the first sample.
constexpr int32_t kSeed = 200;
constexpr int32_t kMaxHypotheses = 1500;
constexpr int kMaxDraws = 199;  // For one sample.
constexpr float kConfidence = 0.995f;
constexpr float kDefaultSquaredTolerance = 3;

// The same points under another list.
orxCorrespondences subset(orxCorrespondences corrs, const uint16_t* indices, uint32_t count) {
  corrs.indices = indices;
  corrs.numIndices = count;
  return corrs;
}

// Draws four different correspondences from the list.
bool drawSample(const orxCorrespondences& corrs, uint16_t (&sample)[kHomographyMinPoints]) {
  // `end` marks how much of the sample is filled. Duplicates are told by index, not by
  // coordinates. A list with fewer than four different entries uses up the draws and yields false.
  uint16_t* end = sample;
  for (int draw = 0; draw < kMaxDraws && end != std::end(sample); ++draw) {
    // The cast to unsigned keeps the remainder from being negative. The list must not be empty,
    // which the robust fit ensures by returning early.
    const uint16_t drawn = corrs.indices[static_cast<uint32_t>(randValue(0)) % corrs.numIndices];
    if (std::find(sample, end, drawn) == end) *end++ = drawn;
  }
  return end == std::end(sample);
}

}  // namespace

// The number of samples after which the chance that each held an outlier drops to 1 - confidence.
// With half the points inliers and four per sample, a sample is spoiled with probability 0.9375,
// so 0.995 needs log(0.005) / log(0.9375), about 82.
int32_t updateNumIters(int32_t modelSize, int32_t bound, float confidence, float inlierRatio) {
  const auto spoiled = static_cast<float>(1 - std::pow(double{std::clamp(inlierRatio, 0.0f, 1.0f)}, modelSize));
  // Nearly every sample is good, so no more are needed. This also keeps zero out of the logarithm.
  if (spoiled < FLT_EPSILON) return 0;
  const float risk = std::max(1 - std::clamp(confidence, 0.0f, 1.0f), FLT_EPSILON);
  const auto logRisk = static_cast<float>(std::log(double{risk}));
  const auto logSpoiled = static_cast<float>(std::log(double{spoiled}));
  // Both logarithms are at most 0, so a product above logRisk means that even `bound` samples
  // leave too much risk.
  return static_cast<float>(bound) * logSpoiled > logRisk ? bound : roundHalfAway<int32_t>(logRisk / logSpoiled);
}

orxStatus orxGeomHomographyRobustFitf32_v2C(const orxCorrespondences* corrs, float* homography, uint32_t method,
                                            float errTol) {
  const uint32_t listed = corrs->numIndices;
  if (listed == 0) return ORVIX_SUCCESS;
  if (listed == kHomographyMinPoints) return orxGeomHomographyFitf32_v2(corrs, homography, method);
  if (corrs->numCorrespondences < kHomographyMinPoints) return ORVIX_BAD_ARGUMENT;

  const Scratch<uint16_t> lists(sizeProduct(2, listed));
  if (!lists) return ORVIX_NO_MEMORY;
  // Swapping the two pointers keeps the best inlier list without copying it.
  uint16_t *best = lists.data(), *current = best + listed;
  uint32_t bestCount = 0;
  // The default is already squared; a tolerance from the caller is not.
  const float maxErrorSq = errTol < 0 ? kDefaultSquaredTolerance : errTol * errTol;

  randValue(kSeed);
  uint16_t sample[kHomographyMinPoints];
  // This refers to `sample` itself, so each draw changes what the next fit sees.
  const orxCorrespondences sampled = subset(*corrs, sample, kHomographyMinPoints);
  for (int32_t made = 0, needed = kMaxHypotheses; made < needed && drawSample(*corrs, sample); ++made) {
    float hypothesis[9] = {};
    uint32_t count = 0;
    // A degenerate sample is no reason to stop.
    if (orxGeomHomographyFitf32_v2(&sampled, hypothesis, method) == ORVIX_NO_MEMORY) return ORVIX_NO_MEMORY;
    orxGeomHomographyEvaluatef32(corrs, hypothesis, current, &count, maxErrorSq);
    // On a tie the earlier hypothesis stays. Fewer than four inliers could not be fitted again at
    // the end.
    if (count <= bestCount || count < kHomographyMinPoints) continue;
    std::swap(best, current);
    bestCount = count;
    // Passing `needed` as the bound means that it can only shrink.
    needed = updateNumIters(kHomographyMinPoints, needed, kConfidence, static_cast<float>(count) / listed);
  }
  if (bestCount == 0) return ORVIX_BAD_ARGUMENT;

  // The final fit uses all inliers of the best hypothesis, not just its four sampled points.
  const orxCorrespondences inliers = subset(*corrs, best, bestCount);
  return orxGeomHomographyFitf32_v2(&inliers, homography, method);
}

orxStatus orxGeomHomographyRobustFitf32C(const orxCorrespondences* corrs, float* homography, float errTol) {
  return orxGeomHomographyRobustFitf32_v2C(corrs, homography, 0, errTol);
}

}  // namespace orx
