// Repacking between the RGB formats. In these names "RGB" has blue first in memory, and "BGR" red.
#include "catalogue/colour.h"
#include "cpu/colour/pixels.h"
#include "cpu/colour/row_kernels.h"

namespace orx {

using namespace colour;

// ---- Row kernels ----

void rgb565_to_rgb888C(const uint8_t* src, uint8_t* dst, uint32_t width) {
  // Both formats are Swapped, so the two exchanges cancel and the lowest field lands in the first
  // byte. The bytes 1F 00 make the word 0x001F, whose low five bits widen to 31 << 3 = 248, and F8
  // 00 00 is written. The vacated low bits stay zero, so full scale comes out as 248, or 252 for
  // green, and never as 255.
  convertPixels<BlueFirst<2>, BlueFirst<3>>(src, dst, width);
}

void rgb565_to_rgba8888C(const uint8_t* src, uint8_t* dst, uint32_t width) {
  // A word of 16 bits has no alpha, so the fourth byte is the kOpaque that Word565::load supplies.
  convertPixels<BlueFirst<2>, BlueFirst<4>>(src, dst, width);
}

void rgb565_to_bgr565C(const uint8_t* src, uint8_t* dst, uint32_t width) {
  // Only one side is Swapped, so the two five-bit fields trade places: 0x001F becomes 0xF800. No
  // bits are lost, because each field is narrowed by the same shift that widened it.
  convertPixels<BlueFirst<2>, RedFirst<2>>(src, dst, width);
}

void rgb565_to_bgr888C(const uint8_t* src, uint8_t* dst, uint32_t width) {
  convertPixels<BlueFirst<2>, RedFirst<3>>(src, dst, width);
}

void rgb565_to_bgra8888C(const uint8_t* src, uint8_t* dst, uint32_t width) {
  convertPixels<BlueFirst<2>, RedFirst<4>>(src, dst, width);
}

void rgb888_to_rgb565C(const uint8_t* src, uint8_t* dst, uint32_t width) {
  // Narrowing cuts off the low bits without rounding. The bytes 10, 20, 30 give 10 >> 3 = 1, 20 >>
  // 2 = 5 and 30 >> 3 = 3, and so the word 1 + (5 << 5) + (3 << 11) = 6305, stored as A1 18.
  convertPixels<BlueFirst<3>, BlueFirst<2>>(src, dst, width);
}

void rgb888_to_rgba8888C(const uint8_t* src, uint8_t* dst, uint32_t width) {
  // This must not run in place: the four bytes written for pixel 0 would cover the first byte of
  // pixel 1 before it is read.
  convertPixels<BlueFirst<3>, BlueFirst<4>>(src, dst, width);
}

void rgb888_to_bgr565C(const uint8_t* src, uint8_t* dst, uint32_t width) {
  convertPixels<BlueFirst<3>, RedFirst<2>>(src, dst, width);
}

void rgb888_to_bgr888C(const uint8_t* src, uint8_t* dst, uint32_t width) {
  // Each pixel is loaded whole before any of it is stored, so the exchange also works in place,
  // and a second pass restores the row.
  convertPixels<BlueFirst<3>, RedFirst<3>>(src, dst, width);
}

void rgb888_to_bgra8888C(const uint8_t* src, uint8_t* dst, uint32_t width) {
  convertPixels<BlueFirst<3>, RedFirst<4>>(src, dst, width);
}

void rgba8888_to_rgb565C(const uint8_t* src, uint8_t* dst, uint32_t width) {
  convertPixels<BlueFirst<4>, BlueFirst<2>>(src, dst, width);
}

void rgba8888_to_rgb888C(const uint8_t* src, uint8_t* dst, uint32_t width) {
  // Alpha is loaded and then dropped, as Bytes<3>::store stops after three channels. In place,
  // pixel x is written at 3 * x after it was read at 4 * x, so writing never overtakes reading.
  convertPixels<BlueFirst<4>, BlueFirst<3>>(src, dst, width);
}

void rgba8888_to_bgr565C(const uint8_t* src, uint8_t* dst, uint32_t width) {
  convertPixels<BlueFirst<4>, RedFirst<2>>(src, dst, width);
}

void rgba8888_to_bgr888C(const uint8_t* src, uint8_t* dst, uint32_t width) {
  convertPixels<BlueFirst<4>, RedFirst<3>>(src, dst, width);
}

void rgba8888_to_bgra8888C(const uint8_t* src, uint8_t* dst, uint32_t width) {
  // Swapping leaves the fourth channel where it is, so the source's own alpha is kept rather than
  // replaced by 255.
  convertPixels<BlueFirst<4>, RedFirst<4>>(src, dst, width);
}

void rgb888_to_rgb565_srcFromRight_dstFromLeft(const uint8_t* srcLast, uint8_t* dst, int32_t width) {
  // Two bytes back from the last byte of the rightmost pixel is its first byte, where Bytes<3>
  // expects a pixel to begin. Pixel x is then read at srcLast - 2 - 3 * x, while the output runs
  // forwards. A width of zero or less converts nothing.
  convertPixels<Turned<Bytes<3>>, Word565>(srcLast - 2, dst, width);
}

// ---- Drivers ----

void orxColorRGB565ToRGB888u8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                               uint8_t* dst, uint32_t dstStride) {
  // The pixels are converted by whatever rgb565_to_rgb888_ refers to, and the two formats here
  // only size and address the rows: with strides of 0, rows of 10 pixels lie 20 bytes apart in the
  // source and 30 in the destination. They must therefore agree with the pixel sizes of the
  // kernel.
  convertRows<BlueFirst<2>, BlueFirst<3>>(rgb565_to_rgb888_, {src, srcStride}, {dst, dstStride}, srcWidth, srcHeight);
}

