// Hostile arguments: what a careless or malicious caller passes. Each value claims no more memory than the valid
// one did, so that a call given it must refuse or complete within the buffers that it has.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>

#include "tests/support/random.h"

namespace orx::test {

// Replaces about every third argument by a hostile value of its type; leaves the others and every record alone.
// Says whether it replaced this one.
template <class T>
bool spoil(T& value, Random& random) {
  if (random.next() % 3 != 0) return false;
  const uint64_t choice = random.next();
  if constexpr (std::is_pointer_v<T>) {
    value = nullptr;
  } else if constexpr (std::is_same_v<T, bool>) {
    value = !value;
  } else if constexpr (std::is_enum_v<T>) {
    using Underlying = std::underlying_type_t<T>;
    constexpr Underlying kOutside[] = {static_cast<Underlying>(-1), 0x7f, 123};
    value = static_cast<T>(kOutside[choice % 3]);
  } else if constexpr (std::is_integral_v<T>) {
    // Sizes 0 and 1, and strides too short for their rows.
    const T kSmaller[] = {T{0}, T{1}, static_cast<T>(value / 2), value > 1 ? static_cast<T>(value - 1) : T{0}};
    value = std::min(value, kSmaller[choice % 4]);
  } else if constexpr (std::is_floating_point_v<T>) {
    constexpr T kInfinity = std::numeric_limits<T>::infinity();
    const T kHostile[] = {std::numeric_limits<T>::quiet_NaN(), kInfinity, -kInfinity, T(1e30), T(-1e30), T(0)};
    value = kHostile[choice % 6];
  } else {
    return false;
  }
  return true;
}

// The file that ORVIX_HOSTILE_TRACE names, if any: each run, and each argument of its call, as it starts. Standard
// error would not do, as the tests capture it to read the library's log.
inline std::FILE* hostileTrace() {
  static std::FILE* const file = [] {
    const char* const path = std::getenv("ORVIX_HOSTILE_TRACE");
    return path ? std::fopen(path, "a") : nullptr;
  }();
  return file;
}

template <class T>
void traceArgument(size_t index, const T& value, bool spoilt) {
  std::FILE* const file = hostileTrace();
  const char* const mark = spoilt ? "*" : "";
  if constexpr (std::is_pointer_v<T>) {
    std::fprintf(file, "  %zu%s: %p\n", index, mark, static_cast<const void*>(value));
  } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
    std::fprintf(file, "  %zu%s: %lld\n", index, mark, static_cast<long long>(value));
  } else if constexpr (std::is_floating_point_v<T>) {
    std::fprintf(file, "  %zu%s: %g\n", index, mark, static_cast<double>(value));
  } else {
    std::fprintf(file, "  %zu%s: a record\n", index, mark);
  }
  std::fflush(file);
}

}  // namespace orx::test
