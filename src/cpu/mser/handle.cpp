/*
 * Builds and frees the handle that a run works in. Both init functions pass their parameters to
 * MSER_Initialize, which checks them and reserves the working memory of the two passes. handOver
 * then gives the finished handle to the caller, who owns it until orxMserReleaseFxpC. Until that
 * point an owning pointer holds it, so a failure on the way frees whatever was already reserved.
 */
#include "cpu/mser/handle.h"

#include <new>

#include "catalogue/mser.h"
#include "cpu/mser/mask.h"
#include "support/log.h"

namespace orx {

using namespace mser;

namespace {

// A multiple of the alignment, so a width within it also has a stride within it: 8159 rounds up to
// 8160.
constexpr uint32_t kMaxWidth = 255 * kRowAlignment;
constexpr uint32_t kMaxHeight = UINT16_MAX;  // Coordinates are delivered in 16 bits.

constexpr char kLimits[] =
    "( ( pHandle->nStride&(32-1)) == 0 ) && ( pHandle->nStride <= ((1<<8)-1)*32) && "
    "( 0<pHandle->nDelta && pHandle->nDelta<256) && ( pHandle->nMinSize < pHandle->nNumPixels) && "
    "( pHandle->nMaxSize > 1) && ( pHandle->nMinSize+1 < pHandle->nMaxSize) && ( pHandle->nMaxVar > 0) && "
    "( pHandle->nMinDiv < (1<<8))";

// The handle is built by placement new in aligned memory, so plain delete does not fit. The
// destructor runs first because it frees the buffers of the stores.
struct Destroy {
  void operator()(MSER_sHandle* handle) const {
    handle->~MSER_sHandle();
    orxMemAlignFree(handle);
  }
};
using OwnedHandle = std::unique_ptr<MSER_sHandle, Destroy>;

OwnedHandle refuse(const char* message) {
  ORX_LOG_ERROR("%s", message);
  return nullptr;
}

bool inRange(const Criteria& criteria, uint64_t interior) {
  // minSize is tested against the interior first, which keeps minSize + 1 from wrapping. A NaN
  // fails either float comparison.
  return criteria.delta > 0 && criteria.delta < kLevels && criteria.minSize < interior &&
         criteria.minSize + 1 < criteria.maxSize && criteria.maxVariation > 0 && criteria.minDiversity < kLevels;
}

OwnedHandle MSER_Initialize(uint32_t width, uint32_t height, const Criteria& criteria, Neighbourhood neighbourhood) {
  if (width <= 50) return refuse("ERROR: image width must be greater than 50 for MSER.\n");
  if (height <= 5) return refuse("ERROR: image height must be greater than 5 for MSER.\n");
  // The frame one pixel wide is never flooded. The size tests above keep the subtractions from
  // wrapping; 100 x 60 gives 98 * 58 = 5684.
  const uint64_t interior = uint64_t{width - 2} * (height - 2);
  ORX_CHECK_AS(kLimits, width <= kMaxWidth && height <= kMaxHeight && inRange(criteria, interior), nullptr);

  void* const memory = orxMemAlign(sizeof(MSER_sHandle), kRowAlignment);
  if (!memory) return refuse("ERROR: Cannot allocate MSER handle.\n");
  OwnedHandle handle(new (memory) MSER_sHandle());
  handle->maxWidth = width;
  handle->maxHeight = height;
  handle->neighbourhood = neighbourhood;
  handle->fullSizeCriteria = criteria;

  const size_t wordSize = neighbourhood == kEight ? sizeof(Mask<kEight>::Word) : sizeof(Mask<kFour>::Word);
  // Rows are padded to the stride: 100 x 60 with four neighbours takes 128 * 60 * 2 = 15360 bytes.
  const uint64_t maskBytes = sizeProduct(roundUp(width, kRowAlignment), height, wordSize);
  // The boundary needs one entry per interior pixel, plus the 0 under each of the kLevels stacks.
  for (Pass* pass : {&handle->plus, &handle->minus}) {
    // Every history record follows the completion of a pixel, so there are never more of them than pixels.
    if (!pass->mask.reserve(maskBytes) || !pass->pixels.reserve(interior) ||
        !pass->boundary.reserve(interior + kLevels) || !pass->history.reserve(interior)) {
      return refuse("ERROR: out of memory initializing MSER.\n");
    }
  }
  return handle;
}

// On failure `destination` is left unwritten.
int32_t handOver(OwnedHandle handle, void** destination) {
  if (!handle) {
    ORX_LOG_ERROR("%s", "Failed to initialize MSER handle!\n");
    return 0;
  }
  *destination = handle.release();
  return 1;
}

}  // namespace

int32_t orxMserInitFxpC(uint32_t width, uint32_t height, uint32_t delta, uint32_t minSize, uint32_t maxSize,
                        float maxVar, float minDiv, void** handle) {
  return handOver(MSER_Initialize(width, height, {saturate<int32_t>(delta), minSize, maxSize, maxVar, minDiv}, kFour),
                  handle);
}

int32_t orxMserNN8InitC(uint32_t width, uint32_t height, uint32_t delta, uint32_t minSize, uint32_t maxSize,
                        float maxVar, float minDiv, void** handle) {
  return handOver(MSER_Initialize(width, height, {saturate<int32_t>(delta), minSize, maxSize, maxVar, minDiv}, kEight),
                  handle);
}

void orxMserReleaseFxpC(void* handle) {
  if (handle) Destroy()(static_cast<MSER_sHandle*>(handle));
}

}  // namespace orx
