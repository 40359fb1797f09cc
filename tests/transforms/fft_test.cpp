/*
 * Tests the Fourier transforms from the inside out: twiddle tables and small arithmetic first,
 * then the fixed-point kernels, then the public entries. The kernels work on 32-bit integer pairs,
 * the entries on images and float spectra with real and imaginary parts side by side. Results are
 * held against the defining sum within a tolerance, while the columns are compared with each other
 * exactly wherever they must agree. The round trip feeds each computed spectrum to the inverse, so
 * a failure there can stem from either direction.
 */
#include <bit>
#include <cmath>
#include <complex>
#include <numbers>

#include "catalogue/transforms.h"
#include "cpu/transforms/fft_core.h"
#include "sirvek/transforms/fft_kernels.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

using namespace transforms;
using Words = std::vector<int32_t>;

// A positive fraction turns clockwise, the sign of the forward transform: turn(0.25) is -i.
std::complex<double> turn(double fraction) { return std::polar(1.0, -2 * std::numbers::pi * fraction); }

// Compares a spread of the spectrum's values (of a small one, all) with the defining sum.
template <class T>
void expectSpectrumOf(const Picture<T>& image, const Picture<float>& spectrum, double tolerance) {
  const uint32_t count = image.width * image.height;
  // Each check sums over the whole image, so large spectra are only sampled. The step is made odd
  // to visit varying columns, since the widths are powers of two: 128 x 32 gives 4096 / 11 = 372,
  // then 373, and the second point is (117, 2).
  for (uint32_t i = 0; i < count; i += count <= 256 ? 1 : count / 11 | 1) {
    const uint32_t u = i % image.width, v = i / image.width;
    std::complex<double> sum;
    for (uint32_t y = 0; y < image.height; ++y) {
      for (uint32_t x = 0; x < image.width; ++x) {
        // The leading 1.0 turns the products into doubles before the division, which would
        // otherwise drop the fraction.
        sum += 1.0 * image(x, y) * turn(1.0 * u * x / image.width + 1.0 * v * y / image.height);
      }
    }
    ASSERT_NEAR(spectrum(2 * u, v), sum.real(), tolerance) << u << ", " << v;
    ASSERT_NEAR(spectrum(2 * u + 1, v), sum.imag(), tolerance) << u << ", " << v;
  }
}

TEST(Fft, TwiddleTablesFollowTheirFormulas) {
  // The real part goes through uint16_t so that the sign bits of a negative value do not spill
  // into the imaginary half.
  const auto word = [](double real, double imaginary) { return uint32_t(int(imaginary)) << 16 | uint16_t(int(real)); };
  // 1.0 would be 32768, one more than 16 bits hold, so positive values are capped. Negative ones
  // are cut towards zero, and -1.0 fits exactly as -32768.
  const auto q15 = [](double x) { return x > 0 ? std::min(std::round(32768 * x), 32767.0) : std::trunc(32768 * x); };
  for (uint32_t g = 0; g < 1024; ++g) {
    const double a = bitrev(g, 10) / 4096.0;
    // The second and third factors carry an extra quarter turn, so the table holds them already
    // multiplied by -i.
    const std::complex<double> triple[] = {turn(2 * a), turn(a + 0.25), turn(3 * a + 0.25)};
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Wtwiddles[3 * g + i], word(q15(triple[i].real()), q15(triple[i].imag())));
  }
  // Here g = 2 and i = 1: bitrev gives 256, a is 1/16 and the turn 5/16. The parts are -12539.8
  // and -30273.7 before the cut, so rounding would give other words.
  EXPECT_EQ(Wtwiddles[7], word(-12539, -30273));
  // This table includes both ends, 1025 entries, and runs from i at k = 0 to 1 at k = 1024. Its
  // scale of 32767 makes a cap needless.
  for (int k = 0; k <= 1024; ++k) {
    const std::complex<double> w = 32767.0 * turn(k / 4096.0 - 0.25);
    ASSERT_EQ(Wtwiddles2[k], word(std::round(w.real()), std::round(w.imag())));
  }
}

