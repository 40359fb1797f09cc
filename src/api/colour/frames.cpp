// Camera frames and minimum coded units, which lie in one buffer, to RGB.
#include "catalogue/colour.h"
#include "dispatch/call.h"

using namespace orx;

namespace {

constexpr char kPackedConditions[] = "src && dst && width && height";

// The check of the entries without strides. An output row must fit 32 bits.
template <class Element>
bool isValidFrame(const uint8_t* src, uint32_t width, uint32_t height, const Element* dst, uint32_t channels = 1) {
  // The row test also stands for the width, since a width of 0 makes a row of 0 bytes. With 4-byte
  // elements a width of 1073741824 would need 4294967296 bytes, one more than 32 bits can hold.
  return src && dst && packedStride(rowBytes<Element>(width, channels)) != 0 && height != 0;
}

// The slot fixes both the kernel and the DSP conditions; the output has 3 bytes per pixel for each
// slot used.
template <class Slot>
void convertMcus(const char* entry, const char* conditions, const uint8_t* src, uint32_t width, uint32_t height,
                 uint8_t* dst) {
  constexpr bool kFullChroma = std::is_same_v<Slot, slot::ColorYCrCbH1V1toRGB888u8>;
  Call<Slot> call(entry);
  // The H1V1 slot needs at least 8 rows and 8-byte alignment, the others only 4-byte alignment.
  // The pixel minimum and a width divisible by 4 apply to them all.
  call.dspNeeds(width * height >= kDspMinPixelsU8 && width % 4 == 0 &&
                (kFullChroma ? height >= 8 && aligned<8>(src, dst) : aligned<4>(src, dst)));
  call.gpuNeeds(width % 8 == 0 && aligned<16>(src, dst));
  call.trace();
  ORX_REQUIRE_AS(conditions, isValidFrame(src, width, height, dst, 3));
  call(src, width, height, dst);
}

}  // namespace

void orxColorYUV420toRGB8888u8(const uint8_t* src, uint32_t width, uint32_t height, uint32_t* dst) {
  // This is the slot of orxColorYCrCb420PseudoPlanarToRGB8888u8, so a change to its kernel affects
  // both entries.
  Call<slot::ColorYCrCb420PseudoPlanarToRGB8888u8> call(__func__);
  call.dspNeeds(width * height >= kDspMinPixelsU8);
  call.acceleratorNeeds(width % 8 == 0 && aligned<16>(src, dst));
  call.trace();
  ORX_REQUIRE_AS(kPackedConditions, isValidFrame(src, width, height, dst));
  // The kernel wants strides, so packed ones are supplied: a width of 640 gives 640, 640 and 2560.
  // The product cannot wrap, because isValidFrame has refused rows beyond 32 bits.
  call(src, width, height, width, width, dst, 4 * width);
}

void orxColorYCrCb420PseudoPlanarToRGB8888u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                             uint32_t srcYStride, uint32_t srcCStride, uint32_t* dst,
                                             uint32_t dstStride) {
  const uint64_t dstRow = rowBytes<uint32_t>(srcWidth);
  defaultStride(srcYStride, srcWidth);
  defaultStride(srcCStride, srcWidth);
  defaultStride(dstStride, dstRow);
  // Worked out once the defaults are in, and used twice: the DSP conditions are set before the
  // check, so they cannot rely on it.
  const bool holdsRows = srcYStride >= srcWidth && srcCStride >= srcWidth && dstStride >= dstRow;
  Call<slot::ColorYCrCb420PseudoPlanarToRGB8888u8> call(__func__);
  call.dspAlwaysNeeds(holdsRows && multipleOf<8>(srcYStride, srcCStride) && dstStride % 32 == 0 &&
                      aligned<16>(src, dst));
  // The GPU takes packed rows only; for a width of 640 the strides must be exactly 640, 640 and
  // 2560.
  call.gpuNeeds(srcYStride == srcWidth && srcCStride == srcWidth && dstStride == dstRow);
  call.trace();
  // The text merely asks for strides other than 0; holdsRows implies that once srcWidth is above
  // 0, and also that each stride holds its row.
  ORX_REQUIRE_AS("src && dst && srcWidth && srcHeight && srcYStride && srcCStride && dstStride",
                 src && dst && srcWidth && srcHeight && holdsRows);
  call(src, srcWidth, srcHeight, srcYStride, srcCStride, dst, dstStride);
}

void orxColorYUV420toRGB565u8(const uint8_t* src, uint32_t width, uint32_t height, uint16_t* dst) {
  Call<slot::ColorYUV420toRGB565u8> call(__func__);
  // The DSP needs a minimum size but just 4-byte alignment, the GPU 16-byte alignment and no
  // minimum size.
  call.dspNeeds(width * height >= kDspMinPixelsU8 && width % 4 == 0 && aligned<4>(src, dst));
  call.gpuNeeds(width % 4 == 0 && aligned<16>(src, dst));
  call.trace();
  ORX_REQUIRE_AS(kPackedConditions, isValidFrame(src, width, height, dst));
  call(src, width, height, dst);
}

void orxColorYUV420toRGB565u8Rotate180(const uint8_t* src, uint32_t width, uint32_t height, uint16_t* dst) {
  Call<slot::ColorYUV420toRGB565u8Rotate180> call(__func__);
  // One set of conditions serves here, without the pixel minimum of the unrotated entry.
  call.acceleratorNeeds(width % 4 == 0 && aligned<16>(src, dst));
  call.trace();
  ORX_REQUIRE_AS(kPackedConditions, isValidFrame(src, width, height, dst));
  call(src, width, height, dst);
}

void orxColorYCrCbH1V1toRGB888u8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  convertMcus<slot::ColorYCrCbH1V1toRGB888u8>(__func__, kPackedConditions, src, width, height, dst);
}

void orxColorYCrCbH2V1toRGB888u8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  convertMcus<slot::ColorYCrCbH2V1toRGB888u8>(__func__, kPackedConditions, src, width, height, dst);
}

void orxColorYCrCbH1V2toRGB888u8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  // The text calls the source ysrc, but the test in convertMcus is the one used for the other
  // entries.
  convertMcus<slot::ColorYCrCbH1V2toRGB888u8>(__func__, "ysrc && dst && width && height", src, width, height, dst);
}

void orxColorYCrCbH2V2toRGB888u8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  // Here too only the name in the text differs, y_src for src.
  convertMcus<slot::ColorYCrCbH2V2toRGB888u8>(__func__, "y_src && dst && width && height", src, width, height, dst);
}
