// From luma and chroma to RGB: the coefficient sets, and the drivers that both CPU columns share.
#pragma once

#include "cpu/colour/ycbcr.h"

namespace orx::colour {

// channel = (lumaWeight * (Y - black) + the weighted chroma + rounding) >> shift, saturated.
struct DecodingMatrix {
  int shift;
  int32_t rounding = 0;
  int32_t lumaWeight;
  int32_t black = 0;
  bool raisesToBlack = false;  // Luma below `black` counts as black.
  int32_t chromaScale = 1;     // A chroma sample counts as chromaScale * sample - chromaOffset.
  int32_t chromaOffset = 128;
  int32_t crToRed, cbToGreen, crToGreen, cbToBlue;

  constexpr Channels decode(uint8_t y, Chroma chroma) const {
    const int32_t luma = lumaWeight * (raisesToBlack && y < black ? 0 : y - black) + rounding;
    const int32_t cb = chromaScale * chroma.cb - chromaOffset, cr = chromaScale * chroma.cr - chromaOffset;
    const auto channel = [&](int32_t term) { return saturate<uint8_t>((luma + term) >> shift); };
    return {channel(crToRed * cr), channel(cbToGreen * cb + crToGreen * cr), channel(cbToBlue * cb), kOpaque};
  }
};

// BT.601 four times over. Each set gives its own bytes, on which callers rely.
// clang-format off
inline constexpr DecodingMatrix kFullRangeQ8{
    .shift = 8, .rounding = 128, .lumaWeight = 256,
    .crToRed = 359, .cbToGreen = -88, .crToGreen = -183, .cbToBlue = 454};
inline constexpr DecodingMatrix kFullRangeQ15{  // Its neutral chroma is 127.5.
    .shift = 15, .rounding = 16384, .lumaWeight = 32768, .chromaScale = 2, .chromaOffset = 255,
    .crToRed = 22970, .cbToGreen = -5638, .crToGreen = -11700, .cbToBlue = 29032};
inline constexpr DecodingMatrix kVideoRangeQ8{
    .shift = 8, .lumaWeight = 298, .black = 16,
    .crToRed = 409, .cbToGreen = -100, .crToGreen = -208, .cbToBlue = 517};
inline constexpr DecodingMatrix kVideoRangeQ10{
    .shift = 10, .lumaWeight = 1192, .black = 16, .raisesToBlack = true,
    .crToRed = 1634, .cbToGreen = -400, .crToGreen = -833, .cbToBlue = 2066};
// clang-format on

// The row kernel of the reference column. A Row is a YCbCrRow or an McuLine.
template <const DecodingMatrix& kMatrix, class Output>
struct Decoder {
  using Format = Output;

  static void pixel(uint8_t y, Chroma chroma, uint8_t* dst, Index x) {
    Format::store(dst, x, kMatrix.decode(y, chroma));
  }

  // The pixels `begin`, which starts a chroma sample, to `end` - 1.
  template <class Row>
  static void row(const Row src, uint8_t* dst, Index end, Index begin = 0) {
    Index x = begin;
    for (; x + Row::kStep <= end; x += Row::kStep) {
      const Chroma chroma = src.chroma(x / Row::kStep);
      for (Index i = 0; i < Row::kStep; ++i) pixel(src.luma(x + i), chroma, dst, x + i);
    }
    if (x < end) pixel(src.luma(x), src.chroma(x / Row::kStep), dst, x);
  }
};

template <class Kernel, class Layout>
void decodeImage(const YCbCrSource<Layout>& src, Destination dst) {
  const Index width = src.luma.width, whole = width - src.lastPairIsCut();
  const Image out = dst.pixels<typename Kernel::Format>(width, src.luma.height);
  for (Index y = 0; y < out.height; ++y) {
    Kernel::row(src.row(y), out.row(y), whole);
    if (whole < width) Kernel::pixel(src.luma(whole, y), src.lastChroma(y), out.row(y), whole);
  }
}

// A camera frame: one buffer, in which the chroma pairs follow the luma rows.
template <class Kernel, class Layout>
void decodeFrame(Source frame, uint32_t chromaStride, uint32_t width, uint32_t height, void* dst,
                 uint32_t dstStride = 0) {
  const Source pairs{frame.rows(width, height).row(height), chromaStride};
  decodeImage<Kernel, Layout>({width, height, frame, pairs}, {static_cast<uint8_t*>(dst), dstStride});
}

// One line through a row of minimum coded units. A unit is kAcross by kDown luma blocks, a Cb block and a Cr block,
// each of 8 by 8 samples.
template <int kAcross, int kDown>
class McuLine {
 public:
  static constexpr int kStep = kAcross;

  McuLine(const uint8_t* units, size_t width, size_t y) {
    const size_t unitsPerRow = divideRoundingUp(width, kSide * kAcross), line = y % (kSide * kDown);
    const uint8_t* const first = units + y / (kSide * kDown) * unitsPerRow * kUnit;
    luma_ = first + line / kSide * kAcross * kBlock + line % kSide * kSide;
    cb_ = first + kAcross * kDown * kBlock + line / kDown * kSide;
  }

  const uint8_t& luma(size_t x) const {
    const size_t block = x / kSide;
    return luma_[block / kAcross * kUnit + block % kAcross * kBlock + x % kSide];
  }
  const uint8_t& cb(size_t i) const { return cb_[i / kSide * kUnit + i % kSide]; }
  const uint8_t& cr(size_t i) const { return (&cb(i))[kBlock]; }
  Chroma chroma(size_t i) const { return {cb(i), cr(i)}; }

 private:
  static constexpr size_t kSide = 8, kBlock = kSide * kSide, kUnit = (kAcross * kDown + 2) * kBlock;

  const uint8_t* luma_;
  const uint8_t* cb_;
};

template <class Kernel, int kAcross, int kDown>
void decodeMcus(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  if (width > INT32_MAX || height > INT32_MAX) return;  // These sizes count as signed.
  const Image out = Destination{dst}.pixels<typename Kernel::Format>(width, height);
  for (Index y = 0; y < height; ++y) Kernel::row(McuLine<kAcross, kDown>(src, width, y), out.row(y), width);
}

}  // namespace orx::colour
