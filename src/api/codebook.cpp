/*
 * Guards the life of a codebook background model: it is created, configured, updated from frames,
 * compared with frames, cleared of stale entries and released. Each entry sets up the Call of its
 * slot, traces it and checks the arguments before making it. The three entries that work on an
 * image share two rules: the model must cover the given size, and cbMap must be the model's own
 * map.
 */
#include "catalogue/codebook.h"

#include "cpu/codebook/model.h"
#include "dispatch/call.h"

using namespace orx;

namespace {

// The length of a frame row in bytes, not pixels. With the three channels that the condition texts
// name, 640 pixels make 1920 bytes.
uint64_t frameRowBytes(uint32_t width) { return rowBytes<uint8_t>(width, codebook::kChannels); }

// The map that the model's lists hang from, and no other: the frame's pixels select its entries.
constexpr const char* kOwnMapText = "cbMap == cbmodel->cbMap";

// Used for frames and masks alike, so the caller gives the row length: frameRowBytes for a frame,
// the plain width for a mask. A frame row of 644 * 3 = 1932 bytes fails, since 1932 % 8 is 4.
bool suitsAccelerator(const uint8_t* image, uint64_t row, uint32_t stride) {
  return aligned<16>(image) && stride >= row && row % 8 == 0 && stride % 8 == 0;
}

}  // namespace

orxBGCodeWord** orxCreateBGCodeBookModel(uint32_t srcWidth, uint32_t srcHeight, orxBGCodeBookModel** cbmodel) {
  Call<slot::CreateBGCodeBookModel> call(__func__);
  call.acceleratorNeeds(srcWidth % 8 == 0);
  call.trace();
  // A null cbmodel gives nullptr without reaching the kernel, as there would be nowhere to store
  // the model.
  return cbmodel ? call(srcWidth, srcHeight, cbmodel) : nullptr;
}

void orxConfigBGCodeBookModel(orxBGCodeBookModel* cbmodel, const uint8_t* learnBounds, const uint8_t* minMargins,
                              const uint8_t* maxMargins) {
  Call<slot::ConfigBGCodeBookModel> call(__func__);
  call.trace();
  // Just the model is required; the three arrays are passed on as given.
  ORX_REQUIRE(cbmodel);
  call(cbmodel, learnBounds, minMargins, maxMargins);
}

void orxBGCodeBookUpdateu8(orxBGCodeBookModel* cbmodel, const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                           uint32_t srcStride, const uint8_t* updateMask, uint32_t updateMaskStride,
                           orxBGCodeWord** cbMap, uint32_t* updateTime) {
  const uint64_t row = frameRowBytes(srcWidth);
  defaultStride(srcStride, row);
  defaultStride(updateMaskStride, srcWidth);
  Call<slot::BGCodeBookUpdateu8> call(__func__);
  // The mask is optional, yet its stride still counts here when the mask is null.
  call.acceleratorNeeds(suitsAccelerator(src, row, srcStride) &&
                        suitsAccelerator(updateMask, srcWidth, updateMaskStride));
  call.trace();
  // This has to come before the next two checks, which read through cbmodel.
  ORX_REQUIRE_AS("cbmodel && src && cbMap && srcStride >= srcWidth*3", cbmodel && src && cbMap && srcStride >= row);
  // Without a mask its stride has no meaning, so it is compared with the width only when a mask is
  // given.
  ORX_REQUIRE(cbmodel->covers(srcWidth, srcHeight) && (!updateMask || updateMaskStride >= srcWidth));
  ORX_REQUIRE_AS(kOwnMapText, cbMap == cbmodel->cbMap);
  call(cbmodel, src, srcWidth, srcHeight, srcStride, updateMask, updateMaskStride, cbMap, updateTime);
}

void orxBGCodeBookDiffu8(const orxBGCodeBookModel* cbmodel, const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                         uint32_t srcStride, uint8_t* fgMask, uint32_t fgMaskStride, orxBGCodeWord** cbMap,
                         uint32_t* numFg) {
  const uint64_t row = frameRowBytes(srcWidth);
  defaultStride(srcStride, row);
  defaultStride(fgMaskStride, srcWidth);
  Call<slot::BGCodeBookDiffu8> call(__func__);
  call.acceleratorNeeds(suitsAccelerator(src, row, srcStride) && suitsAccelerator(fgMask, srcWidth, fgMaskStride));
  call.trace();
  // Unlike the mask of an update, fgMask is required: it is an output here.
  ORX_REQUIRE_AS("cbmodel && src && fgMask && cbMap && srcStride >= srcWidth*3",
                 cbmodel && src && fgMask && cbMap && srcStride >= row);
  ORX_REQUIRE(cbmodel->covers(srcWidth, srcHeight) && fgMaskStride >= srcWidth);
  ORX_REQUIRE_AS(kOwnMapText, cbMap == cbmodel->cbMap);
  call(cbmodel, src, srcWidth, srcHeight, srcStride, fgMask, fgMaskStride, cbMap, numFg);
}

void orxBGCodeBookClearStaleu8(orxBGCodeBookModel* cbmodel, int32_t staleThresh, const uint8_t* fgMask,
                               uint32_t srcWidth, uint32_t srcHeight, uint32_t fgMaskStride, orxBGCodeWord** cbMap) {
  defaultStride(fgMaskStride, srcWidth);
  Call<slot::BGCodeBookClearStaleu8> call(__func__);
  call.acceleratorNeeds(suitsAccelerator(fgMask, srcWidth, fgMaskStride));
  call.trace();
  // No frame is passed, so the mask alone gives the stride to check. staleThresh goes on
  // unchecked.
  ORX_REQUIRE(cbmodel && fgMask && cbMap);
  ORX_REQUIRE(cbmodel->covers(srcWidth, srcHeight) && fgMaskStride >= srcWidth);
  ORX_REQUIRE_AS(kOwnMapText, cbMap == cbmodel->cbMap);
  call(cbmodel, staleThresh, fgMask, srcWidth, srcHeight, fgMaskStride, cbMap);
}

void orxReleaseBGCodeBookModel(orxBGCodeBookModel** cbmodel) {
  Call<slot::ReleaseBGCodeBookModel> call(__func__);
  call.trace();
  // Only the outer pointer is tested; whether *cbmodel is null is left to the kernel.
  ORX_REQUIRE(cbmodel);
  call(cbmodel);
}
