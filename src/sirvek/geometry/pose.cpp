/*
 * Vector entry points for estimating a pose from point correspondences. Each hands its arguments
 * to a shared template and supplies the vector parts: VectorSolver for the error, refinement and
 * inlier functions, PackedVector3 and a four-lane root for the three-point solution. Evaluation
 * writes the arrays that the update and optimize functions take as input, so it has to run before
 * them.
 */
#include "cpu/geometry/pose.h"

#include "catalogue/geometry.h"
#include "cpu/algebra/solvers.h"
#include "cpu/geometry/three_point.h"
#include "sirvek/geometry/lanes.h"
#include "sirvek/geometry/space.h"

namespace orx {

using namespace geometry;

namespace {

// Adds the linear solve to the vector arithmetic of VectorColumn. The bool tells the caller
// whether there was a solution.
struct VectorSolver : VectorColumn {
  static bool solve(TwistSystem& system) { return algebra::solveSmallCholesky(system.matrix, system.side); }
};

// Four solutions share one inverse square root, good to about 16 bits.
void findRayLengthsTogether(float squaredSide, float* values, int count) {
  // The code below reads and writes exactly four floats, so a shorter list must not reach it.
  if (count < 4) return findRayLengths(squaredSide, values, count);
  const float32x4_t divisors = neon::load(values);
  // The values come in as divisors and are replaced by sqrt(squaredSide / divisor). The estimate
  // has about 8 good bits, and the single Newton step below doubles them. With a squared side of 4
  // and a divisor of 16 the result is 2 * 0.25 = 0.5.
  const float32x4_t estimate = vrsqrteq_f32(divisors);
  neon::store(values, std::sqrt(squaredSide) * (estimate * vrsqrtsq_f32(divisors * estimate, estimate)));
}

}  // namespace

float orxGeomPoseEvaluateErrorf32V(const orxCorrespondences* corrs, const float* pose, float* projected,
                                   float* reprojErr, float* invZ, float* errSquared) {
  return reproject<VectorSolver>(*corrs, localCopy<12>(pose),
                                 {projected, reprojErr, invZ, errSquared, corrs->numIndices});
}

int32_t orxGeomPoseUpdatef32V(const float* projected, const float* reprojErr, const float* invZ,
                              const float* errSquared, uint32_t numPoints, float* deltaPose) {
  // A bool of true becomes status 0, so callers see 0 for success and 1 for failure.
  return findIncrement<VectorSolver>({projected, reprojErr, invZ, errSquared, numPoints}, deltaPose) ? 0 : 1;
}

int32_t orxGeomPoseOptimizeGNf32V(const float* projected, const float* reprojErr, const float* invZ,
                                  const float* errSquared, uint32_t numPoints, float* pose) {
  return stepPose<VectorSolver>({projected, reprojErr, invZ, errSquared, numPoints}, pose) ? 0 : 1;
}

float orxGeomPoseRefineGNf32V(const orxCorrespondences* corrs, int16_t minIterations, int16_t maxIterations,
                              const float* initPose, float* refinedPose, float /*stopThreshold*/) {
  // Only the two iteration bounds are passed on. The threshold has no influence on the result.
  return refinePose<VectorSolver>(*corrs, minIterations, maxIterations, localCopy<12>(initPose), refinedPose);
}

int32_t orxGeomPoseEvaluatef32V(const orxCorrespondences* corrs, const float* pose, uint16_t* inlierIndices,
                                uint32_t* numInliers, float maxErrorSq) {
  return listInliers<VectorSolver>(*corrs, PoseTest{localCopy<12>(pose), maxErrorSq}, inlierIndices, nullptr,
                                   numInliers);
}

void orxGeom3PointPoseEstimatef32V(const orxCorrespondences* corrs, float* pose, uint32_t* numPoses) {
  *numPoses = threePointPoses<PackedVector3, findRayLengthsTogether>(*corrs, pose);
}

}  // namespace orx
