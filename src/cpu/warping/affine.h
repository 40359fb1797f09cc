// The clipped affine warps: each row is scanned from both ends for its span of positions inside the source.
#pragma once

#include <algorithm>
#include <cmath>

#include "cpu/warping/sampling.h"
#include "support/export.h"

namespace orx {

// A position in 16.16 fixed point. Its arithmetic wraps; whoever reads at a position tests or clamps it first.
struct Vec2X {
  int32_t x, y;

  Vec2X operator+(Vec2X other) const { return {wrappingAdd(x, other.x), wrappingAdd(y, other.y)}; }
  Vec2X operator*(Index n) const {
    return {wrappingMul(x, static_cast<int32_t>(n)), wrappingMul(y, static_cast<int32_t>(n))};
  }
  bool within(Vec2X limit) const { return x >= 0 && x <= limit.x && y >= 0 && y <= limit.y; }
  Vec2X clamped(Vec2X limit) const { return {std::clamp(x, 0, limit.x), std::clamp(y, 0, limit.y)}; }
};

// The bilinear sample at a position in 1/65536 of a pixel. It is given no size, so the caller keeps the position
// within 0 .. (width - 1) << 16 and 0 .. (height - 1) << 16.
ORX_EXPORT uint8_t samplePixChecked(const uint8_t* src, uint32_t srcStride, const Vec2X& position);
// The bicubic sample, which reads only the taps inside srcWidth x srcHeight, so any position is safe.
ORX_EXPORT void sampleBicubicPixChecked(const uint8_t* src, uint32_t srcStride, const Vec2X& position, uint8_t* out,
                                        uint32_t srcWidth, uint32_t srcHeight);

}  // namespace orx

namespace orx::warping {

inline constexpr int32_t kOne = 1 << 16;
inline constexpr int32_t kFraction = kOne - 1;

// Whether all six coefficients are finite. Otherwise no position is: each has an infinite or a NaN coordinate (an
// infinity times column or row 0 is a NaN), and so none lies inside the source.
inline bool isFinite(const float* affineMatrix) {
  return std::all_of(affineMatrix, affineMatrix + 6, [](float m) { return std::isfinite(m); });
}

// The sampled columns of a row.
struct Span {
  Index first, end;
  Vec2X firstPosition;
  Vec2X lastPosition;  // Counted back from the row's end, so not always what stepping from the first gives.
};

struct AffineWalk {
  Vec2X perColumn, perRow, origin;
  Vec2X rowLength;  // From the first to the last column of a row.
  Vec2X limit;      // The last pixel of the source; below 0 for a matrix that is not finite, so nothing is inside.

  AffineWalk(const float* matrix, Index srcWidth, Index srcHeight, Index dstWidth);

  bool isInside(Vec2X position) const { return position.within(limit); }
  // The nearest pixel; halves round up.
  static Vec2X nearest(Vec2X position) {
    const Vec2X shifted = position + Vec2X{kOne / 2, kOne / 2};
    return {shifted.x & ~kFraction, shifted.y & ~kFraction};
  }

  // Fills `dst` with the outside value and calls sample(row's pixels, span) for each row that meets the source.
  // `sample` may shorten the span before it is recorded.
  template <int kChannels, class Inside, class Sample>
  void forEachSpan(Target<kChannels> dst, uint8_t outside, uint32_t* dstBorder, Inside inside, Sample sample) const {
    for (Index y = 0; y < dst.height; ++y) {
      std::fill_n(dst.pixel(0, y), dst.width * kChannels, outside);
      Span span = findSpan(origin + perRow * y, dst.width, inside);
      if (span.first < span.end) sample(dst.pixel(0, y), span);
      if (dstBorder) {
        dstBorder[2 * y] = span.first;
        dstBorder[2 * y + 1] = span.end;
      }
    }
  }

  Vec2X positionOf(const Span& span, Index column) const {
    return span.firstPosition + perColumn * (column - span.first);
  }

 private:
  template <class Inside>
  Span findSpan(Vec2X start, Index width, Inside inside) const {
    Span span{0, width, start, start + rowLength};
    for (; span.first < width && !inside(span.firstPosition); ++span.first)
      span.firstPosition = span.firstPosition + perColumn;
    for (; span.end > span.first + 1 && !inside(span.lastPosition); --span.end)
      span.lastPosition = span.lastPosition + perColumn * -1;
    return span;
  }
};

// Whether every position of the span lies on a whole source row, so that blending along the row is enough.
inline bool staysOnRows(const AffineWalk& walk, const Span& span) {
  return ((span.firstPosition.y | walk.perColumn.y) & kFraction) == 0;
}

// Blends for integers and for vectors. Fractions have 16 bits; the two-stage blend carries 7 bits below the level.
template <class Int>
Int blendLine(Int a, Int b, Int fraction) {
  return a + (((b - a) * fraction + kOne / 2) >> 16);
}

template <class Int>
Int blendCell(Int a, Int b, Int c, Int d, Int fx, Int fy) {
  const Int top = (a << 7) + (((b - a) * fx + 256) >> 9), bottom = (c << 7) + (((d - c) * fx + 256) >> 9);
  return (blendLine(top, bottom, fy) + 64) >> 7;
}

// Sample the columns begin .. end - 1 of a span at stepped positions, which rounding can carry just out of the source.
void sampleNearest(Source<1> src, const AffineWalk& walk, const Span& span, Index begin, Index end, uint8_t* row);
void sampleBilinear(Source<1> src, const AffineWalk& walk, const Span& span, Index begin, Index end, uint8_t* row);

// The cubic convolution kernel with a = -0.75, for distances up to 1 and from 1 to 2.
template <class Real>
Real cubicNear(Real t) {
  return t * (t * (t * 1.25f - 2.25f)) + 1.0f;
}
template <class Real>
Real cubicFar(Real t) {
  return t * (t * (t * -0.75f + 3.75f) - 6.0f) + 3.0f;
}

// The cubic sample from the taps -1 .. lastTap of each axis that lie inside the source.
void sampleCubic(Source<3> src, Vec2X position, int lastTap, uint8_t* out);

}  // namespace orx::warping
