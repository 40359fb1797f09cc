/*
 * Runs the correlation and convolution entries on small pictures and compares the whole result
 * with directSum, a double-precision sum that is then shifted, rounded and narrowed by the rule of
 * the entry under test. Expected pictures for in-place calls are computed before the call, because
 * the call overwrites its source. Destinations prefilled with kUnwritten also show which pixels an
 * entry must leave alone. Fixed large inputs push sums past 32 bits while keeping most shifted
 * results inside the output type, so that saturation cannot hide a wrapped sum.
 */
#include "catalogue/correlation.h"
#include "cpu/correlation/padding.h"
#include "cpu/correlation/separable.h"
#include "tests/correlation/direct_sum.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

// Both ends of the int8_t range are here, along with values around the 32-bit width. A negative
// shift multiplies: -2 scales the sum by 4, as 6 divides it by 64.
constexpr int kShifts[] = {-128, -40, -32, -2, 0, 1, 6, 9, 31, 32, 38, 127};
constexpr uint8_t kUnwritten = 77;

// Rounding happens in 64 bits and the store into int16_t then wraps instead of saturating: a
// rounded 40000 becomes -25536. A sum of 16384 is half a unit and rounds up to 1. Pixels outside
// the picture count as 0.
Picture<int16_t> q15Pass(const Picture<int16_t>& kernel, const Picture<int16_t>& src) {
  return Picture<int16_t>::from(src.width, src.height,
                                [&](Index x, Index y) { return shifted<int64_t>(directSum(kernel, src, x, y), 15); });
}

ORX_TEST_COLUMNS(Correlation, Q15PassesRoundAndWrap) {
  const auto src = Picture<int16_t>::random(53, 19);
  const auto check = [&](uint32_t taps, auto call) {
    const auto kernel = Picture<int16_t>::random(1, taps);
    Picture<int16_t> tmp(53, 19), dst(53, 19);
    call(kernel, tmp, dst);
    EXPECT_EQ(tmp, q15Pass(kernel, src)) << taps << " taps";
    // The second pass is checked against the tmp the entry really wrote, so an error in the first
    // pass is not reported twice. The same taps now lie in a row, as this pass runs horizontally.
    EXPECT_EQ(dst, q15Pass(Picture<int16_t>::of(taps, 1, kernel.pixels), tmp)) << taps << " taps";
  };
  // Even counts are included, and 120 taps exceed both sides of the 53 x 19 picture.
  for (const uint32_t taps : {1, 2, 4, 19, 25, 120}) {
    check(taps, [&](auto& kernel, auto& tmp, auto& dst) {
      // A packed row of dst is 106 bytes. The odd 107th byte must be dropped, as dst is compared
      // as a packed picture.
      orxFilterCorrSepNxNs16(kernel, taps, src, 53, 19, 0, tmp, dst, 107);
    });
  }
  // The count rises in step with the entries, from 9 to 17, so the order of the list matters.
  uint32_t taps = 9;
  for (auto* entry : {orxFilterCorrSep9x9s16, orxFilterCorrSep11x11s16, orxFilterCorrSep13x13s16,
                      orxFilterCorrSep15x15s16, orxFilterCorrSep17x17s16}) {
    check(taps, [&](auto& kernel, auto& tmp, auto& dst) { entry(kernel, src, 53, 19, tmp, dst); });
    taps += 2;
  }
}

ORX_TEST_COLUMNS(Correlation, Q15KernelMayHaveMoreThan2To31Taps) {
  // Only the taps around the centre meet a pixel, so only those need to exist.
  const auto middle = Picture<int16_t>::random(15, 1), src = Picture<int16_t>::random(8, 8);
  const uint32_t taps = 0xfffffff1;
  // The centre tap has index taps / 2 = 0x7ffffff8, which lies taps - 1 bytes into an int16_t
  // array. Stepping back by that much from middle(7, 0) puts the 15 real taps around the centre.
  // In an 8 x 8 picture no pixel is more than 7 away from another, so no other tap is needed.
  const auto* kernel = reinterpret_cast<const int16_t*>(reinterpret_cast<uintptr_t>(&middle(7, 0)) - (taps - 1));
  Picture<int16_t> tmp(8, 8), dst(8, 8);
  orxFilterCorrSepNxNs16(kernel, taps, src, 8, 8, 0, tmp, dst, 0);
  EXPECT_EQ(dst, q15Pass(middle, q15Pass(Picture<int16_t>::of(1, 15, middle.pixels), src)));
}

