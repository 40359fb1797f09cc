/*
 * Checks the 8 x 8 block cosine transform and its inverse against the defining sum, then pins
 * exact values for flat blocks, a ramp and an odd stride. The forward and inverse helpers size
 * their own output and pass strides of 0 for packed rows. Where the columns round differently, the
 * expected value is chosen by runsNeon.
 */
#include <cmath>
#include <numbers>

#include "catalogue/transforms.h"
#include "support/arithmetic.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

using Bytes = Picture<uint8_t>;
using Coefficients = Picture<int16_t>;

// A partial block at the right or bottom edge still yields 64 coefficients, so a 29 x 20 image
// needs room for 32 x 24.
Coefficients forward(const Bytes& image) {
  Coefficients result(roundUp(image.width, 8), roundUp(image.height, 8));
  orxDCTu8(image, image.width, image.height, 0, result, 0);
  return result;
}

Bytes inverse(const Coefficients& coefficients) {
  Bytes image(coefficients.width, coefficients.height);
  orxIDCTs16(coefficients, image.width, image.height, 0, image, 0);
  return image;
}

double basis(Index frequency, Index position) {
  return std::cos((2 * position + 1) * frequency * std::numbers::pi / 16) / (frequency == 0 ? std::sqrt(8) : 2);
}

ORX_TEST_COLUMNS(Dct, FollowsTheDefinitionWithRepeatedEdgesAndComesBack) {
  const Bytes image = Bytes::random(29, 20);
  const Coefficients result = forward(image);
  const Coefficients rounded = Coefficients::from(32, 24, [&](Index x, Index y) {
    double sum = 0;
    for (Index i = 0; i < 64; ++i) {
      // The division finds the corner of the block and clamping repeats the edge: for x = 31 the
      // block starts at 24, and its columns 29 to 31 read column 28.
      const int pixel = image.view().clamped(x / 8 * 8 + i % 8, y / 8 * 8 + i / 8);
      sum += (pixel - 128) * basis(x % 8, i % 8) * basis(y % 8, i / 8);
    }
    // A truncated result lies up to 1 below the sum, so it centres on sum - 0.5; the bound of 0.75
    // leaves a quarter for arithmetic error.
    EXPECT_NEAR(result(x, y), runsNeon(column) ? sum - 0.5 : sum, 0.75) << x << ", " << y;
    return std::lround(sum);
  });
  const Bytes back = inverse(rounded);
  for (Index i = 0; i < 32 * 24; ++i) ASSERT_NEAR(back.pixels[i], image.view().clamped(i % 32, i / 32), 1) << i;
}

ORX_TEST_COLUMNS(Dct, EachColumnRoundsInItsOwnWay) {
  const bool neon = runsNeon(column);
  // A flat block has just its first coefficient, 8 * (pixel - 128), so 255 gives 8 * 127 = 1016.
  for (const auto& [pixel, first] : {std::pair{0, -1024}, {128, neon ? -1 : 0}, {255, neon ? 1015 : 1016}}) {
    EXPECT_EQ(forward(Bytes(8, 8, pixel)), Coefficients::of(8, 8, {int16_t(first)}));
  }
  for (const auto& [first, pixel] : {std::pair{0, 128}, {8, 129}, {1016, 255}, {-1024, 0}, {2000, 255}}) {
    EXPECT_EQ(inverse(Coefficients::of(8, 8, {int16_t(first)})), Bytes(8, 8, pixel));
  }
  // A first coefficient of 4 adds 4 / 8 and puts every pixel at 128.5, exactly between two values.
  EXPECT_EQ(inverse(Coefficients::of(8, 8, {4})),
            Bytes::from(8, 8, [&](Index x, Index) { return neon ? 128 + x % 2 : 129; }));
  if (neon) return;

  const Bytes ramp = Bytes::from(8, 8, [](Index x, Index) { return 32 * x; });
  EXPECT_EQ(forward(ramp), Coefficients::of(8, 8, {-128, -583, 0, -61, 0, -18, 0, -4}));
  EXPECT_EQ(inverse(forward(ramp)), ramp);
}

TEST(Dct, TheReferenceTakesAnOddStrideAsItIs) {
  useCpuColumn(ORX_IMPL_REFERENCE);
  const Bytes image = Bytes::random(8, 16);
  Coefficients spread(17, 8);
  Bytes back(8, 16);
  orxDCTu8(image, 8, 16, 0, spread, 17);
  orxIDCTs16(spread, 8, 16, 17, back, 0);
  // Row 9 starts at byte 9 * 17 = 153, an odd offset, hence the unaligned load.
  EXPECT_EQ(loadUnaligned<int16_t>(reinterpret_cast<const std::byte*>(spread.pixels.data()) + 9 * 17),
            forward(image)(0, 9));
  EXPECT_EQ(back, inverse(forward(image)));
}

ORX_TEST_COLUMNS(Dct, UnsuitableSizesWriteAndLogNothing) {
  LogCapture log;
  // A stride of 24 bytes holds 12 coefficients, but the padded row has 16 and needs 32.
  orxDCTu8(fakePointer(), 12, 8, 0, fakePointer<int16_t>(), 24);
  orxIDCTs16(fakePointer<int16_t>(), 12, 8, 0, fakePointer(), 0);
  orxIDCTs16(fakePointer<int16_t>(), 8, 20, 0, fakePointer(), 0);
  EXPECT_EQ(log.take(), Lines{});
}

}  // namespace
}  // namespace orx::test
