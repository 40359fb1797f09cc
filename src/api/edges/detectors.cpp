/*
 * Checks the arguments of the Sobel filters, the Canny detectors, and the line, maxima and edge
 * pixel searches, then forwards them to their slots. The Sobel entries and two of the Canny ones
 * go through shared helpers, and the remaining entries do their own checks. Functions returning
 * orxStatus refuse with ORVIX_BAD_ARGUMENT, while void ones use ORX_REQUIRE macros or logError.
 * Where column rules read a stride that may be omitted, its default has to be in place first.
 */
#include "catalogue/edges.h"
#include "dispatch/call.h"

using namespace orx;

namespace {

template <class Slot>
orxStatus sobelFilter(const char* entry, const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                      int16_t* dx, int16_t* dy, uint32_t dxyStride, orxBorderType borderType, uint8_t borderValue) {
  defaultStride(srcStride, width);
  defaultStride(dxyStride, rowBytes<int16_t>(width));
  Call<Slot> call(entry);
  call.trace();
  // One of dx and dy may be null, but not both, and a null one is passed on to the slot. dxyStride
  // serves both outputs and counts bytes: width 100 needs at least 200.
  if (!src || !width || !height || srcStride < width || (!dx && !dy) || dxyStride < rowBytes<int16_t>(width) ||
      !isBorderType(borderType)) {
    return ORVIX_BAD_ARGUMENT;
  }
  return call(src, width, height, srcStride, dx, dy, dxyStride, borderType, borderValue);
}

// Three comparisons bound both thresholds, since low <= high <= 255 also caps low. Equal values
// pass, so 0 and 0 are accepted; 50 and 300 are not.
bool areRelativeThresholds(int32_t low, int32_t high) { return low >= 0 && low <= high && high <= 255; }

// The area counts whole strides, padding included: a 100-pixel row with stride 128 counts as 128.
// Only src is tested for alignment; each caller adds other buffers, dst in canny3x3 and the
// gradients in orxFilterCanny3x3u8_v3.
bool cannySuitsDsp(const uint8_t* src, uint32_t height, uint32_t srcStride, uint32_t dstStride) {
  return height >= 5 && srcStride * height >= kDspMinPixelsU8 && multipleOf<8>(srcStride, dstStride) && aligned<8>(src);
}

// Evaluated before the callers check their arguments, so it compares srcStride with width itself.
bool cannySuitsGpu(const uint8_t* src, uint32_t width, uint32_t srcStride, const uint8_t* dst) {
  return aligned<16>(src, dst) && srcStride >= width && srcStride % 8 == 0;
}

// Common path of the two entries without gradient outputs. conditions is only the text given with
// the check, and the packed entry's text has no strides to name. A change to the tested condition
// needs both texts changed.
void canny3x3(const char* entry, const char* conditions, const uint8_t* src, uint32_t width, uint32_t height,
              uint32_t srcStride, uint8_t* dst, uint32_t dstStride, int32_t low, int32_t high) {
  Call<slot::FilterCanny3x3u8> call(entry);
  // Comes before the stride defaults and the trace, so thresholds out of range end the call with a
  // logged error alone.
  if (!areRelativeThresholds(low, high)) return call.logError();
  defaultStride(srcStride, width);
  defaultStride(dstStride, width);
  call.dspNeeds(cannySuitsDsp(src, height, srcStride, dstStride) && aligned<8>(dst));
  call.gpuNeeds(cannySuitsGpu(src, width, srcStride, dst));
  call.trace();
  // Sizes above 2 leave at least one pixel with all eight neighbours: a 3 by 3 image has exactly
  // one. They also cover the nonzero tests named in the text.
  ORX_REQUIRE_AS(conditions, src && dst && width > 2 && height > 2 && srcStride >= width && dstStride >= width);
  call(src, width, height, srcStride, dst, dstStride, low, high);
}

// Runs both 3x3 entries with uint8_t results. The packed one passes width as both strides, for
// which the stride tests hold of themselves.
void sobelMagnitude(const char* entry, const char* conditions, const uint8_t* src, uint32_t width, uint32_t height,
                    uint32_t srcStride, uint8_t* dst, uint32_t dstStride) {
  defaultStride(srcStride, width);
  defaultStride(dstStride, width);
  Call<slot::FilterSobel3x3u8> call(entry);
  call.dspNeeds(height >= 3 && srcStride * height >= kDspMinPixelsU8 && multipleOf<4>(width, srcStride, dstStride) &&
                aligned<4>(src, dst));
  call.gpuNeeds(width % 8 == 0);
  call.trace();
  ORX_REQUIRE_AS(conditions, src && width && height && srcStride >= width && dst && dstStride >= width);
  call(src, width, height, srcStride, dst, dstStride);
}

}  // namespace

