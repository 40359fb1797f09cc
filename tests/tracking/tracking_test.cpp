/*
 * Compares the tracking entries with known movements and with plain double-precision formulas. The
 * inputs are built so that the answer is known: waves and shifted noise for optical flow and block
 * matching, templates cut from smeared noise for the patch searches, dots and ellipses for the
 * window trackers. Return codes and the outputs left by a refused call are checked along with the
 * results. The last test uses pointers without buffers, as it looks only at how arguments are
 * judged.
 */
#include "catalogue/tracking.h"

#include <cmath>

#include "orvix/pyramid.h"
#include "tests/support/entry_rules.h"

namespace orx::test {
namespace {

using Bytes = Picture<uint8_t>;

// A smooth texture moved by (dx, dy), with a flat band at the right.
Bytes waves(double dx, double dy) {
  // The texture stays between 28.5 and 228.5, so no byte is clipped, and the extra half rounds
  // when the value is cut to an integer. The band starts at column 100 whatever the shift, so
  // windows inside it have nothing to follow.
  return Bytes::from(128, 96, [=](Index x, Index y) {
    const double u = x - dx, v = y - dy;
    return x >= 100 ? 0 : 128.5 + 50 * std::sin(u / 7 + v / 19) + 50 * std::cos(v / 6 - u / 23);
  });
}

ORX_TEST_COLUMNS(LucasKanade, RecoversAShiftAndSaysWhyItCannot) {
  const Bytes first = waves(0, 0), second = waves(5.25, -3.5);
  orxPyramidLevel_v2 pyramids[2][3];
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(orxPyramidAllocate_v2(pyramids[i], 128, 96, 0, 1, 3, 0), 0);
    ASSERT_EQ(orxPyramidCreateu8_v2(i ? second : first, 128, 96, 0, 3, pyramids[i]), 0);
  }
  // In order: a point inside, one whose window crosses the left edge, one in the flat band, one
  // outside the image, one that is not a number, and one too large for a signed 32-bit integer.
  const float features[] = {40, 50, 3.5f, 60.25f, 122, 40, -90, 5, NAN, 5, 4e9f, 5};
  float results[12];
  std::vector<int32_t> statuses(6);
  const auto track = [&](const float* estimates, int32_t window, int32_t levels) {
    return orxTrackLKOpticalFlowu8_v3(first, second, 128, 96, 0, pyramids[0], pyramids[1], features, estimates, results,
                                      statuses.data(), 6, window, window, levels, 0, 20, 1, 0);
  };
  EXPECT_EQ(track(features, 3, 3), ORVIX_BAD_ARGUMENT);
  EXPECT_EQ(track(features, 9, -1), ORVIX_BAD_ARGUMENT);
  // The size isn't refused as an argument here, but a window that large can't be allocated.
  EXPECT_EQ(track(features, INT32_MAX, 3), ORVIX_NO_MEMORY);
  // The statuses started as zeros, so this shows that the three failed calls wrote none. It has to
  // come before the first successful one.
  EXPECT_EQ(statuses, std::vector<int32_t>(6));

  ASSERT_EQ(track(features, 9, 2), ORVIX_SUCCESS);
  // 1 means found, -2 a window without texture, and -4 a position that can't be used.
  EXPECT_EQ(statuses, (std::vector<int32_t>{1, 1, -2, -4, -4, -4}));
  for (int i = 0; i < 2; ++i) {  // The second window is clipped.
    EXPECT_NEAR(results[2 * i], features[2 * i] + 5.25, 0.15);
    EXPECT_NEAR(results[2 * i + 1], features[2 * i + 1] - 3.5, 0.15);
  }
  // Level 1 has half the size, so column 122 becomes 61.
  EXPECT_EQ(results[4], 61);  // Where it failed, on level 1.

