/*
 * Computes with NEON the sums that patch tracking and block matching rest on: gradients of a float
 * patch, sums and zero-mean differences of 16x16 blocks, sums along a line, and dot products of a
 * template with a run of neighbouring windows. The functions share no state and write only to the
 * caller's buffers. Accumulators are as narrow as the worst case for 8-bit pixels permits, so
 * larger blocks or wider pixels would need new bounds.
 */
#include "catalogue/tracking.h"
#include "cpu/tracking/flow_gradients.h"
#include "cpu/tracking/patch_search.h"
#include "sirvek/common/rows.h"
#include "sirvek/statistics/sums.h"
#include "support/arithmetic.h"

namespace orx {
namespace {

// The dot products of a template with kWindows neighbouring windows, one per lane.
template <int kWindows>
void dotProductsAcross(Image<const uint8_t> patch, const uint8_t* corner, Index stride, uint32_t* dots) {
  // One product is at most 255 * 255 = 65025, which fits 16 bits. The 32-bit lanes hold 66051 such
  // products, which bounds the area of the template.
  uint32x4_t sums[kWindows / 4] = {};
  for (Index y = 0; y < patch.height; ++y, corner += stride) {
    for (Index x = 0; x < patch.width; ++x) {
      const uint8x8_t weight = vld1_dup_u8(&patch(x, y));
      if constexpr (kWindows == 4) {
        // Four windows need just four bytes per template pixel. An eight-byte load would read past
        // the last window.
        sums[0] = vaddw_u16(sums[0], vget_low_u16(vmull_u8(vcreate_u8(loadUnaligned<uint32_t>(corner + x)), weight)));
      } else {
        neon::unroll<kWindows / 8>([&](int i) {
          const uint16x8_t products = vmull_u8(vld1_u8(corner + x + 8 * i), weight);
          sums[2 * i] = vaddw_u16(sums[2 * i], vget_low_u16(products));
          sums[2 * i + 1] = vaddw_high_u16(sums[2 * i + 1], products);
        });
      }
    }
  }
  neon::unroll<kWindows / 4>([&](int i) { vst1q_u32(dots + 4 * i, sums[i]); });
}

}  // namespace

[[gnu::flatten]] void calcIxIy_32fV(const float* patch, float* gradX, float* gradY, float* rows, int32_t width,
                                    int32_t height) {
  tracking::patchGradients(patch, gradX, gradY, rows, width, height, [](Index count, auto step) {
    // Runs of fewer than four values go one at a time, since the loads and stores below move four
    // floats at once.
    if (count < 4) return tracking::kOneByOne(count, step);
    neon::forEachBlock<4>(0, count, [&](Index x) {
      step(
          x, [](const float* p) { return vld1q_f32(p); }, [](float* p, float32x4_t values) { vst1q_f32(p, values); });
    });
  });
}

uint32_t calculateBlockSum16x16V(const uint8_t* block, uint32_t stride) {
  uint16x8_t sums = vdupq_n_u16(0);
  // Each 16-bit lane gathers two pixels from each of 16 rows, at most 32 * 255 = 8160, so it can't
  // overflow.
  neon::unroll<16>([&](Index y) { sums = vpadalq_u8(sums, vld1q_u8(block + y * stride)); });
  return vaddlvq_u16(sums);
}

// |(a + meanB) - (b + meanA)| equals |(a - meanA) - (b - meanB)|, so a constant offset in
// brightness cancels: with a = 60 and b = 50 throughout, both sides are 110 and the result is 0. A
// mean is the sum of 256 pixels shifted right by 8, rounded down. Each lane adds 32 differences of
// at most 510, which is 16320 and fits.
uint32_t calculateBlockSAD_ZeroMean16x16V(const uint8_t* a, const uint8_t* b, uint32_t stride) {
  // Each block takes the other's mean, which keeps both sides unsigned.
  const uint8x16_t meanA = vdupq_n_u8(calculateBlockSum16x16_(a, stride) >> 8),
                   meanB = vdupq_n_u8(calculateBlockSum16x16_(b, stride) >> 8);
  uint16x8_t sums = vdupq_n_u16(0);
  neon::unroll<16>([&](Index y) {
    const uint8x16_t rowA = vld1q_u8(a + y * stride), rowB = vld1q_u8(b + y * stride);
    sums = vabaq_u16(sums, vaddl_u8(vget_low_u8(rowA), vget_low_u8(meanB)),
                     vaddl_u8(vget_low_u8(rowB), vget_low_u8(meanA)));
    sums = vabaq_u16(sums, vaddl_high_u8(rowA, meanB), vaddl_high_u8(rowB, meanA));
  });
  return vaddlvq_u16(sums);
}

void integrateImageLineV(const uint8_t* src, uint32_t count, uint16_t* sum, uint32_t* sumOfSquares) {
  statistics::sumRunVector(src, count).storeTo(sum, sumOfSquares);
}

void dotProductNV(const uint8_t* patch, uint32_t patchW, uint32_t patchH, const uint8_t* img, uint32_t stride,
                  uint32_t x, uint32_t y, uint32_t count, uint32_t* dots) {
  const Image weights(patch, patchW, patchH);
  // (x, y) is the centre of the first window: for an 8x8 template at (10, 20) the corner is column
  // 6, row 16. The subtractions are unsigned, so x and y must be at least half the template's
  // size.
  const uint8_t* corner = img + Index{y - patchH / 2} * stride + (x - patchW / 2);
  Index k = 0;
  // Ever narrower groups cover the run without overlap: 29 windows go as 16, 8, 4 and 1.
  for (; count - k >= 16; k += 16) dotProductsAcross<16>(weights, corner + k, stride, dots + k);
  for (; count - k >= 8; k += 8) dotProductsAcross<8>(weights, corner + k, stride, dots + k);
  for (; count - k >= 4; k += 4) dotProductsAcross<4>(weights, corner + k, stride, dots + k);
  for (; k < count; ++k) dots[k] = tracking::dotProductAt(weights, corner + k, stride);
}

}  // namespace orx
