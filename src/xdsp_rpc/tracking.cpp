// The wrappers of the Lucas-Kanade trackers. Each image travels with its pyramid as a block of entries, entry 0 being
// the image itself. The other tracking operations have regular wrappers. The levels are read here, so levels that
// the entry point refuses must not get so far: each wrapper asks it first.
#include <utility>

#include "catalogue/tracking.h"
#include "dsp/tracking.h"
#include "xdsp_rpc/levels.h"

namespace orx {

using namespace dsp;

namespace {

enum class Sent { kDone, kNoMemory, kNot };

// Makes the remote call, `remote(handle, first, second)`, with both blocks of entries; `stride` 0 means packed rows.
// A count of levels below 1 leaves nothing to send, and lacking memory is logged.
template <class Level>
Sent sendLevels(uint64_t handle, const char* noMemory, const uint8_t* src1, const uint8_t* src2, uint32_t width,
                uint32_t height, uint32_t stride, const Level* src1Pyr, const Level* src2Pyr, int32_t levels,
                auto remote) {
  if (levels < 1) return Sent::kNot;
  using Block = LevelBlock<EntryOf<Level>>;
  Block first(levels);
  if (!first) return ORX_LOG_ERROR("%s", noMemory), Sent::kNoMemory;
  Block second(levels);
  if (!second) return ORX_LOG_ERROR("%s", noMemory), Sent::kNoMemory;
  setTracked(first, src1, width, height, stride, src1Pyr);
  setTracked(second, src2, width, height, stride, src2Pyr);
  if (!first.fits() || !second.fits()) return Sent::kNot;
  const auto call = [&](uint64_t live) { return remote(live, std::as_const(first), std::as_const(second)); };
  return deliver(handle, call) ? Sent::kDone : Sent::kNot;
}

// The features' lengths: 2 floats and a status each.
struct Features {
  Length points, statuses;
  bool sendable() const { return dsp::sendable(points, statuses); }
};
Features features(int32_t count) { return {2 * Length{count}, count}; }

using PackedRemote = decltype(orvixdsp_orxTrackLKOpticalFlowf32Q);

// Without features, the first generation sends a zeroed element in place of each feature buffer, and calls the DSP all
// the same. An image's length is that of its entry 0.
template <class Slot>
void trackPacked(PackedRemote* remote, const char* noMemory, uint64_t handle, const uint8_t* src1, const uint8_t* src2,
                 uint32_t width, uint32_t height, const orxPyramidLevel* src1Pyr, const orxPyramidLevel* src2Pyr,
                 const orxPyramidLevel* reservedPyr1, const orxPyramidLevel* reservedPyr2, const float* featureXY,
                 float* featureXY_out, int32_t* featureStatus, int32_t nFeatures, int32_t windowWidth,
                 int32_t windowHeight, int32_t maxIterations, int32_t nPyramidLevels, int32_t reserved1,
                 float reserved2, float reserved3, float reserved4) {
  if (refusedByEntryOf<Slot>(src1, src2, width, height, src1Pyr, src2Pyr, reservedPyr1, reservedPyr2, featureXY,
                             featureXY_out, featureStatus, nFeatures, windowWidth, windowHeight, maxIterations,
                             nPyramidLevels, reserved1, reserved2, reserved3, reserved4)) {
    return;
  }
  float noPoint = 0;
  int32_t noStatus = 0;
  const float* points = featureXY;
  float* pointsOut = featureXY_out;
  int32_t* statuses = featureStatus;
  Features lengths = features(nFeatures);
  if (nFeatures < 1) points = pointsOut = &noPoint, statuses = &noStatus, lengths = {1, 1};

  const auto remoteCall = [&](uint64_t live, const auto& first, const auto& second) {
    const auto pointsLen = static_cast<uint32_t>(lengths.points);
    return remote(live, src1, first[0].length, src2, second[0].length, width, height, first.data(), first.count(),
                  second.data(), second.count(), points, pointsLen, pointsOut, pointsLen, statuses,
                  static_cast<uint32_t>(lengths.statuses), nFeatures, windowWidth, windowHeight, maxIterations,
                  nPyramidLevels);
  };
  if (sendLevels(handle, noMemory, src1, src2, width, height, 0, src1Pyr, src2Pyr, nPyramidLevels, remoteCall) ==
      Sent::kDone) {
    return;
  }
  fallBack<Slot>(src1, src2, width, height, src1Pyr, src2Pyr, reservedPyr1, reservedPyr2, featureXY, featureXY_out,
                 featureStatus, nFeatures, windowWidth, windowHeight, maxIterations, nPyramidLevels, reserved1,
                 reserved2, reserved3, reserved4);
}

}  // namespace

void orxTrackLKOpticalFlowf32Q_abstractionLayer(uint64_t handle, const uint8_t* src1, const uint8_t* src2,
                                                uint32_t width, uint32_t height, const orxPyramidLevel* src1Pyr,
                                                const orxPyramidLevel* src2Pyr, const orxPyramidLevel* reservedPyr1,
                                                const orxPyramidLevel* reservedPyr2, const float* featureXY,
                                                float* featureXY_out, int32_t* featureStatus, int32_t nFeatures,
                                                int32_t windowWidth, int32_t windowHeight, int32_t maxIterations,
                                                int32_t nPyramidLevels, int32_t reserved1, float reserved2,
                                                float reserved3, float reserved4) {
  trackPacked<slot::TrackLKOpticalFlowf32>(
      orvixdsp_orxTrackLKOpticalFlowf32Q, "Malloc Failure in orxTrackLKOpticalFlowf32Q_abstractionLayer", handle, src1,
      src2, width, height, src1Pyr, src2Pyr, reservedPyr1, reservedPyr2, featureXY, featureXY_out, featureStatus,
      nFeatures, windowWidth, windowHeight, maxIterations, nPyramidLevels, reserved1, reserved2, reserved3, reserved4);
}

void orxTrackLKOpticalFlowu8Q_abstractionLayer(uint64_t handle, const uint8_t* src1, const uint8_t* src2,
                                               uint32_t width, uint32_t height, const orxPyramidLevel* src1Pyr,
                                               const orxPyramidLevel* src2Pyr, const orxPyramidLevel* reservedPyr1,
                                               const orxPyramidLevel* reservedPyr2, const float* featureXY,
                                               float* featureXY_out, int32_t* featureStatus, int32_t nFeatures,
                                               int32_t windowWidth, int32_t windowHeight, int32_t maxIterations,
                                               int32_t nPyramidLevels, int32_t reserved1, float reserved2,
                                               float reserved3, float reserved4) {
  trackPacked<slot::TrackLKOpticalFlowu8>(
      orvixdsp_orxTrackLKOpticalFlowu8Q, "Malloc Failure in orxTrackLKOpticalFlowu8Q_abstractionLayer", handle, src1,
      src2, width, height, src1Pyr, src2Pyr, reservedPyr1, reservedPyr2, featureXY, featureXY_out, featureStatus,
      nFeatures, windowWidth, windowHeight, maxIterations, nPyramidLevels, reserved1, reserved2, reserved3, reserved4);
}

// Without features there is nothing to do.
void orxTrackLKOpticalFlowu8_v2Q_abstractionLayer(uint64_t handle, const uint8_t* src1, const uint8_t* src2,
                                                  uint32_t width, uint32_t height, uint32_t srcStride,
                                                  const orxPyramidLevel_v2* src1Pyr, const orxPyramidLevel_v2* src2Pyr,
                                                  const float* featureXY, float* featureXY_out, int32_t* featureStatus,
                                                  int32_t nFeatures, int32_t windowWidth, int32_t windowHeight,
                                                  int32_t maxIterations, int32_t nPyramidLevels) {
  using Slot = slot::TrackLKOpticalFlowu8_v2;
  if (refusedByEntryOf<Slot>(src1, src2, width, height, srcStride, src1Pyr, src2Pyr, featureXY, featureXY_out,
                             featureStatus, nFeatures, windowWidth, windowHeight, maxIterations, nPyramidLevels)) {
    return;
  }
  if (nFeatures == 0) return;
  const Features lengths = features(nFeatures);
  const auto remoteCall = [&](uint64_t live, const auto& first, const auto& second) {
    const auto pointsLen = static_cast<uint32_t>(lengths.points);
    return orvixdsp_orxTrackLKOpticalFlowu8_v2Q(
        live, src1, first[0].length, src2, second[0].length, width, height, srcStride, first.data(), first.count(),
        second.data(), second.count(), featureXY, pointsLen, featureXY_out, pointsLen, featureStatus,
        static_cast<uint32_t>(lengths.statuses), nFeatures, windowWidth, windowHeight, maxIterations, nPyramidLevels);
  };
  if (lengths.sendable() &&
      sendLevels(handle, "Malloc Failure in orxTrackLKOpticalFlowu8_v2Q_abstractionLayer", src1, src2, width, height,
                 srcStride, src1Pyr, src2Pyr, nPyramidLevels, remoteCall) == Sent::kDone) {
    return;
  }
  fallBack<Slot>(src1, src2, width, height, srcStride, src1Pyr, src2Pyr, featureXY, featureXY_out, featureStatus,
                 nFeatures, windowWidth, windowHeight, maxIterations, nPyramidLevels);
}

// Without features, or without memory for the entries, the entry point is asked to run the call on the CPU.
orxStatus orxTrackLKOpticalFlowu8_v3Q_abstractionLayer(
    uint64_t handle, const uint8_t* src1, const uint8_t* src2, uint32_t width, uint32_t height, uint32_t srcStride,
    const orxPyramidLevel_v2* src1Pyr, const orxPyramidLevel_v2* src2Pyr, const float* featureXY,
    const float* featureXY_estimate, float* featureXY_out, int32_t* featureStatus, int32_t nFeatures,
    int32_t windowWidth, int32_t windowHeight, int32_t nPyramidLevels, int32_t stopMode, int32_t maxIterations,
    int32_t useInitialEstimate, float stopEpsilon) {
  using Slot = slot::TrackLKOpticalFlowu8_v3;
  if (const auto answer =
          refusedByEntryOf<Slot>(src1, src2, width, height, srcStride, src1Pyr, src2Pyr, featureXY, featureXY_estimate,
                                 featureXY_out, featureStatus, nFeatures, windowWidth, windowHeight, nPyramidLevels,
                                 stopMode, maxIterations, useInitialEstimate, stopEpsilon)) {
    return *answer;
  }
  if (nFeatures == 0) return kDeclinedByDsp;
  const Features lengths = features(nFeatures);
  auto status = ORVIX_FAILURE;
  const auto remoteCall = [&](uint64_t live, const auto& first, const auto& second) {
    const auto pointsLen = static_cast<uint32_t>(lengths.points);
    return orvixdsp_orxTrackLKOpticalFlowu8_v3Q(
        live, src1, first[0].length, src2, second[0].length, width, height, srcStride, first.data(), first.count(),
        second.data(), second.count(), featureXY, pointsLen, featureXY_estimate, pointsLen, featureXY_out, pointsLen,
        featureStatus, static_cast<uint32_t>(lengths.statuses), nFeatures, windowWidth, windowHeight, nPyramidLevels,
        stopMode, maxIterations, useInitialEstimate, stopEpsilon, &status);
  };
  if (lengths.sendable()) {
    switch (sendLevels(handle, "Malloc Failure in orxTrackLKOpticalFlowu8_v3Q", src1, src2, width, height, srcStride,
                       src1Pyr, src2Pyr, nPyramidLevels, remoteCall)) {
      case Sent::kDone: return status;
      case Sent::kNoMemory: return kDeclinedByDsp;
      case Sent::kNot: break;
    }
  }
  return fallBack<Slot>(src1, src2, width, height, srcStride, src1Pyr, src2Pyr, featureXY, featureXY_estimate,
                        featureXY_out, featureStatus, nFeatures, windowWidth, windowHeight, nPyramidLevels, stopMode,
                        maxIterations, useInitialEstimate, stopEpsilon);
}

}  // namespace orx
