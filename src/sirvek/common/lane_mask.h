// From the result of a vector comparison to the positions of its true lanes.
#pragma once

#include <arm_neon.h>

#include <bit>
#include <cstdint>

namespace orx::neon {

// The true lanes of a comparison, as a range: `for (int lane : trueLanes(a > b))`.
template <int kBitsPerLane>
class TrueLanes {
 public:
  explicit TrueLanes(uint8x8_t packed) : bits_(vget_lane_u64(vreinterpret_u64_u8(packed), 0) & kLowBits) {}

  explicit operator bool() const { return bits_ != 0; }
  int count() const { return std::popcount(bits_); }

  struct End {};
  TrueLanes begin() const { return *this; }
  End end() const { return {}; }
  int operator*() const { return std::countr_zero(bits_) / kBitsPerLane; }
  void operator++() { bits_ &= bits_ - 1; }
  bool operator!=(End) const { return bits_ != 0; }

 private:
  static constexpr uint64_t kLowBits = ~uint64_t{0} / ((uint64_t{1} << kBitsPerLane) - 1);
  uint64_t bits_;
};

inline auto trueLanes(uint8x16_t mask) { return TrueLanes<4>(vshrn_n_u16(vreinterpretq_u16_u8(mask), 4)); }
inline auto trueLanes(uint16x8_t mask) { return TrueLanes<8>(vmovn_u16(mask)); }
inline auto trueLanes(uint32x4_t mask) { return TrueLanes<16>(vreinterpret_u8_u16(vmovn_u32(mask))); }

}  // namespace orx::neon
