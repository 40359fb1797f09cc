
/*
 * Tracks points from one image to another with the Lucas-Kanade method, from the coarsest pyramid
 * level to the full image. At each level Tracker::learn samples the window around a feature in the
 * first image and takes its gradients, then Tracker::find shifts an estimate until the second
 * image matches. Both work in one scratch allocation, so find is valid only after a successful
 * learn for the same feature. The results array carries the estimates between levels, and a
 * feature that fails is left out of the finer ones.
 */
#include "catalogue/tracking.h"
#include "cpu/features/sub_pixel_window.h"
#include "cpu/pyramid/levels.h"
#include "cpu/tracking/flow_gradients.h"
#include "support/scratch.h"

namespace orx {
namespace {

enum FeatureStatus : int32_t { kTracked = 1, kTooFlat = -2, kOutside = -4 };

struct Position {
  float x;
  float y;
};

struct StopRule {
  float squaredStep;
  int32_t iterations;

  // Mode 0 fixes the step limit at 0.03 pixels, whose square is 0.0009, and mode 1 fixes the
  // iterations at 30; other modes take both from the caller. Epsilon is compared with the squared
  // step, so 0.01 stops at steps shorter than 0.1 pixels.
  StopRule(int32_t mode, int32_t maxIterations, float epsilon)
      : squaredStep(mode == 0 ? 0.0009f : std::clamp(epsilon, 0.0f, 10.0f)),
        iterations(mode == 1 ? 30 : std::clamp(maxIterations, 1, 100)) {}
};

// The cells of a window that are in use, along one axis.
struct Cells {
  Index begin;
  Index end;

  // Negative when clipping has pushed begin past end, which is why Window::empty tests for <= 0.
  Index count() const { return end - begin; }
  bool operator==(const Cells&) const = default;

  // Those that also lie in an image of `size` pixels, for a window of 2 * half + 1 cells around `position`.
  Cells clipped(float position, Index half, Index size) const {
    // NaN or infinity yields no cells, and the feature ends up as kOutside instead of reaching the
    // integer conversion.
    if (!std::isfinite(position)) return {};
    // The pixel under cell 0. For position 3.4, half 5 and size 100 it is -2, so cells 0 to 11
    // shrink to 2 to 11, and cell 2 lies on pixel 0.
    const Index first = floorTo<int32_t>(position) - half;
    return {std::max(begin, -first), std::min(end, size - first)};
  }

  // Cells lie half a pixel before the positions they belong to.
  float centre(float position, Index half) const {
    // A full window gives position - 0.5. Cells 2 to 11 with half 5 give position + 0.5, as losing
    // two cells on the left moves the centre right by one.
    return position + 0.5f * static_cast<float>(begin + end - 2 * half - 2);
  }
};

struct Window {
  Cells columns;
  Cells rows;

  bool empty() const { return columns.count() <= 0 || rows.count() <= 0; }
  bool operator==(const Window&) const = default;
};

// Tracks one feature after the other, one level at a time.
class Tracker {
 public:
  Tracker(Index width, Index height, StopRule stop)
      : halfWidth_(width / 2),
        halfHeight_(height / 2),
        cells_(width * height),
        stop_(stop),
        memory_(static_cast<uint64_t>((width + 2) * (height + 2)) + 3 * static_cast<uint64_t>(cells_)) {}
  explicit operator bool() const { return static_cast<bool>(memory_); }

  // Takes the window around `feature` as the one to be found. False when all of it lies outside the image.
  bool learn(Image<const uint8_t> image, Position feature) {
    // Cells are numbered within the full window, so the same cell means the same offset from the
    // feature in both images.
    learned_ = clip({{0, 2 * halfWidth_ + 1}, {0, 2 * halfHeight_ + 1}}, image, feature);
    if (learned_.empty()) return false;
    // The margin of one cell supplies the neighbours that the 3x3 gradients need, so these cover
    // exactly the learned cells.
    sample(image, feature, learned_, 1, patch1());
    // patch2 serves as the row buffer here; find overwrites it before reading it. The smoothing
    // weights add up to 0.5 and the differences span two pixels, so a ramp of 1 per pixel gives a
    // gradient of 1 and steps come out in pixels.
    calcIxIy_32f_(patch1(), gradX(), gradY(), patch2(), learned_.columns.count() + 2, learned_.rows.count() + 2);
    return true;
  }

