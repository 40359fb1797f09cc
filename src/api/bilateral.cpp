/*
 * Checks the arguments of the bilateral filters and passes them to the Call of the matching slot.
 * The entries without sigmas return nothing and assert their conditions. Those with sigmas answer
 * ORVIX_BAD_ARGUMENT for refused arguments and otherwise the status of the call. In both groups
 * the strides get their defaults before they are compared with the width, and kSide sets the
 * smallest image accepted.
 */
#include "catalogue/bilateral.h"

#include "dispatch/call.h"

using namespace orx;

namespace {

// With kSide 5 an image of 5 by 5 passes and one 4 pixels wide fails, which the text writes as
// srcWidth > 4. The entry supplies the text and kSide separately, so a change to one needs the
// matching change to the other.
template <class Slot, uint32_t kSide>
void filterWithTables(const char* entry, const char* conditions, const uint8_t* src, uint32_t width, uint32_t height,
                      uint32_t srcStride, uint8_t* dst, uint32_t dstStride) {
  defaultStride(srcStride, width);
  defaultStride(dstStride, width);
  Call<Slot> call(entry);
  // The number of pixels is the one condition set here; neither alignment nor a multiple of the
  // stride is asked for.
  call.dspNeeds(width * height >= kDspMinPixelsU8);
  call.trace();
  ORX_REQUIRE_AS(conditions,
                 src && dst && width >= kSide && height >= kSide && srcStride >= width && dstStride >= width);
  call(src, width, height, srcStride, dst, dstStride);
}

// Problems are reported through the return value, so no condition text is passed in. Unlike
// filterWithTables, this sets no accelerator conditions.
template <class Slot, uint32_t kSide>
orxStatus filterWithSigmas(const char* entry, const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                           uint8_t* dst, uint32_t dstStride, float sigmaColor, float sigmaSpace) {
  // For this slot alone a dstStride below the width is let through. With a width of 100 and a
  // dstStride of 60, the second output row begins at byte 60, inside the first. A dstStride of 0
  // has already been given its default by the time it is tested.
  constexpr bool kRowsMayOverlap = std::is_same_v<Slot, slot::BilateralFilterRecursiveu8>;
  defaultStride(srcStride, width);
  defaultStride(dstStride, width);
  Call<Slot> call(entry);
  call.trace();
  // kSide is at least 1 in each use, so a width or height of 0 is refused here without a test of
  // its own.
  if (!src || !dst || width < kSide || height < kSide) return ORVIX_BAD_ARGUMENT;
  // The exception covers the output alone: srcStride must hold a full row for every slot.
  if (srcStride < width || (dstStride < width && !kRowsMayOverlap)) return ORVIX_BAD_ARGUMENT;
  // The test is a negated "greater than" because a comparison with NaN is false; sigmaColor <= 0
  // would let NaN through.
  if (!(sigmaColor > 0 && sigmaSpace > 0)) return ORVIX_BAD_ARGUMENT;  // NaN fails too.
  return call(src, width, height, srcStride, dst, dstStride, sigmaColor, sigmaSpace);
}

}  // namespace

void orxBilateralFilter5x5u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             uint8_t* dst, uint32_t dstStride) {
  // The text names srcWidth and srcHeight twice, but the second mention, above 4, already implies
  // the first, so the check compares each of them just once with kSide.
  constexpr const char* kConditions =
      "src && dst && srcWidth && srcHeight && (srcStride >=srcWidth) && (dstStride >=srcWidth) && srcWidth > 4 && srcHeight > 4";
  filterWithTables<slot::BilateralFilter5x5u8, 5>(__func__, kConditions, src, srcWidth, srcHeight, srcStride, dst,
                                                  dstStride);
}

void orxBilateralFilter7x7u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             uint8_t* dst, uint32_t dstStride) {
  constexpr const char* kConditions =
      "src && dst && srcWidth && srcHeight && (srcStride >=srcWidth) && (dstStride >=srcWidth) && srcWidth > 6 && srcHeight > 6";
  filterWithTables<slot::BilateralFilter7x7u8, 7>(__func__, kConditions, src, srcWidth, srcHeight, srcStride, dst,
                                                  dstStride);
}

void orxBilateralFilter9x9u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             uint8_t* dst, uint32_t dstStride) {
  constexpr const char* kConditions =
      "src && dst && srcWidth && srcHeight && (srcStride >=srcWidth) && (dstStride >=srcWidth) && srcWidth > 8 && srcHeight > 8";
  filterWithTables<slot::BilateralFilter9x9u8, 9>(__func__, kConditions, src, srcWidth, srcHeight, srcStride, dst,
                                                  dstStride);
}

orxStatus orxBilateralFilter5x5u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     uint8_t* dst, uint32_t dstStride, float sigmaColor, float sigmaSpace) {
  // The entries with sigmas have slots of their own, so a change to the kernel of
  // BilateralFilter5x5u8 does not reach this one.
  return filterWithSigmas<slot::BilateralFilter5x5u8_v2, 5>(__func__, src, srcWidth, srcHeight, srcStride, dst,
                                                            dstStride, sigmaColor, sigmaSpace);
}

orxStatus orxBilateralFilter7x7u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     uint8_t* dst, uint32_t dstStride, float sigmaColor, float sigmaSpace) {
  return filterWithSigmas<slot::BilateralFilter7x7u8_v2, 7>(__func__, src, srcWidth, srcHeight, srcStride, dst,
                                                            dstStride, sigmaColor, sigmaSpace);
}

orxStatus orxBilateralFilter9x9u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     uint8_t* dst, uint32_t dstStride, float sigmaColor, float sigmaSpace) {
  return filterWithSigmas<slot::BilateralFilter9x9u8_v2, 9>(__func__, src, srcWidth, srcHeight, srcStride, dst,
                                                            dstStride, sigmaColor, sigmaSpace);
}

orxStatus orxBilateralFilterRecursiveu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        uint8_t* dst, uint32_t dstStride, float sigmaColor, float sigmaSpace) {
  // A kSide of 1 asks for no more than an image that is not empty.
  return filterWithSigmas<slot::BilateralFilterRecursiveu8, 1>(__func__, src, srcWidth, srcHeight, srcStride, dst,
                                                               dstStride, sigmaColor, sigmaSpace);
}
