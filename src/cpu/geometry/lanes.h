// The formulas of this family are written once, over a lane type: OneLane here, or FourLanes of the NEON column.
// A column (ScalarColumn, VectorColumn) walks a range with the lane types that it has.
#pragma once

#include <array>

#include "orvix/geometry.h"
#include "support/image.h"

namespace orx::geometry {

// A source point (x, y, z) and its destination (u, v).
template <class L>
struct Match {
  typename L::Real x, y, z, u, v;
};

struct OneLane {
  using Real = float;
  using Mask = bool;
  static constexpr int kCount = 1;

  static Real load(const float* p) { return *p; }
  static void store(float* p, Real value) { *p = value; }
  static float lane(Real value, int) { return value; }
  static bool isSet(Mask mask, int) { return mask; }
  static bool all(Mask mask) { return mask; }
  static Real zeroWhere(Mask mask, Real value) { return mask ? 0 : value; }
  static Real reciprocal(Real value) { return 1 / value; }
  // A row of a 3 x 3 matrix applied to (x, y, 1).
  static Real affine(const float* row, Real x, Real y) { return row[2] + (row[0] * x + row[1] * y); }

  // The correspondence at position k of the list, whose source has kDimensions coordinates.
  template <int kDimensions>
  static Match<OneLane> match(const orxCorrespondences& corrs, Index k) {
    const Index i = corrs.indices[k];
    const float *from = corrs.from + i * corrs.fromStride, *to = corrs.to + i * corrs.toStride;
    return {from[0], from[1], kDimensions == 3 ? from[2] : 0, to[0], to[1]};
  }
};

// Values that are to be summed, each into a total of its own.
template <class T, int kCount>
struct Terms {
  T value[kCount];

  const T& operator[](int i) const { return value[i]; }
  void operator+=(const Terms& other) {
#pragma GCC unroll 32
    for (int i = 0; i < kCount; ++i) value[i] += other.value[i];
  }
};

struct ScalarColumn {
  // Calls body(lanes, k) for 0 .. count - 1.
  template <class Body>
  static void forEach(Index count, Body body) {
    for (Index k = 0; k < count; ++k) body(OneLane(), k);
  }

  // The totals of terms(lanes, k).
  template <class Make>
  static auto sum(Index count, Make terms) {
    decltype(terms(OneLane(), 0)) totals = {};
    for (Index k = 0; k < count; ++k) totals += terms(OneLane(), k);
    return totals;
  }
};

// A copy that the compiler can keep in registers while outputs are written.
template <int kCount>
std::array<float, kCount> localCopy(const float* values) {
  std::array<float, kCount> local;
  for (int i = 0; i < kCount; ++i) local[i] = values[i];
  return local;
}

}  // namespace orx::geometry
