// Conversions and integer arithmetic that are defined for every input and give the same result on every processor.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

namespace orx {

// The value of To that is nearest to an integer.
template <std::integral To, std::integral From>
constexpr To saturate(From value) {
  using Limits = std::numeric_limits<To>;
  if (std::cmp_less(value, Limits::min())) return Limits::min();
  if (std::cmp_greater(value, Limits::max())) return Limits::max();
  return static_cast<To>(value);
}

// Truncates toward zero and saturates; NaN gives 0. Every float-to-integer conversion goes through here, because
// a plain cast is undefined out of range, and x86 and AArch64 do differ. The rule is that of AArch64's FCVTZS.
template <std::integral To, std::floating_point From>
inline To saturate(From value) {
#ifdef __aarch64__
  if constexpr (sizeof(To) < 4) {
    return saturate<To>(saturate<int32_t>(value));
  } else {
    To result;
    constexpr bool kSigned = std::is_signed_v<To>, kWide = sizeof(To) == 8, kDouble = sizeof(From) == 8;
#define ORX_CONVERT(operands)                            \
  if constexpr (kSigned) {                               \
    asm("fcvtzs " operands : "=r"(result) : "w"(value)); \
  } else {                                               \
    asm("fcvtzu " operands : "=r"(result) : "w"(value)); \
  }
    if constexpr (kWide && kDouble) {
      ORX_CONVERT("%x0, %d1")
    } else if constexpr (kWide) {
      ORX_CONVERT("%x0, %s1")
    } else if constexpr (kDouble) {
      ORX_CONVERT("%w0, %d1")
    } else {
      ORX_CONVERT("%w0, %s1")
    }
#undef ORX_CONVERT
    return result;
  }
#else
  using Limits = std::numeric_limits<To>;
  if (std::isnan(value)) return 0;
  if (value <= static_cast<From>(Limits::min())) return Limits::min();
  if (value >= static_cast<From>(Limits::max())) return Limits::max();
  return static_cast<To>(value);
#endif
}

// The other roundings, likewise saturating.
template <std::integral To, std::floating_point From>
inline To floorTo(From value) {
  return saturate<To>(std::floor(value));
}
template <std::integral To, std::floating_point From>
inline To ceilTo(From value) {
  return saturate<To>(std::ceil(value));
}
template <std::integral To, std::floating_point From>
inline To roundHalfAway(From value) {
  return saturate<To>(std::round(value));
}

// Two's-complement arithmetic, for the sums that are meant to wrap.
template <std::integral T>
constexpr T wrappingAdd(T a, std::type_identity_t<T> b) {
  return static_cast<T>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
template <std::integral T>
constexpr T wrappingSub(T a, std::type_identity_t<T> b) {
  return static_cast<T>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
template <std::integral T>
constexpr T wrappingMul(T a, std::type_identity_t<T> b) {
  return static_cast<T>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

// The product of sizes, or the largest uint64_t, which no allocator serves, when it does not fit.
template <std::integral... Factors>
constexpr uint64_t sizeProduct(Factors... factors) {
  uint64_t product = 1;
  const bool overflow = (__builtin_mul_overflow(product, static_cast<uint64_t>(factors), &product) || ...);
  return overflow ? std::numeric_limits<uint64_t>::max() : product;
}

// For non-negative values that are at least `step` below the largest T.
template <std::integral T>
constexpr T divideRoundingUp(T value, std::type_identity_t<T> step) {
  return (value + step - 1) / step;
}
template <std::integral T>
constexpr T roundUp(T value, std::type_identity_t<T> step) {
  return divideRoundingUp(value, step) * step;
}

// Access to a value at any address, whatever type the memory was written as.
template <class T>
inline T loadUnaligned(const void* address) {
  T value;
  std::memcpy(&value, address, sizeof value);
  return value;
}
template <class T>
inline void storeUnaligned(void* address, T value) {
  std::memcpy(address, &value, sizeof value);
}

}  // namespace orx
