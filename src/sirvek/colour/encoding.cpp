// RGB to YCbCr, to gray and to interleaved YCrCb.
#include "cpu/colour/encoding.h"

#include "catalogue/colour.h"
#include "sirvek/colour/pixels.h"

namespace orx {

using namespace colour;

namespace {

// Eight pixels.
struct Rgb {
  uint8x8_t r, g, b;
};

Rgb lowHalf(const ChannelLanes& v) { return {vget_low_u8(v.c0), vget_low_u8(v.c1), vget_low_u8(v.c2)}; }
Rgb highHalf(const ChannelLanes& v) { return {vget_high_u8(v.c0), vget_high_u8(v.c1), vget_high_u8(v.c2)}; }
// Takes pixels 0, 2, .. 14: narrowing a 16-bit lane keeps its low byte, the even-numbered one.
// Half-width chroma thus comes from the left pixel of each pair, not from an average.
Rgb evenPixels(const ChannelLanes& v) {
  const auto even = [](uint8x16_t lanes) { return vmovn_u16(vreinterpretq_u16_u8(lanes)); };
  return {even(v.c0), even(v.c1), even(v.c2)};
}

// The sums of all sixteen pixels, for weights that add up to at most 256.
uint16x8x2_t weigh(const ChannelLanes& v, uint8_t red, uint8_t green, uint8_t blue) {
  const uint8x16_t r = vdupq_n_u8(red), g = vdupq_n_u8(green), b = vdupq_n_u8(blue);
  const Rgb low = lowHalf(v);
  return {vmlal_u8(vmlal_u8(vmull_u8(low.r, vget_low_u8(r)), low.g, vget_low_u8(g)), low.b, vget_low_u8(b)),
          vmlal_high_u8(vmlal_high_u8(vmull_high_u8(v.c0, r), v.c1, g), v.c2, b)};
}

// Divides by 256, rounding to nearest. The narrowing does not saturate, so a sum must stay below
// 65408: 255 * 256 = 65280 gives 255, but 65408 would round to 256 and wrap to 0.
uint8x16_t roundToBytes(uint16x8_t low, uint16x8_t high) { return vrshrn_high_n_u16(vrshrn_n_u16(low, 8), high, 8); }

// convertBlocks also hands this type to convertPixels for the pixels after the last whole block,
// so the base has to serve those. The vector form sets only c0, all that a one-byte store reads.
struct LumaLanes : Luma {
  static ChannelLanes vector(const ChannelLanes& rgb) {
    constexpr Weights kY = kEncodingQ8.y;
    const uint16x8x2_t sums = weigh(rgb, kY.red, kY.green, kY.blue);
    return {roundToBytes(sums.val[0], sums.val[1])};
  }
};

// The high bytes of the weights add up to 255, and so do the low bytes: both sums fit 16 bits. The low byte of the
// low sum cannot reach the result.
struct GrayLanes : Gray {
  static ChannelLanes vector(const ChannelLanes& rgb) {
    const uint16x8x2_t high = weigh(rgb, kGrayQ16.red >> 8, kGrayQ16.green >> 8, kGrayQ16.blue >> 8);
    const uint16x8x2_t low = weigh(rgb, kGrayQ16.red & 255, kGrayQ16.green & 255, kGrayQ16.blue & 255);
    // The low sums join before the rounding. For white all sums are 255 * 255 = 65025; the low one
    // adds 65025 >> 8 = 254, and 65279 rounds to 255.
    return {roundToBytes(vsraq_n_u16(high.val[0], low.val[0], 8), vsraq_n_u16(high.val[1], low.val[1], 8))};
  }
};

// With a neutral value of 128, flipping the top bit equals adding 128 modulo 256: -128 becomes 0,
// 0 becomes 128 and 127 becomes 255.
uint8x8_t aroundNeutral(int8x8_t chroma) { return vreinterpret_u8_s8(chroma) ^ kNeutralChroma; }

// Cb and Cr. The sums lie within +-32640, so unsigned arithmetic that wraps gives their signed values.
uint8x8x2_t chromaOf(Rgb v) {
  // The weights of `a` and `b` must be zero or negative: they are negated to fit unsigned bytes,
  // and their products are subtracted.
  const auto difference = [](uint8x8_t own, int32_t weight, uint8x8_t a, int32_t aWeight, uint8x8_t b,
                             int32_t bWeight) {
    const uint16x8_t sum =
        vmlsl_u8(vmlsl_u8(vmull_u8(own, vdup_n_u8(weight)), a, vdup_n_u8(-aWeight)), b, vdup_n_u8(-bWeight));
    // Saturation matters at the upper end: 32640 is 127.5 * 256 and rounds to 128, which is
    // clipped to 127. Plain narrowing would wrap it to -128, the opposite extreme.
    return aroundNeutral(vqrshrn_n_s16(vreinterpretq_s16_u16(sum), 8));
  };
  constexpr Weights kCb = kEncodingQ8.cb, kCr = kEncodingQ8.cr;
  return {difference(v.b, kCb.blue, v.r, kCb.red, v.g, kCb.green),
          difference(v.r, kCr.red, v.g, kCr.green, v.b, kCr.blue)};
}

template <class Row>
void storeChroma(const Row& dst, Index i, uint8x8x2_t chroma) {
  if constexpr (Row::kForm == ChromaForm::kPlanar) {
    vst1_u8(&dst.cb(i), chroma.val[0]);
    vst1_u8(&dst.cr(i), chroma.val[1]);
  } else {
    // Writes eight pairs, Cb first, so this form relies on each Cr lying directly after its Cb.
    vst2_u8(&dst.cb(i), chroma);
  }
}

// The loop counts chroma samples, so one index serves both steps, and pixel positions are i *
// kStep. For a width of 37 at step 2, 37 / 2 = 18 samples hold two blocks of eight, `done` is 2 *
// 16 = 32, and encodeRow gets the other five pixels, the odd one included.
template <class Format, class Layout>
[[gnu::flatten]] void encodeBlocks(const uint8_t* src, const DestinationRow<Layout> dst, Index width) {
  constexpr int kStep = Layout::kStepX;
  const Index done = kStep * forWholeBlocks<kBlock / kStep>(width / kStep, [=](Index i) {
                       const ChannelLanes rgb = Block<Format>::load(src + i * kStep * Format::kPitch);
                       vst1q_u8(dst.y + i * kStep, LumaLanes::vector(rgb).c0);
                       if constexpr (kStep == 2) {
                         storeChroma(dst, i, chromaOf(evenPixels(rgb)));
                       } else {
                         storeChroma(dst, i, chromaOf(lowHalf(rgb)));
                         storeChroma(dst, i + 8, chromaOf(highHalf(rgb)));
                       }
                     });
  encodeRow<Format, Layout>(src, dst, width, done);
}

// In terms of R - G and B - G each sum takes two products, and green is left with the total of the weights: 0 for
// chroma, and 2^15 + 1 for luma.
struct YCrCbLanes : YCrCb {
  static uint8x8x3_t half(Rgb v) {
    // The differences lie within +-255. The unsigned subtraction wraps, and reading the lanes as
    // signed restores the sign: 10 - 30 gives 65516, which is -20.
    const int16x8_t red = vreinterpretq_s16_u16(vsubl_u8(v.r, v.g)), blue = vreinterpretq_s16_u16(vsubl_u8(v.b, v.g));
    const auto sums = [&](const Weights& w) {
      return int32x4x2_t{vmlal_n_s16(vmull_n_s16(vget_low_s16(red), w.red), vget_low_s16(blue), w.blue),
                         vmlal_high_n_s16(vmull_high_n_s16(red, w.red), blue, w.blue)};
    };
    const auto round = [](int32x4_t low, int32x4_t high) { return vrshrn_high_n_s32(vrshrn_n_s32(low, 15), high, 15); };
    const auto chroma = [&](const Weights& w) {
      const int32x4x2_t sum = sums(w);
      return aroundNeutral(vqmovn_s16(round(sum.val[0], sum.val[1])));
    };

    // The luma line below has this total built in; weights with another total would need a
    // different share of green.
    static_assert(kEncodingQ15.y.red + kEncodingQ15.y.green + kEncodingQ15.y.blue == (1 << 15) + 1);
    const int16x8_t green = vreinterpretq_s16_u16(vmovl_u8(v.g));
    const int32x4x2_t sum = sums(kEncodingQ15.y);
    // Green times 2^15 is a multiple of the divisor, so it can be added as plain green after the
    // shift without changing the rounding. The remaining 1 * green goes in before it. For white
    // the differences are 0, the sum of 255 rounds to 0, and luma is 255.
    const int16x8_t luma = green + round(vaddw_s16(sum.val[0], vget_low_s16(green)), vaddw_high_s16(sum.val[1], green));
    return {vqmovun_s16(luma), chroma(kEncodingQ15.cr), chroma(kEncodingQ15.cb)};
  }

