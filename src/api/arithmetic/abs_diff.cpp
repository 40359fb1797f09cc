/*
 * Entries for the absolute difference between two images, or between an image and one constant per
 * channel. Two templates do the shared work: one takes a second image, the other takes the
 * constants as a parameter pack and derives the channel count from its length. Both validate the
 * images into flags, tell the `Call` whether the arguments suit the DSP, trace, require the flags,
 * and only then run the implementation. The entries supply the slot, the assertion text and, for
 * two images, the size condition and the DSP alignment. Strides are in bytes, while widths are in
 * pixels.
 */
#include "api/image_arguments.h"
#include "catalogue/arithmetic.h"

using namespace orx;

// The assertion text for the given pointers, where a row has `srcWidth` times `factors` bytes.
#define ORX_CONDITIONS(pointers, factors) \
  pointers " && srcWidth && srcHeight && (srcStride >= srcWidth" factors ") && (dstStride >= srcWidth" factors ")"

namespace {

// Slot and alignment are given explicitly by the entry, and T is deduced from the pointers.
// `largeEnough` arrives already computed because the size condition differs between the element
// types. It affects only the DSP condition, so a small image is still processed.
template <class Slot, uint32_t kDspAlignment, class T>
void betweenImages(const char* entry, const char* conditions, bool largeEnough, const T* src1, const T* src2,
                   uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, T* dst, uint32_t dstStride) {
  // Both sources share one width, height and stride, so the shape is checked once with `src1` and
  // `src2` needs only a null check.
  const bool srcValid = acceptImage(src1, srcWidth, srcHeight, srcStride) && src2;
  const bool dstValid = acceptImage(dst, srcWidth, srcHeight, dstStride);
  Call<Slot> call(entry);
  // Pointers and strides must both be multiples of the alignment, since an aligned first row with
  // an odd stride would leave the later rows unaligned. With an alignment of 8, a stride of 644
  // fails because 644 = 80 * 8 + 4.
  call.dspNeeds(largeEnough && aligned<kDspAlignment>(src1, src2, dst) &&
                multipleOf<kDspAlignment>(srcStride, dstStride));
  call.trace();
  // The flags were computed before the trace but are enforced only here, so a call with bad
  // arguments is traced too. `conditions` is only the text that goes with the check, so it has to
  // be kept in step with the flags by hand.
  ORX_REQUIRE_AS(conditions, srcValid && dstValid);
  call(src1, src2, srcWidth, srcHeight, srcStride, dst, dstStride);
}

// `values` stands last because a pack can be deduced only at the end of the parameter list. The
// entries therefore pass their constants after `dstStride`, although their own signatures have
// them right after `src`.
template <class Slot, class T, class... Values>
void fromValues(const char* entry, const char* conditions, const T* src, uint32_t srcWidth, uint32_t srcHeight,
                uint32_t srcStride, T* dst, uint32_t dstStride, Values... values) {
  // One value per channel: three constants make this 3, and the row check and the element count
  // below follow from it. Passing one constant too few would silently describe a narrower image.
  constexpr uint32_t kChannels = sizeof...(Values);
  // Byte images need 8-byte alignment for the DSP, the 4-byte element types only 4.
  constexpr uint32_t kDspAlignment = sizeof(T) == 1 ? 8 : 4;
  constexpr uint32_t kDspMinElements = sizeof(T) == 1 ? kDspMinPixelsU8 : kDspMinPixels32;
  const bool srcValid = acceptImage(src, srcWidth, srcHeight, srcStride, kChannels);
  const bool dstValid = acceptImage(dst, srcWidth, srcHeight, dstStride, kChannels);
  Call<Slot> call(entry);
  // The threshold counts elements, not pixels: 100 x 50 pixels with three channels count as 15000.
  // Interleaved images thus reach it with fewer pixels than single-channel ones.
  call.dspNeeds(kChannels * srcWidth * srcHeight >= kDspMinElements && aligned<kDspAlignment>(src, dst) &&
                multipleOf<kDspAlignment>(srcStride, dstStride));
  call.trace();
  ORX_REQUIRE_AS(conditions, srcValid && dstValid);
  // The constants move back to their place after `src`, the order in which the slot is called.
  call(src, values..., srcWidth, srcHeight, srcStride, dst, dstStride);
}

}  // namespace

void orxAbsDiffu8(const uint8_t* src1, const uint8_t* src2, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                  uint8_t* dst, uint32_t dstStride) {
  // The width has its own minimum, so a tall image 16 pixels wide misses the DSP condition however
  // many pixels it has.
  betweenImages<slot::AbsDiffu8, 8>(__func__, ORX_CONDITIONS("src1 && src2 && dst", ""),
                                    srcWidth * srcHeight >= kDspMinPixelsU8 && srcWidth >= 32, src1, src2, srcWidth,
                                    srcHeight, srcStride, dst, dstStride);
}

