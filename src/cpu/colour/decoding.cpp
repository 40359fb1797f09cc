// YCbCr to RGB on the reference column.
#include "cpu/colour/decoding.h"

#include "catalogue/colour.h"
#include "cpu/colour/row_kernels.h"
#include "support/log.h"

namespace orx {

using namespace colour;

namespace {

// Rows and planar or pseudo-planar images use the Q8 set, minimum coded units the Q15 set. The two
// are not interchangeable: Y = 100 with both chroma samples at 128 gives 100, 100, 100 in Q8 but
// 101, 99, 101 in Q15, because Q15 puts neutral chroma at 127.5.
template <int kBytes>
using FullRange = Decoder<kFullRangeQ8, RedFirst<kBytes>>;
using McuDecoder = Decoder<kFullRangeQ15, RedFirst<3>>;

// Sub-sampled rows have at least one whole pair. The entry points see to that; this guards direct calls.
template <class Layout>
bool isLongEnough(Index length) {
  // kStepX is a constant of the layout, so 4:4:4 rows skip the check: there a single pixel has its
  // own chroma, and a length of 0 just leaves the loops of Decoder::row without work.
  if (Layout::kStepX > 1) ORX_CHECK(length > 1, false);
  return true;
}

template <int kBytes, class Layout>
void rowToRgb(const SourceRow<Layout>& src, uint8_t* dst, Index length) {
  // Decoder::row takes whole chroma steps first and then one odd pixel with the next chroma
  // sample. A halved row of 5 pixels therefore needs 3 samples of each chroma, the last of them
  // for pixel 4 alone.
  if (isLongEnough<Layout>(length)) FullRange<kBytes>::row(src, dst, length);
}

template <int kBytes, class Layout>
void toRgb(const YCbCrSource<Layout>& src, Destination dst) {
  // The height is tested first, so an empty image returns before its width is checked. Only the
  // width needs a whole pair; a height of 1 is accepted even where chroma is halved vertically.
  // Unlike rowToRgb, this path goes through decodeImage, which decodes the last pixel separately
  // when its chroma pair is cut.
  if (src.luma.height > 0 && isLongEnough<Layout>(src.luma.width)) decodeImage<FullRange<kBytes>>(src, dst);
}

}  // namespace

// ---- Rows ----

void yuvp2bgr565(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* dst, int32_t length) {
  // `length` counts pixels, not bytes, here and in the other row functions. Each pixel takes 2
  // bytes in this format, so a length of 10 fills 20 bytes of dst.
  rowToRgb<2, Planar444>({y, cb, cr}, dst, length);
}

void yuvp2bgr888(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* dst, int32_t length) {
  // Worked through the Q8 set, Y = 150, Cb = 100 and Cr = 200 give red (38400 + 128 + 359 * 72) >>
  // 8 = 251, green 108 and blue 100.
  rowToRgb<3, Planar444>({y, cb, cr}, dst, length);
}

void yuvp2bgra(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* dst, int32_t length) {
  // YCbCr has no alpha, so the matrix supplies kOpaque as the fourth channel.
  rowToRgb<4, Planar444>({y, cb, cr}, dst, length);
}

void yyuvp2bgr565(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* dst, uint32_t length) {
  // Two neighbouring pixels share one Cb and one Cr. A length below 2 leaves dst untouched.
  rowToRgb<2, Planar422>({y, cb, cr}, dst, length);
}

void yyuvp2bgr888(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* dst, uint32_t length) {
  rowToRgb<3, Planar422>({y, cb, cr}, dst, length);
}

void yyuvp2bgra(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* dst, uint32_t length) {
  rowToRgb<4, Planar422>({y, cb, cr}, dst, length);
}

void yuv2bgr565(const uint8_t* y, const uint8_t* pairs, uint8_t* dst, int32_t length) {
  // Cb and Cr come interleaved from a single pointer, one pair per pixel, so `pairs` must hold 2 *
  // length bytes.
  rowToRgb<2, PseudoPlanar444>({y, pairs}, dst, length);
}

void yuv2bgr888(const uint8_t* y, const uint8_t* pairs, uint8_t* dst, int32_t length) {
  rowToRgb<3, PseudoPlanar444>({y, pairs}, dst, length);
}

void yuv2bgra(const uint8_t* y, const uint8_t* pairs, uint8_t* dst, int32_t length) {
  rowToRgb<4, PseudoPlanar444>({y, pairs}, dst, length);
}

void yyuv2bgr565(const uint8_t* y, const uint8_t* pairs, uint8_t* dst, uint32_t length) {
  // One interleaved pair serves two pixels. With an odd length the last pixel still reads a full
  // pair: a length of 5 needs 6 bytes of `pairs`, one more than the luma row has.
  rowToRgb<2, PseudoPlanar422>({y, pairs}, dst, length);
}

void yyuv2bgr888(const uint8_t* y, const uint8_t* pairs, uint8_t* dst, uint32_t length) {
  rowToRgb<3, PseudoPlanar422>({y, pairs}, dst, length);
}

void yyuv2bgra(const uint8_t* y, const uint8_t* pairs, uint8_t* dst, uint32_t length) {
  rowToRgb<4, PseudoPlanar422>({y, pairs}, dst, length);
}

// ---- Images ----

void orxColorYCbCr444PlanarToRGB565u8C(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                       uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCbStride,
                                       uint32_t srcCrStride, uint8_t* dst, uint32_t dstStride) {
  // Each plane comes with its own stride, so the three may be padded differently. The braces match
  // pointers and strides by position; swapping the Cb and Cr entries would still compile and would
  // exchange the two chroma channels.
  toRgb<2, Planar444>({srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}},
                      {dst, dstStride});
}

