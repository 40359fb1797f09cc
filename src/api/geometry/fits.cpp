/*
 * Checks the arguments of the point-correspondence fits, evaluations and pose estimates, then
 * hands them to the implementation behind a slot. Entries that return a value go through callIf,
 * which answers bad input with a negative number or ORVIX_BAD_ARGUMENT; void entries build the
 * Call themselves and state their conditions with ORX_REQUIRE or ORX_REQUIRE_AS. Null tests come
 * before the scan of the index list, because that scan dereferences the structure. No state is
 * kept here between calls.
 */
#include "cpu/geometry/fits.h"

#include <cmath>

#include "catalogue/geometry.h"
#include "dispatch/call.h"
#include "support/selection.h"

using namespace orx;
using geometry::kAffineMinPoints;
using geometry::kHomographyMinPoints;

namespace {

constexpr uint32_t kPosePoints = 3;  // The three-point pose reads correspondences 0, 1 and 2, and no list.

bool hasArrays(const orxCorrespondences* corrs) { return corrs && corrs->from && corrs->to && corrs->indices; }

// Every listed entry names one of the correspondences, so that no point is read outside the two arrays. Checked once
// the other arguments have passed; an absent list, which a body that reads none may be given, has no entries.
constexpr char kListText[] = "corrs->indices[k] < corrs->numCorrespondences for every k < corrs->numIndices";
// Takes a reference, so the caller must have found corrs non-null first. It stands last in every
// condition that uses it, so a cheaper failure skips the walk over the list.
bool listInside(const orxCorrespondences& corrs) {
  return !corrs.indices || indicesInside(corrs.indices, corrs.numIndices, corrs.numCorrespondences);
}

// For the bodies that read nothing of a list shorter than `least`.
bool hasArraysIfRead(const orxCorrespondences* corrs, uint32_t least) {
  // With a `least` of 1, an empty list passes even when from, to and indices are all null, while a
  // list of one entry needs all three.
  return corrs && (corrs->numIndices < least || hasArrays(corrs));
}

bool hasPairs(const orxCorrespondences* corrs) {
  // Two coordinates per point need a stride of at least 2, so 0 and 1 are refused rather than
  // replaced by a default.
  return hasArrays(corrs) && corrs->fromStride > 1 && corrs->toStride > 1;
}

// A homography has eight free parameters and each pair supplies two equations, so too short a list
// cannot determine one. Listed entries are counted, not numCorrespondences, and a repeated entry
// counts each time.
bool fixesHomography(const orxCorrespondences* corrs) {
  return hasPairs(corrs) && corrs->numIndices >= kHomographyMinPoints;
}

// An entry without column rules that answers bad arguments with `refusal`, silently.
template <class Slot, class Result, class... Arguments>
Result callIf(const char* entry, bool valid, Result refusal, Arguments... arguments) {
  // Result is deduced from `refusal` alone, so its literal fixes the return type: an entry
  // returning float has to pass -1.0f, because -1 would make this int and cut a result of 0.75 to
  // 0. The name is a parameter because __func__ in here would give callIf.
  const Call<Slot> call(entry);
  // Runs before the verdict is applied, so refused calls pass through trace() too.
  call.trace();
  return valid ? call(arguments...) : refusal;
}

}  // namespace

// ---- Affine transforms and homographies ----

void orxGeomAffineFitf32(const orxCorrespondences* corrs, float* affine) {
  Call<slot::GeomAffineFitf32> call(__func__);
  call.trace();
  // The condition asks for more than its text: once the list has kAffineMinPoints entries, the
  // three arrays must be present as well. It has to precede the next check, which dereferences
  // corrs.
  ORX_REQUIRE_AS("corrs && affine", hasArraysIfRead(corrs, kAffineMinPoints) && affine);
  ORX_REQUIRE_AS(kListText, listInside(*corrs));
  call(corrs, affine);
}

int32_t orxGeomAffineEvaluatef32(const orxCorrespondences* corrs, const float* affine, uint16_t* inlierIndices,
                                 uint32_t* numInliers, float maxErrorSq) {
  // With numIndices at 0 the correspondence arrays may be null, yet affine and both outputs are
  // still required.
  const bool valid = hasArraysIfRead(corrs, 1) && affine && inlierIndices && numInliers && listInside(*corrs);
  return callIf<slot::GeomAffineEvaluatef32>(__func__, valid, -1, corrs, affine, inlierIndices, numInliers, maxErrorSq);
}

orxStatus orxInvertAffineTransformf32(const float* affine, float* invAffine) {
  return callIf<slot::InvertAffineTransformf32>(__func__, affine && invAffine, ORVIX_BAD_ARGUMENT, affine, invAffine);
}

void orxGeomHomographyFitf32(const orxCorrespondences* corrs, float* homography) {
  Call<slot::GeomHomographyFitf32> call(__func__);
  call.trace();
  // The same pointer and stride tests as hasPairs, plus the output. No minimum number of entries
  // is asked for, unlike in orxGeomHomographyFitf32_v2.
  ORX_REQUIRE(corrs && homography && corrs->from && corrs->to && corrs->indices && corrs->fromStride > 1 && corrs->toStride > 1);
  ORX_REQUIRE_AS(kListText, listInside(*corrs));
  call(corrs, homography);
}

orxStatus orxGeomHomographyFitf32_v2(const orxCorrespondences* corrs, float* homography, uint32_t method) {
  const bool valid = fixesHomography(corrs) && homography && listInside(*corrs);
  return callIf<slot::GeomHomographyFitf32_v2>(__func__, valid, ORVIX_BAD_ARGUMENT, corrs, homography, method);
}

