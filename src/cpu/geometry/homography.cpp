#include <optional>
#include <tuple>

#include "catalogue/algebra.h"
#include "catalogue/geometry.h"
#include "cpu/algebra/solvers.h"
#include "cpu/geometry/fits.h"
#include "cpu/geometry/inliers.h"
#include "support/log.h"
#include "support/scratch.h"
#include "support/selection.h"

namespace orx {

using namespace geometry;

namespace {

// Rounding of the normalised points leaves the second-smallest singular value of a degenerate set below about 3e-8 of
// the largest; a band of points a hundredth as wide as it is long gives 3e-4.
constexpr float kDegenerateRatio = 1e-6f;

bool isFinite(float value) { return std::isfinite(value); }

// The source or the target points of the listed correspondences, in double precision: differences and products of
// their coordinates are then exact, or nearly, and only the rounding of the coordinates themselves counts.
class ListedPoints {
 public:
  ListedPoints(const orxCorrespondences& corrs, bool targets) : corrs_(corrs), targets_(targets) {
    double largest = 0;
    for (Index k = 0; k < corrs.numIndices; ++k) {
      const Point p = at(k);
      largest = std::max({largest, std::abs(p.x), std::abs(p.y)});
    }
    // Rounding to float moves a coordinate by at most half a unit in its last place, here at most 2^-24 of the
    // largest coordinate. Eight such roundings leave room for a few in the caller's arithmetic.
    tolerance_ = 8 * 0x1p-24 * largest;
  }

  // Whether some four of the points have no three on a line. Only such four fix a homography: a set without them is
  // on one line but for at most one distinct point, and the equations then leave the homography undetermined, or no
  // invertible one maps these points onto the others. Rounding takes such points off their line, so that neither
  // solver need notice.
  bool haveFourInGeneralPosition() const {
    const Index n = corrs_.numIndices;
    Index second = 1;
    while (second < n && same(at(0), at(second))) ++second;
    if (second == n) return false;
    Index third = second + 1;
    while (third < n && inLine(at(0), at(second), at(third))) ++third;
    if (third == n) return false;
    const Point a = at(0), b = at(second), c = at(third);
    // Most sets have a fourth point off the three lines through these at once.
    for (Index k = third + 1; k < n; ++k) {
      const Point d = at(k);
      if (!inLine(a, b, d) && !inLine(a, c, d) && !inLine(b, c, d)) return true;
    }
    // Were all but one on a line, it would hold two of these three.
    return !allButOneOn(a, b) && !allButOneOn(a, c) && !allButOneOn(b, c);
  }

 private:
  struct Point {
    double x, y;
  };

  Point at(Index k) const {
    const Match m = OneLane::match<2>(corrs_, k);
    return targets_ ? Point{m.u, m.v} : Point{m.x, m.y};
  }

  // |dx| + |dy|, which is at least the distance.
  static double length(Point a, Point b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

  bool same(Point a, Point b) const { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)) <= tolerance_; }

  // Moving each coordinate of a corner by up to the tolerance changes twice the area of a triangle by at most the
  // tolerance times the length of the opposite side; so these moves could put the three on a line.
  bool inLine(Point a, Point b, Point c) const {
    const double twiceArea = std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    return twiceArea <= tolerance_ * (length(a, b) + length(b, c) + length(c, a));
  }

  bool allButOneOn(Point a, Point b) const {
    std::optional<Point> off;
    for (Index k = 0; k < corrs_.numIndices; ++k) {
      const Point p = at(k);
      if (inLine(a, b, p)) continue;
      if (off && !same(*off, p)) return false;
      off = p;
    }
    return true;
  }

