/*
 * Weakens the coefficients of the right, bottom and diagonal bands according to how strong the
 * edges are in the low band at the same place. The exported function turns a byte stride into a
 * pitch in coefficients, and the inner one walks the rows of the bands. On each row the first
 * position and the tail go through the one-at-a-time `weigh`, and the blocks between go through
 * weighBlock, provided that fitsLanes accepts the gains. The low band is only read, so the order
 * of positions doesn't affect the strengths.
 */
#include "cpu/transforms/edge_weighting.h"

#include "catalogue/transforms.h"
#include "sirvek/common/rows.h"

namespace orx {
namespace {

using transforms::BandRows;
using transforms::EdgeGains;

constexpr Index kBlock = 8;

// Whether every gain is below 1, and the other parameters are as small, so that 16-bit lanes give exact results.
bool fitsLanes(const EdgeGains& gains) {
  // The product is formed in 64 bits. In 32 bits a cap and a gain of 65536 would wrap to 0 and
  // pass the test.
  const uint64_t largestGain = gains.base + uint64_t{gains.cap} * gains.perStrength;
  return std::max<uint64_t>({largestGain, gains.cap, gains.sideShrinkLimit, gains.diagonalShrinkLimit}) <= INT16_MAX;
}

uint16x8_t magnitude(int16x8_t x) { return vreinterpretq_u16_s16(vabsq_s16(x)); }

// Gradient sums wrap in 16 bits.
uint16x8_t strength(uint16x8_t a, uint16x8_t b, uint16x8_t c) {
  return magnitude(vreinterpretq_s16_u16(a + b + b + c));
}

// The gain is in Q15, and the result is the larger of the scaled magnitude and the magnitude less
// the limit. For x = -1000, a gain of 16384 and a limit of 300 these are 500 and 700, so -700 is
// stored. With a limit of 600 the scaled 500 wins, giving -500.
void weighLanes(int16_t* coefficients, uint16x8_t strengths, const EdgeGains& gains, uint16_t shrinkLimit) {
  const int16x8_t x = vld1q_s16(coefficients);
  const uint16x8_t gain =
      vmlaq_n_u16(vdupq_n_u16(gains.base), vminq_u16(strengths, vdupq_n_u16(gains.cap)), gains.perStrength);
  // The magnitude of -32768 stays negative in a signed lane, and so does its product.
  const uint16x8_t scaled = magnitude(vqrdmulhq_s16(vreinterpretq_s16_u16(gain), vabsq_s16(x)));
  const uint16x8_t result = vmaxq_u16(scaled, vqsubq_u16(magnitude(x), vdupq_n_u16(shrinkLimit)));
  vst1q_s16(coefficients, vreinterpretq_s16_u16(vbslq_u16(vcgtzq_s16(x), result, -result)));
}

// For positions whose left and right neighbours are all in the quarter.
void weighBlock(const BandRows& rows, Index x, const EdgeGains& gains) {
  const auto at = [x](const int16_t* row, Index offset) { return vreinterpretq_u16_s16(vld1q_s16(row + x + offset)); };
  const auto down = [&](Index offset) { return at(rows.low, offset) - at(rows.below, offset); };
  const auto across = [&](const int16_t* row) { return at(row, 0) - at(row, 1); };
  const uint16x8_t vertical = strength(down(-1), down(0), down(1));
  const uint16x8_t horizontal = strength(across(rows.above), across(rows.low), across(rows.below));
  weighLanes(rows.right + x, horizontal, gains, gains.sideShrinkLimit);
  weighLanes(rows.bottom + x, vertical, gains, gains.sideShrinkLimit);
  // The halving add keeps the carry: two strengths of 32768 sum to 65536, beyond 16 bits, yet
  // their mean comes out right.
  weighLanes(rows.diagonal + x, vhaddq_u16(vertical, horizontal), gains, gains.diagonalShrinkLimit);
}

}  // namespace

[[gnu::flatten]] void transforms::iorx_edge_weightingV(int16_t* map, uint32_t width, uint32_t height, uint32_t pitch,
                                                       uint32_t baseGain, uint32_t edgeCap, uint32_t sideShrinkLimit,
                                                       uint32_t diagonalShrinkLimit, uint32_t edgeGain) {
  const EdgeGains gains{baseGain, edgeCap, sideShrinkLimit, diagonalShrinkLimit, edgeGain};
  const bool inLanes = fitsLanes(gains);
  forEachBandRow({map, width, height, 2 * Index{pitch}}, gains, [&](const BandRows& rows) {
    // Position 0 has no left neighbour, which weighBlock would read.
    rows.weigh<int16_t>(0, gains);
    Index x = 1;
    // The comparison is strict because a block also reads one column to its right. With a lowWidth
    // of 20, blocks start at 1 and 9, and the loop below continues from 17.
    for (; inLanes && x + kBlock < rows.lowWidth; x += kBlock) weighBlock(rows, x, gains);
    for (; x < rows.count; ++x) rows.weigh<int16_t>(x, gains);
  });
}

void orxEdgeWeightings16V(int16_t* map, uint32_t width, uint32_t height, uint32_t stride, uint32_t baseGain,
                          uint32_t edgeCap, uint32_t sideShrinkLimit, uint32_t diagonalShrinkLimit, uint32_t edgeGain) {
  // A stride of 0 means rows without padding. Otherwise bytes become coefficients, 1280 giving
  // 640, and the inner function doubles them again for its image.
  transforms::iorx_edge_weightingV(map, width, height, stride == 0 ? width : stride / 2, baseGain, edgeCap,
                                   sideShrinkLimit, diagonalShrinkLimit, edgeGain);
}

}  // namespace orx
