// What all the filters of the family come down to: a kernel slides over an image without leaving it, and a
// "finish" turns each weighted sum into a pixel.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "support/arithmetic.h"
#include "support/image.h"

namespace orx::correlation {

// ---- Kernels ----
//
// forEachTap(visit) calls visit(tap, offset), with the distance in elements from the first pixel of the window to
// the pixel under the tap.

// A row of taps (step 1), or a column (the step from one row to the next).
template <class Tap>
struct LineKernel {
  std::span<const Tap> taps;
  Index step;

  template <class Visit>
  void forEachTap(Visit&& visit) const {
    Index offset = 0;
    for (const Tap tap : taps) {
      visit(tap, offset);
      offset += step;
    }
  }
};

enum class Orientation { kAsStored, kRotated };

template <class Tap, Orientation kOrientation>
struct WindowKernel {
  Image<const Tap> taps;
  Index pitch;  // Of the filtered image.

  template <class Visit>
  void forEachTap(Visit&& visit) const {
    constexpr bool kRotated = kOrientation == Orientation::kRotated;
    for (Index y = 0; y < taps.height; ++y) {
      const Tap* const row = taps.row(kRotated ? taps.height - 1 - y : y);
      for (Index x = 0; x < taps.width; ++x) visit(row[kRotated ? taps.width - 1 - x : x], y * pitch + x);
    }
  }
};

// The elements from one row to the next.
template <class T>
Index pitchOf(Image<T> image) {
  return image.stride / Index{sizeof(T)};
}

// ---- Finishes ----
//
// Each names the type of its sums. What it returns is saturated to the output type.

// The exact sum, divided by 2^shift with halves rounded upward.
struct Shifted {
  using Sum = int64_t;
  int shift;

  int64_t operator()(int64_t sum) const {
    if (shift > 0) return ((sum >> std::min(shift - 1, 63)) + 1) >> 1;
    // Whatever these two limits cut off would saturate every output type anyway.
    return saturate<int32_t>(sum) * (int64_t{1} << std::min(-shift, 31));
  }
};

// The low 16 bits of the rounded Q15 product.
struct RoundedQ15 {
  using Sum = uint32_t;
  int16_t operator()(uint32_t sum) const { return static_cast<int16_t>((sum + (1 << 14)) >> 15); }
};

struct Sixteenth {
  using Sum = int32_t;
  int32_t operator()(int32_t sum) const { return sum >> 4; }
};

struct WrappedSum {
  using Sum = uint32_t;
  int32_t operator()(uint32_t sum) const { return static_cast<int32_t>(sum); }
};

struct FloatSum {
  using Sum = float;
  float operator()(float sum) const { return sum; }
};

// The reference column.
struct ScalarColumn {
  // dst(x, y) is the finished sum over the window that starts at src(x, y). The size of `dst` decides how many.
  template <class Kernel, class Finish, class In, class Out>
  static void filter(const Kernel kernel, const Finish finish, Image<const In> src, Image<Out> dst) {
    for (Index y = 0; y < dst.height; ++y) {
      for (Index x = 0; x < dst.width; ++x) {
        const In* const window = &src(x, y);
        typename Finish::Sum sum = 0;
        kernel.forEachTap([&](auto tap, Index offset) { sum += tap * window[offset]; });
        if constexpr (std::is_integral_v<Out>) {
          dst(x, y) = saturate<Out>(finish(sum));
        } else {
          dst(x, y) = finish(sum);
        }
      }
    }
  }
};

}  // namespace orx::correlation