void orxColorYCbCr444PlanarToRGB888u8C(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                       uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCbStride,
                                       uint32_t srcCrStride, uint8_t* dst, uint32_t dstStride) {
  toRgb<3, Planar444>({srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}},
                      {dst, dstStride});
}

void orxColorYCbCr444PlanarToRGBA8888u8C(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                         uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                         uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dst, uint32_t dstStride) {
  toRgb<4, Planar444>({srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}},
                      {dst, dstStride});
}

void orxColorYCbCr422PlanarToRGB565u8C(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                       uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCbStride,
                                       uint32_t srcCrStride, uint8_t* dst, uint32_t dstStride) {
  // From here on the layouts halve the chroma horizontally, so an image less than 2 pixels wide is
  // left unconverted.
  toRgb<2, Planar422>({srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}},
                      {dst, dstStride});
}

void orxColorYCbCr422PlanarToRGB888u8C(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                       uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCbStride,
                                       uint32_t srcCrStride, uint8_t* dst, uint32_t dstStride) {
  toRgb<3, Planar422>({srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}},
                      {dst, dstStride});
}

void orxColorYCbCr422PlanarToRGBA8888u8C(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                         uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                         uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dst, uint32_t dstStride) {
  toRgb<4, Planar422>({srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}},
                      {dst, dstStride});
}

void orxColorYCbCr420PlanarToRGB565u8C(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                       uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCbStride,
                                       uint32_t srcCrStride, uint8_t* dst, uint32_t dstStride) {
  // With 4:2:0, two luma rows share a chroma row: rows 0 and 1 both use chroma row 0, rows 2 and 3
  // use chroma row 1. The sample is repeated as it is, without interpolation between neighbours.
  toRgb<2, Planar420>({srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}},
                      {dst, dstStride});
}

void orxColorYCbCr420PlanarToRGB888u8C(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                       uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCbStride,
                                       uint32_t srcCrStride, uint8_t* dst, uint32_t dstStride) {
  toRgb<3, Planar420>({srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}},
                      {dst, dstStride});
}

void orxColorYCbCr420PlanarToRGBA8888u8C(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                         uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                         uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dst, uint32_t dstStride) {
  toRgb<4, Planar420>({srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}},
                      {dst, dstStride});
}

void orxColorYCbCr444PseudoPlanarToRGB565u8C(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                             uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride, uint8_t* dst,
                                             uint32_t dstStride) {
  // srcCStride is the distance in bytes between rows of pairs. At full resolution such a row takes
  // twice the bytes of a luma row, so the luma stride cannot stand in for it.
  toRgb<2, PseudoPlanar444>({srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}}, {dst, dstStride});
}

void orxColorYCbCr444PseudoPlanarToRGB888u8C(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                             uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride, uint8_t* dst,
                                             uint32_t dstStride) {
  toRgb<3, PseudoPlanar444>({srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}}, {dst, dstStride});
}

void orxColorYCbCr444PseudoPlanarToRGBA8888u8C(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                               uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                               uint8_t* dst, uint32_t dstStride) {
  toRgb<4, PseudoPlanar444>({srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}}, {dst, dstStride});
}