void orxColorRGB565ToRGBA8888u8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 uint8_t* dst, uint32_t dstStride) {
  convertRows<BlueFirst<2>, BlueFirst<4>>(rgb565_to_rgba8888_, {src, srcStride}, {dst, dstStride}, srcWidth, srcHeight);
}

void orxColorRGB565ToBGR565u8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                               uint8_t* dst, uint32_t dstStride) {
  convertRows<BlueFirst<2>, RedFirst<2>>(rgb565_to_bgr565_, {src, srcStride}, {dst, dstStride}, srcWidth, srcHeight);
}

void orxColorRGB565ToBGR888u8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                               uint8_t* dst, uint32_t dstStride) {
  convertRows<BlueFirst<2>, RedFirst<3>>(rgb565_to_bgr888_, {src, srcStride}, {dst, dstStride}, srcWidth, srcHeight);
}

void orxColorRGB565ToBGRA8888u8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 uint8_t* dst, uint32_t dstStride) {
  convertRows<BlueFirst<2>, RedFirst<4>>(rgb565_to_bgra8888_, {src, srcStride}, {dst, dstStride}, srcWidth, srcHeight);
}

void orxColorRGB888ToRGB565u8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                               uint8_t* dst, uint32_t dstStride) {
  convertRows<BlueFirst<3>, BlueFirst<2>>(rgb888_to_rgb565_, {src, srcStride}, {dst, dstStride}, srcWidth, srcHeight);
}

void orxColorRGB888ToRGBA8888u8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 uint8_t* dst, uint32_t dstStride) {
  convertRows<BlueFirst<3>, BlueFirst<4>>(rgb888_to_rgba8888_, {src, srcStride}, {dst, dstStride}, srcWidth, srcHeight);
}

void orxColorRGB888ToBGR565u8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                               uint8_t* dst, uint32_t dstStride) {
  convertRows<BlueFirst<3>, RedFirst<2>>(rgb888_to_bgr565_, {src, srcStride}, {dst, dstStride}, srcWidth, srcHeight);
}

void orxColorRGB888ToBGR888u8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                               uint8_t* dst, uint32_t dstStride) {
  convertRows<BlueFirst<3>, RedFirst<3>>(rgb888_to_bgr888_, {src, srcStride}, {dst, dstStride}, srcWidth, srcHeight);
}

void orxColorRGB888ToBGRA8888u8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 uint8_t* dst, uint32_t dstStride) {
  convertRows<BlueFirst<3>, RedFirst<4>>(rgb888_to_bgra8888_, {src, srcStride}, {dst, dstStride}, srcWidth, srcHeight);
}

void orxColorRGBA8888ToRGB565u8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 uint8_t* dst, uint32_t dstStride) {
  convertRows<BlueFirst<4>, BlueFirst<2>>(rgba8888_to_rgb565_, {src, srcStride}, {dst, dstStride}, srcWidth, srcHeight);
}

void orxColorRGBA8888ToRGB888u8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 uint8_t* dst, uint32_t dstStride) {
  convertRows<BlueFirst<4>, BlueFirst<3>>(rgba8888_to_rgb888_, {src, srcStride}, {dst, dstStride}, srcWidth, srcHeight);
}

void orxColorRGBA8888ToBGR565u8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 uint8_t* dst, uint32_t dstStride) {
  convertRows<BlueFirst<4>, RedFirst<2>>(rgba8888_to_bgr565_, {src, srcStride}, {dst, dstStride}, srcWidth, srcHeight);
}

void orxColorRGBA8888ToBGR888u8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 uint8_t* dst, uint32_t dstStride) {
  convertRows<BlueFirst<4>, RedFirst<3>>(rgba8888_to_bgr888_, {src, srcStride}, {dst, dstStride}, srcWidth, srcHeight);
}

void orxColorRGBA8888ToBGRA8888u8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                   uint8_t* dst, uint32_t dstStride) {
  convertRows<BlueFirst<4>, RedFirst<4>>(rgba8888_to_bgra8888_, {src, srcStride}, {dst, dstStride}, srcWidth,
                                         srcHeight);
}

void orxColorRGB888ToRGB565Rotate180u8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        uint16_t* dst, uint32_t dstStride) {
  // Turned makes the source start at its last pixel: in a packed image of 3 by 2 pixels, the first
  // output pixel comes from bytes 15 to 17. The loop is compiled in through convertImage, so no
  // helper pointer takes part. Although dst points to 16-bit words, dstStride counts bytes. Source
  // and destination must be separate, since the output would overwrite pixels that are read last.
  convertImage<Turned<Bytes<3>>, Word565>({src, srcStride}, {reinterpret_cast<uint8_t*>(dst), dstStride}, srcWidth,
                                          srcHeight);
}

}  // namespace orx
