// The poses that three points allow, by Grunert's method. With s0, s1 and s2 the distances along the three viewing
// rays, v = s2 / s0 solves a quartic, and u = s1 / s0 follows from it.
#pragma once

#include "cpu/geometry/space.h"
#include "orvix/geometry.h"
#include "support/export.h"

namespace orx {

// The real roots of x^4 + a x^3 + b x^2 + c x + d. Returns how many were written: 0, 2 or 4.
ORX_EXPORT int32_t find_quartic_real_roots(float* roots, float a, float b, float c, float d);

namespace geometry {

// The squared sides of the triangle, and the cosines of the angles under which the camera sees them.
struct SeenTriangle {
  float side12, side02, side01;
  float cos12, cos02, cos01;
};

struct RayRatios {
  float u[4], v[4];
  int count = 0;
};

// The solutions with u > 0.
RayRatios findRayRatios(const SeenTriangle& triangle);

// Turns each (side02 / s0)^2 into s0.
inline void findRayLengths(float squaredSide, float* values, int count) {
  for (int i = 0; i < count; ++i) values[i] = std::sqrt(squaredSide / values[i]);
}

// The three world points, in a frame with its origin at the first and its first two axes in their plane.
template <class Vector>
struct WorldTriangle {
  Vector origin, e1, e2, e3, second, third;

  WorldTriangle(Vector p0, Vector p1, Vector p2) : origin(p0) {
    const Vector d1 = p1 - p0, d2 = p2 - p0;
    e1 = unit(d1);
    e3 = unit(cross(e1, unit(d2)));
    e2 = unit(cross(e3, e1));
    second = Vector{dot(d1, e1), dot(d1, e2), dot(d1, e3)};
    third = Vector{dot(d2, e1), dot(d2, e2), dot(d2, e3)};
  }

  // The pose that takes the three points to these.
  Rigid<Vector> poseOnto(Vector p0, Vector p1, Vector p2) const {
    const float inverse = 1 / (second[0] * third[1] - third[0] * second[1]);
    const Vector a1 = (p0 * (second[1] - third[1]) + p1 * third[1] - p2 * second[1]) * inverse;
    const Vector a2 = (p0 * (third[0] - second[0]) - p1 * third[0] + p2 * second[0]) * inverse;
    const Vector a3 = cross(a1, a2);
    Rigid<Vector> pose;
    for (int c = 0; c < 3; ++c) pose.column[c] = a1 * e1[c] + a2 * e2[c] + a3 * e3[c];
    pose.column[3] = p0 - pose.rotate(origin);
    return pose;
  }
};

// Writes the poses and returns their number.
template <class Vector, auto kFindRayLengths>
uint32_t threePointPoses(const orxCorrespondences& corrs, float* poses) {
  const Index fromStride = corrs.fromStride, toStride = corrs.toStride;
  const float *m0 = corrs.to, *m1 = m0 + toStride, *m2 = m1 + toStride;
  const float area = (m1[0] - m0[0]) * (m2[1] - m0[1]) - (m1[1] - m0[1]) * (m2[0] - m0[0]);
  if (!(area * area >= 1e-10f)) return 0;

  const Vector p0 = Vector::load(corrs.from), p1 = Vector::load(corrs.from + fromStride);
  const Vector p2 = Vector::load(corrs.from + 2 * fromStride), normal = cross(p1 - p0, p2 - p0);
  if (normal[0] == 0 && normal[1] == 0 && normal[2] == 0) return 0;

  const WorldTriangle world(p0, p1, p2);
  const auto ray = [](const float* m) { return unit(Vector{m[0], m[1], 1}); };
  const Vector b0 = ray(m0), b1 = ray(m1), b2 = ray(m2), across = world.second - world.third;
  const SeenTriangle seen = {
      dot(across, across), dot(world.third, world.third), dot(world.second, world.second), dot(b1, b2), dot(b0, b2),
      dot(b0, b1)};
  const RayRatios ratios = findRayRatios(seen);

  float lengths[4];
  for (int i = 0; i < ratios.count; ++i) lengths[i] = ratios.v[i] * (ratios.v[i] - 2 * seen.cos02) + 1;
  kFindRayLengths(seen.side02, lengths, ratios.count);

  uint32_t count = 0;
  for (int i = 0; i < ratios.count; ++i) {
    const float s0 = lengths[i];
    const Rigid<Vector> pose = world.poseOnto(b0 * s0, b1 * (ratios.u[i] * s0), b2 * (ratios.v[i] * s0));
    // Nearly collinear points may have no frame. Every other element enters the translation, so that tells.
    if (std::isfinite(dot(pose.column[3], pose.column[3]))) pose.store(poses + 12 * count++);
  }
  return count;
}

}  // namespace geometry
}  // namespace orx
