// Sorting correspondences into the inliers and outliers of a model.
#pragma once

#include "cpu/geometry/lanes.h"

namespace orx::geometry {

template <class L>
struct Verdict {
  typename L::Real errorSquared;
  typename L::Mask inlier;
};

struct AffineTest {
  static constexpr int kDimensions = 2;
  std::array<float, 6> matrix;
  float bound;

  template <class L>
  Verdict<L> operator()(const Match<L>& m) const {
    const auto ex = L::affine(&matrix[0], m.x, m.y) - m.u, ey = L::affine(&matrix[3], m.x, m.y) - m.v;
    const auto error = ex * ex + ey * ey;
    return {error, error < bound};
  }
};

// Error and bound are both scaled by the square of the projective weight, which saves the division.
struct HomographyTest {
  static constexpr int kDimensions = 2;
  std::array<float, 9> matrix;
  float bound;

  template <class L>
  Verdict<L> operator()(const Match<L>& m) const {
    const auto w = L::affine(&matrix[6], m.x, m.y);
    const auto ex = L::affine(&matrix[0], m.x, m.y) - m.u * w, ey = L::affine(&matrix[3], m.x, m.y) - m.v * w;
    const auto error = ex * ex + ey * ey;
    return {error, error < (L::kCount == 1 ? w * (w * bound) : bound * (w * w))};
  }
};

// Returns 0 when all are inliers, otherwise -1. `errors` may be null.
template <class Column, class Test>
[[gnu::flatten]] int32_t listInliers(const orxCorrespondences corrs, const Test test, uint16_t* inliers, float* errors,
                                     uint32_t* numInliers) {
  Index count = 0;
  Column::forEach(corrs.numIndices, [&]<class L>(L, Index k) {
    const Verdict<L> verdict = test(L::template match<Test::kDimensions>(corrs, k));
    if (L::all(verdict.inlier)) {
      std::memmove(inliers + count, corrs.indices + k, L::kCount * sizeof *inliers);
      if (errors) L::store(errors + count, verdict.errorSquared);
      count += L::kCount;
      return;
    }
    for (int i = 0; i < L::kCount; ++i) {
      if (!L::isSet(verdict.inlier, i)) continue;
      if (errors) errors[count] = L::lane(verdict.errorSquared, i);
      inliers[count++] = corrs.indices[k + i];
    }
  });
  *numInliers = static_cast<uint32_t>(count);
  return count == corrs.numIndices ? 0 : -1;
}

}  // namespace orx::geometry