void orxColorYCbCr422PseudoPlanarToRGB565u8C(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                             uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride, uint8_t* dst,
                                             uint32_t dstStride) {
  // A pair row with exactly `width` bytes cannot hold the last pair of an odd width: 5 pixels need
  // 3 pairs, or 6 bytes. decodeImage asks lastPairIsCut about this and then fetches the chroma of
  // the last pixel through lastChroma.
  toRgb<2, PseudoPlanar422>({srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}}, {dst, dstStride});
}

void orxColorYCbCr422PseudoPlanarToRGB888u8C(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                             uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride, uint8_t* dst,
                                             uint32_t dstStride) {
  toRgb<3, PseudoPlanar422>({srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}}, {dst, dstStride});
}

void orxColorYCbCr422PseudoPlanarToRGBA8888u8C(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                               uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                               uint8_t* dst, uint32_t dstStride) {
  toRgb<4, PseudoPlanar422>({srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}}, {dst, dstStride});
}

void orxColorYCbCr420PseudoPlanarToRGB565u8C(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                             uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride, uint8_t* dst,
                                             uint32_t dstStride) {
  // Chroma is shared both across and down, so one pair colours a block of up to 2 by 2 pixels.
  toRgb<2, PseudoPlanar420>({srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}}, {dst, dstStride});
}

void orxColorYCbCr420PseudoPlanarToRGB888u8C(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                             uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride, uint8_t* dst,
                                             uint32_t dstStride) {
  toRgb<3, PseudoPlanar420>({srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}}, {dst, dstStride});
}

void orxColorYCbCr420PseudoPlanarToRGBA8888u8C(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                               uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                               uint8_t* dst, uint32_t dstStride) {
  toRgb<4, PseudoPlanar420>({srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}}, {dst, dstStride});
}

// ---- Camera frames and minimum coded units ----

void orxColorYCrCb420PseudoPlanarToRGB8888u8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                              uint32_t srcYStride, uint32_t srcCStride, uint32_t* dst,
                                              uint32_t dstStride) {
  // The pairs begin srcHeight * srcYStride bytes into the buffer, so padding of the luma rows
  // moves them too. The output stride is rounded down to whole 4-byte pixels, 1283 to 1280. This
  // set raises luma below 16 to 16: Y = 10 with Cr = 200 gives red 114, where kVideoRangeQ8 gives
  // 108.
  decodeFrame<Decoder<kVideoRangeQ10, RedFirst<4>>, CrCbPseudoPlanar420>({src, srcYStride}, srcCStride, srcWidth,
                                                                         srcHeight, dst, dstStride / 4 * 4);
}

void orxColorYUV420toRGB565u8C(const uint8_t* src, uint32_t width, uint32_t height, uint16_t* dst) {
  // Both source strides equal the width, so the frame must be packed: at 640 by 480 the pairs
  // begin at byte 307200. Nothing is added for rounding, so Y = 235 with neutral chroma gives 254,
  // not 255.
  decodeFrame<Decoder<kVideoRangeQ8, RedFirst<2>>, PseudoPlanar420>({src, width}, width, width, height, dst);
}

void orxColorYUV420toRGB565u8Rotate180C(const uint8_t* src, uint32_t width, uint32_t height, uint16_t* dst) {
  // Only the output format differs from the unrotated call. The source is walked in the same order
  // with the same matrix, and Turned decides where each pixel lands.
  decodeFrame<Decoder<kVideoRangeQ8, Turned<RedFirst<2>>>, PseudoPlanar420>({src, width}, width, width, height, dst);
}

void orxColorYCrCbH1V1toRGB888u8C(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  // A unit is a luma, a Cb and a Cr block, 192 bytes for 8 by 8 pixels. Units are stored whole: a
  // width of 20 takes 3 units, 576 bytes, per row of units, and the surplus samples are skipped.
  decodeMcus<McuDecoder, 1, 1>(src, width, height, dst);
}

void orxColorYCrCbH2V1toRGB888u8C(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  // A unit covers 16 by 8 pixels in 256 bytes, with Cb at byte 128 and Cr at byte 192. Odd widths
  // need no check here, since the units are complete and always contain the chroma of the last
  // pixel.
  decodeMcus<McuDecoder, 2, 1>(src, width, height, dst);
}

void orxColorYCrCbH1V2toRGB888u8C(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  decodeMcus<McuDecoder, 1, 2>(src, width, height, dst);
}

void orxColorYCrCbH2V2toRGB888u8C(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  // A unit covers 16 by 16 pixels in 384 bytes, so src must hold 4 units, 1536 bytes, for a 20 by
  // 20 image. Sizes above INT32_MAX return with dst untouched.
  decodeMcus<McuDecoder, 2, 2>(src, width, height, dst);
}

}  // namespace orx