template <class Out, class Tap, class Finish>
Picture<Out> interior(const Picture<Tap>& kernel, const Picture<uint8_t>& src, Finish finish) {
  // A frame of half a kernel stays unwritten on all four sides, also for even sides: 2 and 3 both
  // give a frame of 1.
  const Index frame = kernel.width / 2;
  return Picture<Out>::from(src.width, src.height, [&](Index x, Index y) -> Out {
    const bool inside = x >= frame && y >= frame && x < src.width - frame && y < src.height - frame;
    return inside ? finish(directSum(kernel, src, x, y)) : kUnwritten;
  });
}

ORX_TEST_COLUMNS(Correlation, ThreeByThreeRoundsDown) {
  const auto kernel = Picture<int8_t>::of(3, 3, {3, -9, 1, 7, 12, -2, 0, 5, 4});
  // Width 2 has no interior, so dst must stay untouched; width 3 leaves one column to write.
  for (const uint32_t width : {2, 3, 29}) {
    const auto src = Picture<uint8_t>::random(width, 7);
    Picture<uint8_t> dst(width, 7, kUnwritten);
    orxFilterCorr3x3s8(kernel, src, width, 7, dst);
    // The quotient is floored without rounding: a sum of 31 gives 1, not 2.
    EXPECT_EQ(dst, interior<uint8_t>(kernel, src, [](double sum) { return floorTo<uint8_t>(sum / 16); }));
  }
}

template <class Out, class Entry>
void checkSquare(Entry entry, const Picture<int8_t>& kernel, const Picture<uint8_t>& src, int shift) {
  Picture<Out> dst(src.width, src.height, kUnwritten);
  ASSERT_EQ(entry(kernel, kernel.width, shift, src, src.width, src.height, 0, dst, 0), ORVIX_SUCCESS);
  EXPECT_EQ(dst, interior<Out>(kernel, src, [&](double sum) { return shifted<Out>(sum, shift); })) << "shift " << shift;
}

ORX_TEST_COLUMNS(Correlation, SquareKernelsSaturateAtEveryShift) {
  const auto src = Picture<uint8_t>::random(47, 8);
  for (const uint32_t side : {1, 2, 5}) {
    const auto kernel = Picture<int8_t>::random(side, side);
    for (const int shift : kShifts) {
      checkSquare<uint8_t>(orxFilterCorrNxNu8, kernel, src, shift);
      checkSquare<int16_t>(orxFilterCorrNxNu8s16, kernel, src, shift);
    }
    // Small whole numbers, whose float sums are exact.
    const auto floats = Picture<float>::from(side, side, kernel);
    Picture<float> dst(47, 8, kUnwritten);
    ASSERT_EQ(orxFilterCorrNxNu8f32(floats, side, src, 47, 8, 0, dst, 0), ORVIX_SUCCESS);
    EXPECT_EQ(dst, interior<float>(kernel, src, [](double sum) { return sum; }));
  }
  // The sum is 259 * 259 * 127 * 255 = 2172418185, above the largest int32_t. Shifted by 20 it
  // rounds to 2072, which int16_t can hold.
  checkSquare<int16_t>(orxFilterCorrNxNu8s16, {259, 259, 127}, {268, 260, 255}, 20);  // Beyond 32 bits.
}

