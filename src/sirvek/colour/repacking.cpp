/*
 * Repacks pixels between layouts of two, three and four bytes without any colour arithmetic. Each
 * row function picks a source and a destination format for convertBlocks, which loads sixteen
 * pixels into one register per channel, stores them in the other format and leaves the remainder
 * to convertPixels. The last two functions read the source from right to left.
 */
#include "catalogue/colour.h"
#include "sirvek/colour/pixels.h"
#include "sirvek/colour/row_kernels.h"

namespace orx {

using namespace colour;

// The 565 fields are shifted up with zeros below, not stretched to the full range: 31 becomes 248
// and 63 becomes 252.
void rgb565_to_rgb888V(const uint8_t* src, uint8_t* dst, uint32_t width) {
  convertBlocks<BlueFirst<2>, BlueFirst<3>>(src, dst, width);
}

void rgb565_to_rgba8888V(const uint8_t* src, uint8_t* dst, uint32_t width) {
  convertBlocks<BlueFirst<2>, BlueFirst<4>>(src, dst, width);
}

void rgb565_to_bgr565V(const uint8_t* src, uint8_t* dst, uint32_t width) {
  convertBlocks<BlueFirst<2>, RedFirst<2>>(src, dst, width);
}

void rgb565_to_bgr888V(const uint8_t* src, uint8_t* dst, uint32_t width) {
  convertBlocks<BlueFirst<2>, RedFirst<3>>(src, dst, width);
}

void rgb565_to_bgra8888V(const uint8_t* src, uint8_t* dst, uint32_t width) {
  convertBlocks<BlueFirst<2>, RedFirst<4>>(src, dst, width);
}

// Keeps the top 5, 6 and 5 bits without rounding: in a 5-bit field 255 gives 31 and 7 gives 0.
void rgb888_to_rgb565V(const uint8_t* src, uint8_t* dst, uint32_t width) {
  convertBlocks<BlueFirst<3>, BlueFirst<2>>(src, dst, width);
}

void rgb888_to_rgba8888V(const uint8_t* src, uint8_t* dst, uint32_t width) {
  convertBlocks<BlueFirst<3>, BlueFirst<4>>(src, dst, width);
}

void rgb888_to_bgr565V(const uint8_t* src, uint8_t* dst, uint32_t width) {
  convertBlocks<BlueFirst<3>, RedFirst<2>>(src, dst, width);
}

void rgb888_to_bgr888V(const uint8_t* src, uint8_t* dst, uint32_t width) {
  convertBlocks<BlueFirst<3>, RedFirst<3>>(src, dst, width);
}

void rgb888_to_bgra8888V(const uint8_t* src, uint8_t* dst, uint32_t width) {
  convertBlocks<BlueFirst<3>, RedFirst<4>>(src, dst, width);
}

void rgba8888_to_rgb565V(const uint8_t* src, uint8_t* dst, uint32_t width) {
  convertBlocks<BlueFirst<4>, BlueFirst<2>>(src, dst, width);
}

void rgba8888_to_rgb888V(const uint8_t* src, uint8_t* dst, uint32_t width) {
  convertBlocks<BlueFirst<4>, BlueFirst<3>>(src, dst, width);
}

void rgba8888_to_bgr565V(const uint8_t* src, uint8_t* dst, uint32_t width) {
  convertBlocks<BlueFirst<4>, RedFirst<2>>(src, dst, width);
}

void rgba8888_to_bgr888V(const uint8_t* src, uint8_t* dst, uint32_t width) {
  convertBlocks<BlueFirst<4>, RedFirst<3>>(src, dst, width);
}

void rgba8888_to_bgra8888V(const uint8_t* src, uint8_t* dst, uint32_t width) {
  convertBlocks<BlueFirst<4>, RedFirst<4>>(src, dst, width);
}

void rgb888_to_rgb565_srcFromRight_dstFromLeftV(const uint8_t* srcChunk, uint8_t* dst, uint32_t width) {
  // From 24 bytes before the end, 21 bytes lead to the last pixel. For five pixels `srcChunk` is
  // row - 9 and the result row + 12, pixel 4. The sum is done on integers because pointer
  // arithmetic from outside the array is undefined.
  const auto* const lastPixel = reinterpret_cast<const uint8_t*>(reinterpret_cast<uintptr_t>(srcChunk) + 7 * 3);
  convertBlocks<Turned<Bytes<3>>, Word565>(lastPixel, dst, width);
}

// Here `src` is passed on as received; finding the last pixel is left to convertRows.
void orxColorRGB888ToRGB565Rotate180u8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        uint16_t* dst, uint32_t dstStride) {
  convertImageByBlocks<Turned<Bytes<3>>, Word565>({src, srcStride}, {reinterpret_cast<uint8_t*>(dst), dstStride},
                                                  srcWidth, srcHeight);
}

}  // namespace orx
