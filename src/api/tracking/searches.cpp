/*
 * Entry points for feature tracking by optical flow, block-matching flow and normalised patch
 * searches, which vet their arguments and then invoke a slot through Call. The Lucas-Kanade
 * entries gather their common arguments in FlowArguments; three of them let admit state the DSP
 * and GPU needs, trace and validate, while the one returning a status uses only valid. The four
 * single-patch searches share one template, set up once for circles and once for squares. Failure
 * is reported in each family's own way: a plain return, an orxStatus, or a negative or positive
 * integer.
 */
#include "catalogue/tracking.h"
#include "dispatch/call.h"
#include "support/arithmetic.h"
#include "support/selection.h"

using namespace orx;

namespace {

// What the Lucas-Kanade entries have in common.
struct FlowArguments {
  const uint8_t* src1;
  const uint8_t* src2;
  // Held as void because the entries use two different pyramid level types, and only the presence
  // of the pyramids is tested here.
  const void* src1Pyr;
  const void* src2Pyr;
  const float* featureXY;
  // An output in the entries, but const here since the struct only inspects the address. The slot
  // gets the entry's own writable pointer.
  const float* featureXY_out;
  const int32_t* featureStatus;
  int32_t windowWidth;
  int32_t windowHeight;

  bool valid() const {
    // The bitwise test holds only if both window sides are odd: 7 & 9 & 1 is 1, while 7 & 8 & 1 is
    // 0.
    return src1 && src2 && src1Pyr && src2Pyr && featureXY && featureXY_out && featureStatus &&
           (windowWidth & windowHeight & 1);
  }

  // The column rule, the trace and the checks of the entries without a status.
  bool admit(auto& call, uint32_t pixels, uint32_t stride = 0) const {
    // Entries without a stride leave it at 0, which passes the multiple-of-8 test. Only square
    // windows of 7 or 9 qualify; a 7 by 9 or an 11 by 11 window is still valid but does not meet
    // the DSP condition.
    call.dspNeeds(pixels >= kDspMinPixelsU8 && aligned<8>(src1, src2) && stride % 8 == 0 &&
                  windowWidth == windowHeight && (windowWidth == 7 || windowWidth == 9));
    // The feature arrays must be aligned as well as the images; the pyramids are not tested.
    call.gpuNeeds(aligned<16>(src1, src2, featureXY, featureXY_out, featureStatus));
    call.trace();
    // The last argument is the value for a failed check, so the caller sees false and returns
    // without invoking its slot.
    ORX_REQUIRE_AS(
        "src1 && src2 && src1Pyr && src2Pyr && featureXY && featureXY_out && featureStatus && (windowWidth & 0x1) && (windowHeight & 0x1)",
        valid(), false);
    return true;
  }
};

template <class Slot, uint16_t kGpuMaxSize>
int32_t searchPatch(const char* entry, const uint8_t* patch, const uint8_t* img, uint16_t imgW, uint16_t imgH,
                    uint16_t srchX, uint16_t srchY, uint16_t size, uint32_t lowVarianceThreshold, uint16_t* bestX,
                    uint16_t* bestY, int32_t* bestNCC, uint32_t doSubPixel, float* subX, float* subY) {
  // The sub-pixel outputs may be null as long as doSubPixel is 0.
  const bool havePointers = patch && img && bestX && bestY && bestNCC && (!doSubPixel || (subX && subY));
  Call<Slot> call(entry);
  // Widening one factor keeps the product out of int, to which two uint16_t values would be
  // promoted: 65535 * 65535 is 4294836225, which fits uint32_t but not a 32-bit int.
  call.dspNeeds(uint32_t{imgW} * imgH >= kDspMinPixelsU8 && aligned<8>(patch));
  // The search takes no stride, so the width itself has to be a multiple of 8. The null checks are
  // repeated here because this condition is worked out before the arguments are rejected below.
  call.gpuNeeds(havePointers && aligned<16>(img) && imgW % 8 == 0 && size <= kGpuMaxSize);
  call.trace();
  // A search size of 0 is refused along with missing pointers and empty images, and -1 stands for
  // each of these cases.
  if (!havePointers || !imgW || !imgH || !size) return -1;
  return call(patch, img, imgW, imgH, srchX, srchY, size, lowVarianceThreshold, bestX, bestY, bestNCC, doSubPixel, subX,
              subY);
}

// The size argument is a radius for the circle and a width for the square, so each has its own GPU
// limit. Both constants are pointers to a specialised searchPatch.
constexpr auto searchCircle = searchPatch<slot::NCCPatchOnCircle8x8u8, 5>;
constexpr auto searchSquare = searchPatch<slot::NCCPatchOnSquare8x8u8, 11>;

uint32_t gridExtent(uint32_t first, uint32_t limit, uint32_t step) {
  // Widens the span outwards to whole steps and gives its length in pixels, not in steps. From 20
  // to 50 with step 16 the edges become 16 and 64, so the result is 48. A step of 0 gives 0
  // instead of dividing by it, and 64 bits leave room for a limit that rounds up past the uint32_t
  // range.
  return step == 0 ? 0 : roundUp<uint64_t>(limit, step) - first / step * step;
}

constexpr int32_t kBadRegion = 2;  // The block-matching flow's answer to a region or size it cannot take.

// The region's edges are limits, not sizes: one the wrong way round has a negative extent and is outside.
bool regionInside(uint32_t first, uint32_t limit, uint32_t size) {
  // Widening before the subtraction is what makes a reversed edge negative: first 100 and limit 40
  // give -60, where uint32_t arithmetic would wrap to 4294967236.
  return spanInside(first, int64_t{limit} - first, size);
}

}  // namespace

