/*
 * Checks the input of Hough line and circle detection and sets the conditions for the DSP and GPU
 * before dispatch.
 */
#include "catalogue/hough.h"

#include "dispatch/call.h"

using namespace orx;

void orxHoughLineu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float threshold,
                    uint32_t maxLines, uint32_t* pNumLines, orxHoughLine* pLines) {
  // Has to come first: the column rules and the final check would otherwise judge a stride of 0.
  defaultStride(srcStride, srcWidth);
  Call<slot::HoughLineu8> call(__func__);
  call.dspNeeds(srcWidth * srcHeight >= kDspMinPixelsU8);
  call.gpuNeeds(aligned<16>(src) && srcStride % 8 == 0);
  call.trace();
  ORX_REQUIRE(src && pNumLines && pLines && srcStride >= srcWidth);
  call(src, srcWidth, srcHeight, srcStride, threshold, maxLines, pNumLines, pLines);
}

void orxHoughCircleu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, orxCircle* circles,
                      uint32_t* numCircle, uint32_t maxCircle, int32_t minDist, uint32_t cannyThreshold,
                      uint32_t accThreshold, uint32_t minRadius, uint32_t maxRadius, void* data) {
  defaultStride(srcStride, srcWidth);
  Call<slot::HoughCircleu8> call(__func__);
  // The division truncates, so the smallest image that passes the size test has 99 * 256 = 25344
  // pixels, such as 176 x 144.
  call.dspNeeds(srcWidth * srcHeight / 256 >= 99 && aligned<8>(src) && srcStride % 8 == 0 && srcWidth % 4 == 0);
  // The work buffer `data` must be aligned here as well as src.
  call.gpuNeeds(aligned<16>(src, data) && srcStride >= srcWidth && multipleOf<8>(srcStride, srcWidth));
  call.trace();
  ORX_REQUIRE(src && circles && numCircle && data && srcStride >= srcWidth);
  call(src, srcWidth, srcHeight, srcStride, circles, numCircle, maxCircle, minDist, cannyThreshold, accThreshold,
       minRadius, maxRadius, data);
}
