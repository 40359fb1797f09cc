#include "catalogue/hough.h"

#include "dispatch/call.h"

using namespace orx;

void orxHoughLineu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float threshold,
                    uint32_t maxLines, uint32_t* pNumLines, orxHoughLine* pLines) {
  defaultStride(srcStride, srcWidth);
  Call<slot::HoughLineu8> call(__func__);
  call.dspNeeds(srcWidth * srcHeight >= kDspMinPixelsU8);
  call.gpuNeeds(aligned<16>(src) && srcStride % 8 == 0);
  call.trace();
  ORX_REQUIRE(src && pNumLines && pLines && srcStride >= srcWidth);
  call(src, srcWidth, srcHeight, srcStride, threshold, maxLines, pNumLines, pLines);
}
