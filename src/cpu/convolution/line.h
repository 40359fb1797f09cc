// One line of a one-dimensional convolution: the step that both passes repeat, and its scalar form.
#pragma once

#include <cstdint>
#include <span>

#include "support/arithmetic.h"
#include "support/image.h"

namespace orx::convolution {

// Whether the samples at mirrored places of the window are added or subtracted before they meet a tap.
enum class Fold { kNone, kSum, kDifference };

// A kernel as it is applied. Tap 0 weighs the last line of the window.
struct Kernel {
  std::span<const int16_t> taps;
  Fold fold = Fold::kNone;
  int16_t centre = 0;  // What a folded kernel has in place of its centre tap.

  Index size() const { return std::ssize(taps); }
  Index radius() const { return size() / 2; }
};

// The lines under a kernel, `step` elements apart: rows in the vertical pass, shifts of one row in the horizontal.
template <class T>
struct EvenWindow {
  const T* first;
  Index step;

  const T* operator[](Index line) const { return first + line * step; }
};

// A sum wraps at the width of Sum, and only then saturates to the output.
template <class Sum, class Out>
constexpr Out narrowSum(uint32_t sum) {
  return saturate<Out>(static_cast<Sum>(sum));
}

// The reference column. Its folded kernels read the taps up to the centre.
struct ScalarColumn {
  static constexpr bool kNarrowPathKeepsCentre = true;
  static constexpr bool kStagesWideSums = false;

  // out[x] = bias + the kernel applied to window[0][x], window[1][x], ...
  template <class Sum, class Window, class Out>
  static void convolveLine(const Kernel kernel, const Window window, uint32_t bias, Out* out, Index count) {
    const Index last = kernel.size() - 1, radius = kernel.radius();
    for (Index x = 0; x < count; ++x) {
      const auto sample = [&](Index line) { return static_cast<uint32_t>(window[line][x]); };
      uint32_t sum = bias;
      if (kernel.fold == Fold::kNone) {
        for (Index i = 0; i <= last; ++i) sum += kernel.taps[i] * sample(last - i);
      } else {
        sum += kernel.centre * sample(radius);
        for (Index i = 0; i < radius; ++i) {
          sum += kernel.taps[i] *
                 (kernel.fold == Fold::kSum ? sample(last - i) + sample(i) : sample(last - i) - sample(i));
        }
      }
      out[x] = narrowSum<Sum, Out>(sum);
    }
  }
};

}  // namespace orx::convolution
