// The warps against a double-precision model and against worked examples.
#include <array>
#include <cmath>
#include <limits>

#include "catalogue/warping.h"
#include "support/arithmetic.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

using Bytes = Picture<uint8_t>;
using Spans = std::vector<uint32_t>;
constexpr auto kNearest = ORVIX_INTERPOLATION_NEAREST;
constexpr auto kBilinear = ORVIX_INTERPOLATION_BILINEAR;
// Neither size is a multiple of 4 or 8, so a loop that takes 4 or 8 pixels at a time has some left
// over in each row.
constexpr uint32_t kWidth = 45, kHeight = 23;
// Over the 45 x 23 pixels the divisor 0.002x - 0.003y + 1 stays between 0.934 and 1.088, so no
// position comes near a division by zero.
constexpr float kTurn[] = {0.83f, 0.31f, -2.2f, -0.27f, 0.91f, 6.4f, 0.002f, -0.003f, 1};

struct Position {
  double x, y;
};

Position affineAt(const float* m, Index x, Index y) {
  // The coefficients are widened before they are multiplied, so the model does not share the
  // rounding of the float code that it judges. Only the first six values are read, so a 3x3
  // projection can be passed as well.
  return {double{m[0]} * x + double{m[1]} * y + m[2], double{m[3]} * x + double{m[4]} * y + m[5]};
}

Position projectedAt(Index x, Index y) {
  // The constant 1 stands for kTurn[8], so a change to that element has to be made here too.
  const double w = double{kTurn[6]} * x + double{kTurn[7]} * y + 1;
  return {affineAt(kTurn, x, y).x / w, affineAt(kTurn, x, y).y / w};
}

// The bilinear sample of one channel, with `outside` all round the image.
double bilinear(const Bytes& src, int channels, int channel, Position at, double outside = 0) {
  double sum = 0;
  for (Index y = std::floor(at.y); y <= std::floor(at.y) + 1; ++y) {
    for (Index x = std::floor(at.x); x <= std::floor(at.x) + 1; ++x) {
      // The four weights add up to 1, and a neighbour one whole pixel away has weight 0, so its
      // level does not matter. At x = -0.25, between an outside of 100 and a first pixel of 40, a
      // row gives 0.25 * 100 + 0.75 * 40 = 55. It is enough to test the pixel's first byte, since
      // rows hold whole pixels.
      const double level = src.view().contains(x * channels, y) ? src(x * channels + channel, y) : outside;
      sum += (1 - std::abs(at.x - x)) * (1 - std::abs(at.y - y)) * level;
    }
  }
  return sum;
}

// The limits are inclusive: x = 44 is inside and 44.01 is not. A NaN fails the comparisons and is
// outside. The size is fixed, so this fits only images of kWidth x kHeight.
bool isInside(Position at) { return at.x >= 0 && at.y >= 0 && at.x <= kWidth - 1 && at.y <= kHeight - 1; }

// Every byte is model(x, y, channel) less `bias`, to within a half and a little for the positions' rounding.
template <class Model>
void expectRounded(const Bytes& actual, int channels, double bias, Model model, double slack = 0.05) {
  // A value v that is rounded down lands in (v - 1, v], which is within a half of v - 0.5, hence a
  // bias of 0.5 for entries that truncate and 0 for those that round to nearest. The pixels of a
  // row are visited from left to right, and a model may rely on that to record spans.
  for (Index y = 0; y < actual.height; ++y) {
    for (Index x = 0; x < actual.width; ++x)
      ASSERT_NEAR(actual(x, y), model(x / channels, y, x % channels) - bias, 0.5 + slack) << x << ", " << y;
  }
}

