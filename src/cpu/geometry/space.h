// Vectors in space. The NEON column has a type with the same operations, held in one register.
#pragma once

#include "cpu/algebra/rows.h"

namespace orx::geometry {

struct Vector3 {
  float x, y, z;

  static Vector3 load(const float* p) { return {p[0], p[1], p[2]}; }
  void store(float* p) const { std::ranges::copy(std::initializer_list<float>{x, y, z}, p); }
  // An index other than 0 or 1 gives z; there is no range check.
  float operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }

  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  // The brackets fix the order of the additions, on which the rounding of the result depends.
  friend float dot(Vector3 a, Vector3 b) { return (a.x * b.x + a.y * b.y) + a.z * b.z; }
  friend Vector3 cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
};

template <class Vector>
Vector unit(Vector v) {
  // The vector must not be zero, as it would have no direction to keep.
  return v * algebra::inverseRoot(dot(v, v));
}

// A pose [R | t], by columns.
template <class Vector>
struct Rigid {
  // The first three are the rotation, the last is the translation.
  Vector column[4];

  static Rigid load(const float* pose) {
    // The pose in memory is twelve floats, row by row, so the entries of one column lie four
    // apart. The translation is at 3, 7 and 11.
    const auto at = [&](int c) { return Vector{pose[c], pose[4 + c], pose[8 + c]}; };
    return {at(0), at(1), at(2), at(3)};
  }
  void store(float* pose) const {
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 4; ++c) pose[4 * r + c] = column[c][r];
    }
  }

  Vector rotate(Vector v) const { return (column[0] * v[0] + column[1] * v[1]) + column[2] * v[2]; }
  Vector move(Vector v) const { return rotate(v) + column[3]; }
  // The result applies `first` and then this pose: its translation is the old one moved by this
  // pose, while the other columns are only rotated.
  Rigid after(const Rigid& first) const {
    return {rotate(first.column[0]), rotate(first.column[1]), rotate(first.column[2]), move(first.column[3])};
  }
};

}  // namespace orx::geometry
