// Worked examples. Each fills a row that is long enough for the unrolled blocks, single vectors and a tail.
#include <cmath>
#include <numbers>

#include "catalogue/arithmetic.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

// As bytes this is seven registers of 16 and 11 left over. It is odd, so wider elements leave a
// tail as well.
constexpr uint32_t kWidth = 123;
constexpr orxOverflowPolicy kWrap = ORVIX_OVERFLOW_WRAP, kSaturate = ORVIX_OVERFLOW_SATURATE;

// The value of every pixel, or NaN when they differ.
template <class T>
double uniform(const Picture<T>& picture) {
  // NaN equals nothing, not even itself, so a row with mixed values fails any EXPECT_EQ it is
  // given to.
  return picture == Picture<T>(picture.width, picture.height, picture(0, 0)) ? picture(0, 0) : double{NAN};
}

// What the entry makes of a and b, in place where the types allow. 77 when it writes nothing.
template <class Result, class A, class B, class... Rest, class... Options>
double of(Result (*entry)(const A*, uint32_t, uint32_t, uint32_t, const B*, Rest...), std::type_identity_t<A> a,
          std::type_identity_t<B> b, Options... options) {
  using Out = std::remove_pointer_t<std::tuple_element_t<sizeof...(Rest) - 2, std::tuple<Rest...>>>;
  // Out is read off the entry's signature. Rest starts with the stride of b and ends with the
  // destination and its stride, so the destination pointer is the second type from the end.
  Picture<A> first(kWidth, 1, a);
  const Picture<B> second(kWidth, 1, b);
  Picture<Out> dst(kWidth, 1, 77);
  entry(first, kWidth, 1, 0, second, 0, options..., dst, 0);
  // This call overwrites first, so it has to come after the one that fills dst. Both must give the
  // same row. With differing types, such as uint8_t to uint16_t, the destination cannot lie over
  // the source and the step is dropped.
  if constexpr (std::is_same_v<A, Out>) {
    entry(first, kWidth, 1, 0, second, 0, options..., first, 0);
    EXPECT_EQ(first, dst) << "in place";
  }
  return uniform(dst);
}

template <class T, class... Rest, class... Options>
double withScalar(orxStatus (*entry)(const T*, Rest...), std::type_identity_t<T> a, Options... options) {
  // There is one picture for source and destination, so these entries are tried in place only. The
  // options go between the source stride and the destination.
  Picture<T> image(kWidth, 1, a);
  EXPECT_EQ(entry(image, kWidth, 1, 0, options..., image, 0), ORVIX_SUCCESS);
  return uniform(image);
}

void expectAll(std::initializer_list<std::pair<double, double>> cases) {
  // The index comes from the address of pair, so pair has to stay a reference: a copy would not
  // lie inside the list.
  for (const auto& pair : cases) EXPECT_EQ(pair.first, pair.second) << "case " << &pair - cases.begin();
}

ORX_TEST_COLUMNS(Elementwise, SumsAndDifferences) {
  // Wrapped results are the exact ones modulo 256 or 65536: 200 + 100 = 300 gives 44, 30000 +
  // 10000 = 40000 gives -25536, and 10 - 20 gives 246. Saturated ones stop at the nearest end of
  // the type.
  expectAll({
      {of(orxAddu8, 200, 100, kSaturate), 255},
      {of(orxAddu8, 200, 100, kWrap), 44},
      {of(orxAddu8u16, 255, 254), 509},
      {of(orxAdds16, -30000, -10000), -32768},
      {of(orxAdds16_v2, 30000, 10000, kSaturate), 32767},
      {of(orxAdds16_v2, 30000, 10000, kWrap), -25536},
      {of(orxAddu16u8u16, 65500, 100, kSaturate), 65535},
      {of(orxAddu16u8u16, 65500, 200, kWrap), 164},
      {of(orxAddf32, 1.5f, -4), -2.5},
      {of(orxSubtractu8, 10, 20, kSaturate), 0},
      {of(orxSubtractu8, 10, 20, kWrap), 246},
      {of(orxSubtracts16, -30000, 10000, kSaturate), -32768},
      {of(orxSubtracts16, -30000, 10000, kWrap), 25536},
      {of(orxSubtractu8s16, 0, 255), -255},
      {withScalar(orxAddScalars16, -32768, -1), -32768},
      {withScalar(orxAddScalars16, 1000, -2000), -1000},
      {withScalar(orxAddScalarf32, 1.5f, 2.0f), 3.5},
  });
}

