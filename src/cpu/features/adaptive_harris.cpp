/*
 * Finds corners by a Harris response that is divided by the gradient energy of a wider
 * neighbourhood. The image is copied into a black frame, its 5x5 gradients are multiplied pairwise
 * and smoothed, and the local maxima above the threshold are refined to fractions of a pixel and
 * listed. All intermediate planes share one scratch block and are reused on the way: products
 * replace the gradients, wide means replace narrow ones, and the marks take over the plane of the
 * XY products. The order of the steps therefore matters.
 */
#include "cpu/features/adaptive_harris.h"

#include "catalogue/features.h"
#include "orvix/correlation.h"
#include "support/log.h"
#include "support/scratch.h"

namespace orx {
namespace features {
namespace {

// Gaussians of sigma 2 and 4, normalised and rounded to Q15.
constexpr std::array<int16_t, 13> kNarrowWindow = {73,   287,  885,  2124, 3969, 5774, 6543,
                                                   5774, 3969, 2124, 885,  287,  73};
constexpr std::array<int16_t, 25> kWideWindow = {36,   75,   144,  260,  443,  708,  1063, 1499, 1986,
                                                 2471, 2889, 3173, 3274, 3173, 2889, 2471, 1986, 1499,
                                                 1063, 708,  443,  260,  144,  75,   36};

// The black margin around the image: no window of an image pixel leaves it.
constexpr Index kPadding = kWideWindow.size() / 2;

// One scratch block, cut into packed planes of the padded size. The taps are in it too, so that an accelerator that
// runs the correlations finds all their arguments in one kind of memory.
struct Planes {
  // The eight planes take 20 bytes a pixel and the taps 76 bytes in all. The constructor cuts out
  // exactly this much, so a new plane must be counted here too.
  static constexpr uint64_t kBytesPerPixel = 6 * sizeof(int16_t) + 2 * sizeof(int32_t);
  static constexpr uint64_t kTapBytes = sizeof kNarrowWindow + sizeof kWideWindow;

  Image<int16_t> xy, xx, yy;              // The image and its two gradients, and then their products.
  Image<int16_t> meanXX, meanYY, meanXY;  // The products under a window.
  Image<int32_t> work, response;
  std::span<int16_t> narrowTaps, wideTaps;

  Planes(std::byte* memory, Index width, Index height) {
    const auto take = [&]<class T>(Image<T>& plane) {
      plane = {reinterpret_cast<T*>(memory), width, height};
      memory += plane.stride * height;
    };
    // Six 16-bit planes take 12 bytes a pixel, a multiple of 4, so the 32-bit planes behind them
    // are aligned without padding.
    for (Image<int16_t>* plane : {&xy, &xx, &yy, &meanXX, &meanYY, &meanXY}) take(*plane);
    for (Image<int32_t>* plane : {&work, &response}) take(*plane);
    narrowTaps = {reinterpret_cast<int16_t*>(memory), kNarrowWindow.size()};
    wideTaps = {narrowTaps.data() + narrowTaps.size(), kWideWindow.size()};
    std::ranges::copy(kNarrowWindow, narrowTaps.data());
    std::ranges::copy(kWideWindow, wideTaps.data());
  }

