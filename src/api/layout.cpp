/*
 * Checks images and sends them on for transposing, flipping, rotating, copying, bitwise
 * operations, filling, table lookup and depth conversion. Shared templates serve entries that
 * differ only in pixel type or slot, and those entries pass their own __func__ along so that the
 * call carries the public name. acceptImage both checks an image and rewrites a stride of 0, so
 * its place relative to the column rules and the final call matters. Void entries state their
 * conditions through ORX_REQUIRE_AS or ORX_REQUIRE, status entries return ORVIX_BAD_ARGUMENT, and
 * orxCopy returns -1.
 */
#include "catalogue/layout.h"

#include "api/image_arguments.h"

using namespace orx;

namespace {

// The largest shift that both depth conversions accept, itself included; their uint8_t parameter
// could carry up to 255.
constexpr uint8_t kMaxDepthShift = 8;

// Relies on the flip constants being consecutive. The texts in the flip entries spell the same
// range as 1 to 3, so the two must change together.
bool isFlip(int32_t dir) { return dir >= ORVIX_FLIP_HORIZONTAL && dir <= ORVIX_FLIP_BOTH; }

// The column rule that transposes and flips share.
template <class Slot>
void chooseMoveColumn(Call<Slot>& call, bool largeEnough, const void* src, uint32_t srcStride, const void* dst,
                      uint32_t dstStride) {
  // A stride of 1284 is not a multiple of 8 and so rules out both columns, whatever the addresses.
  // Callers resolve the strides first, because 0 is a multiple of 8 and says nothing about the
  // real rows.
  const bool wholeWords = multipleOf<8>(srcStride, dstStride);
  call.dspNeeds(largeEnough && wholeWords && aligned<8>(src, dst));
  // The GPU rule has no size limit, but asks for 16-byte alignment where the DSP takes 8.
  call.gpuNeeds(wholeWords && aligned<16>(src, dst));
}

// Strides are resolved before the column is chosen and stay resolved for the call: a uint16_t
// image of 640 x 480 with both strides 0 goes on with 1280 for src and 960 for dst.
template <class Slot, class T>
void transpose(const char* entry, const char* conditions, const T* src, uint32_t srcWidth, uint32_t srcHeight,
               uint32_t srcStride, T* dst, uint32_t dstStride) {
  const bool srcValid = acceptImage(src, srcWidth, srcHeight, srcStride);
  // Width and height change places, since each source column becomes a destination row. Being a
  // statement of its own, not joined to the one above by &&, it resolves dstStride even when src
  // fails.
  const bool dstValid = acceptImage(dst, srcHeight, srcWidth, dstStride);
  Call<Slot> call(entry);
  // Size is measured in bytes, row padding included: 1280 * 480 = 614400 for a packed uint16_t
  // image of 640 x 480.
  chooseMoveColumn(call, srcStride * srcHeight >= kDspMinPixelsU8, src, srcStride, dst, dstStride);
  call.trace();
  ORX_REQUIRE_AS(conditions, srcValid && dstValid);
  call(src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

// Works like transpose, but the destination keeps the source's width and height, and dir is
// checked too.
template <class Slot, class T>
void flip(const char* entry, const char* conditions, const T* src, uint32_t srcWidth, uint32_t srcHeight,
          uint32_t srcStride, T* dst, uint32_t dstStride, int32_t dir) {
  const bool srcValid = acceptImage(src, srcWidth, srcHeight, srcStride);
  const bool dstValid = acceptImage(dst, srcWidth, srcHeight, dstStride);
  Call<Slot> call(entry);
  // Counts pixels, not bytes, and holds uint8_t and uint16_t images to the same limit.
  chooseMoveColumn(call, srcWidth * srcHeight >= kDspMinPixels16, src, srcStride, dst, dstStride);
  call.trace();
  ORX_REQUIRE_AS(conditions, srcValid && dstValid && isFlip(dir));
  call(src, srcWidth, srcHeight, srcStride, dst, dstStride, dir);
}

// kPixelBytes is given to acceptImage as the number of uint8_t channels, so one body covers both
// one-byte and two-byte pixels.
template <class Slot, uint32_t kPixelBytes>
orxStatus rotate(const char* entry, const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                 uint8_t* dst, uint32_t dstStride, int32_t degree) {
  Call<Slot> call(entry);
  call.trace();
  const bool halfTurn = degree == ORVIX_ROTATE_180;
  // Quarter turns swap the sides: 640 x 480 at two bytes per pixel needs a dstStride of at least
  // 480 * 2 = 960, and a half turn needs 640 * 2 = 1280.
  const uint32_t dstWidth = halfTurn ? srcWidth : srcHeight, dstHeight = halfTurn ? srcHeight : srcWidth;
  // The chain stops at the first failure, so the call below is reached only after both acceptImage
  // calls have run and resolved their strides.
  if (degree < ORVIX_ROTATE_90 || degree > ORVIX_ROTATE_270 ||
      !acceptImage(src, srcWidth, srcHeight, srcStride, kPixelBytes) ||
      !acceptImage(dst, dstWidth, dstHeight, dstStride, kPixelBytes)) {
    return ORVIX_BAD_ARGUMENT;
  }
  return call(src, srcWidth, srcHeight, srcStride, dst, dstStride, degree);
}

// Both sources share srcStride. The mask and its stride are handed on without a test.
template <class Slot, class T>
void maskedOr(const char* entry, const char* conditions, const T* src1, const T* src2, uint32_t srcWidth,
              uint32_t srcHeight, uint32_t srcStride, T* dst, uint32_t dstStride, const uint8_t* mask,
              uint32_t maskStride) {
  Call<Slot> call(entry);
  call.dspNeeds(srcWidth * srcHeight >= kDspMinPixelsU8 && aligned<8>(src1, src2, dst) &&
                multipleOf<8>(srcStride, dstStride));
  call.trace();
  // Bytes in one row of T: a width of 100 gives 100 for uint8_t and 400 for int32_t, as the texts
  // of the two entries say.
  const uint64_t row = rowBytes<T>(srcWidth);
  // A stride of 0 is not replaced here: a non-zero srcWidth makes the row at least one byte, so 0
  // fails the comparison.
  ORX_REQUIRE_AS(conditions, src1 && src2 && dst && srcWidth && srcHeight && srcStride >= row && dstStride >= row);
  call(src1, src2, srcWidth, srcHeight, srcStride, dst, dstStride, mask, maskStride);
}

// Backs the AND and XOR entries, where every image has its own stride.
template <class Slot>
orxStatus combineBits(const char* entry, const uint8_t* src1, uint32_t srcWidth, uint32_t srcHeight,
                      uint32_t src1Stride, const uint8_t* src2, uint32_t src2Stride, uint8_t* dst, uint32_t dstStride) {
  Call<Slot> call(entry);
  call.trace();
  // The in-place test stands last, after acceptImage has replaced zeros, so for a width of 100 a
  // src1Stride of 0 and a dstStride of 100 agree. With unequal strides, writing one row could
  // destroy source pixels of a row not yet read.
  if (!acceptImage(src1, srcWidth, srcHeight, src1Stride) || !acceptImage(src2, srcWidth, srcHeight, src2Stride) ||
      !acceptImage(dst, srcWidth, srcHeight, dstStride) || (dst == src1 && dstStride != src1Stride)) {
    return ORVIX_BAD_ARGUMENT;
  }
  return call(src1, srcWidth, srcHeight, src1Stride, src2, src2Stride, dst, dstStride);
}

// `rest` is a value for each channel, the mask and its stride.
template <class Slot, class T, class... Rest>
void setElements(const char* entry, const char* conditions, T* src, uint32_t srcWidth, uint32_t srcHeight,
                 uint32_t srcStride, Rest... rest) {
  // Three values, the mask and its stride make five arguments, and less two that is three
  // channels. Anything added to `rest` that is not a channel value must be subtracted here too, or
  // the row length checked below comes out wrong.
  constexpr uint32_t kChannels = sizeof...(Rest) - 2;
  Call<Slot> call(entry);
  // A pixel counts once however many channels it has; the element size alone picks the limit.
  call.dspNeeds(srcWidth * srcHeight >= (sizeof(T) == 1 ? kDspMinPixelsU8 : kDspMinPixels32));
  call.trace();
  // acceptImage writes through its stride parameter, so it gets a copy. For three floats per pixel
  // and a width of 100 the copy becomes 1200, while srcStride stays 0 for the call.
  uint32_t resolvedStride = srcStride;  // These bodies are given the 0 itself.
  ORX_REQUIRE_AS(conditions, acceptImage(src, srcWidth, srcHeight, resolvedStride, kChannels));
  call(src, srcWidth, srcHeight, srcStride, rest...);
}

}  // namespace

// ---- Transpose ----

void orxTransposeu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                    uint32_t dstStride) {
  // The text only describes the condition; the test itself is in the template, so a changed rule
  // has to be changed in both places.
  transpose<slot::Transposeu8>(
      __func__, "src && dst && srcWidth && srcHeight && (srcStride >= srcWidth) && (dstStride >= srcHeight)", src,
      srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxTransposeu16(const uint16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint16_t* dst,
                     uint32_t dstStride) {
  transpose<slot::Transposeu16>(
      __func__, "src && dst && srcWidth && srcHeight && (srcStride >= srcWidth*2) && (dstStride >= srcHeight*2)", src,
      srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxTransposef32(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float* dst,
                     uint32_t dstStride) {
  transpose<slot::Transposef32>(
      __func__, "src && dst && srcWidth && srcHeight && (srcStride >= srcWidth*4) && (dstStride >= srcHeight*4)", src,
      srcWidth, srcHeight, srcStride, dst, dstStride);
}

orxStatus orxTransposeRGB888u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                               uint8_t* dst, uint32_t dstStride) {
  Call<slot::TransposeRGB888u8> call(__func__);
  call.trace();
  // At three bytes per pixel, 640 x 480 needs strides of at least 1920 for src and 1440 for dst,
  // and zeros become these values before the call.
  if (!acceptImage(src, srcWidth, srcHeight, srcStride, 3) || !acceptImage(dst, srcHeight, srcWidth, dstStride, 3)) {
    return ORVIX_BAD_ARGUMENT;
  }
  return call(src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

// ---- Flip and rotate ----

void orxFlipu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
               uint32_t dstStride, int32_t dir) {
  flip<slot::Flipu8>(__func__,
                     "src && dst && srcWidth && srcHeight && (srcStride >= srcWidth) && (dstStride >= srcWidth) && "
                     "dir >= 1 && dir <= 3",
                     src, srcWidth, srcHeight, srcStride, dst, dstStride, dir);
}

void orxFlipu16(const uint16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint16_t* dst,
                uint32_t dstStride, int32_t dir) {
  flip<slot::Flipu16>(__func__,
                      "src && dst && srcWidth && srcHeight && (srcStride >= srcWidth*2) && "
                      "(dstStride >= srcWidth*2) && dir >= 1 && dir <= 3",
                      src, srcWidth, srcHeight, srcStride, dst, dstStride, dir);
}

orxStatus orxFlipRGB888u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                          uint32_t dstStride, int32_t dir) {
  Call<slot::FlipRGB888u8> call(__func__);
  call.trace();
  if (!isFlip(dir) || !acceptImage(src, srcWidth, srcHeight, srcStride, 3) ||
      !acceptImage(dst, srcWidth, srcHeight, dstStride, 3)) {
    return ORVIX_BAD_ARGUMENT;
  }
  return call(src, srcWidth, srcHeight, srcStride, dst, dstStride, dir);
}

orxStatus orxRotateImageu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstStride, int32_t degree) {
  return rotate<slot::RotateImageu8, 1>(__func__, src, srcWidth, srcHeight, srcStride, dst, dstStride, degree);
}

// srcWidth counts two-byte pixels, not bytes, so the interleaved pair moves as a unit.
orxStatus orxRotateImageInterleavedu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                      uint8_t* dst, uint32_t dstStride, int32_t degree) {
  return rotate<slot::RotateImageInterleavedu8, 2>(__func__, src, srcWidth, srcHeight, srcStride, dst, dstStride,
                                                   degree);
}

// ---- Copy ----

int32_t orxCopy(void* dst, const void* src, uint64_t n) {
  Call<slot::Copy> call(__func__);
  call.trace();
  // A null pointer gives -1 even when n is 0. The two ranges are not compared, so overlap is the
  // caller's concern.
  return dst && src ? call(dst, src, n) : -1;
}

void orxCopyRotated17x17u8(const uint8_t* region, uint8_t* patch, int32_t orientation) {
  Call<slot::CopyRotated17x17u8> call(__func__);
  call.dspNeeds(false);  // One patch never repays the round trip.
  call.trace();
  // No size or stride is passed in, so only the pointers can be tested and the extent of both
  // buffers rests with the caller.
  ORX_REQUIRE(region && patch);
  call(region, patch, orientation);
}

// ---- Bitwise operations ----

void orxBitwiseOru8(const uint8_t* src1, const uint8_t* src2, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                    uint8_t* dst, uint32_t dstStride, const uint8_t* mask, uint32_t maskStride) {
  maskedOr<slot::BitwiseOru8>(
      __func__, "src1 && src2 && srcWidth && srcHeight && (srcStride >= srcWidth) && dst && (dstStride >=srcWidth)",
      src1, src2, srcWidth, srcHeight, srcStride, dst, dstStride, mask, maskStride);
}

void orxBitwiseOrs32(const int32_t* src1, const int32_t* src2, uint32_t srcWidth, uint32_t srcHeight,
                     uint32_t srcStride, int32_t* dst, uint32_t dstStride, const uint8_t* mask, uint32_t maskStride) {
  maskedOr<slot::BitwiseOrs32>(
      __func__, "src1 && src2 && srcWidth && srcHeight && (srcStride >= srcWidth*4) && dst && (dstStride >=srcWidth*4)",
      src1, src2, srcWidth, srcHeight, srcStride, dst, dstStride, mask, maskStride);
}

orxStatus orxBitwiseAndu8(const uint8_t* src1, uint32_t srcWidth, uint32_t srcHeight, uint32_t src1Stride,
                          const uint8_t* src2, uint32_t src2Stride, uint8_t* dst, uint32_t dstStride) {
  return combineBits<slot::BitwiseAndu8>(__func__, src1, srcWidth, srcHeight, src1Stride, src2, src2Stride, dst,
                                         dstStride);
}

orxStatus orxBitwiseXoru8(const uint8_t* src1, uint32_t srcWidth, uint32_t srcHeight, uint32_t src1Stride,
                          const uint8_t* src2, uint32_t src2Stride, uint8_t* dst, uint32_t dstStride) {
  return combineBits<slot::BitwiseXoru8>(__func__, src1, srcWidth, srcHeight, src1Stride, src2, src2Stride, dst,
                                         dstStride);
}

orxStatus orxBitwiseNotu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                          uint32_t dstStride) {
  Call<slot::BitwiseNotu8> call(__func__);
  call.trace();
  // Follows the in-place rule of combineBits: dst may equal src if the strides, compared after
  // zeros are replaced, are the same.
  if (!acceptImage(src, srcWidth, srcHeight, srcStride) || !acceptImage(dst, srcWidth, srcHeight, dstStride) ||
      (dst == src && dstStride != srcStride)) {
    return ORVIX_BAD_ARGUMENT;
  }
  return call(src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

// ---- Fill ----

void orxSetElementsu8(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t value,
                      const uint8_t* mask, uint32_t maskStride) {
  // Unlike the transpose texts, this one lists a stride of 0 as valid, since srcStride is still
  // unresolved when the condition is tested.
  setElements<slot::SetElementsu8>(__func__,
                                   "src && srcWidth && srcHeight && (srcStride == 0 || srcStride >= srcWidth)", src,
                                   srcWidth, srcHeight, srcStride, value, mask, maskStride);
}

void orxSetElementss32(int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, int32_t value,
                       const uint8_t* mask, uint32_t maskStride) {
  setElements<slot::SetElementss32>(
      __func__, "src && srcWidth && srcHeight && (srcStride == 0 || srcStride >= srcWidth * sizeof(int32_t))", src,
      srcWidth, srcHeight, srcStride, value, mask, maskStride);
}

void orxSetElementsf32(float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float value,
                       const uint8_t* mask, uint32_t maskStride) {
  setElements<slot::SetElementsf32>(
      __func__, "src && srcWidth && srcHeight && (srcStride == 0 || srcStride >= srcWidth * sizeof(float32_t))", src,
      srcWidth, srcHeight, srcStride, value, mask, maskStride);
}

void orxSetElementsc3u8(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t value1,
                        uint8_t value2, uint8_t value3, const uint8_t* mask, uint32_t maskStride) {
  setElements<slot::SetElementsc3u8>(__func__,
                                     "src && srcWidth && srcHeight && (srcStride == 0 || srcStride >= srcWidth*3)", src,
                                     srcWidth, srcHeight, srcStride, value1, value2, value3, mask, maskStride);
}

void orxSetElementsc3s32(int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, int32_t value1,
                         int32_t value2, int32_t value3, const uint8_t* mask, uint32_t maskStride) {
  setElements<slot::SetElementsc3s32>(
      __func__, "src && srcWidth && srcHeight && (srcStride == 0 || srcStride >= srcWidth*3*sizeof(int32_t))", src,
      srcWidth, srcHeight, srcStride, value1, value2, value3, mask, maskStride);
}

void orxSetElementsc3f32(float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float value1,
                         float value2, float value3, const uint8_t* mask, uint32_t maskStride) {
  setElements<slot::SetElementsc3f32>(
      __func__, "src && srcWidth && srcHeight && (srcStride == 0 || srcStride >= srcWidth*3*sizeof(float32_t))", src,
      srcWidth, srcHeight, srcStride, value1, value2, value3, mask, maskStride);
}

void orxSetElementsc4u8(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t value1,
                        uint8_t value2, uint8_t value3, uint8_t value4, const uint8_t* mask, uint32_t maskStride) {
  setElements<slot::SetElementsc4u8>(__func__,
                                     "src && srcWidth && srcHeight && (srcStride == 0 || srcStride >= srcWidth*4)", src,
                                     srcWidth, srcHeight, srcStride, value1, value2, value3, value4, mask, maskStride);
}

void orxSetElementsc4s32(int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, int32_t value1,
                         int32_t value2, int32_t value3, int32_t value4, const uint8_t* mask, uint32_t maskStride) {
  // Four int32_t channels take 16 bytes per pixel, so a width of 100 needs a stride of at least
  // 1600, or 0.
  setElements<slot::SetElementsc4s32>(
      __func__, "src && srcWidth && srcHeight && (srcStride == 0 || srcStride >= srcWidth*4*sizeof(int32_t))", src,
      srcWidth, srcHeight, srcStride, value1, value2, value3, value4, mask, maskStride);
}

void orxSetElementsc4f32(float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float value1,
                         float value2, float value3, float value4, const uint8_t* mask, uint32_t maskStride) {
  setElements<slot::SetElementsc4f32>(
      __func__, "src && srcWidth && srcHeight && (srcStride == 0 || srcStride >= srcWidth*4*sizeof(float32_t))", src,
      srcWidth, srcHeight, srcStride, value1, value2, value3, value4, mask, maskStride);
}

// ---- Table lookup and depth conversion ----

orxStatus orxTableLookupu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                           const uint8_t* lut, uint8_t* dst, uint32_t dstStride) {
  Call<slot::TableLookupu8> call(__func__);
  call.trace();
  // The length of lut is not passed in and cannot be tested; the caller must provide an entry for
  // each pixel value that occurs, up to 255.
  if (!lut || !acceptImage(src, srcWidth, srcHeight, srcStride) || !acceptImage(dst, srcWidth, srcHeight, dstStride)) {
    return ORVIX_BAD_ARGUMENT;
  }
  return call(src, srcWidth, srcHeight, srcStride, lut, dst, dstStride);
}

orxStatus orxConvertDepthu8s16(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                               uint8_t shift, int16_t* dst, uint32_t dstStride) {
  Call<slot::ConvertDepthu8s16> call(__func__);
  call.trace();
  // The pointer types set the row sizes: with a width of 640 and strides of 0, src gets 640 and
  // dst 1280. A shift of 8 passes and 9 is refused.
  if (shift > kMaxDepthShift || !acceptImage(src, srcWidth, srcHeight, srcStride) ||
      !acceptImage(dst, srcWidth, srcHeight, dstStride)) {
    return ORVIX_BAD_ARGUMENT;
  }
  return call(src, srcWidth, srcHeight, srcStride, shift, dst, dstStride);
}

orxStatus orxConvertDepths16u8(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                               uint8_t shift, orxOverflowPolicy policy, uint8_t* dst, uint32_t dstStride) {
  Call<slot::ConvertDepths16u8> call(__func__);
  call.trace();
  // Here src has the two-byte elements, so a width of 640 gives packed strides of 1280 for src and
  // 640 for dst. The policy goes on as given.
  if (shift > kMaxDepthShift || !acceptImage(src, srcWidth, srcHeight, srcStride) ||
      !acceptImage(dst, srcWidth, srcHeight, dstStride)) {
    return ORVIX_BAD_ARGUMENT;
  }
  return call(src, srcWidth, srcHeight, srcStride, shift, policy, dst, dstStride);
}
