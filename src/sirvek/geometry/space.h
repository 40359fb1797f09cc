/*
 * Three-component vector arithmetic in a single register. Its operators work on all four lanes,
 * and dot also sums them all, so the fourth has to stay 0.
 */
#pragma once

#include <arm_neon.h>

namespace orx::geometry {

// Vector3 in one register, with the same roundings. The fourth lane is 0.
struct PackedVector3 {
  using V = PackedVector3;
  float32x4_t lanes;

  PackedVector3() = default;
  PackedVector3(float32x4_t all) : lanes(all) {}
  PackedVector3(float x, float y, float z) : lanes{x, y, z, 0} {}

  // Two floats and then one are read, so nothing beyond p[2] is touched.
  static V load(const float* p) { return vcombine_f32(vld1_f32(p), float32x2_t{p[2], 0}); }
  void store(float* p) const {
    vst1_f32(p, vget_low_f32(lanes));
    p[2] = lanes[2];
  }
  float operator[](int i) const { return lanes[i]; }

  friend V operator+(V a, V b) { return a.lanes + b.lanes; }
  friend V operator-(V a, V b) { return a.lanes - b.lanes; }
  friend V operator*(V a, float s) { return a.lanes * s; }
  friend float dot(V a, V b) { return vaddvq_f32(a.lanes * b.lanes); }
  // The difference comes out in the order z, x, y, and the outer roll puts it back to x, y, z.
  friend V cross(V a, V b) { return rolled(a.lanes * rolled(b.lanes) - rolled(a.lanes) * b.lanes); }

 private:
  static float32x4_t rolled(float32x4_t v) { return __builtin_shufflevector(v, v, 1, 2, 0, 3); }
};

}  // namespace orx::geometry
