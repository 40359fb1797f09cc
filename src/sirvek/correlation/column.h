// The NEON column: the sums of a strip of neighbouring outputs stay in registers while it walks the kernel.
#pragma once

#include <cstdlib>
#include <limits>

#include "cpu/correlation/column.h"
#include "sirvek/common/strip.h"

namespace orx::correlation {

// The finishes on strips.

template <int kCount>
auto finishStrip(Shifted finish, const neon::Strip<int32_t, kCount>& sums) {
  // The instruction reads only the low byte of its count, and beyond 32 bits nothing changes any more.
  const int32x4_t leftward = vdupq_n_s32(std::clamp(-finish.shift, -32, 32));
  return neon::Strip<int32_t, kCount>::from([&](int i) { return vqrshlq_s32(sums.part[i], leftward); });
}

template <int kCount>
auto finishStrip(RoundedQ15, const neon::Strip<int32_t, kCount>& sums) {
  return neon::Strip<int16_t, kCount>::from(
      [&](int i) { return vrshrn_high_n_s32(vrshrn_n_s32(sums.part[2 * i], 15), sums.part[2 * i + 1], 15); });
}

template <int kCount>
auto finishStrip(Sixteenth, const neon::Strip<int32_t, kCount>& sums) {
  return neon::Strip<int16_t, kCount>::from(
      [&](int i) { return vqshrn_high_n_s32(vqshrn_n_s32(sums.part[2 * i], 4), sums.part[2 * i + 1], 4); });
}

template <int kCount>
auto finishStrip(WrappedSum, const neon::Strip<int32_t, kCount>& sums) {
  return sums;
}

template <int kCount>
auto finishStrip(FloatSum, const neon::Strip<float, kCount>& sums) {
  return sums;
}

// Whether 32-bit lanes hold every sum that the finish wants exact.
template <class Finish, class In, class Kernel>
bool lanesSuffice(const Kernel& kernel) {
  if constexpr (std::is_same_v<typename Finish::Sum, int64_t>) {
    constexpr int64_t kLargestSample = std::max(+std::numeric_limits<In>::max(), -std::numeric_limits<In>::min());
    int64_t gain = 0;
    kernel.forEachTap([&](int tap, Index) { gain += std::abs(tap); });
    return gain <= INT32_MAX / kLargestSample;
  } else {
    return true;
  }
}

struct VectorColumn {
  // As ScalarColumn::filter.
  template <class Kernel, class Finish, class In, class Out>
  static void filter(const Kernel kernel, const Finish finish, Image<const In> src, Image<Out> dst) {
    if (dst.width < neon::kShortestStrip || !lanesSuffice<Finish, In>(kernel))
      return ScalarColumn::filter(kernel, finish, src, dst);
    for (Index y = 0; y < dst.height; ++y) filterRow(kernel, finish, src.row(y), dst.row(y), dst.width);
  }

 private:
  template <class Kernel, class Finish, class In, class Out>
  [[gnu::flatten]] static void filterRow(const Kernel kernel, const Finish finish, const In* in, Out* out,
                                         Index count) {
    using Sum = std::conditional_t<std::is_integral_v<Out>, int32_t, float>;
    using Sample = std::conditional_t<std::is_integral_v<Out>, int16_t, float>;
    neon::forEachStrip<32>(count, [&](Index x, auto length) {
      auto sums = neon::Strip<Sum, length>::filled(0);
      kernel.forEachTap(
          [&](Sample tap, Index offset) { sums.addProduct(neon::Strip<Sample, length>::read(in + x + offset), tap); });
      finishStrip(finish, sums).write(out + x);
    });
  }
};

}  // namespace orx::correlation
