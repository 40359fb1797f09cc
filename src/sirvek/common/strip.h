// Several registers of neighbouring pixels, for filters that keep their sums in registers while they walk a kernel.
#pragma once

#include <type_traits>

#include "sirvek/common/rows.h"

namespace orx::neon {

// kCount elements, a multiple of 8, of int16_t, int32_t or float.
template <class T, int kCount>
struct Strip {
  static constexpr int kLanes = 16 / sizeof(T);
  static constexpr int kRegisters = kCount / kLanes;

  Lanes<T> part[kRegisters];

  // Register i is make(i).
  template <class Make>
  [[gnu::always_inline]] static Strip from(Make&& make) {
    Strip strip;
    unroll<kRegisters>([&](int i) { strip.part[i] = make(i); });
    return strip;
  }

  static Strip filled(T value) {
    return from([&](int) { return splat(value); });
  }

  // Reads kCount elements and converts them to T, which holds them exactly.
  template <class In>
  static Strip read(const In* p) {
    if constexpr (std::is_same_v<In, T>) {
      return from([&](int i) { return load(p + i * kLanes); });
    } else if constexpr (std::is_same_v<T, float>) {
      const auto whole = Strip<int32_t, kCount>::read(p);
      return from([&](int i) { return vcvtq_f32_s32(whole.part[i]); });
    } else if constexpr (std::is_same_v<T, int32_t>) {
      const auto half = Strip<int16_t, kCount>::read(p);
      return from(
          [&](int i) { return i % 2 ? vmovl_high_s16(half.part[i / 2]) : vmovl_s16(vget_low_s16(half.part[i / 2])); });
    } else if constexpr (kCount % 16 == 0) {
      return from([&](int i) {
        const uint8x16_t bytes = load(p + i / 2 * 16);
        return vreinterpretq_s16_u16(i % 2 ? vmovl_high_u8(bytes) : vmovl_u8(vget_low_u8(bytes)));
      });
    } else {
      return from([&](int i) { return vreinterpretq_s16_u16(vmovl_u8(load<8>(p + i * 8))); });
    }
  }

  // Writes kCount elements, saturated to Out.
  template <class Out>
  void write(Out* p) const {
    if constexpr (std::is_same_v<Out, T>) {
      unroll<kRegisters>([&](int i) { store(p + i * kLanes, part[i]); });
    } else if constexpr (std::is_same_v<T, int32_t>) {
      Strip<int16_t, kCount>::from([&](int i) {
        return vqmovn_high_s32(vqmovn_s32(part[2 * i]), part[2 * i + 1]);
      }).write(p);
    } else if constexpr (kCount % 16 == 0) {
      unroll<kRegisters / 2>(
          [&](int i) { store(p + i * 16, vqmovun_high_s16(vqmovun_s16(part[2 * i]), part[2 * i + 1])); });
    } else {
      unroll<kRegisters>([&](int i) { store(p + i * 8, vqmovun_s16(part[i])); });
    }
  }

  // Adds samples * weight. Integers wrap; a float product is rounded before it is added.
  template <class Sample>
  void addProduct(const Strip<Sample, kCount>& samples, std::type_identity_t<Sample> weight) {
    const Lanes<Sample> weights = splat(weight);
    unroll<kRegisters>([&](int i) {
      if constexpr (std::is_same_v<Sample, T>) {
        part[i] += samples.part[i] * weights;
      } else {
        const int16x8_t half = samples.part[i / 2];
        part[i] = i % 2 ? vmlal_high_s16(part[i], half, weights)
                        : vmlal_s16(part[i], vget_low_s16(half), vget_low_s16(weights));
      }
    });
  }

  friend Strip operator+(const Strip& a, const Strip& b) {
    return from([&](int i) { return a.part[i] + b.part[i]; });
  }
  friend Strip operator-(const Strip& a, const Strip& b) {
    return from([&](int i) { return a.part[i] - b.part[i]; });
  }
};

inline constexpr int kShortestStrip = 8;

// Covers 0 .. count - 1 with calls body(x, length), where `length` is an integral_constant: kLongest while that
// fits, then kShortestStrip. The last strip is moved back, as in forEachBlock, so count >= kShortestStrip.
template <int kLongest, class Body>
[[gnu::always_inline]] inline void forEachStrip(Index count, Body&& body) {
  Index x = 0;
  for (; x <= count - kLongest; x += kLongest) body(x, std::integral_constant<int, kLongest>());
  for (; x < count; x += kShortestStrip) {
    body(std::min(x, count - kShortestStrip), std::integral_constant<int, kShortestStrip>());
  }
}

}  // namespace orx::neon
