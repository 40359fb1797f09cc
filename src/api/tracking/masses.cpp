/*
 * Entry points for image moments, window tracking and motion history, each a thin front that
 * prepares a call and passes it on through Call<Slot>. Two templates hold the sequence shared by
 * their families: settle the stride, build the Call for the slot, state what the DSP and GPU need
 * of the arguments, trace, validate, then invoke. The orx functions over them pick only the slot
 * and the pixel type. The motion history entry spells out the same sequence itself, because it has
 * two images with different element sizes.
 */
#include "catalogue/tracking.h"
#include "dispatch/call.h"

using namespace orx;

namespace {

// This comes to 25344 pixels, the smallest area at which the templates below let the DSP condition
// hold. A 160 by 120 image has 19200 and falls short.
constexpr uint32_t kDspMinWeights = 176 * 144;

template <class Pixel>
bool suitsGpu(const Pixel* src, uint32_t width, uint32_t stride) {
  // Packed rows do not always qualify: 100 uint8_t pixels at a stride of 100 fail the
  // multiple-of-8 test, while a stride of 104 passes.
  return aligned<16>(src) && stride >= rowBytes<Pixel>(width) && stride % 8 == 0;
}

template <class Slot, class Pixel>
void imageMoments(const char* entry, const char* conditions, const Pixel* src, uint32_t width, uint32_t height,
                  uint32_t stride, orxMoments* moments, uint8_t divideBy255) {
  // Runs first because the conditions, the check and the final call all work on the resulting
  // stride.
  defaultStride(stride, rowBytes<Pixel>(width));
  Call<Slot> call(entry);
  // For int32_t and float the area alone decides. Single-byte pixels also need an address and a
  // stride that are multiples of 4.
  call.dspNeeds(width * height >= kDspMinWeights && (sizeof(Pixel) > 1 || (aligned<4>(src) && stride % 4 == 0)));
  call.gpuNeeds(suitsGpu(src, width, stride));
  call.trace();
  // The text is supplied by the entry, so it can use that entry's parameter names, while the test
  // is shared. A change to one has to be carried to the other.
  ORX_REQUIRE_AS(conditions, src && moments && stride >= rowBytes<Pixel>(width));
  call(src, width, height, stride, moments, divideBy255);
}

// Mean shift and, with a box, the adaptive tracker.
template <class Slot, class Pixel, class... Box>
uint32_t trackWindow(const char* entry, const Pixel* src, uint32_t width, uint32_t height, uint32_t stride,
                     orxTrackWindow* window, orxStopRule criteria, Box*... box) {
  defaultStride(stride, rowBytes<Pixel>(width));
  Call<Slot> call(entry);
  // Looser than the moments for uint8_t: the stride must be a multiple of 4, but the address is
  // not tested.
  call.dspNeeds(width * height >= kDspMinWeights && (sizeof(Pixel) > 1 || stride % 4 == 0));
  call.gpuNeeds(src && window && suitsGpu(src, width, stride));
  call.trace();
  // With no box the fold over an empty pack is false, so mean shift is not rejected for lacking
  // one; with a box, a null pointer is. Bad arguments and empty images give 0 without reaching the
  // slot.
  if (!src || !window || (!box || ...) || !width || !height || stride < rowBytes<Pixel>(width)) return 0;
  return call(src, width, height, stride, window, criteria, box...);
}

}  // namespace

void orxImageMomentsu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                       orxMoments* moments, uint8_t divideBy255) {
  // __func__ has to be written in the entry itself; inside the template it would name the template
  // instead of the called function.
  imageMoments<slot::ImageMomentsu8>(__func__, "src && moments && srcStride >= srcWidth", src, srcWidth, srcHeight,
                                     srcStride, moments, divideBy255);
}

void orxImageMomentss32(const int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                        orxMoments* moments, uint8_t divideBy255) {
  imageMoments<slot::ImageMomentss32>(__func__, "src && moments && srcStride >= srcWidth * sizeof(int32_t)", src,
                                      srcWidth, srcHeight, srcStride, moments, divideBy255);
}

void orxImageMomentsf32(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                        orxMoments* moments, uint8_t divideBy255) {
  imageMoments<slot::ImageMomentsf32>(__func__, "src && moments && srcStride >= srcWidth * sizeof(float32_t)", src,
                                      srcWidth, srcHeight, srcStride, moments, divideBy255);
}

uint32_t orxMeanShiftu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                        orxTrackWindow* window, orxStopRule criteria) {
  return trackWindow<slot::MeanShiftu8>(__func__, src, srcWidth, srcHeight, srcStride, window, criteria);
}

uint32_t orxMeanShifts32(const int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                         orxTrackWindow* window, orxStopRule criteria) {
  return trackWindow<slot::MeanShifts32>(__func__, src, srcWidth, srcHeight, srcStride, window, criteria);
}

uint32_t orxMeanShiftf32(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                         orxTrackWindow* window, orxStopRule criteria) {
  return trackWindow<slot::MeanShiftf32>(__func__, src, srcWidth, srcHeight, srcStride, window, criteria);
}

uint32_t orxConAdaTracku8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                          orxTrackWindow* window, orxStopRule criteria, orxTrackBox* box) {
  return trackWindow<slot::ConAdaTracku8>(__func__, src, srcWidth, srcHeight, srcStride, window, criteria, box);
}

uint32_t orxConAdaTracks32(const int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                           orxTrackWindow* window, orxStopRule criteria, orxTrackBox* box) {
  return trackWindow<slot::ConAdaTracks32>(__func__, src, srcWidth, srcHeight, srcStride, window, criteria, box);
}

uint32_t orxConAdaTrackf32(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                           orxTrackWindow* window, orxStopRule criteria, orxTrackBox* box) {
  return trackWindow<slot::ConAdaTrackf32>(__func__, src, srcWidth, srcHeight, srcStride, window, criteria, box);
}

void orxUpdateMotionHistoryu8s32(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 int32_t* dst, uint32_t dstStride, int32_t timestamp, int32_t maxHistory) {
  defaultStride(srcStride, srcWidth);
  defaultStride(dstStride, rowBytes<int32_t>(srcWidth));
  // Both limits derive from the source width, as there is no separate destination width. At 640
  // pixels the source needs 640 bytes a row and the int32_t history 2560.
  const bool stridesFit = srcStride >= srcWidth && dstStride >= rowBytes<int32_t>(srcWidth);
  Call<slot::UpdateMotionHistoryu8s32> call(__func__);
  // The size is taken from srcStride rather than srcWidth, so row padding counts towards the
  // threshold.
  call.dspNeeds(srcStride * srcHeight >= kDspMinPixels32 && multipleOf<8>(srcStride, srcWidth) &&
                (dstStride & 49) == 0 && aligned<8>(src, dst));
  call.gpuNeeds(aligned<16>(src, dst) && stridesFit && multipleOf<8>(srcStride, srcWidth, dstStride));
  call.trace();
  ORX_REQUIRE_AS("src && dst && (srcStride >= srcWidth) && (dstStride >= srcWidth * sizeof(int32_t))",
                 src && dst && stridesFit);
  call(src, srcWidth, srcHeight, srcStride, dst, dstStride, timestamp, maxHistory);
}
