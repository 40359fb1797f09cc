/*
 * Tests the entries that reduce an image or a row to a few numbers: extremes with their places,
 * averages, matrix products and dot products. The inputs are built so that the exact answer is
 * known, and they press on ties, NaN, tails and sums near the end of a type. Where columns are
 * meant to differ, runsNeon(column) picks the expected value.
 */
#include <array>
#include <cmath>

#include "catalogue/arithmetic.h"
#include "support/scratch.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

using Places = std::array<uint32_t, 4>;  // The x and y of the minimum, then of the maximum.

// Everything a single call reports, so that a test can compare it at once.
template <class T>
struct Extremes {
  T least, greatest;
  Places places;
};

template <class T, class Entry>
Extremes<T> extremesOf(Entry entry, const Picture<T>& image) {
  // Starting from zero means that places which are not written read as the first pixel.
  Extremes<T> found{};
  uint32_t* const p = found.places.data();
  EXPECT_EQ(entry(image, image.width, image.height, 0, &found.least, &found.greatest, p, p + 1, p + 2, p + 3), 0);
  return found;
}

template <class T, class First, class All>
void expectExtremes(First first, All all) {
  constexpr T kLow = std::numeric_limits<T>::lowest(), kHigh = std::numeric_limits<T>::max();
  // Three elements do not fill a register of 16 bytes for any of these types. 163 fill several and
  // leave a tail.
  for (const uint32_t width : {3u, 163u}) {
    auto image = Picture<T>::random(width, 5, 1, 100);
    // The other pixels lie from 1 to 100, so they never equal a planted extreme, even for unsigned
    // types, whose lowest value is 0. Each extreme is planted more than once to show which place
    // wins.
    image(width - 1, 1) = image(width - 1, 3) = kLow;
    image(2, 2) = image(width / 2, 4) = image(0, 3) = kHigh;
    const Extremes<T> found = extremesOf(first, image);
    EXPECT_TRUE(found.least == kLow && found.greatest == kHigh);
    EXPECT_EQ(found.places, (Places{width - 1, 1, 2, 2}));

    T least, greatest;
    uint32_t minX[3], minY[3], maxX[2], maxY[2], minCount, maxCount;
    // There is room for 3 minima and 2 maxima. Two minima exist, so the count stays below the
    // room. Three maxima exist, and the last in row order, at (width / 2, 4), is left out.
    all(image, width, 5, 0, &least, &greatest, minX, minY, maxX, maxY, &minCount, &maxCount, 3, 2);
    EXPECT_TRUE(least == kLow && greatest == kHigh && minCount == 2 && maxCount == 2);
    EXPECT_EQ((Places{minX[0], minY[0], minX[1], minY[1]}), (Places{width - 1, 1, width - 1, 3}));
    EXPECT_EQ((Places{maxX[0], maxY[0], maxX[1], maxY[1]}), (Places{2, 2, 0, 3}));
  }
}

ORX_TEST_COLUMNS(Reductions, ExtremesAreFoundWhereTheyFirstOccur) {
  expectExtremes<uint8_t>(orxMinMaxLocu8, orxMinMaxLocu8_v2);
  expectExtremes<uint16_t>(orxMinMaxLocu16, orxMinMaxLocu16_v2);
  expectExtremes<int16_t>(orxMinMaxLocs16, orxMinMaxLocs16_v2);
  expectExtremes<uint32_t>(orxMinMaxLocu32, orxMinMaxLocu32_v2);
  expectExtremes<int32_t>(orxMinMaxLocs32, orxMinMaxLocs32_v2);
  expectExtremes<float>(orxMinMaxLocf32, orxMinMaxLocf32_v2);

  Picture<uint16_t> large(1920, 1080, 5);
  large(1917, 1079) = 6;
  EXPECT_EQ(extremesOf(orxMinMaxLocu16, large).places, (Places{0, 0, 1917, 1079}));

  Picture<uint8_t> tied(20, 2, 5);
  tied(17, 0) = tied(3, 1) = 200;
  // The first 16 pixels of a row fill a register and the last four are its tail. NEON prefers the
  // later tie at (3, 1), inside a register, to the earlier one at (17, 0) in a tail.
  EXPECT_EQ(extremesOf(orxMinMaxLocu8, tied).places, (runsNeon(column) ? Places{0, 0, 3, 1} : Places{0, 0, 17, 0}));
}

ORX_TEST_COLUMNS(Reductions, FloatExtremesKeepZerosSignAndPassOverNan) {
  Picture<float> image(38, 2, 1);
  image(3, 0) = -0.0f;
  image(4, 0) = 0.0f;
  image(7, 0) = std::numeric_limits<float>::signaling_NaN();
  image(36, 0) = NAN;  // The first element beyond the whole registers.
  image(37, 1) = 2;
  Extremes<float> found = extremesOf(orxMinMaxLocf32, image);
  EXPECT_TRUE(std::signbit(found.least) && found.greatest == 2);
  EXPECT_EQ(found.places, (Places{3, 0, 37, 1}));

  // No comparison with NaN is true, so nothing displaces one that comes first. Elsewhere in the
  // image it is passed over, as above.
  image(0, 0) = NAN;
  found = extremesOf(orxMinMaxLocf32, image);
  EXPECT_TRUE(std::isnan(found.least) && std::isnan(found.greatest));
  EXPECT_EQ(found.places, Places{});
}

TEST(Reductions, ReferenceExtremesCheckTheirArguments) {
  int16_t image[4] = {}, value = 9;
  uint32_t place = 9;
  LogCapture log;
  // Four int16_t need a stride of 8. The refusal logs one line and leaves the 9 in value.
  EXPECT_EQ(orxMinMaxLocs16C(image, 4, 1, 7, &value, &value, &place, &place, &place, &place), ORVIX_BAD_ARGUMENT);
  EXPECT_EQ(log.take().size(), 1u);
  EXPECT_EQ(value, 9);
}

