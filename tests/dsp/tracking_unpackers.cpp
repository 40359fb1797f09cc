// The fake DSP's side of the Lucas-Kanade trackers. Entry 0 of each block is the image itself.
#include "catalogue/tracking.h"
#include "dsp/tracking.h"
#include "tests/dsp/levels.h"

namespace orx {
namespace {

using test::LevelsOnDsp;
using test::listEntries;

// What the calls of the three generations share: the images, their levels and the features.
template <class Entry>
struct Flow {
  // Declared before the levels because members are built in this order and both levels take the
  // visit in their constructors. Its own constructor records the arguments at once, so the record
  // holds the caller's pointers and not those of the copies that begin() makes.
  test::Visit visit;
  // Entry is deduced from the pyramid pointers given to the constructor: orxRemotePyramidLevel in
  // the first generation, orxRemotePyramidLevel_v2 in the other two.
  LevelsOnDsp<const Entry> first, second;

  // Images and pyramids come as references to the caller's pointers, because carry() keeps the
  // address of the variable and begin() writes the copy's address into it. Taken by value, the
  // caller would go on working on the original memory. The variables must live as long as the
  // visit is in use; here they are the parameters of the function that owns the Flow.
  Flow(const char* function, uint64_t handle, test::Arguments sizes, const uint8_t*& src1, uint32_t src1Len,
       const uint8_t*& src2, uint32_t src2Len, const Entry*& src1Pyr, uint32_t src1PyrLen, const Entry*& src2Pyr,
       uint32_t src2PyrLen, test::Arguments rest)
      : visit(function, handle,
              listed(sizes, src1, src1Len, src2, src2Len, src1Pyr, src1PyrLen, src2Pyr, src2PyrLen, rest)),
        first(visit, src1Pyr, src1PyrLen, {}),
        second(visit, src2Pyr, src2PyrLen, {}) {
    // Both images are const, so their copies go in and nothing comes back. If src1 and src2 are
    // the same pointer, they share one copy, as long as the larger of the two lengths.
    visit.carry(src1, src1Len);
    visit.carry(src2, src2Len);
  }

