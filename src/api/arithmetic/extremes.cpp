/*
 * Entries that find the smallest and largest value of an image and where they occur. All of them
 * go through `findExtremes`, which traces the call, checks the image and the result arguments in
 * one condition, and returns either `ORVIX_BAD_ARGUMENT` or the status of the implementation. The
 * plain entries take one pointer per result. The `_v2` entries also take count pointers and
 * capacities for the locations. Apart from the slot, the entries differ in pixel type and in
 * whether the width is limited.
 */
#include "api/image_arguments.h"
#include "catalogue/arithmetic.h"

using namespace orx;

namespace {

// Widest image `orxMinMaxLocu8` accepts: 4096 pixels pass and 4097 are refused. The other entries,
// `orxMinMaxLocu8_v2` among them, do not use it.
constexpr uint32_t kMaxWidthU8 = 4096;

// `results` are output pointers and capacities, none of which may be 0.
template <class Slot, uint32_t kMaxWidth = UINT32_MAX, class T, class... Results>
orxStatus findExtremes(const char* entry, const T* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                       Results... results) {
  // Slot and the optional width limit are given explicitly, while T and the results are deduced.
  // The pack lets one body serve six result arguments in the plain entries and ten in the `_v2`
  // ones.
  Call<Slot> call(entry);
  // Stands before the check so that refused calls are traced as well.
  call.trace();
  // The fold applies `!` to each result in turn and stops at the first that is null or zero, so
  // pointers and capacities share one test. With the default limit of UINT32_MAX the width
  // comparison can never be true, which leaves such entries without a limit.
  if (!acceptImage(src, srcWidth, srcHeight, srcStride) || srcWidth > kMaxWidth || (!results || ...)) {
    return ORVIX_BAD_ARGUMENT;
  }
  // The results are forwarded unchanged and in the order given, so the order in each entry must
  // match that of its slot.
  return call(src, srcWidth, srcHeight, srcStride, results...);
}

}  // namespace

orxStatus orxMinMaxLocu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* minVal,
                         uint8_t* maxVal, uint32_t* minLocX, uint32_t* minLocY, uint32_t* maxLocX, uint32_t* maxLocY) {
  // The only entry that passes a limit. All six pointers are required, so a caller who wants just
  // the minimum must still supply storage for the maximum and its location.
  return findExtremes<slot::MinMaxLocu8, kMaxWidthU8>(__func__, src, srcWidth, srcHeight, srcStride, minVal, maxVal,
                                                      minLocX, minLocY, maxLocX, maxLocY);
}

orxStatus orxMinMaxLocu16(const uint16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                          uint16_t* minVal, uint16_t* maxVal, uint32_t* minLocX, uint32_t* minLocY, uint32_t* maxLocX,
                          uint32_t* maxLocY) {
  // Without a second template argument the width limit stays at UINT32_MAX, so this entry takes
  // images wider than the 4096 pixels allowed for bytes.
  return findExtremes<slot::MinMaxLocu16>(__func__, src, srcWidth, srcHeight, srcStride, minVal, maxVal, minLocX,
                                          minLocY, maxLocX, maxLocY);
}

orxStatus orxMinMaxLocs16(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                          int16_t* minVal, int16_t* maxVal, uint32_t* minLocX, uint32_t* minLocY, uint32_t* maxLocX,
                          uint32_t* maxLocY) {
  return findExtremes<slot::MinMaxLocs16>(__func__, src, srcWidth, srcHeight, srcStride, minVal, maxVal, minLocX,
                                          minLocY, maxLocX, maxLocY);
}

orxStatus orxMinMaxLocu32(const uint32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                          uint32_t* minVal, uint32_t* maxVal, uint32_t* minLocX, uint32_t* minLocY, uint32_t* maxLocX,
                          uint32_t* maxLocY) {
  // The pixel type equals the type of the coordinates here, so `minVal` and `minLocX` are both
  // uint32_t pointers. The compiler would not notice if they were swapped, as it could for the
  // other pixel types.
  return findExtremes<slot::MinMaxLocu32>(__func__, src, srcWidth, srcHeight, srcStride, minVal, maxVal, minLocX,
                                          minLocY, maxLocX, maxLocY);
}

orxStatus orxMinMaxLocs32(const int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                          int32_t* minVal, int32_t* maxVal, uint32_t* minLocX, uint32_t* minLocY, uint32_t* maxLocX,
                          uint32_t* maxLocY) {
  return findExtremes<slot::MinMaxLocs32>(__func__, src, srcWidth, srcHeight, srcStride, minVal, maxVal, minLocX,
                                          minLocY, maxLocX, maxLocY);
}