  static ChannelLanes vector(const ChannelLanes& rgb) {
    const uint8x8x3_t low = half(lowHalf(rgb)), high = half(highHalf(rgb));
    return {vcombine_u8(low.val[0], high.val[0]), vcombine_u8(low.val[1], high.val[1]),
            vcombine_u8(low.val[2], high.val[2])};
  }
};

}  // namespace

void rgb5652yuvpV(const uint8_t* src, uint8_t* y, uint8_t* cb, uint8_t* cr, uint32_t width) {
  encodeBlocks<BlueFirst<2>, Planar444>(src, {y, cb, cr}, width);
}

void rgb5652yyuvpV(const uint8_t* src, uint8_t* y, uint8_t* cb, uint8_t* cr, uint32_t width) {
  encodeBlocks<BlueFirst<2>, Planar422>(src, {y, cb, cr}, width);
}

// Loading 565 leaves the low bits of each channel zero, so white enters as 248, 252, 248 and luma
// cannot exceed 252.
void rgb5652yV(const uint8_t* src, uint8_t* y, uint32_t width) {
  convertBlocks<BlueFirst<2>, Bytes<1>, LumaLanes>(src, y, width);
}

void rgb5652yuvV(const uint8_t* src, uint8_t* y, uint8_t* pairs, uint32_t width) {
  encodeBlocks<BlueFirst<2>, PseudoPlanar444>(src, {y, pairs}, width);
}

// Sixteen pixels write eight pairs, so `pairs` fills at the same rate in bytes as `y`; the 4:4:4
// form fills it twice as fast.
void rgb5652yyuvV(const uint8_t* src, uint8_t* y, uint8_t* pairs, uint32_t width) {
  encodeBlocks<BlueFirst<2>, PseudoPlanar422>(src, {y, pairs}, width);
}

void rgb8882yuvpV(const uint8_t* src, uint8_t* y, uint8_t* cb, uint8_t* cr, uint32_t width) {
  encodeBlocks<BlueFirst<3>, Planar444>(src, {y, cb, cr}, width);
}

void rgb8882yyuvpV(const uint8_t* src, uint8_t* y, uint8_t* cb, uint8_t* cr, uint32_t width) {
  encodeBlocks<BlueFirst<3>, Planar422>(src, {y, cb, cr}, width);
}

void rgb8882yV(const uint8_t* src, uint8_t* y, uint32_t width) {
  convertBlocks<BlueFirst<3>, Bytes<1>, LumaLanes>(src, y, width);
}

void rgb8882yuvV(const uint8_t* src, uint8_t* y, uint8_t* pairs, uint32_t width) {
  encodeBlocks<BlueFirst<3>, PseudoPlanar444>(src, {y, pairs}, width);
}

void rgb8882yyuvV(const uint8_t* src, uint8_t* y, uint8_t* pairs, uint32_t width) {
  encodeBlocks<BlueFirst<3>, PseudoPlanar422>(src, {y, pairs}, width);
}

// In whole blocks the fourth byte of each pixel is loaded but takes no part in the result.
void rgba88882yuvpV(const uint8_t* src, uint8_t* y, uint8_t* cb, uint8_t* cr, uint32_t width) {
  encodeBlocks<BlueFirst<4>, Planar444>(src, {y, cb, cr}, width);
}

void rgba88882yyuvpV(const uint8_t* src, uint8_t* y, uint8_t* cb, uint8_t* cr, uint32_t width) {
  encodeBlocks<BlueFirst<4>, Planar422>(src, {y, cb, cr}, width);
}

void rgba88882yV(const uint8_t* src, uint8_t* y, uint32_t width) {
  convertBlocks<BlueFirst<4>, Bytes<1>, LumaLanes>(src, y, width);
}

void rgba88882yuvV(const uint8_t* src, uint8_t* y, uint8_t* pairs, uint32_t width) {
  encodeBlocks<BlueFirst<4>, PseudoPlanar444>(src, {y, pairs}, width);
}

void rgba88882yyuvV(const uint8_t* src, uint8_t* y, uint8_t* pairs, uint32_t width) {
  encodeBlocks<BlueFirst<4>, PseudoPlanar422>(src, {y, pairs}, width);
}

// Weighs with kGrayQ16, not with the kEncodingQ8 of the luma rows above, so the two may differ on
// the same pixel.
void orxColorRGB888ToGrayu8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             uint8_t* dst, uint32_t dstStride) {
  convertImageByBlocks<RedFirst<3>, Bytes<1>, GrayLanes>({src, srcStride}, {dst, dstStride}, srcWidth, srcHeight);
}

// Cr comes before Cb here, unlike in the pairs above.
void orxColorRGB888toYCrCbu8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                              uint8_t* dst, uint32_t dstStride) {
  convertImageByBlocks<RedFirst<3>, Bytes<3>, YCrCbLanes>({src, srcStride}, {dst, dstStride}, srcWidth, srcHeight);
}

}  // namespace orx
