// The wrapper of the line-segment detector, whose pyramid travels as a block of entries.
#include "catalogue/edges.h"
#include "dsp/edges.h"
#include "xdsp_rpc/levels.h"

namespace orx {

using namespace dsp;

orxStatus orxImageDetectLineSegmentsu8Q_abstractionLayer(uint64_t handle, const orxPyramidLevel_v2* srcPyr,
                                                         uint32_t nPyrLevels, uint32_t doBlur, uint32_t minLineLength,
                                                         uint32_t gradThreshold, uint32_t maxLineSegments,
                                                         uint32_t* indexBuffer, orxLineSegment* lineSegments,
                                                         uint32_t* nLineSegments, float cosTolerance) {
  // The levels are read here, so levels that the entry point refuses must not get so far.
  using Slot = slot::ImageDetectLineSegmentsu8;
  if (const auto answer =
          refusedByEntryOf<Slot>(srcPyr, nPyrLevels, doBlur, minLineLength, gradThreshold, maxLineSegments, indexBuffer,
                                 lineSegments, nLineSegments, cosTolerance)) {
    return *answer;
  }
  const orxPyramidLevel_v2& base = srcPyr[0];
  if (limitsApply() && Length{base.width} * base.height <= 25344) return decline(__func__);
  const auto onCpu = [&] {
    return fallBack<Slot>(srcPyr, nPyrLevels, doBlur, minLineLength, gradThreshold, maxLineSegments, indexBuffer,
                          lineSegments, nLineSegments, cosTolerance);
  };
  LevelBlock<orxRemotePyramidLevel_v2> block(nPyrLevels);
  if (!block) {
    ORX_LOG_ERROR("Malloc Failure in orxImageDetectLineSegmentsu8Q");
    return static_cast<orxStatus>(-1);
  }
  for (uint32_t i = 0; i < nPyrLevels; ++i) block.set(i, srcPyr[i]);
  // The indices of a segment's pixels: no more than the full level's width and height.
  const Length indexLen = indexBuffer ? (Length{base.width} + base.height) * maxLineSegments : 0;
  if (!block.fits() || !sendable(indexLen)) return onCpu();

  auto status = ORVIX_FAILURE;
  const auto call = [&](uint64_t live) {
    return orvixdsp_orxImageDetectLineSegmentsu8Q(live, block.data(), nPyrLevels, nPyrLevels, doBlur, minLineLength,
                                                  gradThreshold, maxLineSegments, indexBuffer,
                                                  static_cast<uint32_t>(indexLen), lineSegments, maxLineSegments,
                                                  lineSegments, maxLineSegments, nLineSegments, cosTolerance, &status);
  };
  return deliver(handle, call) ? status : onCpu();
}

}  // namespace orx
