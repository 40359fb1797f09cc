// The loops that NEON bodies share: rows, unrolling and tails. None loads or stores outside the elements it is given.
#pragma once

#include <algorithm>
#include <utility>

#include "sirvek/common/vector.h"
#include "support/image.h"

namespace orx::neon {

// Calls body(i) for i = 0 .. kCount - 1, written out. `i` is an integral_constant, so it can number a lane, and
// small arrays indexed by it stay in registers.
template <int kCount, class Body>
[[gnu::always_inline]] inline void unroll(Body&& body) {
  [&]<int... kIndices>(std::integer_sequence<int, kIndices...>) __attribute__((always_inline)) {
    (body(std::integral_constant<int, kIndices>()), ...);
  }
  (std::make_integer_sequence<int, kCount>());
}

// Covers begin .. end - 1 with calls body(x) that each handle kBlock elements. The last block is moved back to
// end at `end`, so there is no tail. That needs end - begin >= kBlock, and a body that may be repeated: not a
// reduction, and not in place.
template <Index kBlock, class Body>
[[gnu::always_inline]] inline void forEachBlock(Index begin, Index end, Body&& body) {
  const Index last = end - kBlock;
  for (Index x = begin; x < last; x += kBlock) body(x);
  body(last);
}

// Covers begin .. end - 1 exactly once: with block(x) while kBlock elements are left, then with single(x).
template <Index kBlock, class Block, class Single>
[[gnu::always_inline]] inline void forEachBlockThenTail(Index begin, Index end, Block&& block, Single&& single) {
  Index x = begin;
  for (; x <= end - kBlock; x += kBlock) block(x);
  for (; x < end; ++x) single(x);
}

// out[x] = op(in[x]...) along one row. One step is a full register of the narrowest element type: op.vector maps
// Lanes<In, step>... to Lanes<Out, step>, and op.scalar does the same for the tail. `out` may be one of the inputs.
template <class Op, class Out, class... In>
[[gnu::always_inline]] inline void mapRow(const Op& op, Index count, Out* out, const In*... in) {
  constexpr int kStep = 16 / std::min({sizeof(Out), sizeof(In)...});
  constexpr int kUnroll = 64 / (kStep * std::max({sizeof(Out), sizeof(In)...}));
  constexpr int kBlock = kUnroll * kStep;

  // All loads of a block come before its stores, which lets the compiler pair them.
  for (const Out* const end = out + count / kBlock * kBlock; out != end; out += kBlock, ((in += kBlock), ...)) {
    Lanes<Out, kStep> results[kUnroll];
    unroll<kUnroll>([&](int i) { results[i] = op.vector(load<kStep>(in + i * kStep)...); });
    unroll<kUnroll>([&](int i) { store(out + i * kStep, results[i]); });
  }
  forEachBlockThenTail<kStep>(
      0, count % kBlock, [&](Index x) { store(out + x, op.vector(load<kStep>(in + x)...)); },
      [&](Index x) { out[x] = op.scalar(in[x]...); });
}

// The same over images: the vector form of mapPixels.
//
//   struct AbsDiff {
//     static uint8x16_t vector(uint8x16_t a, uint8x16_t b) { return vabdq_u8(a, b); }
//     static uint8_t scalar(uint8_t a, uint8_t b) { return a > b ? a - b : b - a; }
//   };
//   mapRows(AbsDiff(), dst, first, second);
template <class Op, class Out, class... In>
[[gnu::flatten]] void mapRows(const Op op, Image<Out> dst, Image<In>... src) {
  forEachRun([&](Index count, Out* out, const In*... in) { mapRow(op, count, out, in...); }, dst, src...);
}

}  // namespace orx::neon
