// The pinhole camera with a radial-tangential lens.
#pragma once

#include "support/image.h"

namespace orx::geometry {

// An array of points with `coordinates` floats each, one to a row.
template <class T>
Image<T> pointRows(T* points, Index coordinates, uint32_t count, uint32_t stride) {
  return {points, coordinates, count, stride};
}

inline constexpr int kUndistortionRounds = 2;

struct Lens {
  float fx, fy, cx, cy, k1, k2, p1, p2;

  explicit Lens(const float* c) : fx(c[0]), fy(c[1]), cx(c[2]), cy(c[3]), k1(c[4]), k2(c[5]), p1(c[6]), p2(c[7]) {}

  // The lens takes (x, y) to radial * (x, y) + (dx, dy).
  struct Effect {
    float radial, dx, dy;
  };

  Effect effectAt(float x, float y) const {
    const float xx = x * x, yy = y * y, r2 = xx + yy, s = (x + x) * y;
    return {(k1 * r2 + 1) + k2 * (r2 * r2), p1 * s + p2 * ((xx + xx) + r2), p2 * s + p1 * ((yy + yy) + r2)};
  }

  void distort(const float* camera, float* device) const {
    const float x = camera[0], y = camera[1];
    const Effect effect = effectAt(x, y);
    device[0] = cx + fx * (effect.dx + x * effect.radial);
    device[1] = cy + fy * (effect.dy + y * effect.radial);
  }

  // Here fx and fy are the reciprocals of the focal lengths.
  void undistort(const float* device, float* camera) const {
    const float x0 = fx * (device[0] - cx), y0 = fy * (device[1] - cy);
    float x = x0, y = y0;
    for (int round = 0; round < kUndistortionRounds; ++round) {
      const Effect effect = effectAt(x, y);
      x = (x0 - effect.dx) / effect.radial;
      y = (y0 - effect.dy) / effect.radial;
    }
    camera[0] = x;
    camera[1] = y;
  }
};

}  // namespace orx::geometry