  // Uses work for the intermediate pass, so nothing that is still needed may be in it during a
  // call.
  void window(std::span<int16_t> taps, Image<int16_t> src, Image<int16_t> dst) const {
    orxFilterCorrSepNxNs16(taps.data(), taps.size(), src.data, src.width, src.height, src.stride,
                           reinterpret_cast<int16_t*>(work.data), dst.data, dst.stride);
  }
};

template <class T>
Image<T> unpadded(Image<T> plane) {
  return plane.crop(kPadding, kPadding, plane.width - 2 * kPadding, plane.height - 2 * kPadding);
}

void computeProducts(const AdaptiveKernels& kernels, Image<const uint8_t> src, const Planes& planes) {
  const Image<int16_t> padded = planes.xy, gx = planes.xx, gy = planes.yy;
  // The frame must be 0 for the windows that reach into it, and the loop below does not write the
  // outermost gradients.
  for (const Image<int16_t>& plane : {padded, gx, gy}) fill(plane, 0);
  for (Index y = 0; y < src.height; ++y) std::copy_n(src.row(y), src.width, unpadded(padded).row(y));

  // The gradients are 0 from two pixels beyond the image on.
  constexpr Index kBlank = kPadding - 2;
  for (Index y = kBlank; y < padded.height - kBlank; ++y) {
    const FiveRows<int16_t> rows = {padded.row(y - 2), padded.row(y - 1), padded.row(y), padded.row(y + 1),
                                    padded.row(y + 2)};
    kernels.gradientX(rows, kBlank, padded.width - kBlank, gx.row(y));
    kernels.gradientY(rows, kBlank, padded.width - kBlank, gy.row(y));
  }
  // The mixed product comes first, because the other two overwrite gx and gy in place. The padded
  // image is lost here as well, which is fine once both gradients exist.
  kernels.multiply(planes.xy, gx, gy);
  kernels.multiply(planes.xx, gx, gx);
  kernels.multiply(planes.yy, gy, gy);
}

// The determinant less 0.04 times the squared trace, in integers. For a = b = 100 and c = 0 it is
// 10000 - 1600 = 8400.
struct RawResponse {
  static int32_t scalar(int32_t a, int32_t b, int32_t c) { return a * b - c * c - 4 * (a + b) * (a + b) / 100; }
};

// Divides by the squared energy in units of 200 * 200: a sum of 400 gives 4, so 8400 becomes 2100.
// The lower bound of 1 prevents a division by zero in flat areas, and sums up to 282 leave the
// response unchanged.
struct Normalise {
  static int32_t scalar(int32_t response, int32_t a, int32_t b) {
    return response / std::max((a + b) * (a + b) / 40000, 1);
  }
};

Image<const int32_t> computeResponse(const Planes& planes) {
  const Image<int32_t> response = unpadded(planes.response);
  planes.window(planes.narrowTaps, planes.xy, planes.meanXY);
  planes.window(planes.narrowTaps, planes.xx, planes.meanXX);
  planes.window(planes.narrowTaps, planes.yy, planes.meanYY);
  mapPixels(RawResponse(), response, unpadded(planes.meanXX), unpadded(planes.meanYY), unpadded(planes.meanXY));
  // The wide means go into the planes of the narrow ones, so the raw response has to be complete
  // by now.
  planes.window(planes.wideTaps, planes.xx, planes.meanXX);
  planes.window(planes.wideTaps, planes.yy, planes.meanYY);
  mapPixels(Normalise(), response, response, unpadded(planes.meanXX), unpadded(planes.meanYY));
  return response;
}

int32_t maximumOfFive(const int32_t* middle, Index step) {
  return std::max({middle[-2 * step], middle[-step], middle[0], middle[step], middle[2 * step]});
}

// Marks the responses above the threshold that none of their 5x5 neighbours exceeds, where all of those exist.
void markMaxima(Image<const int32_t> response, float threshold, int32_t* columnMaxima, Image<uint8_t> marks) {
  // The stride is in bytes, but maximumOfFive steps in elements.
  const Index pitch = response.stride / sizeof(int32_t);
  for (Index y = 2; y < response.height - 2; ++y) {
    const int32_t* const row = response.row(y);
    uint8_t* const out = marks.row(y);
    // The 5x5 maximum is split: five rows are reduced to one maximum per column here, and five of
    // those are combined for each pixel below. All columns are needed, since the window reaches
    // two to either side.
    for (Index x = 0; x < response.width; ++x) columnMaxima[x] = maximumOfFive(row + x, pitch);
    for (Index x = 2; x < response.width - 2; ++x) {
      // The window includes the pixel itself, so equality means that no neighbour is larger; on a
      // plateau several pixels can be marked. The outer two rows and columns are never written and
      // hold leftover data, so readers must keep to the same bounds.
      out[x] = (static_cast<float>(row[x]) > threshold) & (row[x] == maximumOfFive(columnMaxima + x, 1));
    }
  }
}

// The vertex, to 1/128 pixel, of the parabola through a peak at `position` and its two neighbours.
float vertex(Index position, int32_t before, int32_t peak, int32_t after) {
  constexpr int32_t kSteps = 128, kSteepest = 1 << 22;
  // The clamp keeps 128 * slope within 2^29, so the product below fits 32 bits.
  const int32_t slope = std::clamp((after - before) >> 1, -kSteepest, kSteepest);
  const int32_t curvature = ((before + after) >> 1) - peak;
  // At position 10 with values 60, 100 and 80, slope is 10 and curvature -30, so the offset is
  // 1280 / 60 = 21 steps and the vertex 10.164. On a flat top both are 0, and the divisor 2 leaves
  // the position as it is.
  const int32_t offset = -kSteps * slope / (curvature != 0 ? 2 * curvature : 2);
  return static_cast<float>(position * kSteps + offset) / kSteps;
}

// Corners come out by rising x and then y. When add reports false the listing ends, so it is the
// corners farther right that are left out.
void listColumnByColumn(Image<const int32_t> r, Image<const uint8_t> marks, CornerList<float>& corners) {
  for (Index x = 2; x < r.width - 2; ++x) {
    for (Index y = 2; y < r.height - 2; ++y) {
      if (!marks(x, y)) continue;
      if (!corners.add(vertex(x, r(x - 1, y), r(x, y), r(x + 1, y)), vertex(y, r(x, y - 1), r(x, y), r(x, y + 1))))
        return;
    }
  }
}

}  // namespace

void adaptiveHarris(const AdaptiveKernels& kernels, Image<const uint8_t> src, int32_t threshold,
                    CornerList<float> corners) {
  // An image of 640x480 gets planes of 664x504.
  const Index width = src.width + 2 * kPadding, height = src.height + 2 * kPadding;
  const uint64_t planeBytes = sizeProduct(width, height, Planes::kBytesPerPixel);
  // The correlation takes 32-bit strides and heights.
  ORX_CHECK(std::max(2 * width, height) <= UINT32_MAX && planeBytes <= INT64_MAX);
  const Scratch<std::byte> memory(planeBytes + Planes::kTapBytes);
  ORX_CHECK(memory);
  const Planes planes(memory.data(), width, height);

  computeProducts(kernels, src, planes);
  const Image<const int32_t> response = computeResponse(planes);
  // The XY products have served their purpose in the response, so their memory can hold the marks.
  // In the same way work, free after the last window, lends its start to the column maxima.
  const Image marks(reinterpret_cast<uint8_t*>(planes.xy.data), src.width, src.height);
  markMaxima(response, static_cast<float>(threshold), planes.work.data, marks);
  if (!corners.full()) listColumnByColumn(response, marks, corners);
}

}  // namespace features

// Pixels beyond the image count as 0 whatever border type is passed.
void orxCornerHarrisAdaptiveu8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                                uint32_t /*border*/, float* xy, uint32_t nCornersMax, uint32_t* nCorners,
                                int32_t threshold) {
  using namespace features;
  const auto multiply = [](auto... planes) { mapPixels(GradientProduct(), planes...); };
  adaptiveHarris({filterRow5x5<kGradientX>, filterRow5x5<kGradientY>, multiply}, {src, width, height, stride},
                 threshold, {xy, nCornersMax, nCorners});
}

}  // namespace orx
