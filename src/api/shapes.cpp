/*
 * Checks the arguments of flood fill, region growing, polygon and point-set operations and passes
 * them to a Call bound to one slot. The usual order is to settle zero strides, build the Call,
 * state what the DSP or GPU needs, trace, check the arguments and invoke the Call. The needs are
 * worked out before the checks, so they may see null pointers or sizes that are refused a few
 * lines later. Functions returning orxStatus report a refused argument by their result, while void
 * ones go through the ORX_REQUIRE macros.
 */
#include "catalogue/shapes.h"

#include "dispatch/call.h"
#include "support/selection.h"

using namespace orx;

namespace {

constexpr const char* kSeedInsideText = "seedX < srcWidth && seedY < srcHeight";

// Every point of a list of x, y pairs lies in the image.
bool pointsInside(const uint32_t* points, uint32_t count, uint32_t width, uint32_t height) {
  // The 64-bit counter keeps 2 * i from wrapping once count passes 2^31. An empty list skips the
  // loop and counts as inside.
  for (uint64_t i = 0; i < count; ++i) {
    // x is held against width and y against height. In an 8 by 8 image, the list 3, 4, 9, 1 fails
    // at its second point because 9 is not below 8.
    if (!indexInside(points[2 * i], width) || !indexInside(points[2 * i + 1], height)) return false;
  }
  return true;
}

// The images of region growing. Also replaces their zero strides.
template <class T>
bool canLabel(const T* src, uint32_t width, uint32_t height, uint32_t& srcStride, uint32_t channels,
              const uint32_t* labels, uint32_t& labelStride) {
  // Rows are measured in bytes and kept in 64 bits, so a huge width cannot wrap to a small row and
  // pass the stride test. For int16_t pixels, 100 wide with 3 channels, srcRow is 600 and labelRow
  // is 400.
  const uint64_t srcRow = rowBytes<T>(width, channels), labelRow = rowBytes<uint32_t>(width);
  // Both strides are references and are settled before the comparison below, where a zero would
  // fail. The caller's variables change even when the result is false.
  defaultStride(srcStride, srcRow);
  defaultStride(labelStride, labelRow);
  return src && labels && width && height && (channels == 1 || channels == 3) && srcStride >= srcRow &&
         labelStride >= labelRow;
}

}  // namespace

// The needs, the checks and the call all use the settled strides, so the two defaults must stay
// first. component and connectivity are passed on without a check here.
void orxFloodfillSimpleu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                          uint32_t dstStride, uint32_t seedX, uint32_t seedY, uint8_t fillValue,
                          orxConnectedComponent* component, uint8_t connectivity, void* lineBuffer) {
  defaultStride(srcStride, srcWidth);
  defaultStride(dstStride, srcWidth);
  // Shared by the GPU condition and the requirement below, so both agree on what a wide enough
  // stride is.
  const bool holdRows = srcStride >= srcWidth && dstStride >= srcWidth;
  Call<slot::FloodfillSimpleu8> call(__func__);
  call.dspNeeds(srcWidth * srcHeight >= kDspMinPixelsU8 && multipleOf<8>(srcStride, dstStride) && aligned<8>(src, dst));
  // The GPU condition is stricter than the DSP one on dstStride, 16 against 8, and on alignment,
  // and it also covers lineBuffer. A dstStride of 24 meets the DSP rule but not this one.
  call.gpuNeeds(holdRows && srcStride % 8 == 0 && dstStride % 16 == 0 && aligned<16>(src, dst, lineBuffer));
  call.trace();
  ORX_REQUIRE_AS("src && dst && srcWidth && srcHeight && (srcStride >= srcWidth) && dstStride && lineBuffer",
                 src && dst && lineBuffer && srcWidth && srcHeight && holdRows);
  ORX_REQUIRE_AS(kSeedInsideText, indexInside(seedX, srcWidth) && indexInside(seedY, srcHeight));
  call(src, srcWidth, srcHeight, srcStride, dst, dstStride, seedX, seedY, fillValue, component, connectivity,
       lineBuffer);
}

orxStatus orxFloodfillMergedu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                               uint8_t* dst, uint32_t dstStride, uint32_t seedX, uint32_t seedY, uint8_t fillValue,
                               orxConnectedComponent* component, uint8_t connectivity) {
  defaultStride(srcStride, srcWidth);
  defaultStride(dstStride, srcWidth);
  Call<slot::FloodfillMergedu8> call(__func__);
  call.trace();
  if (!src || !dst || srcStride < srcWidth || dstStride < srcWidth) return ORVIX_BAD_ARGUMENT;
  // This also refuses empty images, which the line above does not test: with srcWidth 0, no seedX
  // can be inside.
  if (!indexInside(seedX, srcWidth) || !indexInside(seedY, srcHeight)) return ORVIX_BAD_ARGUMENT;
  return call(src, srcWidth, srcHeight, srcStride, dst, dstStride, seedX, seedY, fillValue, component, connectivity);
}

