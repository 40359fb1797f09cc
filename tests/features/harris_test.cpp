/*
 * Compares the Harris family of detectors with plain models of their formulas. For the integer
 * detectors, scoresOf smooths products of gradients and hands them to response or eigenvalue, and
 * strictMaxima picks the expected corners; floatResponse plays that part for the floating-point
 * detector. The small wrappers run the library through `listed`, which checks the count against
 * the capacity. Most images are random, while flat ones, edges and single dots bring out ties,
 * signs and exact thresholds.
 */
#include <cmath>

#include "tests/features/corners.h"

namespace orx::test {
namespace {

// score(A, B, C) of every pixel that has one, with the 25 weights written out. `sign` turns the differences round.
Picture<double> scoresOf(const Gray& image, auto score, int sign = 1) {
  return Picture<double>::from(image.width, image.height, [&](Index x, Index y) -> double {
    // The window reaches 2 pixels and the differences one more, so pixels closer than 3 to an edge
    // score 0.
    if (std::min(x, y) < 3 || x + 3 >= image.width || y + 3 >= image.height) return 0;
    constexpr int kWeights[] = {1, 4, 6, 4, 1};
    int a = 0, b = 0, c = 0;
    for (int i = 0; i < 25; ++i) {
      const Index u = x + i % 5 - 2, v = y + i / 5 - 2;
      // The sign is applied before the shift, which rounds down: a difference of 3 gives 1, but
      // turned round it gives -2. That is why `sign` changes the scores and not merely the
      // gradients' direction.
      const int gx = sign * (image(u + 1, v) - image(u - 1, v)) >> 1,
                gy = sign * (image(u, v + 1) - image(u, v - 1)) >> 1;
      const int weight = kWeights[i % 5] * kWeights[i / 5];
      a += weight * gx * gx, b += weight * gy * gy, c += weight * gx * gy;
    }
    // The 25 weights add up to 256, so the shift by 8 makes each sum a weighted mean.
    return score(a >> 8, b >> 8, c >> 8);
  });
}

// Fits in int: a halved difference is at most 128 in size, so a and b are at most 16384 and (a +
// b) squared at most 2^30.
int response(int a, int b, int c) { return a * b - c * c - (a + b) * (a + b) / 16; }
// The smaller eigenvalue of the matrix with a and b on its diagonal and c beside them. It is large
// only where the image changes in both directions.
double eigenvalue(int a, int b, int c) { return (a + b - std::hypot(a - b, 2 * c)) / 2; }

Corners strictMaxima(const Gray& image, const Picture<double>& scores, Index margin, double threshold) {
  return where(image, margin, [&](Index x, Index y) {
    int rivals = 0;
    // The pixel is its own first rival, so equal scores within the 5 x 5 window remove each other.
    // The margin must be at least 2 for the window to stay inside the picture.
    for (int i = 0; i < 25; ++i) rivals += scores(x + i % 5 - 2, y + i / 5 - 2) >= scores(x, y);
    return rivals == 1 && scores(x, y) > threshold;
  });
}

Corners harris(const Gray& image, uint32_t border, int32_t threshold) {
  return listed(
      [&](auto... list) { orxCornerHarrisu8(image, image.width, image.height, 0, border, list..., threshold); });
}

Corners goodFeatures(const Gray& image, float minDistance, float threshold, orxStatus status = ORVIX_SUCCESS) {
  return listed([&](auto... list) {
    // The status is checked inside the call, so a failing run must also leave a valid count for
    // `listed`.
    EXPECT_EQ(orxGoodFeatureToTracku8(image, image.width, image.height, 0, 0, list..., minDistance, threshold), status);
  });
}

Points<float> adaptive(const Gray& image, int32_t threshold, uint32_t capacity = 100) {
  // The 19 stands where orxCornerHarrisu8 takes its border, yet the tests expect corners at 15 and
  // in a 6 x 6 image, so it must have no effect.
  return listed<float>(
      [&](auto... list) { orxCornerHarrisAdaptiveu8(image, image.width, image.height, 0, 19, list..., threshold); },
      capacity);
}

ORX_TEST_COLUMNS(Harris, ListsTheStrictMaximaOfTheResponse) {
  EXPECT_EQ(harris(square(), 0, 0), (Corners{{15, 15}, {24, 15}, {15, 24}, {24, 24}}));
  // With threshold -1 each response of 0 is high enough, but on a flat image they all tie, so none
  // is a strict maximum.
  EXPECT_EQ(harris(Gray(30, 30, 9), 0, -1), Corners{});

  const Gray image = Gray::random(67, 45);
  const auto scores = scoresOf(image, response);
  // Takes the response of an actual corner as a threshold, to show that a corner must exceed it:
  // this one drops out of the second list.
  const auto [x, y] = strictMaxima(image, scores, 7, 0).at(3);
  // A border of 2 gives the same list as a margin of 5, while 7 is used as it is.
  EXPECT_EQ(harris(image, 2, 0), strictMaxima(image, scores, 5, 0));
  EXPECT_EQ(harris(image, 7, scores(x, y)), strictMaxima(image, scores, 7, scores(x, y)));
}

ORX_TEST_COLUMNS(LocalHarris, FindsTheLargestResponseNearAPoint) {
  using Peak = std::array<uint32_t, 3>;
  constexpr Peak kNone = {7, 7, 7};
  const auto peakNear = [&](const Gray& image, uint32_t x, uint32_t y) {
    Peak peak = kNone;
    const uint32_t found = orxLocalHarrisMaxu8(image, image.width, image.height, 0, x, y, &peak[0], &peak[1], &peak[2]);
    // The outputs start at 7, 7, 7, so a call that finds nothing must return 0 and leave all three
    // untouched.
    EXPECT_EQ(found, peak != kNone);
    return peak;
  };
  const Gray noise = Gray::random(30, 11);
  // This detector takes its differences the other way round, which matters for how odd ones are
  // rounded.
  const auto scores = scoresOf(noise, response, -1);
  for (uint32_t x = 5; x < 25; ++x) {
    Peak best = {};
    for (uint32_t i = 0; i < 25; ++i) {
      const uint32_t u = x + i % 5 - 2, v = 3 + i / 5;
      // Strictly greater, so the first of equal responses in scan order wins.
      if (scores(u, v) > best[2]) best = {u, v, uint32_t(scores(u, v))};
    }
    EXPECT_EQ(peakNear(noise, x, 5), best);
  }
  // A point needs 5 pixels on its left and above, and 5 on its right and below. In 30 x 11 that
  // leaves x from 5 to 24 and y = 5 alone.
  for (const auto& [x, y] : Corners{{4, 5}, {25, 5}, {5, 4}, {5, 6}, {UINT32_MAX, 5}})
    EXPECT_EQ(peakNear(noise, x, y), kNone);
  // Zero still counts as a response: on a flat image the first pixel of the window, (10 - 2, 9 -
  // 2), is reported.
  EXPECT_EQ(peakNear(Gray(20, 20, 50), 10, 9), (Peak{8, 7, 0}));
  // Along a straight edge b and c are 0, so the response is -a * a / 16. It is negative throughout
  // the window, and nothing is found.
  EXPECT_EQ(peakNear(Gray::from(20, 20, [](Index x, Index) { return x > 10 ? 200 : 0; }), 10, 10), kNone);
}

ORX_TEST_COLUMNS(GoodFeatures, KeepTheirDistanceFromEarlierOnes) {
  const Gray image = Gray::random(67, 45);
  for (const float distance : {-9.0f, 5.0f, 11.5f}) {
    Corners expected;
    // Candidates come in scan order and are compared with those already kept, so an earlier weak
    // corner can displace a later strong one. A negative distance displaces none.
    for (const auto& p : strictMaxima(image, scoresOf(image, eigenvalue), 5, 1500)) {
      const auto near = [&](auto q) { return std::hypot(1.0 * p[0] - q[0], 1.0 * p[1] - q[1]) < distance; };
      if (std::ranges::none_of(expected, near)) expected.push_back(p);
    }
    EXPECT_GT(expected.size(), 5u);
    EXPECT_EQ(goodFeatures(image, distance, 1500), expected);
  }

  Gray dots(46400, 11);
  dots(5, 5) = dots(46390, 5) = 255;  // The square of their distance exceeds 2^31.
  // A dot's halved differences are 127 and -128, each with weight 24, so a = 24 * (16129 + 16384)
  // >> 8 = 3048. By symmetry b is equal and c is 0, which makes the eigenvalue 3048: above 3047,
  // but not above itself.
  EXPECT_EQ(goodFeatures(dots, 10, 3047), (Corners{{5, 5}, {46390, 5}}));
  EXPECT_EQ(goodFeatures(dots, 10, 3048), Corners{});
}

ORX_TEST_COLUMNS(Harris, ListsAreEmptyWithoutScratch) {
  GuardedScratch scratch;
  LogCapture log;
  // The detectors report a lack of memory differently: this one by its status and without a log
  // line, orxCornerHarrisu8 by an assertion line. In each case the list must come back empty.
  scratch.refuseBorrow(2);
  EXPECT_EQ(goodFeatures(square(), 0, 0, ORVIX_NO_MEMORY), Corners{});
  EXPECT_EQ(scratch.borrows(), runsNeon(column) ? 7 : 3);
  EXPECT_EQ(log.take(), Lines{});
  scratch.refuseBorrow(1);
  EXPECT_EQ(harris(square(), 0, 0), Corners{});
  EXPECT_TRUE(log.take().at(0).ends_with(": corner && grads && blurgrads Assertion failed"));
  scratch.refuseBorrow(0);
  EXPECT_EQ(adaptive(square(), 0), Points<float>{});
}

ORX_TEST_COLUMNS(AdaptiveHarris, ListsSubPixelCornersColumnByColumn) {
  // The square runs from 15 to 24, so mirrored coordinates add up to 39. The expected order takes
  // x first and y within it, unlike the scan order of the other detectors.
  constexpr float kNear = 15 + 39.0f / 128, kFar = 39 - kNear;
  EXPECT_EQ(adaptive(square(), 0), (Points<float>{{kNear, kNear}, {kNear, kFar}, {kFar, kNear}, {kFar, kFar}}));
  EXPECT_EQ(adaptive(square(), 0, 1), (Points<float>{{kNear, kNear}}));
  EXPECT_EQ(adaptive(square(), 0, 0), Points<float>{});
  EXPECT_EQ(adaptive(Gray(40, 40, 200), 0), Points<float>{});
  EXPECT_EQ(adaptive(Gray(6, 6), 0), Points<float>{});
  // Ties do not remove each other here: once 0 exceeds the threshold, every pixel at least 2 from
  // the edges is listed.
  EXPECT_EQ(adaptive(Gray(6, 6), -1), (Points<float>{{2, 2}, {2, 3}, {3, 2}, {3, 3}}));

  // Neither the count nor a coordinate is limited to 16 bits.
  const Points<float> plateau = adaptive(Gray(33000, 5), -1, 40000);
  // Columns 2 to 32997 of the single row qualify, which makes 32996 corners, the last beyond the
  // signed 16-bit limit of 32767.
  ASSERT_EQ(plateau.size(), 32996u);
  EXPECT_EQ(plateau.back(), (std::array{32997.0f, 2.0f}));
}

// Named defaults let a test set just the arguments it is about; a call returns the responses along
// with the corners.
struct ScoreCall {
  uint32_t kernelSize = 3, blockSize = 5, suppress = 0, normalise = 0;
  float threshold = 0, window = 0;

