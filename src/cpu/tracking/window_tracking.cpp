/*
 * Follows a mass of pixel weights with a window. Mean shift moves the window onto the centroid of
 * what it covers, again and again, until the step is small, the iterations run out or no mass is
 * left. The adaptive variants then grow that window, measure the mass once more and derive its
 * principal axes, from which they set a new window size and an oriented box. The caller's window
 * is both the starting point and the result.
 */
#include "catalogue/tracking.h"
#include "cpu/tracking/tile_moments.h"

namespace orx {
namespace {

constexpr float kHalfPi = 1.5707964f, kPi = 3.1415927f;
constexpr Index kGrowth = 10;

// In the 32 bits of a window's fields.
Index rounded(double value) { return roundHalfAway<int32_t>(value); }

// Guards the divisions by m00; axesOf relies on its caller having tested this.
bool isMassless(const orxMoments& moments) { return std::abs(moments.m00) < 0x1p-52f; }

// An image of weights, which is not empty.
template <class Pixel>
struct Weights {
  void (*moments)(const Pixel*, uint32_t, uint32_t, uint32_t, orxMoments*, uint8_t);
  const Pixel* data;
  uint32_t width;
  uint32_t height;
  uint32_t stride;

  // An empty image would make the upper bound -1, below the lower one, which std::clamp does not
  // allow.
  int32_t column(Index x) const { return saturate<int32_t>(std::clamp<Index>(x, 0, Index{width} - 1)); }
  int32_t row(Index y) const { return saturate<int32_t>(std::clamp<Index>(y, 0, Index{height} - 1)); }

  // The window with its corner moved into the image and its size cut to fit, but at least one pixel.
  orxTrackWindow clip(Index x, Index y, Index columns, Index rows) const {
    // A corner outside is moved without shortening the window: in 100 columns, x = -5 with 30
    // columns becomes 0 with 30, while x = 90 keeps only 10.
    const int32_t left = column(x), top = row(y);
    return {left, top, static_cast<uint32_t>(std::clamp<Index>(columns, 1, width - left)),
            static_cast<uint32_t>(std::clamp<Index>(rows, 1, height - top))};
  }

