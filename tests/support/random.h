#pragma once

#include <concepts>
#include <cstdint>

namespace orx::test {

// A small generator (SplitMix64) whose sequence is the same with every compiler and standard library.
class Random {
 public:
  explicit Random(uint64_t seed = 1) : state_(seed) {}

  uint64_t next() {
    uint64_t z = state_ += 0x9e3779b97f4a7c15;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
  }

  // In [0, 1).
  double unit() { return static_cast<double>(next() >> 11) * 0x1p-53; }

  // Both ends included.
  template <std::integral T>
  T between(T low, T high) {
    const uint64_t span = static_cast<uint64_t>(high) - static_cast<uint64_t>(low) + 1;
    return static_cast<T>(static_cast<uint64_t>(low) + (span ? next() % span : next()));
  }
  template <std::floating_point T>
  T between(T low, T high) {
    return static_cast<T>(low + unit() * (high - low));
  }

 private:
  uint64_t state_;
};

}  // namespace orx::test