// ---- Sobel filters ----

void orxFilterSobel3x3u8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  sobelMagnitude(__func__, "src && width && height && dst", src, width, height, width, dst, width);
}

void orxFilterSobel3x3u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                            uint32_t dstStride) {
  sobelMagnitude(__func__, "src && srcWidth && srcHeight && (srcStride >= srcWidth) && dst && (dstStride >= srcWidth)",
                 src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

orxStatus orxFilterSobel3x3u8s16(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 int16_t* dx, int16_t* dy, uint32_t dxyStride, orxBorderType borderType,
                                 uint8_t borderValue) {
  return sobelFilter<slot::FilterSobel3x3u8s16>(__func__, src, srcWidth, srcHeight, srcStride, dx, dy, dxyStride,
                                                borderType, borderValue);
}

orxStatus orxFilterSobel5x5u8s16(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 int16_t* dx, int16_t* dy, uint32_t dxyStride, orxBorderType borderType,
                                 uint8_t borderValue) {
  return sobelFilter<slot::FilterSobel5x5u8s16>(__func__, src, srcWidth, srcHeight, srcStride, dx, dy, dxyStride,
                                                borderType, borderValue);
}

orxStatus orxFilterSobel7x7u8s16(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 int16_t* dx, int16_t* dy, uint32_t dxyStride, orxBorderType borderType,
                                 uint8_t borderValue) {
  return sobelFilter<slot::FilterSobel7x7u8s16>(__func__, src, srcWidth, srcHeight, srcStride, dx, dy, dxyStride,
                                                borderType, borderValue);
}

// ---- Canny detectors ----

void orxFilterCanny3x3u8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst, int32_t low, int32_t high) {
  // width stands in for both strides, so the DSP rule's multiple of 8 falls on the width: 640
  // meets that part, 644 does not.
  canny3x3(__func__, "src && width && height && dst && (low <= high) && width > 2 && height > 2", src, width, height,
           width, dst, width, low, high);
}

void orxFilterCanny3x3u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                            uint32_t dstStride, int32_t low, int32_t high) {
  canny3x3(
      __func__,
      "src && srcWidth && srcHeight && (srcStride >= srcWidth) && dst && (dstStride >= srcWidth) && (low <= high) && srcWidth > 2 && srcHeight > 2",
      src, srcWidth, srcHeight, srcStride, dst, dstStride, low, high);
}

void orxFilterCanny3x3u8_v3(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                            uint32_t dstStride, int16_t* gx, int16_t* gy, uint32_t gradStride, int32_t low,
                            int32_t high) {
  Call<slot::FilterCanny3x3u8_v3> call(__func__);
  if (!areRelativeThresholds(low, high)) return call.logError();
  defaultStride(srcStride, srcWidth);
  defaultStride(dstStride, srcWidth);
  // Gradient rows hold int16_t, so an omitted stride becomes two bytes per pixel, 200 for 100
  // pixels.
  defaultStride(gradStride, rowBytes<int16_t>(srcWidth));
  call.dspNeeds(cannySuitsDsp(src, srcHeight, srcStride, dstStride) && aligned<8>(gx, gy));
  call.gpuNeeds(cannySuitsGpu(src, srcWidth, srcStride, dst));
  call.trace();
  ORX_REQUIRE_AS(
      "src && srcWidth && srcHeight && (srcStride >= srcWidth) && dst && (dstStride >= srcWidth) && (gradStride >= 2*srcWidth) && low <= high && srcWidth > 2 && srcHeight > 2",
      src && dst && srcWidth > 2 && srcHeight > 2 && srcStride >= srcWidth && dstStride >= srcWidth &&
          gradStride >= rowBytes<int16_t>(srcWidth));
  call(src, srcWidth, srcHeight, srcStride, dst, dstStride, gx, gy, gradStride, low, high);
}

orxStatus orxFilterCannyu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                           uint8_t kernelSize, int32_t low, int32_t high, uint32_t normType, uint8_t* dst,
                           uint32_t dstStride, int16_t* gx, int16_t* gy, uint32_t gradStride) {
  defaultStride(srcStride, srcWidth);
  defaultStride(dstStride, srcWidth);
  defaultStride(gradStride, rowBytes<int16_t>(srcWidth));
  Call<slot::FilterCannyu8> call(__func__);
  call.trace();
  // Thresholds are only compared with each other: -5 and 300 pass here and are refused by the 3x3
  // entries. normType is 0 or 1, and both gradient buffers are required.
  if (!src || !dst || !gx || !gy || srcWidth < 3 || srcHeight < 3 || !kernelSize || low > high || normType > 1 ||
      srcStride < srcWidth || dstStride < srcWidth || gradStride < rowBytes<int16_t>(srcWidth)) {
    return ORVIX_BAD_ARGUMENT;
  }
  return call(src, srcWidth, srcHeight, srcStride, kernelSize, low, high, normType, dst, dstStride, gx, gy, gradStride);
}