  // Moves `estimate` in place, by Gauss-Newton steps. It may have moved even when the result is
  // not kTracked.
  FeatureStatus find(Image<const uint8_t> image, Position& estimate) const {
    Window summed = {};  // The window to which the gradient sums belong.
    float xx = 0, xy = 0, yy = 0, inverse = 0;
    Position previous = {};
    for (int32_t k = 0; k < stop_.iterations; ++k) {
      // Clipping the learned window again leaves only cells that both images have.
      const Window window = clip(learned_, image, estimate);
      if (window.empty()) return kOutside;
      sample(image, estimate, window, 0, patch2());

      // The gradients belong to the first image and stay fixed, so their sums change only with the
      // set of cells. The first pass always computes them, since `summed` starts empty and
      // `window` is not.
      if (window != summed) {
        summed = window;
        xx = xy = yy = 0;
        forEachCell(window, [&](float gx, float gy, float) { xx += gx * gx, xy += gx * gy, yy += gy * gy; });
        const float determinant = xx * yy - xy * xy;
        // Without gradients in two directions the equations have no unique solution, and the
        // division below would blow up.
        if (determinant < 1e-7) return kTooFlat;
        inverse = 1 / determinant;
      }
      float bx = 0, by = 0;
      forEachCell(window, [&](float gx, float gy, float difference) { bx += difference * gx, by += difference * gy; });

      // Solves the 2x2 system by Cramer's rule. With xx = yy = 4, xy = 0, bx = 8 and by = 0, the
      // step is (32 / 16, 0) = (2, 0).
      const Position step = {inverse * (yy * bx - xy * by), inverse * (xx * by - xy * bx)};
      estimate = {estimate.x + step.x, estimate.y + step.y};
      if (step.x * step.x + step.y * step.y < stop_.squaredStep) break;
      // Two successive steps that cancel out, such as 0.1 and -0.1, would repeat until the limit;
      // taking back half of the last one lands midway. The first pass has no previous step to
      // compare.
      if (k > 0 && std::abs(previous.x + step.x) < 0.01 && std::abs(previous.y + step.y) < 0.01) {
        estimate = {estimate.x - step.x * 0.5f, estimate.y - step.y * 0.5f};  // It oscillates about the answer.
        break;
      }
      previous = step;
    }
    // Running out of iterations also counts as tracked.
    return kTracked;
  }

 private:
  float* gradX() const { return memory_.data(); }
  float* gradY() const { return gradX() + cells_; }
  float* patch2() const { return gradY() + cells_; }
  float* patch1() const { return patch2() + cells_; }  // With a margin of one cell.

  Window clip(const Window& window, Image<const uint8_t> image, Position at) const {
    return {window.columns.clipped(at.x, halfWidth_, image.width),
            window.rows.clipped(at.y, halfHeight_, image.height)};
  }

  // The margin grows both sides equally, so the centre stays the same.
  void sample(Image<const uint8_t> image, Position at, const Window& window, Index margin, float* out) const {
    getRectSubPix(image.data, image.width, image.height, image.stride, out, window.columns.count() + 2 * margin,
                  window.rows.count() + 2 * margin, window.columns.centre(at.x, halfWidth_),
                  window.rows.centre(at.y, halfHeight_));
  }

  // Calls visit(gx, gy, first image - second image) for the cells of a window within the learned one.
  void forEachCell(const Window& window, auto visit) const {
    // Gradients and patch1 are laid out for the learned window, so they are indexed from its first
    // cell; patch2 is packed for `window` and is simply read in order. If the learned columns are
    // 2 to 11 and the window begins at 4, pitch is 9 and left is 2.
    const Index pitch = learned_.columns.count(), left = window.columns.begin - learned_.columns.begin;
    const float* second = patch2();
    for (Index y = window.rows.begin - learned_.rows.begin; y < window.rows.end - learned_.rows.begin; ++y) {
      const float *gx = gradX() + y * pitch + left, *gy = gradY() + y * pitch + left;
      const float* first = patch1() + (y + 1) * (pitch + 2) + left + 1;
      for (Index x = 0; x < window.columns.count(); ++x) visit(gx[x], gy[x], first[x] - *second++);
    }
  }