ORX_TEST_COLUMNS(Remap, BilinearSamplesAreRoundedAndFadeIntoTheBorder) {
  // The maps reach up to 3 pixels before the image and about as far past its end, so some samples
  // mix pixels with the border value and others consist of it alone.
  const auto mapX = Picture<float>::random(kWidth, kHeight, -3, kWidth + 2, 1),
             mapY = Picture<float>::random(kWidth, kHeight, -3, kHeight + 2, 2);
  const Bytes gray = Bytes::random(kWidth, kHeight), rgba = Bytes::random(4 * kWidth, kHeight);
  Bytes dst = gray;
  EXPECT_EQ(orxRemapu8_v2(gray, kWidth, kHeight, 0, dst, kWidth, kHeight, 0, mapX, mapY, 0, kBilinear,
                          ORVIX_BORDER_FILL, 100),
            ORVIX_SUCCESS);
  expectRounded(dst, 1, 0, [&](Index x, Index y, int) { return bilinear(gray, 1, 0, {mapX(x, y), mapY(x, y)}, 100); });
  // This entry takes no border value, so the model's default of 0 applies. The copy gives dst its
  // size, and its old contents are to be overwritten.
  dst = rgba;
  orxRemapRGBA8888BLu8(rgba, kWidth, kHeight, 0, dst, kWidth, kHeight, 0, mapX, mapY, 0);
  expectRounded(dst, 4, 0, [&](Index x, Index y, int k) { return bilinear(rgba, 4, k, {mapX(x, y), mapY(x, y)}); });
}

ORX_TEST_COLUMNS(Remap, NearestRoundsHalvesAwayFromZero) {
  const uint8_t src[] = {10, 20, 30, 40};
  // These positions round to -1, 0, 3, 4 and far outside. The last is 0.5 - 2^-25: adding 0.5 in
  // float gives a tie that rounds up to 1, which selects the 20 expected of NEON, while exact
  // rounding selects pixel 0.
  const float mapX[] = {-0.5f, -0.49f, 2.5f, 3.5f, 1e20f, 0.49999997f}, mapY[6] = {};
  Bytes dst(6, 1);
  EXPECT_EQ(orxRemapu8(src, 4, 1, 0, dst, 6, 1, 0, mapX, mapY, 0, kNearest), ORVIX_SUCCESS);
  EXPECT_EQ(dst, Bytes::of(6, 1, {0, 10, 40, 0, 0, uint8_t(runsNeon(column) ? 20 : 10)}));
  EXPECT_EQ(orxRemapu8(src, 4, 1, 0, dst, 6, 1, 0, mapX, mapY, 0, ORVIX_INTERPOLATION_AREA), ORVIX_NOT_SUPPORTED);

  Bytes rgba(8, 1, 1);
  // The four source bytes now serve as a single RGBA pixel. The destination is filled with 1, so
  // the zeros expected for position -0.5 must have been written.
  orxRemapRGBA8888NNu8(src, 1, 1, 0, rgba, 2, 1, 0, mapX, mapY, 0);
  EXPECT_EQ(rgba, Bytes::of(8, 1, {0, 0, 0, 0, 10, 20, 30, 40}));
}

ORX_TEST_COLUMNS(Remap, AnEmptySourceIsNeverRead) {
  // Position (0, 0) would be the first pixel of any image that has one. With a width of 0 it has
  // to count as outside, for the source pointer is fake.
  const float map[4] = {};
  for (const auto method : {kNearest, kBilinear}) {
    Bytes dst(4, 1);
    EXPECT_EQ(orxRemapu8_v2(fakePointer(), 0, 1, 0, dst, 4, 1, 0, map, map, 0, method, ORVIX_BORDER_FILL, 9),
              ORVIX_SUCCESS);
    EXPECT_EQ(dst, Bytes(4, 1, 9));
  }
}