void checkSeparable(const Picture<int8_t>& kernelX, const Picture<int8_t>& kernelY, Picture<uint8_t> image, int shift) {
  // The horizontal pass shifts by the rounded-up logarithm of its tap count and the vertical pass
  // by the rest of 2 * shift. Nine taps with shift 6 give 4 and then 8.
  const int first = static_cast<int>(std::ceil(std::log2(kernelX.width)));
  EXPECT_EQ(Shifts_Tbl[kernelX.width], uint32_t(first));
  const auto mid = Picture<int>::from(image.width, image.height, [&](Index x, Index y) {
    return shifted<int>(directSum(kernelX, image, x, y), first);
  });
  const auto expected = Picture<uint8_t>::from(image.width, image.height, [&](Index x, Index y) {
    return shifted<uint8_t>(directSum(kernelY, mid, x, y), 2 * shift - first);
  });
  ASSERT_EQ(orxFilterCorrSepMxNu8(kernelX, kernelX.width, kernelY, kernelY.height, shift, image, image.width,
                                  image.height, 0, image, 0),
            ORVIX_SUCCESS);
  EXPECT_EQ(image, expected) << kernelX.width << " x " << kernelY.height << ", shift " << shift;
}

ORX_TEST_COLUMNS(Correlation, SeparableInPlace) {
  for (const auto& [columns, rows] : {std::pair{1, 1}, {2, 4}, {9, 3}, {32, 20}}) {
    for (const int shift : kShifts) {
      checkSeparable(Picture<int8_t>::random(columns, 1, -40, 127), Picture<int8_t>::random(1, rows, -60, 90),
                     Picture<uint8_t>::random(27, 6), shift);
    }
  }
  // At the middle row all 521 taps meet a pixel, and the sum is 255 * 128 * 128 * 521 =
  // 2176696320. The total shift of 24 brings it to 130.
  checkSeparable({1, 1, -128}, {1, 521, -128}, {8, 521, 255}, 12);  // Beyond 32 bits.
}

void checkPadded(const Picture<int16_t>& kernel, Picture<uint8_t> image, int shift, orxBorderType border) {
  // Convolution equals correlation with the kernel turned by 180 degrees, which reversing its
  // pixels does.
  const auto turned = rotated(kernel);
  const auto expected = Picture<int16_t>::from(image.width, image.height, [&](Index x, Index y) {
    return shifted<int16_t>(directSum(turned, image, x, y, border, border == ORVIX_BORDER_FILL ? 200 : 0), shift);
  });
  Picture<int16_t> dst(image.width, image.height);
  ASSERT_EQ(orxFilterConvolveMxNu8s16(kernel, kernel.width, kernel.height, shift, image, image.width, image.height, 0,
                                      dst, dst.stride + 1, border, 200),
            ORVIX_SUCCESS);
  EXPECT_EQ(dst, expected) << "shift " << shift << ", border " << border;
  ASSERT_EQ(orxFilterConvolveMxNu8(kernel, kernel.width, kernel.height, shift, image, image.width, image.height, 0,
                                   image, 0, border, 200),
            ORVIX_SUCCESS);
  // The byte entry must give the 16-bit result saturated once more: 300 becomes 255 and -5 becomes
  // 0.
  EXPECT_EQ(image, Picture<uint8_t>::from(image.width, image.height,
                                          [&](Index x, Index y) { return saturate<uint8_t>(expected(x, y)); }));
}

ORX_TEST_COLUMNS(Correlation, PaddedConvolutionTurnsItsKernel) {
  // The 23 x 9 kernel is larger than the 10 x 3 picture, so one window can pass both edges at
  // once.
  for (const auto& [columns, rows] : {std::pair{1, 1}, {2, 3}, {5, 4}, {23, 9}}) {
    const auto kernel = Picture<int16_t>::random(columns, rows, -70, 100);
    for (const int border : {0, 1, 2, 5}) {
      for (const int shift : kShifts)
        checkPadded(kernel, Picture<uint8_t>::random(10, 3), shift, orxBorderType(border));
    }
  }
  // Clamping keeps each window full of 255, so the sum is 17 * 17 * 32767 * 255 = 2414764065.
  // Shift 20 gives 2303, shift 32 rounds 0.56 to 1, and -1 doubles the sum and saturates.
  for (const int shift : {20, 32, -1})
    checkPadded({17, 17, 32767}, {9, 2, 255}, shift, ORVIX_BORDER_CLAMP);  // Beyond 32 bits.
}