void orxTrackLKOpticalFlowu8(const uint8_t* src1, const uint8_t* src2, uint32_t width, uint32_t height,
                             const orxPyramidLevel* src1Pyr, const orxPyramidLevel* src2Pyr,
                             const orxPyramidLevel* reservedPyr1, const orxPyramidLevel* reservedPyr2,
                             const float* featureXY, float* featureXY_out, int32_t* featureStatus, int32_t nFeatures,
                             int32_t windowWidth, int32_t windowHeight, int32_t maxIterations, int32_t nPyramidLevels,
                             int32_t reserved1, float reserved2, float reserved3, float reserved4) {
  Call<slot::TrackLKOpticalFlowu8> call(__func__);
  // Filled by position, and neighbouring members share types, so swapping src1 with src2 or the
  // two window sides would still compile. Keep the order of the struct.
  const FlowArguments flow = {src1,          src2,          src1Pyr,     src2Pyr,     featureXY,
                              featureXY_out, featureStatus, windowWidth, windowHeight};
  // Both checks and tracing happen inside admit; on false nothing is invoked and the outputs are
  // not touched here.
  if (!flow.admit(call, width * height)) return;
  call(src1, src2, width, height, src1Pyr, src2Pyr, reservedPyr1, reservedPyr2, featureXY, featureXY_out, featureStatus,
       nFeatures, windowWidth, windowHeight, maxIterations, nPyramidLevels, reserved1, reserved2, reserved3, reserved4);
}

// Takes the same uint8_t images and float features as the u8 entry; only the slot differs.
void orxTrackLKOpticalFlowf32(const uint8_t* src1, const uint8_t* src2, uint32_t width, uint32_t height,
                              const orxPyramidLevel* src1Pyr, const orxPyramidLevel* src2Pyr,
                              const orxPyramidLevel* reservedPyr1, const orxPyramidLevel* reservedPyr2,
                              const float* featureXY, float* featureXY_out, int32_t* featureStatus, int32_t nFeatures,
                              int32_t windowWidth, int32_t windowHeight, int32_t maxIterations, int32_t nPyramidLevels,
                              int32_t reserved1, float reserved2, float reserved3, float reserved4) {
  Call<slot::TrackLKOpticalFlowf32> call(__func__);
  const FlowArguments flow = {src1,          src2,          src1Pyr,     src2Pyr,     featureXY,
                              featureXY_out, featureStatus, windowWidth, windowHeight};
  if (!flow.admit(call, width * height)) return;
  call(src1, src2, width, height, src1Pyr, src2Pyr, reservedPyr1, reservedPyr2, featureXY, featureXY_out, featureStatus,
       nFeatures, windowWidth, windowHeight, maxIterations, nPyramidLevels, reserved1, reserved2, reserved3, reserved4);
}