orxStatus orxMinMaxLocf32(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float* minVal,
                          float* maxVal, uint32_t* minLocX, uint32_t* minLocY, uint32_t* maxLocX, uint32_t* maxLocY) {
  return findExtremes<slot::MinMaxLocf32>(__func__, src, srcWidth, srcHeight, srcStride, minVal, maxVal, minLocX,
                                          minLocY, maxLocX, maxLocY);
}

orxStatus orxMinMaxLocu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                            uint8_t* minVal, uint8_t* maxVal, uint32_t* minLocX, uint32_t* minLocY, uint32_t* maxLocX,
                            uint32_t* maxLocY, uint32_t* minLocCount, uint32_t* maxLocCount, uint32_t minLocCapacity,
                            uint32_t maxLocCapacity) {
  // Eight pointers and two capacities make up the results. A capacity of 0 is refused like a null
  // pointer, so each location list needs room for at least one entry, even if the caller cares
  // about only one of the two extremes.
  return findExtremes<slot::MinMaxLocu8_v2>(__func__, src, srcWidth, srcHeight, srcStride, minVal, maxVal, minLocX,
                                            minLocY, maxLocX, maxLocY, minLocCount, maxLocCount, minLocCapacity,
                                            maxLocCapacity);
}

orxStatus orxMinMaxLocu16_v2(const uint16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             uint16_t* minVal, uint16_t* maxVal, uint32_t* minLocX, uint32_t* minLocY,
                             uint32_t* maxLocX, uint32_t* maxLocY, uint32_t* minLocCount, uint32_t* maxLocCount,
                             uint32_t minLocCapacity, uint32_t maxLocCapacity) {
  return findExtremes<slot::MinMaxLocu16_v2>(__func__, src, srcWidth, srcHeight, srcStride, minVal, maxVal, minLocX,
                                             minLocY, maxLocX, maxLocY, minLocCount, maxLocCount, minLocCapacity,
                                             maxLocCapacity);
}

orxStatus orxMinMaxLocs16_v2(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             int16_t* minVal, int16_t* maxVal, uint32_t* minLocX, uint32_t* minLocY, uint32_t* maxLocX,
                             uint32_t* maxLocY, uint32_t* minLocCount, uint32_t* maxLocCount, uint32_t minLocCapacity,
                             uint32_t maxLocCapacity) {
  return findExtremes<slot::MinMaxLocs16_v2>(__func__, src, srcWidth, srcHeight, srcStride, minVal, maxVal, minLocX,
                                             minLocY, maxLocX, maxLocY, minLocCount, maxLocCount, minLocCapacity,
                                             maxLocCapacity);
}

orxStatus orxMinMaxLocu32_v2(const uint32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             uint32_t* minVal, uint32_t* maxVal, uint32_t* minLocX, uint32_t* minLocY,
                             uint32_t* maxLocX, uint32_t* maxLocY, uint32_t* minLocCount, uint32_t* maxLocCount,
                             uint32_t minLocCapacity, uint32_t maxLocCapacity) {
  // All ten results are uint32_t or pointers to it, so the order alone separates values,
  // coordinates and counts. The capacities come last, minimum before maximum.
  return findExtremes<slot::MinMaxLocu32_v2>(__func__, src, srcWidth, srcHeight, srcStride, minVal, maxVal, minLocX,
                                             minLocY, maxLocX, maxLocY, minLocCount, maxLocCount, minLocCapacity,
                                             maxLocCapacity);
}

orxStatus orxMinMaxLocs32_v2(const int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             int32_t* minVal, int32_t* maxVal, uint32_t* minLocX, uint32_t* minLocY, uint32_t* maxLocX,
                             uint32_t* maxLocY, uint32_t* minLocCount, uint32_t* maxLocCount, uint32_t minLocCapacity,
                             uint32_t maxLocCapacity) {
  return findExtremes<slot::MinMaxLocs32_v2>(__func__, src, srcWidth, srcHeight, srcStride, minVal, maxVal, minLocX,
                                             minLocY, maxLocX, maxLocY, minLocCount, maxLocCount, minLocCapacity,
                                             maxLocCapacity);
}

orxStatus orxMinMaxLocf32_v2(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float* minVal,
                             float* maxVal, uint32_t* minLocX, uint32_t* minLocY, uint32_t* maxLocX, uint32_t* maxLocY,
                             uint32_t* minLocCount, uint32_t* maxLocCount, uint32_t minLocCapacity,
                             uint32_t maxLocCapacity) {
  // Same argument order as the integer `_v2` entries. The checks look only at the image's shape
  // and the result arguments, never at pixel values, so a NaN in the image reaches the
  // implementation.
  return findExtremes<slot::MinMaxLocf32_v2>(__func__, src, srcWidth, srcHeight, srcStride, minVal, maxVal, minLocX,
                                             minLocY, maxLocX, maxLocY, minLocCount, maxLocCount, minLocCapacity,
                                             maxLocCapacity);
}