TEST(Fft, SmallFunctions) {
  EXPECT_EQ((std::array{bitrev(1, 10), bitrev(6, 3), bitrev(7, 0), bitrev(1, 32)}),
            (std::array{512u, 3u, 0u, 1u << 31}));
  EXPECT_EQ((Words{satu8(-1), satu8(300), sats16(40000), sats16(-40000)}), (Words{0, 255, 32767, -32768}));
  EXPECT_EQ(fix2float(3, 1), 1.5f);
  // Entry 1 is -i, stored as exactly -32768, so 2^30 becomes -2^30 in the upper, imaginary word
  // without loss.
  EXPECT_EQ(L_cmult32x16(1 << 30, Wtwiddles[1]), 0xc0000000'00000000);
  // The product -2^31 * -1 enters the imaginary sum unsaturated.
  EXPECT_EQ(L_cmult32x16(0xfffffff6'80000000, 0x80007fff) >> 32, 0x7ffffff6u);

  const auto after = [](void (*butterfly)(int32_t*), Words points) { return butterfly(points.data()), points; };
  // The sum saturates at INT32_MAX where plain addition would overflow.
  EXPECT_EQ(after(Radix2BTFLYsc32, {INT32_MAX, 5, 1, 7}), (Words{INT32_MAX, 12, INT32_MAX - 1, -2}));
  // The points come in bit-reversed order: 1, 3, 2, 4 stand for the sequence 1, 2, 3, 4. The
  // second result is therefore (1 - 3) - i(2 - 4) = -2 + 2i. The next butterfly turns the other
  // way, which swaps the second and fourth results.
  EXPECT_EQ(after(Radix4BTFLYsc32, {1, 0, 3, 0, 2, 0, 4, 0}), (Words{10, 0, -2, 2, -2, 0, -2, -2}));
  EXPECT_EQ(after(Radix4BTFLYxv3sc32, {1, 0, 3, 0, 2, 0, 4, 0}), (Words{10, 0, -2, -2, -2, 0, 2, -2}));
}

TEST(Fft, CoreKernels) {
  const struct {
    decltype(&fft32x16) transform;
    decltype(&lastButterfly) unfold, fold;
  } columns[] = {
    {fft32x16, lastButterfly, ifftFirstButterfly},
#if ORX_HAVE_NEON
    {fft32x16V, lastButterflyV, ifftFirstButterflyV},
#endif
  };
  for (const auto& kernels : columns) {
    const auto transformed = [&](const Words& x) {
      // The extra word behind the output must still be 77 afterwards, which catches a kernel that
      // writes too far.
      Words y(x.size() + 1, 77);
      kernels.transform(x.data(), x.size() / 2, y.data());
      EXPECT_EQ(y.back(), 77);
      return y.pop_back(), y;
    };
    constexpr int32_t kBig = 1 << 30, kOne = 1 << 20;
    EXPECT_EQ(transformed({5, -6}), (Words{5, -6}));
    // The sum of 2^32 saturates instead of wrapping to 0.
    EXPECT_EQ(transformed({kBig, 0, kBig, 0, kBig, 0, kBig, 0}), (Words{INT32_MAX, 0, 0, 0, 0, 0, 0, 0}));
    // The factor 1 is stored as 32767 / 32768, so the third point loses 2^20 / 2^15 = 32.
    EXPECT_EQ(transformed({kOne, 0, 0, 0, 0, 0, 0, 0}), (Words{kOne, 0, kOne, 0, kOne - 32, 0, kOne, 0}));
    EXPECT_EQ(transformed({INT32_MAX, 0, 0, 0, 0, 0, 0, 0})[2], INT32_MAX);  // The factor -i is exact.

    Words data = transformed({10, 20, 30, 40});
    // The packed input 10, 20, 30, 40 gives two points, 40 + 60i and -20 - 20i. Unfolding needs
    // room for four, as it also writes the mirrored one.
    data.resize(8);
    kernels.unfold(data.data(), 4);
    EXPECT_EQ(data, (Words{100, 0, -20, 20, -20, 0, -20, -20}));
    // The same spectrum with each pair stored imaginary part first. Folding halves the sums, (100
    // - 20) / 2 = 40 and (100 + 20) / 2 = 60, and leaves the third pair as it was.
    data = {0, 100, 20, -20, 0, -20};
    kernels.fold(data.data(), 4);
    EXPECT_EQ(data, (Words{60, 40, -20, -20, 0, -20}));
    data = {0, 4, 0, 1};
    kernels.fold(data.data(), 2);
    EXPECT_EQ(data, (Words{2, 2, 0, 1}));  // 1.5 and 2.5 go to the even neighbour.
  }
}

#if ORX_HAVE_NEON
TEST(Fft, ColumnKernelsMatchTheReferenceOnEachColumn) {
  for (const auto& [columns, transform, fold] : {std::tuple{4, &fft32x16Col4V, &ifftFirstButterflyCol4V},
                                                 std::tuple{8, &fft32x16Col8V, &ifftFirstButterflyCol8V}}) {
    for (const int n : {2, 8, 64}) {
      // Nine points a row are more than either block takes, so the remaining columns show whether
      // a kernel strays. Values within 2^24 keep 64-point sums below 2^31, so nothing saturates.
      const auto src = Picture<int32_t>::random(2 * 9, n, -(1 << 24), 1 << 24);
      // The output pitch is odd and counted in words, so its rows do not start at whole points.
      Picture<int32_t> transformed(19, n), expectedTransformed = transformed, folded = src, expectedFolded = src;
      transform(src, 9, n, transformed, 19);
      fold(folded, 9, n);
      for (int c = 0; c < columns; ++c) {
        Words x(2 * n), y(2 * n);
        for (int i = 0; i < 2 * n; ++i) x[i] = src(2 * c + i % 2, i / 2);
        fft32x16(x.data(), n, y.data());
        ifftFirstButterfly(x.data(), n);
        for (int i = 0; i < 2 * n; ++i) {
          expectedTransformed(2 * c + i % 2, i / 2) = y[i];
          expectedFolded(2 * c + i % 2, i / 2) = x[i];
        }
      }
      EXPECT_EQ(transformed, expectedTransformed);
      EXPECT_EQ(folded, expectedFolded);
    }
  }
}
#endif

ORX_TEST_COLUMNS(Fft, BytesGiveTheirSpectrumAndComeBack) {
  const std::pair<uint32_t, uint32_t> sizes[] = {{1, 1}, {2, 1}, {4, 1},  {1, 2},   {2, 2},    {1, 16},   {2, 16},
                                                 {8, 2}, {4, 4}, {32, 1}, {16, 16}, {128, 32}, {4096, 1}, {4, 4096}};
  for (const auto& [width, height] : sizes) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    const auto image = Picture<uint8_t>::random(width, height);
    // NAN fails the comparison, so a checked value that was not written cannot pass unnoticed.
    Picture<float> spectrum(2 * width, height, NAN);
    ASSERT_EQ(orxFFTu8(image, width, height, 0, spectrum, 0), ORVIX_SUCCESS);
    expectSpectrumOf(image, spectrum, 0.7 + 0.03 * std::sqrt(width * height));

    Picture<uint8_t> back(width, height);
    ASSERT_EQ(orxIFFTf32(spectrum, 2 * width, height, 0, back, 0), ORVIX_SUCCESS);
    EXPECT_EQ(back, image);
  }
}

// Rows of the spectrum that lie 8 W + 4 bytes apart: the column blocks cannot count that pitch in whole points.
ORX_TEST_COLUMNS(Fft, SpectrumRowsMayStartBetweenPoints) {
  for (const auto& [width, height] : {std::pair{64u, 8u}, {16u, 4u}, {8u, 2u}}) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    const auto image = Picture<uint8_t>::random(width, height);
    Picture<float> spectrum(2 * width + 1, height, 0.5f);
    ASSERT_EQ(orxFFTu8(image, width, height, 0, spectrum, spectrum.stride), ORVIX_SUCCESS);
    expectSpectrumOf(image, spectrum, 0.7 + 0.03 * std::sqrt(width * height));
    for (uint32_t y = 0; y < height; ++y) EXPECT_EQ(spectrum(2 * width, y), 0.5f) << y;

    Picture<uint8_t> back(width, height);
    // The three extra bytes are no whole float. The image still comes back, so the pitch in use is
    // that of the forward call.
    ASSERT_EQ(orxIFFTf32(spectrum, 2 * width, height, spectrum.stride + 3, back, 0), ORVIX_SUCCESS);
    EXPECT_EQ(back, image);
  }
}

ORX_TEST_COLUMNS(Fft, MirroredZerosAreNegative) {
  const Picture<uint8_t> ones(32, 2, 1);
  Picture<float> spectrum(64, 2);
  orxFFTu8(ones, 32, 2, 0, spectrum, 0);
  // Zero and negative zero compare equal, so the sign bit is read. Row 1 of a constant image is
  // all zeros, and beyond u = 16 each value is the conjugate of its mirror.
  for (int u = 0; u < 32; ++u) EXPECT_EQ(std::signbit(spectrum(2 * u + 1, 1)), u > 16) << u;
}

// 256 x 256 is past the size from which the words have a negative exponent.
TEST(Fft, SixteenBitImagesGiveTheirSpectrumAndComeBack) {
  for (const auto& [width, height] : {std::pair{4u, 1u}, {2u, 8u}, {16u, 16u}, {256u, 256u}}) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    const auto image = Picture<int16_t>::random(width, height);
    // The column value c serves as the index, so each column's results sit in their own slot for
    // the exact comparison after the loop.
    std::vector<Picture<float>> spectra(2, {2 * width, height});
    std::vector<Picture<int16_t>> back(2, {width, height});
    for (const ORX_IMPL c : kCpuColumns) {
      useCpuColumn(c);
      const GuardedScratch scratch;
      ASSERT_EQ(orxFFTs16_(image, width, height, image.stride, spectra[c], 8 * width), ORVIX_SUCCESS);
      ASSERT_EQ(orxIFFTf32s16_(spectra[c], 2 * width, height, 8 * width, back[c], image.stride), ORVIX_SUCCESS);
    }
    EXPECT_EQ(spectra[1], spectra[0]);
    EXPECT_EQ(back[1], back[0]);
    expectSpectrumOf(image, spectra[0], 8 * std::sqrt(width * height));
    for (size_t i = 0; i < image.pixels.size(); ++i) ASSERT_NEAR(back[0].pixels[i], image.pixels[i], 16);
  }
}

