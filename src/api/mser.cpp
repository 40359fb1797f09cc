/*
 * Public entries that create a region detector handle, run it over an 8-bit image and release it.
 * A handle comes from one of the two Init entries, is passed to any number of runs and ends in
 * orxMserRelease. Runs and release tie the Call to the handle before tracing, because the choice
 * between CPU and accelerator must agree with the one made at creation. The eight runs differ only
 * in slot, result type and output buffers, so they share one variadic template that checks every
 * buffer by overload. The entries themselves only put their arguments into the order their slot
 * expects.
 */
#include "catalogue/mser.h"

#include "dispatch/call.h"

using namespace orx;

namespace {

// Creates a handle through the given slot. The handle pointer stands before the pack because a
// parameter pack can be deduced only at the end of the list, yet the slot receives it last.
template <class Slot, class... Arguments>
int32_t makeHandle(const char* entry, void** handle, Arguments... arguments) {
  // The Call can be const because creation states no column rule that would change it.
  const Call<Slot> call(entry);
  call.trace();
  // Without a place to store the handle nothing is created, and the caller gets 0 instead of the
  // slot's result.
  return handle ? call(arguments..., handle) : 0;
}

// Conditions on the buffers among a run's arguments; plain values pass them.
bool isGiven(const void* buffer) { return buffer != nullptr; }
// Overload resolution sorts the arguments: a pointer of whatever type converts to const void* and
// is tested, while a uint32_t matches exactly and passes. A count of 0, such as maxContours, is
// therefore not taken for a missing buffer.
bool isGiven(uint32_t) { return true; }
// The same split for the DSP rule: buffers must lie on 8-byte boundaries, counts do not matter.
bool suitsDsp(const void* buffer) { return aligned<8>(buffer); }
bool suitsDsp(uint32_t) { return true; }

// The frame of all eight runs. Those without a result report a null pointer with the text `conditions`.
template <class Slot, class... Rest>
auto findRegions(const char* entry, const char* conditions, void* handle, const uint8_t* src, uint32_t width,
                 uint32_t height, uint32_t stride, Rest... rest) {
  // Has to come before the DSP rule, which would otherwise judge the caller's 0 instead of the
  // real row length: a packed image 642 wide has a stride of 642, and 642 % 8 = 2 keeps it off the
  // DSP.
  defaultStride(stride, width);
  Call<Slot> call(entry);
  using Result = decltype(call(handle, src, width, height, stride, rest...));
  // The fold tests each remaining argument, so one output buffer at an address such as 0x1004 is
  // enough to rule the DSP out for the whole run.
  call.dspNeeds(stride % 8 == 0 && suitsDsp(src) && (suitsDsp(rest) && ...));
  call.followHandle(HandleKind::kMser, handle);  // Only the side that made a handle can use it.
  call.trace();
  // The handle and the source are named parameters outside the pack, so they need their own tests
  // beside the fold.
  if (!handle || !src || !(isGiven(rest) && ...)) {
    // Only the two void runs pass a text. The others pass nullptr and tell the caller through
    // their result alone.
    if (conditions) call.logAssertion(conditions);
    // Value-initialization gives 0 for the int32_t runs and is also valid for void, so one
    // statement serves both kinds. Result comes from decltype, which does not evaluate the call it
    // names.
    return Result();
  }
  return call(handle, src, width, height, stride, rest...);
}

}  // namespace

int32_t orxMserInit(uint32_t width, uint32_t height, uint32_t delta, uint32_t minSize, uint32_t maxSize, float maxVar,
                    float minDiv, void** mserHandle) {
  return makeHandle<slot::MserInit>(__func__, mserHandle, width, height, delta, minSize, maxSize, maxVar, minDiv);
}

int32_t orxMserNN8Init(uint32_t width, uint32_t height, uint32_t delta, uint32_t minSize, uint32_t maxSize,
                       float maxVar, float minDiv, void** mserHandle) {
  return makeHandle<slot::MserNN8Init>(__func__, mserHandle, width, height, delta, minSize, maxSize, maxVar, minDiv);
}

