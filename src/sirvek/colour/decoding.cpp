// YCbCr to RGB.
#include "catalogue/colour.h"
#include "sirvek/colour/decoder.h"
#include "sirvek/colour/row_kernels.h"

namespace orx {

using namespace colour;

namespace {

// The functions below only choose a matrix, an output format and a source layout; the arithmetic
// is all in VectorDecoder and its base. FullRange<2> serves the RGB565 outputs, and <3> and <4>
// those with three and four bytes a pixel.
template <int kBytes>
using FullRange = VectorDecoder<kFullRangeQ8, RedFirst<kBytes>>;
using McuDecoder = VectorDecoder<kFullRangeQ15, RedFirst<3>>;

}  // namespace

// ---- Rows ----

void yuvp2bgr888V(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* dst, uint32_t length) {
  // Without shared chroma, VectorDecoder::row loads it twice for each sixteen pixels, at i and at
  // i + 8. Pixels that fill no block go to Decoder::row, which starts where the vectors stopped.
  FullRange<3>::row(SourceRow<Planar444>{y, cb, cr}, dst, length);
}

// Differs from yuvp2bgr888V in the format alone. The fourth channel does not come from the source:
// decode sets it to kOpaque.
void yuvp2bgraV(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* dst, uint32_t length) {
  FullRange<4>::row(SourceRow<Planar444>{y, cb, cr}, dst, length);
}

void yyuvp2bgr888V(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* dst, uint32_t length) {
  // One chroma sample covers two pixels, so a block loads eight of each kind and `doubled` repeats
  // them: pixels 6 and 7 both take sample 3. The length still counts pixels, not chroma samples.
  FullRange<3>::row(SourceRow<Planar422>{y, cb, cr}, dst, length);
}

void yyuvp2bgraV(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* dst, uint32_t length) {
  FullRange<4>::row(SourceRow<Planar422>{y, cb, cr}, dst, length);
}

// Here `pairs` holds two bytes for each pixel, which loadChroma splits with vld2_u8. The chroma of
// pixel 5 is at bytes 10 and 11.
void yuv2bgr888V(const uint8_t* y, const uint8_t* pairs, uint8_t* dst, uint32_t length) {
  FullRange<3>::row(SourceRow<PseudoPlanar444>{y, pairs}, dst, length);
}

void yuv2bgraV(const uint8_t* y, const uint8_t* pairs, uint8_t* dst, uint32_t length) {
  FullRange<4>::row(SourceRow<PseudoPlanar444>{y, pairs}, dst, length);
}

// Two pixels share a pair, so sixteen pixels use up sixteen bytes of `pairs`: pixels 10 and 11
// take pair 5, at bytes 10 and 11.
void yyuv2bgr888V(const uint8_t* y, const uint8_t* pairs, uint8_t* dst, uint32_t length) {
  FullRange<3>::row(SourceRow<PseudoPlanar422>{y, pairs}, dst, length);
}

void yyuv2bgraV(const uint8_t* y, const uint8_t* pairs, uint8_t* dst, uint32_t length) {
  FullRange<4>::row(SourceRow<PseudoPlanar422>{y, pairs}, dst, length);
}

// ---- Images ----

void orxColorYCbCr444PlanarToRGB565u8V(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                       uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCbStride,
                                       uint32_t srcCrStride, uint8_t* dst, uint32_t dstStride) {
  // Each plane comes with its own stride, so the three may be padded differently. The source is
  // passed as width, height and planes in the order Y, Cb, Cr; swapping the last two would compile
  // and exchange the colours.
  decodeImage<FullRange<2>, Planar444>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}}, {dst, dstStride});
}

// Uses the same decoder type as yuvp2bgr888V, so both write the channels in the same order,
// although one name says RGB and the other bgr.
void orxColorYCbCr444PlanarToRGB888u8V(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                       uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCbStride,
                                       uint32_t srcCrStride, uint8_t* dst, uint32_t dstStride) {
  decodeImage<FullRange<3>, Planar444>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}}, {dst, dstStride});
}

