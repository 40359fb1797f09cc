// From RGB to luma and chroma.
#pragma once

#include "cpu/colour/ycbcr.h"

namespace orx::colour {

// A weighted sum of red, green and blue in fixed point, rounded to nearest.
struct Weights {
  int32_t red, green, blue;
  int shift;

  constexpr int32_t of(Channels rgb) const {
    return (red * rgb[0] + green * rgb[1] + blue * rgb[2] + (1 << (shift - 1))) >> shift;
  }
};

struct EncodingMatrix {
  Weights y, cb, cr;

  uint8_t luma(Channels rgb) const { return static_cast<uint8_t>(y.of(rgb)); }
  // Pure blue and pure red reach 256.
  Chroma chroma(Channels rgb) const {
    return {saturate<uint8_t>(cb.of(rgb) + kNeutralChroma), saturate<uint8_t>(cr.of(rgb) + kNeutralChroma)};
  }
};

// Full-range BT.601 in three precisions. They round differently, so none can stand in for another.
inline constexpr EncodingMatrix kEncodingQ8{{77, 150, 29, 8}, {-43, -85, 128, 8}, {128, -107, -21, 8}};
inline constexpr EncodingMatrix kEncodingQ15{
    {9798, 19235, 3736, 15}, {-5529, -10855, 16384, 15}, {16384, -13720, -2664, 15}};
inline constexpr Weights kGrayQ16{19595, 38469, 7471, 16};

struct Luma {
  static Channels scalar(Channels rgb) { return {kEncodingQ8.luma(rgb)}; }
};

struct Gray {
  static Channels scalar(Channels rgb) { return {static_cast<uint8_t>(kGrayQ16.of(rgb))}; }
};

struct YCrCb {
  static Channels scalar(Channels rgb) {
    const Chroma chroma = kEncodingQ15.chroma(rgb);
    return {kEncodingQ15.luma(rgb), chroma.cr, chroma.cb};
  }
};

// Encodes the pixels `begin` (even) to `width` - 1. Sub-sampled chroma is that of the even pixels, not an average.
// A row of sub-sampled pairs gets `width` bytes, so an odd width ends with a lone Cb.
template <class Format, class Layout>
void encodeRow(const uint8_t* src, const DestinationRow<Layout> dst, Index width, Index begin = 0) {
  constexpr int kStep = Layout::kStepX;
  convertPixels<Format, Bytes<1>, Luma>(src, dst.y, width, begin);
  for (Index i = begin / kStep; i < width / kStep; ++i)
    dst.setChroma(i, kEncodingQ8.chroma(Format::load(src, i * kStep)));
  if (width % kStep != 0) {
    const Chroma last = kEncodingQ8.chroma(Format::load(src, width - 1));
    dst.cb(width / kStep) = last.cb;
    if (Layout::kPlanar) dst.cr(width / kStep) = last.cr;
  }
}

}  // namespace orx::colour