ORX_TEST_COLUMNS(Perspective, BilinearSamplesAreRoundedDown) {
  const auto clipped = [](const Bytes& src, int channels) {
    return [&src, channels](Index x, Index y, int k) {
      // Outside the image the model returns 0.5, which the bias of 0.5 turns into an expected byte
      // of 0. The returned lambda refers to the image, so the image has to outlive it.
      return isInside(projectedAt(x, y)) ? bilinear(src, channels, k, projectedAt(x, y)) : 0.5;
    };
  };
  const Bytes gray = Bytes::random(kWidth, kHeight), other = Bytes::random(kWidth, kHeight, 0, 255, 2),
              rgb = Bytes::random(3 * kWidth, kHeight);
  Bytes dst = gray, first = gray, second = gray;
  orxWarpPerspectiveu8(gray, kWidth, kHeight, dst, kWidth, kHeight, kTurn);
  expectRounded(dst, 1, 0.5, clipped(gray, 1));
  EXPECT_EQ(orx2PlaneWarpPerspectiveu8(gray, other, kWidth, kHeight, 0, 0, first, second, kWidth, kHeight, 0, 0, kTurn),
            ORVIX_SUCCESS);
  // The first plane must equal the single-plane result byte for byte, so the model is needed only
  // for the second.
  EXPECT_EQ(first, dst);
  expectRounded(second, 1, 0.5, clipped(other, 1));

  EXPECT_EQ(orxWarpPerspectiveu8_v4(gray, kWidth, kHeight, 0, dst, kWidth, kHeight, 0, kTurn, kBilinear,
                                    ORVIX_BORDER_FILL, 100),
            ORVIX_SUCCESS);
  // With a fill value the samples blend into the border instead of being cut off at the edge, so
  // the model needs no isInside test here.
  expectRounded(dst, 1, 0.5, [&](Index x, Index y, int) { return bilinear(gray, 1, 0, projectedAt(x, y), 100); });

  dst = rgb;
  orx3ChannelWarpPerspectiveu8(rgb, kWidth, kHeight, dst, kWidth, kHeight, kTurn);
  expectRounded(dst, 3, 0.5, clipped(rgb, 3));
}

ORX_TEST_COLUMNS(Perspective, EdgeRules) {
  const Bytes src = Bytes::of(3, 2, {1, 2, 3, 4, 5, 6});
  // The matrix is the identity with a shift along x. The destination starts as 9, so a call that
  // writes nothing can be told from one that writes zeros.
  const auto warped = [&](float shift, int method, orxStatus status = ORVIX_SUCCESS) {
    const float proj[] = {1, 0, shift, 0, 1, 0, 0, 0, 1};
    Bytes dst(3, 2, 9);
    EXPECT_EQ(orxWarpPerspectiveu8_v3(src, 3, 2, 0, dst, 3, 2, 0, proj, orxInterpolationType(method)), status);
    return dst;
  };
  EXPECT_EQ(warped(0, kNearest), src);
  // Under the identity each sample falls on a pixel, yet the last column and the last row become
  // 0: the neighbour to the right or below is not in the image, and that counts even though its
  // weight is 0.
  EXPECT_EQ(warped(0, kBilinear), Bytes::of(3, 2, {1, 2, 0, 0, 0, 0}));
  // A position of -0.5 goes to pixel -1, which is outside, on NEON and to pixel 0 in the other
  // columns.
  EXPECT_EQ(warped(-0.5f, kNearest)(0, 0), runsNeon(column) ? 0 : 1);
  // NEON accepts the unknown method 3 and samples the image, giving 1 for the first pixel. The
  // others refuse it and leave the 9.
  EXPECT_EQ(warped(0, 3, runsNeon(column) ? ORVIX_SUCCESS : ORVIX_BAD_ARGUMENT)(0, 0), runsNeon(column) ? 1 : 9);
}

