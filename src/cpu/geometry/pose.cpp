/*
 * Refines a camera pose by weighted Gauss-Newton steps on reprojection errors. Evaluating a pose
 * fills the arrays from which an update builds and solves the normal equations, and exponentialMap
 * turns the solution into a motion. The arrays describe one pose only, so they must be evaluated
 * again after each step.
 */
#include "cpu/geometry/pose.h"

#include "catalogue/algebra.h"
#include "catalogue/geometry.h"

namespace orx {
namespace geometry {

// A result of 0 makes findIncrement give up without a step, as does a median error of 0.
float squaredCutoff(const float* errorsSquared, Index count) {
  // A NaN has no place in the order, and would spoil the normal equations anyway.
  if (count == 0 || std::any_of(errorsSquared, errorsSquared + count, [](float e) { return std::isnan(e); })) return 0;
  const RealignedScratch<float> scratch(count);
  if (!scratch) return 0;
  float* const sorted = scratch.data();
  // Selection reorders its input, while twistSystem still needs the errors in the order of the
  // points.
  std::copy_n(errorsSquared, count, sorted);
  std::nth_element(sorted, sorted + count / 2, sorted + count);

  // 1.4826 turns a median deviation into a standard deviation; the first factor allows for small samples.
  const float factor = (5 / (2 * static_cast<float>(count) - 6) + 1) * 1.4826f;
  // The root can wait until after the selection because it keeps the order. Eight points with a
  // median squared error of 4 give a factor of 1.5 * 1.4826 and a cutoff of about 20.8, returned
  // as 434.
  const float cutoff = 4.6851f * static_cast<float>(std::sqrt(double{sorted[count / 2]}) * factor);
  return cutoff * cutoff;
}

void exponentialMap(const float* twist, float* pose) {
  const Vector3 omega = Vector3::load(twist);
  const float angle = std::sqrt(dot(omega, omega));
  Vector3 axis = omega, t = Vector3::load(twist + 3);
  float w = 1;  // With `axis`, the rotation's quaternion.
  if (angle > 0) {
    // In single precision 1 - cos(theta) would vanish for small angles: at 1e-4 it is 5e-9, less
    // than a float can resolve next to 1.
    const double theta = angle;
    axis = omega * static_cast<float>(std::sin(theta * 0.5) / theta);
    w = static_cast<float>(std::cos(theta * 0.5));
    const float inverse = 1 / angle, inverseSquared = inverse * inverse;
    const Vector3 turned = cross(omega, t);
    // The translation is bent along the rotation. A quarter turn about z with t = (1, 0, 0) ends
    // at (0.637, 0.637, 0).
    t = t + turned * static_cast<float>((1 - std::cos(theta)) * inverseSquared) +
        cross(omega, turned) * static_cast<float>((1 - std::sin(theta) * inverse) * inverseSquared);
  }
  const auto [x, y, z] = axis;
  const Pose motion = {1 - 2 * (y * y + z * z), 2 * (x * y - w * z),     2 * (x * z + w * y),     t.x,
                       2 * (x * y + w * z),     1 - 2 * (x * x + z * z), 2 * (y * z - w * x),     t.y,
                       2 * (x * z - w * y),     2 * (y * z + w * x),     1 - 2 * (x * x + y * y), t.z};
  std::ranges::copy(motion, pose);
}

}  // namespace geometry

using namespace geometry;

namespace {

struct ScalarSolver : ScalarColumn {
  static bool solve(TwistSystem& system) {
    // The solution overwrites system.side, so the solver reads the right-hand side from a copy.
    const auto side = localCopy<6>(system.side);
    float work[6];
    return orxSolveCholeskyf32C(&system.matrix[0][0], side.data(), work, 6, system.side);
  }
};

}  // namespace

float orxGeomPoseEvaluateErrorf32C(const orxCorrespondences* corrs, const float* pose, float* projected,
                                   float* reprojErr, float* invZ, float* errSquared) {
  return reproject<ScalarSolver>(*corrs, localCopy<12>(pose),
                                 {projected, reprojErr, invZ, errSquared, corrs->numIndices});
}

// The count must be the one the arrays were evaluated with, as the y values start right after that
// many x values. On failure deltaPose is left alone.
int32_t orxGeomPoseUpdatef32C(const float* projected, const float* reprojErr, const float* invZ,
                              const float* errSquared, uint32_t numPoints, float* deltaPose) {
  return findIncrement<ScalarSolver>({projected, reprojErr, invZ, errSquared, numPoints}, deltaPose) ? 0 : 1;
}

int32_t orxGeomPoseOptimizeGNf32C(const float* projected, const float* reprojErr, const float* invZ,
                                  const float* errSquared, uint32_t numPoints, float* pose) {
  return stepPose<ScalarSolver>({projected, reprojErr, invZ, errSquared, numPoints}, pose) ? 0 : 1;
}

float orxGeomPoseRefineGNf32C(const orxCorrespondences* corrs, int16_t minIterations, int16_t maxIterations,
                              const float* initPose, float* refinedPose, float /*stopThreshold*/) {
  // The best pose seen is kept, not the last. An error falling from 2.0 to 1.92 is a gain of 4
  // percent, which ends the loop once minIterations is reached. With fewer than six points the
  // result is -1 and refinedPose is not written.
  return refinePose<ScalarSolver>(*corrs, minIterations, maxIterations, localCopy<12>(initPose), refinedPose);
}

int32_t orxGeomPoseEvaluatef32C(const orxCorrespondences* corrs, const float* pose, uint16_t* inlierIndices,
                                uint32_t* numInliers, float maxErrorSq) {
  return listInliers<ScalarSolver>(*corrs, PoseTest{localCopy<12>(pose), maxErrorSq}, inlierIndices, nullptr,
                                   numInliers);
}

int32_t orxGeomPoseOptimizeLMf32V() { return 0; }

}  // namespace orx
