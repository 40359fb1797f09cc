/*
 * Tests the C convolution for big kernels, which works through an inverse transform and is
 * therefore compared with a direct sum within a tolerance. convolve() picks the entry by output
 * type, and largestError() runs it and returns the worst deviation over the image. Further tests
 * refuse scratch memory borrow by borrow, check that bad arguments are turned down before any
 * borrowing, and cover the helpers for transform sizes and leading bits.
 */
#include "cpu/correlation/big_kernel.h"

#include "orvix/correlation.h"
#include "tests/correlation/direct_sum.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

constexpr uint8_t kBorderValue = 90;

template <class Out>
orxStatus convolve(const Picture<int16_t>& kernel, int shift, const Picture<uint8_t>& src, Picture<Out>& dst,
                   orxBorderType border = ORVIX_BORDER_CLAMP) {
  const auto call = [&](auto entry) {
    return entry(kernel, kernel.width, kernel.height, shift, src, src.width, src.height, src.stride, dst, dst.stride,
                 border, kBorderValue);
  };
  // The two entries differ in their destination type, so only the branch that matches Out may be
  // compiled.
  if constexpr (sizeof(Out) == 1) {
    return call(orxFilterConvolveMxNu8BigKernelC);
  } else {
    return call(orxFilterConvolveMxNu8s16BigKernelC);
  }
}

template <class Out>
int largestError(const Picture<int16_t>& kernel, int shift, const Picture<uint8_t>& src,
                 orxBorderType border = ORVIX_BORDER_CLAMP) {
  Picture<Out> dst(src.width, src.height, 1);
  EXPECT_EQ(convolve(kernel, shift, src, dst, border), ORVIX_SUCCESS);
  const auto turned = rotated(kernel);
  // Turning moves an anchor at half the size to the mirrored tap: of 4 taps, number 2 becomes
  // number 1, while the middle of 3 stays put. Even sizes therefore read one pixel further on.
  const Index evenX = 1 - kernel.width % 2, evenY = 1 - kernel.height % 2;
  return std::ranges::max(Picture<int>::from(src.width, src.height, [&](Index x, Index y) {
                            const double sum = directSum(turned, src, x + evenX, y + evenY, border,
                                                         border == ORVIX_BORDER_FILL ? kBorderValue : 0);
                            return std::abs(dst(x, y) - shifted<Out>(sum, shift));
                          }).pixels);
}

ORX_TEST_COLUMNS(BigKernel, ApproximatesTheDirectSum) {
  const GuardedScratch scratch;
  const auto src = Picture<uint8_t>::random(27, 14);
  for (const auto& [columns, rows] : {std::pair{3, 1}, {2, 4}, {11, 6}, {30, 15}}) {
    const auto kernel = Picture<int16_t>::random(columns, rows, -50, 100);
    // The shift grows with the number of taps to keep the results in range: 11 x 6 is 66 taps,
    // whose logarithm rounds down to 6, giving 13. If all were 100 on a white image, the sum
    // 1683000 would shift down to 205.
    const int shift = static_cast<int>(std::log2(columns * rows)) + 7;
    for (const int border : {0, 1, 2, 5}) {
      SCOPED_TRACE(testing::Message() << columns << " x " << rows << ", border " << border);
      EXPECT_LE(largestError<uint8_t>(kernel, shift, src, orxBorderType(border)), 1);
      // Five bits less shift makes the results 32 times finer, so an error of 4 here is an eighth
      // of one step in the 8-bit output.
      EXPECT_LE(largestError<int16_t>(kernel, shift - 5, src, orxBorderType(border)), 4);
    }
  }
  EXPECT_FALSE(scratch.misused());
}

ORX_TEST_COLUMNS(BigKernel, OneTapScalesAndSaturates) {
  for (const auto& [width, height] : {std::pair{1, 1}, {1, 7}, {7, 1}, {13, 9}}) {
    EXPECT_EQ(largestError<uint8_t>({1, 1, 1}, 0, Picture<uint8_t>::random(width, height)), 0);
  }
  // Dark on the whole, which keeps the results within the range of the inverse transform.
  const auto src = Picture<uint8_t>::from(13, 9, [](Index x, Index y) { return x == y ? 200 : x + y; });
  // Tap 2 turns the bright diagonal into 400, too much for 8 bits but not for 16. The shifts 40
  // and 127 exceed the width of a 32-bit integer.
  for (const auto& [tap, shift] : {std::pair<int16_t, int>{2, 0}, {-1, 0}, {1, -1}, {-32768, 15}, {5, 40}, {5, 127}}) {
    EXPECT_EQ(largestError<uint8_t>({1, 1, tap}, shift, src), 0) << tap << ", shift " << shift;
    EXPECT_EQ(largestError<int16_t>({1, 1, tap}, shift, src), 0) << tap << ", shift " << shift;
  }
}

