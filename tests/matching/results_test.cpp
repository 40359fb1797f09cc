/*
 * Compares the matching entries with plain scalar sums or with numbers worked by hand. Vectors
 * gives the references for whole vectors by pairing row 0 of a random picture with another row,
 * and windowSum does so for a patch laid over an image. The test bodies see a column, and
 * runsNeon(column) picks the expected value where NEON differs. Some outputs are filled with 7
 * beforehand, so that places an entry must leave alone can be told from those it wrote.
 */
#include <bit>
#include <cmath>
#include <numeric>

#include "catalogue/matching.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

template <class T>
using Four = std::array<T, 4>;

// Five vectors, one in each row.
template <class T>
struct Vectors : Picture<T> {
  explicit Vectors(uint32_t length) : Picture<T>(Picture<T>::random(length, 5)) {}
  const T* at(int k) const { return &(*this)(0, k); }

  // Row 0 is the first argument of term and row k the second. The total is kept in Sum from the
  // start, so a narrow T does not make it wrap.
  template <class Sum, class Term>
  Sum sum(int k, Term term) const {
    return std::inner_product(at(0), at(0) + this->width, at(k), Sum{}, std::plus(), term);
  }
  uint32_t bits(int k) const {
    return sum<uint32_t>(k, [](T, T b) { return std::popcount(b); });
  }
  // The xor of two bytes is an int, and std::popcount takes unsigned types only, so naming T
  // converts it back.
  uint32_t distance(int k) const {
    return sum<uint32_t>(k, [](T a, T b) { return std::popcount<T>(a ^ b); });
  }
  int32_t dot(int k) const { return sum<int32_t>(k, std::multiplies()); }
};

ORX_TEST_COLUMNS(BitCounts, OfAnyLength) {
  for (uint32_t length : {1, 15, 16, 255, 256, 327, 1000}) {
    const Vectors<uint8_t> bytes(length);
    EXPECT_EQ(orxBitCountu8(bytes, length), bytes.bits(0));
    EXPECT_EQ(orxHammingDistanceu8(bytes, bytes.at(1), length), bytes.distance(1));
    const Vectors<uint32_t> words(length);
    EXPECT_EQ(orxBitCountu32(words, length), words.bits(0));
  }
  EXPECT_EQ(orxBitCountu8(Picture<uint8_t>(1023, 1, 255), 1023), 8 * 1023u);
}

ORX_TEST_COLUMNS(BitCounts, OfFixedLengths) {
  const auto check = [](uint32_t length, auto* one, auto* four, auto* distance, auto* distances) {
    Vectors<uint8_t> v(length);
    // Row 2 is all ones, so its count is 8 * length: 256 for 32 bytes, one more than a byte can
    // hold.
    std::fill_n(&v(0, 2), length, 255);
    Four<uint32_t> out;
    EXPECT_EQ(one(v), v.bits(0));
    four(v, v.at(1), v.at(2), v.at(3), out.data());
    EXPECT_EQ(out, (Four<uint32_t>{v.bits(0), v.bits(1), 8 * length, v.bits(3)}));
    EXPECT_EQ(distance(v, v.at(1)), v.distance(1));
    distances(v, v.at(1), v.at(2), v.at(3), v.at(4), out.data());
    EXPECT_EQ(out, (Four<uint32_t>{v.distance(1), v.distance(2), v.distance(3), v.distance(4)}));
  };
  check(32, orxBitCount32x1u8, orxBitCount32x4u8, orxHammingDistance32x1u8, orxHammingDistance32x4u8a4);
  check(32, orxBitCount32x1u8, orxBitCount32x4u8, orxHammingDistance32x1u8a4, orxHammingDistance32x4u8a4);
  check(64, orxBitCount64x1u8, orxBitCount64x4u8, orxHammingDistance64x1u8, orxHammingDistance64x4u8);
  check(64, orxBitCount64x1u8, orxBitCount64x4u8, orxHammingDistance64x1u8a4, orxHammingDistance64x4u8a4);
}