void orxColorYCbCr444PlanarToRGBA8888u8V(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                         uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                         uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dst, uint32_t dstStride) {
  decodeImage<FullRange<4>, Planar444>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}}, {dst, dstStride});
}

void orxColorYCbCr422PlanarToRGB565u8V(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                       uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCbStride,
                                       uint32_t srcCrStride, uint8_t* dst, uint32_t dstStride) {
  // The width is that of the luma, in pixels. The chroma planes have half as many samples in a row
  // and as many rows as the luma: 640 by 480 pixels go with 320 by 480 samples of Cb and of Cr.
  decodeImage<FullRange<2>, Planar422>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}}, {dst, dstStride});
}

void orxColorYCbCr422PlanarToRGB888u8V(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                       uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCbStride,
                                       uint32_t srcCrStride, uint8_t* dst, uint32_t dstStride) {
  decodeImage<FullRange<3>, Planar422>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}}, {dst, dstStride});
}

void orxColorYCbCr422PlanarToRGBA8888u8V(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                         uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                         uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dst, uint32_t dstStride) {
  decodeImage<FullRange<4>, Planar422>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}}, {dst, dstStride});
}

void orxColorYCbCr420PlanarToRGB565u8V(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                       uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCbStride,
                                       uint32_t srcCrStride, uint8_t* dst, uint32_t dstStride) {
  // In 4:2:0 chroma is halved vertically too, so luma rows 6 and 7 both belong to chroma row 3.
  // VectorDecoder::row sees one row at a time, which leaves this pairing of rows to decodeImage.
  decodeImage<FullRange<2>, Planar420>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}}, {dst, dstStride});
}

void orxColorYCbCr420PlanarToRGB888u8V(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                       uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCbStride,
                                       uint32_t srcCrStride, uint8_t* dst, uint32_t dstStride) {
  decodeImage<FullRange<3>, Planar420>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}}, {dst, dstStride});
}

// Across a row, chroma is shared as in 4:2:2, so only the layout argument sets this function apart
// from orxColorYCbCr422PlanarToRGBA8888u8V.
void orxColorYCbCr420PlanarToRGBA8888u8V(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                         uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                         uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dst, uint32_t dstStride) {
  decodeImage<FullRange<4>, Planar420>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}}, {dst, dstStride});
}

void orxColorYCbCr444PseudoPlanarToRGB565u8V(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                             uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride, uint8_t* dst,
                                             uint32_t dstStride) {
  // Cb and Cr share one plane and thus one stride. At full resolution a chroma row takes twice the
  // bytes of a luma row, 1280 for 640 pixels, so srcCStride cannot simply repeat a tight
  // srcYStride.
  decodeImage<FullRange<2>, PseudoPlanar444>({srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}},
                                             {dst, dstStride});
}

void orxColorYCbCr444PseudoPlanarToRGB888u8V(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                             uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride, uint8_t* dst,
                                             uint32_t dstStride) {
  decodeImage<FullRange<3>, PseudoPlanar444>({srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}},
                                             {dst, dstStride});
}

void orxColorYCbCr444PseudoPlanarToRGBA8888u8V(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                               uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                               uint8_t* dst, uint32_t dstStride) {
  decodeImage<FullRange<4>, PseudoPlanar444>({srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}},
                                             {dst, dstStride});
}

void orxColorYCbCr422PseudoPlanarToRGB565u8V(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                             uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride, uint8_t* dst,
                                             uint32_t dstStride) {
  // With half as many pairs as pixels, a chroma row takes as many bytes as a luma row of even
  // width: 640 pixels have 320 pairs, or 640 bytes.
  decodeImage<FullRange<2>, PseudoPlanar422>({srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}},
                                             {dst, dstStride});
}

void orxColorYCbCr422PseudoPlanarToRGB888u8V(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                             uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride, uint8_t* dst,
                                             uint32_t dstStride) {
  decodeImage<FullRange<3>, PseudoPlanar422>({srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}},
                                             {dst, dstStride});
}

void orxColorYCbCr422PseudoPlanarToRGBA8888u8V(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                               uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                               uint8_t* dst, uint32_t dstStride) {
  decodeImage<FullRange<4>, PseudoPlanar422>({srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}},
                                             {dst, dstStride});
}

