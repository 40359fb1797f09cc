// The wrappers of the operations that take a correspondence set. Each sends a flat copy of the set in its place;
// the outputs are the caller's own buffers.
#include "catalogue/geometry.h"
#include "dsp/geometry.h"
#include "xdsp_rpc/correspondences.h"
#include "xdsp_rpc/frame.h"

namespace orx {

using namespace dsp;

namespace {

// Counts of floats, not of bytes: lengthOf hands them on unchanged as the length that travels
// beside a float pointer.
constexpr uint32_t kMatrix = 9;      // A 3 x 3 affine transform or homography.
constexpr uint32_t kPose = 12;       // 3 x 4.
constexpr uint32_t kPoses = 4 * 12;  // As many as three points can give.

// The set is read to be copied, so a set that the entry point refuses must not get so far. Each wrapper asks it
// before it reads the set.

// For an operation without a result. Column 1 does the work when the DSP does not, also when there is no memory for
// the copy: nothing else would tell the caller.
template <class Slot, class Remote, class... Rest>
void sendAlone(uint64_t handle, const Remote& remote, const orxCorrespondences* corrs, Rest... rest) {
  // A refusal ends the call in silence, since there is no result to carry the answer. Neither the
  // DSP nor the CPU then sees the arguments.
  if (refusedByEntryOf<Slot>(corrs, rest...)) return;
  // Has to outlive deliver, which can make the call several times after a restart, each time with
  // this same record. The destructor frees it on every way out.
  const CorrespondenceCopy copy(*corrs);
  // Uses the handle it is given and not the outer one: after a restart deliver repeats the call
  // with the current handle, which may have changed.
  const auto call = [&](uint64_t live) { return remote(live, copy.record()); };
  // The order matters: sendable() is false without a copy as well as for a length beyond 32 bits,
  // so the remote call is not made with a null record.
  if (copy.sendable() && deliver(handle, call)) return;
  // The CPU works on the caller's own set, so this also holds when the copy could not be made.
  fallBack<Slot>(corrs, rest...);
}

// For an operation with a result, which is `preset` until the DSP writes it, and `noMemory` without a copy.
template <class Slot, class Result, class Remote, class... Rest>
Result send(uint64_t handle, Result preset, Result noMemory, bool lengthsFit, const Remote& remote,
            const orxCorrespondences* corrs, Rest... rest) {
  if (const auto answer = refusedByEntryOf<Slot>(corrs, rest...)) return *answer;
  const CorrespondenceCopy copy(*corrs);
  // Here a lack of memory ends the call, whereas sendAlone would go on to the CPU. A set that is
  // merely too long has been made, so it passes this line and reaches the fall-back below.
  if (!copy.made()) return noMemory;
  // The remote call writes here through the pointer. The value counts only if deliver succeeds;
  // otherwise it is dropped for the answer of the fall-back.
  Result result = preset;
  const auto call = [&](uint64_t live) { return remote(live, copy.record(), &result); };
  // Two separate range checks: the copy knows the lengths of the set's three arrays, and
  // lengthsFit is the caller's verdict on its other buffers. If either fails, the CPU does the
  // work.
  if (copy.sendable() && lengthsFit && deliver(handle, call)) return result;
  return fallBack<Slot>(corrs, rest...);
}

using FitRemote = int32_t(uint64_t, const orxRemoteCorrespondences*, uint32_t, float*, uint32_t);

// For the fits that return nothing. It binds the matrix and its length into the call, so that
// sendAlone has to supply only the handle and the record. The matrix goes to the fall-back as
// well, since either side may have to fill it.
template <class Slot>
void fit(FitRemote* remote, uint64_t handle, const orxCorrespondences* corrs, float* matrix) {
  // Either 9 or, for a null matrix, 0, so it needs no range check before it is narrowed to 32 bits
  // in the call.
  const Length matrixLen = lengthOf(matrix, kMatrix);
  const auto call = [&](uint64_t live, const orxRemoteCorrespondences* copy) {
    return remote(live, copy, CorrespondenceCopy::kRecords, matrix, matrixLen);
  };
  sendAlone<Slot>(handle, call, corrs, matrix);
}

// The fits that answer a status. `extra` is what an operation adds: a method, a bound or both.
template <class Slot, class Remote, class... Extra>
orxStatus fitWithStatus(orxStatus noMemory, Remote* remote, uint64_t handle, const orxCorrespondences* corrs,
                        float* homography, Extra... extra) {
  const Length homographyLen = lengthOf(homography, kMatrix);
  const auto call = [&](uint64_t live, const orxRemoteCorrespondences* copy, orxStatus* status) {
    // The extra arguments travel by position, between the homography's length and the status: a
    // method alone, a bound alone, or the method and then the bound. A stub with another order
    // would not fit this template.
    return remote(live, copy, CorrespondenceCopy::kRecords, homography, homographyLen, extra..., status);
  };
  // The lengths are passed as fitting because the only one outside the set is 9 or 0. The status
  // stays ORVIX_FAILURE if a delivered call does not write it.
  return send<Slot>(handle, ORVIX_FAILURE, noMemory, true, call, corrs, homography, extra...);
}

using EvaluationRemote = int32_t(uint64_t, const orxRemoteCorrespondences*, uint32_t, const float*, uint32_t, uint16_t*,
                                 uint32_t, uint32_t*, float, int32_t*);

// The inlier list has room for an entry of the list of indices each.
template <class Slot>
int32_t evaluate(EvaluationRemote* remote, uint32_t modelLength, uint64_t handle, const orxCorrespondences* corrs,
                 const float* model, uint16_t* inlierIndices, uint32_t* numInliers, float maxErrorSq) {
  // Asked here as well as in send, because the next line already reads numIndices from the set.
  if (const auto answer = refusedByEntryOf<Slot>(corrs, model, inlierIndices, numInliers, maxErrorSq)) return *answer;
  // With 100 indices the inlier list travels as 100 entries, and as 0 if it is null. The model's
  // length is 9 for a matrix and 12 for a pose.
  const Length modelLen = lengthOf(model, modelLength), inliersLen = lengthOf(inlierIndices, corrs->numIndices);
  const auto call = [&](uint64_t live, const orxRemoteCorrespondences* copy, int32_t* result) {
    return remote(live, copy, CorrespondenceCopy::kRecords, model, modelLen, inlierIndices, inliersLen, numInliers,
                  maxErrorSq, result);
  };
  // 0 is the result until the DSP writes one, and -1 tells the caller that there was no memory for
  // the copy.
  return send<Slot>(handle, 0, -1, sendable(inliersLen), call, corrs, model, inlierIndices, numInliers, maxErrorSq);
}

}  // namespace

// ---- Affine transforms and homographies ----

void orxGeomAffineFitf32Q_abstractionLayer(uint64_t handle, const orxCorrespondences* corrs, float* affine) {
  fit<slot::GeomAffineFitf32>(orvixdsp_orxGeomAffineFitf32Q, handle, corrs, affine);
}

void orxGeomHomographyFitf32Q_abstractionLayer(uint64_t handle, const orxCorrespondences* corrs, float* homography) {
  fit<slot::GeomHomographyFitf32>(orvixdsp_orxGeomHomographyFitf32Q, handle, corrs, homography);
}

// Its entry answers the decline's status by running column 1.
orxStatus orxGeomHomographyFitf32_v2Q_abstractionLayer(uint64_t handle, const orxCorrespondences* corrs,
                                                       float* homography, uint32_t method) {
  return fitWithStatus<slot::GeomHomographyFitf32_v2>(kDeclinedByDsp, orvixdsp_orxGeomHomographyFitf32_v2Q, handle,
                                                      corrs, homography, method);
}

// Without memory for the copy this wrapper returns ORVIX_FAILURE, not the decline's status that
// the fit with only a method returns.
orxStatus orxGeomHomographyRobustFitf32Q_abstractionLayer(uint64_t handle, const orxCorrespondences* corrs,
                                                          float* homography, float errTol) {
  return fitWithStatus<slot::GeomHomographyRobustFitf32>(ORVIX_FAILURE, orvixdsp_orxGeomHomographyRobustFitf32Q, handle,
                                                         corrs, homography, errTol);
}

orxStatus orxGeomHomographyRobustFitf32_v2Q_abstractionLayer(uint64_t handle, const orxCorrespondences* corrs,
                                                             float* homography, uint32_t method, float errTol) {
  // The method goes before the bound, both in the stub and in the fall-back, which receive the two
  // in the order given here.
  return fitWithStatus<slot::GeomHomographyRobustFitf32_v2>(ORVIX_FAILURE, orvixdsp_orxGeomHomographyRobustFitf32_v2Q,
                                                            handle, corrs, homography, method, errTol);
}

int32_t orxGeomAffineEvaluatef32Q_abstractionLayer(uint64_t handle, const orxCorrespondences* corrs,
                                                   const float* affine, uint16_t* inlierIndices, uint32_t* numInliers,
                                                   float maxErrorSq) {
  return evaluate<slot::GeomAffineEvaluatef32>(orvixdsp_orxGeomAffineEvaluatef32Q, kMatrix, handle, corrs, affine,
                                               inlierIndices, numInliers, maxErrorSq);
}

int32_t orxGeomHomographyEvaluatef32Q_abstractionLayer(uint64_t handle, const orxCorrespondences* corrs,
                                                       const float* homography, uint16_t* inlierIndices,
                                                       uint32_t* numInliers, float maxErrorSq) {
  return evaluate<slot::GeomHomographyEvaluatef32>(orvixdsp_orxGeomHomographyEvaluatef32Q, kMatrix, handle, corrs,
                                                   homography, inlierIndices, numInliers, maxErrorSq);
}

// Written out instead of using evaluate, because the squared errors add a second output array,
// with its own length, in the middle of the argument list.
int32_t orxGeomHomographyEvaluatef32_v2Q_abstractionLayer(uint64_t handle, const orxCorrespondences* corrs,
                                                          const float* homography, uint16_t* inlierIndices,
                                                          float* inlierErrSq, uint32_t* numInliers, float maxErrorSq) {
  using Slot = slot::GeomHomographyEvaluatef32_v2;
  // Has to come before the lengths, which read numIndices through corrs. It takes the same
  // arguments, in the same order, as the fall-back.
  const auto answer = refusedByEntryOf<Slot>(corrs, homography, inlierIndices, inlierErrSq, numInliers, maxErrorSq);
  if (answer) return *answer;
  const Length homographyLen = lengthOf(homography, kMatrix);
  const Length inliersLen = lengthOf(inlierIndices, corrs->numIndices);
  // One error for each entry of the list of indices, like the inliers. Each array may be absent by
  // itself: with 100 indices and no error array the lengths are 100 and 0.
  const Length errorsLen = lengthOf(inlierErrSq, corrs->numIndices);
  const auto call = [&](uint64_t live, const orxRemoteCorrespondences* copy, int32_t* result) {
    return orvixdsp_orxGeomHomographyEvaluatef32_v2Q(live, copy, CorrespondenceCopy::kRecords, homography,
                                                     homographyLen, inlierIndices, inliersLen, inlierErrSq, errorsLen,
                                                     numInliers, maxErrorSq, result);
  };
  return send<Slot>(handle, 0, -1, sendable(inliersLen, errorsLen), call, corrs, homography, inlierIndices, inlierErrSq,
                    numInliers, maxErrorSq);
}

// ---- Camera pose ----

int32_t orxGeomPoseEvaluatef32Q_abstractionLayer(uint64_t handle, const orxCorrespondences* corrs, const float* pose,
                                                 uint16_t* inlierIndices, uint32_t* numInliers, float maxErrorSq) {
  // Shares the path of the matrix evaluations; only the model is longer, 12 floats instead of 9.
  return evaluate<slot::GeomPoseEvaluatef32>(orvixdsp_orxGeomPoseEvaluatef32Q, kPose, handle, corrs, pose,
                                             inlierIndices, numInliers, maxErrorSq);
}

float orxGeomPoseRefineGNf32Q_abstractionLayer(uint64_t handle, const orxCorrespondences* corrs, int16_t minIterations,
                                               int16_t maxIterations, const float* initPose, float* refinedPose,
                                               float stopThreshold) {
  // Both poses are 12 floats or absent, so neither length can exceed 32 bits and send is told that
  // they fit.
  const Length initLen = lengthOf(initPose, kPose), refinedLen = lengthOf(refinedPose, kPose);
  const auto call = [&](uint64_t live, const orxRemoteCorrespondences* copy, float* error) {
    return orvixdsp_orxGeomPoseRefineGNf32Q(live, copy, CorrespondenceCopy::kRecords, minIterations, maxIterations,
                                            initPose, initLen, refinedPose, refinedLen, stopThreshold, error);
  };
  // The error comes back as the result: 0 until the DSP writes it, -1 without memory for the copy.
  // The refined pose goes straight into the caller's buffer.
  return send<slot::GeomPoseRefineGNf32>(handle, 0.0f, -1.0f, true, call, corrs, minIterations, maxIterations, initPose,
                                         refinedPose, stopThreshold);
}

// The per-point arrays follow the list of indices: two values per entry, or one.
float orxGeomPoseEvaluateErrorf32Q_abstractionLayer(uint64_t handle, const orxCorrespondences* corrs, const float* pose,
                                                    float* projected, float* reprojErr, float* invZ,
                                                    float* errSquared) {
  using Slot = slot::GeomPoseEvaluateErrorf32;
  if (const auto answer = refusedByEntryOf<Slot>(corrs, pose, projected, reprojErr, invZ, errSquared)) return *answer;
  // n is widened to 128 bits here, so doubling it below cannot wrap.
  const Length n = corrs->numIndices, poseLen = lengthOf(pose, kPose);
  // For 10 indices these are 20 floats each, and the two arrays below 10 each. For 2147483648
  // indices the doubled length is 4294967296, one more than 32 bits hold, and the call goes to the
  // CPU.
  const Length projectedLen = lengthOf(projected, 2 * n), reprojErrLen = lengthOf(reprojErr, 2 * n);
  const Length invZLen = lengthOf(invZ, n), errSquaredLen = lengthOf(errSquared, n);
  const auto call = [&](uint64_t live, const orxRemoteCorrespondences* copy, float* error) {
    return orvixdsp_orxGeomPoseEvaluateErrorf32Q(live, copy, CorrespondenceCopy::kRecords, pose, poseLen, projected,
                                                 projectedLen, reprojErr, reprojErrLen, invZ, invZLen, errSquared,
                                                 errSquaredLen, error);
  };
  // Only the doubled lengths are checked: the other two are at most numIndices, which is itself a
  // 32-bit count.
  return send<Slot>(handle, 0.0f, -1.0f, sendable(projectedLen, reprojErrLen), call, corrs, pose, projected, reprojErr,
                    invZ, errSquared);
}

// Room for four poses, however many are found.
void orxGeom3PointPoseEstimatef32Q_abstractionLayer(uint64_t handle, const orxCorrespondences* corrs, float* pose,
                                                    uint32_t* numPoses) {
  // 4 x 12 = 48 floats, or 0 for a null buffer. The caller's buffer must hold all 48, even if
  // fewer poses are found, because this is the length announced to the DSP.
  const Length poseLen = lengthOf(pose, kPoses);
  const auto call = [&](uint64_t live, const orxRemoteCorrespondences* copy) {
    return orvixdsp_orxGeom3PointPoseEstimatef32Q(live, copy, CorrespondenceCopy::kRecords, pose, poseLen, numPoses);
  };
  // The number of poses comes back through numPoses and not as a result, so a lack of memory for
  // the copy leads to the CPU here.
  sendAlone<slot::Geom3PointPoseEstimatef32>(handle, call, corrs, pose, numPoses);
}

}  // namespace orx