  // The moments count from the window's first pixel, so a centroid taken from them is relative to
  // the window's corner.
  orxMoments momentsOf(const orxTrackWindow& window) const {
    orxMoments result;
    moments(tracking::advanced(data, Index{window.y} * stride) + window.x, window.width, window.height, stride, &result,
            0);
    return result;
  }
};

template <class Pixel>
uint32_t meanShift(Weights<Pixel> image, orxTrackWindow& window, orxStopRule stop) {
  // The step is compared squared. An epsilon of 1 stops when the window stands still; 0.5 rounds
  // to 0, which no step is below, so only the iteration limit or a lack of mass ends the loop.
  const uint64_t leastSquaredStep = rounded(stop.epsilon * stop.epsilon);
  uint32_t moves = 0;
  for (; moves < stop.maxIterations; ++moves) {
    window = image.clip(window.x, window.y, window.width, window.height);
    const orxMoments m = image.momentsOf(window);
    if (isMassless(m)) break;
    // The step leads from the window's middle to the centroid: a mean column of 13.2 in a window
    // 20 wide moves it 3 to the right.
    const Index dx = rounded(m.m10 / m.m00 - window.width * 0.5), dy = rounded(m.m01 / m.m00 - window.height * 0.5);
    // Only the corner is clamped here. The size is cut by the next clip, in the next pass or in
    // fitWindow.
    window.x = image.column(window.x + dx);
    window.y = image.row(window.y + dy);
    // Leaving by break skips the increment, so the last, small move is made but not counted.
    if (static_cast<uint64_t>(dx * dx) + static_cast<uint64_t>(dy * dy) < leastSquaredStep) break;
  }
  return moves;
}

// The principal axes of a mass, four standard deviations long.
struct Axes {
  float major, minor;
  float cosine, sine, angle;  // Of the major axis.
};

Axes axesOf(const orxMoments& m) {
  const float share = 1 / m.m00, covariance = share * m.mu11, excess = share * m.mu20 - share * m.mu02;
  const float root = std::sqrt(double{excess} * excess + covariance * (4 * covariance));
  // Half-angle form of the axis direction. Equal variances with a covariance of 2 give excess 0
  // and root 4, and atan2(4, 4) is 45 degrees.
  const float angle = std::atan2(2.0 * covariance, double{excess + root});
  const float cosine = std::cos(double{angle}), sine = std::sin(double{angle});
  const float mixed = 2 * m.mu11 * cosine * sine;
  const auto length = [&](float moment) {
    // Rounding can push a variance slightly below zero, so it is raised to 0 before the root. A
    // variance of 4 gives a length of 8.
    return static_cast<float>(4 * std::sqrt(double{std::max(0.0f, moment / m.m00)}));
  };
  const float along = length(m.mu20 * cosine * cosine + mixed + m.mu02 * sine * sine);
  const float across = length(m.mu20 * sine * sine - mixed + m.mu02 * cosine * cosine);
  // With no covariance and more spread in y, atan2(0, 0) yields 0 and the axes come out reversed.
  // Variances 1 and 4 give lengths 4 and 8, which are swapped here and the angle becomes a right
  // angle.
  return along < across ? Axes{across, along, sine, cosine, kHalfPi - angle} : Axes{along, across, cosine, sine, angle};
}

template <class Pixel>
uint32_t fitWindow(Weights<Pixel> image, uint32_t moves, orxTrackWindow& window, orxTrackBox& box) {
  // Grows the window by 10 pixels on each side, so that mass just outside it can enlarge the
  // result.
  window = image.clip(image.column(window.x) - kGrowth, image.row(window.y) - kGrowth, window.width + 2 * kGrowth,
                      window.height + 2 * kGrowth);
  const orxMoments m = image.momentsOf(window);
  // The window stays grown and the box is left untouched in this case.
  if (isMassless(m)) return UINT32_MAX;

  const float share = 1 / m.m00;
  const Index x = image.column(rounded(share * m.m10 + window.x)), y = image.row(rounded(share * m.m01 + window.y));
  const Axes axes = axesOf(m);
  // Takes the longer projection of the two axes plus 2 pixels, but at most twice the room between
  // centre and far edge. Axes of 40 and 20 at angle 0 give 42 x 22; with 10 columns of room the
  // width drops to 20.
  const auto extent = [&](float majorShare, float minorShare, Index room) {
    return std::min(
        std::max(rounded(std::abs(axes.major * majorShare)), rounded(std::abs(axes.minor * minorShare))) + 2, 2 * room);
  };
  const Index width = extent(axes.cosine, axes.sine, image.width - x),
              height = extent(axes.sine, axes.cosine, image.height - y);
  window = image.clip(x - width / 2, y - height / 2, width, height);

  // Uses the clipped window's middle, which can differ from the centroid near an edge.
  box.centerX = window.x + window.width / 2;
  box.centerY = window.y + window.height / 2;
  box.minorAxis = rounded(axes.minor);
  box.majorAxis = rounded(axes.major);
  // An axis has no direction, so angles repeat every 180 degrees and the result lies between 0 and
  // 179. An angle of 0 is stored as 90.
  box.angle = (rounded((axes.angle + kHalfPi) * 180 / kPi) + 360) % 180;
  return moves;
}

}  // namespace

uint32_t orxMeanShiftu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                         orxTrackWindow* window, orxStopRule criteria) {
  return meanShift<uint8_t>({orxImageMomentsu8C, src, srcWidth, srcHeight, srcStride}, *window, criteria);
}

uint32_t orxMeanShifts32C(const int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                          orxTrackWindow* window, orxStopRule criteria) {
  return meanShift<int32_t>({orxImageMomentss32C, src, srcWidth, srcHeight, srcStride}, *window, criteria);
}

uint32_t orxMeanShiftf32C(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                          orxTrackWindow* window, orxStopRule criteria) {
  return meanShift<float>({orxImageMomentsf32C, src, srcWidth, srcHeight, srcStride}, *window, criteria);
}

// The mean shift must run first: it moves the window in place, and the fit starts from there.
uint32_t orxConAdaTracku8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                           orxTrackWindow* window, orxStopRule criteria, orxTrackBox* box) {
  const uint32_t moves = orxMeanShiftu8(src, srcWidth, srcHeight, srcStride, window, criteria);
  return fitWindow<uint8_t>({orxImageMomentsu8C, src, srcWidth, srcHeight, srcStride}, moves, *window, *box);
}

// Signed weights can cancel out: 3 and -3 leave no mass, and the result is then UINT32_MAX.
uint32_t orxConAdaTracks32C(const int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                            orxTrackWindow* window, orxStopRule criteria, orxTrackBox* box) {
  const uint32_t moves = orxMeanShifts32(src, srcWidth, srcHeight, srcStride, window, criteria);
  return fitWindow<int32_t>({orxImageMomentss32C, src, srcWidth, srcHeight, srcStride}, moves, *window, *box);
}

uint32_t orxConAdaTrackf32C(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                            orxTrackWindow* window, orxStopRule criteria, orxTrackBox* box) {
  const uint32_t moves = orxMeanShiftf32(src, srcWidth, srcHeight, srcStride, window, criteria);
  return fitWindow<float>({orxImageMomentsf32C, src, srcWidth, srcHeight, srcStride}, moves, *window, *box);
}

}  // namespace orx