  std::pair<Picture<float>, Corners> operator()(const Gray& image) const {
    Picture<float> responses(image.width, image.height);
    const Corners corners = listed([&](auto... list) {
      EXPECT_EQ(orxCornerHarrisScoreu8(image, image.width, image.height, 0, responses, 0, list..., kernelSize,
                                       blockSize, suppress, normalise, threshold, 0.05f, window),
                ORVIX_SUCCESS);
    });
    return {responses, corners};
  }
};

// In double precision. The window's side is `block` unless the products stay as they are.
double floatResponse(const Gray& image, Index x, Index y, int size, int block, int side) {
  const std::vector<int> smoothing[] = {{1, 2, 1}, {1, 4, 6, 4, 1}, {1, 6, 15, 20, 15, 6, 1}};
  const std::vector<int> derivative[] = {{1, 0, -1}, {1, 2, 0, -2, -1}, {1, 4, 5, 0, -5, -4, -1}};
  // Sizes 3, 5 and 7 select entries 0, 1 and 2. The derivatives are written with the positive side
  // first; this flips gx and gy together and leaves their products unchanged.
  const auto &s = smoothing[size / 2 - 1], &d = derivative[size / 2 - 1];
  double a = 0, b = 0, c = 0;
  for (int i = 0; i < side * side; ++i) {
    // An even side leans to the left and up: 2 covers offsets -1 and 0, while 3 covers -1 to 1.
    const Index u = x + i % side - side / 2, v = y + i / side - side / 2;
    // Window positions outside the image add nothing, whereas the gradients of those inside read
    // the nearest edge pixel instead.
    if (!image.view().contains(u, v)) continue;
    double gx = 0, gy = 0;
    for (int k = 0; k < size * size; ++k) {
      const int pixel = image.view().clamped(u + k % size - size / 2, v + k / size - size / 2);
      gx += pixel * d[k % size] * s[k / size], gy += pixel * s[k % size] * d[k / size];
    }
    a += gx * gx, b += gy * gy, c += gx * gy;
  }
  // The response is quadratic in a, b and c, so dividing by the squared scale equals scaling each
  // sum first. For size 3, block 2 and side 2 the scale is 255 * 2 * 4 * 4 = 8160.
  return (a * b - c * c - 0.05 * (a + b) * (a + b)) / std::pow(255.0 * block * (1 << (size - 1)) * side * side, 2);
}

ORX_TEST_COLUMNS(HarrisScore, ResponseFollowsTheFormula) {
  for (const auto& [width, height, size, block] : {std::array{19, 9, 3, 2},
                                                   {19, 9, 5, 3},
                                                   {9, 9, 7, 4},
                                                   {9, 6, 3, 1},
                                                   {6, 5, 3, 20},
                                                   {4, 9, 5, 3},
                                                   {9, 1, 3, 2}}) {
    SCOPED_TRACE(testing::Message() << width << " x " << height << ", block " << block);
    const Gray image = Gray::random(width, height, 0, 50);
    // Outside NEON, a block of 1 or an image with a side below 5 leaves the products unsmoothed
    // and logs three lines. The model then sums over a single pixel, but keeps `block` in its
    // scale.
    const bool unsmoothed = !runsNeon(column) && (block == 1 || std::min(width, height) < 5);
    LogCapture log;
    const auto responses = ScoreCall{uint32_t(size), uint32_t(block)}(image).first;
    EXPECT_EQ(log.take().size(), unsmoothed ? 3u : 0u);
    // The tolerance follows the largest magnitude, negative responses included, because a relative
    // error means little for values near 0.
    const float peak = std::max(std::ranges::max(responses.pixels), -std::ranges::min(responses.pixels));
    for (int i = 0; i < width * height; ++i) {
      ASSERT_NEAR(responses.pixels[i], floatResponse(image, i % width, i / width, size, block, unsmoothed ? 1 : block),
                  1e-4 * peak);
    }
  }
}

ORX_TEST_COLUMNS(HarrisScore, NormalisesAndSelects) {
  const Gray image = Gray::random(23, 17);
  const auto [stretched, bright] = ScoreCall{.normalise = 1, .threshold = 100}(image);
  EXPECT_EQ(std::ranges::min(stretched.pixels), 0);
  EXPECT_NEAR(std::ranges::max(stretched.pixels), 255, 1e-3);
  EXPECT_EQ(bright, where(image, 0, [&](Index x, Index y) { return stretched(x, y) > 100; }));
  // A flat image has no range to stretch; its responses must be 0, and none exceeds the threshold
  // 0.
  EXPECT_EQ(ScoreCall{.normalise = 1}(Gray(8, 8, 70)), std::pair(Picture<float>(8, 8), Corners{}));

  // The window is cut to a whole number and halved: 2.9 becomes 2 and reaches 1 pixel, 5 reaches
  // 2. Negative and NaN windows reach none. Huge ones cover the whole image, for which 40 is
  // enough in the model.
  for (const auto& [window, reach] : {std::pair(-4.0f, 0), {NAN, 0}, {2.9f, 1}, {5, 2}, {3e9f, 40}, {INFINITY, 40}}) {
    for (const Gray& source : {image, square()}) {
      const auto [responses, peaks] = ScoreCall{.suppress = 1, .threshold = -1e9f, .window = window}(source);
      EXPECT_EQ(peaks, where(source, 0,
                             [&](Index x, Index y) {
                               for (Index v = y - reach; v <= y + reach; ++v) {
                                 for (Index u = x - reach; u <= x + reach; ++u) {
                                   // Only a larger response rules a pixel out, so equal peaks are
                                   // all listed. Clamping repeats edge pixels that the window
                                   // already holds, so it adds no rivals.
                                   if (responses.view().clamped(u, v) > responses(x, y)) return false;
                                 }
                               }
                               // The threshold of -1e9 would admit negative responses, yet with
                               // suppression they are left out.
                               return responses(x, y) >= 0;
                             }))
          << window;
    }
  }
}

}  // namespace
}  // namespace orx::test
