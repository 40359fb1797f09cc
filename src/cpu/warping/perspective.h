#pragma once

#include "cpu/warping/sampling.h"

namespace orx::warping {

// Homogeneous source coordinates, of one pixel or of four. They advance by repeated addition, never by a product with
// the column or the row: the rounding of that is part of the result.
template <class Real>
struct Homogeneous {
  Real x, y, w;

  void operator+=(const Homogeneous& step) {
    x += step.x;
    y += step.y;
    w += step.w;
  }
};

struct Projection {
  Homogeneous<float> perColumn, perRow, origin;

  explicit Projection(const float* m)
      : perColumn{m[0], m[3], m[6]}, perRow{m[1], m[4], m[7]}, origin{m[2], m[5], m[8]} {}

  // Calls visit(out, x, y) for the pixels of row y from `begin` on, the first of which is at `position`.
  template <int kChannels, class Visit>
  void walkRow(Target<kChannels> dst, Index begin, Index y, Homogeneous<float> position, Visit visit) const {
    for (Index x = begin; x < dst.width; ++x, position += perColumn) {
      const float scale = 1 / position.w;
      visit(dst.pixel(x, y), position.x * scale, position.y * scale);
    }
  }

  template <int kChannels, class Visit>
  void walk(Target<kChannels> dst, Visit visit) const {
    Homogeneous<float> start = origin;
    for (Index y = 0; y < dst.height; ++y, start += perRow) walkRow(dst, 0, y, start, visit);
  }
};

template <int kChannels>
auto truncatedSampler(BilinearSource<kChannels> src) {
  return [src](uint8_t* out, float x, float y) {
    src.sample(x, y, [out](int k, float value) { out[k] = saturate<uint8_t>(value); });
  };
}

// The one-channel kernels of one CPU column.
struct PerspectiveKernels {
  void (*nearest)(Source<1> src, uint8_t outside, Target<1> dst, Projection projection);
  void (*bilinear)(BilinearSource<1> src, Target<1> dst, Projection projection);
};

orxStatus warpPerspective(PerspectiveKernels kernels, Source<1> src, Target<1> dst, const float* proj,
                          orxInterpolationType interpolation, orxBorderType border, uint8_t borderValue);

}  // namespace orx::warping
