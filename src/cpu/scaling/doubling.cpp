/*
 * Doubles a byte image by summing each source column vertically, with one set of weights per
 * destination row, and spreading those sums sideways over two pixels each.
 */
#include "cpu/scaling/doubling.h"

#include "catalogue/scaling.h"

namespace orx {
namespace scaling {
namespace {

template <class ColumnSum>
void spreadSums(ColumnSum sumOf, Index width, Index begin, Index end, uint8_t* out) {
  // Priming the sums below already reads columns, so an empty range has to leave first.
  if (begin >= end) return;
  int left = sumOf(neighbourBefore(begin, width)), centre = sumOf(begin);
  for (Index x = begin; x < end; ++x) {
    const int right = sumOf(neighbourAfter(x, width));
    // Vertical and horizontal weights each add up to 8, so the total is 64 and the 32 rounds to
    // nearest. Pixels that are all 255 give (255 * 64 + 32) >> 6 = 255, so no clamp is needed.
    out[2 * x] = (left + 6 * centre + right + 32) >> 6;
    out[2 * x + 1] = (4 * (centre + right) + 32) >> 6;
    left = centre;
    centre = right;
  }
}

}  // namespace

void doubleColumns(const DoubledRow row, Index begin, Index end) {
  spreadSums([row](Index x) { return row.above[x] + 6 * row.middle[x] + row.below[x]; }, row.width, begin, end,
             row.even);
  spreadSums([row](Index x) { return 4 * (row.middle[x] + row.below[x]); }, row.width, begin, end, row.odd);
}

}  // namespace scaling

using namespace scaling;

void orxScaleUpBy2Gaussian5x5u8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 uint8_t* dst, uint32_t dstStride) {
  doubleImage({src, srcWidth, srcHeight, srcStride}, dst, dstStride,
              [](DoubledRow row) { doubleColumns(row, 0, row.width); });
}

}  // namespace orx