  // cells_ must be declared before memory_, whose initializer reads it.
  Index halfWidth_, halfHeight_, cells_;
  StopRule stop_;
  Scratch<float> memory_;
  Window learned_ = {};
};

template <class Level>
orxStatus lkOpticalFlow(const uint8_t* src1, const uint8_t* src2, const Level* pyramid1, const Level* pyramid2,
                        int32_t levels, const float* features, const float* starts, float* results, int32_t* statuses,
                        Index count, int32_t windowWidth, int32_t windowHeight, StopRule stop) {
  // Done before the checks, so the results hold the starting points even when an error is
  // returned; memmove allows the two arrays to overlap.
  if (count > 0) std::memmove(results, starts, count * sizeof(Position));
  if (windowWidth < 5 || windowHeight < 5 || levels < 0) return ORVIX_BAD_ARGUMENT;
  if (count < 1) return ORVIX_SUCCESS;
  Tracker tracker(windowWidth, windowHeight, stop);
  if (!tracker) return ORVIX_NO_MEMORY;

  std::fill_n(statuses, count, kTracked);
  for (int32_t level = levels - 1; level >= 0; --level) {
    // The second image takes its size and stride from the first pyramid, so both pyramids must
    // have the same layout. At level 0 only the pixel pointers are replaced, so the first
    // pyramid's level 0 must still describe the image.
    Image<const uint8_t> first = pyramid::imageOf(pyramid1[level]), second = first;
    if (level == 0) first.data = src1;
    second.data = level == 0 ? src2 : pyramid::pixelsOf<const uint8_t>(pyramid2[level]);
    // The starts are in full-size pixels, so the coarsest level scales them down and each later
    // level doubles them. With three levels an x of 100 begins at 25, then about 50, then about
    // 100.
    const float scale = std::ldexp(1.0f, -level), growth = level == levels - 1 ? scale : 2;

    for (Index i = 0; i < count; ++i) {
      if (statuses[i] != kTracked) continue;
      // The features are read afresh at every level, after results were written, so with several
      // levels the two arrays must not overlap.
      if (!tracker.learn(first, {features[2 * i] * scale, features[2 * i + 1] * scale})) {
        statuses[i] = kOutside;
        continue;
      }
      Position estimate = {results[2 * i] * growth, results[2 * i + 1] * growth};
      statuses[i] = tracker.find(second, estimate);
      results[2 * i] = estimate.x;
      results[2 * i + 1] = estimate.y;
    }
  }
  return ORVIX_SUCCESS;
}

}  // namespace

void calcIxIy_32fC(const float* patch, float* gradX, float* gradY, float* rows, int32_t width, int32_t height) {
  tracking::patchGradients(patch, gradX, gradY, rows, width, height, tracking::kOneByOne);
}

void orxTrackLKOpticalFlowf32C(const uint8_t* src1, const uint8_t* src2, uint32_t, uint32_t,
                               const orxPyramidLevel* src1Pyr, const orxPyramidLevel* src2Pyr, const orxPyramidLevel*,
                               const orxPyramidLevel*, const float* featureXY, float* featureXY_out,
                               int32_t* featureStatus, int32_t nFeatures, int32_t windowWidth, int32_t windowHeight,
                               int32_t maxIterations, int32_t nPyramidLevels, int32_t, float, float, float) {
  // Mode 0 ignores the epsilon of 0, and the features serve as their own starting points. The
  // status is dropped, as this entry point returns nothing.
  lkOpticalFlow(src1, src2, src1Pyr, src2Pyr, nPyramidLevels, featureXY, featureXY, featureXY_out, featureStatus,
                nFeatures, windowWidth, windowHeight, {0, maxIterations, 0});
}

void orxTrackLKOpticalFlowu8_v2C(const uint8_t* src1, const uint8_t* src2, uint32_t, uint32_t, uint32_t,
                                 const orxPyramidLevel_v2* src1Pyr, const orxPyramidLevel_v2* src2Pyr,
                                 const float* featureXY, float* featureXY_out, int32_t* featureStatus,
                                 int32_t nFeatures, int32_t windowWidth, int32_t windowHeight, int32_t maxIterations,
                                 int32_t nPyramidLevels) {
  lkOpticalFlow(src1, src2, src1Pyr, src2Pyr, nPyramidLevels, featureXY, featureXY, featureXY_out, featureStatus,
                nFeatures, windowWidth, windowHeight, {0, maxIterations, 0});
}

orxStatus orxTrackLKOpticalFlowu8_v3C(const uint8_t* src1, const uint8_t* src2, uint32_t, uint32_t, uint32_t,
                                      const orxPyramidLevel_v2* src1Pyr, const orxPyramidLevel_v2* src2Pyr,
                                      const float* featureXY, const float* featureXY_estimate, float* featureXY_out,
                                      int32_t* featureStatus, int32_t nFeatures, int32_t windowWidth,
                                      int32_t windowHeight, int32_t nPyramidLevels, int32_t stopMode,
                                      int32_t maxIterations, int32_t useInitialEstimate, float stopEpsilon) {
  // featureXY_estimate is read only when useInitialEstimate is nonzero.
  return lkOpticalFlow(src1, src2, src1Pyr, src2Pyr, nPyramidLevels, featureXY,
                       useInitialEstimate ? featureXY_estimate : featureXY, featureXY_out, featureStatus, nFeatures,
                       windowWidth, windowHeight, {stopMode, maxIterations, stopEpsilon});
}

}  // namespace orx
