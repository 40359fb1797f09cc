/*
 * Fits affine transforms and homographies to point correspondences, normalises point sets, and
 * lists the correspondences that a given transform maps within an error limit. Both fits clear
 * their nine outputs first, so too few correspondences leave all zeros. They then form normal
 * equations and solve them by Cholesky factorisation, the homography with a double-precision
 * routine to fall back on. The evaluations hand a test object to one shared listing routine.
 */
#include "cpu/geometry/fits.h"

#include "catalogue/geometry.h"
#include "cpu/algebra/solvers.h"
#include "cpu/geometry/inliers.h"
#include "sirvek/geometry/lanes.h"

namespace orx {

using namespace geometry;
using algebra::inverseRoot;

namespace {

// The squares are single precision, their roots double.
struct Distances {
  std::array<double, 1> operator()(float x, float y) const { return {std::sqrt(double{x * x + y * y})}; }
  std::array<double, 4> operator()(float32x4_t x, float32x4_t y) const {
    const float32x4_t squares = x * x + y * y;
    const float64x2_t low = vsqrtq_f64(vcvt_f64_f32(vget_low_f32(squares)));
    const float64x2_t high = vsqrtq_f64(vcvt_high_f64_f32(squares));
    return {low[0], low[1], high[0], high[1]};
  }
};

}  // namespace

// One Cholesky factor in closed form serves both rows of the transform. Degenerate points are not tested for.
void orxGeomAffineFitf32V(const orxCorrespondences* corrs, float* affine) {
  // A finished fit relies on these zeros too: elements 6 and 7 are not written again.
  std::fill_n(affine, 9, 0.0f);
  if (corrs->numIndices < kAffineMinPoints) return;

  const auto [p, sides] = affineSystem<VectorColumn>(*corrs);
  // r0, r1 and r2 are the inverses of the factor's diagonal, so the steps below multiply instead
  // of dividing. With p[0][0] = 4, p[0][1] = 2 and p[1][1] = 5, r0 = 0.5, l10 = 1 and r1 = 1 /
  // sqrt(5 - 1) = 0.5. Only the upper triangle of p is read.
  const float r0 = inverseRoot(p[0][0]), l10 = p[0][1] * r0, l20 = p[0][2] * r0;
  const float r1 = inverseRoot(p[1][1] - l10 * l10), l21 = (p[1][2] - l10 * l20) * r1;
  const float r2 = inverseRoot(p[2][2] - l20 * l20 - l21 * l21);
  for (int i = 0; i < 2; ++i) {
    // Forward substitution yields z0 to z2. The back substitution then has to start at row[2], as
    // each earlier coefficient uses the later ones.
    const float z0 = sides[i][0] * r0;
    const float z1 = (sides[i][1] - l10 * z0) * r1;
    const float z2 = (sides[i][2] - l20 * z0 - l21 * z1) * r2;
    float* const row = affine + 3 * i;
    row[2] = z2 * r2;
    row[1] = (z1 - l21 * row[2]) * r1;
    row[0] = (z0 - l10 * row[1] - l20 * row[2]) * r0;
  }
  affine[8] = 1;
}

void orxGeomHomographyFitf32V(const orxCorrespondences* corrs, float* homography) {
  std::fill_n(homography, 9, 0.0f);
  if (corrs->numIndices < kHomographyMinPoints) return;

  auto system = homographySystem<VectorColumn, float>(*corrs);
  float scales[8];
  // The solver runs only on a well-scaled matrix, and on success leaves the eight unknowns in
  // `side`. If either step fails, the fallback starts again from the correspondences.
  if (!algebra::isWellScaled(algebra::squareMatrix(&system.matrix[0][0], 8), scales) ||
      !algebra::solveSmallCholesky(system.matrix, system.side)) {
    return orxGeomHomographyFitDPf32C(corrs, homography);
  }
  std::copy_n(system.side, 8, homography);
  homography[8] = 1;
}

void normalise2dptsV(float* xs, float* ys, float* transform, uint32_t count) {
  // Seven points still take the scalar column, eight the vector one; the distances have
  // double-precision roots in both.
  if (count < 8) return normalisePoints<ScalarColumn>(xs, ys, transform, count, Distances());
  normalisePoints<VectorColumn>(xs, ys, transform, count, Distances());
}

int32_t orxGeomAffineEvaluatef32V(const orxCorrespondences* corrs, const float* affine, uint16_t* inlierIndices,
                                  uint32_t* numInliers, float maxErrorSq) {
  // Only the first six elements of the transform are read, and no squared errors are listed.
  return listInliers<VectorColumn>(*corrs, AffineTest{localCopy<6>(affine), maxErrorSq}, inlierIndices, nullptr,
                                   numInliers);
}

int32_t orxGeomHomographyEvaluatef32V(const orxCorrespondences* corrs, const float* homography, uint16_t* inlierIndices,
                                      uint32_t* numInliers, float maxErrorSq) {
  return orxGeomHomographyEvaluatef32_v2V(corrs, homography, inlierIndices, nullptr, numInliers, maxErrorSq);
}

int32_t orxGeomHomographyEvaluatef32_v2V(const orxCorrespondences* corrs, const float* homography,
                                         uint16_t* inlierIndices, float* inlierErrSq, uint32_t* numInliers,
                                         float maxErrorSq) {
  return listInliers<VectorColumn>(*corrs, HomographyTest{localCopy<9>(homography), maxErrorSq}, inlierIndices,
                                   inlierErrSq, numInliers);
}

}  // namespace orx
