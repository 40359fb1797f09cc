// The Sobel derivatives of a whole image. A Column has the separable convolution and the 3x3 interior kernel.
#pragma once

#include <array>

#include "catalogue/convolution.h"
#include "cpu/edges/gradients.h"

namespace orx::edges {

struct SobelTaps {
  std::array<int16_t, 7> derivative;
  std::array<int16_t, 7> smoothing;
};

inline constexpr SobelTaps kSobelTaps[] = {
    {{1, 0, -1}, {1, 2, 1}},
    {{1, 2, 0, -2, -1}, {1, 4, 6, 4, 1}},
    {{1, 4, 5, 0, -5, -4, -1}, {1, 6, 15, 20, 15, 6, 1}},
};

// `size` is 3, 5 or 7. Either output may be null.
template <class Column>
orxStatus sobelDerivatives(uint32_t size, Image<const uint8_t> src, Planar<int16_t> out, orxBorderType border,
                           uint8_t borderValue) {
  if (!out.dx && !out.dy) return size == 3 ? ORVIX_BAD_ARGUMENT : ORVIX_FAILURE;

  // For 3x3 the general convolution is needed only where the window leaves the image.
  const orxFilterRegion region = size == 3 ? ORVIX_FILTER_REGION_BORDER : ORVIX_FILTER_REGION_WHOLE;
  const SobelTaps& taps = kSobelTaps[size / 2 - 1];
  if (out.dx) {
    const orxStatus status = Column::convolve(
        src.data, src.width, src.height, src.stride, taps.derivative.data(), size, ORVIX_KERNEL_ANTISYMMETRIC_X,
        taps.smoothing.data(), size, ORVIX_KERNEL_SYMMETRIC_Y, out.dx, out.stride, border, borderValue, region);
    if (status != ORVIX_SUCCESS) return status;
  }
  if (out.dy) {
    const orxStatus status = Column::convolve(
        src.data, src.width, src.height, src.stride, taps.smoothing.data(), size, ORVIX_KERNEL_SYMMETRIC_X,
        taps.derivative.data(), size, ORVIX_KERNEL_ANTISYMMETRIC_Y, out.dy, out.stride, border, borderValue, region);
    if (status != ORVIX_SUCCESS) return status;
  }
  if (size != 3) return ORVIX_SUCCESS;

  if (!out.dy) {
    Column::sobelCenter3x3(src, OnePlane<&Gradient<int>::x>{out.dx, out.stride});
  } else if (!out.dx) {
    Column::sobelCenter3x3(src, OnePlane<&Gradient<int>::y>{out.dy, out.stride});
  } else {
    Column::sobelCenter3x3(src, out);
  }
  return ORVIX_SUCCESS;
}

}  // namespace orx::edges
