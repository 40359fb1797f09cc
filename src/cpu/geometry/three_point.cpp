/*
 * Solves in closed form the quartic behind the three-point pose problem. The root finder removes
 * the cubic term, then either solves a quadratic in y^2 or uses one root of a resolvent cubic to
 * split the quartic into two quadratics. The ratio finder builds the coefficients from the
 * triangle and derives u from each root v. The public entry runs the shared template, which calls
 * back into the ratio finder.
 */
#include "cpu/geometry/three_point.h"

#include "catalogue/geometry.h"

namespace orx {
namespace {

constexpr float kThird = 0.33333334f;

// The roots y - shift of y^4 + p y^2 + r4 / 4.
int32_t biquadraticRoots(float* roots, float p, float r4, float shift) {
  const float discriminant = p * p - r4;
  if (discriminant < 0) return 0;
  int32_t count = 0;
  // The larger value comes first, so a negative one rules out the other too. For p = -5 and r4 =
  // 16 they are 8 and 2, giving y = ±2 and ±1.
  for (float doubledSquare : {std::sqrt(discriminant) - p, -p - std::sqrt(discriminant)}) {
    if (doubledSquare < 0) break;
    const float y = std::sqrt(doubledSquare * 0.5f);
    roots[count++] = -shift - y;
    roots[count++] = y - shift;
  }
  return count;
}

// A real root of z^3 + p z + q, or NaN where the closed forms fail.
float cubicRoot(float p, float q) {
  // The NaN travels on to the caller's test of m2, which then reports no roots.
  if (p == 0 || q == 0) return NAN;
  const float p3 = p * kThird;
  float discriminant = q * q + p3 * (p3 * p3) * 4;
  // A slightly negative value is taken for the rounding error of a double root.
  if (discriminant < 0 && discriminant >= -9.99999e-07) discriminant = 0;

  if (discriminant >= 0) {
    // The root takes the sign of q, so the two terms add up instead of cancelling.
    const float cube = (q < 0 ? q - std::sqrt(discriminant) : q + std::sqrt(discriminant)) * -0.5f;
    const float z = std::copysign(static_cast<float>(std::pow(double{std::abs(cube)}, double{kThird})), cube);
    return z == 0 ? NAN : z - p3 / z;
  }
  // Three real roots. This needs a negative p, so the square root of -p3 below is real.
  const double angle = std::atan2(double{static_cast<float>(std::sqrt(double{-discriminant}) * 0.5)}, -q * 0.5);
  const double third = static_cast<float>(angle * kThird);
  const float z = 2 * static_cast<float>(std::cos(third) * std::sqrt(-p3));
  return z > 0 ? z : (z - std::sqrt(-3 * (z * z) - 4 * p)) * -0.5f;
}

}  // namespace

// Ferrari's method, on the depressed quartic y^4 + p y^2 + q y + r4 / 4 in y = x + a / 4.
int32_t find_quartic_real_roots(float* roots, float a, float b, float c, float d) {
  const float half = a / 2, shift = a / 4;
  const float p = b + a * a * -0.375f;
  const float q = half * (half * half - b) + c;
  const float r4 = 4 * d + (shift * (b + shift * (-3 * shift)) - c) * a;
  // With q near 0 the quartic is a quadratic in y^2, and the split below would divide by an s that
  // may vanish.
  if (q * q < 1e-18f) return biquadraticRoots(roots, p, r4, shift);

  const float p3 = p * kThird;
  const float m2 = 2 * (cubicRoot((p * p3 + r4) * -0.25f, p3 * ((r4 - p3 * p3) * 0.25f) + q * q * -0.125f) - p3);
  // Written as a negation so that NaN is rejected as well.
  if (!(m2 > 0)) return 0;

  const float s = std::sqrt(m2), t = 2 * p + m2, u = 2 * q / s;
  int32_t count = 0;
  // Each sign stands for one quadratic factor, with discriminant -t - sign * u. A double root is
  // written twice, which keeps the count even.
  for (float sign : {1.0f, -1.0f}) {
    if (!(t + sign * u <= 0)) continue;
    const float spread = std::sqrt(-t - sign * u);
    roots[count++] = (sign * s - spread) * 0.5f - shift;
    roots[count++] = (sign * s + spread) * 0.5f - shift;
  }
  return count;
}

geometry::RayRatios geometry::findRayRatios(const SeenTriangle& triangle) {
  // The bindings go by position: cosA is cos12, cosB is cos02 and cosC is cos01.
  const auto [side12, side02, side01, cosA, cosB, cosC] = triangle;
  const float cosA2 = cosA * cosA, cosC2 = cosC * cosC;
  const float k = (side12 - side01) / side02, f = (side01 + side12) / side02, g = cosC * cosA * (1 - f);
  const float a4 = (k - 1) * (k - 1) - 4 * cosA2 * side01 / side02;
  const float a3 = 4 * (cosB * cosA2 * 2 * side01 / side02 + cosB * k * (1 - k) - g);
  const float a2 = 2 * (cosC2 * 2 * (side02 - side12) / side02 + cosA2 * 2 * (side02 - side01) / side02 +
                        (2 * cosB * cosB + 1) * (k * k) - 1 - 4 * f * cosC * cosB * cosA);
  const float a1 = 4 * (cosB * cosC2 * 2 * side12 / side02 - cosB * k * (k + 1) - g);
  const float a0 = (k + 1) * (k + 1) - 4 * cosC2 * side12 / side02;

  RayRatios ratios;
  float roots[4];
  // The division needs a leading coefficient other than zero; without one, no solution is
  // reported.
  const int32_t found = a4 == 0 ? 0 : find_quartic_real_roots(roots, a3 / a4, a2 / a4, a1 / a4, a0 / a4);
  for (int32_t i = 0; i < found; ++i) {
    const float v = roots[i];
    const float u = ((k - 1) * (v * v) - 2 * k * cosB * v + k + 1) / (2 * (cosC - cosA * v));
    if (!(u > 0)) continue;
    ratios.u[ratios.count] = u;
    ratios.v[ratios.count++] = v;
  }
  return ratios;
}

// Poses are written one after another, twelve floats each, so the buffer needs room for four.
void orxGeom3PointPoseEstimatef32C(const orxCorrespondences* corrs, float* pose, uint32_t* numPoses) {
  *numPoses = geometry::threePointPoses<geometry::Vector3, geometry::findRayLengths>(*corrs, pose);
}

}  // namespace orx
