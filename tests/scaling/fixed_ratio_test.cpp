// Box means, 3 to 2, and Gaussian halving and doubling, against direct formulas and worked examples.
#include "cpu/scaling/halving.h"
#include "cpu/scaling/m_to_n.h"
#include "cpu/scaling/three_to_two.h"
#include "tests/scaling/pictures.h"

namespace orx::test {
namespace {

// Box k begins at ceil(k * M / N). With whole factors these are the plain blocks.
Bytes truncatedBoxMeans(const Bytes& src, uint32_t width, uint32_t height) {
  const auto begin = [](Index k, Index from, Index to) { return (k * from + to - 1) / to; };
  return Bytes::from(width, height, [&](Index x, Index y) {
    int sum = 0, count = 0;
    for (Index v = begin(y, src.height, height); v < begin(y + 1, src.height, height); ++v) {
      for (Index u = begin(x, src.width, width); u < begin(x + 1, src.width, width); ++u, ++count) sum += src(u, v);
    }
    return sum / count;
  });
}

ORX_TEST_COLUMNS(BoxScaling, TruncatesTheMeanOfEachBox) {
  const Bytes src = Bytes::random(240, 48);
  Bytes half(120, 24), quarter(60, 12), third(80, 8);
  EXPECT_EQ(orxScaleDownBy2u8(src, 240, 48, half), 0);
  EXPECT_EQ(half, truncatedBoxMeans(src, 120, 24));
  EXPECT_EQ(orxScaleDownBy4u8(src, 240, 48, quarter), 0);
  EXPECT_EQ(quarter, truncatedBoxMeans(src, 60, 12));
  orxScaleDownu8(src, 240, 48, third, 80, 8);
  EXPECT_EQ(third, truncatedBoxMeans(src, 80, 8));

  for (const auto [width, height] : {Size{240, 48}, {120, 24}, {48, 48}, {30, 2}, {15, 3}, {1, 1}}) {
    EXPECT_EQ(scaled(orxScaleDownu8_v2, src, width, height), truncatedBoxMeans(src, width, height));
  }
  for (const auto [width, height] : {Size{240, 48}, {160, 32}, {71, 47}, {37, 11}, {13, 3}}) {
    EXPECT_EQ(scaled(orxScaleDownMNu8, src, width, height), truncatedBoxMeans(src, width, height));
  }
  EXPECT_EQ(scaled(orxScaleDownMNu8, Bytes(79, 39, 255), 4, 2), Bytes(4, 2, 255));
  EXPECT_EQ(scaling::mn_div_table[1], UINT32_MAX);
  EXPECT_EQ(scaling::mn_div_table[400], 10737419u);
}

ORX_TEST_COLUMNS(BoxScaling, SumsBeyond32Bits) {
  const Bytes src(4200, 4200, 255);
  EXPECT_EQ(scaled(orxScaleDownu8_v2, src, 1, 1)(0, 0), 255);
  EXPECT_EQ(scaled(orxScaleu8, src, 1, 1, ORVIX_INTERPOLATION_AREA)(0, 0), 255);
}

TEST(BoxScaling, PairsRoundUpInEachDirection) {
  // Boxes of 2 and 1 each way. The first channel's top left: ceil(1 / 2) = 1 and ceil(5 / 2) = 3, then 2.
  const Bytes src = Bytes::of(6, 3, {0, 10, 1, 20, 7, 30, 2, 40, 3, 51, 8, 60, 4, 70, 9, 80, 5, 90});
  EXPECT_EQ(scaled<2>(orxScaleDownMNInterleaveu8, src, 2, 2), Bytes::of(4, 2, {2, 31, 8, 45, 7, 75, 5, 90}));

  // The reciprocals of 5, 17 and 20 are 205, 60 and 51 in 1024.
  for (const auto& [box, level, expected] :
       {std::array{5, 200, 201}, {5, 255, 255}, {17, 255, 255}, {20, 255, 255}, {17, 128, 128}, {19, 200, 201}}) {
    EXPECT_EQ(scaled<2>(orxScaleDownMNInterleaveu8, Bytes(4 * box, 1, level), 2, 1), Bytes(4, 1, expected)) << box;
    EXPECT_EQ(scaled<2>(orxScaleDownMNInterleaveu8, Bytes(4, box, level), 2, 1), Bytes(4, 1, expected)) << box;
  }
}

ORX_TEST_COLUMNS(ThreeToTwo, WeighsEachCornerTowardsTheCentre) {
  const Bytes src = Bytes::random(50, 7);
  const Bytes expected = Bytes::from(32, 4, [&](Index x, Index y) {
    const Index u = x / 2 * 3 + x % 2 * 2, v = y / 2 * 3 + y % 2 * 2, centreU = x / 2 * 3 + 1, centreV = y / 2 * 3 + 1;
    return (9 * src(u, v) + 3 * src(centreU, v) + 3 * src(u, centreV) + src(centreU, centreV)) / 16;
  });
  Bytes dst(32, 4);
  EXPECT_EQ(orxScaleDown3To2u8(src, 50, 7, 0, dst, 0), 0);
  EXPECT_EQ(orxScaleDown3To2u8(src, 2, 10, 0, dst, 0), 1);
  EXPECT_EQ(dst, expected);
#if ORX_HAVE_NEON
  std::fill_n(&dst(0, 0), 64, 0);
  scaling::shrinkThreeRowsV(&src(0, 0), &src(0, 1), &src(0, 2), &dst(0, 0), &dst(0, 1), 2);
  EXPECT_EQ(dst, expected);
#endif
}

// The exact mean of the taps around (2x, 2y) that lie inside the image.
template <class T>
auto cutMeanOf(const Picture<T>& src, std::vector<int> taps = {1, 4, 6, 4, 1}) {
  return [&src, taps](Index x, Index y) {
    const Index size = std::ssize(taps);
    double sum = 0, weight = 0;
    for (Index i = 0; i < size * size; ++i) {
      const Index u = 2 * x + i % size - size / 2, v = 2 * y + i / size - size / 2;
      if (!src.view().contains(u, v)) continue;
      sum += static_cast<double>(src(u, v)) * taps[i % size] * taps[i / size];
      weight += taps[i % size] * taps[i / size];
    }
    return sum / weight;
  };
}

ORX_TEST_COLUMNS(GaussianHalving, IsTheMeanOfTheTapsInside) {
  for (const uint32_t width : {1, 2, 3, 4, 5, 6, 35, 36, 71}) {
    for (const uint32_t height : {1, 2, 3, 4, 7, 10}) {
      SCOPED_TRACE(testing::Message() << width << " x " << height);
      const Bytes src = Bytes::random(width, height), untouched((width + 1) / 2, (height + 1) / 2, 0xee);
      Bytes direct = untouched, strided = untouched, packed = untouched, small = untouched;
      scaling::halveWithCutKernel(src.view(), direct.view());
      EXPECT_LE(largestError(direct, cutMeanOf(src)), 0.5);

      orxScaleDownBy2Gaussian5x5u8_v2(src, width, height, 0, strided, 0);
      EXPECT_EQ(strided, height == 2 || (width > 2 && height > 2) ? direct : untouched);
      if (orxScaleDownBy2Gaussian3x3u8(src, width, height, 0, small, 0) == ORVIX_SUCCESS) {
        EXPECT_LE(largestError(small, cutMeanOf(src, {1, 2, 1})), 0.5);
      } else {
        EXPECT_TRUE(width < 3 || height < 3);
      }
      if (width % 2 || height % 2) continue;

      orxScaleDownBy2Gaussian5x5u8(src, width, height, packed);
      EXPECT_EQ(packed, direct);
      const auto floats = Picture<float>::random(width, height, -100, 100);
      Picture<float> first(width / 2, height / 2), second = first;
      orxScaleDownBy2Gaussian5x5f32(floats, width, height, first);
      orxScaleDownBy2Gaussian5x5f32_v2(floats, width, height, 4 * width + 2, second, 0);
      EXPECT_LE(largestError(first, cutMeanOf(floats)), 1e-4);
      EXPECT_EQ(second, first);
    }
  }
}

ORX_TEST_COLUMNS(GaussianHalving, TheFrameConstantsShowInTheResults) {
  Bytes dst(4, 2);
  orxScaleDownBy2Gaussian5x5u8(Bytes::of(6, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 88}), 6, 4, dst);
  EXPECT_EQ(dst(1, 0), 1);  // 88 / 176 rounds up.
  orxScaleDownBy2Gaussian3x3u8(Bytes::of(7, 3, {0, 3, 0, 0, 0, 9}), 7, 3, 0, dst, 0);
  EXPECT_EQ(dst(1, 0), 0);  // 6 / 12 and 18 / 12 round down.
  EXPECT_EQ(dst(2, 0), 1);

