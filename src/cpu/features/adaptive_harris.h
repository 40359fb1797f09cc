// Harris corners with a contrast-normalised response. The columns differ only in the gradients and their products.
#pragma once

#include "cpu/features/corner_list.h"
#include "cpu/features/filter5x5.h"

namespace orx::features {

inline constexpr Taps kSmoothingTaps = {39, 255, 437}, kDerivativeTaps = {112, 283, 0, true};
inline constexpr Filter5x5 kGradientX = {kDerivativeTaps, kSmoothingTaps, 4096, 13};
inline constexpr Filter5x5 kGradientY = {kSmoothingTaps, kDerivativeTaps, 4096, 13};

// Gradients are at most 12603 in magnitude, and their products then at most 9695.
struct GradientProduct {
  static int16_t scalar(int16_t a, int16_t b) { return (a * b + 8192) >> 14; }
};

struct AdaptiveKernels {
  RowFilter* gradientX;
  RowFilter* gradientY;
  // `dst` may be one of the factors.
  void (*multiply)(Image<int16_t> dst, Image<int16_t> a, Image<int16_t> b);
};

void adaptiveHarris(const AdaptiveKernels& kernels, Image<const uint8_t> src, int32_t threshold,
                    CornerList<float> corners);

}  // namespace orx::features