template <class T, class Sum>
void checkDotProducts(uint32_t length, Sum (*one)(const T*, const T*), auto* four, auto* scaled) {
  const Vectors<T> v(length);
  const Four<float> scales = {0.1f, -0.7f, 3, 1e-3f};
  Four<Sum> sums;
  Four<float> products;
  four(v, v.at(1), v.at(2), v.at(3), v.at(4), sums.data());
  scaled(v, 0.3f, v.at(1), v.at(2), v.at(3), v.at(4), scales.data(), products.data());
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(one(v, v.at(k + 1)), Sum(v.dot(k + 1)));
    EXPECT_EQ(sums[k], Sum(v.dot(k + 1)));
    // The comparison is exact, so the order counts: the sum is multiplied by 0.3f first and by the
    // vector's own scale after that. Another grouping could round differently.
    EXPECT_EQ(products[k], scales[k] * (float(v.dot(k + 1)) * 0.3f));
  }
}

ORX_TEST_COLUMNS(DotProducts, OfFixedLengths) {
  checkDotProducts(36, orxDotProduct36x1s8, orxDotProduct36x4s8, orxDotProductNorm36x4s8);
  checkDotProducts(36, orxDotProduct36x1u8, orxDotProduct36x4u8, orxDotProductNorm36x4u8);
  checkDotProducts(64, orxDotProduct64x1s8, orxDotProduct64x4s8, orxDotProductNorm64x4s8);
  checkDotProducts(64, orxDotProduct64x1u8, orxDotProduct64x4u8, orxDotProductNorm64x4u8);
  checkDotProducts(128, orxDotProduct128x1s8, orxDotProduct128x4s8, orxDotProductNorm128x4s8);
  checkDotProducts(128, orxDotProduct128x1u8, orxDotProduct128x4u8, orxDotProductNorm128x4u8);
}

ORX_TEST_COLUMNS(DotProducts, IntegersWrapAndFloatsAddInTheirColumnsOrder) {
  // Each product is 2^14, and 2^17 of them make 2^31, one past INT32_MAX, so the sum wraps to
  // INT32_MIN.
  const Picture<int8_t> lowest(131072, 1, -128);
  EXPECT_EQ(orxDotProducts8(lowest, lowest, 131072), INT32_MIN);
  EXPECT_EQ(orxDotProduct36x1s8(lowest, lowest), 589824);
  // 66052 * 65025 = 4295031300, which is 64004 more than 2^32.
  const Picture<uint8_t> highest(66052, 1, 255);
  EXPECT_EQ(orxDotProductu8(highest, highest, 66052), 64004u);
  // Floats near 1e8 are 8 apart, so 1e8 + 1 stays 1e8. From left to right the sum runs 1e8, 1e8,
  // 0, 1, 1.5. Adding 1e8 + 1 and -1e8 + 1 as separate pairs loses both ones and leaves 0.5.
  const float a[] = {1e8f, 1, -1e8f, 1, 0.5f}, ones[] = {1, 1, 1, 1, 1};
  EXPECT_EQ(orxDotProductf32(a, ones, 5), runsNeon(column) ? 0.5f : 1.5f);
}

// The sum of term(patch pixel, image pixel) over the window whose top left pixel is (left, top).
uint32_t windowSum(const Picture<uint8_t>& patch, const Picture<uint8_t>& image, Index left, Index top, auto term) {
  uint32_t sum = 0;
  for (Index y = 0; y < patch.height; ++y) {
    for (Index x = 0; x < patch.width; ++x) sum += term(patch(x, y), image(left + x, top + y));
  }
  return sum;
}

// The scans at the image's edges: the run in the bottom right corner, the grids in the top left and bottom right ones.
ORX_TEST_COLUMNS(DotProducts, PatchScans) {
  const auto patch = Picture<uint8_t>::random(8, 8), image = Picture<uint8_t>::random(30, 25);
  const auto windowsFrom = [&](Index left, Index top) {
    return [&, left, top](Index x, Index y) { return windowSum(patch, image, left + x, top + y, std::multiplies()); };
  };
  Picture<uint32_t> run(7, 1), grid(12, 11);
  // The point (20, 21) lies 4 right of and 4 below the first window's corner, (16, 17). The
  // seventh window covers columns 22 to 29 and rows 17 to 24, the last of the image. The height is
  // given as 0, and the sums are expected all the same.
  orxDotProduct8x8u8(patch, image, 30, 0, 20, 21, 7, run);
  EXPECT_EQ(run, Picture<uint32_t>::from(7, 1, windowsFrom(16, 17)));
  orxDotProduct11x12u8(patch, image, 30, 25, 4, 4, grid);
  EXPECT_EQ(grid, Picture<uint32_t>::from(12, 11, windowsFrom(0, 0)));
  orxDotProduct11x12u8(patch, image, 30, 25, 15, 11, grid);
  EXPECT_EQ(grid, Picture<uint32_t>::from(12, 11, windowsFrom(11, 7)));
}

