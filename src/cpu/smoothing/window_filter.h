// The Gaussian and the 8-bit box filters are one filter: a separable weighted window sum, scaled to a pixel.
#pragma once

#include <array>
#include <cstdint>

#include "support/border.h"
#include "support/export.h"
#include "support/image.h"

namespace orx::smoothing {

// A kernel gives its pixel type, its weights along one axis, and `finish`, which turns a window sum into a pixel.
// Sums are unsigned and wrap; those of signed pixels are two's complement.
template <class T, int kSide>
struct Binomial {
  using Pixel = T;
  static constexpr int kTaps = kSide, kRadius = kSide / 2;
  static constexpr int kShift = 2 * (kTaps - 1);  // The weights of the window add up to 2^kShift.
  static constexpr std::array<uint32_t, kTaps> kWeights = [] {
    std::array<uint32_t, kTaps> row{1};
    for (int k = 1; k < kTaps; ++k) row[k] = row[k - 1] * (kTaps - k) / k;
    return row;
  }();

  static Pixel finish(uint32_t sum) { return static_cast<Pixel>(static_cast<int32_t>(sum) >> kShift); }
};

template <int kSide>
struct Box {
  using Pixel = uint8_t;
  static constexpr int kTaps = kSide, kRadius = kSide / 2, kArea = kSide * kSide;
  static constexpr uint32_t kReciprocal = (65536 + kArea / 2) / kArea;
  static constexpr std::array<uint32_t, kTaps> kWeights = [] {
    std::array<uint32_t, kTaps> row{};
    row.fill(1);
    return row;
  }();

  static Pixel finish(uint32_t sum) { return static_cast<Pixel>((sum * kReciprocal + 32768) >> 16); }
};

// What happens where the window leaves the image.
struct Frame {
  enum Rule {
    kUntouched,
    kRenormalised,  // The weighted mean of the taps inside the image, rounded toward zero.
    kFilled,        // The taps outside are `value`.
    kClamped,
  };
  Rule rule;
  uint8_t value = 0;

  static Frame ofFlag(int32_t borderFlag) { return {borderFlag == 1 ? kRenormalised : kUntouched}; }
  static Frame ofBorder(orxBorderType type, uint8_t borderValue, Rule byDefault) {
    if (type == ORVIX_BORDER_FILL) return {kFilled, borderValue};
    return {type == ORVIX_BORDER_CLAMP ? kClamped : byDefault};
  }
};

// The sum of the weights whose taps, centred on `position`, fall inside a line of `length` pixels.
template <class Kernel>
int32_t weightInside(Index position, Index length) {
  const Index first = std::max<Index>(Kernel::kRadius - position, 0);
  const Index end = std::min<Index>(length + Kernel::kRadius - position, Kernel::kTaps);
  int32_t sum = 0;
  for (Index tap = first; tap < end; ++tap) sum += Kernel::kWeights[tap];
  return sum;
}

template <class Kernel>
typename Kernel::Pixel renormalise(uint32_t sum, int32_t weight) {
  return static_cast<typename Kernel::Pixel>(static_cast<int32_t>(sum) / weight);
}

// The weighted sum of pixel(x, y) over the window round (centreX, centreY).
template <class Kernel, class PixelAt>
uint32_t windowSum(Index centreX, Index centreY, PixelAt pixel) {
  uint32_t sum = 0;
  for (int i = 0; i < Kernel::kTaps; ++i) {
    uint32_t rowSum = 0;
    for (int j = 0; j < Kernel::kTaps; ++j) {
      rowSum += Kernel::kWeights[j] * pixel(centreX - Kernel::kRadius + j, centreY - Kernel::kRadius + i);
    }
    sum += Kernel::kWeights[i] * rowSum;
  }
  return sum;
}

// The reference filter, for images of any size.
template <class Kernel>
void filterWindows(Image<const typename Kernel::Pixel> src, Image<typename Kernel::Pixel> dst, Frame frame) {
  constexpr Index kRadius = Kernel::kRadius;
  for (Index y = kRadius; y < src.height - kRadius; ++y) {
    for (Index x = kRadius; x < src.width - kRadius; ++x) dst(x, y) = Kernel::finish(windowSum<Kernel>(x, y, src));
  }
  if (frame.rule == Frame::kUntouched) return;

  const orxBorderType border = frame.rule == Frame::kClamped ? ORVIX_BORDER_CLAMP : ORVIX_BORDER_FILL;
  const auto extended = [&](Index x, Index y) { return extendedPixel(src, x, y, border, frame.value); };
  forEachFramePixel(src.width, src.height, kRadius, kRadius, [&](Index x, Index y) {
    const uint32_t sum = windowSum<Kernel>(x, y, extended);
    if (frame.rule == Frame::kRenormalised) {
      dst(x, y) = renormalise<Kernel>(sum, weightInside<Kernel>(x, src.width) * weightInside<Kernel>(y, src.height));
    } else {
      dst(x, y) = Kernel::finish(sum);
    }
  });
}

}  // namespace orx::smoothing

namespace orx {

// The weights of the whole 5x5 and 11x11 Gaussian windows, row by row.
ORX_EXPORT const std::array<int32_t, 25> knl5x5;
ORX_EXPORT const std::array<uint32_t, 121> knl11x11;

// The 11x11 box filter with the exactly rounded mean; NEON builds only. Images under 6 x 6 are left alone.
ORX_EXPORT void orxBoxFilter11x11u8V2(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                      uint8_t* dst, uint32_t dstStride);

}  // namespace orx
