// The vector form of filterRow5x5.
#pragma once

#include "cpu/features/filter5x5.h"
#include "sirvek/common/rows.h"

namespace orx::features {

// The vertical sums of columns x .. x + 7.
template <Taps kTaps>
inline int32x4x2_t columnSums(const FiveRows<int16_t>& rows, Index x) {
  int16x8_t r[5];
  neon::unroll<5>([&](int i) { r[i] = neon::load(rows[i] + x); });
  // Rows 0 and 4 share the outer weight and rows 1 and 3 the inner one, so each pair is folded
  // before it is multiplied; a derivative subtracts the lower row instead. The fold widens to 32
  // bits, which gives the weighted sums room.
  const auto half = [&](auto part) {
    const auto fold = [&](int i) {
      return kTaps.derivative ? vsubl_s16(part(r[i]), part(r[4 - i])) : vaddl_s16(part(r[i]), part(r[4 - i]));
    };
    const int32x4_t sum = fold(0) * kTaps.outer + fold(1) * kTaps.inner;
    return kTaps.centre == 0 ? sum : vmlal_n_s16(sum, part(r[2]), kTaps.centre);
  };
  return {half([](int16x8_t v) { return vget_low_s16(v); }), half([](int16x8_t v) { return vget_high_s16(v); })};
}

template <Filter5x5 kFilter>
[[gnu::flatten]] void filterBlocks5x5(const FiveRows<int16_t>& around, Index begin, Index end, int16_t* out) {
  using namespace neon;
  constexpr Index kBlock = 8;
  if (end - begin < kBlock) return filterRow5x5<kFilter>(around, begin, end, out);
  const FiveRows<int16_t> rows = around;

  // Four results from the sums of eight columns.
  const auto across = [](int32x4_t a, int32x4_t b) {
    return kFilter.horizontal.apply(a, slide<1>(a, b), slide<2>(a, b), slide<3>(a, b), b) + kFilter.bias;
  };
  // Each block hands its last four sums on to the next.
  const auto run = [&](Index x, Index blocks) {
    // These are columns x - 2 .. x + 1, and each pass adds x + 2 .. x + 9, so the rows must be
    // readable two columns beyond either end.
    int32x4_t carried = columnSums<kFilter.vertical>(rows, x - 2).val[0];
    for (; blocks > 0; --blocks, x += kBlock) {
      const int32x4x2_t sums = columnSums<kFilter.vertical>(rows, x + 2);
      const int16x4_t low = vshrn_n_s32(across(carried, sums.val[0]), kFilter.shift);
      store(out + x, vshrn_high_n_s32(low, across(sums.val[0], sums.val[1]), kFilter.shift));
      carried = sums.val[1];
    }
  };
  run(begin, (end - begin) / kBlock);
  // Repeats a full block that finishes at end. For columns 1 .. 20, blocks start at 1, 9 and 13,
  // and columns 13 .. 16 get the same values twice.
  if ((end - begin) % kBlock != 0) run(end - kBlock, 1);
}

}  // namespace orx::features
