// Moving and interpolating rows of chroma. Each kernel leaves what does not fill a block to its reference.
#include "catalogue/colour.h"
#include "cpu/colour/interpolation.h"
#include "sirvek/colour/pixels.h"

namespace orx {

using namespace colour;

namespace {

using In = const uint8_t*;
using Out = uint8_t*;

// The even elements among 32 bytes, for elements of 1 or 2 bytes.
template <int kBytes>
uint8x16_t loadEven(const uint8_t* at) {
  const uint8x16_t a = vld1q_u8(at), b = vld1q_u8(at + 16);
  if constexpr (kBytes == 1) return vuzp1q_u8(a, b);
  return vreinterpretq_u8_u16(vuzp1q_u16(vreinterpretq_u16_u8(a), vreinterpretq_u16_u8(b)));
}

// Stores the elements of `a` and `b` in turn.
template <int kBytes>
void storeMerged(uint8_t* at, uint8x16_t a, uint8x16_t b) {
  if constexpr (kBytes == 1) return vst2q_u8(at, (uint8x16x2_t{a, b}));
  const uint16x8x2_t merged = vzipq_u16(vreinterpretq_u16_u8(a), vreinterpretq_u16_u8(b));
  neon::store(at, uint8x16x2_t{vreinterpretq_u8_u16(merged.val[0]), vreinterpretq_u8_u16(merged.val[1])});
}

// 3 * nearer + farther: at most 1020, and 4080 when done twice.
uint16x8x2_t weigh(uint8x16_t nearer, uint8x16_t farther) {
  const uint8x16_t three = vdupq_n_u8(3);
  return {vmlal_u8(vmovl_u8(vget_low_u8(farther)), vget_low_u8(nearer), vget_low_u8(three)),
          vmlal_high_u8(vmovl_high_u8(farther), nearer, three)};
}

uint8x16_t blendLanes(uint8x16_t nearer, uint8x16_t farther) {
  // Halving twice loses nothing that could change (3 * nearer + farther + 2) >> 2.
  return vrhaddq_u8(nearer, vhaddq_u8(nearer, farther));
}

uint8x16_t blendLanes(uint16x8x2_t nearer, uint16x8x2_t farther) {
  return vrshrn_high_n_u16(vrshrn_n_u16(vmlaq_n_u16(farther.val[0], nearer.val[0], 3), 4),
                           vmlaq_n_u16(farther.val[1], nearer.val[1], 3), 4);
}

// interpolateRow, with kTwoRows false where `nearer` and `farther` are one row.
template <int kChannels, bool kTwoRows>
void interpolateBlocks(const uint8_t* nearer, const uint8_t* farther, uint8_t* dst, Index count) {
  if (count == 0) return;
  const auto columns = [=](Index at) {
    if constexpr (kTwoRows) {
      return weigh(vld1q_u8(nearer + at), vld1q_u8(farther + at));
    } else {
      return vld1q_u8(nearer + at);
    }
  };
  const Index steps = (count - 1) / 2;
  const bool hasBlocks = steps * kChannels >= kBlock;
  if (hasBlocks) {
    neon::forEachBlock<kBlock>(0, steps * kChannels, [=](Index at) {
      const auto left = columns(at), right = columns(at + kChannels);
      storeMerged<kChannels>(dst + 2 * at + kChannels, blendLanes(left, right), blendLanes(right, left));
    });
  }
  interpolateRow<kChannels>(nearer, farther, dst, count, hasBlocks ? steps : 0);
}

}  // namespace

void downsample_horizontalV(In src, Out dst, uint32_t count) {
  const auto block = [](In in, Out out) { vst1q_u8(out, loadEven<1>(in)); };
  const Index done = walkBlocks<32, 16>(count / 2, block, src, dst);
  downsample_horizontalC(src + 2 * done, dst + done, count - 2 * done);
}

void downsample_horizontal_iV(In src, Out dst, uint32_t count) {
  const auto block = [](In in, Out out) { vst1q_u8(out, loadEven<2>(in)); };
  const Index done = walkBlocks<32, 16>(count, block, src, dst);
  downsample_horizontal_iC(src + 2 * done, dst + done, count - done);
}

void downsample_and_interleave_horizontalV(In cb, In cr, Out dst, uint32_t count) {
  const auto block = [](In u, In v, Out out) { vst1q_u8(out, vtrn1q_u8(vld1q_u8(u), vld1q_u8(v))); };
  const Index done = walkBlocks<16, 16, 16>(count, block, cb, cr, dst);
  downsample_and_interleave_horizontalC(cb + done, cr + done, dst + done, count - done);
}

void upsample_and_interleave_horizontalV(In cb, In cr, Out dst, uint32_t count) {
  const auto block = [](In u, In v, Out out) {
    Block<Bytes<4>>::store(out, {vld1q_u8(u), vld1q_u8(v), vld1q_u8(u), vld1q_u8(v)});
  };
  const Index done = walkBlocks<16, 16, 64>(count, block, cb, cr, dst);
  upsample_and_interleave_horizontalC(cb + done, cr + done, dst + 4 * done, count - done);
}

void downsample_and_deinterleave_horizontalV(In src, Out cb, Out cr, uint32_t count) {
  const auto block = [](In in, Out u, Out v) {
    const uint8x16x4_t bytes = vld4q_u8(in);
    vst1q_u8(u, bytes.val[0]);
    vst1q_u8(v, bytes.val[1]);
  };
  const Index done = walkBlocks<64, 16, 16>(count / 2, block, src, cb, cr);
  downsample_and_deinterleave_horizontalC(src + 4 * done, cb + done, cr + done, count - 2 * done);
}

void upsample_and_deinterleave_horizontalV(In src, Out cb, Out cr, uint32_t count) {
  const auto block = [](In in, Out u, Out v) {
    const uint8x16_t a = vld1q_u8(in), b = vld1q_u8(in + 16);
    neon::store(u, uint8x16x2_t{vtrn1q_u8(a, a), vtrn1q_u8(b, b)});
    neon::store(v, uint8x16x2_t{vtrn2q_u8(a, a), vtrn2q_u8(b, b)});
  };
  const Index done = walkBlocks<32, 32, 32>(count, block, src, cb, cr);
  upsample_and_deinterleave_horizontalC(src + 2 * done, cb + 2 * done, cr + 2 * done, count - done);
}

void iorx_yuv_deinterleave_cbcrV(In src, uint32_t count, Out cb, Out cr) {
  const auto block = [](In in, Out u, Out v) {
    const uint8x16x2_t pairs = vld2q_u8(in);
    vst1q_u8(u, pairs.val[0]);
    vst1q_u8(v, pairs.val[1]);
  };
  const Index done = walkBlocks<32, 16, 16>(count, block, src, cb, cr);
  iorx_yuv_deinterleave_cbcrC(src + 2 * done, count - done, cb + done, cr + done);
}

void iorx_yuv_interleave_chromaV(Out dst, uint32_t count, In cb, In cr) {
  const auto block = [](In u, In v, Out out) { storeMerged<1>(out, vld1q_u8(u), vld1q_u8(v)); };
  const Index done = walkBlocks<16, 16, 32>(count, block, cb, cr, dst);
  iorx_yuv_interleave_chromaC(dst + 2 * done, count - done, cb + done, cr + done);
}

void chroma_up_hori_planarV(In src, Out dst, uint32_t count) {
  interpolateBlocks<1, false>(src, src, dst, 2 * Index{count});
}

void chroma_up_2d_planarV(In nearer, In farther, Out dst, uint32_t count) {
  interpolateBlocks<1, true>(nearer, farther, dst, 2 * Index{count});
}

void chroma_up_vertV(In nearer, In farther, Out dst, uint32_t count) {
  struct Blend {
    static uint8x16_t vector(uint8x16_t a, uint8x16_t b) { return blendLanes(a, b); }
    static uint8_t scalar(uint8_t a, uint8_t b) { return blend(a, b); }
  };
  neon::mapRow(Blend(), 2 * Index{count}, dst, nearer, farther);
}

void chroma_up_horiV(In src, Out dst, uint32_t count) { interpolateBlocks<2, false>(src, src, dst, count); }

void chroma_up_2dV(In nearer, In farther, Out dst, uint32_t count) {
  interpolateBlocks<2, true>(nearer, farther, dst, count);
}

}  // namespace orx
