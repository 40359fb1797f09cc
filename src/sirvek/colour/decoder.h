// The NEON row kernel of every conversion from YCbCr to RGB.
#pragma once

#include "cpu/colour/decoding.h"
#include "sirvek/colour/pixels.h"

namespace orx::colour {

// Sixteen luma samples from x on, and eight of Cb and of Cr from i on.
template <ChromaForm kForm, int kStep>
uint8x16_t loadLuma(const YCbCrRow<const uint8_t, kForm, kStep>& row, Index x) {
  return vld1q_u8(&row.luma(x));
}
template <int kAcross, int kDown>
uint8x16_t loadLuma(const McuLine<kAcross, kDown>& line, Index x) {
  return vcombine_u8(vld1_u8(&line.luma(x)), vld1_u8(&line.luma(x + 8)));
}

template <class Row>
uint8x8x2_t loadChroma(const Row& row, Index i) {
  return {vld1_u8(&row.cb(i)), vld1_u8(&row.cr(i))};
}
template <ChromaForm kForm, int kStep>
  requires(kForm != ChromaForm::kPlanar)
uint8x8x2_t loadChroma(const YCbCrRow<const uint8_t, kForm, kStep>& row, Index i) {
  const uint8x8x2_t pairs = vld2_u8(row.first + 2 * i);
  return kForm == ChromaForm::kCbCr ? pairs : uint8x8x2_t{pairs.val[1], pairs.val[0]};
}

template <const DecodingMatrix& kMatrix, class Format>
class VectorDecoder : public Decoder<kMatrix, Format> {
 public:
  template <class Row>
  [[gnu::flatten]] static void row(const Row src, uint8_t* dst, Index width) {
    constexpr int kStep = Row::kStep;
    const Index done =
        kStep * forWholeBlocks<kBlock / kStep>(width / kStep, [=](Index i) {
          const Terms first = termsOf(loadChroma(src, i));
          const Terms low = kStep == 2 ? doubled<false>(first) : first;
          const Terms high = kStep == 2 ? doubled<true>(first) : termsOf(loadChroma(src, i + 8));
          Block<Format>::store(dst + i * kStep * Format::kPitch, decode(loadLuma(src, i * kStep), low, high));
        });
    Decoder<kMatrix, Format>::row(src, dst, width, done);
  }

 private:
  // Where luma has the weight 1 it passes the shift unchanged. Chroma can then be scaled and rounded by itself, once
  // for all the pixels that share it, and the sums fit 16 bits.
  static constexpr bool kPlainLuma = kMatrix.lumaWeight == 1 << kMatrix.shift;
  static_assert(kPlainLuma ? kMatrix.black == 0 && 2 * kMatrix.rounding == kMatrix.lumaWeight : kMatrix.rounding == 0);

  // What eight chroma samples add to each channel. Without plain luma, `red` and `blue` are the centred Cr and Cb.
  struct Terms {
    int16x8_t red, green, blue;
  };

  static int16x8_t centred(uint8x8_t chroma) {
    if constexpr (kMatrix.chromaScale == 1) {
      return vreinterpretq_s16_u16(vsubl_u8(chroma, vdup_n_u8(kMatrix.chromaOffset)));
    } else {
      return vreinterpretq_s16_u16(vmull_u8(chroma, vdup_n_u8(kMatrix.chromaScale)) - uint16_t{kMatrix.chromaOffset});
    }
  }

  static int32x4x2_t product(int16x8_t a, int16_t weight) {
    return {vmull_n_s16(vget_low_s16(a), weight), vmull_high_n_s16(a, weight)};
  }
  static int32x4x2_t addProduct(int32x4x2_t sum, int16x8_t a, int16_t weight) {
    return {vmlal_n_s16(sum.val[0], vget_low_s16(a), weight), vmlal_high_n_s16(sum.val[1], a, weight)};
  }

  static Terms termsOf(uint8x8x2_t chroma) {
    const int16x8_t cb = centred(chroma.val[0]), cr = centred(chroma.val[1]);
    if constexpr (kPlainLuma) {
      constexpr int kShift = kMatrix.shift;
      const int32x4x2_t green = addProduct(product(cb, kMatrix.cbToGreen), cr, kMatrix.crToGreen);
      // The rounding doubling multiplication is a product rounded at bit 15.
      return {vqrdmulhq_n_s16(cr << (15 - kShift), kMatrix.crToRed),
              vrshrn_high_n_s32(vrshrn_n_s32(green.val[0], kShift), green.val[1], kShift),
              vqrdmulhq_n_s16(cb << (15 - kShift), kMatrix.cbToBlue)};
    } else {
      return {cr, vdupq_n_s16(0), cb};
    }
  }

  // Each lane of one half, twice.
  template <bool kHigh>
  static Terms doubled(const Terms& terms) {
    const auto twice = [](int16x8_t v) { return kHigh ? vzip2q_s16(v, v) : vzip1q_s16(v, v); };
    return {twice(terms.red), twice(terms.green), twice(terms.blue)};
  }

  // Eight pixels, not yet saturated.
  static Terms addLuma(uint8x8_t y, const Terms& terms) {
    if constexpr (kPlainLuma) {
      const auto add = [y](int16x8_t term) { return vreinterpretq_s16_u16(vaddw_u8(vreinterpretq_u16_s16(term), y)); };
      return {add(terms.red), add(terms.green), add(terms.blue)};
    } else {
      const auto narrow = [](int32x4x2_t sum) {
        return vshrn_high_n_s32(vshrn_n_s32(sum.val[0], kMatrix.shift), sum.val[1], kMatrix.shift);
      };
      const int16x8_t cr = terms.red, cb = terms.blue;
      const int32x4x2_t luma =
          product(vreinterpretq_s16_u16(vsubl_u8(y, vdup_n_u8(kMatrix.black))), kMatrix.lumaWeight);
      return {narrow(addProduct(luma, cr, kMatrix.crToRed)),
              narrow(addProduct(addProduct(luma, cb, kMatrix.cbToGreen), cr, kMatrix.crToGreen)),
              narrow(addProduct(luma, cb, kMatrix.cbToBlue))};
    }
  }

  static ChannelLanes decode(uint8x16_t y, const Terms& lowTerms, const Terms& highTerms) {
    if constexpr (kMatrix.raisesToBlack) y = vmaxq_u8(y, vdupq_n_u8(kMatrix.black));
    const Terms low = addLuma(vget_low_u8(y), lowTerms), high = addLuma(vget_high_u8(y), highTerms);
    const auto bytes = [](int16x8_t a, int16x8_t b) { return vqmovun_high_s16(vqmovun_s16(a), b); };
    return {bytes(low.red, high.red), bytes(low.green, high.green), bytes(low.blue, high.blue), vdupq_n_u8(kOpaque)};
  }
};

}  // namespace orx::colour