ORX_TEST_COLUMNS(ClippedAffine, SamplesAndSpansFollowTheMatrix) {
  const Bytes src = Bytes::random(kWidth, kHeight);
  // With shear, whole rows are hit: y = 17 reads row 22, the last, and rows 18 to 22 of the
  // destination are empty. With turn, each position is 0.0001 off a multiple of 1/64, far more
  // than float rounding, so no pixel is in doubt as to which side of an edge or a half it falls.
  const float shear[] = {0.75f, 0.5f, -3.125f, 0, 1, 5},
              turn[] = {0.828125f, 0.3125f, -2.2501f, -0.265625f, 0.90625f, 6.3751f};
  for (const float* matrix : {shear, turn}) {
    Bytes dst = src;
    // Both values of an expected span start as kWidth, which is what a row without any pixel
    // inside has to report.
    Spans spans(2 * kHeight), expected(2 * kHeight, kWidth);
    EXPECT_EQ(orxTransformAffineClippedu8_v3(src, kWidth, kHeight, 0, matrix, dst, kWidth, kHeight, 0, spans.data(),
                                             kBilinear, ORVIX_BORDER_FILL, 200),
              ORVIX_SUCCESS);
    expectRounded(dst, 1, 0, [&](Index x, Index y, int) {
      if (!isInside(affineAt(matrix, x, y))) return 200.0;
      // The model records the spans as it is called. The minimum keeps the first inside pixel, and
      // the last one visited sets the end, which is exclusive: pixels 5 to 20 give 5 and 21. The
      // spans can therefore be compared only after expectRounded has run.
      expected[2 * y] = std::min<uint32_t>(expected[2 * y], x);
      expected[2 * y + 1] = x + 1;
      return bilinear(src, 1, 0, affineAt(matrix, x, y));
    });
    EXPECT_EQ(spans, expected);

    EXPECT_EQ(
        orxTransformAffineClippedu8_v2(src, kWidth, kHeight, 0, matrix, dst, kWidth, kHeight, 0, nullptr, kNearest),
        ORVIX_SUCCESS);
    EXPECT_EQ(dst, Bytes::from(kWidth, kHeight, [&](Index x, Index y) {
                const Index u = std::floor(affineAt(matrix, x, y).x + 0.5),
                            v = std::floor(affineAt(matrix, x, y).y + 0.5);
                return src.view().contains(u, v) ? src(u, v) : 0;
              }));
  }
}

ORX_TEST_COLUMNS(ClippedAffine, ALoneLastPixelIsRecorded) {
  // The first three pixels map to -3, -2 and -1, and only pixel 3 lands on the source, at 0. Its
  // span is 3 to 4, with no second inside pixel to help find the end.
  const float matrix[] = {1, 0, -3, 0, 1, 0};
  const Bytes src(3, 1, 7);
  Bytes dst(12, 1);
  Spans spans(2);
  orxTransformAffineClippedu8(src, 3, 1, 0, matrix, dst, 4, 1, 0, spans.data());
  EXPECT_EQ(spans, (Spans{3, 4}));
  // The spans are cleared so that the next check cannot pass on the values of the previous call.
  // The same three source bytes then act as one pixel of three channels.
  spans = {0, 0};
  orx3ChannelTransformAffineClippedBCu8(src, 1, 1, 0, matrix, dst, 4, 1, 0, spans.data());
  EXPECT_EQ(spans, (Spans{3, 4}));
  EXPECT_EQ(orxTransformAffineClippedu8_v2(src, 3, 1, 0, matrix, dst, 4, 1, 0, nullptr, orxInterpolationType(3)),
            ORVIX_BAD_ARGUMENT);
}

// With fractions in sixteenths, a float product of weights may differ from the model's only in its last bit.
ORX_TEST_COLUMNS(ClippedAffine, BicubicTruncatesEveryTap) {
  // The weights of the four taps on a line add up to 1. Halfway between two pixels they are
  // -0.09375, 0.59375, 0.59375 and -0.09375. The two branches meet with 0 at a distance of 1, and
  // the second returns to 0 at 2.
  const auto kernel = [](double t) {
    return t < 1 ? (1.25 * t - 2.25) * t * t + 1 : ((-0.75 * t + 3.75) * t - 6) * t + 3;
  };
  const float matrix[] = {0.875f, 0.25f, -2.0625f, -0.125f, 1, 1.5f};
  const Bytes src = Bytes::random(3 * kWidth, kHeight);
  Bytes dst = src;
  Spans spans(2 * kHeight);
  orx3ChannelTransformAffineClippedBCu8(src, kWidth, kHeight, 0, matrix, dst, kWidth, kHeight, 0, spans.data());
  expectRounded(dst, 3, 0.5, [&](Index x, Index y, int k) {
    const Position at = affineAt(matrix, x, y);
    if (!isInside(at)) return 0.5;
    // On NEON the taps run from -1 to 1 around the pixel, except for the first and last pixel of a
    // span, which take the full -1 to 2 as the other columns do. The spans come from the call
    // above, so it has to run before the model.
    const int lastTap = runsNeon(column) && x != spans[2 * y] && x + 1 != spans[2 * y + 1] ? 1 : 2;
    double sum = 0, total = 0;
    // The conversion truncates, which equals the floor here because a position inside the image is
    // not negative.
    for (Index v = Index(at.y) - 1; v <= Index(at.y) + lastTap; ++v) {
      for (Index u = Index(at.x) - 1; u <= Index(at.x) + lastTap; ++u) {
        // A tap beyond the image is skipped, and the division by the total of the remaining
        // weights makes up for it. It also makes up for the missing fourth tap on NEON.
        if (!src.view().contains(3 * u, v)) continue;
        const double weight = kernel(std::abs(u - at.x)) * kernel(std::abs(v - at.y));
        sum += std::trunc(weight * src(3 * u + k, v));
        total += weight;
      }
    }
    // Taps with negative weights can push the quotient below 0 or above 255.
    return std::clamp(sum / total, 0.0, 255.0);
  });
}