ORX_TEST_COLUMNS(Correlation, ValidConvolutionTurnsItsKernelAndWraps) {
  const auto src = Picture<int16_t>::random(21, 5);
  for (const auto& [columns, rows] : {std::pair{1, 1}, {4, 3}, {17, 2}, {21, 5}}) {
    const auto kernel = Picture<int16_t>::random(columns, rows), turned = rotated(kernel);
    Picture<int32_t> dst(22 - columns, 6 - rows);
    orxConvValids16(src, 21, 5, 0, kernel, columns, rows, 0, dst, 0);
    EXPECT_EQ(dst, Picture<int32_t>::from(dst.width, dst.height, [&](Index x, Index y) {
                // Adding half the kernel cancels the offset inside directSum, so the window starts
                // at (x, y) and stays within src. The 64-bit sum wraps when stored as int32_t.
                return static_cast<int64_t>(directSum(turned, src, x + kernel.width / 2, y + kernel.height / 2));
              }));
  }
}

ORX_TEST_COLUMNS(Correlation, ScratchSizesDoNotWrap) {
  const RefusedBorrows borrows;
  uint8_t* const p = fakePointer();
  EXPECT_EQ(orxFilterCorrSepMxNu8(fakePointer<int8_t>(), 1, fakePointer<int8_t>(), 1, 0, p, 65536, 65536, 0, p, 0),
            ORVIX_NO_MEMORY);
  // 65536 * 65536 pixels at two bytes each are 2^33 bytes, which 32-bit arithmetic would turn into
  // 0. The second request exceeds even 64 bits and must stop at the maximum.
  EXPECT_EQ(borrows.last(), uint64_t{1} << 33);
  EXPECT_EQ(orxFilterConvolveMxNu8(fakePointer<int16_t>(), ~0u, ~0u, 0, p, 2, 2, 0, p, 0, {}, 0), ORVIX_NO_MEMORY);
  EXPECT_EQ(borrows.last(), UINT64_MAX);
}

TEST(Correlation, PadImage) {
  // Two rows of two pixels at stride 3; the 0 is the gap between them and must not reach dst.
  const uint8_t src[] = {1, 2, 0, 3, 4};
  Picture<uint8_t> dst(6, 4, kUnwritten);
  // With no width or no height nothing is written.
  PadImageu8(src, 0, 2, 3, dst, 4, 3, ORVIX_BORDER_CLAMP, 9);
  PadImageu8(src, 2, 0, 3, dst, 4, 3, ORVIX_BORDER_CLAMP, 9);
  EXPECT_EQ(dst, Picture<uint8_t>(6, 4, kUnwritten));
  PadImageu8(src, 2, 2, 3, dst, 4, 3, ORVIX_BORDER_CLAMP, 9);
  // A 4 x 3 kernel adds 2 columns and 1 row on each side, giving 6 x 4. The upper rows read 1 1 1
  // 2 2 2 and the lower ones 3 3 3 4 4 4.
  EXPECT_EQ(dst, Picture<uint8_t>::from(6, 4, [](Index x, Index y) { return 1 + x / 3 + y / 2 * 2; }));
}

ORX_TEST_COLUMNS(Correlation, InflationWrapsAndStopsAtTheLastTap) {
  // 20000 * 65538 keeps only 40000 in its low 16 bits, which is -25536. The kernel is 13 * 3 = 39
  // taps, so the fortieth must survive.
  Picture<int16_t> taps(40, 1, 20000), expected(40, 1, -25536);
  expected(39, 0) = 20000;
  inflateKernel_(taps, 13, 3, 65536 + 2);
  EXPECT_EQ(taps, expected);
}

}  // namespace
}  // namespace orx::test
