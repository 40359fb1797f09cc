// The fake DSP's side of the operations that take a correspondence set.
#include "catalogue/geometry.h"
#include "dsp/geometry.h"
#include "tests/dsp/correspondences.h"

namespace orx {
namespace test {
namespace {

// Holds zeros until the first set arrives, then the latest one; a call without a record leaves it
// alone.
orxRemoteCorrespondences lastRecord = {};  // Under the fake's lock.

}  // namespace

// Turns the record into a set that the reference functions accept. The record is carried first,
// since the pointers and lengths of the three arrays are read out of it. It comes by reference, so
// the caller's variable holds whatever pointer carry leaves there. With a null record or a count
// of 0 nothing more is carried, and lastRecord keeps what an earlier call left.
ReceivedSet::ReceivedSet(Visit& visit, const orxRemoteCorrespondences*& record, uint32_t records) {
  visit.carry(record, records);
  if (!record || records == 0) return;
  lastRecord = *record;  // The library's own block, whatever the pointers in it.
  set_ = {record->from,    record->to,        record->fromStride, record->toStride, record->numCorrespondences,
          record->indices, record->numIndices};
  // Each array is carried with the length the stub declared, not with stride times count. For 100
  // correspondences at strides 2 and 3 with a list of 40 these are 200, 300 and 40, while a set
  // without arrays declares 0 even if it counts 5 correspondences.
  visit.carry(set_.from, record->fromLength);
  visit.carry(set_.to, record->toLength);
  visit.carry(set_.indices, record->indicesLength);
}

// The copy is made while the lock is held, since a local lives until the return value is built. A
// reference would be read after the lock is gone, when another call might be replacing the record.
orxRemoteCorrespondences lastCorrespondences() {
  const auto lock = fakeDsp();
  return lastRecord;
}

}  // namespace test

using test::ReceivedSet;
using test::Visit;

namespace {

// Serves the two fits that have no result of their own. Visit gets the arguments in the order of
// the declaration and before carry can touch a pointer, so tests see the addresses the caller
// passed. When begin answers false the reference does not run and the matrix is not computed; end
// supplies the return value in both cases.
int32_t fit(void (*reference)(const orxCorrespondences*, float*), const char* function, uint64_t handle,
            const orxRemoteCorrespondences* corrs, uint32_t corrsLen, float* matrix, uint32_t matrixLen) {
  Visit visit(function, handle, {corrs, corrsLen, matrix, matrixLen});
  const ReceivedSet set(visit, corrs, corrsLen);
  visit.carry(matrix, matrixLen);
  if (visit.begin()) reference(set.get(), matrix);
  return visit.end();
}

}  // namespace

int32_t orvixdsp_orxGeomAffineFitf32Q(uint64_t handle, const orxRemoteCorrespondences* corrs, uint32_t corrsLen,
                                      float* affine, uint32_t affineLen) {
  // __func__ is passed on because inside fit it would name the helper and not the operation.
  return fit(orxGeomAffineFitf32C, __func__, handle, corrs, corrsLen, affine, affineLen);
}

int32_t orvixdsp_orxGeomHomographyFitf32Q(uint64_t handle, const orxRemoteCorrespondences* corrs, uint32_t corrsLen,
                                          float* homography, uint32_t homographyLen) {
  return fit(orxGeomHomographyFitf32C, __func__, handle, corrs, corrsLen, homography, homographyLen);
}

// The status of the fit travels in remoteResult, while the return value tells how the call itself
// went. Visit gets remoteResult as the stub set it, before the reference overwrites it.
int32_t orvixdsp_orxGeomHomographyFitf32_v2Q(uint64_t handle, const orxRemoteCorrespondences* corrs, uint32_t corrsLen,
                                             float* homography, uint32_t homographyLen, uint32_t method,
                                             orxStatus* remoteResult) {
  Visit visit(__func__, handle, {corrs, corrsLen, homography, homographyLen, method, *remoteResult});
  const ReceivedSet set(visit, corrs, corrsLen);
  visit.carry(homography, homographyLen);
  if (visit.begin()) *remoteResult = orxGeomHomographyFitf32_v2C(set.get(), homography, method);
  return visit.end();
}

int32_t orvixdsp_orxGeomHomographyRobustFitf32Q(uint64_t handle, const orxRemoteCorrespondences* corrs,
                                                uint32_t corrsLen, float* homography, uint32_t homographyLen,
                                                float errTol, orxStatus* remoteResult) {
  Visit visit(__func__, handle, {corrs, corrsLen, homography, homographyLen, errTol, *remoteResult});
  const ReceivedSet set(visit, corrs, corrsLen);
  visit.carry(homography, homographyLen);
  if (visit.begin()) *remoteResult = orxGeomHomographyRobustFitf32C(set.get(), homography, errTol);
  return visit.end();
}

int32_t orvixdsp_orxGeomHomographyRobustFitf32_v2Q(uint64_t handle, const orxRemoteCorrespondences* corrs,
                                                   uint32_t corrsLen, float* homography, uint32_t homographyLen,
                                                   uint32_t method, float errTol, orxStatus* remoteResult) {
  // The order here is the order tests compare: for method 1 and tolerance 0.75 they expect, after
  // the record's address, 1 record, the matrix, 9, 1, 0.75 and the starting status 1.
  Visit visit(__func__, handle, {corrs, corrsLen, homography, homographyLen, method, errTol, *remoteResult});
  const ReceivedSet set(visit, corrs, corrsLen);
  visit.carry(homography, homographyLen);
  if (visit.begin()) *remoteResult = orxGeomHomographyRobustFitf32_v2C(set.get(), homography, method, errTol);
  return visit.end();
}

namespace {

using Evaluation = int32_t(const orxCorrespondences*, const float*, uint16_t*, uint32_t*, float);

// Shared by the affine, homography and pose evaluations, whose reference functions have one
// signature. The model differs in size, 9 floats for a matrix and 12 for a pose, so its length is
// taken from modelLen and not fixed here.
int32_t evaluate(Evaluation* reference, const char* function, uint64_t handle, const orxRemoteCorrespondences* corrs,
                 uint32_t corrsLen, const float* model, uint32_t modelLen, uint16_t* inliers, uint32_t inliersLen,
                 uint32_t* numInliers, float maxErrorSq, int32_t* result) {
  Visit visit(function, handle,
              {corrs, corrsLen, model, modelLen, inliers, inliersLen, numInliers, maxErrorSq, *result});
  const ReceivedSet set(visit, corrs, corrsLen);
  visit.carry(model, modelLen);
  visit.carry(inliers, inliersLen);
  // The count is a single value and has no length argument, so the 1 is given here.
  visit.carry(numInliers, 1);
  if (visit.begin()) *result = reference(set.get(), model, inliers, numInliers, maxErrorSq);
  return visit.end();
}

}  // namespace

int32_t orvixdsp_orxGeomAffineEvaluatef32Q(uint64_t handle, const orxRemoteCorrespondences* corrs, uint32_t corrsLen,
                                           const float* affine, uint32_t affineLen, uint16_t* inlierIndices,
                                           uint32_t inlierIndicesLen, uint32_t* numInliers, float maxErrorSq,
                                           int32_t* remoteResult) {
  return evaluate(orxGeomAffineEvaluatef32C, __func__, handle, corrs, corrsLen, affine, affineLen, inlierIndices,
                  inlierIndicesLen, numInliers, maxErrorSq, remoteResult);
}

int32_t orvixdsp_orxGeomHomographyEvaluatef32Q(uint64_t handle, const orxRemoteCorrespondences* corrs,
                                               uint32_t corrsLen, const float* homography, uint32_t homographyLen,
                                               uint16_t* inlierIndices, uint32_t inlierIndicesLen, uint32_t* numInliers,
                                               float maxErrorSq, int32_t* remoteResult) {
  return evaluate(orxGeomHomographyEvaluatef32C, __func__, handle, corrs, corrsLen, homography, homographyLen,
                  inlierIndices, inlierIndicesLen, numInliers, maxErrorSq, remoteResult);
}

int32_t orvixdsp_orxGeomPoseEvaluatef32Q(uint64_t handle, const orxRemoteCorrespondences* corrs, uint32_t corrsLen,
                                         const float* pose, uint32_t poseLen, uint16_t* inlierIndices,
                                         uint32_t inlierIndicesLen, uint32_t* numInliers, float maxErrorSq,
                                         int32_t* remoteResult) {
  return evaluate(orxGeomPoseEvaluatef32C, __func__, handle, corrs, corrsLen, pose, poseLen, inlierIndices,
                  inlierIndicesLen, numInliers, maxErrorSq, remoteResult);
}

// Has a body of its own because the squared errors add an array and a length that evaluate has no
// place for. With 40 of 100 correspondences listed, both inlier arrays arrive with length 40, so
// the reference must not write more entries than the list has.
int32_t orvixdsp_orxGeomHomographyEvaluatef32_v2Q(uint64_t handle, const orxRemoteCorrespondences* corrs,
                                                  uint32_t corrsLen, const float* homography, uint32_t homographyLen,
                                                  uint16_t* inlierIndices, uint32_t inlierIndicesLen,
                                                  float* inlierErrSq, uint32_t inlierErrSqLen, uint32_t* numInliers,
                                                  float maxErrorSq, int32_t* remoteResult) {
  Visit visit(__func__, handle,
              {corrs, corrsLen, homography, homographyLen, inlierIndices, inlierIndicesLen, inlierErrSq, inlierErrSqLen,
               numInliers, maxErrorSq, *remoteResult});
  const ReceivedSet set(visit, corrs, corrsLen);
  visit.carry(homography, homographyLen);
  visit.carry(inlierIndices, inlierIndicesLen);
  visit.carry(inlierErrSq, inlierErrSqLen);
  visit.carry(numInliers, 1);
  if (visit.begin()) {
    *remoteResult =
        orxGeomHomographyEvaluatef32_v2C(set.get(), homography, inlierIndices, inlierErrSq, numInliers, maxErrorSq);
  }
  return visit.end();
}

int32_t orvixdsp_orxGeomPoseRefineGNf32Q(uint64_t handle, const orxRemoteCorrespondences* corrs, uint32_t corrsLen,
                                         int16_t minIterations, int16_t maxIterations, const float* initPose,
                                         uint32_t initPoseLen, float* refinedPose, uint32_t refinedPoseLen,
                                         float stopThreshold, float* remoteResult) {
  Visit visit(__func__, handle,
              {corrs, corrsLen, minIterations, maxIterations, initPose, initPoseLen, refinedPose, refinedPoseLen,
               stopThreshold, *remoteResult});
  const ReceivedSet set(visit, corrs, corrsLen);
  // The two poses are carried apart, each with its own length, even when a caller passes one
  // address for both.
  visit.carry(initPose, initPoseLen);
  visit.carry(refinedPose, refinedPoseLen);
  if (visit.begin()) {
    *remoteResult =
        orxGeomPoseRefineGNf32C(set.get(), minIterations, maxIterations, initPose, refinedPose, stopThreshold);
  }
  return visit.end();
}

int32_t orvixdsp_orxGeomPoseEvaluateErrorf32Q(uint64_t handle, const orxRemoteCorrespondences* corrs, uint32_t corrsLen,
                                              const float* pose, uint32_t poseLen, float* projected,
                                              uint32_t projectedLen, float* reprojErr, uint32_t reprojErrLen,
                                              float* invZ, uint32_t invZLen, float* errSquared, uint32_t errSquaredLen,
                                              float* remoteResult) {
  Visit visit(__func__, handle,
              {corrs, corrsLen, pose, poseLen, projected, projectedLen, reprojErr, reprojErrLen, invZ, invZLen,
               errSquared, errSquaredLen, *remoteResult});
  const ReceivedSet set(visit, corrs, corrsLen);
  // The four outputs differ in length: for 40 listed entries the first two take 80 floats and the
  // last two take 40, so each must be carried with its own length.
  visit.carry(pose, poseLen);
  visit.carry(projected, projectedLen);
  visit.carry(reprojErr, reprojErrLen);
  visit.carry(invZ, invZLen);
  visit.carry(errSquared, errSquaredLen);
  if (visit.begin())
    *remoteResult = orxGeomPoseEvaluateErrorf32C(set.get(), pose, projected, reprojErr, invZ, errSquared);
  return visit.end();
}

// There is no result value, so the pose array and the count hold the whole answer. The array has
// one length for all poses together, 48 floats or four poses of 12, and the count is carried as
// one value.
int32_t orvixdsp_orxGeom3PointPoseEstimatef32Q(uint64_t handle, const orxRemoteCorrespondences* corrs,
                                               uint32_t corrsLen, float* pose, uint32_t poseLen, uint32_t* numPoses) {
  Visit visit(__func__, handle, {corrs, corrsLen, pose, poseLen, numPoses});
  const ReceivedSet set(visit, corrs, corrsLen);
  visit.carry(pose, poseLen);
  visit.carry(numPoses, 1);
  if (visit.begin()) orxGeom3PointPoseEstimatef32C(set.get(), pose, numPoses);
  return visit.end();
}

}  // namespace orx
