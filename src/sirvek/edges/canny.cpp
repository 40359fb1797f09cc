/*
 * Supplies the vector steps of the Canny edge detector to the shared canny template: the Sobel
 * filters for three kernel sizes, the gradient magnitudes of a row, the search for ridge maxima
 * and a threshold. The magnitudes of a row and of both its neighbours must be ready before
 * forEachMaximum looks at it.
 */
#include "cpu/edges/canny.h"

#include "sirvek/common/lane_mask.h"
#include "sirvek/common/rows.h"

namespace orx {
using namespace edges;

namespace {

template <bool kSquared>
struct GradientNorm {
  static uint32_t scalar(int16_t gx, int16_t gy) { return magnitudeOf(gx, gy, kSquared); }

  static uint32x4x2_t vector(int16x8_t gx, int16x8_t gy) {
    // Read as unsigned, the absolute value of -32768 is correct too: its bits 0x8000 then mean
    // 32768.
    const uint16x8_t ax = vreinterpretq_u16_s16(vabsq_s16(gx)), ay = vreinterpretq_u16_s16(vabsq_s16(gy));
    const uint16x4_t lowX = vget_low_u16(ax), lowY = vget_low_u16(ay);
    if constexpr (kSquared) {
      // Two squares add up to at most 2^31, which fits an unsigned lane but not a signed one.
      return {vmlal_u16(vmull_u16(lowX, lowX), lowY, lowY), vmlal_high_u16(vmull_high_u16(ax, ax), ay, ay)};
    } else {
      return {vaddl_u16(lowX, lowY), vaddl_high_u16(ax, ay)};
    }
  }
};

// RidgeRow::isMaximum of four pixels.
uint32x4_t areMaxima(const RidgeRow& row, Index x, uint32x4_t m) {
  const int32x4_t gx = vmovl_s16(vld1_s16(row.gx + x)), gy = vmovl_s16(vld1_s16(row.gy + x));
  const uint32x4_t ax = vreinterpretq_u32_s32(vabsq_s32(gx)), ay = vreinterpretq_u32_s32(vabsq_s32(gy)) << 15;
  // Scaling ay by 2^15 compares the slope ay / ax with kTan22 / 32768 and kTan67 / 32768 without a
  // division.
  const uint32x4_t horizontal = vcgtq_u32(ax * kTan22, ay), vertical = vcltq_u32(ax * kTan67, ay);
  // The offsets of -1 and +1 mean that the magnitude rows must be readable one element before and
  // after the pixels visited.
  const auto exceeds = [&](const uint32_t* other) { return vcgtq_u32(m, vld1q_u32(other + x)); };
  // Along rows and columns one comparison is strict and the other is not, so of two equal
  // neighbours the left or upper one remains. On the diagonals both are strict.
  const auto reaches = [&](const uint32_t* other) { return vcgeq_u32(m, vld1q_u32(other + x)); };

  // The sign bit of gx ^ gy is set when the signs differ, which selects the diagonal from upper
  // right to lower left.
  uint32x4_t maxima = vbslq_u32(vcltzq_s32(gx ^ gy), exceeds(row.above + 1) & exceeds(row.below - 1),
                                exceeds(row.above - 1) & exceeds(row.below + 1));
  maxima = vbslq_u32(vertical, exceeds(row.above) & reaches(row.below), maxima);
  // The last selection wins, so horizontal overrides vertical and vertical overrides the
  // diagonals.
  return vbslq_u32(horizontal, exceeds(row.at - 1) & reaches(row.at + 1), maxima);
}

struct VectorCanny {
  static constexpr slot::FilterSobel3x3u8s16::Function* kSobel[] = {orxFilterSobel3x3u8s16V, orxFilterSobel5x5u8s16V,
                                                                    orxFilterSobel7x7u8s16V};
  static constexpr auto threshold = orxFilterThresholdu8V;

  [[gnu::flatten]] static void magnitudes(Planar<int16_t> row, Index width, bool squared, uint32_t* out) {
    if (squared) return neon::mapRow(GradientNorm<true>(), width, out, row.dx, row.dy);
    neon::mapRow(GradientNorm<false>(), width, out, row.dx, row.dy);
  }

  [[gnu::flatten]] static void forEachMaximum(const RidgeRow row, Index width, uint32_t floor, auto visit) {
    neon::forEachBlockThenTail<4>(
        0, width,
        [&](Index x) {
          const uint32x4_t m = vld1q_u32(row.at + x), aboveFloor = vcgtq_u32(m, vdupq_n_u32(floor));
          // A block without a magnitude above the floor skips the costlier neighbour tests.
          if (vmaxvq_u32(aboveFloor) == 0) return;
          for (int lane : neon::trueLanes(aboveFloor & areMaxima(row, x, m))) visit(x + lane);
        },
        [&](Index x) {
          if (row.at[x] > floor && row.isMaximum(x)) visit(x);
        });
  }
};

}  // namespace

orxStatus orxFilterCannyu8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                            uint8_t kernelSize, int32_t low, int32_t high, uint32_t normType, uint8_t* dst,
                            uint32_t dstStride, int16_t* gx, int16_t* gy, uint32_t gradStride) {
  return canny<VectorCanny>({src, srcWidth, srcHeight, srcStride}, kernelSize, low, high, normType == 1,
                            {dst, srcWidth, srcHeight, dstStride}, {gx, gy, gradStride});
}

}  // namespace orx
