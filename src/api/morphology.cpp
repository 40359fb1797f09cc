/*
 * Public entries for dilating and eroding 8-bit images, each a thin wrapper over one of the three
 * templates in the unnamed namespace. A template builds a Call for its slot, states which calls
 * suit the DSP or the GPU where it has such a rule, traces, checks the arguments and only then
 * invokes the Call. Tracing comes before the checks, so refused calls are traced as well. The void
 * entries report bad arguments as a failed assertion, while the others return ORVIX_BAD_ARGUMENT.
 * Entries hand down their own __func__, because inside a template it would give the template's
 * name.
 */
#include "catalogue/morphology.h"

#include "api/column_rules.h"
#include "api/image_arguments.h"
#include "dispatch/call.h"

using namespace orx;

namespace {

bool suitsDsp3x3(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, const uint8_t* dst,
                 uint32_t dstStride) {
  // No full 3x3 window fits into fewer than 3 rows, so such an image is ruled out before its
  // addresses and strides are looked at.
  return height >= 3 && suitsDspWords(src, srcStride, dst, dstStride, width, height);
}

// The slot picks the rule at compile time. Dilation asks only for an even width and height, so
// 640x481 does not suit it; erosion is judged by addresses, strides and width, and its height
// plays no part.
template <class Slot>
bool suitsGpu3x3(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, const uint8_t* dst,
                 uint32_t dstStride) {
  if constexpr (std::is_same_v<Slot, slot::FilterDilate3x3u8>) {
    return multipleOf<2>(width, height);
  } else {
    return suitsWideLoads(src, srcStride, dst, dstStride, width);
  }
}

// The conditions are the same for packed and for strided images; their text is not.
constexpr char kPackedConditions[] = "src && width && height && dst";
// Only the text of the report; the test itself is written out in filter3x3, so a change to one has
// to be made in the other.
constexpr char kStridedConditions[] =
    "src && srcWidth && srcHeight && (srcStride >= srcWidth) && dst && (dstStride >= srcWidth)";

template <class Slot>
void filter3x3(const char* entry, const char* conditions, const uint8_t* src, uint32_t width, uint32_t height,
               uint32_t srcStride, uint8_t* dst, uint32_t dstStride) {
  // The defaults go in first, so that the column rules, the check and the call work with the same
  // row lengths.
  defaultStride(srcStride, width);
  defaultStride(dstStride, width);
  Call<Slot> call(entry);
  call.dspNeeds(suitsDsp3x3(src, width, height, srcStride, dst, dstStride));
  call.gpuNeeds(suitsGpu3x3<Slot>(src, width, height, srcStride, dst, dstStride));
  call.trace();
  // A packed image arrives with both strides equal to its width, so the two stride comparisons
  // hold by themselves and the shorter text still describes the test.
  ORX_REQUIRE_AS(conditions, src && dst && width && height && srcStride >= width && dstStride >= width);
  call(src, width, height, srcStride, dst, dstStride);
}

template <class Slot>
orxStatus filter3x3WithBorder(const char* entry, const uint8_t* src, uint32_t width, uint32_t height,
                              uint32_t srcStride, uint8_t* dst, uint32_t dstStride, orxBorderType borderType,
                              uint8_t borderValue) {
  defaultStride(srcStride, width);
  defaultStride(dstStride, width);
  Call<Slot> call(entry);
  call.dspNeeds(suitsDsp3x3(src, width, height, srcStride, dst, dstStride));
  call.trace();
  // The border type comes from the caller and can hold a number outside the enumeration, so it is
  // tested before it reaches the implementation.
  if (!src || !dst || !width || !height || !isBorderType(borderType)) return ORVIX_BAD_ARGUMENT;
  return call(src, width, height, srcStride, dst, dstStride, borderType, borderValue);
}

template <class Slot>
orxStatus filterNxN(const char* entry, const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                    uint32_t N, uint8_t* dst, uint32_t dstStride) {
  Call<Slot> call(entry);
  call.trace();
  // Source and destination are held to the same width and height, since the filter keeps the image
  // size; only the strides may differ.
  if (!acceptImage(src, width, height, srcStride) || !acceptImage(dst, width, height, dstStride)) {
    return ORVIX_BAD_ARGUMENT;
  }
  return call(src, width, height, srcStride, N, dst, dstStride);
}

}  // namespace

// ---- Dilation ----

void orxFilterDilate3x3u8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  // Packed rows follow each other without a gap, so the width serves as both strides and the
  // strided slot can be shared.
  filter3x3<slot::FilterDilate3x3u8>(__func__, kPackedConditions, src, width, height, width, dst, width);
}

void orxFilterDilate3x3u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             uint8_t* dst, uint32_t dstStride) {
  filter3x3<slot::FilterDilate3x3u8>(__func__, kStridedConditions, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

orxStatus orxFilterDilate3x3u8_v3(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  uint8_t* dst, uint32_t dstStride, orxBorderType borderType, uint8_t borderValue) {
  return filter3x3WithBorder<slot::FilterDilate3x3u8_v3>(__func__, src, srcWidth, srcHeight, srcStride, dst, dstStride,
                                                         borderType, borderValue);
}

orxStatus orxFilterDilateNxNu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                               uint32_t N, uint8_t* dst, uint32_t dstStride) {
  return filterNxN<slot::FilterDilateNxNu8>(__func__, src, srcWidth, srcHeight, srcStride, N, dst, dstStride);
}

// ---- Erosion ----

void orxFilterErode3x3u8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  filter3x3<slot::FilterErode3x3u8>(__func__, kPackedConditions, src, width, height, width, dst, width);
}

void orxFilterErode3x3u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                            uint32_t dstStride) {
  filter3x3<slot::FilterErode3x3u8>(__func__, kStridedConditions, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

orxStatus orxFilterErode3x3u8_v3(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 uint8_t* dst, uint32_t dstStride, orxBorderType borderType, uint8_t borderValue) {
  return filter3x3WithBorder<slot::FilterErode3x3u8_v3>(__func__, src, srcWidth, srcHeight, srcStride, dst, dstStride,
                                                        borderType, borderValue);
}

orxStatus orxFilterErodeNxNu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint32_t N,
                              uint8_t* dst, uint32_t dstStride) {
  return filterNxN<slot::FilterErodeNxNu8>(__func__, src, srcWidth, srcHeight, srcStride, N, dst, dstStride);
}
