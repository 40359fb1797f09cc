/*
 * Enlarges a byte image to twice its size with a 5x5 Gaussian, turning a source row and its two
 * neighbours into two destination rows, eight source pixels at a time.
 */
#include "cpu/scaling/doubling.h"

#include "catalogue/scaling.h"
#include "sirvek/common/rows.h"

namespace orx {
namespace {

using namespace scaling;

constexpr Index kBlock = 8;

// One source row filtered along its length: 1 6 1 for even columns, and 1 1 for odd ones. The factors of 4 that this
// leaves out shorten the final shifts.
struct RowSums {
  uint16x8_t even, odd;

  explicit RowSums(const uint8_t* centres) {
    const uint8x8_t left = vld1_u8(centres - 1), centre = vld1_u8(centres), right = vld1_u8(centres + 1);
    even = vmlal_u8(vaddl_u8(left, right), centre, vdup_n_u8(6));
    odd = vaddl_u8(centre, right);
  }
};

[[gnu::flatten]] void doubleRow(const DoubledRow row) {
  // Each centre needs a pixel on both sides, so the first and last columns go to doubleColumns. A
  // width of 10 is the least that leaves a block of eight between them.
  if (row.width < kBlock + 2) return doubleColumns(row, 0, row.width);
  doubleColumns(row, 0, 1);
  neon::forEachBlock<kBlock>(1, row.width - 1, [&](Index x) {
    const RowSums above(row.above + x), middle(row.middle + x), below(row.below + x);
    // The weights add up to 64 for even columns and 16 for odd ones, hence the shifts of 6 and 4.
    // The largest sum, 64 * 255 = 16320, fits 16 bits.
    const uint8x8x2_t evenRow = {{vrshrn_n_u16(vmlaq_n_u16(above.even + below.even, middle.even, 6), 6),
                                  vrshrn_n_u16(vmlaq_n_u16(above.odd + below.odd, middle.odd, 6), 4)}};
    const uint8x8x2_t oddRow = {{vrshrn_n_u16(middle.even + below.even, 4), vrshrn_n_u16(middle.odd + below.odd, 2)}};
    vst2_u8(row.even + 2 * x, evenRow);
    vst2_u8(row.odd + 2 * x, oddRow);
  });
  doubleColumns(row, row.width - 1, row.width);
}

}  // namespace

void orxScaleUpBy2Gaussian5x5u8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 uint8_t* dst, uint32_t dstStride) {
  doubleImage({src, srcWidth, srcHeight, srcStride}, dst, dstStride, doubleRow);
}

}  // namespace orx