ORX_TEST_COLUMNS(CrossProduct, ResultAndRefusals) {
  float a[] = {1, 2, 3};
  const float b[] = {-7, 5, 11};
  // The output is a itself, so the old values must be read before they are replaced: y is 3 * -7 -
  // 1 * 11 = -32, but would be -98 if the new x of 7 were used.
  EXPECT_EQ(orxCrossProduct3x1f32(a, b, a, 1), ORVIX_SUCCESS);
  EXPECT_EQ(std::to_array(a), (std::array<float, 3>{7, -32, 19}));
  LogCapture log;
  EXPECT_EQ(orxCrossProduct3x1f32(a, b, nullptr, 1), ORVIX_BAD_ARGUMENT);
  // NEON accepts a count of 0, while elsewhere this is a second logged refusal. The null output is
  // refused everywhere, but NEON logs nothing for it.
  EXPECT_EQ(orxCrossProduct3x1f32(a, b, a, 0), runsNeon(column) ? ORVIX_SUCCESS : ORVIX_BAD_ARGUMENT);
  EXPECT_EQ(log.take().size(), runsNeon(column) ? 0u : 2u);
}

using Descriptor = Picture<int8_t>;

// Returns four values for each of nine cells and the number written beside them. Both start as 7,
// so a failing call can be shown to leave them alone.
std::pair<Descriptor, int32_t> describe(auto formula, int32_t result = 0) {
  std::pair out(Descriptor(4, 9, 7), 7);
  EXPECT_EQ(orxDescriptor17x17u8To36s8(Picture<uint8_t>::from(17, 17, formula), out.first, &out.second), result);
  return out;
}

ORX_TEST_COLUMNS(Descriptor, WorkedExamples) {
  EXPECT_EQ(describe([](Index, Index) { return 90; }, -1), std::pair(Descriptor(4, 9, 7), 7));
  // The number beside the values is the sum of their squares: 18 values of 127 give 18 * 16129 =
  // 290322. The later examples have 4 and 2 such values.
  EXPECT_EQ(describe([](Index x, Index) { return x; }),
            std::pair(Descriptor::from(4, 9, [](Index k, Index) { return k % 2 ? 0 : 127; }), 290322));
  EXPECT_EQ(describe([](Index, Index y) { return y; }).first,
            Descriptor::from(4, 9, [](Index k, Index) { return k % 2 ? 127 : 0; }));
  EXPECT_EQ(describe([](Index x, Index y) { return x == 3 && y == 3; }),
            std::pair(Descriptor::of(4, 9, {-127, -127, 127, 127}), 64516));
  EXPECT_EQ(describe([](Index x, Index y) { return x == 8 && y == 8; }),
            std::pair(Descriptor::from(4, 9, [](Index k, Index cell) { return cell == 4 && k > 1 ? 127 : 0; }), 32258));
}

ORX_TEST_COLUMNS(Descriptor, OnlyNeonSaturatesAtAnEdgeThroughTheCentre) {
  // Columns 7 and 8 step by 255: 166 * 255 / 8 twice in two cells, and 274 * 255 / 8 = 8733 in the centre, where
  // NEON has 2 * 32767 / 8 = 8191 for dx. The limits become 2571 and 2527; column 1 gives cell 3 a sum of 1275.
  const Descriptor descriptor = describe([](Index x, Index) { return x == 0 || x >= 8 ? 255 : 0; }).first;
  // This value shows which limit was applied: 1275 * 127 / 2571 = 62.98 comes out as 62, and 1275
  // * 127 / 2527 = 64.08 as 64.
  EXPECT_EQ(descriptor(2, 3), runsNeon(column) ? 64 : 62);
}

