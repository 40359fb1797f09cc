// The pixel formats, sixteen pixels at a time.
#pragma once

#include "cpu/colour/pixels.h"
#include "sirvek/common/rows.h"

namespace orx::colour {

inline constexpr Index kBlock = 16;

// The Channels of a block of pixels, one register for each.
struct ChannelLanes {
  uint8x16_t c0, c1 = c0, c2 = c0, c3 = c0;
};

// Reads and writes the block of Format that starts at `at`.
template <class Format>
struct Block;

template <int kCount>
struct Block<Bytes<kCount>> {
  static ChannelLanes load(const uint8_t* at) {
    static_assert(kCount >= 3);
    if constexpr (kCount == 3) {
      const uint8x16x3_t v = vld3q_u8(at);
      return {v.val[0], v.val[1], v.val[2], vdupq_n_u8(kOpaque)};
    } else {
      const uint8x16x4_t v = vld4q_u8(at);
      return {v.val[0], v.val[1], v.val[2], v.val[3]};
    }
  }
  static void store(uint8_t* at, const ChannelLanes& v) {
    if constexpr (kCount == 1) vst1q_u8(at, v.c0);
    if constexpr (kCount == 3) vst3q_u8(at, (uint8x16x3_t{v.c0, v.c1, v.c2}));
    if constexpr (kCount == 4) vst4q_u8(at, (uint8x16x4_t{v.c0, v.c1, v.c2, v.c3}));
  }
};

template <>
struct Block<Word565> {
  static ChannelLanes load(const uint8_t* at) {
    const uint8x16x2_t bytes = vld2q_u8(at);
    const uint8x16_t low = bytes.val[0], high = bytes.val[1];
    return {low << 3, vsriq_n_u8(high << 5, low, 3) & 0xfc, high & 0xf8, vdupq_n_u8(kOpaque)};
  }
  static void store(uint8_t* at, const ChannelLanes& v) {
    vst2q_u8(at, (uint8x16x2_t{vsriq_n_u8(v.c1 << 3, v.c0, 3), vsriq_n_u8(v.c2, v.c1, 5)}));
  }
};

template <class Format>
struct Block<Swapped<Format>> {
  static ChannelLanes swap(const ChannelLanes& v) { return {v.c2, v.c1, v.c0, v.c3}; }
  static ChannelLanes load(const uint8_t* at) { return swap(Block<Format>::load(at)); }
  static void store(uint8_t* at, const ChannelLanes& v) { Block<Format>::store(at, swap(v)); }
};

template <class Format>
struct Block<Turned<Format>> {
  static constexpr Index kToLeftmost = (kBlock - 1) * Turned<Format>::kPitch;

  static ChannelLanes reverse(const ChannelLanes& v) {
    constexpr uint8x16_t kOrder = {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    return {vqtbl1q_u8(v.c0, kOrder), vqtbl1q_u8(v.c1, kOrder), vqtbl1q_u8(v.c2, kOrder), vqtbl1q_u8(v.c3, kOrder)};
  }
  static ChannelLanes load(const uint8_t* at) { return reverse(Block<Format>::load(at + kToLeftmost)); }
  static void store(uint8_t* at, const ChannelLanes& v) { Block<Format>::store(at + kToLeftmost, reverse(v)); }
};

// Calls body(x) for each whole block of kSize among `count` elements, and returns how many those cover. The rest is
// left to the reference kernels: a last block that overlapped would spoil the conversions that work in place.
template <Index kSize = kBlock, class Body>
[[gnu::always_inline]] inline Index forWholeBlocks(Index count, const Body& body) {
  const size_t covered = static_cast<size_t>(count) / kSize * kSize;
  for (size_t x = 0; x != covered; x += kSize) body(x);
  return static_cast<Index>(covered);
}

// The same for blocks so cheap that the loop would count: body(rows...) gets pointers that move on by kBytes from
// block to block, which the structured loads and stores do at no cost.
template <Index... kBytes, class Body, class... Byte>
[[gnu::always_inline]] inline Index walkBlocks(Index count, const Body& body, Byte*... rows) {
  const size_t blocks = static_cast<size_t>(count) / kBlock;
  const auto step = [&]() __attribute__((always_inline)) {
    body(rows...);
    ((rows += kBytes), ...);
    // Hides the pointers' history. Otherwise GCC forms each address anew from a common index.
    ([](auto*& row) { asm("" : "+r"(row)); }(rows), ...);
  };
  for (size_t pairs = blocks / 2; pairs != 0; --pairs) step(), step();
  if (blocks % 2 != 0) step();
  return static_cast<Index>(blocks * kBlock);
}

struct UnchangedLanes : Unchanged {
  static ChannelLanes vector(const ChannelLanes& pixels) { return pixels; }
};

// The vector forms of convertPixels and convertImage.
template <class From, class To, class Op = UnchangedLanes>
[[gnu::flatten]] void convertBlocks(const uint8_t* src, uint8_t* dst, Index width) {
  const auto block = [](const uint8_t* in, uint8_t* out) { Block<To>::store(out, Op::vector(Block<From>::load(in))); };
  const Index done = walkBlocks<kBlock * From::kPitch, kBlock * To::kPitch>(width, block, src, dst);
  convertPixels<From, To, Op>(src, dst, width, done);
}

template <class From, class To, class Op = UnchangedLanes>
void convertImageByBlocks(Source src, Destination dst, uint32_t width, uint32_t height) {
  convertRows<From, To>(convertBlocks<From, To, Op>, src, dst, width, height);
}

}  // namespace orx::colour
