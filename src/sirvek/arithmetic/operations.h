// The element-wise operations on registers: onLanes(op, a, b) is op.scalar(a, b) in every lane.
#pragma once

#include "cpu/arithmetic/operations.h"
#include "sirvek/common/vector.h"

namespace orx::arithmetic {

// ---- Sums and differences ----

inline uint8x16_t onLanes(Sum<uint8_t, kWrap>, uint8x16_t a, uint8x16_t b) { return a + b; }
// Saturation holds a sum at the top of the range: 200 + 100 gives 255 here, where the wrapping
// form above gives 44.
inline uint8x16_t onLanes(Sum<uint8_t, kSaturate>, uint8x16_t a, uint8x16_t b) { return vqaddq_u8(a, b); }
inline int16x8_t onLanes(Sum<int16_t, kWrap>, int16x8_t a, int16x8_t b) { return vaddq_s16(a, b); }
inline int16x8_t onLanes(Sum<int16_t, kSaturate>, int16x8_t a, int16x8_t b) { return vqaddq_s16(a, b); }
inline float32x4_t onLanes(Sum<float>, float32x4_t a, float32x4_t b) { return a + b; }
// Two bytes add up to at most 510, so the widened sum is exact and needs no overflow policy.
inline uint16x8x2_t onLanes(Sum<uint16_t>, uint8x16_t a, uint8x16_t b) {
  return {vaddl_u8(vget_low_u8(a), vget_low_u8(b)), vaddl_high_u8(a, b)};
}
// Adds bytes to running 16-bit sums, which wrap modulo 65536.
inline uint16x8x2_t onLanes(Sum<uint16_t, kWrap>, uint16x8x2_t a, uint8x16_t b) {
  return {vaddw_u8(a.val[0], vget_low_u8(b)), vaddw_high_u8(a.val[1], b)};
}
// The bytes are widened first so that both operands of the saturating addition have 16-bit lanes:
// 65500 + 100 stays at 65535.
inline uint16x8x2_t onLanes(Sum<uint16_t, kSaturate>, uint16x8x2_t a, uint8x16_t b) {
  return {vqaddq_u16(a.val[0], vmovl_u8(vget_low_u8(b))), vqaddq_u16(a.val[1], vmovl_high_u8(b))};
}

inline uint8x16_t onLanes(Difference<uint8_t, kWrap>, uint8x16_t a, uint8x16_t b) { return a - b; }
inline uint8x16_t onLanes(Difference<uint8_t, kSaturate>, uint8x16_t a, uint8x16_t b) { return vqsubq_u8(a, b); }
inline int16x8_t onLanes(Difference<int16_t, kWrap>, int16x8_t a, int16x8_t b) { return vsubq_s16(a, b); }
inline int16x8_t onLanes(Difference<int16_t, kSaturate>, int16x8_t a, int16x8_t b) { return vqsubq_s16(a, b); }
// The unsigned subtraction wraps, and reading its bits as signed gives the exact difference: 3 - 5
// is 65534, which reads as -2.
inline int16x8x2_t onLanes(Difference<int16_t>, uint8x16_t a, uint8x16_t b) {
  return {vreinterpretq_s16_u16(vsubl_u8(vget_low_u8(a), vget_low_u8(b))), vreinterpretq_s16_u16(vsubl_high_u8(a, b))};
}

inline uint8x16_t onLanes(AbsDiff, uint8x16_t a, uint8x16_t b) { return vabdq_u8(a, b); }
inline int32x4_t onLanes(AbsDiff, int32x4_t a, int32x4_t b) { return vabdq_s32(a, b); }
inline float32x4_t onLanes(AbsDiff, float32x4_t a, float32x4_t b) { return vabdq_f32(a, b); }

// The weights carry 8 fractional bits. With both at 128, the pixels 10 and 13 give 1280 + 1664 =
// 2944, and the rounding shift turns that 11.5 into 12.
inline uint8x16_t onLanes(WeightedSum op, uint8x16_t a, uint8x16_t b) {
  const auto half = [&](uint16x8_t wideA, uint16x8_t wideB) {
    // Zero-extended bytes stay below 256, so reading them as signed changes nothing and lets them
    // meet signed weights.
    const int16x8_t p = vreinterpretq_s16_u16(wideA), q = vreinterpretq_s16_u16(wideB);
    const int32x4_t low = vmlal_n_s16(vmull_n_s16(vget_low_s16(p), op.first), vget_low_s16(q), op.second);
    const int32x4_t high = vmlal_high_n_s16(vmull_high_n_s16(p, op.first), q, op.second);
    // A negative sum becomes 0 here. The largest one, 2 * 255 * 32767, shifts to 65278 and still
    // fits, so the cut to 255 is left to the byte narrowing below.
    return vqrshrun_high_n_s32(vqrshrun_n_s32(low, 8), high, 8);
  };
  const uint16x8_t low = half(vmovl_u8(vget_low_u8(a)), vmovl_u8(vget_low_u8(b)));
  return vqmovn_high_u16(vqmovn_u16(low), half(vmovl_high_u8(a), vmovl_high_u8(b)));
}

// ---- Products ----

inline float32x4_t onLanes(Product<float>, float32x4_t a, float32x4_t b) { return a * b; }
// The largest product, 255 * 255 = 65025, fits 16 unsigned bits.
inline uint16x8x2_t onLanes(Product<uint16_t>, uint8x16_t a, uint8x16_t b) {
  return {vmull_u8(vget_low_u8(a), vget_low_u8(b)), vmull_high_u8(a, b)};
}

// The rounding shifts of NEON are exact for any count; the saturating one leaves a value beyond every destination.
template <orxOverflowPolicy kPolicy>
uint16x8x2_t scaledProduct(RoundingShift scale, uint8x16_t a, uint8x16_t b) {
  const uint16x8x2_t product = onLanes(Product<uint16_t>(), a, b);
  // A positive count shifts left and a negative one shifts right with rounding: at -4, a product
  // of 200 becomes (200 + 8) >> 4 = 13.
  const int16x8_t count = vdupq_n_s16(scale.leftwards());
  // At a count of 8, a product of 300 saturates to 65535, so a later narrowing still sees that it
  // is too large. The wrapping shift leaves 11264.
  if constexpr (kPolicy == kSaturate) return {vqrshlq_u16(product.val[0], count), vqrshlq_u16(product.val[1], count)};
  return {vrshlq_u16(product.val[0], count), vrshlq_u16(product.val[1], count)};
}

template <orxOverflowPolicy kPolicy>
uint8x16_t onLanes(ScaledProduct<uint8_t, kPolicy> op, uint8x16_t a, uint8x16_t b) {
  const uint16x8x2_t scaled = scaledProduct<kPolicy>(op.scale, a, b);
  if constexpr (kPolicy == kSaturate) return vqmovn_high_u16(vqmovn_u16(scaled.val[0]), scaled.val[1]);
  return neon::narrow(scaled.val[0], scaled.val[1]);
}

template <orxOverflowPolicy kPolicy>
int16x8x2_t onLanes(ScaledProduct<int16_t, kPolicy> op, uint8x16_t a, uint8x16_t b) {
  // Without the minimum, a saturated 40000 would read as -25536. Under the wrapping policy the
  // bits are meant to pass unchanged.
  const auto toSigned = [](uint16x8_t value) {
    return vreinterpretq_s16_u16(kPolicy == kSaturate ? vminq_u16(value, vdupq_n_u16(INT16_MAX)) : value);
  };
  const uint16x8x2_t scaled = scaledProduct<kPolicy>(op.scale, a, b);
  return {toSigned(scaled.val[0]), toSigned(scaled.val[1])};
}

template <orxOverflowPolicy kPolicy>
int16x8_t onLanes(ScaledProduct<int16_t, kPolicy> op, int16x8_t a, int16x8_t b) {
  // Even -32768 * -32768 = 2^30 fits a signed 32-bit lane, so only the shift and the narrowing can
  // overflow.
  const int32x4_t low = vmull_s16(vget_low_s16(a), vget_low_s16(b)), high = vmull_high_s16(a, b);
  const int32x4_t count = vdupq_n_s32(op.scale.leftwards());
  // The shift has to saturate as well as the narrowing: 2^30 shifted left by 2 would otherwise
  // leave 0, and the narrowing could no longer tell.
  if constexpr (kPolicy == kSaturate)
    return vqmovn_high_s32(vqmovn_s32(vqrshlq_s32(low, count)), vqrshlq_s32(high, count));
  return vmovn_high_s32(vmovn_s32(vrshlq_s32(low, count)), vrshlq_s32(high, count));
}

// Both the scaling and the addition saturate: an unshifted 65025 plus 1000 stays at 65535.
inline uint16x8x2_t onLanes(SquarePlus op, uint8x16_t a, uint16x8x2_t b) {
  const uint16x8x2_t square = scaledProduct<kSaturate>(op.scale, a, a);
  return {vqaddq_u16(square.val[0], b.val[0]), vqaddq_u16(square.val[1], b.val[1])};
}

// ---- Adaptors ----

template <class Op, class T>
neon::Lanes<T> onLanes(WithConstant<Op, T> bound, neon::Lanes<T> a) {
  // Spreading the constant over a register lets the two-register overload of the wrapped operation
  // do the work.
  return onLanes(bound.op, a, neon::splat(bound.constant));
}

// An operation as neon::mapRows takes it.
template <class Op>
struct Vectorised : Op {
  // The cast drops this wrapper, so the overload is chosen by the operation itself. Its scalar
  // form is inherited for the pixels that fill no register.
  auto vector(auto... operands) const { return onLanes(static_cast<const Op&>(*this), operands...); }
};

}  // namespace orx::arithmetic