ORX_TEST_COLUMNS(Descriptor, SampledMeanAndVariance) {
  const auto src = Picture<float>::from(36, 3, [](Index d, Index i) { return d + 2 * i; });
  std::vector<int32_t> indices(200, 1);
  // From 5 on, 101 indices are used, up to 105, although the end is given as INT32_MAX. One 0, one
  // 2 and 99 ones average to d + 2. The 2s at 4 and 106 lie just outside; reading one would move
  // the mean by about 0.02.
  indices[5] = 0, indices[105] = 2, indices[4] = indices[106] = 2;
  Picture<float> means(36, 1), vars(36, 1);
  EXPECT_EQ(orxDescriptorSampledMeanAndVar36f32(src, 5, INT32_MAX, indices.data(), means, vars, nullptr), 0);
  for (Index d = 0; d < 36; ++d) {
    EXPECT_NEAR(means(d, 0), d + 2, 1e-5);
    // The expected 8 is the sum of the squared deviations, 4 + 4, not divided by the 101 samples.
    EXPECT_NEAR(vars(d, 0), 8, 0.05);
  }
  const Picture<float> before = means;
  EXPECT_EQ(orxDescriptorSampledMeanAndVar36f32(src, 5, 4, indices.data(), means, vars, nullptr), -1);
  EXPECT_EQ(means, before);
}

ORX_TEST_COLUMNS(Descriptor, NormaliseHonoursTheStopFlag) {
  const auto src = Picture<int8_t>::random(40, 2);
  const float scales[] = {0.25f, 2};
  const int32_t stop = 1;
  Picture<float> dst(36, 2);
  EXPECT_EQ(orxVecNormalize36s8f32(src, 40, scales, 2, dst, &stop, 3), 0);
  EXPECT_EQ(dst, Picture<float>(36, 2));
  EXPECT_EQ(orxVecNormalize36s8f32(src, 40, scales, 2, dst, nullptr, 3), 0);
  EXPECT_EQ(dst, Picture<float>::from(36, 2, [&](Index k, Index i) { return 3 * scales[i] * src(k, i); }));
}

ORX_TEST_COLUMNS(SortScores, EveryPermutation) {
  using Scores = std::array<float, 8>;
  const Scores sorted = {1, 2, 3, 4, 5, 6, 7, 8};
  Scores order = sorted, in, out;
  // Runs through all 8! = 40320 orders, from ascending to descending. The input is copied anew
  // each time because the entry may overwrite it.
  do {
    in = order;
    orxSort8Scoresf32(in.data(), out.data());
    ASSERT_EQ(out, sorted);
  } while (std::ranges::next_permutation(order).found);
  // The last input was 8 down to 1. NEON leaves it so; elsewhere each half of four is left in
  // ascending order.
  EXPECT_EQ(in, runsNeon(column) ? (Scores{8, 7, 6, 5, 4, 3, 2, 1}) : (Scores{5, 6, 7, 8, 1, 2, 3, 4}));
  orxSort8Scoresf32(in.data(), in.data());
  EXPECT_EQ(in, sorted);

  in[5] = NAN;
  orxSort8Scoresf32(in.data(), out.data());
  // With NEON one NaN spreads to all eight results. Other columns pass whatever comes out.
  EXPECT_TRUE(!runsNeon(column) || std::ranges::all_of(out, [](float score) { return std::isnan(score); }));
}

// Against the distance of the vectors scaled to unit length.
template <class T>
void checkSquaredDiffs(auto compute) {
  const auto v = Picture<T>::random(36, 6, std::is_signed_v<T> ? -100 : 0, 100);
  const T* list[6];
  float inverse[6], distances[5];
  for (int k = 0; k < 6; ++k) {
    list[k] = &v(0, k);
    inverse[k] = 1 / std::sqrt(std::inner_product(list[k], list[k] + 36, list[k], 0.0));
  }
  compute(list[5], list, inverse[5], inverse, distances);
  for (int k = 0; k < 5; ++k) {
    double expected = 0;
    for (int i = 0; i < 36; ++i) expected += std::pow(v(i, 5) * inverse[5] - v(i, k) * inverse[k], 2);
    EXPECT_NEAR(distances[k], expected, 1e-5);
  }
}

