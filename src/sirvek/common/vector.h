// NEON vectors named by element type and lane count, so that one template serves every pixel type.
// The compilers also give these types the operators + - * & | ^ << >>.
#pragma once

#include <arm_neon.h>

#include <cstdint>

namespace orx::neon {

// The primary template is declared but not defined, so a lane count other than the four that the
// macro below supplies fails to compile. For uint8_t those counts are 8, 16, 32 and 64.
template <class T, int kCount>
struct LanesOf;

// kCount elements of T: half a register, one (the default), or two or four in `.val`.
template <class T, int kCount = 16 / sizeof(T)>
using Lanes = typename LanesOf<T, kCount>::Type;

// Generates the types and basic operations for one element type. `half` and `full` have to be
// literal lane counts of a 64-bit and a 128-bit register, since they are pasted into type names:
// int16_t with 4 and 8 gives int16x4_t and int16x8_t. The wide loads and stores do not interleave:
// register i belongs to p + i * full. slide needs kFirst from 0 to full - 1; for bytes, slide<3>
// yields lanes 3 to 15 of `a` and then 0 to 2 of `b`.
#define ORX_DEFINE_LANES(T, base, suffix, half, full)                          \
  template <>                                                                  \
  struct LanesOf<T, half> {                                                    \
    using Type = base##x##half##_t;                                            \
    static Type load(const T* p) { return vld1_##suffix(p); }                  \
  };                                                                           \
  template <>                                                                  \
  struct LanesOf<T, full> {                                                    \
    using Type = base##x##full##_t;                                            \
    static Type load(const T* p) { return vld1q_##suffix(p); }                 \
  };                                                                           \
  template <>                                                                  \
  struct LanesOf<T, 2 * full> {                                                \
    using Type = base##x##full##x2_t;                                          \
    static Type load(const T* p) { return vld1q_##suffix##_x2(p); }            \
  };                                                                           \
  template <>                                                                  \
  struct LanesOf<T, 4 * full> {                                                \
    using Type = base##x##full##x4_t;                                          \
    static Type load(const T* p) { return vld1q_##suffix##_x4(p); }            \
  };                                                                           \
  inline Lanes<T> load(const T* p) { return vld1q_##suffix(p); }               \
  inline void store(T* p, Lanes<T, half> v) { vst1_##suffix(p, v); }           \
  inline void store(T* p, Lanes<T> v) { vst1q_##suffix(p, v); }                \
  inline void store(T* p, Lanes<T, 2 * full> v) {                              \
    for (int i = 0; i < 2; ++i) store(p + i * full, v.val[i]);                 \
  }                                                                            \
  inline void store(T* p, Lanes<T, 4 * full> v) {                              \
    for (int i = 0; i < 4; ++i) store(p + i * full, v.val[i]);                 \
  }                                                                            \
  inline Lanes<T> splat(T value) { return vdupq_n_##suffix(value); }           \
  inline Lanes<T> min(Lanes<T> a, Lanes<T> b) { return vminq_##suffix(a, b); } \
  inline Lanes<T> max(Lanes<T> a, Lanes<T> b) { return vmaxq_##suffix(a, b); } \
  /* The lanes of `a` from kFirst on, continued by those of `b`. */            \
  template <int kFirst>                                                        \
  inline Lanes<T> slide(Lanes<T> a, Lanes<T> b) {                              \
    return vextq_##suffix(a, b, kFirst);                                       \
  }

// In these lines the element size times the last number is 16 bytes, which makes that
// specialisation the one that the default kCount of Lanes picks.
ORX_DEFINE_LANES(uint8_t, uint8, u8, 8, 16)
ORX_DEFINE_LANES(int8_t, int8, s8, 8, 16)
ORX_DEFINE_LANES(uint16_t, uint16, u16, 4, 8)
ORX_DEFINE_LANES(int16_t, int16, s16, 4, 8)
ORX_DEFINE_LANES(uint32_t, uint32, u32, 2, 4)
ORX_DEFINE_LANES(int32_t, int32, s32, 2, 4)
ORX_DEFINE_LANES(float, float32, f32, 2, 4)
#undef ORX_DEFINE_LANES

template <int kCount, class T>
inline Lanes<T, kCount> load(const T* p) {
  // T follows from the pointer and the caller names just the count: load<32>(p) on bytes fills two
  // registers.
  return LanesOf<T, kCount>::load(p);
}

// The low half of every lane of two vectors, in one instruction.
inline uint8x16_t narrow(uint16x8_t a, uint16x8_t b) {
  // The even-numbered bytes are the low ones of little-endian lanes. The value is cut, not
  // saturated: 0x0123 becomes 0x23. Results from `a` come first, then those from `b`.
  return vuzp1q_u8(vreinterpretq_u8_u16(a), vreinterpretq_u8_u16(b));
}
// A comparison mask survives this cut, because a lane of all ones or all zeros keeps that form at
// half the width.
inline uint16x8_t narrow(uint32x4_t a, uint32x4_t b) {
  return vuzp1q_u16(vreinterpretq_u16_u32(a), vreinterpretq_u16_u32(b));
}

// Likewise the high half.
inline uint8x16_t narrowHigh(uint16x8_t a, uint16x8_t b) {
  // Taking the odd-numbered bytes equals a right shift by 8 without rounding: 0x01FF becomes 0x01.
  return vuzp2q_u8(vreinterpretq_u8_u16(a), vreinterpretq_u8_u16(b));
}
inline uint16x8_t narrowHigh(uint32x4_t a, uint32x4_t b) {
  // The same with a shift by 16: 0x0001FFFF becomes 1.
  return vuzp2q_u16(vreinterpretq_u16_u32(a), vreinterpretq_u16_u32(b));
}

}  // namespace orx::neon
