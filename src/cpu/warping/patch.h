// Affine patches. The map is linear, so a patch whose four corners are inside the source lies inside it.
#pragma once

#include <optional>

#include "cpu/warping/affine.h"

namespace orx::warping {

enum PatchResult : int32_t { kPatchWritten = 0, kPatchOutside = 1 };

// The position of the 8x8 patch's first pixel; nothing when a corner is outside.
std::optional<Vec2X> fixedPatchOrigin(Source<1> src, const int32_t* position, const int32_t* affine);

// For integers and vectors. The fractions have 8 bits, and each stage rounds down.
template <class Int>
Int blendCoarsely(Int a, Int b, Int c, Int d, Int fx, Int fy) {
  const Int top = a + (((b - a) * fx) >> 8), bottom = c + (((d - c) * fx) >> 8);
  return top + (((bottom - top) * fy) >> 8);
}

struct Point {
  float x, y;
};

// Writes the float patch, each row through sampleRow(pixels, position of the first).
template <class SampleRow>
PatchResult extractPatch(Source<1> src, const float* position, const float* affine, Target<1> patch,
                         SampleRow sampleRow) {
  const float halfWidth = static_cast<float>(patch.width) * 0.5f, halfHeight = static_cast<float>(patch.height) * 0.5f;
  const auto at = [&](float u, float v) {
    return Point{position[0] + (u * affine[0] + v * affine[1]), position[1] + (u * affine[2] + v * affine[3])};
  };
  const Point limit{static_cast<float>(src.width - 1), static_cast<float>(src.height - 1)};
  for (const float v : {-halfHeight, halfHeight - 1}) {
    for (const float u : {-halfWidth, halfWidth - 1}) {
      const Point corner = at(u, v);
      if (!(corner.x >= 0 && corner.x <= limit.x && corner.y >= 0 && corner.y <= limit.y)) return kPatchOutside;
    }
  }

  Point start = at(-halfWidth, -halfHeight);
  for (Index y = 0; y < patch.height && patch.width > 0; ++y) {
    sampleRow(patch.pixel(0, y), start);
    start = {start.x + affine[1], start.y + affine[3]};
  }
  return kPatchWritten;
}

// `count` samples from `position` on. The running sums can drift past a corner, so they are clamped.
void samplePatchRow(Source<1> src, Point position, Point step, Index count, uint8_t* out);

}  // namespace orx::warping