orxStatus orxImageSegmentationRegionGrow(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                         uint32_t nChannel, uint32_t threshold, uint32_t minSize, uint32_t* labels,
                                         uint32_t labelStride, void* workBuffer) {
  // Runs before the needs because it settles the strides they read. The result is kept until after
  // the trace, so a refused call is traced too.
  const bool images = canLabel(src, srcWidth, srcHeight, srcStride, nChannel, labels, labelStride);
  Call<slot::ImageSegmentationRegionGrow> call(__func__);
  // The source stride must divide by 24. A packed row of 32 three-channel pixels is 96 bytes and
  // fits, while 32 one-channel pixels take 32 bytes, leave a remainder of 8 and do not.
  call.dspNeeds(srcStride * srcHeight >= kDspMinPixelsU8 && srcStride % 24 == 0 && srcWidth % 8 == 0 &&
                aligned<8>(src) && aligned<16>(labels, workBuffer));
  call.gpuNeeds(multipleOf<8>(srcStride, labelStride));
  call.trace();
  // Refused arguments give ORVIX_FAILURE here, not the ORVIX_BAD_ARGUMENT of the other status
  // functions, so callers comparing codes see a difference.
  if (!images || !workBuffer) return ORVIX_FAILURE;
  return call.once(src, srcWidth, srcHeight, srcStride, nChannel, threshold, minSize, labels, labelStride, workBuffer);
}

orxStatus orxImageSegmentationSeedRegionGrows16(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                uint32_t srcStride, uint32_t nChannel, uint32_t threshold,
                                                const uint32_t* seeds, uint32_t numSeeds, uint8_t compareToSeed,
                                                uint32_t* labels, uint32_t labelStride) {
  Call<slot::ImageSegmentationSeedRegionGrows16> call(__func__);
  call.trace();
  // No accelerator needs are stated in this function, so the strides can be settled as late as
  // this, just before the call uses them.
  if (!seeds || !canLabel(src, srcWidth, srcHeight, srcStride, nChannel, labels, labelStride))
    return ORVIX_BAD_ARGUMENT;
  // Must follow the test of seeds, since it reads the list. A numSeeds of 0 passes and reaches the
  // call.
  if (!pointsInside(seeds, numSeeds, srcWidth, srcHeight)) return ORVIX_BAD_ARGUMENT;
  return call(src, srcWidth, srcHeight, srcStride, nChannel, threshold, seeds, numSeeds, compareToSeed, labels,
              labelStride);
}

void orxFillConvexPolyu8(uint32_t nPts, const uint32_t* polygon, uint32_t nChannel, const uint8_t* color, uint8_t* dst,
                         uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride) {
  // Bytes in one row across all channels: 40 pixels of 3 channels need 120. It serves as both the
  // default and the least dstStride.
  const uint64_t row = rowBytes<uint8_t>(dstWidth, nChannel);
  defaultStride(dstStride, row);
  Call<slot::FillConvexPolyu8> call(__func__);
  // The pointers are tested here as well as below because this line runs before the requirement.
  call.acceleratorNeeds(polygon && color && dst && aligned<16>(polygon, dst) && multipleOf<8>(dstWidth, dstStride));
  call.trace();
  ORX_REQUIRE_AS("polygon && color && dst && dstWidth && dstHeight && dstStride >= dstWidth * nChannel",
                 polygon && color && dst && dstWidth && dstHeight && dstStride >= row);
  call(nPts, polygon, nChannel, color, dst, dstWidth, dstHeight, dstStride);
}

void orxPointPolygonTest(uint32_t nPtsContour, const uint32_t* polygonContour, uint32_t px, uint32_t py,
                         float* distance, int16_t* resultFlag) {
  Call<slot::PointPolygonTest> call(__func__);
  // The minimum of two points restricts only the accelerators. A contour of one point still passes
  // the requirement and is dispatched.
  call.acceleratorNeeds(nPtsContour >= 2 && polygonContour && aligned<16>(polygonContour));
  call.trace();
  // distance is left out of the requirement, so a null distance is handed on as it is.
  ORX_REQUIRE(polygonContour && resultFlag);
  call(nPtsContour, polygonContour, px, py, distance, resultFlag);
}

void orxFindConvexHull(const uint32_t* polygonContour, uint32_t nPtsContour, uint32_t* convexHull, uint32_t* nPtsHull,
                       uint32_t* tmpBuff) {
  Call<slot::FindConvexHull> call(__func__);
  // A contour without points fails this condition but not the requirement, so it is still
  // dispatched. nPtsHull is the reverse case, required below but not part of the accelerator's
  // needs.
  call.acceleratorNeeds(nPtsContour && polygonContour && convexHull && tmpBuff &&
                        aligned<16>(polygonContour, convexHull, tmpBuff));
  call.trace();
  ORX_REQUIRE(polygonContour && convexHull && nPtsHull && tmpBuff);
  call(polygonContour, nPtsContour, convexHull, nPtsHull, tmpBuff);
}

void orxBoundingRectangle(const uint32_t* xy, uint32_t numPoints, uint32_t* rectTopLeftX, uint32_t* rectTopLeftY,
                          uint32_t* rectWidth, uint32_t* rectHeight) {
  Call<slot::BoundingRectangle> call(__func__);
  // The DSP is considered from 1000 points up, so 999 points fall short however xy is aligned.
  call.dspNeeds(numPoints >= 1000 && aligned<8>(xy));
  call.trace();
  ORX_REQUIRE(xy && rectTopLeftX && rectTopLeftY && rectWidth && rectHeight);
  call(xy, numPoints, rectTopLeftX, rectTopLeftY, rectWidth, rectHeight);
}