ORX_TEST_COLUMNS(Fft, HugeSpectrumValuesSaturate) {
  for (const auto& [width, height] : {std::pair{1u, 1u}, {2u, 4u}, {8u, 1u}, {16u, 8u}}) {
    for (const auto& [mean, expected] : {std::pair{300.0f, 255}, {INFINITY, 255}, {-200.0f, 0}, {NAN, 0}}) {
      Picture<float> spectrum(2 * width, height);
      // The first value is the sum of all pixels, so a spectrum with nothing else gives every
      // pixel the mean. The fill of 7 below is neither expected result, so an unwritten image
      // fails.
      spectrum(0, 0) = mean * width * height;
      Picture<uint8_t> image(width, height, 7);
      orxIFFTf32(spectrum, 2 * width, height, 0, image, 0);
      EXPECT_EQ(image, Picture<uint8_t>(width, height, expected)) << mean;
    }
  }
}

// The helper pointers check their arguments as the entry points do, and as quietly.
ORX_TEST_COLUMNS(Fft, RefusesSilently) {
  LogCapture log;
  uint8_t* const pixels = fakePointer();
  float* const spectrum = fakePointer<float>();
  // The strides fit exactly, 8192 * 2 and 8192 * 8 bytes, which leaves the side of 8192 as the
  // sole ground for refusal.
  EXPECT_EQ(orxFFTs16_(fakePointer<int16_t>(), 8192, 1, 16384, spectrum, 65536), ORVIX_BAD_ARGUMENT);
  EXPECT_EQ(orxIFFTf32s16_(spectrum, 8, 8192, 32, fakePointer<int16_t>(), 8), ORVIX_BAD_ARGUMENT);
  EXPECT_EQ(orxIFFTf32(spectrum, 1, 4, 0, pixels, 0), ORVIX_SUCCESS);  // Half a pair: no pixels.
  EXPECT_EQ(log.take(), Lines{});
}

}  // namespace
}  // namespace orx::test