void orxAbsDiffs32(const int32_t* src1, const int32_t* src2, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                   int32_t* dst, uint32_t dstStride) {
  betweenImages<slot::AbsDiffs32, 8>(__func__, ORX_CONDITIONS("src1 && src2 && dst", " * sizeof(int32_t)"),
                                     srcWidth * srcHeight >= kDspMinPixelsU8, src1, src2, srcWidth, srcHeight,
                                     srcStride, dst, dstStride);
}

void orxAbsDifff32(const float* src1, const float* src2, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                   float* dst, uint32_t dstStride) {
  // The factor 2 halves the pixel count needed to reach `kDspMinPixels32`. Four-byte alignment is
  // enough here, which is the natural alignment of a float.
  betweenImages<slot::AbsDifff32, 4>(__func__, ORX_CONDITIONS("src1 && src2 && dst", " * sizeof(float32_t)"),
                                     2 * srcWidth * srcHeight >= kDspMinPixels32, src1, src2, srcWidth, srcHeight,
                                     srcStride, dst, dstStride);
}

void orxAbsDiffVu8(const uint8_t* src, uint8_t value, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                   uint8_t* dst, uint32_t dstStride) {
  fromValues<slot::AbsDiffVu8>(__func__, ORX_CONDITIONS("src && dst", ""), src, srcWidth, srcHeight, srcStride, dst,
                               dstStride, value);
}

void orxAbsDiffVs32(const int32_t* src, int32_t value, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                    int32_t* dst, uint32_t dstStride) {
  fromValues<slot::AbsDiffVs32>(__func__, ORX_CONDITIONS("src && dst", " * sizeof(int32_t)"), src, srcWidth, srcHeight,
                                srcStride, dst, dstStride, value);
}

void orxAbsDiffVf32(const float* src, float value, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                    float* dst, uint32_t dstStride) {
  fromValues<slot::AbsDiffVf32>(__func__, ORX_CONDITIONS("src && dst", " * sizeof(float32_t)"), src, srcWidth,
                                srcHeight, srcStride, dst, dstStride, value);
}

void orxAbsDiffVc3u8(const uint8_t* src, uint8_t value1, uint8_t value2, uint8_t value3, uint32_t srcWidth,
                     uint32_t srcHeight, uint32_t srcStride, uint8_t* dst, uint32_t dstStride) {
  // Three constants select three channels, and " * 3" must say the same in the text. A row of 100
  // pixels then needs a stride of at least 300 bytes.
  fromValues<slot::AbsDiffVc3u8>(__func__, ORX_CONDITIONS("src && dst", " * 3"), src, srcWidth, srcHeight, srcStride,
                                 dst, dstStride, value1, value2, value3);
}

void orxAbsDiffVc3s32(const int32_t* src, int32_t value1, int32_t value2, int32_t value3, uint32_t srcWidth,
                      uint32_t srcHeight, uint32_t srcStride, int32_t* dst, uint32_t dstStride) {
  // The text gives the row size as channels times element size, so 100 pixels take 100 * 3 * 4 =
  // 1200 bytes.
  fromValues<slot::AbsDiffVc3s32>(__func__, ORX_CONDITIONS("src && dst", " * 3 * sizeof(int32_t)"), src, srcWidth,
                                  srcHeight, srcStride, dst, dstStride, value1, value2, value3);
}

void orxAbsDiffVc3f32(const float* src, float value1, float value2, float value3, uint32_t srcWidth, uint32_t srcHeight,
                      uint32_t srcStride, float* dst, uint32_t dstStride) {
  fromValues<slot::AbsDiffVc3f32>(__func__, ORX_CONDITIONS("src && dst", " * 3 * sizeof(float32_t)"), src, srcWidth,
                                  srcHeight, srcStride, dst, dstStride, value1, value2, value3);
}

void orxAbsDiffVc4u8(const uint8_t* src, uint8_t value1, uint8_t value2, uint8_t value3, uint8_t value4,
                     uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst, uint32_t dstStride) {
  fromValues<slot::AbsDiffVc4u8>(__func__, ORX_CONDITIONS("src && dst", " * 4"), src, srcWidth, srcHeight, srcStride,
                                 dst, dstStride, value1, value2, value3, value4);
}

void orxAbsDiffVc4s32(const int32_t* src, int32_t value1, int32_t value2, int32_t value3, int32_t value4,
                      uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, int32_t* dst, uint32_t dstStride) {
  fromValues<slot::AbsDiffVc4s32>(__func__, ORX_CONDITIONS("src && dst", " * 4 * sizeof(int32_t)"), src, srcWidth,
                                  srcHeight, srcStride, dst, dstStride, value1, value2, value3, value4);
}

void orxAbsDiffVc4f32(const float* src, float value1, float value2, float value3, float value4, uint32_t srcWidth,
                      uint32_t srcHeight, uint32_t srcStride, float* dst, uint32_t dstStride) {
  // Order matters: value1 to value4 have the same type, so swapped constants would compile and
  // reach the wrong channels.
  fromValues<slot::AbsDiffVc4f32>(__func__, ORX_CONDITIONS("src && dst", " * 4 * sizeof(float32_t)"), src, srcWidth,
                                  srcHeight, srcStride, dst, dstStride, value1, value2, value3, value4);
}
