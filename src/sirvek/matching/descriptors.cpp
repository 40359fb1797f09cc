/*
 * Makes and handles descriptors of 36 values, and sorts eight scores. A patch becomes a descriptor
 * in two stages: sumColumns reduces one row of cells to column sums of weighted gradients, then
 * the entry point adds up the columns of each cell and has the 36 sums quantised. The other
 * functions are independent of this: one takes statistics over chosen float descriptors, and one
 * scales byte descriptors to a wanted length.
 */
#include "cpu/matching/descriptors.h"

#include "catalogue/matching.h"
#include "sirvek/common/rows.h"

namespace orx {
namespace {

using namespace matching;
using namespace neon;

constexpr int kGroups = kDescriptorLength / 4;
constexpr int32_t kBias = 0x8000;

// Sums eight columns over one row of cells, and writes the four sums of each column side by side. The signed ones
// saturate, and are raised by kBias so that all four can be widened alike.
void sumColumns(const uint8_t* patch, Index top, Index left, uint16_t* out) {
  int16x8_t signedSums[2] = {};
  uint16x8_t absoluteSums[2] = {};
  for (Index y = top; y < top + kCellSide; ++y) {
    // Starts one pixel in from the patch's edge, so that the neighbours on both sides exist.
    const uint8_t* const centre = patch + (y + 1) * kPatchSide + left + 1;
    unroll<2>([&](int axis) {
      const Index step = axis == 0 ? 1 : kPatchSide;
      const int16x8_t difference = vreinterpretq_s16_u16(vsubl_u8(load<8>(centre + step), load<8>(centre - step)));
      // The product is formed in 16 bits, so a weight times a difference of up to 255 must fit
      // them.
      const int16x8_t weighted = difference * load(&kGradientWeights[y][left]);
      signedSums[axis] = vqaddq_s16(signedSums[axis], weighted);
      absoluteSums[axis] += vreinterpretq_u16_s16(vabsq_s16(weighted));
    });
  }
  // Adding 0x8000 moves the signed range to 0 to 65535 and keeps its order: -5 becomes 32763.
  const auto raised = [](int16x8_t sums) { return vreinterpretq_u16_s16(sums) + splat(uint16_t{kBias}); };
  vst4q_u16(out, (uint16x8x4_t{raised(signedSums[0]), raised(signedSums[1]), absoluteSums[0], absoluteSums[1]}));
}

}  // namespace

int32_t orxDescriptor17x17u8To36s8V(const uint8_t* patch, int8_t* descriptor, int32_t* squaredNorm) {
  // A cell adds up kCellSide columns, each raised by kBias in its two signed sums, and this takes
  // the whole excess off again. The absolute sums were not raised.
  constexpr int32x4_t kCellBias = {kCellSide * kBias, kCellSide * kBias, 0, 0};
  GradientSums sums;
  for (Index row = 0; row < 3; ++row) {
    uint16_t columns[16 * 4];
    // Two calls fill 16 columns of four sums. The cells use the first 3 * kCellSide of them.
    for (Index left : {0, 8}) sumColumns(patch, row * kCellSide, left, columns + 4 * left);
    for (Index cell = 0; cell < 3; ++cell) {
      uint32x4_t sum = {};
      for (Index x = 0; x < kCellSide; ++x) sum = vaddw_u16(sum, load<4>(columns + 4 * (cell * kCellSide + x)));
      // Cells are stored row by row with four sums each, so the middle one fills sums[16] to
      // sums[19].
      store(&sums[4 * (3 * row + cell)], vreinterpretq_s32_u32(sum) - kCellBias);
    }
  }
  return quantiseDescriptor(sums, descriptor, squaredNorm);
}

int32_t orxDescriptorSampledMeanAndVar36f32V(const float* src, int32_t first, int32_t last, const int32_t* indices,
                                             float* means, float* vars, float* /*reserved*/) {
  const std::span sample = sampledIndices(indices, first, last);
  float32x4_t sums[kGroups] = {}, squares[kGroups] = {};
  for (const Index index : sample) {
    unroll<kGroups>([&](int g) {
      const float32x4_t values = load(src + kDescriptorLength * index + 4 * g);
      sums[g] += values;
      squares[g] += values * values;
    });
  }
  const float inverseCount = 1.0f / static_cast<float>(sample.size());
  unroll<kGroups>([&](int g) {
    const float32x4_t mean = inverseCount * sums[g];
    store(means + 4 * g, mean);
    // The sum of squared deviations, not divided by the sample size: values 1 and 3 have squares
    // of 10, a sum of 4 and a mean of 2, which gives 10 - 8 = 2.
    store(vars + 4 * g, squares[g] - sums[g] * mean);
  });
  return 0;
}

int32_t orxVecNormalize36s8f32V(const int8_t* src, uint32_t srcStride, const float* invLengths, uint32_t numVecs,
                                float* dst, const int32_t* stopFlag, float targetNorm) {
  // The flag is looked at once, before any work. A stopped call also returns 0 but leaves dst as
  // it was.
  if (isStopped(numVecs, stopFlag)) return 0;
  for (Index i = 0; i < numVecs; ++i, dst += kDescriptorLength) {
    const int8_t* const vector = src + i * srcStride;
    const float scale = invLengths[i] * targetNorm;
    const auto write = [&](int k, int32x4_t values) { store(dst + k, vcvtq_f32_s32(values) * scale); };
    unroll<4>([&](int block) {
      const int16x8_t values = vmovl_s8(load<8>(vector + 8 * block));
      write(8 * block, vmovl_s16(vget_low_s16(values)));
      write(8 * block + 4, vmovl_high_s16(values));
    });
    // Loads elements 28 to 35 and keeps the upper four, because a load at 32 would read past the
    // vector.
    write(32, vmovl_high_s16(vmovl_s8(load<8>(vector + 28))));
  }
  return 0;
}

// A network of 19 comparators. The names tell which positions the lanes hold.
void orxSort8Scoresf32V(float* inScores, float* outScores) {
  const auto order = [](float32x4_t a, float32x4_t b) { return std::pair(min(a, b), max(a, b)); };
  // All eight scores are read before anything is stored, so both pointers may name the same array.
  const float32x4x2_t scores = vld2q_f32(inScores);
  const auto [at0246, at1357] = order(scores.val[0], scores.val[1]);
  const auto [at0145, at2367] = order(vtrn1q_f32(at0246, at1357), vtrn2q_f32(at0246, at1357));
  const auto [at1155, at2266] = order(vtrn2q_f32(at0145, at0145), vtrn1q_f32(at2367, at2367));
  const float32x4_t lows = vtrn1q_f32(at0145, at1155), highs = vtrn2q_f32(at2266, at2367);
  // Both halves are sorted by now, and this step begins to merge them. It puts the least score at
  // position 0 and the greatest at 7, so the exchanges below touch only 1 to 6. Their order
  // matters.
  const auto [at0123, at4567] = order(vcombine_f32(vget_low_f32(lows), vget_low_f32(highs)),
                                      vcombine_f32(vget_high_f32(lows), vget_high_f32(highs)));
  store(outScores, at0123);
  store(outScores + 4, at4567);

  const auto exchange = [outScores](int i, int j) {
    if (outScores[i] > outScores[j]) std::swap(outScores[i], outScores[j]);
  };
  exchange(1, 4);
  exchange(3, 6);
  exchange(2, 4);
  exchange(3, 5);
  exchange(3, 4);
}

}  // namespace orx