ORX_TEST_COLUMNS(BigKernel, LeavesTheOutputAloneWithoutScratch) {
  GuardedScratch scratch;
  const Picture<uint8_t> src(9, 9, 5);
  const Picture<int16_t> kernel(3, 3, 1), untouched(9, 9, 77);
  Picture<int16_t> dst = untouched;
  // This undisturbed run counts the borrows, so that the loop can refuse each of them in turn.
  ASSERT_EQ(convolve(kernel, 0, src, dst), ORVIX_SUCCESS);
  for (int borrow = scratch.borrows() - 1; borrow >= 0; --borrow) {
    dst = untouched;
    scratch.refuseBorrow(borrow);
    EXPECT_EQ(convolve(kernel, 0, src, dst), ORVIX_NO_MEMORY);
    EXPECT_EQ(dst, untouched);
    // Whatever was borrowed before the refused request must have been given back.
    EXPECT_EQ(scratch.outstanding(), 0u);
  }
}

TEST(BigKernel, RefusesBeforeBorrowing) {
  const GuardedScratch scratch;
  const int16_t* const taps = fakePointer<int16_t>();
  uint8_t* const p = fakePointer();
  const auto refuses = [](const int16_t* kernel, uint32_t M, uint32_t N, uint8_t* src, uint32_t w, uint32_t h,
                          uint8_t* dst) {
    return orxFilterConvolveMxNu8BigKernelC(kernel, M, N, 0, src, w, h, w, dst, w, {}, 0) == ORVIX_BAD_ARGUMENT;
  };
  EXPECT_TRUE(refuses(nullptr, 3, 3, p, 8, 8, p) && refuses(taps, 3, 3, nullptr, 8, 8, p) &&
              refuses(taps, 3, 3, p, 8, 8, nullptr));
  // The last two kernels reach 4 pixels from their centre, further than the image is wide or high.
  // Merely exceeding the image is no ground for refusal: 30 x 15 taps on 27 x 14 pixels are
  // accepted above.
  const std::array<uint32_t, 4> sizes[] = {{0, 3, 8, 8},    {3, 0, 8, 8},   {3, 3, 0, 8}, {3, 3, 8, 0},
                                           {3, 3, 4096, 8}, {3, 3, 8, ~0u}, {9, 1, 2, 8}, {1, 9, 8, 2}};
  for (const auto& [M, N, w, h] : sizes)
    EXPECT_TRUE(refuses(taps, M, N, p, w, h, p)) << M << ' ' << N << ' ' << w << ' ' << h;
  EXPECT_EQ(scratch.borrows(), 0);
}

TEST(BigKernel, SizesAndLeadingBits) {
  using Row = std::array<uint32_t, 4>;
  // A row holds the argument, the returned value and the two outputs, so 100 gives 0, 6 and 128.
  // The size is at least the argument but not always the nearest power of two: 2 gets 8, while 4
  // stays 4 and is the one row that returns 1.
  for (const Row& row : {Row{1, 0, 0, 1},
                         {2, 0, 2, 8},
                         {3, 0, 2, 8},
                         {4, 1, 2, 4},
                         {5, 0, 2, 8},
                         {100, 0, 6, 128},
                         {INT32_MAX, 0, 30, 1u << 31}}) {
    Row actual{row[0]};
    actual[1] = powerof2(row[0], &actual[2], &actual[3]);
    EXPECT_EQ(actual, row);
  }
  // Both helpers count within 16 bits: 100 has 9 leading zeros there, and -100 has 9 leading ones.
  // For 0x18000 the counts match its low half, 0x8000, which begins with a single set bit.
  for (const auto& [value, signs, zeros] :
       {std::array{0, 16, 16}, {-1, 16, 0}, {100, 9, 9}, {-100, 9, 0}, {16384, 1, 1}, {0x18000, 1, 0}}) {
    EXPECT_EQ(CLb(value), signs);
    EXPECT_EQ(CL0(value), zeros);
  }
}

}  // namespace
}  // namespace orx::test
