// Reading an image between its pixels, one position at a time.
#pragma once

#include <cmath>
#include <cstdint>

#include "orvix/types.h"
#include "support/arithmetic.h"
#include "support/image.h"
#include "support/padded_copy.h"
#include "support/scratch.h"

namespace orx::warping {

// Images of kChannels bytes a pixel, at any stride.
template <int kChannels>
using Source = Image<const uint8_t, kChannels>;
template <int kChannels>
using Target = Image<uint8_t, kChannels>;

// Whether there is a cell: two by two pixels to blend.
template <int kChannels>
bool hasCells(const Source<kChannels>& image) {
  return image.width >= 2 && image.height >= 2;
}

inline uint8_t outsideValue(orxBorderType border, uint8_t value) { return border == ORVIX_BORDER_FILL ? value : 0; }

inline bool isInterpolation(orxInterpolationType type) {
  return type >= ORVIX_INTERPOLATION_NEAREST && type <= ORVIX_INTERPOLATION_AREA;
}

// A position as the pixel up and left of it and the fractions beyond that.
struct Cell {
  Index x, y;
  float fx, fy;

  Cell(float u, float v)
      : x(floorTo<int32_t>(u)), y(floorTo<int32_t>(v)), fx(u - static_cast<float>(x)), fy(v - static_cast<float>(y)) {}
};

// Blends a row's neighbours a and b, and c and d below them. For floats and vectors; the order decides the last bits.
template <class Real>
Real blend(Real a, Real b, Real c, Real d, Real fx, Real fy) {
  const Real top = fx * (b - a) + a, bottom = fx * (d - c) + c;
  return top + fy * (bottom - top);
}

// A source for bilinear sampling. With a `ring` of 1, `image` has one more pixel of the outside value all round, which
// lets positions up to a pixel beyond the edge blend without further tests.
template <int kChannels>
struct BilinearSource {
  Source<kChannels> image;
  int32_t ring = 0;
  uint8_t outside = 0;

  // Calls put(channel, value) with the unrounded sample at (x, y).
  template <class Put>
  void sample(float x, float y, Put put) const {
    const Cell cell(x, y);
    const bool inside = x >= -ring && y >= -ring && cell.x + ring < image.width - 1 && cell.y + ring < image.height - 1;
    for (int k = 0; k < kChannels; ++k) {
      if (!inside) {
        put(k, static_cast<float>(outside));
        continue;
      }
      const uint8_t *top = image.pixel(cell.x + ring, cell.y + ring) + k, *bottom = top + image.stride;
      put(k, blend<float>(top[0], top[kChannels], bottom[0], bottom[kChannels], cell.fx, cell.fy));
    }
  }
};

// Calls warp(source) with a ringed copy of `src`.
template <class Warp>
orxStatus withRing(Source<1> src, uint8_t outside, Warp warp) {
  // The remaps accept a width of 0, which leaves no rows to copy.
  const Image<const uint8_t> image(src.data, src.width, src.width ? src.height : 0, src.stride);
  const auto memory = Scratch<uint8_t>::unaligned(paddedCopyBytes(image));
  if (!memory) return ORVIX_NO_MEMORY;
  const Index stride = makePaddedCopy(image, memory.data(), ORVIX_BORDER_FILL, outside).stride;
  warp(BilinearSource<1>{{memory.data(), image.width + 2, image.height + 2, stride}, 1, outside});
  return ORVIX_SUCCESS;
}

template <int kChannels>
void copyPixel(Source<kChannels> src, Index x, Index y, uint8_t outside, uint8_t* out) {
  for (int k = 0; k < kChannels; ++k) out[k] = src.contains(x, y) ? src.pixel(x, y)[k] : outside;
}

// The coordinate of the nearest pixel, halves rounded up or away from zero. A NaN is no pixel's: it gives -1, which
// lies outside every image, as the bilinear samplers' comparisons have it.
inline Index nearestRoundingUp(float v) { return std::isnan(v) ? -1 : floorTo<Index>(v + 0.5f); }
inline Index nearestRoundingAway(float v) { return std::isnan(v) ? -1 : roundHalfAway<Index>(v); }

}  // namespace orx::warping