ORX_TEST_COLUMNS(SquaredDiffs, AreTheDistancesOfUnitVectors) {
  // Fixes the length at 36 and the count at 5, so that these entries fit the five arguments
  // checkSquaredDiffs passes.
  const auto anyLength = [](auto* entry) {
    return [=](auto a, auto list, float x, float* y, float* out) { entry(a, 36, list, x, y, 5, out); };
  };
  checkSquaredDiffs<uint8_t>(anyLength(orxSumOfSquaredDiffsu8));
  checkSquaredDiffs<int8_t>(anyLength(orxSumOfSquaredDiffss8));
  checkSquaredDiffs<float>(anyLength(orxSumOfSquaredDiffsf32));
  checkSquaredDiffs<int8_t>(
      [](auto a, auto list, float x, float* y, float* out) { orxSumOfSquaredDiffs36xNs8(a, list, x, y, 5, out); });
}

ORX_TEST_COLUMNS(SquaredDiffs, SignsAndEmptyVectors) {
  // The dot product is 2 * 2 = 4, and with scales of 1 the result is 2 - 2 * 4 = -6, which shows
  // whether an entry keeps the sign.
  const int8_t a[36] = {2};
  const int8_t* const list[] = {a, a, a, a, a};
  const float ones[] = {1, 1, 1, 1, 1};
  float out[5];
  orxSumOfSquaredDiffs36xNs8(a, list, 1, ones, 5, out);
  // The fourth result's sign depends on the build, the fifth's on the column, so they may differ
  // within one call.
  EXPECT_EQ(out[3], ORX_HAVE_NEON ? -6 : 6);
  EXPECT_EQ(out[4], runsNeon(column) ? -6 : 6);
  orxSumOfSquaredDiffss8(a, 36, list, 1, ones, 1, out);
  EXPECT_EQ(out[0], 6);
  orxSumOfSquaredDiffsf32(ones, 0, fakePointer<const float*>(), 1, ones, 1, out);
  EXPECT_EQ(out[0], 2);
}

ORX_TEST_COLUMNS(AbsoluteDiffs, MapsAndSingleWindows) {
  const auto image = Picture<uint8_t>::random(37, 19);
  for (const int side : {8, 16}) {
    const auto patch = Picture<uint8_t>::random(side, side);
    // A result belongs to the pixel half a side right of and below its window's corner. For side 8
    // that covers x from 4 to 33 and y from 4 to 15; elsewhere map must keep its 7s.
    const auto expected = Picture<uint16_t>::from(37, 19, [&](Index x, Index y) {
      const Index left = x - side / 2, top = y - side / 2;
      if (left < 0 || top < 0 || left + side > 37 || top + side > 19) return 7u;
      return windowSum(patch, image, left, top, [](int a, int b) { return std::abs(a - b); });
    });
    Picture<uint16_t> map(37, 19, 7), packed = map;
    (side == 8 ? orxSumOfAbsoluteDiffs8x8u8_v2 : orxSumOfAbsoluteDiffs16x16u8)(patch, 0, image, 37, 19, 0, map, 0);
    EXPECT_EQ(map, expected);
    const auto single = side == 8 ? orxSumOfAbsoluteDiff8x8u8 : orxSumOfAbsoluteDiff16x16u8;
    EXPECT_EQ(single(patch, side, image, 37), expected(side / 2, side / 2));
    EXPECT_EQ(single(patch, side - 1, image, 37), 0u);
    // This is the largest sum possible: 255 * 256 = 65280 for side 16, which still fits the
    // uint16_t of the maps.
    EXPECT_EQ(single(Picture<uint8_t>(16, 16, 0), 16, Picture<uint8_t>(16, 16, 255), 16), 255u * side * side);
    if (side == 8) {
      orxSumOfAbsoluteDiffs8x8u8(patch, image, 37, 19, 0, packed);
      EXPECT_EQ(packed, expected);
    }
  }
}

}  // namespace
}  // namespace orx::test
