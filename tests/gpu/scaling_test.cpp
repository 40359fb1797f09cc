// Scaling on the GPU. The wrappers in slots are also swept with the family's samples.
#include "gpgpu/functions/scaling.h"

#include <algorithm>

#include "catalogue/scaling.h"
#include "tests/gpu/support/gpu_test.h"
#include "tests/support/guarded_memory.h"

// The pointer that the test of the remote pointer calls through. C linkage lets this declaration
// meet the library's definition by its plain name. Its type is that of no particular function, so
// it must be cast to the real signature before a call.
extern "C" orx::Relaxed<orx::AnyFunction> orxScaleDownMNu8R_;

namespace orx::test {
namespace {

using enum gpu::StatusKind;

// The CPU's halving of the source cut to even sides: what the GPU makes of any source.
std::vector<uint8_t> halvedEvenPart(const std::vector<uint8_t>& src, uint32_t width, uint32_t height, uint32_t stride) {
  std::vector<uint8_t> dst(size_t{width / 2} * (height / 2));
  // The sides are cut, but the stride stays that of the whole source, so an odd last column is
  // skipped in each row. A source of 47 x 35 is read as 46 x 34 and gives 23 x 17.
  orxScaleDownBy2Gaussian5x5u8_v2C(src.data(), width / 2 * 2, height / 2 * 2, stride, dst.data(), width / 2);
  return dst;
}

TEST(Halving, TwoRowsAreHalvedOnTheCpuWithTheCutKernel) {
  const std::vector<uint8_t> pixels = {10, 200, 30, 40, 250, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160};
  std::vector<uint8_t> dst(4, 0);
  // Plain memory: neither the engine nor the registry is asked.
  EXPECT_EQ(orxGpuScaleDownBy2Gaussian5x5u8(pixels.data(), 8, 2, 8, dst.data(), 4), 0);
  std::vector<int> columns(8);
  // With two rows only the taps 6 and 4 of the column 1 4 6 4 1 fall on the source, so the
  // vertical weight is 10 instead of 16.
  for (int c = 0; c < 8; ++c) columns[c] = 6 * pixels[c] + 4 * pixels[8 + c];
  const auto at = [&](int c) { return c >= 0 && c < 8 ? columns[c] : 0; };
  std::vector<uint8_t> expected;
  for (int k = 0; k < 4; ++k) {
    const int sum = at(2 * k - 2) + 4 * at(2 * k - 1) + 6 * at(2 * k) + 4 * at(2 * k + 1) + at(2 * k + 2);
    // The weight is 10 times the horizontal taps inside: 16 in the middle, 11 at the left, where 1
    // and 4 fall off, and 15 at the right, where one 1 does. For k = 0 the sum is 6 * 420 + 4 *
    // 1600 + 620 = 9540, and 9540 / 110 rounds to 87.
    const double weight = k == 0 ? 110 : k == 3 ? 150 : 160;
    expected.push_back(static_cast<uint8_t>(sum / weight + 0.5));
  }
  EXPECT_EQ(dst, expected);
  EXPECT_EQ(cl::takeLaunches(), std::vector<cl::Launch>{});

  // Narrower sources drop the taps outside, as everywhere.
  for (const uint32_t width : {1u, 2u, 4u, 5u}) {
    std::vector<uint8_t> narrow(width / 2, 0x33);
    EXPECT_EQ(orxGpuScaleDownBy2Gaussian5x5u8(pixels.data(), width, 2, 8, narrow.data(), 4), 0);
    EXPECT_EQ(narrow, halvedEvenPart(pixels, width, 2, 8)) << width;
  }
}

TEST(Halving, SizesAndKernelRanges) {
  const Shared src(Picture<uint8_t>::random(47, 35).pixels), dst(24 * 18);
  // Of these five calls only the second is valid. The others have a width below 8, a destination
  // stride below the 4 output pixels, a width above the source stride, and a height that needs
  // more than 16 bits.
  EXPECT_EQ(orxGpuScaleDownBy2Gaussian5x5u8(src, 6, 4, 47, dst, 24), 397);
  EXPECT_EQ(orxGpuScaleDownBy2Gaussian5x5u8(src, 8, 3, 47, dst, 24), 0);
  EXPECT_EQ(orxGpuScaleDownBy2Gaussian5x5u8(src, 8, 4, 47, dst, 3), 397);
  EXPECT_EQ(orxGpuScaleDownBy2Gaussian5x5u8(src, 48, 4, 47, dst, 24), 397);
  EXPECT_EQ(orxGpuScaleDownBy2Gaussian5x5u8(src, 8, 131072, 47, dst, 24), 397);
  // The 8 x 3 source still runs on the GPU and gives one row of 4 pixels. Only a height of exactly
  // 2 was seen above to go to the CPU.
  EXPECT_EQ(cl::takeLaunches(), (std::vector<cl::Launch>{{"ScaleDownBy2Gaussianu8", {4, 1}}}));

  // Odd sides are taken as the even ones below.
  EXPECT_EQ(orxGpuScaleDownBy2Gaussian5x5u8(src, 47, 35, 47, dst, 23), 0);
  const std::vector<uint8_t> found = dst.values();
  // The result is packed at 23 bytes a row and fills 23 * 17 bytes. The buffer is larger, so only
  // that part is compared.
  EXPECT_EQ(std::vector(found.begin(), found.begin() + 23 * 17), halvedEvenPart(src.values(), 47, 35, 47));
}

// Through the wrapper an odd side runs on the CPU, which writes its last column and row too.
TEST(Halving, TheWrapperLeavesOddSidesToTheCpu) {
  for (const auto& [width, height] : {std::pair{47u, 34u}, {46u, 35u}}) {
    // Room for the odd side rounded up: 47 columns give 24 and 35 rows give 18. The result and the
    // expectation start with the same fill, so bytes that must stay untouched are compared too.
    const Shared src(Picture<uint8_t>::random(width, height).pixels), dst(24 * 18, uint8_t{0x5a});
    std::vector<uint8_t> expected(24 * 18, 0x5a);
    orxScaleDownBy2Gaussian5x5u8_v2C(src, width, height, width, expected.data(), 24);
    orxScaleDownBy2Gaussian5x5u8_v2G(src, width, height, width, dst, 24);
    EXPECT_EQ(dst.values(), expected) << width << " x " << height;
    EXPECT_EQ(cl::takeLaunches(), std::vector<cl::Launch>{});
  }
}

// The packed entry point takes even sides only, and so does its wrapper.
TEST(Halving, ThePackedWrapperRefusesOddSides) {
  const Shared src(Picture<uint8_t>::random(45, 20).pixels), dst(23 * 10, uint8_t{0x5a});
  LogCapture log;
  orxScaleDownBy2Gaussian5x5u8G(src, 45, 20, dst);
  EXPECT_EQ(dst.values(), std::vector<uint8_t>(23 * 10, 0x5a));
  // The one line names the entry point without the wrapper's suffix, so a caller sees the same
  // text from either.
  EXPECT_EQ(log.take(), Lines{errorLine("Error at orxScaleDownBy2Gaussian5x5u8")});
}

TEST(Halving, HostFunctionReportsFailures) {
  const auto sample = [](Sample& s) {
    const auto src = s.input<uint8_t>(16, 10), dst = s.output<uint8_t>(8, 5);
    s.call(orxGpuScaleDownBy2Gaussian5x5u8, src, 16, 10, src.stride, dst, dst.stride);
  };
  Lines expected = {"Failed to create kernels .", "Failed to unmap Scale Down mem obj."};
  // The host function numbers its kernel arguments in the messages, so each of the six that cannot
  // be set has a line of its own.
  for (char index : std::string("012345"))
    expected.push_back(std::string("Failed to setup scale down kernel argments ") + index + ".");
  expected.push_back("Failed to run Scale Down kernel!");
  EXPECT_EQ(expectStatusKind(failEachCall(sample), kMapBackOne), expected);
}

TEST(ScaleBy4, TheWidthChoosesKernelAndRange) {
  const Shared src(40 * 12), dst(10 * 3);
  // 32 is a multiple of 16, so each work item makes a block of 16 source columns: 32 / 16 = 2 by
  // 12 / 4 = 3. For 40 columns there is one item per output pixel, 10 by 3.
  EXPECT_EQ(orxGpuScaleDownBy4u8(src, 32, 12, 40, dst, 10), 0);
  EXPECT_EQ(orxGpuScaleDownBy4u8(src, 40, 12, 40, dst, 10), 0);
  EXPECT_EQ(tzxGpuScaleDownBy4u8V2(src, 32, 12, 40, dst, 10), 0);
  EXPECT_EQ(tzxGpuScaleDownBy4u8V2(src, 40, 12, 40, dst, 10), 0);
  EXPECT_EQ(cl::takeLaunches(), (std::vector<cl::Launch>{{"orxScaleDownBy4u8_16", {2, 3}},
                                                         {"orxScaleDownBy4u8_non16", {10, 3}},
                                                         {"ScaleDownBy4V2", {2, 3}},
                                                         {"ScaleDownBy4Non16V2", {10, 3}}}));

  // Catches whatever the refused calls below may log, so that it does not reach the test's output.
  const LogCapture log;
  EXPECT_EQ(orxGpuScaleDownBy4u8(src, 40, 3, 40, dst, 10), 397);
  EXPECT_EQ(orxGpuScaleDownBy4u8(src, 3, 12, 40, dst, 10), 397);  // No block, and the kernel has no size.
  EXPECT_EQ(orxGpuScaleDownBy4u8(src, 40, 12, 40, dst, 9), 397);
  // The second form wants more than 4 rows, which is why the sample of the next test starts at 5.
  EXPECT_EQ(tzxGpuScaleDownBy4u8V2(src, 40, 4, 40, dst, 10), 397);
  EXPECT_EQ(tzxGpuScaleDownBy4u8V2(src, 40, 65536, 40, dst, 10), 397);
  // A destination one byte into its buffer is refused with 399. The temporary buffer lives until
  // the end of the statement, so the pointer is valid during the call.
  EXPECT_EQ(tzxGpuScaleDownBy4u8V2(src, 40, 12, 40, Shared(64) + 1, 10), 399);
}

TEST(ScaleBy4, TheSecondFormAgainstTheReference) {
  const auto sample = [](Sample& s) {
    const auto [width, height] = s.size({.minWidth = 5, .minHeight = 5});
    const auto src = s.input<uint8_t>(width, height), dst = s.output<uint8_t>(width / 4, height / 4);
    if (onGpu()) {
      // This form takes the destination stride as 16 bits, hence the cast. The reference below is
      // the CPU's only form.
      s.call(tzxGpuScaleDownBy4u8V2, src, width, height, src.stride, dst, uint16_t(dst.stride));
    } else {
      s.call(orxScaleDownBy4u8C, src, width, height, src.stride, dst, dst.stride);
    }
  };
  // The same sample is used twice: compared with the reference over many sizes, then run with each
  // OpenCL call failing.
  sweepGpu(sample);
  EXPECT_EQ(expectStatusKind(failEachCall(sample), kLateRaw),
            (Lines{"Failed to create kernels .", "Failed to unmap filter down scale mem obj.",
                   "Failed to setup down scale kernel argments 0.", "Failed to setup down scale kernel argments 1.",
                   "Failed to setup down scale kernel argments 2.", "Failed to setup down scale kernel argments 3.",
                   "Failed to setup down scale kernel argments 4.", "Failed to setup down scale kernel argments 5.",
                   "Failed to setup down scale kernel argments 6.", "Failed to run down scalenel!"}));
}

TEST(Doubling, TheGridHasThirtyTwoRows) {
  const Shared src(65 * 8), dst(130 * 16);
  // The output has 16 rows, yet the range has 32. Its width is not the output's either: 65 columns
  // give 130, but the range is 64 wide.
  EXPECT_EQ(orxGpuScaleUpBy2Gaussian5x5u8(src, 16, 8, 65, dst, 130), 0);
  EXPECT_EQ(orxGpuScaleUpBy2Gaussian5x5u8(src, 65, 8, 65, dst, 130), 0);
  // Twice the width of 65 needs a stride of 130, so 129 is one short. The next call has one row
  // fewer than the 8 that were accepted.
  EXPECT_EQ(orxGpuScaleUpBy2Gaussian5x5u8(src, 65, 8, 65, dst, 129), 397);
  EXPECT_EQ(orxGpuScaleUpBy2Gaussian5x5u8(src, 65, 7, 65, dst, 130), 397);
  EXPECT_EQ(orxGpuScaleUpBy2Gaussian5x5u8(src, 65, 65536, 65, dst, 130), 397);  // A height beyond 16 bits.
  EXPECT_EQ(cl::takeLaunches(),
            (std::vector<cl::Launch>{{"ScaleUpBy2Gaussianu8", {32, 32}}, {"ScaleUpBy2Gaussianu8", {64, 32}}}));
}

// ---- M to N ----

TEST(MToN, EqualSizesCopy) {
  const Picture<uint8_t> picture = Picture<uint8_t>::random(33, 17);
  const Shared src(picture.pixels), dst(33 * 17);
  EXPECT_EQ(orxGpuScaleDownMNu8(src, 33, 17, 33, dst, 33, 17, 33), 0);
  // For an area of 1 the reciprocal used for the means would be 2^32, which 32 bits cannot hold.
  // With 2^32 - 1 in its place, a pixel of 200 would come out as 199.
  EXPECT_EQ(dst.values(), picture.pixels);  // A cell of one pixel is that pixel, not one less.
}

TEST(MToN, CellsAreDealtAsOnTheCpu) {
  // Ten columns to four are cells of 3, 2, 3 and 2.
  std::vector<uint8_t> pixels(10 * 2);
  // A pixel is 10 times its column plus 50 times its row, so shifting a cell by one column changes
  // its mean.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(10 * (i % 10) + 50 * (i / 10));
  const Shared src(pixels), dst(4);
  EXPECT_EQ(orxGpuScaleDownMNu8(src, 10, 2, 10, dst, 4, 1, 4), 0);
  const auto mean = [&](int first, int end) {
    int sum = 0;
    for (int x = first; x < end; ++x) sum += pixels[x] + pixels[10 + x];
    // The reciprocal is rounded up because the final shift rounds down. The first cell sums to 210
    // over 6 pixels: with 715827883 the result is 35, but with the reciprocal rounded down it
    // would be 34.
    const uint64_t area = 2 * (end - first), reciprocal = ((uint64_t{1} << 32) + area - 1) / area;
    return static_cast<uint8_t>((sum * reciprocal) >> 32);
  };
  EXPECT_EQ(dst.values(), (std::vector<uint8_t>{mean(0, 3), mean(3, 5), mean(5, 8), mean(8, 10)}));
}

TEST(MToN, WhatTheTablesCannotDealIsRefused) {
  const Shared src(64 * 64), dst(64 * 64);
  // A cell may be at most 19 pixels long on a side: 20 to 1 is refused and 19 to 1 is not, and 40
  // rows to 2 are cells of 20. The last three cases ask for a wider, a higher and an empty
  // destination.
  const struct {
    uint32_t srcWidth, srcHeight, dstWidth, dstHeight;
    int32_t status;
  } cases[] = {{20, 8, 1, 8, 397}, {19, 8, 1, 8, 0},  {8, 40, 8, 2, 397},
               {8, 8, 9, 8, 397},  {8, 8, 8, 9, 397}, {8, 8, 0, 8, 397}};
  for (const auto& c : cases) {
    EXPECT_EQ(orxGpuScaleDownMNu8(src, c.srcWidth, c.srcHeight, 64, dst, c.dstWidth, c.dstHeight, 64), c.status)
        << c.srcWidth << ' ' << c.srcHeight << ' ' << c.dstWidth << ' ' << c.dstHeight;
  }
  EXPECT_EQ(orxGpuScaleDownMNu8(src, 8, 8, 8, Shared(64) + 1, 4, 4, 4), 399);

  // The entry point refuses them all, and so does the wrapper, which would otherwise leave them to the CPU.
  const Shared small(Picture<uint8_t>::random(8, 8).pixels), large(9 * 8, uint8_t{0x5a});
  LogCapture log;
  // Nine columns from eight would be an enlargement. The fill must survive, and the refusal is a
  // single line in the log.
  orxScaleDownMNu8G(small, 8, 8, 8, large, 9, 8, 9);
  EXPECT_EQ(large.values(), std::vector<uint8_t>(9 * 8, 0x5a));
  ASSERT_EQ(log.take().size(), 1u);
}

// A client of the GPU mode calls the wrapper through the remote pointer that the mode gives out.
TEST(MToN, TheRemotePointerAnswersWhatTheEntryPointRefusesAsItDoes) {
  // The pointer must hold the GPU wrapper itself, or the calls below would test something else.
  ASSERT_EQ(orxScaleDownMNu8R_.load(), reinterpret_cast<AnyFunction>(&orxScaleDownMNu8G));
  const auto remote = reinterpret_cast<slot::ScaleDownMNu8::Function*>(orxScaleDownMNu8R_.load());
  // Guards can stand close on only one side of a block at a time, so the test runs once with them
  // after the data and once before. An access just outside then faults instead of passing unseen.
  for (const GuardSide side : {GuardSide::kAfter, GuardSide::kBefore}) {
    const GuardedMemory src(64, 1, side), dst(72, 1, side);
    std::fill(dst.data(), dst.data() + dst.size(), std::byte{0x5a});
    const auto* const in = reinterpret_cast<const uint8_t*>(src.data());
    auto* const out = reinterpret_cast<uint8_t*>(dst.data());
    LogCapture log;
    orxScaleDownMNu8(in, 8, 8, 8, out, 9, 8, 9);
    // The line of the entry point is kept and compared with that of the remote call, so the test
    // does not depend on its wording.
    const Lines refusal = log.take();
    ASSERT_EQ(refusal.size(), 1u);
    remote(in, 8, 8, 8, out, 9, 8, 9);
    EXPECT_EQ(log.take(), refusal);
    // Checked after both calls, so it covers the entry point as well as the wrapper.
    EXPECT_TRUE(std::all_of(dst.data(), dst.data() + dst.size(), [](std::byte b) { return b == std::byte{0x5a}; }));
  }
}

TEST(MToN, HostFunctionReportsFailures) {
  const auto sample = [](Sample& s) {
    // Neither 30 to 13 nor 20 to 9 divides evenly, so the failures are tried on a call with cells
    // of mixed sizes.
    const auto src = s.input<uint8_t>(30, 20), dst = s.output<uint8_t>(13, 9);
    s.call(orxGpuScaleDownMNu8, src, 30, 20, src.stride, dst, 13, 9, dst.stride);
  };
  // The last line belongs to a step after the launch: the function also waits for its kernel, and
  // a failure there has a message of its own.
  EXPECT_EQ(expectStatusKind(failEachCall(sample), kFirstError),
            (Lines{"Failed to create kernels.", "Failed to map dst obj to mem", "Failed to unmap mem",
                   "Failed to setup scale down kernel argments.", "Failed to run Scale Down kernel!",
                   "Failed to sync Scale Down kernel!"}));
}

}  // namespace
}  // namespace orx::test