ORX_TEST_COLUMNS(Elementwise, WeightedSum) {
  // The expected values agree with weights rounded to steps of 1/256. A weight of 1/512 acts as
  // 1/256, so 255 / 256 + 9 = 9.996 gives 10, where the exact 9.498 would give 9. The weight 128
  // acts as -128, and 200 - 128 = 72.
  expectAll({
      {of(orxAddWeightedu8, 10, 13, 0.5f, 0.5f), 12},
      {of(orxAddWeightedu8, 10, 13, 1.0f, -1.0f), 0},
      {of(orxAddWeightedu8, 200, 13, 2.0f, 0.0f), 255},
      {of(orxAddWeightedu8, 255, 9, 1 / 512.0f, 1.0f), 10},
      {of(orxAddWeightedu8, 255, 9, -1 / 512.0f, 1.0f), 8},
      {of(orxAddWeightedu8, 1, 200, 128.0f, 1.0f), 72},
      {of(orxAddWeightedu8, 255, 9, NAN, 1.0f), 9},
      {of(orxAddWeightedu8, 255, 9, INFINITY, 1.0f), 8},
  });
}

ORX_TEST_COLUMNS(Elementwise, ProductsAreExactForEveryShift) {
  expectAll({{of(orxElementMultiplyu8u16, 255, 254), 64770},
             {of(orxElementMultiplyf32, 1.5f, -4), -6},
             {withScalar(orxMultiplyScalarf32, 1.5f, -4.0f), -6}});
  // The counter is an int because an int8_t could never exceed 127, and the loop would not end.
  for (int shift = -128; shift <= 127; ++shift) {
    SCOPED_TRACE(shift);
    // Doubles hold all of these exactly.
    const auto scaled = [&](double product) { return std::floor(std::ldexp(product, -shift) + (shift > 0 ? 0.5 : 0)); };
    // The remainder is taken first because converting a double beyond the range of int is
    // undefined, and a shift of -128 makes values of 2^128 and more. The cast to int16_t then
    // keeps the low bits: 65025 becomes -511.
    const auto low16 = [](double value) { return static_cast<int16_t>(static_cast<int>(std::fmod(value, 65536))); };
    const auto clamp16 = [](double value) { return std::clamp(value, -32768.0, 32767.0); };
    // 181 * 181 = 32761 still fits in int16_t and 182 * 182 = 33124 does not, so at shift 0 these
    // two pairs sit on either side of the signed limit.
    for (const auto& [a, b] : {std::pair(0, 9), {1, 1}, {181, 181}, {182, 182}, {255, 255}}) {
      const double value = scaled(a * b);
      expectAll({
          {of(orxElementMultiplyu8, a, b, shift, kSaturate), std::min(value, 255.0)},
          {of(orxElementMultiplyu8, a, b, shift, kWrap), low16(value) & 255},
          {of(orxElementMultiplyu8s16, a, b, shift, kSaturate), clamp16(value)},
          {of(orxElementMultiplyu8s16, a, b, shift, kWrap), low16(value)},
          {of(orxAddSquaredu8u16, a, 1000, shift), std::min(scaled(a * a) + 1000, 65535.0)},
      });
    }
    // Odd negative products show which way halves go: -3 at shift 1 is -1.5, and floor(-1.5 + 0.5)
    // gives -1, so halves round up and not away from zero. The largest product, 2^30, still fits
    // in int.
    for (const auto& [a, b] : {std::pair(-3, 1), {-1, 1}, {3, 1}, {-32768, -32768}, {-32768, 32767}}) {
      expectAll({
          {of(orxElementMultiplys16, a, b, shift, kSaturate), clamp16(scaled(a * b))},
          {of(orxElementMultiplys16, a, b, shift, kWrap), low16(scaled(a * b))},
          {withScalar(orxMultiplyScalars16, a, -128, shift), clamp16(scaled(a * -128))},
      });
    }
  }
}

ORX_TEST_COLUMNS(Elementwise, BodiesRefuseAnUnknownPolicy) {
  constexpr orxOverflowPolicy kUnknown{7};
  uint8_t pixel = 5;
  EXPECT_EQ(orxAddu8(&pixel, 1, 1, 0, &pixel, 0, kUnknown, &pixel, 0), ORVIX_BAD_ARGUMENT);
  EXPECT_EQ(pixel, 5);
  // The policy matters only where the result does not fit. At shift 0 the product is 65025, too
  // large for int16_t, and the 77 from of() shows that nothing was written. At shift 1 it is
  // 32513, which fits, so the unknown policy goes unnoticed.
  EXPECT_EQ(of(orxElementMultiplyu8s16, 255, 255, 0, kUnknown), 77);
  EXPECT_EQ(of(orxElementMultiplyu8s16, 255, 255, 1, kUnknown), 32513);
}

template <class T, class Entry, class... Values>
void expectDistances(Entry entry, Values... values) {
  const T pixel[] = {static_cast<T>(values)...};
  constexpr Index kChannels = sizeof...(Values);
  // Integers use their full range, down to -max for signed types. Floats stay within 100 of zero.
  constexpr T kHigh = std::is_integral_v<T> ? std::numeric_limits<T>::max() : 100;
  const auto src = Picture<T>::random(kWidth * kChannels, 2, std::is_signed_v<T> ? -kHigh : 0, kHigh);
  // The entry works in place, so src is kept apart to compute the expected values from. The
  // picture is kWidth * kChannels elements wide, while the entry is given the width in pixels.
  Picture<T> image = src;
  entry(image, values..., kWidth, 2, 0, image, 0);
  EXPECT_EQ(image, image.from(src.width, 2, [&](Index x, Index y) {
    using Wide = std::conditional_t<std::is_integral_v<T>, int64_t, float>;
    // The difference of two int32_t can reach 2^32 - 1, which would overflow in 32 bits, hence the
    // wide type. Channels are interleaved, so x % kChannels finds the constant that belongs to an
    // element.
    return std::abs(static_cast<Wide>(src(x, y)) - pixel[x % kChannels]);
  }));
}