  // The infinite estimate spoils the first feature although the feature itself is good. The second
  // starts at (8, 57), close to its true place at (8.75, 56.75).
  const float estimates[12] = {INFINITY, 50, 8, 57};
  ASSERT_EQ(track(estimates, 9, 1), ORVIX_SUCCESS);
  EXPECT_EQ(statuses[0], -4);
  EXPECT_NEAR(results[2], 8.75, 0.15);
  for (auto* pyramid : pyramids) orxPyramidDelete_v2(pyramid, 3, 1);
}

ORX_TEST_COLUMNS(BlockMatching, ListsTheBlocksThatMoved) {
  const Bytes first = Bytes::random(56, 40);
  // Rows 0 to 16 show the first image moved by (3, 1) and the rest is unchanged. A block at row 0
  // moves to rows 1 to 16 and so matches completely, while one at row 16 differs in a single row
  // and fits best where it is.
  const Bytes second =
      Bytes::from(56, 40, [&](Index x, Index y) { return y >= 17 ? first(x, y) : first.view().clamped(x - 3, y - 1); });
  // Width 56 and height 40 hold 3 * 2 = 6 blocks at step 16, the most that can be listed. The 9 is
  // no possible count, so it shows whether a refused call wrote one.
  uint32_t count = 9, blockX[6], blockY[6], matchX[6], matchY[6];
  const auto match = [&](uint32_t right, uint32_t left = 0) {
    return orxTrackBMOpticalFlow16x16u8(first, second, 56, 40, 56, left, 0, right, 40, 16, 4, 4, 1, 0, &count, blockX,
                                        blockY, matchX, matchY);
  };
  // The region may end at column 56 but not beyond it.
  EXPECT_EQ(match(57), 2);
  EXPECT_EQ(match(20, 40), 2);  // The wrong way round.
  EXPECT_EQ(match(56, UINT32_MAX - 8), 2);
  EXPECT_EQ(count, 9u);
  ASSERT_EQ(match(56), 0);
  // Only the three blocks of the upper row have moved.
  ASSERT_EQ(count, 3u);
  for (uint32_t i = 0; i < count; ++i)
    EXPECT_EQ((std::array{blockX[i], blockY[i], matchX[i], matchY[i]}), (std::array{16 * i, 0u, 16 * i + 3, 1u}));
}

double correlation(const Bytes& patch, const Bytes& image, Index x, Index y) {
  double n = patch.pixels.size(), a = 0, b = 0, aa = 0, ab = 0, bb = 0;
  for (Index j = 0; j < patch.height; ++j) {
    for (Index i = 0; i < patch.width; ++i) {
      const double p = patch(i, j), q = image(x - patch.width / 2 + i, y - patch.height / 2 + j);
      a += p, b += q, aa += p * p, ab += p * q, bb += q * q;
    }
  }
  // The covariance over the root of both variances, scaled so that a perfect match scores 128. A
  // flat patch or window makes the divisor zero, so both need some texture.
  return 128 * (ab - a * b / n) / std::sqrt((aa - a * a / n) * (bb - b * b / n));
}

// Noise, smeared so that a match has correlating neighbours, and a dimmed template from between two of its pixels.
Bytes smeared(uint32_t width) {
  // The extra column and row serve the reads at x + 1 and y + 1.
  const Bytes noise = Bytes::random(width + 1, 31);
  return Bytes::from(width, 30, [&](Index x, Index y) {
    return (noise(x, y) + noise(x + 1, y) + noise(x, y + 1) + noise(x + 1, y + 1)) / 4;
  });
}
Bytes templateAt(const Bytes& image, Index x, Index y, uint32_t width, uint32_t height) {
  // One more column than the template has, because each of its pixels also mixes in the right
  // neighbour.
  const Image<const uint8_t> at = image.view().crop(x - width / 2, y - height / 2, width + 1, height);
  // Weights of 3 to 1 put the true match a quarter of a pixel to the right. Pixels 90 and 60 give
  // 20 + 330 / 6 = 75. Dimming and offset leave the correlation unchanged but for rounding, and
  // the result stays at or below 190.
  return Bytes::from(width, height, [&](Index i, Index j) { return 20 + (3 * at(i, j) + at(i + 1, j)) / 6; });
}

ORX_TEST_COLUMNS(PatchSearch, FindsAnEightByEightTemplate) {
  const Bytes image = smeared(30), patch = templateAt(image, 18, 11, 8, 8), flat(8, 8, 9);
  uint16_t x, y;
  int32_t score;
  float subX = 9, subY = 9;
  ASSERT_EQ(orxNCCPatchOnSquare8x8u8(patch, image, 30, 30, 15, 15, 11, &x, &y, &score, 1, &subX, &subY), 0);
  EXPECT_EQ((std::array<int, 2>{x, y}), (std::array{18, 11}));
  const double left = correlation(patch, image, 17, 11), peak = correlation(patch, image, 18, 11),
               right = correlation(patch, image, 19, 11);
  EXPECT_NEAR(score, peak, 0.6);
  // The peak of the parabola through the three scores, as an offset from the best column.
  EXPECT_NEAR(subX, (right - left) / (4 * peak - 2 * (left + right)), 0.02);

  const auto onCircle = [&](const Bytes& sought, uint16_t centreX, uint16_t radius, uint32_t threshold) {
    return orxNCCPatchOnCircle8x8u8_v2(sought, image, 30, 30, centreX, 15, radius, threshold, &x, &y, &score, 0,
                                       nullptr, nullptr);
  };
  // From (15, 15) the match is 3 columns and 4 rows away, and 9 + 16 = 25 is just within radius 5.
  EXPECT_EQ(onCircle(patch, 15, 5, 0), 0);
  EXPECT_EQ(x * 100 + y, 1811);
  EXPECT_EQ(onCircle(patch, 14, 5, 0), 0);
  EXPECT_NE(x * 100 + y, 1811);             // (4, -4) is outside the disc.
  // The search reads up to column 20 + 5 + 4 = 29, the last of 30. Centre 21 would need column 30
  // and is refused below.
  EXPECT_EQ(onCircle(patch, 20, 5, 0), 0);  // Its last column touches the image's.
  EXPECT_EQ(x * 100 + y, 1811);
  // Braced values are evaluated from left to right, so the score checked afterwards is what
  // remains after the last call. The flat template gives 3 or 4 depending on the threshold alone.
  EXPECT_EQ(
      (std::array{onCircle(patch, 15, 10, 0), onCircle(patch, 21, 5, 0), onCircle(patch, 15, 6, 0),
                  onCircle(flat, 15, 5, 0), onCircle(flat, 15, 5, 1), onCircle(Bytes::random(8, 8), 15, 5, 200000)}),
      (std::array{1, 2, 3, 3, 4, 5}));
  EXPECT_EQ(score, -127);
}

ORX_TEST_COLUMNS(PatchSearch, FindsBatchesBeyondColumn32767) {
  // The columns searched don't fit in a signed 16-bit integer.
  const Bytes image = smeared(33000), patch = templateAt(image, 32950, 14, 13, 7);
  // Two 13x7 templates, one above the other. The copy replaces the first and leaves the second at
  // 201.
  Bytes patches(13, 14, 201);  // The second one is flat.
  copy(patch.view(), patches.view());
  const uint32_t x[] = {32940, 50}, y[] = {15, 15};
  uint32_t bestX[2], bestY[2];
  int32_t scores[2];
  // One flat template makes the whole call report failure, yet the other point keeps its result. A
  // search 31 wide reaches 15 columns, from 32925 to 32955, and so includes 32950.
  EXPECT_EQ(orxNCCPatchesOnRectu8(patches, 13, 7, image, 33000, 30, 0, x, y, 31, 4, 0, bestX, bestY, scores, 0, nullptr,
                                  nullptr, 2),
            ORVIX_FAILURE);
  EXPECT_EQ((std::array{bestX[0], bestY[0], bestX[1]}), (std::array{32950u, 14u, 0u}));
  EXPECT_NEAR(scores[0], correlation(patch, image, 32950, 14), 0.6);

  // A search whose area touches the image's last column and row, and one a pixel further.
  const Bytes small = smeared(40), corner = templateAt(small, 32, 23, 13, 7);
  // A search of 5 reaches 2 and the 13x7 template adds 6 columns and 3 rows, so centre (31, 24)
  // reads up to column 39 and row 29, the last ones. Column 32 would need column 40.
  const uint32_t edgeX[] = {31, 32}, edgeY[] = {24, 24};
  EXPECT_EQ(orxNCCPatchesOnRectu8(corner, 13, 7, small, 40, 30, 0, edgeX, edgeY, 5, 5, 0, bestX, bestY, scores, 0,
                                  nullptr, nullptr, 1),
            ORVIX_SUCCESS);
  EXPECT_EQ((std::array{bestX[0], bestY[0]}), (std::array{32u, 23u}));
  EXPECT_NEAR(scores[0], correlation(corner, small, 32, 23), 0.6);
  EXPECT_EQ(orxNCCPatchesOnRectu8(corner, 13, 7, small, 40, 30, 0, edgeX + 1, edgeY, 5, 5, 0, bestX, bestY, scores, 0,
                                  nullptr, nullptr, 1),
            ORVIX_BAD_ARGUMENT);
  // The refused call clears the position that the successful one had left.
  EXPECT_EQ((std::array<uint32_t, 2>{bestX[0], bestY[0]}), (std::array{0u, 0u}));

  // The float means make some flat windows seem to correlate.
  for (int level = 1; level < 256; ++level) {
    // The array y holds 15 twice and serves for both coordinates of the single position searched.
    // A flat window has no variance, so the call has to fail whatever the grey level.
    ASSERT_EQ(orxNCCPatchesOnRectu8(patch, 13, 7, Bytes(60, 30, level), 60, 30, 0, y, y, 1, 1, 0, bestX, bestY, scores,
                                    0, nullptr, nullptr, 1),
              ORVIX_FAILURE);
    ASSERT_EQ(bestX[0], 0u);
  }
}

template <class Pixel>
void expectMoments(auto entry, Pixel largest, bool divide) {
  const auto src = Picture<Pixel>::random(70, 45, 0, largest);
  // With the origin at zero this is a raw moment, with the origin at the centroid a central one.
  // Powers of zero are fine here, since std::pow(0, 0) is 1.
  const auto sum = [&](int i, int j, double originX = 0, double originY = 0) {
    double total = 0;
    for (Index y = 0; y < 45; ++y) {
      for (Index x = 0; x < 70; ++x) total += std::pow(x - originX, i) * std::pow(y - originY, j) * src(x, y);
    }
    return divide ? total / 255 : total;
  };
  orxMoments m;
  entry(src, 70, 45, 0, &m, divide);
  // The struct is read as 18 floats: ten raw moments of orders 0 to 3, seven central ones of
  // orders 2 and 3, and the inverse root. The cast compiles only if the sizes agree.
  const auto fields = std::bit_cast<std::array<float, 18>>(m);
  for (int order = 0, field = 0; order <= 3; ++order) {
    for (int j = 0; j <= order; ++j, ++field) {
      const double raw = sum(order - j, j), central = sum(order - j, j, sum(1, 0) / sum(0, 0), sum(0, 1) / sum(0, 0));
      EXPECT_NEAR(fields[field], raw, 1e-5 * raw) << field;
      // Order 2 starts at raw field 3 and its central moments at field 10, hence the distance of
      // 7. Lower orders have no central field. The tolerance follows the raw moment, because a
      // central one can be a small difference of large numbers.
      EXPECT_TRUE(order < 2 || std::abs(fields[field + 7] - central) < 1e-5 * raw) << field + 7;
    }
  }
  EXPECT_NEAR(m.invSqrtM00 * std::sqrt(sum(0, 0)), 1, 1e-5);
}

ORX_TEST_COLUMNS(Moments, AreTheirSums) {
  expectMoments<uint8_t>(orxImageMomentsu8, 255, true);
  expectMoments<int32_t>(orxImageMomentss32, INT32_MAX, false);
  expectMoments<float>(orxImageMomentsf32, 3, false);
}

std::array<Index, 4> fieldsOf(orxTrackWindow w) { return {w.x, w.y, w.width, w.height}; }

// Rows of 32-bit weights may lie any number of bytes apart: the window's rows are found by the stride in bytes.
ORX_TEST_COLUMNS(WindowTrackers, TakeTheStrideInBytes) {
  // Two bytes more than packed rows, so every second row starts off a float boundary. That is why
  // the value is stored with storeUnaligned.
  constexpr uint32_t kWidth = 80, kHeight = 60, kStride = 4 * kWidth + 2;
  std::vector<uint8_t> bytes(kStride * kHeight);
  const auto put = [&](Index x, Index y, float value) { storeUnaligned(&bytes[y * kStride + 4 * x], value); };
  put(40, 30, 1);
  const auto* weights = reinterpret_cast<const float*>(bytes.data());
  orxTrackWindow window = {32, 23, 12, 12};  // Its first row starts two bytes past a float of the first row.
  EXPECT_EQ(orxMeanShiftf32(weights, kWidth, kHeight, kStride, &window, {9, 1}), 1u);
  // A window 12 wide is centred on the dot at (40, 30) when it starts at 40 - 6 = 34 and 30 - 6 =
  // 24.
  EXPECT_EQ(fieldsOf(window), fieldsOf({34, 24, 12, 12}));
}

ORX_TEST_COLUMNS(WindowTrackers, FollowTheMass) {
  Bytes dot(80, 60);
  dot(40, 30) = 255;
  orxTrackWindow window = {32, 22, 12, 12};
  EXPECT_EQ(orxMeanShiftu8(dot, 80, 60, 0, &window, {9, 1}), 1u);
  EXPECT_EQ(fieldsOf(window), fieldsOf({34, 24, 12, 12}));
  // The dot is on the middle pixel of this odd window, yet the call uses up the limit of nine
  // iterations.
  window = {35, 25, 11, 11};
  EXPECT_EQ(orxMeanShiftu8(dot, 80, 60, 0, &window, {9, 1}), 9u);

  orxTrackBox box = {};
  window = {2, 50, 4, 4};
  // This window holds no mass, which the return value says. It comes back grown by 10 on each
  // side: x would be -8 and becomes 0, y becomes 40, and the sides become 24 and 20.
  EXPECT_EQ(orxConAdaTracku8(dot, 80, 60, 0, &window, {9, 1}, &box), UINT32_MAX);
  EXPECT_EQ(fieldsOf(window), fieldsOf({0, 40, 24, 20}));

  // An even ellipse is four standard deviations across.
  for (const int degrees : {0, 30, 90, 135}) {
    const double c = std::cos(degrees * M_PI / 180), s = std::sin(degrees * M_PI / 180);
    // Turns each pixel back by the angle and tests it against half axes of 16 and 8, so the
    // expected axes are 32 and 16.
    const auto ellipse = Picture<float>::from(80, 60, [&](Index x, Index y) {
      return std::hypot(((x - 40) * c + (y - 30) * s) / 16, ((y - 30) * c - (x - 40) * s) / 8) < 1;
    });
    // Starts beside the centre at (40, 30) and overlaps only part of the ellipse, so the tracker
    // has to move and resize it.
    window = {20, 20, 20, 20};
    orxConAdaTrackf32(ellipse, 80, 60, 0, &window, {20, 1}, &box);
    EXPECT_EQ((std::array{box.centerX, box.centerY}), (std::array{40, 30}));
    EXPECT_NEAR(box.majorAxis, 32, 1);
    EXPECT_NEAR(box.minorAxis, 16, 1);
    // A long axis along x counts as 90 degrees, and 135 becomes 225 % 180 = 45.
    EXPECT_NEAR(box.angle, (degrees + 90) % 180, 1);
  }
}

ORX_TEST_COLUMNS(WindowTrackers, KeepTheWindowInTheImageWhateverTheWeights) {
  // The first value almost cancels the weight of 1, which leaves a sum near 1e-7 and puts the
  // centroid more than a hundred million columns away. The other two leave no finite centroid.
  for (const float wild : {-0.9999999f, NAN, INFINITY}) {
    Picture<float> weights(40, 30);
    weights(3, 3) = wild, weights(20, 20) = 1;
    orxTrackWindow window = {0, 0, 40, 30};
    orxTrackBox box;
    orxConAdaTrackf32(weights, 40, 30, 0, &window, {0, 1}, &box);
    // The sides are unsigned, so a width of 0 wraps to the largest value and fails the test as
    // well.
    EXPECT_TRUE(window.x >= 0 && window.y >= 0 && window.width - 1 < 40u - window.x &&
                window.height - 1 < 30u - window.y)
        << wild;
  }
}

ORX_TEST_COLUMNS(MotionHistory, StampsAndForgets) {
  const auto mask = Bytes::from(19, 1, [](Index x, Index) { return x % 3 == 0 ? 128 : 0; });
  for (const int32_t maxHistory : {50, INT32_MAX}) {
    // With a history of 50 the limit is 150 - 50 = 100: entries of 100 stay and those of 99 are
    // cleared. With INT32_MAX the limit is negative, so nothing is forgotten. Any masked pixel
    // becomes 150.
    auto history = Picture<int32_t>::from(19, 1, [](Index x, Index) { return 99 + x % 2; });
    orxUpdateMotionHistoryu8s32(mask, 19, 1, 0, history, 0, 150, maxHistory);
    EXPECT_EQ(history, Picture<int32_t>::from(19, 1, [&](Index x, Index) {
                return x % 3 == 0 ? 150 : x % 2 ? 100 : maxHistory == 50 ? 0 : 99;
              }));
  }
}

uint8_t* const kBytes = fakePointer();
float* const kFloats = fakePointer<float>();
int32_t* const kInts = fakePointer<int32_t>();
uint32_t* const kWords = fakePointer<uint32_t>();
orxTrackWindow* const kWindow = fakePointer<orxTrackWindow>();
orxPyramidLevel_v2* const kLevels = fakePointer<orxPyramidLevel_v2>();

TEST(TrackingEntries, RefuseAndLower) {
  // 65536 * 65536 is 2^32, which wraps to 0 in 32 bits. The other calls ask for subpixel offsets
  // with one pointer missing, give a height of zero, and leave out the box.
  expectRefusals({
      {ORX_CALL(NCCPatchesOnRectu8, kBytes, 65536, 65536, kBytes, 9, 9, 0, kWords, kWords, 1, 1, 0, kWords, kWords,
                kInts, 0, nullptr, nullptr, 1)},
      {ORX_CALL(NCCPatchesOnRectu8, kBytes, 4, 4, kBytes, 9, 9, 0, kWords, kWords, 1, 1, 0, kWords, kWords, kInts, 1,
                kFloats, nullptr, 1)},
      {ORX_CALL(MeanShiftu8, kBytes, 9, 0, 0, kWindow, {1, 1})},
      {ORX_CALL(ConAdaTrackf32, kFloats, 9, 9, 0, kWindow, {1, 1}, nullptr)},
  });
  // These also name the condition that fails: an even window height, a stride of 35 where 9 floats
  // need 36 bytes, and a row of 2^30 integers, whose 2^32 bytes don't fit in a 32-bit stride.
  expectRefusals({
      {ORX_CALL(TrackLKOpticalFlowu8_v2, kBytes, kBytes, 9, 9, 9, kLevels, kLevels, kFloats, kFloats, kInts, 1, 7, 8, 1,
                1),
       "(windowHeight & 0x1)"},
      {ORX_CALL(ImageMomentsf32, kFloats, 9, 9, 35, fakePointer<orxMoments>(), 0), "srcWidth * sizeof(float32_t)"},
      {ORX_CALL(UpdateMotionHistoryu8s32, kBytes, 1u << 30, 1, 0, kInts, 0, 1, 1),
       "(dstStride >= srcWidth * sizeof(int32_t))"},
  });
  // Each pair changes a single argument, which moves the call from kAlways to kIfWaived: the
  // source stride, the history stride, and the window width.
  expectColumnRules({
      {ORX_CALL(MeanShiftu8, kBytes, 176, 144, 0, kWindow, {1, 1}), kAlways, true},
      {ORX_CALL(MeanShiftu8, kBytes, 176, 144, 178, kWindow, {1, 1}), kIfWaived, false},
      {ORX_CALL(UpdateMotionHistoryu8s32, kBytes, 8, 800, 0, kInts, 64, 1, 1), kAlways, true},
      {ORX_CALL(UpdateMotionHistoryu8s32, kBytes, 8, 800, 0, kInts, 32, 1, 1), kIfWaived, true},
      {ORX_CALL(TrackLKOpticalFlowu8_v2, kBytes, kBytes, 176, 146, 176, kLevels, kLevels, kFloats, kFloats, kInts, 1, 9,
                9, 1, 1),
       kAlways, true},
      {ORX_CALL(TrackLKOpticalFlowu8_v2, kBytes, kBytes, 176, 146, 176, kLevels, kLevels, kFloats, kFloats, kInts, 1, 7,
                9, 1, 1),
       kIfWaived, true},
  });
}

}  // namespace
}  // namespace orx::test
