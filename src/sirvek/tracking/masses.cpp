/*
 * Sums the moments of image tiles and keeps a motion history of timestamps. For moments,
 * vectorTile picks the NEON row sums for tiles of full width, and sumTile gathers them over the
 * rows. For the history, StampMotionVector stamps moving pixels and clears expired ones, sixteen
 * at a time, in place.
 */
#include "catalogue/tracking.h"
#include "cpu/tracking/motion_history.h"
#include "cpu/tracking/tile_moments.h"
#include "sirvek/common/rows.h"

namespace orx {
using namespace tracking;

namespace {

// Reads kTileSide pixels whatever the tile's width, so only full rows may come here. Products with
// the squares and cubes of the column go to 32-bit lanes, as 255 * 31 * 31 = 245055 is already too
// large for 16 bits.
RowSums<uint8_t> sumFullRow(const uint8_t* row) {
  uint16x8_t s0 = vdupq_n_u16(0), s1 = s0;  // Four products per lane: at most 31620.
  uint32x4_t s2 = vdupq_n_u32(0), s3 = s2;
  const auto addProducts = [](uint32x4_t sums, uint16x8_t a, uint16x8_t b) {
    return vmlal_high_u16(vmlal_u16(sums, vget_low_u16(a), vget_low_u16(b)), a, b);
  };
  neon::unroll<kTileSide / 8>([&](int i) {
    const uint16x8_t pixels = vmovl_u8(vld1_u8(row + 8 * i));
    s0 += pixels;
    s1 = vmlaq_u16(s1, pixels, neon::load(&kColumnPowers<uint16_t, 1>[8 * i]));
    s2 = addProducts(s2, pixels, neon::load(&kColumnPowers<uint16_t, 2>[8 * i]));
    s3 = addProducts(s3, pixels, neon::load(&kColumnPowers<uint16_t, 3>[8 * i]));
  });
  // The first two sums must widen as they are added across: a row of 255s has a first moment of
  // 255 * 496 = 126480, beyond 16 bits.
  return {vaddlvq_u16(s0), vaddlvq_u16(s1), vaddvq_u32(s2), vaddvq_u32(s3)};
}

// Products and sums take 64 bits, since a 32-bit pixel times a weight can exceed 32 bits.
RowSums<int32_t> sumFullRow(const int32_t* row) {
  int64x2_t s0 = vdupq_n_s64(0), s1 = s0, s2 = s0, s3 = s0;
  neon::unroll<kTileSide / 4>([&](int i) {
    const int32x4_t pixels = vld1q_s32(row + 4 * i);
    const auto addProducts = [&](int64x2_t sums, const auto& powers) {
      const int32x4_t weights = vld1q_s32(&powers[4 * i]);
      return vmlal_high_s32(vmlal_s32(sums, vget_low_s32(pixels), vget_low_s32(weights)), pixels, weights);
    };
    s0 = vpadalq_s32(s0, pixels);
    s1 = addProducts(s1, idx_LUTs32), s2 = addProducts(s2, idxSq_LUTs32), s3 = addProducts(s3, idxCu_LUTs32);
  });
  return {vaddvq_s64(s0), vaddvq_s64(s1), vaddvq_s64(s2), vaddvq_s64(s3)};
}

// The four lanes add up separately and meet only at the end, so rounding can differ from a sum
// taken pixel by pixel.
RowSums<float> sumFullRow(const float* row) {
  float32x4_t s0 = vdupq_n_f32(0), s1 = s0, s2 = s0, s3 = s0;
  neon::unroll<kTileSide / 4>([&](int i) {
    const float32x4_t pixels = vld1q_f32(row + 4 * i);
    s0 += pixels;
    s1 += pixels * vld1q_f32(&idx_LUTf32[4 * i]);
    s2 += pixels * vld1q_f32(&idxSq_LUTf32[4 * i]);
    s3 += pixels * vld1q_f32(&idxCu_LUTf32[4 * i]);
  });
  return {vaddvq_f32(s0), vaddvq_f32(s1), vaddvq_f32(s2), vaddvq_f32(s3)};
}

template <class Pixel>
[[gnu::flatten]] orxTileMoments vectorTile(const Pixel* src, uint32_t width, uint32_t height, uint32_t stride) {
  // Other widths must take the general sumTile, because sumFullRow would read past a narrower row.
  // The height is free in both cases.
  if (width != kTileSide) return sumTile(src, width, height, stride);
  return sumTile(src, height, stride, [](const Pixel* row) { return sumFullRow(row); });
}

struct StampMotionVector : StampMotion {
  using StampMotion::StampMotion;

  int32x4x4_t vector(uint8x16_t moving, int32x4x4_t stamps) const {
    // Any nonzero byte becomes 0xFF, that is -1, so sign extension later yields 32 one bits for
    // the select.
    const int8x16_t mask = vreinterpretq_s8_u8(vtstq_u8(moving, moving));
    const int16x8_t halves[] = {vmovl_s8(vget_low_s8(mask)), vmovl_high_s8(mask)};
    neon::unroll<4>([&](int i) {
      // Vectors 0 to 3 take the low and high parts of halves[0], then those of halves[1], which
      // keeps the masks in step with the stamps.
      const int32x4_t moves = i % 2 ? vmovl_high_s16(halves[i / 2]) : vmovl_s16(vget_low_s16(halves[i / 2]));
      const uint32x4_t expired = vcleq_s32(stamps.val[i], vdupq_n_s32(newestCleared));
      // Motion wins over expiry: a moving pixel gets the timestamp whatever its old stamp was.
      // Otherwise an expired stamp becomes 0 and a newer one stays.
      stamps.val[i] = vbslq_s32(vreinterpretq_u32_s32(moves), vdupq_n_s32(timestamp),
                                vbicq_s32(stamps.val[i], vreinterpretq_s32_u32(expired)));
    });
    return stamps;
  }

  // Stamps up to this one are cleared: with oldestKept at 70 it is 69, so 69 goes and 70 stays. It
  // relies on the base being constructed first.
  int32_t newestCleared = saturate<int32_t>(oldestKept - 1);
};

}  // namespace

void orxMomentsInTileu8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                         orxTileMoments* moments) {
  *moments = vectorTile(src, width, height, stride);
}

void orxMomentsInTiles32V(const int32_t* src, uint32_t width, uint32_t height, uint32_t stride,
                          orxTileMoments* moments) {
  *moments = vectorTile(src, width, height, stride);
}

void orxMomentsInTilef32V(const float* src, uint32_t width, uint32_t height, uint32_t stride, orxTileMoments* moments) {
  *moments = vectorTile(src, width, height, stride);
}

void orxUpdateMotionHistoryu8s32V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  int32_t* dst, uint32_t dstStride, int32_t timestamp, int32_t maxHistory) {
  const StampMotionVector stamp(timestamp, maxHistory);
  // A history so long that nothing can expire has no 32-bit bound.
  if (stamp.oldestKept <= INT32_MIN)
    return orxUpdateMotionHistoryu8s32C(src, srcWidth, srcHeight, srcStride, dst, dstStride, timestamp, maxHistory);
  const Image history(dst, srcWidth, srcHeight, dstStride);
  // The history is both destination and second source, and the sources follow the parameter order
  // of vector(): motion, then stamps.
  neon::mapRows(stamp, history, Image(src, srcWidth, srcHeight, srcStride), history);
}

}  // namespace orx