ORX_TEST_COLUMNS(Elementwise, AbsoluteDifferencesAreExact) {
  expectDistances<uint8_t>(orxAbsDiffVu8, 100);
  expectDistances<uint8_t>(orxAbsDiffVc3u8, 0, 100, 255);
  expectDistances<uint8_t>(orxAbsDiffVc4u8, 0, 100, 255, 9);
  expectDistances<int32_t>(orxAbsDiffVs32, INT32_MIN);
  expectDistances<int32_t>(orxAbsDiffVc3s32, INT32_MIN, 5, INT32_MAX);
  expectDistances<int32_t>(orxAbsDiffVc4s32, INT32_MIN, 5, INT32_MAX, -7);
  expectDistances<float>(orxAbsDiffVf32, 0.1f);
  expectDistances<float>(orxAbsDiffVc3f32, 0.1f, -50.0f, 7.0f);
  expectDistances<float>(orxAbsDiffVc4f32, 0.1f, -50.0f, 7.0f, -0.0f);

  // These entries take both sources first and a single stride for the two, so their signature does
  // not fit of().
  const auto between = []<class T>(auto entry, T a, T b) {
    Picture<T> image(kWidth, 1, a);
    entry(image, Picture<T>(kWidth, 1, b), kWidth, 1, 0, image, 0);
    return uniform(image);
  };
  EXPECT_EQ(between(orxAbsDiffu8, uint8_t{3}, uint8_t{255}), 252);
  EXPECT_EQ(between(orxAbsDiffs32, INT32_MIN, INT32_MAX), -1);  // 2^32 - 1.
  EXPECT_EQ(between(orxAbsDifff32, -1.5f, 2.0f), 3.5);
}

ORX_TEST_COLUMNS(Elementwise, MagnitudeAndPhaseFollowTheMathematics) {
  const auto a = Picture<int16_t>::random(kWidth, 20), b = Picture<int16_t>::random(kWidth, 20, -32768, 32767, 2);
  Picture<int16_t> length(kWidth, 20);
  Picture<uint8_t> angle(kWidth, 20);
  orxMagnitudes16(a, kWidth, 20, 0, b, 0, length, 0);
  orxPhases16(a, kWidth, 20, 0, b, 0, angle, 0);
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    // The true length may lie from 0.2 below the result to 1.2 above it, which lets a body cut the
    // fraction off or round it. The cap of 32767.5 matches a result that saturates at 32767.
    ASSERT_NEAR(length.pixels[i] + 0.5, std::min(std::hypot(a.pixels[i], b.pixels[i]), 32767.5), 0.7);
    // A full turn is 256 steps, so a radian is 128 / pi of them. The remainder measures the
    // distance round the circle, where 255 and 0 are neighbours.
    ASSERT_NEAR(std::remainder(angle.pixels[i] - std::atan2(b.pixels[i], a.pixels[i]) * 128 / std::numbers::pi, 256), 0,
                0.62);
  }
  expectAll({
      {of(orxMagnitudes16, 0, 0), 0},
      {of(orxMagnitudes16, 3, 4), 4},
      {of(orxMagnitudes16, -32768, -32768), 32767},
      {of(orxPhases16, 0, 0), 0},
      {of(orxPhases16, -1, 0), 128},
      {of(orxPhases16, 0, -1), 192},
      {of(orxPhases16, 100, -1), 0},
      {of(orxPhases16, 100, -2), 255},
  });
}

ORX_TEST_COLUMNS(Elementwise, OnlyWholeBlocksOfEachRowRoundTheNeonWay) {
  const auto expect = [&]<class Out>(auto entry, int16_t a, int16_t b, Out scalar, Out block) {
    // Twelve pixels are one block of eight and four left over, and the expected picture switches
    // value at x = 8. Columns that do not run NEON give the scalar value throughout.
    Picture<Out> dst(12, 2);
    entry(Picture<int16_t>(12, 2, a), 12, 2, 0, Picture<int16_t>(12, 2, b), 0, dst, 0);
    EXPECT_EQ(dst, dst.from(12, 2, [&](Index x, Index) { return runsNeon(column) && x < 8 ? block : scalar; }));
  };
  expect(orxMagnitudes16, 29, 0, int16_t{28}, int16_t{29});
  expect(orxMagnitudes16, 0, 237, int16_t{237}, int16_t{236});
  // The true angle is about 150.39 steps, so the scalar 151 is 0.61 away, just inside the 0.62
  // that the random test allows.
  expect(orxPhases16, -307, -188, uint8_t{151}, uint8_t{150});
}

}  // namespace
}  // namespace orx::test
