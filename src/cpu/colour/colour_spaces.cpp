// Gray, interleaved YCrCb, HSV and L*a*b*.
#include "cpu/colour/colour_spaces.h"

#include "catalogue/colour.h"
#include "cpu/colour/row_kernels.h"

namespace orx {

using namespace colour;

void orxColorRGB888ToGrayu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             uint8_t* dst, uint32_t dstStride) {
  convertImage<RedFirst<3>, Bytes<1>, Gray>({src, srcStride}, {dst, dstStride}, srcWidth, srcHeight);
}

void orxColorRGB888toYCrCbu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                              uint8_t* dst, uint32_t dstStride) {
  convertImage<RedFirst<3>, Bytes<3>, YCrCb>({src, srcStride}, {dst, dstStride}, srcWidth, srcHeight);
}

// The image version below hands this same function to convertRows, so a row converted directly and
// a row of an image get the same bytes.
void rgb8882hsv(const uint8_t* src, uint8_t* dst, uint32_t width) {
  convertPixels<RedFirst<3>, Bytes<3>, Hsv>(src, dst, width);
}

orxStatus orxColorRGB888ToHSV888u8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                    uint8_t* dst, uint32_t dstStride) {
  convertRows<RedFirst<3>, Bytes<3>>(rgb8882hsv, {src, srcStride}, {dst, dstStride}, srcWidth, srcHeight);
  return ORVIX_SUCCESS;
}

void rgb2labC(const uint8_t* src, uint8_t* dst, uint32_t width, const uint16_t* linearTable,
              const int16_t* cubeRootTable) {
  // Lab only borrows the two tables through pointers. Its fourth channel is 0, so the source's
  // alpha is not carried over.
  convertPixels<BlueFirst<4>, Bytes<4>>(src, dst, width, 0, Lab{linearTable, cubeRootTable});
}

void orxColorRGBA8888ToLABu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                              uint8_t* dst, uint32_t dstStride) {
  const auto row = [](const uint8_t* in, uint8_t* out, uint32_t width) {
    // The kernel behind rgb2lab_ may take whole groups of 8 pixels only. A width of 21 gives whole
    // = 16 and rest = 5.
    const size_t rest = width % kLabGroup, whole = width - rest;
    rgb2lab_(in, out, whole, POW2DOT4TABLE2, POW1O3TABLE);
    if (rest == 0) return;
    // The leftover pixels pass through a full group on the stack, so the kernel neither reads nor
    // writes beyond the end of a row. The zero fill gives the unused places defined values.
    uint8_t pixels[4 * kLabGroup] = {}, results[4 * kLabGroup];
    std::copy_n(in + 4 * whole, 4 * rest, pixels);
    rgb2lab_(pixels, results, kLabGroup, POW2DOT4TABLE2, POW1O3TABLE);
    // Only the real pixels go back: for 21, 20 bytes from byte 64 on.
    std::copy_n(results, 4 * rest, out + 4 * whole);
  };
  convertRows<BlueFirst<4>, Bytes<4>>(row, {src, srcStride}, {dst, dstStride}, srcWidth, srcHeight);
}

}  // namespace orx