// The handle is followed before it is tested, so followHandle also receives a null one; the
// requirement then stops it before the slot is called.
void orxMserRelease(void* mserHandle) {
  Call<slot::MserRelease> call(__func__);
  call.followHandle(HandleKind::kMser, mserHandle);
  call.trace();
  ORX_REQUIRE(mserHandle);
  call(mserHandle);
}

void orxMseru8(void* mserHandle, const uint8_t* srcPtr, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
               uint32_t maxContours, uint32_t* numContours, uint32_t* numPointsInContour, uint32_t pointsArraySize,
               uint32_t* pointsArray) {
  // The text has to name every pointer the run receives, because findRegions tests them all but
  // reports only this string.
  constexpr char kConditions[] = "mserHandle && srcPtr && numContours && numPointsInContour && pointsArray";
  findRegions<slot::Mseru8>(__func__, kConditions, mserHandle, srcPtr, srcWidth, srcHeight, srcStride, maxContours,
                            numContours, numPointsInContour, pointsArraySize, pointsArray);
}

// Here pointsArray comes before its size, the reverse of orxMseru8. The order must be kept down to
// the slot, as must that of the neighbouring uint32_t pointers: the compiler would accept two of
// those swapped.
void orxMserExtu8(void* mserHandle, const uint8_t* srcPtr, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                  uint32_t maxContours, uint32_t* numContours, uint32_t* numPointsInContour, uint32_t* pointsArray,
                  uint32_t pointsArraySize, uint32_t* contourVariation, int32_t* contourPolarity,
                  uint32_t* contourNodeId, uint32_t* contourNodeCounter) {
  constexpr char kConditions[] =
      "mserHandle && srcPtr && numContours && numPointsInContour && pointsArray && contourVariation && contourPolarity && contourNodeId && contourNodeCounter";
  findRegions<slot::MserExtu8>(__func__, kConditions, mserHandle, srcPtr, srcWidth, srcHeight, srcStride, maxContours,
                               numContours, numPointsInContour, pointsArray, pointsArraySize, contourVariation,
                               contourPolarity, contourNodeId, contourNodeCounter);
}

// Unlike orxMseru8, this run returns a status, adds recArray and writes its points as 16-bit
// values, so the buffers of the two are not interchangeable.
int32_t orxMseru8_v2(void* mserHandle, const uint8_t* srcPtr, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                     uint32_t maxContours, uint32_t* numContours, uint16_t* recArray, uint32_t* numPointsInContour,
                     uint32_t pointsArraySize, uint16_t* pointsArray) {
  return findRegions<slot::Mseru8_v2>(__func__, nullptr, mserHandle, srcPtr, srcWidth, srcHeight, srcStride,
                                      maxContours, numContours, recArray, numPointsInContour, pointsArraySize,
                                      pointsArray);
}

int32_t orxMserNN8u8(void* mserHandle, const uint8_t* srcPtr, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                     uint32_t maxContours, uint32_t* numContours, uint16_t* recArray, uint32_t* numPointsInContour,
                     uint32_t pointsArraySize, uint16_t* pointsArray) {
  return findRegions<slot::MserNN8u8>(__func__, nullptr, mserHandle, srcPtr, srcWidth, srcHeight, srcStride,
                                      maxContours, numContours, recArray, numPointsInContour, pointsArraySize,
                                      pointsArray);
}

// The polarity is written as int8_t here but as int32_t in orxMserExtu8, so a buffer laid out for
// one cannot be read as the other.
int32_t orxMserExtu8_v2(void* mserHandle, const uint8_t* srcPtr, uint32_t srcWidth, uint32_t srcHeight,
                        uint32_t srcStride, uint32_t maxContours, uint32_t* numContours, uint16_t* recArray,
                        uint32_t* numPointsInContour, uint32_t pointsArraySize, uint16_t* pointsArray,
                        uint32_t* contourVariation, int8_t* contourPolarity, uint32_t* contourNodeId,
                        uint32_t* contourNodeCounter) {
  return findRegions<slot::MserExtu8_v2>(__func__, nullptr, mserHandle, srcPtr, srcWidth, srcHeight, srcStride,
                                         maxContours, numContours, recArray, numPointsInContour, pointsArraySize,
                                         pointsArray, contourVariation, contourPolarity, contourNodeId,
                                         contourNodeCounter);
}

