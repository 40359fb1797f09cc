// Dot products on NEON. Products of bytes fill 16 bits, so each is widened before anything is added to it.
#pragma once

#include "cpu/matching/vectors.h"
#include "sirvek/common/lane_sums.h"
#include "support/arithmetic.h"

namespace orx::matching {

// Each lane takes two neighbouring products. The largest, -128 * -128 = 16384, fits 16 bits, and
// the pair is added in 32.
inline int32x4_t addProducts(int32x4_t sums, int8x8_t a, int8x8_t b) { return vpadalq_s16(sums, vmull_s8(a, b)); }
inline uint32x4_t addProducts(uint32x4_t sums, uint8x8_t a, uint8x8_t b) { return vpadalq_u16(sums, vmull_u8(a, b)); }
inline int32x4_t addProducts(int32x4_t sums, int8x16_t a, int8x16_t b) {
  return vpadalq_s16(addProducts(sums, vget_low_s8(a), vget_low_s8(b)), vmull_high_s8(a, b));
}
inline uint32x4_t addProducts(uint32x4_t sums, uint8x16_t a, uint8x16_t b) {
  return vpadalq_u16(addProducts(sums, vget_low_u8(a), vget_low_u8(b)), vmull_high_u8(a, b));
}

inline int32_t total(int32x4_t sums) { return vaddvq_s32(sums); }
inline uint32_t total(uint32x4_t sums) { return vaddvq_u32(sums); }

inline float32x4_t toFloat(int32x4_t values) { return vcvtq_f32_s32(values); }
inline float32x4_t toFloat(uint32x4_t values) { return vcvtq_f32_u32(values); }

// Floats go to sumInLanes. Bytes are taken 64 at a time, then 8, then singly: a length of 100 is
// split into 64, 32 and 4. The integer total wraps on overflow.
template <class T>
[[gnu::flatten]] DotSum<T> vectorDot(const T* a, const T* b, Index length) {
  using namespace neon;
  if constexpr (std::is_floating_point_v<T>) {
    return sumInLanes(kProduct, a, b, length);
  } else {
    Lanes<DotSum<T>> sums = {};
    for (; length >= 64; length -= 64, a += 64, b += 64) {
      unroll<4>([&](int i) { sums = addProducts(sums, load(a + 16 * i), load(b + 16 * i)); });
    }
    for (; length >= 8; length -= 8, a += 8, b += 8) sums = addProducts(sums, load<8>(a), load<8>(b));
    return wrappingAdd(total(sums), dot(a, b, length & 7));
  }
}

// A vector of bytes that stays in registers while it is multiplied with others.
template <class T, int kLength>
class Query {
 public:
  using Sums = neon::Lanes<DotSum<T>>;

  // With a kLength of 36 the blocks hold elements 0 to 31 and the tail loads 28 to 35. Elements 28
  // to 31 are zeroed in the tail, or they would count twice.
  [[gnu::always_inline]] explicit Query(const T* a) {
    neon::unroll<kBlocks>([&](int i) { blocks_[i] = neon::load(a + 16 * i); });
    if constexpr (kHasTail) tail_ = neon::load<8>(a + kLength - 8) & Half{0, 0, 0, 0, kKeep, kKeep, kKeep, kKeep};
  }

  DotSum<T> dot(const T* b) const { return total(laneSums(b)); }

  // Returns the four dot products in one register, in the order of the vectors.
  [[gnu::always_inline]] Sums dot(FourVectors<T> b) const {
    return neon::sumEach({laneSums(b[0]), laneSums(b[1]), laneSums(b[2]), laneSums(b[3])});
  }

 private:
  using Half = neon::Lanes<T, 8>;
  static constexpr int kBlocks = kLength / 16;
  static constexpr bool kHasTail = kLength % 16 != 0;
  static constexpr T kKeep = static_cast<T>(0xff);
  // The mask keeps exactly four elements, so it can serve no other remainder.
  static_assert(!kHasTail || kLength % 16 == 4);

  // Reads the other vector at the same offsets as the constructor did, so the products line up and
  // no load passes its kLength elements. The overlapping four are multiplied by the zeros in
  // tail_.
  [[gnu::always_inline]] Sums laneSums(const T* b) const {
    Sums sums = {};
    neon::unroll<kBlocks>([&](int i) { sums = addProducts(sums, blocks_[i], neon::load(b + 16 * i)); });
    if constexpr (kHasTail) sums = addProducts(sums, tail_, neon::load<8>(b + kLength - 8));
    return sums;
  }

  neon::Lanes<T> blocks_[kBlocks];
  Half tail_ = {};  // The last eight elements, with zeros for the four that the blocks have too.
};

}  // namespace orx::matching
