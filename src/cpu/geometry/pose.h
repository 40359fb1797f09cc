// Pose refinement by robustly weighted Gauss-Newton steps, for either column.
#pragma once

#include "cpu/geometry/inliers.h"
#include "cpu/geometry/space.h"
#include "support/export.h"
#include "support/realigned_scratch.h"

namespace orx {

// Does nothing and returns 0. Kept for clients that link to it.
ORX_EXPORT int32_t orxGeomPoseOptimizeLMf32V();

namespace geometry {

using Pose = std::array<float, 12>;

template <class L>
struct Reprojection {
  typename L::Real inverseDepth, x, y, errorX, errorY, errorSquared;

  Reprojection(const Pose& pose, const Match<L>& m) {
    const auto row = [&](int i) { return pose[i] * m.x + pose[i + 1] * m.y + pose[i + 2] * m.z + pose[i + 3]; };
    inverseDepth = L::reciprocal(row(8));
    x = row(0) * inverseDepth;
    y = row(4) * inverseDepth;
    errorX = m.u - x;
    errorY = m.v - y;
    errorSquared = errorX * errorX + errorY * errorY;
  }
};

struct PoseTest {
  static constexpr int kDimensions = 3;
  Pose pose;
  float bound;

  template <class L>
  Verdict<L> operator()(const Match<L>& m) const {
    const auto error = Reprojection<L>(pose, m).errorSquared;
    return {error, error < bound};
  }
};

// The reprojections of `count` points. The first two arrays hold all x values and then all y values.
template <class T>
struct Reprojections {
  T *projected, *errors, *inverseDepths, *errorsSquared;
  Index count;
};

// Fills `out` and returns the root-mean-square error.
template <class Column>
[[gnu::flatten]] float reproject(const orxCorrespondences corrs, const Pose pose, const Reprojections<float> out) {
  if (out.count == 0) return 0;
  float total = 0;
  Column::forEach(out.count, [&]<class L>(L, Index k) {
    const Reprojection<L> point(pose, L::template match<3>(corrs, k));
    L::store(out.projected + k, point.x);
    L::store(out.projected + out.count + k, point.y);
    L::store(out.errors + k, point.errorX);
    L::store(out.errors + out.count + k, point.errorY);
    L::store(out.inverseDepths + k, point.inverseDepth);
    L::store(out.errorsSquared + k, point.errorSquared);
    for (int i = 0; i < L::kCount; ++i) total += L::lane(point.errorSquared, i);
  });
  return std::sqrt(total / out.count);
}

// The squared error beyond which Tukey's weight is 0, from the median. Not positive when there is none.
float squaredCutoff(const float* errorsSquared, Index count);

// The motion of a twist: three values of rotation, then three of translation.
void exponentialMap(const float* twist, float* pose);

// The normal equations in a twist. Only the upper triangle is filled.
struct TwistSystem {
  float matrix[6][6];
  float side[6];
};

template <class Column>
[[gnu::flatten]] TwistSystem twistSystem(const Reprojections<const float> in, float cutoff) {
  const float inverseCutoff = 1 / cutoff;
  // The upper triangle row by row, each row followed by its right-hand side.
  const auto sums = Column::sum(in.count, [&]<class L>(L, Index k) {
    using Real = typename L::Real;
    const Real errorSquared = L::load(in.errorsSquared + k);
    const Real inside = 1.0f - errorSquared * inverseCutoff;
    const Real weight = L::zeroWhere(errorSquared > cutoff, inside * inside);
    // A point without weight must add nothing, even if its values are not finite.
    const auto read = [&](const float* values) { return L::zeroWhere(weight == 0.0f, L::load(values + k)); };
    const Real x = read(in.projected), y = read(in.projected + in.count), w = read(in.inverseDepths);
    const Real forX[] = {-x * y, 1.0f + x * x, -y, w, Real(), -x * w, read(in.errors)};
    const Real forY[] = {-(1.0f + y * y), x * y, x, Real(), w, -y * w, read(in.errors + in.count)};

    Terms<Real, 27> terms;
    Real* next = terms.value;
#pragma GCC unroll 6
    for (int r = 0; r < 6; ++r) {
#pragma GCC unroll 7
      for (int c = r; c < 7; ++c) *next++ = weight * (forX[r] * forX[c] + forY[r] * forY[c]);
    }
    return terms;
  });

  TwistSystem system = {};
  const float* next = sums.value;
  for (int r = 0; r < 6; ++r) {
    for (int c = r; c < 6; ++c) system.matrix[r][c] = *next++;
    system.side[r] = *next++;
  }
  return system;
}

// `Solver` is a column with solve(system), which turns the right-hand side into the twist.
template <class Solver>
bool findIncrement(const Reprojections<const float>& points, float* increment) {
  const float cutoff = squaredCutoff(points.errorsSquared, points.count);
  if (!(cutoff > 0)) return false;
  TwistSystem system = twistSystem<Solver>(points, cutoff);
  if (!Solver::solve(system)) return false;
  exponentialMap(system.side, increment);
  return true;
}

template <class Solver>
bool stepPose(const Reprojections<const float>& points, float* pose) {
  Pose increment;
  if (!findIncrement<Solver>(points, increment.data())) return false;
  Rigid<Vector3>::load(increment.data()).after(Rigid<Vector3>::load(pose)).store(pose);
  return true;
}

template <class Solver>
float refinePose(const orxCorrespondences& corrs, int minIterations, int maxIterations, Pose pose, float* bestPose) {
  constexpr float kStalled = 0.05f;  // A relative decrease of the error.
  const Index n = corrs.numIndices;
  if (n < 6) return -1;
  const RealignedScratch<float> scratch(6 * n);
  if (!scratch) return -1;
  float *projected = scratch.data(), *inverseDepths = projected + 2 * n, *errors = inverseDepths + n;
  float* errorsSquared = errors + 2 * n;
  const auto evaluate = [&] {
    return reproject<Solver>(corrs, pose, {projected, errors, inverseDepths, errorsSquared, n});
  };

  float previous = evaluate(), best = previous;
  std::ranges::copy(pose, bestPose);
  for (int iteration = 1; iteration <= maxIterations; ++iteration) {
    if (!stepPose<Solver>({projected, errors, inverseDepths, errorsSquared, n}, pose.data())) break;
    const float error = evaluate();
    if (error < best) {
      best = error;
      std::ranges::copy(pose, bestPose);
    }
    if (1 - error / previous <= kStalled && iteration >= minIterations) break;
    previous = error;
  }
  return best;
}

}  // namespace geometry
}  // namespace orx
