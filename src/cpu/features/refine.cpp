/*
 * Moves integer corners to sub-pixel positions by repeated weighted least squares on image
 * gradients. The window weights are built once and shared by all corners. For a corner, refine()
 * resamples the image around the current estimate, lets the Refinement's sumWindow add up the
 * normal equations, and solves them in step(), until the point settles or the iterations run out.
 * The sample buffer is overwritten on every pass.
 */
#include "cpu/features/refine.h"

#include "catalogue/features.h"
#include "cpu/features/sub_pixel_window.h"
#include "support/scratch.h"

namespace orx {
namespace features {
namespace {

struct Point {
  float x, y;
};

// exp(-k^2 / half^2) for k = -half .. half.
void gaussian(Index half, float* weights) {
  // With half = 2 the weights are about 0.37, 0.78, 1, 0.78, 0.37: exp(-1/4) one pixel out and
  // exp(-1) at the rim.
  const float reciprocal = 1.0f / static_cast<float>(half * half);
  for (Index k = 0; k <= half; ++k) {
    const double exponent = static_cast<float>(-k * k) * reciprocal;
    weights[half - k] = weights[half + k] = static_cast<float>(std::exp(exponent));
  }
}

// The horizontal Gaussian is kept in the middle row, whose other factor is 1. `vertical` is room for a column.
void makeWeights(Image<float> weights, float* vertical) {
  float* const horizontal = weights.row(weights.height / 2);
  gaussian(weights.width / 2, horizontal);
  gaussian(weights.height / 2, vertical);
  for (Index y = 0; y < weights.height; ++y) {
    for (Index x = 0; x < weights.width; ++x) weights(x, y) = horizontal[x] * vertical[y];
  }
}

// By Cramer's rule. On flat ground or a straight edge the point stays where it is.
Point step(Point from, const NormalEquations<float>& sums) {
  const float determinant = sums.xx * sums.yy - sums.xy * sums.xy;
  // Written as a negation so that a NaN determinant also keeps the point.
  if (!(std::abs(determinant) > 0x1p-46f)) return from;
  const float scale = 1.0f / determinant;
  return {(from.x + sums.bx * (sums.yy * scale)) - sums.by * (sums.xy * scale),
          (from.y - sums.bx * (sums.xy * scale)) + sums.by * (sums.xx * scale)};
}

// Whether a run of samples around `centre` has 32-bit coordinates. Not so for a NaN.
bool canSample(double centre, Index size) { return std::abs(centre) + 0.5 * static_cast<double>(size) < 0x1p31; }

Point refine(const Refinement& how, Image<const uint8_t> src, Image<const float> weights, Image<float> samples,
             Point start) {
  Point estimate = start, moved = {};
  for (uint32_t i = 0; i < how.maxIterations; ++i) {
    // Checked on each pass, because a nearly singular system can throw the estimate far away. The
    // corner then falls back to its start, not to the previous estimate.
    if (!canSample(estimate.x, samples.width) || !canSample(estimate.y, samples.height)) return start;
    getRectSubPix(src.data, src.width, src.height, src.stride, samples.data, samples.width, samples.height, estimate.x,
                  estimate.y);
    estimate = step(estimate, how.sumWindow({weights, samples}));
    // Measured from the start, not from the previous estimate. With a stopDistance of 0.1, a move
    // of (0.03, 0.04) ends the loop, as 0.0025 <= 0.01.
    moved = {estimate.x - start.x, estimate.y - start.y};
    if (moved.y * moved.y + moved.x * moved.x <= how.stopDistance * how.stopDistance) break;
  }
  const auto within = [](double distance, Index half) { return std::abs(distance) <= static_cast<double>(half); };
  // A result outside the window around the start is dropped, and so is a NaN, which fails both
  // comparisons.
  return within(moved.x, how.halfWidth) && within(moved.y, how.halfHeight) ? estimate : start;
}

}  // namespace

orxStatus refineCorners(const Refinement& refinement, Image<const uint8_t> src, const uint32_t* xyIn, Index count,
                        float* xyOut) {
  const Index width = 2 * refinement.halfWidth + 1, height = 2 * refinement.halfHeight + 1;
  // getRectSubPix takes 32-bit sizes, and the samples are two wider and higher than the weights.
  if (std::max(width, height) + 2 > INT32_MAX) return ORVIX_NO_MEMORY;
  // One block holds the weights and then the samples: half sizes of 2 need 25 + 49 floats.
  const Scratch<float> memory(width * height + (width + 2) * (height + 2));
  if (!memory) return ORVIX_NO_MEMORY;
  const Image weights(memory.data(), width, height), samples(weights.row(height), width + 2, height + 2);

  // The samples lend their memory for the vertical Gaussian, so this must come before the first
  // refine().
  makeWeights(weights, samples.data);
  for (Index i = 0; i < 2 * count; i += 2) {
    const Point start = {static_cast<float>(xyIn[i]), static_cast<float>(xyIn[i + 1])};
    const Point end = refine(refinement, src, weights, samples, start);
    xyOut[i] = end.x;
    xyOut[i + 1] = end.y;
  }
  return ORVIX_SUCCESS;
}

}  // namespace features

namespace {

using namespace features;

// Adds in row order; another order could round the float sums differently.
NormalEquations<float> sumWindow(SampledWindow window) {
  NormalEquations<float> sums;
  for (Index y = 0; y < window.weights.height; ++y) {
    for (Index x = 0; x < window.weights.width; ++x) window.addPixel(x, y, sums);
  }
  return sums;
}

}  // namespace

orxStatus orxCornerRefineSubPixu8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                                   uint32_t halfWindowWidth, uint32_t halfWindowHeight, uint32_t maxIterations,
                                   float stopDistance, const uint32_t* xyIn, uint32_t nCorners, float* xyOut) {
  return refineCorners({sumWindow, halfWindowWidth, halfWindowHeight, maxIterations, stopDistance},
                       {src, width, height, stride}, xyIn, nCorners, xyOut);
}

}  // namespace orx