int32_t orxGeomHomographyEvaluatef32(const orxCorrespondences* corrs, const float* homography, uint16_t* inlierIndices,
                                     uint32_t* numInliers, float maxErrorSq) {
  // A NaN maxErrorSq compares false with 0 and is refused along with negative values, while 0
  // itself passes. Unlike the affine evaluation, this one needs the arrays even for an empty list.
  const bool valid =
      hasArrays(corrs) && homography && inlierIndices && numInliers && maxErrorSq >= 0 && listInside(*corrs);
  return callIf<slot::GeomHomographyEvaluatef32>(__func__, valid, -1, corrs, homography, inlierIndices, numInliers,
                                                 maxErrorSq);
}

int32_t orxGeomHomographyEvaluatef32_v2(const orxCorrespondences* corrs, const float* homography,
                                        uint16_t* inlierIndices, float* inlierErrSq, uint32_t* numInliers,
                                        float maxErrorSq) {
  const bool valid = hasArrays(corrs) && homography && inlierIndices && inlierErrSq && numInliers && maxErrorSq >= 0 &&
                     listInside(*corrs);
  return callIf<slot::GeomHomographyEvaluatef32_v2>(__func__, valid, -1, corrs, homography, inlierIndices, inlierErrSq,
                                                    numInliers, maxErrorSq);
}

orxStatus orxGeomHomographyRobustFitf32(const orxCorrespondences* corrs, float* homography, float errTol) {
  // Only NaN is refused: a negative or infinite errTol reaches the implementation.
  const bool valid = fixesHomography(corrs) && homography && !std::isnan(errTol) && listInside(*corrs);
  return callIf<slot::GeomHomographyRobustFitf32>(__func__, valid, ORVIX_BAD_ARGUMENT, corrs, homography, errTol);
}

orxStatus orxGeomHomographyRobustFitf32_v2(const orxCorrespondences* corrs, float* homography, uint32_t method,
                                           float errTol) {
  const bool valid = fixesHomography(corrs) && homography && !std::isnan(errTol) && listInside(*corrs);
  return callIf<slot::GeomHomographyRobustFitf32_v2>(__func__, valid, ORVIX_BAD_ARGUMENT, corrs, homography, method,
                                                     errTol);
}

void orxGetPerspectiveTransformf32(const float* src1, const float* src2, float* transformCoefficient) {
  Call<slot::GetPerspectiveTransformf32> call(__func__);
  call.dspNeeds(false);  // Too little work for the round trip.
  call.trace();
  ORX_REQUIRE(src1 && src2 && transformCoefficient);
  call(src1, src2, transformCoefficient);
}

// ---- Camera pose ----

float orxGeomPoseEvaluateErrorf32(const orxCorrespondences* corrs, const float* pose, float* projected,
                                  float* reprojErr, float* invZ, float* errSquared) {
  const bool valid = hasArrays(corrs) && pose && projected && reprojErr && invZ && errSquared && listInside(*corrs);
  return callIf<slot::GeomPoseEvaluateErrorf32>(__func__, valid, -1.0f, corrs, pose, projected, reprojErr, invZ,
                                                errSquared);
}

// Takes as input the four arrays that orxGeomPoseEvaluateErrorf32 receives as outputs. Only the
// pointers are tested; numPoints goes through as it is, 0 included.
int32_t orxGeomPoseUpdatef32(const float* projected, const float* reprojErr, const float* invZ, const float* errSquared,
                             uint32_t numPoints, float* deltaPose) {
  const bool valid = projected && reprojErr && invZ && errSquared && deltaPose;
  return callIf<slot::GeomPoseUpdatef32>(__func__, valid, -1, projected, reprojErr, invZ, errSquared, numPoints,
                                         deltaPose);
}

int32_t orxGeomPoseOptimizeGNf32(const float* projected, const float* reprojErr, const float* invZ,
                                 const float* errSquared, uint32_t numPoints, float* pose) {
  const bool valid = projected && reprojErr && invZ && errSquared && pose;
  return callIf<slot::GeomPoseOptimizeGNf32>(__func__, valid, -1, projected, reprojErr, invZ, errSquared, numPoints,
                                             pose);
}

// Both iteration limits and stopThreshold go through untested, so keeping minIterations no greater
// than maxIterations is up to the caller.
float orxGeomPoseRefineGNf32(const orxCorrespondences* corrs, int16_t minIterations, int16_t maxIterations,
                             const float* initPose, float* refinedPose, float stopThreshold) {
  const bool valid = hasArrays(corrs) && initPose && refinedPose && listInside(*corrs);
  return callIf<slot::GeomPoseRefineGNf32>(__func__, valid, -1.0f, corrs, minIterations, maxIterations, initPose,
                                           refinedPose, stopThreshold);
}

int32_t orxGeomPoseEvaluatef32(const orxCorrespondences* corrs, const float* pose, uint16_t* inlierIndices,
                               uint32_t* numInliers, float maxErrorSq) {
  const bool valid = hasArrays(corrs) && pose && inlierIndices && numInliers && listInside(*corrs);
  return callIf<slot::GeomPoseEvaluatef32>(__func__, valid, -1, corrs, pose, inlierIndices, numInliers, maxErrorSq);
}

void orxGeom3PointPoseEstimatef32(const orxCorrespondences* corrs, float* pose, uint32_t* numPoses) {
  Call<slot::Geom3PointPoseEstimatef32> call(__func__);
  call.trace();
  ORX_REQUIRE(corrs && corrs->from && corrs->to && corrs->indices && pose && numPoses);
  // Compares numCorrespondences rather than numIndices, since the points are taken by position;
  // listInside is not needed for the same reason. The 3 in the text must follow kPosePoints if
  // that changes.
  ORX_REQUIRE_AS("corrs->numCorrespondences >= 3", corrs->numCorrespondences >= kPosePoints);
  call(corrs, pose, numPoses);
}