ORX_TEST_COLUMNS(Reductions, AveragesDoNotWrap) {
  const auto mean = [](auto entry, const auto& image) {
    float value = 0;
    entry(image, image.width, image.height, 0, &value);
    return value;
  };
  EXPECT_EQ(mean(orxAverageu8, Picture<uint8_t>::from(75, 4, [](Index x, Index y) { return x + y; })), 38.5f);
  // The sum is 4096 * 4160 * 255 = 4345036800, just beyond 32 bits. In the next case two pixels
  // are already too much for int32_t.
  EXPECT_EQ(mean(orxAverageu8, Picture<uint8_t>(4096, 4160, 255)), 255.0f);
  EXPECT_EQ(mean(orxAverages32, Picture<int32_t>(22, 2, 3 << 29)), 3 << 29);
  EXPECT_EQ(mean(orxAverages32, Picture<int32_t>::of(5, 1, {-5, 5, -5, 5, -10})), -2.0f);

  const uint8_t pixel = 1;
  float empty = 0;
  // There are no pixels, so the mean is 0 / 0.
  orxAverageu8(&pixel, 0, 1, 0, &empty);
  EXPECT_TRUE(std::isnan(empty));
}

template <class In, class Out, class Entry>
void expectMatrixProduct(Entry entry) {
  // The values stay from -120 to 116, and those on the right from -100 to 99, so all fit in
  // int8_t. The inner size of 27 is 16 + 8 + 3, which leaves a tail.
  const auto left = Picture<In>::from(27, 3, [](Index k, Index i) { return 9 * k - 120 + i; });
  const auto right = Picture<In>::from(6, 27, [](Index j, Index k) { return (k * k + 31 * j) % 200 - 100; });
  Picture<Out> dst(6, 3);
  entry(left, 27, 3, 0, right, 6, 0, dst, 0);
  EXPECT_EQ(dst, dst.from(6, 3, [&](Index j, Index i) {
    double sum = 0;
    for (Index k = 0; k < 27; ++k) sum += left(k, i) * right(j, k);
    return sum;
  }));
}

ORX_TEST_COLUMNS(Reductions, MatrixProducts) {
  expectMatrixProduct<int8_t, int32_t>(orxMatrixMultiplys8s32);
  expectMatrixProduct<float, float>(orxMatrixMultiplyf32);

  const Picture<int8_t> longest(131072, 1, -128);
  int32_t wrapped = 0;
  // The same pixels serve as a row of 131072 and as a column of that height. Each product is 2^14,
  // so the sum is 2^31, one more than int32_t holds, and wraps to its minimum.
  orxMatrixMultiplys8s32(longest, 131072, 1, 0, longest, 1, 0, &wrapped, 0);
  EXPECT_EQ(wrapped, INT32_MIN);
}

ORX_TEST_COLUMNS(Reductions, ScratchSizeDoesNotWrap) {
  if (!runsNeon(column)) return;
  const RefusedBorrows borrows;
  LogCapture log;
  // The size is 2^30 * 4 = 2^32, which would be 0 in 32 bits. The borrow is refused, so the fake
  // pointers are not put to use.
  orxMatrixMultiplyf32(fakePointer<float>(), 1, 1, 1u << 30, fakePointer<float>(), 4, 0, fakePointer<float>(), 0);
  EXPECT_EQ(borrows.last(), uint64_t{1} << 32);
  EXPECT_EQ(log.take(), Lines{errorLine("NULL storage pointer")});
}

ORX_TEST_COLUMNS(Reductions, EachColumnAddsFloatsInItsOwnOrder) {
  constexpr float kLarge = 1 << 24;  // Adding 1 to it changes nothing.
  // One by one, each 1 is lost to rounding. When two ones are added to each other first, their 2
  // is large enough to count. In the matrix product this holds for the four columns that fill a
  // register, and the fifth is summed in order.
  const float paired = runsNeon(column) ? kLarge + 2 : kLarge;
  const float row[] = {kLarge, 1, 1, 1}, pairAfterLanes[] = {kLarge, 0, 0, 0, 1, 1};
  const Picture<float> ones(5, 6, 1), expected = ones.of(5, 1, {paired, paired, paired, paired, kLarge});
  Picture<float> dst(5, 1);
  orxMatrixMultiplyf32(row, 4, 1, 0, ones, 5, 0, dst, 0);
  EXPECT_EQ(dst, expected);
  orxMatrixMultiplyf32(pairAfterLanes, 6, 1, 0, ones, 5, 0, dst, 0);
  EXPECT_EQ(dst, expected);
  EXPECT_EQ(orxBlockDotProductf32(row, 4, 1, 0, ones, 0), paired);
  // As two rows of two the values never fill a register, and summing them one by one loses all the
  // ones.
  EXPECT_EQ(orxBlockDotProductf32(row, 2, 2, 0, ones, 0), kLarge);
}

ORX_TEST_COLUMNS(Reductions, LargestBlockDotProductIsExact) {
  const Picture<uint8_t> block(256, 257, 255);
  EXPECT_EQ(orxBlockDotProductu8(block, 256, 256, 0, block, 0), 65536u * 255 * 255);
  // One row more would still sum to 4278124800, which fits in 32 bits, so this 0 is the answer to
  // a block that is too large and not a wrapped sum.
  EXPECT_EQ(orxBlockDotProductu8(block, 256, 257, 0, block, 0), 0u);
}

}  // namespace
}  // namespace orx::test
