#pragma once

#include "cpu/warping/sampling.h"

namespace orx::warping {

struct Maps {
  Image<const float> x, y;
};

// The kernels of one CPU column.
struct RemapKernels {
  void (*nearest)(Source<1> src, uint8_t outside, Maps maps, Target<1> dst);
  void (*bilinear)(BilinearSource<1> src, Maps maps, Target<1> dst);
};

orxStatus remap(RemapKernels kernels, Source<1> src, Target<1> dst, Maps maps, orxInterpolationType interpolation,
                uint8_t outside);

template <int kChannels>
void remapNearest(Source<kChannels> src, uint8_t outside, Maps maps, Target<kChannels> dst) {
  for (Index y = 0; y < dst.height; ++y) {
    for (Index x = 0; x < dst.width; ++x) {
      copyPixel(src, nearestRoundingAway(maps.x(x, y)), nearestRoundingAway(maps.y(x, y)), outside, dst.pixel(x, y));
    }
  }
}

// The bilinear sample at any position; neighbours outside the image count as 0.
void sampleRgba(Source<4> src, float x, float y, uint8_t* out);
void remapRgbaBilinear(Source<4> src, Maps maps, Target<4> dst);

}  // namespace orx::warping
