// The normal equations of the affine and homography fits.
#pragma once

#include "cpu/geometry/lanes.h"
#include "support/export.h"

namespace orx {

// orxGeomHomographyFitf32 in double precision, which pixel coordinates need. A list entry at or past
// numCorrespondences is refused with an internal-check line, and nothing is written.
ORX_EXPORT void orxGeomHomographyFitDPf32C(const orxCorrespondences* corrs, float* homography);
// How many samples of `modelSize` find one without outliers with that confidence; at most `bound`.
ORX_EXPORT int32_t updateNumIters(int32_t modelSize, int32_t bound, float confidence, float inlierRatio);
ORX_EXPORT float orxHypotC(float a, float b);

namespace geometry {

inline constexpr uint32_t kAffineMinPoints = 3;
inline constexpr uint32_t kHomographyMinPoints = 4;

// Both rows of an affine transform have the same normal matrix.
struct AffineSystem {
  float matrix[3][3];
  float sides[2][3];
};

template <class Column>
[[gnu::flatten]] AffineSystem affineSystem(const orxCorrespondences& corrs) {
  const auto sums = Column::sum(corrs.numIndices, [&]<class L>(L, Index k) {
    const auto [x, y, z, u, v] = L::template match<2>(corrs, k);
    return Terms<typename L::Real, 11>{x * x, x * y, y * y, x, y, x * u, y * u, u, x * v, y * v, v};
  });
  const auto [xx, xy, yy, x, y, xu, yu, u, xv, yv, v] = sums.value;
  return {{{xx, xy, x}, {xy, yy, y}, {x, y, static_cast<float>(corrs.numIndices)}}, {{xu, yu, u}, {xv, yv, v}}};
}

// In the first eight elements of the homography. Only the upper triangle is filled.
template <class T>
struct HomographySystem {
  T matrix[8][8];
  T side[8];
};

// A match gives the equations (x, y, 1, 0, 0, 0, -ux, -uy) h = u and (0, 0, 0, x, y, 1, -vx, -vy) h = v. Their
// coefficients are single precision whatever T is. As x * uy and y * ux round differently, each has its own sum.
template <class Column, class T>
[[gnu::flatten]] HomographySystem<T> homographySystem(const orxCorrespondences& corrs) {
  const auto sums = Column::sum(corrs.numIndices, [&]<class L>(L, Index k) {
    using Real = std::conditional_t<std::is_same_v<T, float>, typename L::Real, T>;
    const Match<L> m = L::template match<2>(corrs, k);
    const Real x = m.x, y = m.y, u = m.u, v = m.v, ux = m.u * m.x, uy = m.u * m.y, vx = m.v * m.x, vy = m.v * m.y;
    // clang-format off
    return Terms<Real, 24>{x * x, x * y, y * y, x, y,
                           x * ux, x * uy, y * ux, y * uy, ux, uy, u,
                           x * vx, x * vy, y * vx, y * vy, vx, vy, v,
                           ux * ux + vx * vx, ux * uy + vx * vy, uy * uy + vy * vy, u * ux + v * vx, u * uy + v * vy};
    // clang-format on
  });
  const auto [xx, xy, yy, x, y, xux, xuy, yux, yuy, ux, uy, u, xvx, xvy, yvx, yvy, vx, vy, v, sxx, sxy, syy, sx, sy] =
      sums.value;
  const T n = static_cast<T>(corrs.numIndices);
  return {{{xx, xy, x, 0, 0, 0, -xux, -xuy},
           {0, yy, y, 0, 0, 0, -yux, -yuy},
           {0, 0, n, 0, 0, 0, -ux, -uy},
           {0, 0, 0, xx, xy, x, -xvx, -xvy},
           {0, 0, 0, 0, yy, y, -yvx, -yvy},
           {0, 0, 0, 0, 0, n, -vx, -vy},
           {0, 0, 0, 0, 0, 0, sxx, sxy},
           {0, 0, 0, 0, 0, 0, 0, syy}},
          {ux, uy, u, vx, vy, v, -sx, -sy}};
}

// Moves the centroid of the points to the origin and scales their mean distance from it to sqrt(2). Writes the five
// elements of that transform which are not 0. distance(x, y) gives an array of doubles, one for each lane.
template <class Column, class Distance>
void normalisePoints(float* xs, float* ys, float* transform, Index count, Distance distance) {
  const auto sums = Column::sum(count, [&]<class L>(L, Index k) {
    return Terms<typename L::Real, 2>{L::load(xs + k), L::load(ys + k)};
  });
  const float meanX = sums[0] / count, meanY = sums[1] / count;

  float total = 0;
  Column::forEach(count, [&]<class L>(L, Index k) {
    const auto distances = distance(L::load(xs + k) - meanX, L::load(ys + k) - meanY);
    for (double each : distances) total = static_cast<float>(total + each);
  });
  const auto scale = static_cast<float>(1.4142135623730951 / (total / count));

  Column::forEach(count, [&]<class L>(L, Index k) {
    L::store(xs + k, (L::load(xs + k) - meanX) * scale);
    L::store(ys + k, (L::load(ys + k) - meanY) * scale);
  });
  transform[0] = transform[4] = scale;
  transform[2] = meanX * -scale;
  transform[5] = meanY * -scale;
  transform[8] = 1;
}

inline std::array<float, 9> product3x3(const float* a, const float* b) {
  std::array<float, 9> product;
  for (int i = 0; i < 9; i += 3) {
    for (int j = 0; j < 3; ++j) product[i + j] = (a[i] * b[j] + a[i + 1] * b[3 + j]) + a[i + 2] * b[6 + j];
  }
  return product;
}

}  // namespace geometry
}  // namespace orx