int32_t orxMserExtNN8u8(void* mserHandle, const uint8_t* srcPtr, uint32_t srcWidth, uint32_t srcHeight,
                        uint32_t srcStride, uint32_t maxContours, uint32_t* numContours, uint16_t* recArray,
                        uint32_t* numPointsInContour, uint32_t pointsArraySize, uint16_t* pointsArray,
                        uint32_t* contourVariation, int8_t* contourPolarity, uint32_t* contourNodeId,
                        uint32_t* contourNodeCounter) {
  return findRegions<slot::MserExtNN8u8>(__func__, nullptr, mserHandle, srcPtr, srcWidth, srcHeight, srcStride,
                                         maxContours, numContours, recArray, numPointsInContour, pointsArraySize,
                                         pointsArray, contourVariation, contourPolarity, contourNodeId,
                                         contourNodeCounter);
}

// Takes staPointsInPath ahead of numPointsInContour. Both are uint32_t pointers, so only their
// position tells them apart.
int32_t orxMserExtu8_v3(void* mserHandle, const uint8_t* srcPtr, uint32_t srcWidth, uint32_t srcHeight,
                        uint32_t srcStride, uint32_t maxContours, uint32_t* numContours, uint16_t* recArray,
                        uint32_t* staPointsInPath, uint32_t* numPointsInContour, uint32_t pathArraySize,
                        uint16_t* pathArray, uint32_t* contourVariation, int8_t* contourPolarity,
                        uint32_t* contourNodeId, uint32_t* contourNodeCounter) {
  return findRegions<slot::MserExtu8_v3>(__func__, nullptr, mserHandle, srcPtr, srcWidth, srcHeight, srcStride,
                                         maxContours, numContours, recArray, staPointsInPath, numPointsInContour,
                                         pathArraySize, pathArray, contourVariation, contourPolarity, contourNodeId,
                                         contourNodeCounter);
}

// Fills two sets of outputs, Minus and Plus, in one run. Both share a single maxContours and a
// single pointsArraySize, so each set needs buffers of the full size. No polarity buffer is taken,
// and the point arrays lead the list instead of following the contours.
int32_t orxMserSplitExtu8(void* mserHandle, const uint8_t* srcPtr, uint32_t srcWidth, uint32_t srcHeight,
                          uint32_t srcStride, uint32_t pointsArraySize, uint16_t* pointsArrayMinus,
                          uint16_t* pointsArrayPlus, uint32_t maxContours, uint32_t* numContoursMinus,
                          uint32_t* numPointsInContourMinus, uint16_t* recArrayMinus, uint32_t* contourVariationMinus,
                          uint32_t* contourNodeIdMinus, uint32_t* contourNodeCounterMinus, uint32_t* numContoursPlus,
                          uint32_t* numPointsInContourPlus, uint16_t* recArrayPlus, uint32_t* contourVariationPlus,
                          uint32_t* contourNodeIdPlus, uint32_t* contourNodeCounterPlus) {
  return findRegions<slot::MserSplitExtu8>(
      __func__, nullptr, mserHandle, srcPtr, srcWidth, srcHeight, srcStride, pointsArraySize, pointsArrayMinus,
      pointsArrayPlus, maxContours, numContoursMinus, numPointsInContourMinus, recArrayMinus, contourVariationMinus,
      contourNodeIdMinus, contourNodeCounterMinus, numContoursPlus, numPointsInContourPlus, recArrayPlus,
      contourVariationPlus, contourNodeIdPlus, contourNodeCounterPlus);
}
