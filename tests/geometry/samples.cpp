/*
 * Describes one sample call for each geometry function: a body declares inputs and outputs on the
 * Sample, fills the inputs that need particular values, and hands the function and its arguments
 * to s.call. The first helpers make fixed inputs, attach rounding tolerances, and build
 * correspondence sets by projecting spread points through a model from scene.h, with chosen noise
 * and outliers. Functions with matching parameters share one body and differ in entry, model or
 * range. Tolerances, refusals and the outcome without scratch memory are declared before s.call.
 * Sizes and options come from between, size and pick, so one body stands for many cases.
 */
#include "catalogue/geometry.h"
#include "tests/geometry/scene.h"
#include "tests/support/sample.h"

namespace orx::test {
namespace {

// Declares an input of exactly kSize floats and overwrites it with the values. A named model lets
// the compiler deduce kSize; a braced list cannot, which is why such callers write given<8>(...)
// or the like.
template <size_t kSize>
Buffer<float> given(Sample& s, const std::array<float, kSize>& values) {
  const auto buffer = s.input<float>(kSize);
  std::copy(values.begin(), values.end(), buffer.data);
  return buffer;
}

// Only the first figure of the tolerance varies between callers; the second stays 1e-4, so an
// error of 0 leaves that one alone in force. Buffers that are not plain one-dimensional outputs,
// such as in-out or strided ones, come here directly instead of through result.
Buffer<float> rounded(Buffer<float> buffer, double error = 1e-3) {
  return buffer.tolerate({error, 1e-4}, "sums are grouped differently, and reciprocals are refined estimates");
}
Buffer<float> result(Sample& s, size_t count, double error = 1e-3) { return rounded(s.output<float>(count), error); }

// How many correspondences a sample has, and whether the call is given the list, whose entries then select them.
enum class List { kGiven, kUnread };
// Callers override single fields with designated initializers. The default least of 4 suits the
// homography fits: eight unknowns need four correspondences of two equations each. Functions that
// merely evaluate a model go down to 1.
struct SetShape {
  uint32_t least = 4, most = 40, typical = 200;
  List list = List::kGiven;
};

// Points that follow the model to within `noise`; with `outliers`, every seventh is far off. The list runs backwards.
template <size_t kSize>
orxCorrespondences matches(Sample& s, const std::array<float, kSize>& model, float noise, bool outliers,
                           SetShape shape = {}) {
  // A 3 x 3 model has 9 values and takes 9 / 3 - 1 = 2 coordinates; a 3 x 4 pose has 12 and takes
  // 3.
  constexpr uint32_t kDimensions = kSize / 3 - 1;
  // Must be at least 1 for a given list: n - 1 bounds the choice of k below and would wrap at an
  // unsigned 0.
  const uint32_t n = s.between<uint32_t>(shape.least, shape.most, shape.typical);
  // Both packed and padded points occur: 2 or 3 floats apart for a matrix, 3 or 4 for a pose, and
  // 2 or 5 for the targets. The loop below writes the coordinates and leaves the padding as the
  // input came, so code that ignores a stride picks up wrong values.
  const uint32_t fromStride = kDimensions + s.pick({0, 1}), toStride = s.pick({2, 5});
  // Each array spans numCorrespondences strides, which is what a copy of the set transfers.
  const auto from = s.input<float>(n * fromStride), to = s.input<float>(n * toStride);
  const auto indices = s.input<uint16_t>(n);
  for (uint32_t i = 0; i < n; ++i) {
    // spreadPoint gives three coordinates; for a 3 x 3 model the third is dropped.
    std::copy_n(spreadPoint(i, s.random()).begin(), kDimensions, from + i * fromStride);
    project(model, from + i * fromStride, to + i * toStride);
    // Only one coordinate moves, x for even i and y for odd. With outliers, point 6 is 2 off in x
    // and point 13 is 2 off in y, while sets of fewer than seven points have none. The conditional
    // binds last, so the other points get noise in both modes.
    to[i * toStride + i % 2] += outliers && i % 7 == 6 ? 2 : s.random().between(-noise, noise);
    indices[i] = n - 1 - i;
  }
  if (shape.list == List::kGiven) {
    // The first entry names the last correspondence already.
    const uint32_t k = s.between<uint32_t>(0, n - 1, 0);
    // A single entry goes through position, with 1 and n as its bounds. Sets marked kUnread skip
    // this and keep the plain reversed list, a permutation that names each correspondence once.
    indices[k] = s.position(indices[k], 1, n);
  }
  // The struct carries bare pointers while the buffer handles end here, so the memory has to
  // belong to the sample. The last n is numIndices, from which callers size their per-entry
  // outputs.
  return {from, to, fromStride, toStride, n, indices, n};
}

// One body serves all three evaluators, so their signatures must equal that of the pose version.
// The set is made from the same model that is evaluated. The inlier output has room for every list
// entry, the most that can qualify.
template <size_t kSize>
void evaluationSample(Sample& s, decltype(orxGeomPoseEvaluatef32) entry, const std::array<float, kSize>& model) {
  const orxCorrespondences corrs = matches(s, model, 0.01f, s.pick({true, false}), {.least = 1});
  const auto matrix = given(s, model);
  const auto inliers = s.output<uint16_t>(corrs.numIndices);
  s.refusesWith(-1);
  s.call(entry, &corrs, matrix, inliers, s.output<uint32_t>(1), 0.01f);
}

ORX_SAMPLE(GeomAffineEvaluatef32) { evaluationSample(s, orxGeomAffineEvaluatef32, kAffine); }
ORX_SAMPLE(GeomHomographyEvaluatef32) { evaluationSample(s, orxGeomHomographyEvaluatef32, kHomography); }
ORX_SAMPLE(GeomPoseEvaluatef32) { evaluationSample(s, orxGeomPoseEvaluatef32, kPose); }

// Needs its own body because an array of errors, one per list entry, stands between the inliers
// and their count. That array has a much tighter tolerance than the default, 1e-7 instead of 1e-3.
ORX_SAMPLE(GeomHomographyEvaluatef32_v2) {
  const orxCorrespondences corrs = matches(s, kHomography, 0.01f, true, {.least = 1});
  const auto matrix = given(s, kHomography), errors = result(s, corrs.numIndices, 1e-7);
  const auto inliers = s.output<uint16_t>(corrs.numIndices);
  s.refusesWith(-1);
  s.call(orxGeomHomographyEvaluatef32_v2, &corrs, matrix, inliers, errors, s.output<uint32_t>(1), 0.01f);
}

// The extra arguments follow the nine-float result in the order given, which lets fits with and
// without options share this body. The points come from kHomography even for the affine fit, and
// nothing here compares the fitted matrix with that model.
template <class Entry, class... Extra>
void fitSample(Sample& s, Entry entry, bool outliers, Extra... extra) {
  const orxCorrespondences corrs = matches(s, kHomography, 0.001f, outliers);
  s.call(entry, &corrs, result(s, 9), extra...);
}

ORX_SAMPLE(GeomAffineFitf32) { fitSample(s, orxGeomAffineFitf32, false); }
ORX_SAMPLE(GeomHomographyFitf32) { fitSample(s, orxGeomHomographyFitf32, false); }

ORX_SAMPLE(GeomHomographyFitf32_v2) {
  // Declares how the call may end when it gets no scratch memory: with this status, and with
  // output contents that nobody may rely on. Samples that say kUntouched demand more, namely that
  // the output is left as it was.
  s.withoutScratch(WithoutScratch::kUnspecified, {ORVIX_NO_MEMORY});
  // The literals are unsigned so that the deduced argument type is unsigned too.
  fitSample(s, orxGeomHomographyFitf32_v2, false, s.pick({1u, 0u}));
}

ORX_SAMPLE(GeomHomographyRobustFitf32) {
  s.withoutScratch(WithoutScratch::kUntouched, {ORVIX_NO_MEMORY});
  fitSample(s, orxGeomHomographyRobustFitf32, true, 0.05f);
}

ORX_SAMPLE(GeomHomographyRobustFitf32_v2) {
  s.withoutScratch(WithoutScratch::kUnspecified, {ORVIX_NO_MEMORY});
  fitSample(s, orxGeomHomographyRobustFitf32_v2, true, s.pick({1u, 0u}), 0.05f);
}

ORX_SAMPLE(InvertAffineTransformf32) {
  const auto affine = s.input<float>(9);  // A whole transform, although only six are read.
  s.call(orxInvertAffineTransformf32, affine, s.output<float>(9));
}

ORX_SAMPLE(GetPerspectiveTransformf32) {
  // The corners of the unit square, each coordinate moved by at most 0.1 by the loop below. The
  // sides at a corner then keep a cross product of at least 0.8 x 0.8 - 0.2 x 0.2 = 0.6, so the
  // target stays convex and a transform exists.
  const auto from = given<8>(s, {0, 0, 1, 0, 1, 1, 0, 1}), to = s.input<float>(8).within(-0.1, 0.1);
  for (int i = 0; i < 8; ++i) to[i] += from[i];
  s.withoutScratch(WithoutScratch::kUntouched);
  s.call(orxGetPerspectiveTransformf32, from, to, result(s, 9));
}

// ---- Pose ----

ORX_SAMPLE(GeomPoseEvaluateErrorf32) {
  const orxCorrespondences corrs = matches(s, kPose, 0.01f, true, {.least = 1});
  const uint32_t n = corrs.numIndices;
  const auto pose = given(s, kPose), projected = result(s, 2 * n, 1e-6), errors = result(s, 2 * n, 1e-6);
  const auto inverseDepths = result(s, n, 1e-6), squares = result(s, n, 1e-6);
  // The function returns a floating-point value, which needs a tolerance of its own beside those
  // of the four output arrays.
  s.tolerateResult({1e-5}, "reciprocals are refined estimates");
  s.refusesWith(-1);
  s.call(orxGeomPoseEvaluateErrorf32, &corrs, pose, projected, errors, inverseDepths, squares);
}

// Runs one update from kRoughPose. The reference evaluation first fills the four arrays at that
// pose, and the pose buffer then receives the same values, because a step makes sense only for
// errors measured at its starting pose. The list serves that preparation alone and is never passed
// to the entry, hence kUnread.
void stepSample(Sample& s, decltype(orxGeomPoseUpdatef32) entry) {
  const orxCorrespondences corrs = matches(s, kPose, 0.01f, true, {.least = 12, .list = List::kUnread});
  const uint32_t n = corrs.numIndices;
  const auto projected = s.input<float>(2 * n), errors = s.input<float>(2 * n);
  const auto inverseDepths = s.input<float>(n), squares = s.input<float>(n), pose = rounded(s.inputOutput<float>(12));
  orxGeomPoseEvaluateErrorf32C(&corrs, kRoughPose.data(), projected, errors, inverseDepths, squares);
  std::ranges::copy(kRoughPose, pose.data);
  s.withoutScratch(WithoutScratch::kUntouched, {1});
  s.call(entry, projected, errors, inverseDepths, squares, n, pose);
}

ORX_SAMPLE(GeomPoseUpdatef32) { stepSample(s, orxGeomPoseUpdatef32); }
ORX_SAMPLE(GeomPoseOptimizeGNf32) { stepSample(s, orxGeomPoseOptimizeGNf32); }

ORX_SAMPLE(GeomPoseRefineGNf32) {
  const orxCorrespondences corrs = matches(s, kPose, 0.001f, false, {.least = 12});
  const auto start = given(s, kRoughPose), refined = result(s, 12);
  // The error is compared as an output, since a step without memory ends the call with any error. A refusal
  // leaves it unwritten.
  const auto refine = +[](const orxCorrespondences* points, const float* from, float* to, float* error) {
    // The leading + on the lambda turns it into a plain function pointer, which s.call can take
    // like any entry. The numeric arguments are fixed and not varied.
    const float found = orxGeomPoseRefineGNf32(points, 1, 3, from, to, 0);
    // A negative error is the function's refusal; it becomes the status -1 that is declared below.
    if (found < 0) return -1;
    if (error) *error = found;
    return 0;
  };
  // Without memory the wrapper may report either status: 0 when the function still returned some
  // error, -1 when that was negative.
  s.withoutScratch(WithoutScratch::kUnspecified, {0, -1});
  s.refusesWith(-1);
  s.call(refine, &corrs, start, refined, result(s, 1));
}

ORX_SAMPLE(Geom3PointPoseEstimatef32) {
  // Exactly the correspondences that it reads, so that the last ends at the guard.
  orxCorrespondences corrs = matches(s, kPose, 0, false, {.least = 3, .most = 3, .typical = 3, .list = List::kUnread});
  // Replaces the count alone; the arrays still hold three correspondences.
  corrs.numCorrespondences = s.holding(corrs.numCorrespondences, 3);
  // Room for four poses of twelve floats, the most solutions that three points can have.
  const auto poses = result(s, 48);
  s.call(orxGeom3PointPoseEstimatef32, &corrs, poses, s.output<uint32_t>(1));
}

// ---- Lens ----

// What undistortion takes: reciprocal focal lengths.
constexpr std::array<float, 8> kInverseCalibration = {0.002f, 0.0021f, 20, -30, -0.1f, 0.02f, 0.003f, -0.002f};

// The reach fits the units of the input. Distortion takes coordinates of about 1; undistortion
// takes pixels, where 300 x 0.002 = 0.6 brings them to a similar size.
void pointSample(Sample& s, decltype(orxGeomDistortPoint2x1f32) entry, const std::array<float, 8>& lens, double reach) {
  const auto calibration = given(s, lens), src = s.input<float>(2).within(-reach, reach);
  s.call(entry, calibration, src, result(s, 2));
}

void pointsSample(Sample& s, decltype(orxGeomDistortPoint2xNf32) entry, const std::array<float, 8>& lens,
                  double reach) {
  // The typical count may lie outside the range: 1 to 23 covers short sets and leftovers of a
  // vector loop, 1000 a long run.
  const uint32_t n = s.between<uint32_t>(1, 23, 1000);
  const auto calibration = given(s, lens), src = s.input<float>(2, n).within(-reach, reach);
  const auto dst = rounded(s.output<float>(2, n), 2e-4);
  s.call(entry, calibration, src, src.stride, n, dst, dst.stride);
}

ORX_SAMPLE(GeomDistortPoint2x1f32) { pointSample(s, orxGeomDistortPoint2x1f32, kCalibration, 1); }
ORX_SAMPLE(GeomUndistortPoint2x1f32) { pointSample(s, orxGeomUndistortPoint2x1f32, kInverseCalibration, 300); }
ORX_SAMPLE(GeomDistortPoint2xNf32) { pointsSample(s, orxGeomDistortPoint2xNf32, kCalibration, 1); }
ORX_SAMPLE(GeomUndistortPoint2xNf32) { pointsSample(s, orxGeomUndistortPoint2xNf32, kInverseCalibration, 300); }

ORX_SAMPLE(GeomProjectPoint3x1f32) {
  const auto pose = given(s, kPose), calibration = given(s, kCalibration), xyz = s.input<float>(3).within(-1, 1);
  const auto camera = result(s, 2), device = result(s, 2);
  s.call(orxGeomProjectPoint3x1f32, pose, calibration, xyz, camera, device);
}

ORX_SAMPLE(GeomProjectPoint3xNf32) {
  const uint32_t n = s.between<uint32_t>(1, 23, 1000);
  const auto pose = given(s, kRoughPose), calibration = given(s, kCalibration),
             xyz = s.input<float>(3, n).within(-1, 1);
  // The third row of kRoughPose is 0, 0, 1, 4.2, so depth is z + 4.2 whatever x and y are. The
  // three choices give depths of 4.2, exactly 0 and -4.8. With kPose, x and y would shift the
  // depth as well.
  xyz.view()(2, n / 2) = s.pick({0.0f, -kRoughPose[11], -9.0f});  // In front, at depth 0, behind.
  // The call takes a single stride for both outputs, so the second buffer must adopt that of the
  // first.
  const auto camera = rounded(s.output<float>(2, n)),
             device = rounded(s.output<float>(2, n, {.stride = camera.stride}));
  s.call(orxGeomProjectPoint3xNf32, pose, calibration, xyz, xyz.stride, n, camera, device, camera.stride,
         s.output<uint32_t>(n));
}

// ---- Depth images ----

ORX_SAMPLE(ICPJacobianErrorSE3f32) {
  const uint32_t width = s.between<uint32_t>(1, 40, 40), height = s.between<uint32_t>(1, 40, 40),
                 n = s.between<uint32_t>(1, 30, 1000);
  const auto depths = s.input<uint16_t>(width, height).within(s.pick({3000, 0}), 5000);
  const auto points = s.input<float>(6 * n).within(-1, 1), pose = given(s, kPose);
  const auto intrinsics = given<6>(s, {32, 32, 12, 12, 1 / 32.0f, 1 / 32.0f});
  // Each point yields one distance, one residual and a row of six values.
  const auto distances = result(s, n), residuals = result(s, n), rows = result(s, 6 * n);
  s.call(orxICPJacobianErrorSE3f32, depths, width, height, depths.stride, points, n, pose, intrinsics, distances,
         residuals, rows, 2.0f);
}

ORX_SAMPLE(UndistortDisparityConvertDepthf32) {
  const auto [width, height] = s.size();
  const auto disparity = s.input<float>(width, height).within(300, 900),
             pattern = s.input<float>(width, height).within(-5, 5);
  // A lower bound of 1 gives a mask without zeros; a bound of 0 lets them in.
  const auto mask = s.input<uint8_t>(width, height).within(s.pick({1, 0}), 3);
  const auto decay = given<2>(s, {2, 0.003f}), coefficients = given<2>(s, {-0.003f, 3.3f});
  const auto dst = rounded(s.output<float>(width, height), 0);
  s.call(orxUndistortDisparityConvertDepthf32, disparity, width, height, disparity.stride, mask, mask.stride, pattern,
         pattern.stride, s.pick({1, 0}), decay, coefficients, dst, dst.stride);
}

// Undoes the projection used below: pixel x = 30 gives 0.01 x 30 - 0.1 = 0.2, and 100 x 0.2 + 10 =
// 30 again.
constexpr Matrix3 kPixelToRay = {0.01f, 0, -0.1f, 0, 0.01f, -0.05f, 0, 0, 1};

ORX_SAMPLE(RegisterDepthImagef32) {
  const auto [width, height] = s.size();
  // The bound of -1 admits zero and negative depths, which have no valid projection. The output
  // has no tolerance, unlike the fits above.
  const auto depth = s.input<float>(width, height).within(s.pick({1, -1}), 4), dst = s.output<float>(width, height);
  const auto rays = given(s, kPixelToRay), projection = given<9>(s, {100, 0, 10, 0, 100, 5, 0, 0, 1});
  const auto rotation = given<9>(s, {1, 0.01f, 0, -0.01f, 1, 0, 0, 0, 1}),
             translation = s.input<float>(3).within(-0.1, 0.1);
  s.withoutScratch(WithoutScratch::kUntouched, {ORVIX_NO_MEMORY});
  s.call(orxRegisterDepthImagef32, depth, width, height, depth.stride, rays, projection, rotation, translation, dst,
         dst.stride);
}

ORX_SAMPLE(ConvertDepthImageToPointCloudf32) {
  const auto [width, height] = s.size();
  const auto depth = s.input<float>(width, height).within(-1, 4), rays = given(s, kPixelToRay);
  const auto cloud = s.output<float>(width, height, {.channels = 3});
  s.call(orxConvertDepthImageToPointCloudf32, depth, width, height, depth.stride, rays, cloud, cloud.stride);
}

ORX_SAMPLE(DepthFusion8x8x8xNs16) {
  const uint32_t width = s.between<uint32_t>(1, 40, 40), height = s.between<uint32_t>(1, 40, 40);
  const auto depth = s.input<float>(width, height).within(1, 1.4), intrinsics = given<4>(s, {50, 50, 10.3f, 9.7f});
  // One pixel lies outside the range of 1 to 1.4, so a depth of zero occurs in each case.
  depth[0] = 0;
  // Two rows, one for each record below; the count of 2 in the call must agree with both.
  const auto voxels = s.inputOutput<int16_t>(1458, 2).within(-9, 140);
  voxels.tolerate({1, 0, 0.002}, "coordinates round differently, which may select the next pixel");
  const orxDepthFusionRecord records[] = {
      {1, 0.2f, {-0.3f, -0.2f, 1}, {0.05f, 0, 0.003f}, {0, 0.05f, 0.002f}, {0.001f, 0, 0.05f}, 1},
      {0, 0.3f, {0, 0.1f, 1.1f}, {0.03f, 0, 0}, {0, 0.03f, 0}, {0, 0, 0.03f}, 0}};
  s.call(orxDepthFusion8x8x8xNs16, records, voxels, 2, voxels.stride, depth, width, height, depth.stride, intrinsics,
         s.pick({100, 127, 0}));
}

}  // namespace
}  // namespace orx::test
