/*
 * Compares the gradient and Sobel entries with a plain correlation written here, in each column
 * the test macro runs. The helpers correlate, isInterior and quotient form the expected picture,
 * and expectPlanar and expectInterleaved call an entry on the shared noise image and compare every
 * element. Outputs are filled with a marker such as 99 first where the untouched frame is part of
 * the result. Two further tests pin the order of float sums and the treatment of the frame by
 * border type.
 */
#include <cmath>

#include "catalogue/edges.h"
#include "support/arithmetic.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

using Bytes = Picture<uint8_t>;
using Shorts = Picture<int16_t>;
using Taps = std::vector<int>;

// Applies the taps as they stand, without turning the kernel round, so {-1, 0, 1} across is right
// minus left and positive where the image gets brighter to the right. Coordinates outside the
// image are clamped to its edge. The radius comes from across alone, so both lists need the same
// odd length.
int correlate(const Bytes& src, Index x, Index y, const Taps& across, const Taps& down) {
  const Index radius = across.size() / 2;
  int sum = 0;
  for (Index j = -radius; j <= radius; ++j) {
    for (Index i = -radius; i <= radius; ++i)
      sum += across[i + radius] * down[j + radius] * src.view().clamped(x + i, y + j);
  }
  return sum;
}

bool isInterior(const Bytes& src, Index x, Index y) {
  return x > 0 && y > 0 && x < src.width - 1 && y < src.height - 1;
}

// 37 is no multiple of 4, 8 or 16, so code that works in blocks is left with a remainder in each
// row.
const Bytes kNoise = Bytes::random(37, 6);
const Taps kDifference = {-1, 0, 1}, kCentre = {0, 1, 0}, kSobel = {1, 2, 1};

// Integer results round down, not towards zero: -9 / 8 = -1.125 gives -2, where a bare cast would
// give -1. Float results keep the fraction.
template <class T>
T quotient(int sum, double divisor) {
  return static_cast<T>(std::is_integral_v<T> ? std::floor(sum / divisor) : sum / divisor);
}

// The Stride pack lets one helper serve entries with and without a trailing output stride, which
// is passed as 0. The expected values are formed from the byte image even where Pixel is float,
// since these small integers are exact in both types.
template <class Pixel, class T, class... Stride>
void expectPlanar(void (*entry)(const Pixel*, uint32_t, uint32_t, uint32_t, T*, T*, Stride...), const Taps& weights,
                  double divisor) {
  const auto src = Picture<Pixel>::from(37, 6, kNoise);
  // Copying dx gives dy the same 99 everywhere, so a write to the one pixel wide frame shows in
  // either plane.
  Picture<T> dx(37, 6, 99), dy = dx;
  entry(src, 37, 6, 0, dx, dy, Stride{0}...);
  const auto expected = [&](const Taps& across, const Taps& down) {
    return Picture<T>::from(37, 6, [&](Index x, Index y) {
      return isInterior(kNoise, x, y) ? quotient<T>(correlate(kNoise, x, y, across, down), divisor) : 99;
    });
  };
  EXPECT_EQ(dx, expected(kDifference, weights));
  EXPECT_EQ(dy, expected(weights, kDifference));
}

template <class T, class... Stride>
void expectInterleaved(void (*entry)(const uint8_t*, uint32_t, uint32_t, uint32_t, T*, Stride...), const Taps& weights,
                       double divisor) {
  // Only interior pixels have a pair: 2 * (37 - 2) = 70 elements across and 6 - 2 = 4 rows. Even
  // elements hold the derivative across, odd ones the derivative down. Element 5 of row 0 is
  // therefore the second half of the pair for pixel (5 / 2 + 1, 1) = (3, 1).
  Picture<T> pairs(70, 4);
  entry(kNoise, 37, 6, 0, pairs, Stride{0}...);
  EXPECT_EQ(pairs, Picture<T>::from(70, 4, [&](Index x, Index y) {
              return quotient<T>(
                  correlate(kNoise, x / 2 + 1, y + 1, x % 2 ? weights : kDifference, x % 2 ? kDifference : weights),
                  divisor);
            }));
}

ORX_TEST_COLUMNS(Gradients, AreTheirKernels) {
  expectPlanar(orxImageGradientPlanars16, kCentre, 1);
  expectPlanar(orxImageGradientPlanarf32, kCentre, 1);
  // The divisor 8 makes the Sobel sums fit a signed byte. They lie within 4 * 255 = 1020 of zero,
  // and 1020 / 8 rounds down to 127, -1020 / 8 to -128.
  expectPlanar(orxImageGradientSobelPlanars8, kSobel, 8);
  expectPlanar(orxImageGradientSobelPlanars16, kSobel, 8);
  expectPlanar(orxImageGradientSobelPlanars16_v3, kSobel, 1);
  expectPlanar(orxImageGradientSobelPlanarf32, kSobel, 8);
  expectPlanar(orxImageGradientSobelPlanarf32f32, kSobel, 8);
  expectInterleaved(orxImageGradientInterleaveds16, kCentre, 1);
  expectInterleaved(orxImageGradientInterleavedf32, kCentre, 1);
  expectInterleaved(orxImageGradientSobelInterleaveds16, kSobel, 8);
  expectInterleaved(orxImageGradientSobelInterleaveds16_v3, kSobel, 1);
  expectInterleaved(orxImageGradientSobelInterleavedf32, kSobel, 8);
  expectInterleaved(orxImageGradientScharrInterleaveds16, {3, 10, 3}, 1);
}

