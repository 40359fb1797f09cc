// The fake DSP's side of the line-segment detector.
#include "catalogue/edges.h"
#include "dsp/edges.h"
#include "tests/dsp/levels.h"

namespace orx {

int32_t orvixdsp_orxImageDetectLineSegmentsu8Q(uint64_t handle, const orxRemotePyramidLevel_v2* srcPyr,
                                               uint32_t srcPyrLen, uint32_t nPyrLevels, uint32_t doBlur,
                                               uint32_t minLineLength, uint32_t gradThreshold, uint32_t maxLineSegments,
                                               uint32_t* indexBuffer, uint32_t indexBufferLen,
                                               const orxLineSegment* lineSegmentsIn, uint32_t lineSegmentsInLen,
                                               orxLineSegment* lineSegments, uint32_t lineSegmentsLen,
                                               uint32_t* nLineSegments, float cosTolerance, orxStatus* status) {
  test::Arguments listed;
  test::listEntries(listed, srcPyr, srcPyrLen);
  listed.insert(listed.end(), {nPyrLevels, doBlur, minLineLength, gradThreshold, maxLineSegments, indexBuffer,
                               indexBufferLen, lineSegmentsIn, lineSegmentsInLen, lineSegments, lineSegmentsLen,
                               nLineSegments, cosTolerance, *status});
  test::Visit visit(__func__, handle, std::move(listed));
  test::LevelsOnDsp levels(visit, srcPyr, srcPyrLen, {});
  visit.carry(indexBuffer, indexBufferLen);
  visit.carry(lineSegmentsIn, lineSegmentsInLen);
  visit.carry(lineSegments, lineSegmentsLen);
  visit.carry(nLineSegments, 1);
  if (visit.begin()) {
    *status = orxImageDetectLineSegmentsu8C(levels.records(), nPyrLevels, doBlur, minLineLength, gradThreshold,
                                            maxLineSegments, indexBuffer, lineSegments, nLineSegments, cosTolerance);
  }
  return visit.end();
}

}  // namespace orx
