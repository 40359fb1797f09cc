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

// Stores the elements of `a` and `b` in turn, zipped.
template <int kBytes>
void storeZipped(uint8_t* at, uint8x16_t a, uint8x16_t b) {
  if constexpr (kBytes == 1) return neon::store(at, uint8x16x2_t{vzip1q_u8(a, b), vzip2q_u8(a, b)});
  const uint16x8x2_t merged = vzipq_u16(vreinterpretq_u16_u8(a), vreinterpretq_u16_u8(b));
  neon::store(at, uint8x16x2_t{vreinterpretq_u8_u16(merged.val[0]), vreinterpretq_u8_u16(merged.val[1])});
}

// The same, single bytes in one structured store.
template <int kBytes>
void storeMerged(uint8_t* at, uint8x16_t a, uint8x16_t b) {
  if constexpr (kBytes == 1) return vst2q_u8(at, (uint8x16x2_t{a, b}));
  storeZipped<kBytes>(at, a, b);
}

uint8x16_t blendLanes(uint8x16_t nearer, uint8x16_t farther) {
  // Halving twice loses nothing that could change (3 * nearer + farther + 2) >> 2.
  return vrhaddq_u8(nearer, vhaddq_u8(nearer, farther));
}

// interpolateRow with one row as both `nearer` and `farther`.
template <int kChannels>
void interpolateAlongRow(const uint8_t* src, uint8_t* dst, Index count) {
  if (count == 0) return;
  const Index steps = (count - 1) / 2;
  const bool hasBlocks = steps * kChannels >= kBlock;
  if (hasBlocks) {
    neon::forEachBlock<kBlock>(0, steps * kChannels, [=](Index at) {
      const uint8x16_t left = vld1q_u8(src + at), right = vld1q_u8(src + at + kChannels);
      storeMerged<kChannels>(dst + 2 * at + kChannels, blendLanes(left, right), blendLanes(right, left));
    });
  }
  interpolateRow<kChannels>(src, src, dst, count, hasBlocks ? steps : 0);
}

// 32 times the vertical blend 3 * nearer + farther of sixteen columns: at most 32640.
uint16x8x2_t weigh(const uint8_t* nearer, const uint8_t* farther) {
  const uint8x16_t n = vld1q_u8(nearer), f = vld1q_u8(farther);
  return {vmlal_u8(vmull_u8(vget_low_u8(n), vdup_n_u8(96)), vget_low_u8(f), vdup_n_u8(32)),
          vmlal_high_u8(vmull_high_u8(n, vdupq_n_u8(96)), f, vdupq_n_u8(32))};
}

// The columns kShift lanes on from `block`, whose last ones begin `next`.
template <int kShift>
uint16x8x2_t shifted(uint16x8x2_t block, uint16x8x2_t next) {
  return {vextq_u16(block.val[0], block.val[1], kShift), vextq_u16(block.val[1], next.val[0], kShift)};
}

// Halves the sum of two weighed columns, exactly, as both are even.
uint16x8x2_t halfSum(uint16x8x2_t a, uint16x8x2_t b) {
  return {vhaddq_u16(a.val[0], b.val[0]), vhaddq_u16(a.val[1], b.val[1])};
}

// (3 * own + other + 8) >> 4 of the blends, from their weighed forms: (halfSum(own, other) + own + 128) >> 8, the
// sum at most 65408.
uint8x16_t blendColumns(uint16x8x2_t halved, uint16x8x2_t own) {
  return vraddhn_high_u16(vraddhn_u16(halved.val[0], own.val[0]), halved.val[1], own.val[1]);
}

// interpolateRow between two rows. Each block's columns serve it as left neighbours and the block before it as
// right ones, so every column is weighed once, apart from the last block or two of the row.
template <int kChannels>
void interpolateBetweenRows(const uint8_t* nearer, const uint8_t* farther, uint8_t* dst, Index count) {
  if (count == 0) return;
  // Step k writes the two outputs between the columns k and k + 1; the row holds steps + 1 columns.
  const Index steps = (count - 1) / 2, end = steps * kChannels;
  const bool hasBlocks = end >= kBlock;
  if (hasBlocks) {
    const auto columns = [=](Index at) { return weigh(nearer + at, farther + at); };
    const auto write = [=](Index at, uint16x8x2_t own, uint16x8x2_t right) {
      const uint16x8x2_t halved = halfSum(own, right);
      // Narrowed in halves, the outputs would have to be moved into the adjacent registers that a structured
      // store needs; zipping them costs no more.
      storeZipped<kChannels>(dst + 2 * at + kChannels, blendColumns(halved, own), blendColumns(halved, right));
    };
    Index at = 0;
    uint16x8x2_t own = columns(0);
    // Two blocks a turn keep the columns carried over in the same registers.
    for (const Index stop = end - 3 * kBlock; at <= stop; at += 2 * kBlock) {
      const uint16x8x2_t second = columns(at + kBlock), third = columns(at + 2 * kBlock);
      write(at, own, shifted<kChannels>(own, second));
      write(at + kBlock, second, shifted<kChannels>(second, third));
      own = third;
    }
    if (at + 2 * kBlock <= end) {
      const uint16x8x2_t next = columns(at + kBlock);
      write(at, own, shifted<kChannels>(own, next));
      own = next;
      at += kBlock;
    }
    // From kBlock to 2 * kBlock - 1 steps are left, and the next block would pass the end of the row.
    write(at, own, columns(at + kChannels));
    if (at + kBlock < end) {
      const Index last = end - kBlock;
      write(last, columns(last), columns(last + kChannels));
    }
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

void chroma_up_hori_planarV(In src, Out dst, uint32_t count) { interpolateAlongRow<1>(src, dst, 2 * Index{count}); }

void chroma_up_2d_planarV(In nearer, In farther, Out dst, uint32_t count) {
  interpolateBetweenRows<1>(nearer, farther, dst, 2 * Index{count});
}

void chroma_up_vertV(In nearer, In farther, Out dst, uint32_t count) {
  struct Blend {
    static uint8x16_t vector(uint8x16_t a, uint8x16_t b) { return blendLanes(a, b); }
    static uint8_t scalar(uint8_t a, uint8_t b) { return blend(a, b); }
  };
  neon::mapRow(Blend(), 2 * Index{count}, dst, nearer, farther);
}

void chroma_up_horiV(In src, Out dst, uint32_t count) { interpolateAlongRow<2>(src, dst, count); }

void chroma_up_2dV(In nearer, In farther, Out dst, uint32_t count) {
  interpolateBetweenRows<2>(nearer, farther, dst, count);
}

}  // namespace orx
