/*
 * Fits, tests and inverts affine transforms stored row by row, through three entry points that do
 * not call one another.
 */
#include "catalogue/algebra.h"
#include "catalogue/geometry.h"
#include "cpu/geometry/fits.h"
#include "cpu/geometry/inliers.h"

namespace orx {

using namespace geometry;

void orxGeomAffineFitf32C(const orxCorrespondences* corrs, float* affine) {
  std::fill_n(affine, 9, 0.0f);
  // Too few matches leave all nine elements zero, whereas a rejected system still gets its last
  // element set to 1.
  if (corrs->numIndices < kAffineMinPoints) return;

  const AffineSystem system = affineSystem<ScalarColumn>(*corrs);
  float matrix[6 * 6] = {}, side[6], work[6];
  for (int i = 0; i < 6; ++i) {
    // Places the shared 3x3 matrix twice on the diagonal: i = 4 copies its row 1 to row 4, columns
    // 3 to 5.
    std::copy_n(system.matrix[i % 3], 3, matrix + 6 * i + i / 3 * 3);
    side[i] = system.sides[i / 3][i % 3];
  }
  orxSolveCholeskyf32C(matrix, side, work, 6, affine);  // A rejected system leaves the zeros.
  affine[8] = 1;
}

int32_t orxGeomAffineEvaluatef32C(const orxCorrespondences* corrs, const float* affine, uint16_t* inlierIndices,
                                  uint32_t* numInliers, float maxErrorSq) {
  return listInliers<ScalarColumn>(*corrs, AffineTest{localCopy<6>(affine), maxErrorSq}, inlierIndices, nullptr,
                                   numInliers);
}

orxStatus orxInvertAffineTransformf32C(const float* affine, float* invAffine) {
  const auto [a, b, c, d, e, f] = localCopy<6>(affine);
  const float determinant = a * e - b * d;
  // A singular transform gives s = 0, hence zeros in the first two rows, and still reports
  // success.
  const float s = determinant == 0 ? 0 : 1 / determinant;
  const float inverse[] = {e * s, -(b * s), f * (b * s) - c * (e * s), -(d * s), a * s, c * (d * s) - f * (a * s), 0,
                           0,     1};
  std::copy_n(inverse, 9, invAffine);
  return ORVIX_SUCCESS;
}

}  // namespace orx
