/*
 * Cuts small affine patches out of a one-channel image, in 16.16 fixed point for the 8x8 size and
 * in floats for a free size. Both paths map the patch's corners first and give up before writing a
 * pixel if one falls outside the source. After that they step through the patch and blend four
 * neighbours for each pixel.
 */
#include "cpu/warping/patch.h"

#include "catalogue/warping.h"

namespace orx {
namespace warping {

std::optional<Vec2X> fixedPatchOrigin(Source<1> src, const int32_t* position, const int32_t* affine) {
  // Works in 64 bits, so the corner test sees the true coordinate and not one that wrapped back
  // into range.
  const auto coordinate = [&](int axis, int64_t u, int64_t v) {
    return position[axis] + u * affine[2 * axis] + v * affine[2 * axis + 1];
  };
  // The limit has 32 bits. Beyond 32768 pixels it wraps, which can only make it smaller.
  const auto inside = [](int64_t value, Index size) {
    return value >= 0 && value <= static_cast<int32_t>((size - 1) << 16);
  };
  // The offsets of the first and last of eight pixels, which puts `position` at patch pixel (4,
  // 4). With an unscaled map and x = 4 << 16, the corners lie at columns 0 and 7.
  for (const int v : {-4, 3}) {
    for (const int u : {-4, 3}) {
      if (!inside(coordinate(0, u, v), src.width) || !inside(coordinate(1, u, v), src.height)) return std::nullopt;
    }
  }
  // The narrowing loses nothing, because this corner has just passed the test.
  return Vec2X{static_cast<int32_t>(coordinate(0, -4, -4)), static_cast<int32_t>(coordinate(1, -4, -4))};
}

void samplePatchRow(Source<1> src, Point position, Point step, Index count, uint8_t* out) {
  const Point limit{static_cast<float>(src.width - 1), static_cast<float>(src.height - 1)};
  for (Index i = 0; i < count; ++i, position = {position.x + step.x, position.y + step.y}) {
    // Clamping bounds the cell, but at the last column or row its right or lower neighbour is
    // still outside. The clamped reads then repeat the edge pixel, whose fraction is 0.
    const auto [x, y, fx, fy] = Cell(std::clamp(position.x, 0.0f, limit.x), std::clamp(position.y, 0.0f, limit.y));
    out[i] = saturate<uint8_t>(blend<float>(src.clamped(x, y), src.clamped(x + 1, y), src.clamped(x, y + 1),
                                            src.clamped(x + 1, y + 1), fx, fy));
  }
}

}  // namespace warping

using namespace warping;

int32_t orxTransformAffine8x8u8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 const int32_t* position, const int32_t* affine, uint8_t* patch, uint32_t patchStride) {
  const std::optional<Vec2X> origin = fixedPatchOrigin({src, srcWidth, srcHeight, srcStride}, position, affine);
  if (!origin) return kPatchOutside;
  const Image in(src, srcWidth, srcHeight, srcStride);
  const Image out(patch, 8, 8, patchStride);
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 8; ++j) {
      // Multiplied out from the origin in integers, so no error builds up and the positions stay
      // between the tested corners. Coefficients 0 and 2 are the step per column, 1 and 3 the step
      // per row.
      const Vec2X at = *origin + Vec2X{affine[0], affine[2]} * j + Vec2X{affine[1], affine[3]} * i;
      const Index x = at.x >> 16, y = at.y >> 16;
      // Takes the upper 8 of the 16 fraction bits: 0x18000 is pixel 1 with fraction 128, halfway
      // to pixel 2. The pixel itself needs no clamp, but its neighbours do when it is the last of
      // a row or column.
      out(j, i) = blendCoarsely<int32_t>(in(x, y), in.clamped(x + 1, y), in.clamped(x, y + 1), in.clamped(x + 1, y + 1),
                                         (at.x >> 8) & 255, (at.y >> 8) & 255);
    }
  }
  return kPatchWritten;
}

int32_t orxTransformAffineu8_v2C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 const float* position, const float* affine, uint8_t* patch, int32_t patchWidth,
                                 int32_t patchHeight, uint32_t patchStride) {
  const Source<1> in{src, srcWidth, srcHeight, srcStride};
  // extractPatch tests the corners and moves the start from row to row; the lambda supplies only
  // the step along a row. A width or height of 0 writes nothing, though the corners are still
  // tested.
  return extractPatch(in, position, affine, {patch, patchWidth, patchHeight, patchStride},
                      [&](uint8_t* row, Point start) {
                        samplePatchRow(in, start, {affine[0], affine[2]}, patchWidth, row);
                      });
}

}  // namespace orx