  Picture<float> floats(3, 3);
  orxScaleDownBy2Gaussian5x5f32(Picture<float>(6, 6, 255), 6, 6, floats);
  constexpr float kLow = 254.99998f, kHigh = 255.00002f;
  EXPECT_EQ(floats, Picture<float>::of(3, 3, {kLow, kHigh, 255, kHigh, 255, kHigh, 255, kHigh, kHigh}));
  orxScaleDownBy2Gaussian5x5f32(Picture<float>(4, 2, 255), 4, 2, floats);
  EXPECT_EQ(floats(0, 0), kLow);
  orxScaleDownBy2Gaussian5x5f32(Picture<float>(2, 4, 255), 2, 4, floats);
  EXPECT_EQ(floats(0, 0), 255);  // Also 110, but a source so narrow takes the true reciprocal.
}

ORX_TEST_COLUMNS(GaussianDoubling, IsTheFilteredImageWithZerosInBetween) {
  for (const auto [width, height] : {Size{1, 1}, {1, 4}, {12, 1}, {2, 2}, {27, 5}}) {
    const Bytes src = Bytes::random(width, height);
    const auto extended = [](Index i, Index size) { return std::min(std::abs(i), size - 1); };
    const Bytes expected = Bytes::from(2 * width, 2 * height, [&](Index x, Index y) {
      constexpr int kTaps[] = {1, 4, 6, 4, 1};
      int sum = 0;
      for (int i = 0; i < 25; ++i) {
        const Index u = x + i % 5 - 2, v = y + i / 5 - 2;
        if (u % 2 || v % 2) continue;
        sum += kTaps[i % 5] * kTaps[i / 5] * src(extended(u / 2, src.width), extended(v / 2, src.height));
      }
      return (sum + 32) / 64;
    });
    Bytes dst(2 * width, 2 * height);
    orxScaleUpBy2Gaussian5x5u8(src, width, height, dst);
    EXPECT_EQ(dst, expected);
  }
}

}  // namespace
}  // namespace orx::test
