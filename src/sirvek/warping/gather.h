// Four samples at a time: a lane of 32 bits for each, holding its position or the bytes of its pixel.
#pragma once

#include <array>

#include "cpu/warping/sampling.h"
#include "sirvek/common/rows.h"

namespace orx::warping {

using Addresses = std::array<const uint8_t*, 4>;

// The pixels (x, y), which are inside the image. Offsets are formed in 64 bits.
template <int kChannels>
Addresses addressesOf(Source<kChannels> src, uint32x4_t x, uint32x4_t y) {
  const uint32x4_t column = x * kChannels;
  const uint64x2_t low = vmlal_n_u32(vmovl_u32(vget_low_u32(column)), vget_low_u32(y), src.stride);
  const uint64x2_t high = vmlal_high_n_u32(vmovl_high_u32(column), y, src.stride);
  return {src.data + low[0], src.data + low[1], src.data + high[0], src.data + high[1]};
}

template <class Word>
uint32x4_t gather(const Addresses& at, Index offset = 0) {
  const auto word = [&](int i) -> uint32_t { return loadUnaligned<Word>(at[i] + offset); };
  return uint32x4_t{word(0), word(1), word(2), word(3)};
}

// Byte k of each lane.
inline uint32x4_t byteOf(uint32x4_t lanes, uint8_t k) {
  const uint32x4_t indices = uint32x4_t{0, 4, 8, 12} + (0xffffff00 + k);  // An index out of range gives 0.
  return vreinterpretq_u32_u8(vqtbl1q_u8(vreinterpretq_u8_u32(lanes), vreinterpretq_u8_u32(indices)));
}

// The cells whose top left pixels are at `at`: a and b side by side, c and d below them.
template <int kChannels>
class Cells {
 public:
  Cells(const Addresses& at, Index stride) {
    if constexpr (kChannels == 1) {
      const auto pair = [&](int i, Index offset) { return loadUnaligned<uint16_t>(at[i] + offset); };
      const uint16x8_t pairs{pair(0, 0), pair(0, stride), pair(1, 0), pair(1, stride),
                             pair(2, 0), pair(2, stride), pair(3, 0), pair(3, stride)};
      words_.fill(vreinterpretq_u32_u16(pairs));
    } else {
      // The right pixel's word ends where that pixel does, so that no load passes the end of a row.
      constexpr Index kRight = 2 * kChannels - 4;
      words_ = {gather<uint32_t>(at), gather<uint32_t>(at, kRight), gather<uint32_t>(at, stride),
                gather<uint32_t>(at, stride + kRight)};
    }
  }

  // Corner 0 to 3 is a to d.
  int32x4_t level(int corner, int channel = 0) const {
    const int byte = kChannels == 1 ? corner : channel + corner % 2 * (4 - kChannels);
    return vreinterpretq_s32_u32(byteOf(words_[corner], byte));
  }
  float32x4_t real(int corner, int channel = 0) const { return vcvtq_f32_s32(level(corner, channel)); }

 private:
  std::array<uint32x4_t, 4> words_;
};

// The cells of four positions. Those outside are moved to the first cell, so the source must have one.
template <int kChannels>
struct Located {
  uint32x4_t inside;
  float32x4_t fx, fy;
  Cells<kChannels> cells;
};

template <int kChannels>
Located<kChannels> locate(const BilinearSource<kChannels>& src, float32x4_t x, float32x4_t y) {
  const float32x4_t left = vrndmq_f32(x), top = vrndmq_f32(y), lowest = vdupq_n_f32(-src.ring);
  const uint32x4_t column = vreinterpretq_u32_s32(vcvtq_s32_f32(left)) + static_cast<uint32_t>(src.ring);
  const uint32x4_t row = vreinterpretq_u32_s32(vcvtq_s32_f32(top)) + static_cast<uint32_t>(src.ring);
  const uint32x4_t inside = vcgeq_f32(vminq_f32(x, y), lowest) & vcltq_u32(column, vdupq_n_u32(src.image.width - 1)) &
                            vcltq_u32(row, vdupq_n_u32(src.image.height - 1));
  return {inside, x - left, y - top, {addressesOf(src.image, column & inside, row & inside), src.image.stride}};
}

// Packs level(channel), each 0 to 255, into the lanes' bytes.
template <int kChannels, class Level>
uint32x4_t packChannels(Level level) {
  uint32x4_t pixels = level(0);
  neon::unroll<kChannels - 1>([&](auto k) { pixels = vsliq_n_u32(pixels, level(k + 1), 8 * (k + 1)); });
  return pixels;
}

// The nearest pixels of four positions; the half is added in single precision, away from zero. The source must not
// be empty. The limits are formed once, outside the loops.
template <int kChannels>
class NearestPixels {
 public:
  NearestPixels(Source<kChannels> src, uint8_t outside)
      : src_(src),
        width_(vdupq_n_u32(saturate<int32_t>(src.width))),
        height_(vdupq_n_u32(saturate<int32_t>(src.height))),
        outside_(vdupq_n_u32(outside)) {}

  uint32x4_t operator()(float32x4_t x, float32x4_t y) const {
    const uint32x4_t column = round(x), row = round(y), inside = vcltq_u32(column, width_) & vcltq_u32(row, height_);
    using Word = std::conditional_t<kChannels == 1, uint8_t, uint32_t>;
    return vbslq_u32(inside, gather<Word>(addressesOf(src_, column & inside, row & inside)), outside_);
  }

 private:
  // A NaN is no pixel's: the maximum that prefers a number turns it into -1. Sums below -1 become -1, still outside.
  static uint32x4_t round(float32x4_t v) {
    const float32x4_t sum = v + vbslq_f32(vdupq_n_u32(0x80000000), v, vdupq_n_f32(0.5f));
    return vreinterpretq_u32_s32(vcvtq_s32_f32(vmaxnmq_f32(sum, vdupq_n_f32(-1.0f))));
  }

  Source<kChannels> src_;
  uint32x4_t width_, height_, outside_;
};

// Stores the first `count` of the four pixels.
template <int kChannels>
void storePixels(uint8_t* out, uint32x4_t pixels, Index count = 4) {
  uint8x16_t bytes = vreinterpretq_u8_u32(pixels);
  if constexpr (kChannels == 1) bytes = vqtbl1q_u8(bytes, uint8x16_t{0, 4, 8, 12});
  if constexpr (kChannels == 3) bytes = vqtbl1q_u8(bytes, uint8x16_t{0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14});
  std::memcpy(out, &bytes, count * kChannels);
}

// start, start + step, start + 2 * step, start + 3 * step.
inline float32x4_t ramp(float start, float step) { return start + float32x4_t{0, 1, 2, 3} * step; }
inline int32x4_t ramp(int32_t start, int32_t step) {
  return vreinterpretq_s32_u32(static_cast<uint32_t>(start) + uint32x4_t{0, 1, 2, 3} * static_cast<uint32_t>(step));
}

}  // namespace orx::warping
