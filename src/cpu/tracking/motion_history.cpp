/*
 * Refreshes an image of motion timestamps in place: the old stamps and the motion mask are both
 * inputs, so the history is source and destination at once.
 */
#include "cpu/tracking/motion_history.h"

#include "catalogue/tracking.h"
#include "support/image.h"

namespace orx {

void orxUpdateMotionHistoryu8s32C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  int32_t* dst, uint32_t dstStride, int32_t timestamp, int32_t maxHistory) {
  const Image history(dst, srcWidth, srcHeight, dstStride);
  mapPixels(tracking::StampMotion(timestamp, maxHistory), history, Image(src, srcWidth, srcHeight, srcStride), history);
}

}  // namespace orx
