// Conversions from one interleaved RGB image to another format or colour space.
#include "api/colour/conversion.h"
#include "catalogue/colour.h"

using namespace orx;
using namespace orx::colour;

namespace {

// Converts one interleaved RGB image into another pixel format or colour space. The format changes
// share repack, which takes the bytes per pixel of each side as template arguments, describes both
// images and passes them to convert. Rotation and LAB call convert directly because their planes
// carry other flags. Gray, HSV and YCrCb build a Call themselves: they state what the DSP and GPU
// need where that applies, trace, check the arguments, and then run it.
template <class Slot, int kSrcBytes, int kDstBytes>
void repack(const char* entry, const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
            uint8_t* dst, uint32_t dstStride) {
  // The destination alone is marked kTight. The pixel sizes serve just the description; the
  // forwarded arguments do not carry them, so Slot must match them.
  convert<Slot>(entry,
                {srcWidth, srcHeight, {{"src", src, srcStride, kSrcBytes}, {"dst", dst, dstStride, kDstBytes, kTight}}},
                src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

}  // namespace

// ---- Repacking ----

void orxColorRGB565ToRGB888u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                              uint8_t* dst, uint32_t dstStride) {
  // 565 packs a pixel into 16 bits, hence 2 bytes in and 3 out: a 100-pixel row grows from 200 to
  // 300 bytes.
  repack<slot::ColorRGB565ToRGB888u8, 2, 3>(__func__, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxColorRGB565ToRGBA8888u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                uint8_t* dst, uint32_t dstStride) {
  repack<slot::ColorRGB565ToRGBA8888u8, 2, 4>(__func__, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxColorRGB565ToBGR565u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                              uint8_t* dst, uint32_t dstStride) {
  // Swapping the order of red and blue keeps the pixel size, so both sides are 2.
  repack<slot::ColorRGB565ToBGR565u8, 2, 2>(__func__, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxColorRGB565ToBGR888u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                              uint8_t* dst, uint32_t dstStride) {
  repack<slot::ColorRGB565ToBGR888u8, 2, 3>(__func__, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxColorRGB565ToBGRA8888u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                uint8_t* dst, uint32_t dstStride) {
  repack<slot::ColorRGB565ToBGRA8888u8, 2, 4>(__func__, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxColorRGB888ToRGB565u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                              uint8_t* dst, uint32_t dstStride) {
  // Narrowing to 5, 6 and 5 bits loses low-order colour detail, which a later widening cannot
  // restore.
  repack<slot::ColorRGB888ToRGB565u8, 3, 2>(__func__, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxColorRGB888ToRGBA8888u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                uint8_t* dst, uint32_t dstStride) {
  repack<slot::ColorRGB888ToRGBA8888u8, 3, 4>(__func__, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxColorRGB888ToBGR565u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                              uint8_t* dst, uint32_t dstStride) {
  repack<slot::ColorRGB888ToBGR565u8, 3, 2>(__func__, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxColorRGB888ToBGR888u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                              uint8_t* dst, uint32_t dstStride) {
  repack<slot::ColorRGB888ToBGR888u8, 3, 3>(__func__, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxColorRGB888ToBGRA8888u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                uint8_t* dst, uint32_t dstStride) {
  repack<slot::ColorRGB888ToBGRA8888u8, 3, 4>(__func__, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxColorRGBA8888ToRGB565u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                uint8_t* dst, uint32_t dstStride) {
  // A 4-byte pixel shrinks to 2, and the 565 format has no room for alpha.
  repack<slot::ColorRGBA8888ToRGB565u8, 4, 2>(__func__, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxColorRGBA8888ToRGB888u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                uint8_t* dst, uint32_t dstStride) {
  repack<slot::ColorRGBA8888ToRGB888u8, 4, 3>(__func__, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxColorRGBA8888ToBGR565u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                uint8_t* dst, uint32_t dstStride) {
  repack<slot::ColorRGBA8888ToBGR565u8, 4, 2>(__func__, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxColorRGBA8888ToBGR888u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                uint8_t* dst, uint32_t dstStride) {
  repack<slot::ColorRGBA8888ToBGR888u8, 4, 3>(__func__, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxColorRGBA8888ToBGRA8888u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  uint8_t* dst, uint32_t dstStride) {
  // Both sides use 4 bytes, so 100 pixels take 400 bytes before and after.
  repack<slot::ColorRGBA8888ToBGRA8888u8, 4, 4>(__func__, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxColorRGB888ToRGB565Rotate180u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       uint16_t* dst, uint32_t dstStride) {
  // repack cannot serve here: its dst is uint8_t*, while this one is uint16_t*. A half turn keeps
  // width and height, so one size describes both images.
  convert<slot::ColorRGB888ToRGB565Rotate180u8>(
      __func__, {srcWidth, srcHeight, {{"src", src, srcStride, 3, kSized}, {"dst", dst, dstStride, 2, kSizedTight}}},
      src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

// ---- Other colour spaces ----

void orxColorRGB888ToGrayu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                            uint32_t dstStride) {
  Call<slot::ColorRGB888ToGrayu8> call(__func__);
  // These conditions look at the strides as the caller passed them, zero included, because nothing
  // has defaulted them yet.
  call.dspNeeds(srcStride * srcHeight >= kDspMinPixelsU8 && aligned<4>(src, dst) &&
                multipleOf<4>(srcStride, srcWidth, dstStride));
  // A width of 640 meets this, while 642 leaves a remainder of 2 and does not.
  call.gpuNeeds(srcWidth % 4 == 0);
  call.trace();
  // The quoted text is written apart from the condition that is tested, so edit both together. A
  // stride of 0 is accepted on either side; otherwise 640 pixels need at least 1920 source bytes
  // and 640 gray bytes.
  ORX_REQUIRE_AS(
      "src && srcWidth && srcHeight && (srcStride ==0 || srcStride >= srcWidth*3) && "
      "dst && (dstStride ==0 || dstStride >= srcWidth)",
      src && dst && srcWidth && srcHeight && holdsOrIsPacked(srcStride, rowBytes<uint8_t>(srcWidth, 3)) &&
          holdsOrIsPacked(dstStride, srcWidth));
  call(src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

orxStatus orxColorRGB888ToHSV888u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                   uint8_t* dst, uint32_t dstStride) {
  // Held in 64 bits because 3 bytes per pixel can exceed a 32-bit stride: 1,500,000,000 pixels
  // would need 4,500,000,000 bytes. HSV also takes 3 bytes, so one row size serves both images.
  const uint64_t row = rowBytes<uint8_t>(srcWidth, 3);
  defaultStride(srcStride, row);
  defaultStride(dstStride, row);
  Call<slot::ColorRGB888ToHSV888u8> call(__func__);
  call.trace();
  // Unlike the void entries, this one reports bad arguments through its return value. The strides
  // are compared after defaultStride has run, and the call has been traced by then.
  if (!src || !dst || !srcWidth || !srcHeight || srcStride < row || dstStride < row) return ORVIX_BAD_ARGUMENT;
  return call(src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxColorRGBA8888ToLABu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             uint8_t* dst, uint32_t dstStride) {
  // LAB output is described with 4 bytes per pixel, not 3, so a 640-pixel destination row takes
  // 2560 bytes.
  convert<slot::ColorRGBA8888ToLABu8>(
      __func__, {srcWidth, srcHeight, {{"src", src, srcStride, 4, kBare}, {"dst", dst, dstStride, 4, kBare}}}, src,
      srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxColorRGB888toYCrCbu8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  Call<slot::ColorRGB888toYCrCbu8> call(__func__);
  call.dspNeeds(width * height >= kDspMinPixelsU8 && width % 8 == 0 && aligned<8>(src, dst));
  call.gpuNeeds(width % 8 == 0 && aligned<16>(src, dst));
  call.trace();
  // This entry has no stride parameters, so both images must be packed and share this one value.
  const uint32_t stride = packedStride(rowBytes<uint8_t>(width, 3));
  // Tests stride where the text says width, so a stride of 0 is refused as well.
  ORX_REQUIRE_AS("src && dst && width && height", src && dst && stride && height);
  call(src, width, height, stride, dst, stride);
}

void orxColorRGB888toYCrCbu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                uint8_t* dst, uint32_t dstStride) {
  const uint64_t row = rowBytes<uint8_t>(srcWidth, 3);
  defaultStride(srcStride, row);
  defaultStride(dstStride, row);
  // Computed after the defaulting above, then used by both the GPU condition and the argument
  // check.
  const bool holdsRows = srcStride >= row && dstStride >= row;
  // Uses the same Slot as the version without strides; what differs is that the caller may pad its
  // rows.
  Call<slot::ColorRGB888toYCrCbu8> call(__func__);
  call.dspNeeds(srcStride * srcHeight >= kDspMinPixelsU8 && multipleOf<8>(srcStride, srcWidth, dstStride) &&
                aligned<8>(src, dst));
  call.gpuNeeds(srcWidth % 8 == 0 && holdsRows && aligned<16>(src, dst));
  call.trace();
  ORX_REQUIRE_AS("src && dst && srcWidth && srcHeight && (srcStride >= srcWidth * 3) && (dstStride >= srcWidth * 3)",
                 src && dst && srcWidth && srcHeight && holdsRows);
  call(src, srcWidth, srcHeight, srcStride, dst, dstStride);
}