// ---- Lines and points ----

orxStatus orxImageDetectLineSegmentsu8(const orxPyramidLevel_v2* srcPyr, uint32_t nPyrLevels, uint32_t doBlur,
                                       uint32_t minLineLength, uint32_t gradThreshold, uint32_t maxLineSegments,
                                       uint32_t* indexBuffer, orxLineSegment* lineSegments, uint32_t* nLineSegments,
                                       float cosTolerance) {
  Call<slot::ImageDetectLineSegmentsu8> call(__func__);
  call.trace();
  // The cosTolerance range is negated as a whole so that NaN is refused too, its comparisons being
  // false. 0.5 is accepted, 1.0 is not. The level count and pointer are tested here because
  // srcPyr[0] is read below.
  if (!nPyrLevels || !srcPyr || !lineSegments || !nLineSegments || gradThreshold < 2 || minLineLength < 2 ||
      doBlur > 1 || !(cosTolerance >= 0.5f && cosTolerance < 1.0f)) {
    return ORVIX_BAD_ARGUMENT;
  }
  // The levels are const and get no default stride, so a stride of 0 is refused for any nonzero
  // width.
  const auto isImage = [](const orxPyramidLevel_v2& level) { return level.ptr && level.stride >= level.width; };
  const orxPyramidLevel_v2& full = srcPyr[0];
  // The sum is taken in 64 bits so that it cannot wrap. 20000 by 12767 gives 32767 and passes; one
  // more row is refused.
  if (!isImage(full) || uint64_t{full.width} + full.height > INT16_MAX) return ORVIX_BAD_ARGUMENT;
  if (nPyrLevels > 1) {
    const orxPyramidLevel_v2& half = srcPyr[1];
    // Halves are rounded up, so a 641-pixel row allows a second level of up to 321. The limit on
    // the full image above keeps the + 1 from overflowing. Levels from the third on are not
    // examined here.
    if (!isImage(half) || half.width > (full.width + 1) / 2 || half.height > (full.height + 1) / 2)
      return ORVIX_BAD_ARGUMENT;
  }
  return call(srcPyr, nPyrLevels, doBlur, minLineLength, gradThreshold, maxLineSegments, indexBuffer, lineSegments,
              nLineSegments, cosTolerance);
}

orxStatus orxFindMultipleMaximau8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  const float* center, const float* direction, uint32_t halfLength,
                                  uint32_t maxNumMaxima, int32_t derivThreshold, float* maxima, uint32_t* numMaxima,
                                  float minCosSquared) {
  defaultStride(srcStride, srcWidth);
  Call<slot::FindMultipleMaximau8> call(__func__);
  call.trace();
  // The pointers and both counts must be nonzero; derivThreshold and minCosSquared go to the slot
  // without a range test.
  if (!src || !srcWidth || !srcHeight || srcStride < srcWidth || !center || !direction || !halfLength ||
      !maxNumMaxima || !maxima || !numMaxima) {
    return ORVIX_BAD_ARGUMENT;
  }
  return call(src, srcWidth, srcHeight, srcStride, center, direction, halfLength, maxNumMaxima, derivThreshold, maxima,
              numMaxima, minCosSquared);
}

void orxImageDetectEdgePixelsu8(const int16_t* gxgy, const uint32_t* mag, uint32_t elemStride, uint32_t regionX,
                                uint32_t regionY, uint32_t regionWidth, uint32_t regionHeight, uint32_t cellSize,
                                uint32_t maxEdgePixels, uint32_t* nEdgePixels, uint32_t* coordEdgePixels,
                                float magThreshold) {
  Call<slot::ImageDetectEdgePixelsu8> call(__func__);
  // The area is that of the region, not of the whole image, and one elemStride serves both gxgy
  // and mag.
  call.dspNeeds(elemStride % 8 == 0 && regionWidth * regionHeight >= kDspMinPixelsU8 && aligned<4>(gxgy, mag) &&
                aligned<8>(coordEdgePixels));
  call.gpuNeeds(elemStride % 8 == 0);
  call.trace();
  ORX_REQUIRE(gxgy && mag && nEdgePixels && coordEdgePixels);
  call(gxgy, mag, elemStride, regionX, regionY, regionWidth, regionHeight, cellSize, maxEdgePixels, nEdgePixels,
       coordEdgePixels, magThreshold);
}