// 2^24 absorbs a lone 1, so the result shows which sum was formed first.
ORX_TEST_COLUMNS(Gradients, FloatBlocksSumDownTheColumnsFirst) {
  const auto src =
      Picture<float>::from(8, 3, [](Index x, Index y) { return y == 0 ? 16777216 : y == 2 && x % 4 == 2; });
  Picture<float> dx(8, 3), dy = dx;
  orxImageGradientSobelPlanarf32f32(src, 8, 3, 8, dx, dy);
  // Pixel 1 lies between columns 0 and 2. Summed down first, both columns come to 2^24 and their
  // difference is 0; summed by rows, the 1 in row 2 survives and gives 1 / 8. Pixel 5 has the same
  // neighbours, but is expected to keep the 1 in either case.
  EXPECT_EQ(dx(1, 1), runsNeon(column) ? 0 : 0.125f);
  EXPECT_EQ(dx(5, 1), 0.125f);
}

ORX_TEST_COLUMNS(SobelFilters, AreTheirKernelsAtEverySize) {
  const struct {
    slot::FilterSobel3x3u8s16::Function* entry;
    Taps derivative, smoothing;
  } filters[] = {{orxFilterSobel3x3u8s16, kDifference, kSobel},
                 {orxFilterSobel5x5u8s16, {-1, -2, 0, 2, 1}, {1, 4, 6, 4, 1}},
                 {orxFilterSobel7x7u8s16, {-1, -4, -5, 0, 5, 4, 1}, {1, 6, 15, 20, 15, 6, 1}}};
  for (const auto& filter : filters) {
    // The 2 by 1 image is smaller than any of the kernels, so most taps fall on clamped pixels.
    // The 7x7 sums can reach 10 * 64 * 255 = 163200, hence the saturation in the expected values.
    for (const Bytes& src : {kNoise, Bytes::random(2, 1), Bytes::random(20, 20)}) {
      Shorts dx(src.width, src.height), dy = dx;
      // Each derivative is asked for alone, with null for the other.
      ASSERT_EQ(filter.entry(src, src.width, src.height, 0, dx, nullptr, 0, ORVIX_BORDER_CLAMP, 0), ORVIX_SUCCESS);
      ASSERT_EQ(filter.entry(src, src.width, src.height, 0, nullptr, dy, 0, ORVIX_BORDER_CLAMP, 0), ORVIX_SUCCESS);
      const auto expected = [&](const Taps& across, const Taps& down) {
        return Shorts::from(src.width, src.height,
                            [&](Index x, Index y) { return saturate<int16_t>(correlate(src, x, y, across, down)); });
      };
      EXPECT_EQ(dx, expected(filter.derivative, filter.smoothing));
      EXPECT_EQ(dy, expected(filter.smoothing, filter.derivative));
    }
  }

  const Bytes src = Bytes::random(37, 6, 0, 70);
  Bytes magnitude(37, 6, 9);
  orxFilterSobel3x3u8(src, 37, 6, magnitude);
  EXPECT_EQ(magnitude, Bytes::from(37, 6, [&](Index x, Index y) {
              const int sum = std::abs(correlate(src, x, y, kDifference, kSobel)) +
                              std::abs(correlate(src, x, y, kSobel, kDifference));
              // The sum of both absolute derivatives stops at 255 and does not wrap, so 300 gives
              // 255. The frame keeps its 9.
              return isInterior(src, x, y) ? std::min(sum, 255) : 9;
            }));
}

ORX_TEST_COLUMNS(SobelFilters, HandleTheFrameByTheBorderType) {
  const Bytes ramp = Bytes::from(12, 9, [](Index x, Index) { return 10 + x; });
  const auto derivative = [&](auto* entry, orxBorderType border) {
    Shorts dx(12, 9, 99);
    EXPECT_EQ(entry(ramp, 12, 9, 0, dx, nullptr, 0, border, 4), ORVIX_SUCCESS);
    return dx;
  };
  // On a ramp that rises by 1 a pixel, the 3x3 derivative is 2 * 4 = 8, and the default border
  // leaves the frame alone.
  EXPECT_EQ(derivative(orxFilterSobel3x3u8s16, ORVIX_BORDER_DEFAULT),
            Shorts::from(12, 9, [&](Index x, Index y) { return isInterior(ramp, x, y) ? 8 : 99; }));
  // The 5x5 derivative is (2 * 2 + 4 * 1) * 16 = 128. Here the two outer columns on each side stay
  // untouched, but the outer rows between them are set to 0.
  EXPECT_EQ(derivative(orxFilterSobel5x5u8s16, ORVIX_BORDER_DEFAULT), Shorts::from(12, 9, [](Index x, Index y) {
              if (x < 2 || x > 9) return 99;
              return y < 2 || y > 6 ? 0 : 128;
            }));
  const Shorts filled = derivative(orxFilterSobel3x3u8s16, ORVIX_BORDER_FILL);
  // The fill value is 4. At (0, 4) that is (11 - 4) * 4 = 28. At (5, 0) the row above is all 4 and
  // adds nothing, which leaves 2 * (2 + 1) = 6. At the corner (11, 8) it is (4 - 20) * 3 = -48.
  EXPECT_EQ((std::vector<int>{filled(0, 4), filled(5, 0), filled(11, 8)}), (std::vector<int>{28, 6, -48}));
}

}  // namespace
}  // namespace orx::test
