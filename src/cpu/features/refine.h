// Sub-pixel refinement. On an edge that runs through a corner, the gradient is perpendicular to the direction of the
// corner; each step moves to the point for which that is most nearly so. The columns differ in how they sum.
#pragma once

#include <cstdint>

#include "orvix/types.h"
#include "support/image.h"

namespace orx::features {

// The weighted least-squares system (xx xy; xy yy) step = (bx; by), or four lanes of its partial sums.
template <class T>
struct NormalEquations {
  T xx{}, xy{}, yy{}, bx{}, by{};
};

// The weights of a window, and the image's samples under it with one more on every side.
struct SampledWindow {
  Image<const float> weights, samples;

  // Where a window pixel lies relative to the centre.
  float offsetX(Index x) const { return static_cast<float>(x) - static_cast<float>(weights.width / 2); }
  float offsetY(Index y) const { return static_cast<float>(y) - static_cast<float>(weights.height / 2); }

  void addPixel(Index x, Index y, NormalEquations<float>& sums) const {
    const float gx = samples(x + 2, y + 1) - samples(x, y + 1), gy = samples(x + 1, y + 2) - samples(x + 1, y);
    const float weight = weights(x, y), xx = weight * (gx * gx), xy = weight * (gx * gy), yy = weight * (gy * gy);
    sums.xx += xx;
    sums.xy += xy;
    sums.yy += yy;
    sums.bx += offsetX(x) * xx + offsetY(y) * xy;
    sums.by += offsetX(x) * xy + offsetY(y) * yy;
  }
};

struct Refinement {
  NormalEquations<float> (*sumWindow)(SampledWindow window);
  Index halfWidth, halfHeight;
  uint32_t maxIterations;
  float stopDistance;
};

orxStatus refineCorners(const Refinement& refinement, Image<const uint8_t> src, const uint32_t* xyIn, Index count,
                        float* xyOut);

}  // namespace orx::features