// A NaN position is inside no image, whatever the interpolation, and neither is any position of an affine matrix
// that is not finite. Each call but one valid remap position gives the outside value: 9, or 0 where there is no
// choice. Seven remap pixels make a quad and a tail of three on the NEON column, five warped ones a quad and one.
ORX_TEST_COLUMNS(Warps, NaNPositionsAreOutside) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN(), kInfinity = std::numeric_limits<float>::infinity();
  // The pixels are at least 10, so none can be mistaken for the outside values 9 and 0, nor for
  // the 7 that some destinations start with.
  const Bytes gray = Bytes::random(4, 3, 10, 255), rgba = Bytes::random(16, 3, 10, 255),
              rgb = Bytes::random(12, 3, 10, 255);

  const float mapX[] = {kNaN, 1, kNaN, -kNaN, 1, 0, kNaN}, mapY[] = {1, kNaN, kNaN, 0, 1, -kNaN, 2};
  for (const auto method : {kNearest, kBilinear}) {
    Bytes dst(7, 1);
    EXPECT_EQ(orxRemapu8_v2(gray, 4, 3, 0, dst, 7, 1, 0, mapX, mapY, 0, method, ORVIX_BORDER_FILL, 9), ORVIX_SUCCESS);
    EXPECT_EQ(dst, Bytes::of(7, 1, {9, 9, 9, 9, gray(1, 1), 9, 9})) << method;
  }
  Bytes expected(28, 1);
  // Byte 16 is the start of the fifth destination pixel, the one with the valid position (1, 1),
  // and byte 4 of row 1 is that pixel in the source.
  std::copy_n(&rgba(4, 1), 4, &expected(16, 0));
  for (const auto remap : {orxRemapRGBA8888NNu8, orxRemapRGBA8888BLu8}) {
    Bytes dst(28, 1, 7);
    remap(rgba, 4, 3, 0, dst, 7, 1, 0, mapX, mapY, 0);
    EXPECT_EQ(dst, expected);
  }

  // With all zeros every position is 0 / 0.
  const float zeros[9] = {}, noW[] = {1, 0, 0, 0, 1, 0, 0, 0, kNaN}, noX[] = {1, 0, kNaN, 0, 1, 0, 0, 0, 1};
  for (const float* proj : {zeros, noW, noX}) {
    for (const auto method : {kNearest, kBilinear}) {
      Bytes dst(5, 2);
      EXPECT_EQ(orxWarpPerspectiveu8_v4(gray, 4, 3, 0, dst, 5, 2, 0, proj, method, ORVIX_BORDER_FILL, 9),
                ORVIX_SUCCESS);
      EXPECT_EQ(dst, Bytes(5, 2, 9)) << proj[2] << ' ' << proj[8] << ' ' << method;
    }
  }

  // An infinite step along the rows makes row 0 infinity times 0.
  const float noColumns[] = {kNaN, 0, 0, 0, 1, 0}, noRows[] = {1, kInfinity, 0, 0, 1, 0},
              noOrigin[] = {1, 0, 0, 0, 1, -kNaN};
  for (const float* matrix : {noColumns, noRows, noOrigin}) {
    for (const auto method : {kNearest, kBilinear}) {
      Bytes dst(5, 2);
      Spans spans(4);
      EXPECT_EQ(orxTransformAffineClippedu8_v3(gray, 4, 3, 0, matrix, dst, 5, 2, 0, spans.data(), method,
                                               ORVIX_BORDER_FILL, 9),
                ORVIX_SUCCESS);
      EXPECT_EQ(dst, Bytes(5, 2, 9)) << matrix[1] << ' ' << method;
      // The parentheses matter: these are four values of 5, the destination's width, so both rows
      // have an empty span.
      EXPECT_EQ(spans, Spans(4, 5));
    }
    Bytes dst(15, 2, 7);
    Spans spans(4);
    orx3ChannelTransformAffineClippedBCu8(rgb, 4, 3, 0, matrix, dst, 5, 2, 0, spans.data());
    EXPECT_EQ(dst, Bytes(15, 2));
    EXPECT_EQ(spans, Spans(4, 5));
  }
}

