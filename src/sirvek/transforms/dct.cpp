// The NEON cosine transforms. They factor the transform otherwise than the reference does: the forward one
// truncates, and so is often lower by 1; the inverse stays in 16 bits, and differs by 1 in a few pixels.
#include "cpu/transforms/dct.h"

#include "catalogue/transforms.h"
#include "sirvek/common/rows.h"
#include "sirvek/common/transpose.h"

namespace orx::transforms {
namespace {

using neon::unroll;

// A pass transforms the eight values in one lane of these vectors, for all lanes at once.
using Block = int16x8_t[kDctSide];

// kBasis[k][n] = round(2^14 c(k) cos((2n + 1) k pi / 16)), with c(0) = 1 / sqrt 2 and otherwise 1. The positions
// 4 to 7 follow by symmetry.
constexpr int16_t kBasis[kDctSide][4] = {{11585, 11585, 11585, 11585},   {16069, 13623, 9102, 3196},
                                         {15137, 6270, -6270, -15137},   {13623, -3196, -16069, -9102},
                                         {11585, -11585, -11585, 11585}, {9102, -16069, 3196, 13623},
                                         {6270, -15137, 15137, -6270},   {3196, -9102, 13623, -16069}};

// `narrow` turns the two halves of a result's 32-bit sums into a vector.
void forwardPass(Block& block, auto narrow) {
  int16x8_t folded[2][4];  // Sums for the even frequencies, differences for the odd ones.
  unroll<4>([&](int n) {
    folded[0][n] = block[n] + block[7 - n];
    folded[1][n] = block[n] - block[7 - n];
  });
  unroll<kDctSide>([&](int k) {
    const int16x4_t basis = vld1_s16(kBasis[k]);
    const int16x8_t* const x = folded[k % 2];
    int32x4_t low = vmull_lane_s16(vget_low_s16(x[0]), basis, 0), high = vmull_high_lane_s16(x[0], basis, 0);
    unroll<3>([&](auto previous) {
      constexpr int kN = previous.value + 1;
      low = vmlal_lane_s16(low, vget_low_s16(x[kN]), basis, kN);
      high = vmlal_high_lane_s16(high, x[kN], basis, kN);
    });
    block[k] = narrow(low, high);
  });
}

// round(2^14 a(u) a(v)), where a is 1 for frequencies 0 and 4, and sqrt 2 cos(k pi / 16) for k and 8 - k.
// Frequency v takes row min(v, 8 - v) % 4.
constexpr int16_t kPrescale[4][kDctSide] = {{16384, 22725, 21407, 19266, 16384, 19266, 21407, 22725},
                                            {22725, 31521, 29692, 26722, 22725, 26722, 29692, 31521},
                                            {21407, 29692, 27969, 25172, 21407, 25172, 27969, 29692},
                                            {19266, 26722, 25172, 22654, 19266, 22654, 25172, 26722}};

// Functions of multiples of pi / 16, in Q15.
constexpr int16_t kTan1 = 6518, kTan2 = 13573, kTan3 = 21895, kCos4 = 23170;

// The level of 128 and the rounding of the last 6 bits. Halves go down in even columns and up in odd ones.
constexpr int16_t kBias[kDctSide] = {8223, 8224, 8223, 8224, 8223, 8224, 8223, 8224};

int16x8_t add(int16x8_t a, int16x8_t b) { return vqaddq_s16(a, b); }
int16x8_t subtract(int16x8_t a, int16x8_t b) { return vqsubq_s16(a, b); }
int16x8_t times(int16x8_t a, int16_t q15) { return vqrdmulhq_n_s16(a, q15); }
int16x8_t addWrapping(int16x8_t a, int16x8_t b) {
  return vreinterpretq_s16_u16(vreinterpretq_u16_s16(a) + vreinterpretq_u16_s16(b));
}

void inversePass(Block& p) {
  const int16x8_t sum17 = add(times(p[7], kTan1), p[1]), difference17 = subtract(times(p[1], kTan1), p[7]);
  const int16x8_t sum35 = addWrapping(times(p[5], kTan3), p[3]), difference35 = addWrapping(times(p[3], -kTan3), p[5]);
  const int16x8_t sums = subtract(sum17, sum35), differences = subtract(difference17, difference35);
  const int16x8_t odd[] = {add(sum17, sum35), times(add(sums, differences), kCos4),
                           times(subtract(sums, differences), kCos4), add(difference17, difference35)};

  const int16x8_t sum04 = add(p[0], p[4]), difference04 = subtract(p[0], p[4]);
  const int16x8_t sum26 = add(times(p[6], kTan2), p[2]), difference26 = subtract(times(p[2], kTan2), p[6]);
  const int16x8_t even[] = {add(sum04, sum26), add(difference04, difference26), subtract(difference04, difference26),
                            subtract(sum04, sum26)};

  unroll<4>([&](int x) {
    p[x] = add(even[x], odd[x]);
    p[7 - x] = subtract(even[x], odd[x]);
  });
}

}  // namespace

[[gnu::flatten]] void iorx_fdct_8x8_u8V(const uint8_t* src, int16_t* dst, uint32_t srcStride, uint32_t dstStride) {
  const Image pixels(src, kDctSide, kDctSide, srcStride);
  const Image coefficients(dst, kDctSide, kDctSide, dstStride);
  Block block;
  unroll<kDctSide>([&](int y) { block[y] = vreinterpretq_s16_u16(vmovl_u8(vld1_u8(pixels.row(y)))); });
  // The results of the rows stay below 5800, so the columns' sums and differences fit 16 bits too.
  neon::transposeTile(block);
  forwardPass(block, [](int32x4_t low, int32x4_t high) { return vshrn_high_n_s32(vshrn_n_s32(low, 12), high, 12); });
  neon::transposeTile(block);
  forwardPass(block, [](int32x4_t low, int32x4_t high) {
    return vshrq_n_s16(vuzp2q_s16(vreinterpretq_s16_s32(low), vreinterpretq_s16_s32(high)), 18 - 16);
  });
  block[0] -= int16x8_t{kDctLevelShift};
  unroll<kDctSide>([&](int u) { vst1q_s16(coefficients.row(u), block[u]); });
}

[[gnu::flatten]] void iorx_idct_8x8_s16V(const int16_t* src, uint8_t* dst, uint32_t srcStride, uint32_t dstStride) {
  const Image coefficients(src, kDctSide, kDctSide, srcStride);
  const Image pixels(dst, kDctSide, kDctSide, dstStride);
  Block block;
  // The prescale is symmetric, so it may come before the transposition.
  unroll<kDctSide>([&](int u) {
    block[u] =
        vqrdmulhq_s16(vqshlq_n_s16(vld1q_s16(coefficients.row(u)), 4), vld1q_s16(kPrescale[std::min(u, 8 - u) % 4]));
  });
  neon::transposeTile(block);
  inversePass(block);
  neon::transposeTile(block);
  block[0] = addWrapping(block[0], vld1q_s16(kBias));
  inversePass(block);
  unroll<kDctSide>([&](int y) { vst1_u8(pixels.row(y), vqshrun_n_s16(block[y], 6)); });
}

}  // namespace orx::transforms

namespace orx {

using namespace transforms;

[[gnu::flatten]] void orxDCTu8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, int16_t* dst,
                                uint32_t dstStride) {
  forwardDct<iorx_fdct_8x8_u8V>(stridedImage(src, width, height, srcStride), dst, dstStride);
}

[[gnu::flatten]] void orxIDCTs16V(const int16_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                                  uint32_t dstStride) {
  inverseDct<iorx_idct_8x8_s16V>(src, srcStride, stridedImage(dst, width, height, dstStride));
}

}  // namespace orx
