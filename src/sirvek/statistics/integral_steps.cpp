// The exported band steps, which carry an integral along as column sums.
#include "sirvek/statistics/integral.h"

namespace orx::statistics {
namespace {

using namespace neon;

uint16x8_t widen(uint8x8_t terms) { return vmovl_u8(terms); }
uint16x8_t widen(uint16x8_t terms) { return terms; }

template <class Term>
[[gnu::flatten]] const uint8_t* stepBand(const uint8_t* src, Index width, Index stride, uint32_t* dst, Index pitch,
                                         uint32_t* columnSums) {
  RunningSum<uint32_t> running[4];
  for (; width >= 8; width -= 8, src += 8, dst += 8, columnSums += 8) {
    uint32x4x2_t columns = load<8>(columnSums), entries[4];
    unroll<4>([&](int row) {
      const uint16x8_t terms = widen(loadTerms<8>(Term(), src + row * stride));
      columns = {vaddw_u16(columns.val[0], vget_low_u16(terms)), vaddw_high_u16(columns.val[1], terms)};
      entries[row] = {running[row].next(columns.val[0]), running[row].next(columns.val[1])};
    });
    // In this order, the column sums may live in a row of the output until its turn comes.
    store(columnSums, columns);
    unroll<4>([&](int row) { store(dst + row * pitch, entries[row]); });
  }
  return src;
}

}  // namespace

const uint8_t* orxV6g_1(const uint8_t* src, uint32_t width, uint32_t stride, uint32_t* sums, uint32_t pitch,
                        uint32_t* columnSums) {
  return stepBand<Pixels>(src, width, stride, sums, pitch, columnSums);
}

const uint8_t* orxV5w_1(const uint8_t* src, uint32_t width, uint32_t stride, uint32_t* sums, uint32_t* squares,
                        uint32_t sumPitch, uint32_t squarePitch, uint32_t* columnSums, uint32_t* columnSquares) {
  stepBand<Pixels>(src, width, stride, sums, sumPitch, columnSums);
  return stepBand<Squares>(src, width, stride, squares, squarePitch, columnSquares);
}

}  // namespace orx::statistics