void orxColorYCbCr420PseudoPlanarToRGB565u8V(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                             uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride, uint8_t* dst,
                                             uint32_t dstStride) {
  // The chroma rows are as long as in 4:2:2 but half as many: 640 by 480 pixels have 240 rows of
  // 320 pairs.
  decodeImage<FullRange<2>, PseudoPlanar420>({srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}},
                                             {dst, dstStride});
}

void orxColorYCbCr420PseudoPlanarToRGB888u8V(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                             uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride, uint8_t* dst,
                                             uint32_t dstStride) {
  decodeImage<FullRange<3>, PseudoPlanar420>({srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}},
                                             {dst, dstStride});
}

void orxColorYCbCr420PseudoPlanarToRGBA8888u8V(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                               uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                               uint8_t* dst, uint32_t dstStride) {
  decodeImage<FullRange<4>, PseudoPlanar420>({srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}},
                                             {dst, dstStride});
}

// ---- Camera frames and minimum coded units ----

void orxColorYCrCb420PseudoPlanarToRGB8888u8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                              uint32_t srcYStride, uint32_t srcCStride, uint32_t* dst,
                                              uint32_t dstStride) {
  // This layout has Cr first in each pair, and loadChroma swaps the two for it. Only one source
  // pointer is passed, so the place of the chroma has to follow from it, the strides and the
  // height. dstStride is in bytes and is rounded down to whole four-byte pixels: 1027 becomes
  // 1024.
  decodeFrame<VectorDecoder<kVideoRangeQ10, RedFirst<4>>, CrCbPseudoPlanar420>({src, srcYStride}, srcCStride, srcWidth,
                                                                               srcHeight, dst, dstStride / 4 * 4);
}

void orxColorYUV420toRGB565u8V(const uint8_t* src, uint32_t width, uint32_t height, uint16_t* dst) {
  // The width serves as the stride of both luma and chroma, so the rows of the source must follow
  // each other without padding. The matrix is not the one of the RGB8888 function above, so the
  // two need not agree to the last bit.
  decodeFrame<VectorDecoder<kVideoRangeQ8, RedFirst<2>>, PseudoPlanar420>({src, width}, width, width, height, dst);
}

void orxColorYUV420toRGB565u8Rotate180V(const uint8_t* src, uint32_t width, uint32_t height, uint16_t* dst) {
  // The half turn comes from the format alone: matrix, layout and strides are those of
  // orxColorYUV420toRGB565u8V. VectorDecoder::row steps through dst by Format::kPitch, so the
  // direction of writing is the format's affair.
  decodeFrame<VectorDecoder<kVideoRangeQ8, Turned<RedFirst<2>>>, PseudoPlanar420>({src, width}, width, width, height,
                                                                                  dst);
}

void orxColorYCrCbH1V1toRGB888u8V(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  // The two numbers are the luma blocks across and down in a unit. With 1 and 1 a unit is 8 pixels
  // wide, so sixteen pixels span two units, which is why loadLuma for an McuLine fetches its
  // halves separately.
  decodeMcus<McuDecoder, 1, 1>(src, width, height, dst);
}

void orxColorYCrCbH2V1toRGB888u8V(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  // A unit covers 16 by 8 pixels, with two luma blocks side by side and one block each of Cb and
  // Cr, whose samples each serve two neighbouring pixels.
  decodeMcus<McuDecoder, 2, 1>(src, width, height, dst);
}

void orxColorYCrCbH1V2toRGB888u8V(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  // Here a unit is 8 pixels wide and 16 high. Chroma is shared down the columns and not along the
  // rows, so a line has a chroma sample for each pixel.
  decodeMcus<McuDecoder, 1, 2>(src, width, height, dst);
}

void orxColorYCrCbH2V2toRGB888u8V(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  // Four luma blocks share one block each of Cb and Cr, so a chroma sample covers a square of 2 by
  // 2 pixels in a unit of 16 by 16.
  decodeMcus<McuDecoder, 2, 2>(src, width, height, dst);
}

}  // namespace orx
