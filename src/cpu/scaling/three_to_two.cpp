/*
 * Shrinks an image to two thirds, block by block in scalar code; columns and rows beyond the last
 * whole 3x3 block are ignored.
 */
#include "cpu/scaling/three_to_two.h"

#include "catalogue/scaling.h"

namespace orx {

using namespace scaling;

int32_t orxScaleDown3To2u8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                            uint32_t dstStride) {
  return shrinkThreeToTwo(viewOf(src, srcWidth, srcHeight, srcStride), dst, dstStride, [](Band band, Index blocks) {
    for (Index block = 0; block < blocks; ++block) shrinkBlock(band, block);
  });
}

}  // namespace orx