ORX_TEST_COLUMNS(Patch, SamplesRoundTheCentre) {
  const Bytes src = Bytes::random(kWidth, kHeight);
  const float centre[] = {20.25f, 11.5f}, map[] = {1.125f, 0.25f, -0.375f, 0.75f};
  const auto model = [&](double halfWidth, double halfHeight) {
    // The half sizes are captured by value because they are parameters that end when this function
    // returns. The image and the arrays are referred to and live as long as the test.
    return [=, &src, &centre, &map](Index x, Index y, int) {
      const double u = x - halfWidth, v = y - halfHeight;
      return bilinear(src, 1, 0, {centre[0] + u * map[0] + v * map[1], centre[1] + u * map[2] + v * map[3]});
    };
  };
  Bytes patch(19, 7);
  EXPECT_EQ(orxTransformAffineu8(src, kWidth, kHeight, centre, map, patch, 19, 7), 0);
  // Pixel 0 lies 9.5 columns and 3.5 rows before the centre, so it samples x = 20.25 - 10.6875 -
  // 0.875 = 8.6875 and y = 11.5 + 3.5625 - 2.625 = 12.4375.
  expectRounded(patch, 1, 0.5, model(9.5, 3.5));

  // Two stages round down.
  const int32_t fixedCentre[] = {81 << 14, 23 << 15}, fixedMap[] = {9 << 13, 1 << 14, -(3 << 13), 3 << 14};
  // The fixed values are the same centre and map in 65536ths: 81 << 14 is 20.25 and 9 << 13 is
  // 1.125.
  patch = Bytes(8, 8);
  EXPECT_EQ(orxTransformAffine8x8u8(src, kWidth, kHeight, fixedCentre, fixedMap, patch), 0);
  // Each stage can lose almost 1, so a byte may be up to 2 below the exact value. A bias of 1 with
  // a total tolerance of 1 covers that range.
  expectRounded(patch, 1, 1, model(4, 4), 0.5);
}

ORX_TEST_COLUMNS(Patch, CornersMustBeInside) {
  const Bytes src = Bytes::random(8, 8), blank(8, 8, 7);
  const auto fixed = [&](std::array<int32_t, 2> centre, int32_t scale) {
    const int32_t map[] = {scale, 0, 0, 1 << 16};
    Bytes patch = blank;
    const int32_t result = orxTransformAffine8x8u8(src, 8, 8, centre.data(), map, patch);
    // A patch that is turned down has to be left as it was. One that is accepted here maps one to
    // one onto the whole source.
    EXPECT_EQ(patch, result ? blank : src);
    return result;
  };
  EXPECT_EQ(fixed({4 << 16, 4 << 16}, 1 << 16), 0);
  // The corners lie 4 before and 3 after the centre. From 4 they reach 0 and 7, just inside 8
  // pixels, and one 65536th more puts the last of them outside.
  EXPECT_EQ(fixed({(4 << 16) + 1, 4 << 16}, 1 << 16), 1);
  // The first corner is -1840700268 - 4 * 613566757 = -2^32, which wraps to 0, and the other is 3,
  // so only sums wider than 32 bits show that the patch is outside.
  EXPECT_EQ(fixed({-1840700268, 4 << 16}, 613566757), 1);  // Both corners are inside modulo 2^32.

  const auto real = [&](float x, int32_t width) {
    const float centre[] = {x, 4}, map[] = {1, 0, 0, 1};
    Bytes patch = blank;
    const int32_t result = orxTransformAffineu8(src, 8, 8, centre, map, patch, width, 8);
    EXPECT_EQ(patch, result || width < 0 ? blank : src);
    return result;
  };
  EXPECT_EQ(real(4, 8), 0);
  EXPECT_EQ(real(3.9f, 8), 1);
  EXPECT_EQ(real(NAN, 8), 1);
  // A negative width counts as success with nothing written, so the patch must stay blank.
  EXPECT_EQ(real(4, -2), 0);
}