  const orxCorrespondences& corrs_;
  bool targets_;
  double tolerance_;
};

// Undoes the two normalisations. The adjugate stands in for the inverse, as the result is scaled anyway.
orxStatus denormalise(const float* normalised, const float* from, const float* to, float* homography) {
  const float adjugate[] = {to[4] * to[8], 0, -to[2] * to[4], 0, to[0] * to[8], -to[0] * to[5], 0, 0, to[0] * to[4]};
  std::array<float, 9> result = product3x3(adjugate, product3x3(normalised, from).data());
  const float corner = result[8];
  for (float& element : result) element /= corner;
  if (!std::ranges::all_of(result, isFinite)) return ORVIX_BAD_ARGUMENT;
  std::ranges::copy(result, homography);
  return ORVIX_SUCCESS;
}

// The homography is the singular vector of the design matrix with the smallest singular value.
orxStatus fitNormalised(const orxCorrespondences& corrs, float* homography) {
  const Index n = corrs.numIndices;
  const bool full = 2 * n < 9;  // Only then is the ninth vector not part of the economy decomposition.
  const Index matrixSize = std::max<Index>(2 * n, 9) * 9;
  const Scratch<float> scratch(4 * n + 3 * matrixSize);
  if (!scratch) return ORVIX_NO_MEMORY;
  float *xs = scratch.data(), *ys = xs + n, *us = ys + n, *vs = us + n;
  float *design = vs + n, *left = design + matrixSize, *work = left + matrixSize;

  for (Index k = 0; k < n; ++k) {
    const Match m = OneLane::match<2>(corrs, k);
    std::tie(xs[k], ys[k], us[k], vs[k]) = std::tuple(m.x, m.y, m.u, m.v);
  }
  float from[9] = {}, to[9] = {};
  normalise2dpts_(xs, ys, from, corrs.numIndices);
  normalise2dpts_(us, vs, to, corrs.numIndices);
  if (!isFinite(from[0]) || !isFinite(to[0])) return ORVIX_BAD_ARGUMENT;

  for (Index k = 0; k < n; ++k) {
    const float x = xs[k], y = ys[k], u = us[k], v = vs[k];
    const float rows[2][9] = {{0, 0, 0, -x, -y, -1, v * x, v * y, v}, {x, y, 1, 0, 0, 0, -u * x, -u * y, -u}};
    std::memcpy(design + 18 * k, rows, sizeof rows);
  }
  float values[9], right[9 * 9], turns[9 * 9];
  orxSVDf32_v2_(design, 2 * corrs.numIndices, 9, values, left, right, work, turns, full);
  // The last two singular values both near zero leave more than one solution. Below this ratio, rounding alone could
  // move the solution by a tenth.
  if (!(values[7] > kDegenerateRatio * values[0])) return ORVIX_BAD_ARGUMENT;
  return denormalise(right + 8 * 9, from, to, homography);
}

// Four points with their centroid at the origin and a mean distance of sqrt(2) from it: scale * point + offset.
struct NormalisedQuad {
  float x[4], y[4];
  float scale, offsetX, offsetY;

  // False when the points coincide.
  bool read(const float* p) {
    const float shiftX = (p[0] + p[2] + p[4] + p[6]) * -0.25f, shiftY = (p[1] + p[3] + p[5] + p[7]) * -0.25f;
    float total = 0;
    for (int i = 0; i < 4; ++i) total += algebra::hypotenuse(p[2 * i] + shiftX, p[2 * i + 1] + shiftY);
    if (total == 0) return false;
    scale = 5.656854f / total;  // 4 sqrt(2)
    offsetX = scale * shiftX;
    offsetY = scale * shiftY;
    for (int i = 0; i < 4; ++i) {
      x[i] = (p[2 * i] + shiftX) * scale;
      y[i] = (p[2 * i + 1] + shiftY) * scale;
    }
    return true;
  }
};

void denormalise(const float* h, const NormalisedQuad& from, const NormalisedQuad& to, float* homography) {
  float corner = from.offsetX * h[6] + from.offsetY * h[7] + 1;
  if (corner == 0) corner = 1e-7f;
  const float factor = from.scale / to.scale / corner;
  for (int row : {0, 3}) {
    const float shift = row == 0 ? -to.offsetX : -to.offsetY;
    const float first = h[row] + shift * h[6], second = h[row + 1] + shift * h[7];
    homography[row] = first * factor;
    homography[row + 1] = second * factor;
    homography[row + 2] = (from.offsetX * first + from.offsetY * second + h[row + 2] + shift) / (to.scale * corner);
  }
  homography[6] = from.scale * h[6] / corner;
  homography[7] = from.scale * h[7] / corner;
  homography[8] = 1;
}

}  // namespace

