/*
 * Tests the geometry entries: model fits, inlier evaluation, pose estimation, lens distortion and
 * depth processing, and then the arguments that they refuse. Most fitting and pose tests build a
 * Scene, whose targets are computed from a known model, pass its record to an entry and measure
 * with distance how closely the model comes back. The depth tests use inputs small enough to work
 * out by hand. The last group passes mostly fake pointers, since it is about the checks on
 * arguments and not about results.
 */
#include <algorithm>
#include <numeric>

#include "catalogue/geometry.h"

#include "cpu/geometry/fits.h"
#include "cpu/geometry/three_point.h"
#include "tests/geometry/scene.h"
#include "tests/support/entry_rules.h"
#include "tests/support/log_capture.h"

namespace orx::test {
namespace {

using Floats = std::vector<float>;

// Exact correspondences of a model, listed backwards: from the last, the highest entry that a list may hold.
struct Scene {
  // corrs points into the three vectors, so a copied Scene would still refer to the original's
  // data. Tests may change elements in place or shrink the list, neither of which moves the
  // storage. The strides 3 and 2 count floats, not bytes.
  Floats from, to;
  std::vector<uint16_t> list;
  orxCorrespondences corrs;

  Scene(const auto& model, uint32_t n, float scale = 1) : from(3 * n), to(2 * n) {
    Random random;
    for (uint32_t i = 0; i < n; ++i) {
      std::ranges::transform(spreadPoint(i, random), &from[3 * i], [&](float v) { return v * scale; });
      project(model, &from[3 * i], &to[2 * i]);
      list.push_back(n - 1 - i);
    }
    // Set only after the loop, because push_back may move the list while it grows.
    corrs = {from.data(), to.data(), 3, 2, n, list.data(), n};
  }
  // A record taken from a temporary Scene is valid until the end of the full expression, which
  // covers the call that it is passed to.
  const orxCorrespondences* record() const { return &corrs; }
};

// The largest difference; NaN if there is one.
float distance(const auto& actual, const auto& expected) {
  // Once largest is NaN, no comparison replaces it, and EXPECT_LT then fails. Only as many
  // elements as expected holds are compared, so actual may be longer, and an empty expected gives
  // 0.
  float largest = 0;
  for (size_t i = 0; i < std::size(expected); ++i) {
    const float difference = std::abs(actual[i] - expected[i]);
    if (std::isnan(difference) || difference > largest) largest = difference;
  }
  return largest;
}

ORX_TEST_COLUMNS(Fits, RecoverTheModel) {
  Matrix3 fit;
  orxGeomAffineFitf32(Scene(kAffine, 11).record(), fit.data());
  EXPECT_LT(distance(fit, kAffine), 1e-5);
  // The inverse of {2, 1; 0, 2} is {0.5, -0.25; 0, 0.5}, and the translation becomes -(0.5 * 4 -
  // 0.25 * 6) = -0.5 and -(0.5 * 6) = -3. These values are exact in binary, so the test can ask
  // for equality.
  orxInvertAffineTransformf32(Floats{2, 1, 4, 0, 2, 6}.data(), fit.data());
  EXPECT_EQ(fit, (Matrix3{0.5f, -0.25f, -0.5f, 0, 0.5f, -3, 0, 0, 1}));

  // Pixel coordinates take the double-precision path.
  const Matrix3 inPixels = {0.9f, 0.2f, 3, -0.1f, 1.1f, -4, 1e-4f, -2e-4f, 1};
  for (uint32_t n : {4, 13}) {
    for (uint32_t method : {0, 1}) {
      EXPECT_EQ(orxGeomHomographyFitf32_v2(Scene(kHomography, n).record(), fit.data(), method), ORVIX_SUCCESS);
      EXPECT_LT(distance(fit, kHomography), 1e-4);
      EXPECT_EQ(orxGeomHomographyFitf32_v2(Scene(inPixels, n, 500).record(), fit.data(), method), ORVIX_SUCCESS);
      EXPECT_LT(distance(fit, inPixels), 1e-3);
    }
  }
  const float corners[] = {0, 0, 2, 0, 3, 2, 0, 1};
  float mapped[8];
  for (int i = 0; i < 8; i += 2) project(kHomography, corners + i, mapped + i);
  orxGetPerspectiveTransformf32(corners, mapped, fit.data());
  EXPECT_LT(distance(fit, kHomography), 1e-4);
}

ORX_TEST_COLUMNS(Fits, ReportDegeneratePoints) {
  // A scale of 0 moves all source points to the origin, so their targets coincide as well.
  Scene point(kAffine, 4, 0);
  const Matrix3 failure = {0, 0, 0, 0, 0, 0, 0, 0, 1};
  Matrix3 fit;
  orxGeomAffineFitf32(&point.corrs, fit.data());
  // The columns differ here: only those that do not run NEON report the failure by this matrix.
  EXPECT_EQ(fit == failure, !runsNeon(column));
  EXPECT_EQ(orxGeomHomographyFitf32_v2(&point.corrs, fit.data(), 1), ORVIX_BAD_ARGUMENT);
  EXPECT_EQ(fit, Matrix3());
  EXPECT_EQ(orxGeomHomographyRobustFitf32(&point.corrs, fit.data(), 1), ORVIX_BAD_ARGUMENT);
  EXPECT_EQ(fit, failure);
  EXPECT_EQ(orxGeomHomographyRobustFitf32(Scene(kAffine, 9, 0).record(), fit.data(), 0.01f), ORVIX_BAD_ARGUMENT);

  // The rounded centroid of coincident points need not be that point.
  for (uint32_t n = 4; n < 16; ++n) {
    // Makes first the sources and then the targets coincide, while the other side keeps its
    // distinct points.
    for (Floats Scene::*side : {&Scene::from, &Scene::to}) {
      Scene scene(kAffine, n);
      std::ranges::fill(scene.*side, 0.1f);
      EXPECT_EQ(orxGeomHomographyFitf32_v2(&scene.corrs, fit.data(), 1), ORVIX_BAD_ARGUMENT) << n;
      EXPECT_EQ(fit, Matrix3());
    }
  }
}

// Only four points with no three on a line fix a homography. Rounding takes points off their line, so that the
// solvers need not notice; near such a set, but beyond rounding, the fits still succeed.
ORX_TEST_COLUMNS(Fits, ReportPointsOnALine) {
  struct Case {
    const char* name;
    Floats from, to;  // Without targets, those of the model.
    bool fits;
  };
  const Floats quad = {0.1f, 0.2f, 1.3f, 0.1f, 1.1f, 0.9f, -0.2f, 0.7f};
  const Floats nine = {-1.1f, -2.3f, -0.7f, -1.1f, -0.3f, 0.1f, 0.1f, 1.3f, 0.5f,
                       2.5f,  0.9f,  3.7f,  1.3f,  4.9f,  1.7f, 6.1f, 2.1f, 7.3f};  // y = 3x + 1
  // Four listed points with a collinear triple, or with a repeated point, leave the homography
  // undetermined. In the two lines through a point, (1, 0), (2, 0), (0.5, 0.5) and (1, 1) have no
  // three on a line, so that case fits. The thin band strays by up to 0.03 from y = 0.3x + 0.7,
  // far more than rounding does.
  const Case cases[] = {
      {"on an axis", {0, 0, 1, 0, 2, 0, 3, 0}, {}, false},
      {"on y = x + 3", {0.1f, 3.1f, 0.7f, 3.7f, 1.3f, 4.3f, 2.9f, 5.9f}, {}, false},
      {"nine on a slope", nine, {}, false},
      {"pixels on a slope", {100, 70, 164, 102, 228, 134, 356, 198}, quad, false},
      {"pixels on y = 0.7x + 13.3", {101.3f, 84.21f, 157.9f, 123.83f, 233.1f, 176.47f, 349.7f, 258.09f}, quad, false},
      {"targets on a slope", quad, {0.1f, 0.2f, 0.4f, 0.5f, 0.9f, 1.0f, 1.7f, 1.8f}, false},
      {"two pairs coincide", {0.3f, 0.1f, 0.3f, 0.1f, 1.7f, 0.9f, 1.7f, 0.9f}, {}, false},
      {"three of four coincide", {0.3f, 0.1f, 0.3f, 0.1f, 0.3f, 0.1f, 1.7f, 0.9f}, {}, false},
      {"three distinct", {0.3f, 0.1f, 1.7f, 0.9f, 0.2f, 1.1f, 1.7f, 0.9f}, {}, false},
      {"three distinct pixels", {130.3f, 110.1f, 171.7f, 140.9f, 120.2f, 161.1f, 171.7f, 140.9f}, quad, false},
      {"three of four on a slope", {0.1f, 0.73f, 0.7f, 0.91f, 1.3f, 1.09f, 0.2f, 1.9f}, {}, false},
      {"three of four pixels on a slope", {100, 70, 164, 102, 228, 134, 150, 240}, quad, false},
      {"the model's own", quad, {}, true},
      {"two lines through a point", {0, 0, 1, 0, 0.5f, 0.5f, 2, 0, 1, 1}, {}, true},
      {"a thin band", {0.1f, 0.7f, 0.7f, 0.92f, 1.3f, 1.08f, 2.9f, 1.59f, 1.9f, 1.27f}, {}, true},
      {"pixels half a pixel off a slope", {100, 70, 164, 102.5f, 228, 133.5f, 356, 198}, quad, true},
  };
  for (const Case& c : cases) {
    const uint32_t n = c.from.size() / 2;
    Floats to = c.to;
    if (to.empty()) {
      to.resize(2 * n);
      for (uint32_t i = 0; i < n; ++i) project(kHomography, &c.from[2 * i], &to[2 * i]);
    }
    std::vector<uint16_t> list(n);
    std::iota(list.begin(), list.end(), 0);
    const orxCorrespondences corrs = {c.from.data(), to.data(), 2, 2, n, list.data(), n};
    for (uint32_t method : {0, 1}) {
      Matrix3 fit;
      const orxStatus status = orxGeomHomographyFitf32_v2(&corrs, fit.data(), method);
      EXPECT_EQ(status, c.fits ? ORVIX_SUCCESS : ORVIX_BAD_ARGUMENT) << c.name << ", method " << method;
      if (!c.fits) {
        // The two methods mark failure differently: method 0 leaves a 1 in the last element,
        // method 1 only zeros.
        EXPECT_EQ(fit, method == 0 ? (Matrix3{0, 0, 0, 0, 0, 0, 0, 0, 1}) : Matrix3())
            << c.name << ", method " << method;
        // Its samples are refused as well, and what they leave agrees with no four points.
        EXPECT_EQ(orxGeomHomographyRobustFitf32_v2(&corrs, fit.data(), method, 0.01f), ORVIX_BAD_ARGUMENT)
            << c.name << ", method " << method;
        continue;
      }
      // The normal equations square the thinness of a band, and lose precision.
      const float reach = method == 0 ? 0.05f : 1e-4f;
      for (uint32_t i = 0; i < n; ++i) {
        float mapped[2];
        project(fit, &c.from[2 * i], mapped);
        EXPECT_LT(distance(mapped, std::array{to[2 * i], to[2 * i + 1]}), reach)
            << c.name << ", method " << method << ", point " << i;
      }
    }
  }
}

ORX_TEST_COLUMNS(Fits, RobustFitIgnoresOutliersAndUnlistedPoints) {
  Scene scene(kHomography, 90);
  // Shifts x by 1 to 7 for points 0 to 59 and for every third point from 60 on, which makes 10
  // outliers among the 30 points that stay listed.
  for (int i = 0; i < 90; ++i) scene.to[2 * i] += i < 60 || i % 3 == 0 ? 1 + i % 7 : 0;
  // The list runs backwards from 89, so its first 30 entries are 89 down to 60. The correspondence
  // count stays 90, since the indices still refer to the whole set.
  scene.list.resize(30);
  scene.corrs.numIndices = 30;
  for (uint32_t method : {0, 1}) {
    Matrix3 fit;
    EXPECT_EQ(orxGeomHomographyRobustFitf32_v2(&scene.corrs, fit.data(), method, 0.01f), ORVIX_SUCCESS);
    EXPECT_LT(distance(fit, kHomography), 1e-4);
  }
  // The expected bound is ln(1 - 0.995) / ln(1 - ratio^4), rounded and capped at 1500: for 0.5 it
  // is -5.298 / -0.0645 = 82, and for 0.1 about 53000, hence the cap. At 1 any sample will do, and
  // nothing is left to try.
  for (auto [ratio, bound] : {std::pair(1.0f, 0), {0.99f, 2}, {0.5f, 82}, {0.25f, 1354}, {0.1f, 1500}}) {
    EXPECT_EQ(updateNumIters(4, 1500, 0.995f, ratio), bound);
  }
}

ORX_TEST_COLUMNS(Evaluations, ListInliersInOrder) {
  const auto check = [](auto evaluate, const auto& model) {
    Scene scene(model, 10);
    std::vector<uint16_t> inliers(10);
    uint32_t count;
    EXPECT_EQ(evaluate(&scene.corrs, model.data(), inliers.data(), &count, 0.01f), 0);
    // The limit of 0.01 applies to the squared distance: 0.11 gives 0.0121 and is out, 0.09 gives
    // 0.0081 and stays in. A NaN target is out as well. The inliers come in list order, here
    // backwards, and the return value turns from 0 to -1 once a point is missing.
    scene.to[2 * 7] += 0.11f;
    scene.to[2 * 4 + 1] += 0.09f;
    scene.to[2 * 1] = NAN;
    EXPECT_EQ(evaluate(&scene.corrs, model.data(), inliers.data(), &count, 0.01f), -1);
    inliers.resize(count);
    EXPECT_EQ(inliers, (std::vector<uint16_t>{9, 8, 6, 5, 4, 3, 2, 0}));
  };
  check(orxGeomAffineEvaluatef32, kAffine);
  check(orxGeomHomographyEvaluatef32, kHomography);
  check(orxGeomPoseEvaluatef32, kPose);
}

ORX_TEST_COLUMNS(Pose, RefinementConvergesDespiteAnOutlier) {
  Scene scene(kPose, 31);
  scene.to[8] += 3;
  PoseMatrix pose = kRoughPose;
  float projected[62], errors[62], inverseDepths[31], squares[31];
  // The evaluation must run first in each step, since the optimisation reads the four arrays that
  // it fills and then updates the pose in place.
  const auto step = [&] {
    orxGeomPoseEvaluateErrorf32(&scene.corrs, pose.data(), projected, errors, inverseDepths, squares);
    return orxGeomPoseOptimizeGNf32(projected, errors, inverseDepths, squares, 31, pose.data());
  };
  for (int i = 0; i < 8; ++i) step();
  EXPECT_LT(distance(pose, kPose), 1e-4);
  scene.to[8] = NAN;
  EXPECT_EQ(step(), 1);

  EXPECT_LT(orxGeomPoseRefineGNf32(Scene(kPose, 9).record(), 0, 20, kRoughPose.data(), pose.data(), 0), 1e-5);
  EXPECT_LT(distance(pose, kPose), 1e-4);
  // Nine correspondences were enough above, while five are refused with -1.
  EXPECT_EQ(orxGeomPoseRefineGNf32(Scene(kPose, 5).record(), 0, 20, kRoughPose.data(), pose.data(), 0), -1);
}

ORX_TEST_COLUMNS(Pose, ThreePointsIncludeTheTruePoseUnlessCollinear) {
  Scene scene(kPose, 42, 2);
  // Room for four candidate poses of 12 floats, as three points can have up to four solutions.
  float poses[48];
  uint32_t count;
  Floats misses;
  for (int first = 0; first < 40; ++first) {
    // As few correspondences as the estimate reads.
    const orxCorrespondences triple = {&scene.from[3 * first], &scene.to[2 * first], 3, 2, 3, scene.list.data(), 3};
    orxGeom3PointPoseEstimatef32(&triple, poses, &count);
    // Stays infinite if no pose is returned, so an empty answer counts as a miss. The reference is
    // safe to hold because the vector grows only in the next round.
    float& nearest = misses.emplace_back(INFINITY);
    for (uint32_t i = 0; i < count; ++i) nearest = std::min(nearest, distance(poses + 12 * i, kPose));
  }
  // Near a double root single precision does not suffice, so some triples are allowed to miss.
  std::ranges::sort(misses);
  // Of the 40 sorted misses, at least 21 must be below 1e-3 and at least 33 below 2e-2, which
  // leaves seven triples free to fail.
  EXPECT_LT(misses[20], 1e-3) << testing::PrintToString(misses);
  EXPECT_LT(misses[32], 2e-2);

  // Off the axes, the two rounded directions along a line need not be parallel.
  for (float y = 0; y < 9; ++y) {
    for (float far : {3, 5, 7, -3}) {
      std::ranges::copy(Floats{0, 0, 0, 1, y, 3 * y, far, far * y, far * 3 * y}, scene.from.begin());
      // Dividing by 64 is exact in binary, so the source points stay exactly on their line.
      for (int i = 0; i < 9; ++i) scene.from[i] /= 64;
      for (int i = 0; i < 3; ++i) project(kPose, &scene.from[3 * i], &scene.to[2 * i]);
      scene.to[2] += 1e-3f;  // Noise takes the image points off their line.
      orxGeom3PointPoseEstimatef32(&scene.corrs, poses, &count);
      EXPECT_EQ(count, 0u) << y << ' ' << far;
    }
  }
}

TEST(Pose, QuarticRoots) {
  // The leading coefficient 1 is implied, and the others follow from x^3 down to the constant. x^4
  // - 5x^2 + 4 is (x^2 - 1)(x^2 - 4), the third case is (x - 1)(x - 2)(x^2 + 1) with only two real
  // roots, and the last has none.
  const std::pair<Floats, Floats> cases[] = {{{0, -5, 0, 4}, {-2, -1, 1, 2}},
                                             {{-13, 53, -83, 42}, {1, 2, 3, 7}},
                                             {{-3, 3, -3, 2}, {1, 2}},
                                             {{0, 3, 1, 9}, {}}};
  for (const auto& [c, expected] : cases) {
    Floats roots(4);
    roots.resize(find_quartic_real_roots(roots.data(), c[0], c[1], c[2], c[3]));
    std::ranges::sort(roots);
    ASSERT_EQ(roots.size(), expected.size());
    EXPECT_LT(distance(roots, expected), 1e-3);
  }
}

ORX_TEST_COLUMNS(Lens, ProjectsByTheFormulaAndUndistortsInPlace) {
  const Scene scene(kPose, 7);
  Floats camera(14), device(14), expected;
  uint32_t inFront[7];
  // The strides 12 and 8 are in bytes here, unlike those of a correspondence record. camera
  // receives the plain projection, which is what scene.to holds, and device the distorted pixels.
  orxGeomProjectPoint3xNf32(kPose.data(), kCalibration.data(), scene.from.data(), 12, 7, camera.data(), device.data(),
                            8, inFront);
  const auto [fx, fy, cx, cy, k1, k2, p1, p2] = kCalibration;
  for (int i = 0; i < 14; i += 2) {
    const float x = scene.to[i], y = scene.to[i + 1], r2 = x * x + y * y, radial = 1 + r2 * (k1 + k2 * r2);
    expected.push_back(cx + fx * (x * radial + 2 * p1 * x * y + p2 * (r2 + 2 * x * x)));
    expected.push_back(cy + fy * (y * radial + 2 * p2 * x * y + p1 * (r2 + 2 * y * y)));
  }
  EXPECT_LT(distance(camera, scene.to), 1e-6);
  EXPECT_LT(distance(device, expected), 1e-3);
  EXPECT_EQ(std::ranges::count(inFront, 1u), 7);

  const float inverse[] = {1 / fx, 1 / fy, cx, cy, k1, k2, p1, p2};
  // Source and destination are the same array, and the calibration starts with the reciprocals of
  // the focal lengths. Undoing the distortion must lead back to scene.to.
  orxGeomUndistortPoint2xNf32(inverse, device.data(), 8, 7, device.data(), 8);
  EXPECT_LT(distance(device, scene.to), 1e-4);
}

ORX_TEST_COLUMNS(Depth, IcpTerms) {
  const uint16_t depths[] = {0, 1500};
  const float pose[] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}, intrinsics[] = {1, 1, 0, 0, 1, 1};
  // Near, too far, without depth, NaN.
  const float points[] = {1, 0, 1, 0, 0.6f, 0.8f, 4, 0, 4, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1};
  Floats distances(4), residuals(4, 7), rows(24, 7);
  orxICPJacobianErrorSE3f32(depths, 2, 1, 0, points, 4, pose, intrinsics, distances.data(), residuals.data(),
                            rows.data(), 1);
  // The first point, (1, 0, 1), falls on pixel 1, whose 1500 mm give (1.5, 0, 1.5). The squared
  // distance is 0.25 + 0.25 = 0.5, and the normal (0, 0.6, 0.8) makes the residual 0.8 * 0.5 =
  // 0.4. The second point's 12.5 exceeds the limit of 1, so its residual and row are zero. The
  // last two get a distance of 2 and keep the preset 7.
  EXPECT_LT(distance(distances, Floats{0.5f, 12.5f, 2, 2}), 1e-5);
  EXPECT_LT(distance(residuals, Floats{0.4f, 0, 7, 7}), 1e-5);
  // A row holds the normal and then the cross product of point and normal: (1, 0, 1) x (0, 0.6,
  // 0.8) = (-0.6, -0.8, 0.6). The closing 7 shows that the third row was not written.
  EXPECT_LT(distance(rows, Floats{0, 0.6f, 0.8f, -0.6f, -0.8f, 0.6f, 0, 0, 0, 0, 0, 0, 7}), 1e-5);
}

ORX_TEST_COLUMNS(Depth, DisparityAndPointCloud) {
  const float disparity[] = {1, 2, 3, -500, 5}, pattern[] = {0, 1, 0, 0, 0}, decay[] = {2, 1}, coefficients[] = {1, 1};
  const uint8_t mask[] = {1, 2, 3, 4, 0};
  Floats out(15);
  orxUndistortDisparityConvertDepthf32(disparity, 5, 1, 0, mask, 0, pattern, 0, 1, decay, coefficients, out.data(), 0);
  // Without a pattern term, disparity d becomes 1 / (1 + d): 3 gives 0.25 and -500 gives -1/499.
  // Only the second pixel has a pattern value, which raises its divisor from 3 to 3.9713478. The
  // masked last pixel gives 0.
  EXPECT_LT(distance(out, Floats{0.5f, 1 / 3.9713478f, 0.25f, -1 / 499.0f, 0}), 1e-6);

  orxConvertDepthImageToPointCloudf32(disparity, 5, 1, 0, kIdentity.data(), out.data(), 0);
  // With the identity, pixel x at depth d becomes (x * d, 0, d), so the last is (4 * 5, 0, 5). A
  // negative depth is marked by -10000 in all three coordinates.
  EXPECT_EQ(out, (Floats{0, 0, 1, 2, 0, 2, 6, 0, 3, -10000, -10000, -10000, 20, 0, 5}));
}

ORX_TEST_COLUMNS(Depth, RegistrationKeepsTheNearestOfEachTargetPixel) {
  const Matrix3 halving = {0.5f, 0, 0, 0, 1, 0, 0, 0, 1};
  const float depth[] = {4, 2, 1, 2, 2, 2, NAN, 8, 0, 1}, still[3] = {};
  Floats out(10);
  orxRegisterDepthImagef32(depth, 10, 1, 0, kIdentity.data(), halving.data(), kIdentity.data(), still, out.data(), 0);
  // Pixels 2k and 2k + 1 share target k, and the result stays at the source position. Depth 2
  // beats 4 in the first pair, and the first of two equal depths wins in the third. NaN and 0 lose
  // to a valid partner, and losers become -10000.
  EXPECT_EQ(out, (Floats{-10000, 2, 1, -10000, 2, -10000, -10000, 8, -10000, 1}));
}

ORX_TEST_COLUMNS(Depth, FusionAveragesAndSkips) {
  // Voxel (i, j, k) sees pixel (i, j) from a depth of 1 + k / 4, along the axis. Only row 0 exists.
  const orxDepthFusionRecord record = {0, 0.5f, {0, 0, 1}, {1e-4f, 0, 0}, {0, 1e-4f, 0}, {0, 0, 0.25f}, 0};
  const float depth[] = {1.25f, 1.25f, 1.25f, 9, 0, NAN, 0.4f}, intrinsics[] = {1e4f, 1e4f, 0.5f, 0.5f};
  // Voxels are pairs of value and weight, and 1458 is 2 * 9 * 9 * 9, so a layer takes 81 pairs
  // although the block is 8 wide.
  std::vector<int16_t> voxels = {77, 0, 1000, 3, 0, 3000};
  voxels.resize(1458);
  orxDepthFusion8x8x8xNs16(&record, voxels.data(), 1, 0, depth, 7, 1, 0, intrinsics, 3);
  const int half = 16429;  // 0.5 * 1.002838 * 32766
  // Depth 1.25 is 0.25 in front of a voxel at 1, half the truncation distance of 0.5. The second
  // voxel averages (3 * 1000 + half) / 4 and stays at the greatest weight, 3. An old weight of
  // 3000 counts as 127, hence the divisor 128. Depth 9 is cut to the full 32766. Depths 0 and NaN
  // change nothing, nor does 0.4, which lies 0.6 behind.
  std::vector<int16_t> expected = {half, 1, (half + 3000) / 4, 3, half / 128, 127, 32766, 1};
  expected.resize(2 * 81);
  EXPECT_EQ(std::vector(voxels.begin(), voxels.begin() + 2 * 81), expected);
  // The layer k = 2 lies at depth 1.5, 0.25 behind the surface, so the value is negative. The
  // unary plus turns the elements into int to match the other pair.
  EXPECT_EQ(std::pair(+voxels[2 * 162], +voxels[2 * 162 + 1]), std::pair(-half, 1));
}

TEST(GeometryEntries, Refusals) {
  float* p = fakePointer<float>();
  uint16_t list[9] = {};
  const orxCorrespondences good = {p, p, 2, 2, 9, list, 9}, noList = {p, p, 2, 2, 9, nullptr, 9};
  const orxCorrespondences narrow = {p, p, 1, 2, 9, list, 9}, empty = {p, p, 2, 2, 0, list, 9};
  const orxCorrespondences* const withoutList = &noList;
  expectRefusals({
      {ORX_CALL(GeomAffineFitf32, withoutList, p), "corrs && affine"},
      {ORX_CALL(GeomDistortPoint2xNf32, p, p, 8, 2, p, 4), "cameraCalibration && xyDevice && xyCamera"},
  });
  EXPECT_EQ(orxGeomAffineEvaluatef32(&noList, p, list, fakePointer<uint32_t>(), 1), -1);
  EXPECT_EQ(orxGeomHomographyEvaluatef32(&good, p, list, fakePointer<uint32_t>(), -1), -1);
  // A stride of 7 bytes is too short for four 16-bit depths, and 47 for four points of 12 bytes.
  // In 32 bits 0x40000001 * 4 wraps to 4, so the width must be checked before it is multiplied.
  // The weight 128 is just past the largest, 127.
  for (orxStatus status : {orxGeomHomographyRobustFitf32(&noList, p, 1), orxGeomHomographyRobustFitf32(&narrow, p, 1),
                           orxGeomHomographyRobustFitf32(&empty, p, 1), orxGeomHomographyRobustFitf32(&good, p, NAN),
                           orxICPJacobianErrorSE3f32(list, 4, 4, 7, p, 1, p, p, p, p, p, 1),
                           orxRegisterDepthImagef32(p, 0x40000001, 1, 0, p, p, p, p, p, 0),
                           orxConvertDepthImageToPointCloudf32(p, 4, 4, 0, p, p, 47),
                           orxDepthFusion8x8x8xNs16(fakePointer<orxDepthFusionRecord>(), fakePointer<int16_t>(), 1, 0,
                                                    p, 4, 4, 0, p, 128)}) {
    EXPECT_EQ(status, ORVIX_BAD_ARGUMENT);
  }
}

// Every entry that is given a list refuses one that names a correspondence past the last, and takes the last.
TEST(GeometryEntries, ListsNameCorrespondences) {
  float* p = fakePointer<float>();
  uint16_t* inliers = fakePointer<uint16_t>();
  uint32_t* count = fakePointer<uint32_t>();
  const auto refusalsOf = [&](const orxCorrespondences* corrs) {
    const std::string text = "corrs->indices[k] < corrs->numCorrespondences for every k < corrs->numIndices";
    const int16_t once = 1;
    return std::vector<Refusal>{
        {ORX_CALL(GeomAffineFitf32, corrs, p), text},
        {ORX_CALL(GeomAffineEvaluatef32, corrs, p, inliers, count, 1), {}, ORVIX_BAD_ARGUMENT, -1},
        {ORX_CALL(GeomHomographyFitf32, corrs, p), text},
        {ORX_CALL(GeomHomographyFitf32_v2, corrs, p, 0)},
        {ORX_CALL(GeomHomographyFitf32_v2, corrs, p, 1)},
        {ORX_CALL(GeomHomographyEvaluatef32, corrs, p, inliers, count, 1), {}, ORVIX_BAD_ARGUMENT, -1},
        {ORX_CALL(GeomHomographyEvaluatef32_v2, corrs, p, inliers, p, count, 1), {}, ORVIX_BAD_ARGUMENT, -1},
        {ORX_CALL(GeomHomographyRobustFitf32, corrs, p, 1)},
        {ORX_CALL(GeomHomographyRobustFitf32_v2, corrs, p, 1, 1)},
        {ORX_CALL(GeomPoseEvaluateErrorf32, corrs, p, p, p, p, p)},
        {ORX_CALL(GeomPoseRefineGNf32, corrs, once, once, p, p, 0)},
        {ORX_CALL(GeomPoseEvaluatef32, corrs, p, inliers, count, 1), {}, ORVIX_BAD_ARGUMENT, -1},
    };
  };
  // The wrong index stands once at position 5 and once at the front, and is once exactly the
  // count, 1024, and once the largest 16-bit value. 1023 is the highest that is allowed.
  const uint16_t pastTheEnd[] = {0, 1, 2, 3, 4, 1024, 6}, farOff[] = {65535, 1, 2, 3, 4, 5, 6};
  const uint16_t last[] = {1023, 1, 2, 3, 4, 5, 6};
  const orxCorrespondences bad[] = {{p, p, 3, 2, 1024, pastTheEnd, 7}, {p, p, 3, 2, 1024, farOff, 7}};
  for (const orxCorrespondences& corrs : bad) expectRefusals(refusalsOf(&corrs));
  const orxCorrespondences good = {p, p, 3, 2, 1024, last, 7};
  for (const Refusal& accepted : refusalsOf(&good)) EXPECT_TRUE(isAccepted(accepted.call)) << accepted.call.entry;

  // The double-precision fit is exported for callers that bypass the entry points, so it checks the list too.
  LogCapture log;
  // The function reports nothing to its caller, so the single log message and the untouched sevens
  // are the evidence of the refusal.
  float homography[9] = {7, 7, 7, 7, 7, 7, 7, 7, 7};
  orxGeomHomographyFitDPf32C(&bad[0], homography);
  EXPECT_EQ(log.take().size(), 1u);
  EXPECT_TRUE(std::ranges::all_of(homography, [](float h) { return h == 7; }));

  // The three-point estimate reads correspondences 0 to 2 of the record, and no list.
  const orxCorrespondences two = {p, p, 3, 2, 2, farOff, 3}, three = {p, p, 3, 2, 3, farOff, 3};
  expectRefusals({{ORX_CALL(Geom3PointPoseEstimatef32, &two, p, count), "corrs->numCorrespondences >= 3"}});
  EXPECT_TRUE(isAccepted(ORX_CALL(Geom3PointPoseEstimatef32, &three, p, count)));
}

TEST(GeometryEntries, ColumnRules) {
  float *p = fakePointer<float>(), *half = fakePointer<float>(8);
  const auto distort = [&](float* src, uint32_t stride, uint32_t n) {
    return ORX_CALL(GeomDistortPoint2xNf32, p, src, stride, n, p, 8);
  };
  // The next three rows each change one thing in the first: one point fewer than 1000 turns
  // kAlways into kIfWaived, a source pointer at offset 8 clears the flag, and a gap between the
  // 8-byte points does both.
  expectColumnRules({
      {distort(p, 8, 1000), kAlways, true},
      {distort(p, 8, 999), kIfWaived, true},
      {distort(half, 8, 1000), kAlways, false},
      {distort(p, 12, 1000), kIfWaived, false},
      {ORX_CALL(GeomProjectPoint3xNf32, p, p, half, 12, 100, p, p, 8, fakePointer<uint32_t>()), kAlways, false},
      {ORX_CALL(GetPerspectiveTransformf32, p, p, p), kIfWaived, true},
  });
}

}  // namespace
}  // namespace orx::test