// So wide, and with such gradients, that neither 16-bit terms nor 32-bit row sums would do.
ORX_TEST_COLUMNS(Jacobian, SumsThePixelsWithValidNeighbours) {
  const Bytes warped = Bytes::random(640, 6), target = Bytes::random(640, 6, 0, 255, 2);
  const auto dx = Picture<int16_t>::random(640, 6, -255, 255, 3), dy = Picture<int16_t>::random(640, 6, -255, 255, 4);
  // Rows 0 and 5 lack a row above or below, and row 4 fails because row 5 is empty. That leaves
  // 638 pixels in row 1, 595 in row 2, where row 3 limits them, and 593 in row 3: 1826 in all.
  const uint16_t border[] = {0, 640, 0, 640, 0, 640, 5, 600, 0, 640, 0, 0};  // Most rows span the whole width.
  const auto valid = [&](Index x, Index y) {
    return warped.view().contains(x, y) && x >= border[2 * y] && x < border[2 * y + 1];
  };

  double expected[13] = {};
  uint32_t count = 0;
  for (Index y = 0; y < 6; ++y) {
    for (Index x = 0; x < 640; ++x) {
      if (!valid(x - 1, y) || !valid(x + 1, y) || !valid(x, y - 1) || !valid(x, y + 1)) continue;
      const double gx = warped(x + 1, y) - warped(x - 1, y) + dx(x, y),
                   gy = warped(x, y + 1) - warped(x, y - 1) + dy(x, y);
      // The third term takes x and y from the image's centre, (320, 3). It can reach about 320 *
      // 510 = 163200, whose square is already beyond 32 bits. The fourth is the difference between
      // the two images.
      const double j[] = {gx, gy, (x - 320) * gy - (y - 3) * gx, 1.0 * warped(x, y) - target(x, y)};
      // Indices 0 to 8 form a 3x3 matrix of products whose part below the diagonal is expected to
      // be 0: index 3 is row 1, column 0. From 9 on, i / 3 is 3, so the difference is multiplied
      // by each of the three terms.
      for (int i = 0; i < 12; ++i) expected[i] += i < 9 && i / 3 > i % 3 ? 0 : j[i / 3] * j[i % 3] / (255 * 255);
      expected[12] += std::abs(j[3]) / 255;
      ++count;
    }
  }

  float sums[13] = {};
  uint32_t pixels = 7;
  const uint16_t empty[12] = {};
  // The width of 639 is odd. The empty spans make sure that it is the only reason to refuse, since
  // the ends of 640 in border would be past such a row.
  orxJacobianSE2f32(warped, empty, target, dx, dy, 639, 6, 640, sums, sums + 9, sums + 12, &pixels);
  // Here the odd height of 5 is refused. Neither call may touch the count, which is why it starts
  // as 7 and not as 0.
  orxJacobianSE2f32(warped, border, target, dx, dy, 640, 5, 640, sums, sums + 9, sums + 12, &pixels);
  EXPECT_EQ(pixels, 7u);
  orxJacobianSE2f32(warped, border, target, dx, dy, 640, 6, 0, sums, sums + 9, sums + 12, &pixels);
  EXPECT_EQ(pixels, count);
  for (int i = 0; i < 13; ++i) EXPECT_FLOAT_EQ(sums[i], expected[i]) << i;
}

}  // namespace
}  // namespace orx::test