void orxGeomHomographyFitDPf32C(const orxCorrespondences* corrs, float* homography) {
  // Callers outside the library reach this without an entry point's checks.
  ORX_CHECK_AS("corrs->indices[k] < corrs->numCorrespondences for every k < corrs->numIndices",
               indicesInside(corrs->indices, corrs->numIndices, corrs->numCorrespondences));
  std::fill_n(homography, 9, 0.0f);
  if (corrs->numIndices < kHomographyMinPoints) return;
  auto system = homographySystem<ScalarColumn, double>(*corrs);
  if (algebra::solveSmallCholesky(system.matrix, system.side)) std::copy_n(system.side, 8, homography);
  homography[8] = 1;
}

void orxGeomHomographyFitf32C(const orxCorrespondences* corrs, float* homography) {
  std::fill_n(homography, 9, 0.0f);
  if (corrs->numIndices < kHomographyMinPoints) return;
  auto system = homographySystem<ScalarColumn, float>(*corrs);
  float work[8];
  homography[8] = 1;
  if (!orxSolveCholeskyf32(&system.matrix[0][0], system.side, work, 8, homography)) {
    orxGeomHomographyFitDPf32C(corrs, homography);
  }
}

orxStatus orxGeomHomographyFitf32_v2C(const orxCorrespondences* corrs, float* homography, uint32_t method) {
  std::fill_n(homography, 9, 0.0f);
  if (corrs->numIndices < kHomographyMinPoints) return ORVIX_BAD_ARGUMENT;
  const bool spread =
      ListedPoints(*corrs, false).haveFourInGeneralPosition() && ListedPoints(*corrs, true).haveFourInGeneralPosition();
  if (!spread) {
    if (method == 0) homography[8] = 1;  // As the normal equations leave it when they are found singular.
    return ORVIX_BAD_ARGUMENT;
  }
  if (method != 0) return fitNormalised(*corrs, homography);
  orxGeomHomographyFitf32(corrs, homography);
  return std::count(homography, homography + 8, 0.0f) == 8 ? ORVIX_BAD_ARGUMENT : ORVIX_SUCCESS;
}

void normalise2dptsC(float* xs, float* ys, float* transform, uint32_t count) {
  normalisePoints<ScalarColumn>(xs, ys, transform, count,
                                [](double x, double y) { return std::array{std::sqrt(x * x + y * y)}; });
}

int32_t orxGeomHomographyEvaluatef32C(const orxCorrespondences* corrs, const float* homography, uint16_t* inlierIndices,
                                      uint32_t* numInliers, float maxErrorSq) {
  return orxGeomHomographyEvaluatef32_v2C(corrs, homography, inlierIndices, nullptr, numInliers, maxErrorSq);
}

int32_t orxGeomHomographyEvaluatef32_v2C(const orxCorrespondences* corrs, const float* homography,
                                         uint16_t* inlierIndices, float* inlierErrSq, uint32_t* numInliers,
                                         float maxErrorSq) {
  return listInliers<ScalarColumn>(*corrs, HomographyTest{localCopy<9>(homography), maxErrorSq}, inlierIndices,
                                   inlierErrSq, numInliers);
}

float orxHypotC(float a, float b) { return algebra::hypotenuse(a, b); }

void orxGetPerspectiveTransformf32C(const float* src1, const float* src2, float* transformCoefficient) {
  NormalisedQuad from, to;
  if (!from.read(src1) || !to.read(src2)) return;

  float matrix[8 * 8], side[8];
  for (int i = 0; i < 4; ++i) {
    const float x = from.x[i], y = from.y[i], u = to.x[i], v = to.y[i];
    std::ranges::copy(std::array<float, 8>{x, y, 1, 0, 0, 0, -x * u, -y * u}, matrix + 8 * i);
    std::ranges::copy(std::array<float, 8>{0, 0, 0, x, y, 1, -x * v, -y * v}, matrix + 8 * (4 + i));
    side[i] = u;
    side[4 + i] = v;
  }
  float solution[8] = {NAN};  // Which stays if the solver gets no memory.
  orxSolvef32(matrix, 8, 8, side, solution);
  if (!std::isnan(solution[0])) denormalise(solution, from, to, transformCoefficient);
}

}  // namespace orx