void orxTrackLKOpticalFlowu8_v2(const uint8_t* src1, const uint8_t* src2, uint32_t width, uint32_t height,
                                uint32_t srcStride, const orxPyramidLevel_v2* src1Pyr,
                                const orxPyramidLevel_v2* src2Pyr, const float* featureXY, float* featureXY_out,
                                int32_t* featureStatus, int32_t nFeatures, int32_t windowWidth, int32_t windowHeight,
                                int32_t maxIterations, int32_t nPyramidLevels) {
  Call<slot::TrackLKOpticalFlowu8_v2> call(__func__);
  const FlowArguments flow = {src1,          src2,          src1Pyr,     src2Pyr,     featureXY,
                              featureXY_out, featureStatus, windowWidth, windowHeight};
  // Passing the stride makes the DSP condition also ask for a multiple of 8, unlike the two
  // entries above.
  if (!flow.admit(call, width * height, srcStride)) return;
  call(src1, src2, width, height, srcStride, src1Pyr, src2Pyr, featureXY, featureXY_out, featureStatus, nFeatures,
       windowWidth, windowHeight, maxIterations, nPyramidLevels);
}

orxStatus orxTrackLKOpticalFlowu8_v3(const uint8_t* src1, const uint8_t* src2, uint32_t width, uint32_t height,
                                     uint32_t srcStride, const orxPyramidLevel_v2* src1Pyr,
                                     const orxPyramidLevel_v2* src2Pyr, const float* featureXY,
                                     const float* featureXY_estimate, float* featureXY_out, int32_t* featureStatus,
                                     int32_t nFeatures, int32_t windowWidth, int32_t windowHeight,
                                     int32_t nPyramidLevels, int32_t stopMode, int32_t maxIterations,
                                     int32_t useInitialEstimate, float stopEpsilon) {
  Call<slot::TrackLKOpticalFlowu8_v3> call(__func__);
  // No DSP or GPU needs are stated for this entry, so admit, which would state them and has no
  // status to give, is not used.
  call.trace();
  const FlowArguments flow = {src1,          src2,          src1Pyr,     src2Pyr,     featureXY,
                              featureXY_out, featureStatus, windowWidth, windowHeight};
  // The estimate is required whatever useInitialEstimate says, so a caller that does not use it
  // must still pass a pointer.
  if (!flow.valid() || !featureXY_estimate) return ORVIX_BAD_ARGUMENT;
  return call(src1, src2, width, height, srcStride, src1Pyr, src2Pyr, featureXY, featureXY_estimate, featureXY_out,
              featureStatus, nFeatures, windowWidth, windowHeight, nPyramidLevels, stopMode, maxIterations,
              useInitialEstimate, stopEpsilon);
}

int32_t orxTrackBMOpticalFlow16x16u8(const uint8_t* src1, const uint8_t* src2, uint32_t width, uint32_t height,
                                     uint32_t srcStride, uint32_t roiLeft, uint32_t roiTop, uint32_t roiRight,
                                     uint32_t roiBottom, uint32_t blockStep, uint32_t searchWidth,
                                     uint32_t searchHeight, uint32_t searchStep, int32_t reserved, uint32_t* numVectors,
                                     uint32_t* blockX, uint32_t* blockY, uint32_t* matchX, uint32_t* matchY) {
  const bool haveOutputs = numVectors && blockX && blockY && matchX && matchY;
  // Worked out before the region is checked, so it serves only the DSP condition below. A region
  // of 0 to 640 by 0 to 480 with step 16 gives 640 * 480 = 307200.
  const uint32_t gridArea = gridExtent(roiLeft, roiRight, blockStep) * gridExtent(roiTop, roiBottom, blockStep);
  Call<slot::TrackBMOpticalFlow16x16u8> call(__func__);
  // Either area is enough: a small image can still qualify through its grid, and a blockStep of 0
  // leaves the decision to the image size.
  call.dspNeeds(width * height >= kDspMinPixelsU8 || gridArea >= kDspMinPixelsU8);
  call.gpuNeeds(aligned<16>(src1, src2) && haveOutputs);
  call.trace();
  if (!src1 || !src2 || !haveOutputs) return -1;
  // Pointers are tested before the region, so a call that fails on both counts returns -1 and not
  // kBadRegion.
  if (!regionInside(roiLeft, roiRight, width) || !regionInside(roiTop, roiBottom, height)) return kBadRegion;
  return call(src1, src2, width, height, srcStride, roiLeft, roiTop, roiRight, roiBottom, blockStep, searchWidth,
              searchHeight, searchStep, reserved, numVectors, blockX, blockY, matchX, matchY);
}