  // Static, since it runs in the initialiser of the first member. It fixes the order of the
  // record: both images with their lengths, the sizes, the first pyramid's entries, the second's,
  // then the rest. The handle is recorded apart from this list.
  static test::Arguments listed(const test::Arguments& sizes, const uint8_t* src1, uint32_t src1Len,
                                const uint8_t* src2, uint32_t src2Len, const Entry* src1Pyr, uint32_t src1PyrLen,
                                const Entry* src2Pyr, uint32_t src2PyrLen, const test::Arguments& rest) {
    test::Arguments arguments = {src1, src1Len, src2, src2Len};
    arguments.insert(arguments.end(), sizes.begin(), sizes.end());
    listEntries(arguments, src1Pyr, src1PyrLen);
    listEntries(arguments, src2Pyr, src2PyrLen);
    arguments.insert(arguments.end(), rest.begin(), rest.end());
    return arguments;
  }
};

// Serves both stubs without a stride. Its pointer parameters are its own variables, so begin()
// redirects them here and leaves the stub's parameters alone.
int32_t packed(const char* function, uint64_t handle, const uint8_t* src1, uint32_t src1Len, const uint8_t* src2,
               uint32_t src2Len, uint32_t width, uint32_t height, const orxRemotePyramidLevel* src1Pyr,
               uint32_t src1PyrLen, const orxRemotePyramidLevel* src2Pyr, uint32_t src2PyrLen, const float* featureXY,
               uint32_t featureXYLen, float* featureXY_out, uint32_t featureXY_outLen, int32_t* featureStatus,
               uint32_t featureStatusLen, int32_t nFeatures, int32_t windowWidth, int32_t windowHeight,
               int32_t maxIterations, int32_t nPyramidLevels) {
  Flow flow(function, handle, {width, height}, src1, src1Len, src2, src2Len, src1Pyr, src1PyrLen, src2Pyr, src2PyrLen,
            {featureXY, featureXYLen, featureXY_out, featureXY_outLen, featureStatus, featureStatusLen, nFeatures,
             windowWidth, windowHeight, maxIterations, nPyramidLevels});
  // Lengths count floats, neither bytes nor features: a featureXYLen of 200 gives a copy of 200 *
  // 4 = 800 bytes. Every buffer has to be declared before begin(), which copies only what it knows
  // by then.
  flow.visit.carry(featureXY, featureXYLen);
  // Not const, so it is copied back in full. The copy starts with the caller's contents, so
  // elements that the tracker leaves alone return unchanged. If the pointer equals featureXY, the
  // two share a copy, and that copy comes back.
  flow.visit.carry(featureXY_out, featureXY_outLen);
  flow.visit.carry(featureStatus, featureStatusLen);
  // False after a scripted or a nonzero answer. The pointers may be fake then, so the tracker must
  // not see them.
  if (flow.visit.begin()) {
    // The pyramids are passed as the records of the two level objects, asked for only after
    // begin() has made the copies. The two null pointers and the four zeros fill parameters for
    // which the stubs receive no value.
    orxTrackLKOpticalFlowf32C(src1, src2, width, height, flow.first.records(), flow.second.records(), nullptr, nullptr,
                              featureXY, featureXY_out, featureStatus, nFeatures, windowWidth, windowHeight,
                              maxIterations, nPyramidLevels, 0, 0, 0, 0);
  }
  // Evaluated while flow is still alive, so results are copied back before the guarded copies are
  // freed with it.
  return flow.visit.end();
}

}  // namespace

int32_t orvixdsp_orxTrackLKOpticalFlowf32Q(uint64_t handle, const uint8_t* src1, uint32_t src1Len, const uint8_t* src2,
                                           uint32_t src2Len, uint32_t width, uint32_t height,
                                           const orxRemotePyramidLevel* src1Pyr, uint32_t src1PyrLen,
                                           const orxRemotePyramidLevel* src2Pyr, uint32_t src2PyrLen,
                                           const float* featureXY, uint32_t featureXYLen, float* featureXY_out,
                                           uint32_t featureXY_outLen, int32_t* featureStatus, uint32_t featureStatusLen,
                                           int32_t nFeatures, int32_t windowWidth, int32_t windowHeight,
                                           int32_t maxIterations, int32_t nPyramidLevels) {
  // __func__ has to be taken here. Inside the helper it would name the helper, and the record
  // could not tell the two stubs apart.
  return packed(__func__, handle, src1, src1Len, src2, src2Len, width, height, src1Pyr, src1PyrLen, src2Pyr, src2PyrLen,
                featureXY, featureXYLen, featureXY_out, featureXY_outLen, featureStatus, featureStatusLen, nFeatures,
                windowWidth, windowHeight, maxIterations, nPyramidLevels);
}

int32_t orvixdsp_orxTrackLKOpticalFlowu8Q(uint64_t handle, const uint8_t* src1, uint32_t src1Len, const uint8_t* src2,
                                          uint32_t src2Len, uint32_t width, uint32_t height,
                                          const orxRemotePyramidLevel* src1Pyr, uint32_t src1PyrLen,
                                          const orxRemotePyramidLevel* src2Pyr, uint32_t src2PyrLen,
                                          const float* featureXY, uint32_t featureXYLen, float* featureXY_out,
                                          uint32_t featureXY_outLen, int32_t* featureStatus, uint32_t featureStatusLen,
                                          int32_t nFeatures, int32_t windowWidth, int32_t windowHeight,
                                          int32_t maxIterations, int32_t nPyramidLevels) {
  // Takes the same path as the f32 stub, down to the same tracker; only the recorded name differs.
  return packed(__func__, handle, src1, src1Len, src2, src2Len, width, height, src1Pyr, src1PyrLen, src2Pyr, src2PyrLen,
                featureXY, featureXYLen, featureXY_out, featureXY_outLen, featureStatus, featureStatusLen, nFeatures,
                windowWidth, windowHeight, maxIterations, nPyramidLevels);
}

int32_t orvixdsp_orxTrackLKOpticalFlowu8_v2Q(uint64_t handle, const uint8_t* src1, uint32_t src1Len,
                                             const uint8_t* src2, uint32_t src2Len, uint32_t width, uint32_t height,
                                             uint32_t srcStride, const orxRemotePyramidLevel_v2* src1Pyr,
                                             uint32_t src1PyrLen, const orxRemotePyramidLevel_v2* src2Pyr,
                                             uint32_t src2PyrLen, const float* featureXY, uint32_t featureXYLen,
                                             float* featureXY_out, uint32_t featureXY_outLen, int32_t* featureStatus,
                                             uint32_t featureStatusLen, int32_t nFeatures, int32_t windowWidth,
                                             int32_t windowHeight, int32_t maxIterations, int32_t nPyramidLevels) {
  // The stride joins the sizes, so it is recorded right after the height and before the levels'
  // entries.
  Flow flow(__func__, handle, {width, height, srcStride}, src1, src1Len, src2, src2Len, src1Pyr, src1PyrLen, src2Pyr,
            src2PyrLen,
            {featureXY, featureXYLen, featureXY_out, featureXY_outLen, featureStatus, featureStatusLen, nFeatures,
             windowWidth, windowHeight, maxIterations, nPyramidLevels});
  flow.visit.carry(featureXY, featureXYLen);
  flow.visit.carry(featureXY_out, featureXY_outLen);
  flow.visit.carry(featureStatus, featureStatusLen);
  if (flow.visit.begin()) {
    orxTrackLKOpticalFlowu8_v2C(src1, src2, width, height, srcStride, flow.first.records(), flow.second.records(),
                                featureXY, featureXY_out, featureStatus, nFeatures, windowWidth, windowHeight,
                                maxIterations, nPyramidLevels);
  }
  return flow.visit.end();
}

// Two results leave this stub: the tracker's status through the pointer and the visit's answer as
// the return value. When the call does not run, *status keeps the value it came with.
int32_t orvixdsp_orxTrackLKOpticalFlowu8_v3Q(
    uint64_t handle, const uint8_t* src1, uint32_t src1Len, const uint8_t* src2, uint32_t src2Len, uint32_t width,
    uint32_t height, uint32_t srcStride, const orxRemotePyramidLevel_v2* src1Pyr, uint32_t src1PyrLen,
    const orxRemotePyramidLevel_v2* src2Pyr, uint32_t src2PyrLen, const float* featureXY, uint32_t featureXYLen,
    const float* featureXY_estimate, uint32_t featureXY_estimateLen, float* featureXY_out, uint32_t featureXY_outLen,
    int32_t* featureStatus, uint32_t featureStatusLen, int32_t nFeatures, int32_t windowWidth, int32_t windowHeight,
    int32_t nPyramidLevels, int32_t stopMode, int32_t maxIterations, int32_t useInitialEstimate, float stopEpsilon,
    orxStatus* status) {
  // The status is recorded by value as it stands before the call, so its pointer must be valid
  // even when the buffers are fake. Here nPyramidLevels and stopMode precede maxIterations, unlike
  // in v2; all three are int32_t, so a swap would compile.
  Flow flow(__func__, handle, {width, height, srcStride}, src1, src1Len, src2, src2Len, src1Pyr, src1PyrLen, src2Pyr,
            src2PyrLen,
            {featureXY, featureXYLen, featureXY_estimate, featureXY_estimateLen, featureXY_out, featureXY_outLen,
             featureStatus, featureStatusLen, nFeatures, windowWidth, windowHeight, nPyramidLevels, stopMode,
             maxIterations, useInitialEstimate, stopEpsilon, *status});
  flow.visit.carry(featureXY, featureXYLen);
  // A null estimate is skipped by the visit and reaches the tracker as null.
  flow.visit.carry(featureXY_estimate, featureXY_estimateLen);
  flow.visit.carry(featureXY_out, featureXY_outLen);
  flow.visit.carry(featureStatus, featureStatusLen);
  if (flow.visit.begin()) {
    *status = orxTrackLKOpticalFlowu8_v3C(src1, src2, width, height, srcStride, flow.first.records(),
                                          flow.second.records(), featureXY, featureXY_estimate, featureXY_out,
                                          featureStatus, nFeatures, windowWidth, windowHeight, nPyramidLevels, stopMode,
                                          maxIterations, useInitialEstimate, stopEpsilon);
  }
  return flow.visit.end();
}

}  // namespace orx