int32_t orxNCCPatchOnCircle8x8u8(const uint8_t* patch, const uint8_t* img, uint16_t imgW, uint16_t imgH, uint16_t srchX,
                                 uint16_t srchY, uint16_t srchR, uint16_t* bestX, uint16_t* bestY, int32_t* bestNCC,
                                 uint32_t doSubPixel, float* subX, float* subY) {
  // The 0 is the low variance threshold, which this signature does not offer; the _v2 entry passes
  // the caller's value through the same path.
  return searchCircle(__func__, patch, img, imgW, imgH, srchX, srchY, srchR, 0, bestX, bestY, bestNCC, doSubPixel, subX,
                      subY);
}

int32_t orxNCCPatchOnCircle8x8u8_v2(const uint8_t* patch, const uint8_t* img, uint16_t imgW, uint16_t imgH,
                                    uint16_t srchX, uint16_t srchY, uint16_t srchR, uint32_t lowVarianceThreshold,
                                    uint16_t* bestX, uint16_t* bestY, int32_t* bestNCC, uint32_t doSubPixel,
                                    float* subX, float* subY) {
  return searchCircle(__func__, patch, img, imgW, imgH, srchX, srchY, srchR, lowVarianceThreshold, bestX, bestY,
                      bestNCC, doSubPixel, subX, subY);
}

int32_t orxNCCPatchOnSquare8x8u8(const uint8_t* patch, const uint8_t* img, uint16_t imgW, uint16_t imgH, uint16_t srchX,
                                 uint16_t srchY, uint16_t srchW, uint16_t* bestX, uint16_t* bestY, int32_t* bestNCC,
                                 uint32_t doSubPixel, float* subX, float* subY) {
  // As with the circle, a fixed threshold of 0 is the only difference from the _v2 entry.
  return searchSquare(__func__, patch, img, imgW, imgH, srchX, srchY, srchW, 0, bestX, bestY, bestNCC, doSubPixel, subX,
                      subY);
}

int32_t orxNCCPatchOnSquare8x8u8_v2(const uint8_t* patch, const uint8_t* img, uint16_t imgW, uint16_t imgH,
                                    uint16_t srchX, uint16_t srchY, uint16_t srchW, uint32_t lowVarianceThreshold,
                                    uint16_t* bestX, uint16_t* bestY, int32_t* bestNCC, uint32_t doSubPixel,
                                    float* subX, float* subY) {
  return searchSquare(__func__, patch, img, imgW, imgH, srchX, srchY, srchW, lowVarianceThreshold, bestX, bestY,
                      bestNCC, doSubPixel, subX, subY);
}

orxStatus orxNCCPatchesOnRectu8(const uint8_t* patches, uint32_t patchW, uint32_t patchH, const uint8_t* img,
                                uint32_t imgW, uint32_t imgH, uint32_t imgStride, const uint32_t* srchX,
                                const uint32_t* srchY, uint32_t srchW, uint32_t srchH, int32_t lowVarianceThreshold,
                                uint32_t* bestX, uint32_t* bestY, int32_t* bestNCC, uint32_t doSubPixel, float* subX,
                                float* subY, uint32_t numPatches) {
  // Must precede the check, which rejects an imgStride below imgW.
  defaultStride(imgStride, imgW);
  Call<slot::NCCPatchesOnRectu8> call(__func__);
  call.trace();
  // A patch may hold at most 256 pixels in any shape: 16 by 16 and 32 by 8 pass, 17 by 16 with 272
  // does not. The product is taken in 64 bits because 65536 by 65536 would wrap to 0 in 32 and
  // slip under the limit.
  if (!patchW || !patchH || uint64_t{patchW} * patchH > 256 || !imgW || !imgH || imgStride < imgW || !srchW || !srchH ||
      !numPatches || !patches || !img || !srchX || !srchY || !bestX || !bestY || !bestNCC ||
      (doSubPixel && (!subX || !subY))) {
    return ORVIX_BAD_ARGUMENT;
  }
  return call(patches, patchW, patchH, img, imgW, imgH, imgStride, srchX, srchY, srchW, srchH, lowVarianceThreshold,
              bestX, bestY, bestNCC, doSubPixel, subX, subY, numPatches);
}
