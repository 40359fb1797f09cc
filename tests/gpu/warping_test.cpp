// Warps and the remap on the GPU. The wrappers in slots are also swept with the family's samples.
#include "gpgpu/functions/warping.h"

#include <cmath>

#include "catalogue/warping.h"
#include "tests/gpu/support/gpu_test.h"

namespace orx::test {
namespace {

using enum gpu::StatusKind;

// Each pixel forms its own position on the GPU, where the CPU steps along a row: the last bits differ, so a blend
// may be 1 off, and a position at the very edge of the source may fall on the other side of it.
constexpr Tolerance kPerPixelPositions{.absolute = 1, .outliers = 0.02};

constexpr float kMatrix[] = {0.9f, 0.05f, 1.5f, -0.04f, 0.85f, 2.25f, 1e-4f, 2e-4f, 1};

// The warp of an image about the destination's size, through the wrapper or the reference body.
template <int kChannels, class Wrapper, class Reference>
void warpSample(Sample& s, Wrapper wrapper, Reference reference, bool packed) {
  // The host functions refuse a destination below 8 in either direction, so smaller sizes would
  // test only the CPU.
  const auto [width, height] = s.size({.minWidth = 8, .minHeight = 8});
  // Sources range from just over half the destination to 9 pixels more. A width of 16 gives 9 to
  // 25, so some positions fall inside the source and others beyond it.
  const Size from{s.between(width / 2 + 1, width + 9, width), s.between(height / 2 + 1, height + 9, height)};
  const auto src = s.input<uint8_t>(from.width, from.height, {.channels = kChannels, .packed = packed});
  const auto dst = s.output<uint8_t>(width, height, {.channels = kChannels, .packed = packed});
  const auto proj = s.input<float>(9);
  std::copy(std::begin(kMatrix), std::end(kMatrix), proj.data);
  const auto out = dst.tolerate(kPerPixelPositions, "positions per pixel");
  // The packed entries take no strides and the _v2 entries do; the wrapper's own signature decides
  // which call is compiled.
  if constexpr (std::is_invocable_v<Wrapper, const uint8_t*, uint32_t, uint32_t, uint8_t*, uint32_t, uint32_t,
                                    const float*>) {
    // The same sample runs on both sides, and onGpu() says which function this pass is for.
    s.call(onGpu() ? wrapper : reference, src, from.width, from.height, out, width, height, proj);
  } else {
    s.call(onGpu() ? wrapper : reference, src, from.width, from.height, src.stride, out, width, height, dst.stride,
           proj);
  }
}

// The packed entries take the GPU only for sizes in eights; their wrappers, reached through remote pointers, take any.
const GpuRule kPacked("WarpPerspectiveu8", {.instead = [](Sample& s) {
                        // addSweeps runs this in place of the catalogue's sample of that name. The
                        // wrapper is called directly, so sizes that are not multiples of eight
                        // reach it too.
                        warpSample<1>(s, orxWarpPerspectiveu8G, orxWarpPerspectiveu8C, true);
                      }});
const GpuRule kPacked3("_3ChannelWarpPerspectiveu8", {.instead = [](Sample& s) {
                         warpSample<3>(s, orx3ChannelWarpPerspectiveu8G, orx3ChannelWarpPerspectiveu8C, true);
                       }});

// This wrapper is swept here by hand, with rows that need not be packed, and also with buffers
// that the GPU cannot share.
TEST(Warps, TheStridedThreeChannelWrapper) {
  const auto sample = [](Sample& s) {
    warpSample<3>(s, orx3ChannelWarpPerspectiveu8_v2G, orx3ChannelWarpPerspectiveu8_v2C, false);
  };
  sweepGpu(sample);
  expectCpuForForeignBuffers(sample);
  const std::vector<Failure> failures = failEachCall(sample);  // The wrapper gives no status.
  ASSERT_FALSE(failures.empty());
  // Failures are listed by the number of the failed call, so the front one belongs to the very
  // first call.
  EXPECT_EQ(failures.front().messages, Lines{"Failed to create kernels ."});
}

TEST(Warps, PerspectiveHostFunctionsReportFailures) {
  const auto sample = [](Sample& s) {
    const auto src = s.input<uint8_t>(20, 12), dst = s.output<uint8_t>(16, 8);
    const auto proj = s.input<float>(9);
    std::copy(std::begin(kMatrix), std::end(kMatrix), proj.data);
    s.call(orxGpuWarpPerspectiveu8, src, 20, 12, src.stride, dst, 16, 8, dst.stride, proj);
  };
  // One message for the creation of the kernel and one for each of the arguments 0 to 6; each must
  // turn up when the calls fail one at a time.
  Lines expected = {"Failed to create kernels ."};
  for (char index : std::string("0123456"))
    expected.push_back(std::string("Failed to setup warp kernel argments ") + index + ".");
  EXPECT_EQ(expectStatusKind(failEachCall(sample), kMapBackOne), expected);
}

TEST(Warps, RefusalsOfTheHostFunctions) {
  // Room for the largest accepted case: 8 rows of 65535 bytes are 524280, and these hold 589824.
  const Shared src(65536 * 9), dst(65536 * 9);
  // Each refusal departs from an accepted case in one value: a side of 7, a row of 17 pixels in 16
  // bytes, or a stride of 65536 where 65535 still passes. With three bytes a pixel, 10 pixels need
  // a stride of 30, so 29 is refused.
  const struct {
    GpuPerspectiveWarp* warp;
    uint32_t srcWidth, srcStride, dstWidth, dstHeight, dstStride;
    int32_t status;
  } cases[] = {
      {orxGpuWarpPerspectiveu8, 16, 16, 8, 8, 8, 0},
      {orxGpuWarpPerspectiveu8, 16, 16, 7, 8, 8, 397},
      {orxGpuWarpPerspectiveu8, 16, 16, 8, 7, 8, 397},
      {orxGpuWarpPerspectiveu8, 17, 16, 8, 8, 8, 397},
      {orxGpuWarpPerspectiveu8, 16, 65535, 8, 8, 65535, 0},
      {orxGpuWarpPerspectiveu8, 16, 65536, 8, 8, 8, 397},
      {orxGpuWarpPerspectiveu8, 16, 16, 8, 8, 65536, 397},
      // Rows of three bytes a pixel.
      {orxGpu3ChannelWarpPerspectiveu8, 10, 30, 8, 8, 24, 0},
      {orxGpu3ChannelWarpPerspectiveu8, 10, 29, 8, 8, 24, 397},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.warp(src, c.srcWidth, 8, c.srcStride, dst, c.dstWidth, c.dstHeight, c.dstStride, kMatrix), c.status)
        << c.srcWidth << ' ' << c.srcStride << ' ' << c.dstWidth << ' ' << c.dstHeight << ' ' << c.dstStride;
  }
  // The loop holds the source height at 8, so the limit on the height is tried apart from it.
  EXPECT_EQ(orxGpuWarpPerspectiveu8(src, 16, 65536, 16, dst, 8, 8, 8, kMatrix), 397);
}

// A destination below 8 x 8, or a stride that a kernel argument cannot hold.
TEST(Warps, WhatTheHostFunctionsRefuseRunsOnTheCpu) {
  // A stride of 65552, just past the 65535 that the host functions accept.
  constexpr uint32_t kWide = 65536 + 16;
  const Shared src(Picture<uint8_t>::random(kWide, 20).pixels);
  // The first two cases have too few rows or columns, the last two too wide a stride in the source
  // or in the destination. The source is 24 x 20 in all of them.
  const struct {
    uint32_t srcStride, dstWidth, dstHeight, dstStride;
  } cases[] = {{24, 7, 7, 7}, {24, 12, 7, 12}, {kWide, 12, 10, 12}, {24, 12, 10, kWide}};
  for (const auto& c : cases) {
    // Both outputs start with the same filler, so the comparison also covers the bytes between
    // rows, which neither side should change.
    const Shared dst(size_t{c.dstStride} * c.dstHeight, uint8_t{0x5a});
    std::vector<uint8_t> expected = dst.values();
    orxWarpPerspectiveu8_v2C(src, 24, 20, c.srcStride, expected.data(), c.dstWidth, c.dstHeight, c.dstStride, kMatrix);
    orxWarpPerspectiveu8_v2G(src, 24, 20, c.srcStride, dst, c.dstWidth, c.dstHeight, c.dstStride, kMatrix);
    EXPECT_TRUE(dst.values() == expected) << c.srcStride << ' ' << c.dstWidth << ' ' << c.dstHeight;
  }
  // Equal pixels alone would not show who made them; the empty list shows that no kernel was
  // enqueued.
  EXPECT_EQ(cl::takeLaunches(), std::vector<cl::Launch>{});
}

// Positions that no arithmetic survives, on sources between guard pages: the kernels read only inside the source.
// A matrix that is not finite never reaches them.
TEST(Warps, HostileProjectionsReadOnlyTheSource) {
  for (const int channels : {1, 3}) {
    const auto sample = [channels](Sample& s) {
      const auto [width, height] = s.size({.minWidth = 8, .minHeight = 8});
      const auto src = s.input<uint8_t>(width, height, {.channels = uint32_t(channels)});
      const auto dst = s.output<uint8_t>(width, height, {.channels = uint32_t(channels)});
      const auto proj = s.input<float>(9);
      for (int i = 0; i < 9; ++i) {
        // The matrix's own value is listed twice, so that some entries stay ordinary. Among the
        // others, 3e38 overflows a float once multiplied by column 2, 3e9 exceeds a 32-bit
        // integer, 32767.9 lies just below the 16-bit limit, and 1e-40 is subnormal. All are
        // finite, so the check for NaN and infinity does not send the matrix to the CPU.
        proj[i] = s.pick({kMatrix[i], kMatrix[i], 3e38f, -3e38f, 3e9f, 32767.9f, 1e-40f, -1.0f, 0.0f});
      }
      s.columnsDiffer("positions overflow");
      // Wrapper and reference must be chosen by the same channel count, or the two passes would
      // read the pixels differently.
      const auto warp = channels == 1 ? orxWarpPerspectiveu8_v2G : orx3ChannelWarpPerspectiveu8_v2G;
      const auto reference = channels == 1 ? orxWarpPerspectiveu8_v2C : orx3ChannelWarpPerspectiveu8_v2C;
      s.call(onGpu() ? warp : reference, src, width, height, src.stride, dst, width, height, dst.stride, proj);
    };
    sweepGpu(sample);
  }
}

// With all zeros every W is 0, and no position is left.
TEST(Warps, AProjectionThatMissesTheSourceGivesZeros) {
  const Shared src(std::vector<uint8_t>(16 * 16, 200)), dst(16 * 8);
  // `away` adds 100 to X, so even column 0 lands far past the 16 columns of the source.
  const float away[] = {1, 0, 100, 0, 1, 0, 0, 0, 1}, zeros[9] = {};
  for (const float* proj : {away, zeros}) {
    // Filled with 7 before each run, so the zeros expected below must have been written by that
    // run.
    std::ranges::fill(static_cast<uint8_t*>(dst), static_cast<uint8_t*>(dst) + 16 * 8, 7);
    EXPECT_EQ(orxGpuWarpPerspectiveu8(src, 16, 16, 16, dst, 16, 8, 16, proj), 0);
    EXPECT_EQ(dst.values(), std::vector<uint8_t>(16 * 8, 0)) << proj[2];
  }
  // Both matrices are finite and so reach the kernel; the zeros do not come from a shortcut on the
  // host.
  EXPECT_EQ(cl::takeLaunches().size(), 2u);
}

// The kernels' relaxed arithmetic cannot be trusted with a NaN or an infinity: the CPU warps such a matrix.
TEST(Warps, AMatrixThatIsNotFiniteRunsOnTheCpu) {
  // Rows of 48 bytes serve both layouts: 16 pixels of three channels, or 16 of one channel
  // followed by 32 unused bytes.
  const Shared src(Picture<uint8_t>::random(48, 16).pixels);
  // The bad value stands in W for the first two and in X for the third, so a check of the last row
  // alone would not be enough.
  const float noW[] = {1, 0, 0, 0, 1, 0, 0, 0, NAN}, farW[] = {1, 0, 0, 0, 1, 0, 0, 0, INFINITY},
              noColumns[] = {INFINITY, 0, 0, 0, 1, 0, 0, 0, 1};
  for (const float* proj : {noW, farW, noColumns}) {
    for (const uint32_t channels : {1u, 3u}) {
      const Shared dst(3 * 16 * 8, uint8_t{7});
      const auto host = channels == 1 ? orxGpuWarpPerspectiveu8 : orxGpu3ChannelWarpPerspectiveu8;
      EXPECT_EQ(host(src, 16, 16, 48, dst, 16, 8, 48, proj), 397);
      // A refusal must leave the destination alone, because the wrapper then has the CPU fill it.
      EXPECT_EQ(dst.values(), std::vector<uint8_t>(3 * 16 * 8, 7));
      // Starts from the same sevens as `dst`, so the unused bytes of the one-channel rows compare
      // equal as well.
      std::vector<uint8_t> expected = dst.values();
      (channels == 1 ? orxWarpPerspectiveu8_v2C : orx3ChannelWarpPerspectiveu8_v2C)(src, 16, 16, 48, expected.data(),
                                                                                    16, 8, 48, proj);
      (channels == 1 ? orxWarpPerspectiveu8_v2G : orx3ChannelWarpPerspectiveu8_v2G)(src, 16, 16, 48, dst, 16, 8, 48,
                                                                                    proj);
      EXPECT_EQ(dst.values(), expected) << proj[0] << ' ' << proj[8] << ' ' << channels;
    }
  }
  EXPECT_EQ(cl::takeLaunches(), std::vector<cl::Launch>{});
}

// ---- Clipped affine warps ----

TEST(ClippedWarps, TheInterpolationChoosesTheKernel) {
  const Shared src(32 * 32), dst(16 * 16);
  const Shared<uint32_t> border(2 * 16);
  const float matrix[] = {1, 0, 0, 0, 1, 0};
  // 0 picks the nearest-neighbour kernel; 1, 2 and 5 all end up at the bilinear one.
  for (const int interpolation : {0, 1, 2, 5}) {
    const auto method = static_cast<orxInterpolationType>(interpolation);
    // Without a border array the plain kernel runs; the next call passes one and gets the variant
    // that reports spans.
    EXPECT_EQ(orxGpuTransformAffineClippedu8_v2(src, 32, 32, 32, matrix, dst, 16, 16, 16, nullptr, method), 0);
    EXPECT_EQ(orxGpuTransformAffineClippedu8_v2(src, 32, 32, 32, matrix, dst, 16, 16, 16, border, method), 0);
  }
  // One work item for each pixel of the 16 x 16 destination.
  const auto launch = [](const char* kernel) { return cl::Launch{kernel, {16, 16}}; };
  const std::vector<cl::Launch> nearest = {launch("affineClipNN_i"), launch("affineClipNN_i_border")};
  const std::vector<cl::Launch> bilinear = {launch("affineClipBL_i"), launch("affineClipBL_i_border")};
  std::vector<cl::Launch> expected = nearest;
  // Three bilinear methods, each without and with a border, follow the nearest pair: 8 launches in
  // the order of the loop.
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), bilinear.begin(), bilinear.end());
  EXPECT_EQ(cl::takeLaunches(), expected);
}

// Row y of the destination meets the source only from column 10 - y on, and rows 8 on not at all.
TEST(ClippedWarps, TheBorderReportHasEachRowsSpan) {
  const Shared src(Picture<uint8_t>::random(12, 12).pixels), dst(12 * 10);
  const Shared<uint32_t> border(2 * 10);
  // X = x + y - 10 and Y = y + 4. In row 3, column 7 is the first with X = 0, and in row 8 Y is
  // 12, below the last source row.
  const float matrix[] = {1, 1, -10, 0, 1, 4};
  EXPECT_EQ(
      orxGpuTransformAffineClippedu8_v2(src, 12, 12, 12, matrix, dst, 12, 10, 12, border, ORVIX_INTERPOLATION_NEAREST),
      0);
  std::vector<uint32_t> expected;
  for (uint32_t y = 0; y < 10; ++y) {
    const bool meets = y < 8;
    // A pair holds the first column and the one past the last, so row 3 gives (7, 12). A row that
    // misses the source gives (12, 0), the width and zero.
    expected.insert(expected.end(), {meets ? 10 - y : 12, meets ? 12u : 0u});
  }
  EXPECT_EQ(border.values(), expected);

  // The wrapper lets no pair end before it starts.
  orxTransformAffineClippedu8_v2G(src, 12, 12, 12, matrix, dst, 12, 10, 12, border, ORVIX_INTERPOLATION_NEAREST);
  // The wrapper raises the end to the start, so (12, 0) in rows 8 and 9 becomes (12, 12).
  for (uint32_t y = 8; y < 10; ++y) expected[2 * y + 1] = 12;
  EXPECT_EQ(border.values(), expected);
}

TEST(ClippedWarps, AForeignBorderArrayIsRefusedAfterItIsFilled) {
  const Shared src(16 * 16), dst(16 * 8);
  // Plain heap memory, not one of the shared buffers, and filled with 77 so that the host
  // function's own writing shows.
  std::vector<uint32_t> border(2 * 8, 77);
  const float matrix[] = {1, 0, 0, 0, 1, 0};
  EXPECT_EQ(orxGpuTransformAffineClippedu8_v2(src, 16, 16, 16, matrix, dst, 16, 8, 16, border.data(),
                                              ORVIX_INTERPOLATION_BILINEAR),
            396);
  // The status is 396 here, not the 397 of an early refusal: each row's pair has already been set
  // to (16, 0), the value for an empty span.
  for (uint32_t y = 0; y < 8; ++y)
    EXPECT_EQ(std::vector(border.begin() + 2 * y, border.begin() + 2 * y + 2), (std::vector<uint32_t>{16, 0}));
  // The wrapper takes such a call to the CPU.
  std::vector<uint32_t> expected(2 * 8);
  // The reference goes into separate arrays, so that neither the border nor the pixels left by the
  // refused call can pass for the wrapper's result.
  std::vector<uint8_t> pixels(16 * 8);
  orxTransformAffineClippedu8_v2C(src, 16, 16, 16, matrix, pixels.data(), 16, 8, 16, expected.data(),
                                  ORVIX_INTERPOLATION_BILINEAR);
  orxTransformAffineClippedu8_v2G(src, 16, 16, 16, matrix, dst, 16, 8, 16, border.data(), ORVIX_INTERPOLATION_BILINEAR);
  EXPECT_EQ(border, expected);
  EXPECT_EQ(dst.values(), pixels);
}

// The CPU finds a row's end from the converted product A0 (dstWidth - 1), the GPU steps to it: the two can part on
// the last pixel of a span, and nowhere else.
TEST(ClippedWarps, OnlyTheLastPixelOfASpanMayDiffer) {
  constexpr uint32_t kWidth = 200, kHeight = 40;
  const Shared src(Picture<uint8_t>::random(150, 60).pixels), dst(kWidth * kHeight);
  const Shared<uint32_t> border(2 * kHeight);
  // Fractions with no short binary form, so that a converted product and repeated steps can round
  // apart. Whole numbers would hide the difference.
  const float matrix[] = {0.7301f, 0.1003f, -3.3f, -0.0301f, 1.2101f, 5.7f};
  for (const auto method : {ORVIX_INTERPOLATION_NEAREST, ORVIX_INTERPOLATION_BILINEAR}) {
    std::vector<uint8_t> expected(kWidth * kHeight);
    std::vector<uint32_t> spans(2 * kHeight);
    orxTransformAffineClippedu8_v2C(src, 150, 60, 150, matrix, expected.data(), kWidth, kHeight, kWidth, spans.data(),
                                    method);
    EXPECT_EQ(orxTransformAffineClippedu8_v2G(src, 150, 60, 150, matrix, dst, kWidth, kHeight, kWidth, border, method),
              0);
    const std::vector<uint8_t> found = dst.values();
    const std::vector<uint32_t> ends = border.values();
    for (uint32_t y = 0; y < kHeight; ++y) {
      // Only the end of a span may move; where it starts has to agree exactly.
      EXPECT_EQ(ends[2 * y], spans[2 * y]) << y;
      // Converted to int before subtracting: as unsigned values, 3 - 4 would wrap to 4294967295
      // and fail a difference of 1.
      EXPECT_LE(std::abs(int(ends[2 * y + 1]) - int(spans[2 * y + 1])), 1) << y;
      for (uint32_t x = 0; x < kWidth; ++x) {
        // Ends lie one past the last pixel, so x + 1 is compared. If the CPU ends at 150 and the
        // GPU at 151, columns 149 and 150 are left out and the others must match.
        const bool last = x + 1 == spans[2 * y + 1] || x + 1 == ends[2 * y + 1];
        if (!last) {
          EXPECT_EQ(found[y * kWidth + x], expected[y * kWidth + x]) << x << ", " << y;
        }
      }
    }
  }
}

// The last column of a source wider than 32768 lies beyond a 16.16 position; the positions below it stay inside.
TEST(ClippedWarps, SourcesWiderThan32768PixelsAreSampled) {
  // A signed 16.16 position has 16 integer bits and stops short of 32768, so this width itself
  // does not fit.
  constexpr uint32_t kWide = 40000;
  const Picture<uint8_t> scene = Picture<uint8_t>::random(kWide, 8);
  const Shared src(scene.pixels), dst(16 * 8);
  // X = x + 3.5 goes no further than 18.5 over 16 columns. The width is large, but the positions
  // sampled are small.
  const float matrix[] = {1, 0, 3.5f, 0, 1, 0.25f};
  for (const auto method : {ORVIX_INTERPOLATION_NEAREST, ORVIX_INTERPOLATION_BILINEAR}) {
    std::vector<uint8_t> expected(16 * 8);
    orxTransformAffineClippedu8_v2C(src, kWide, 8, kWide, matrix, expected.data(), 16, 8, 16, nullptr, method);
    ASSERT_EQ(orxGpuTransformAffineClippedu8_v2(src, kWide, 8, kWide, matrix, dst, 16, 8, 16, nullptr, method), 0);
    EXPECT_EQ(dst.values(), expected);
    // Two blank images would also be equal; this makes sure that the reference sampled something.
    EXPECT_NE(std::ranges::count(expected, 0), expected.size());
  }
  EXPECT_EQ(cl::takeLaunches().size(), 2u);
}

// As on the CPU, no position of a matrix that is not finite is inside: an infinity times column 0 is a NaN.
TEST(ClippedWarps, AMatrixThatIsNotFiniteSamplesNothing) {
  const Shared src(std::vector<uint8_t>(16 * 16, 200)), dst(16 * 8);
  const Shared<uint32_t> border(2 * 8);
  std::vector<uint32_t> unsampled;  // The wrapper then makes each pair (16, 16).
  // The host function leaves (16, 0) for a row without a span: the start at the width and the end
  // at zero.
  for (int y = 0; y < 8; ++y) unsampled.insert(unsampled.end(), {16, 0});
  // The bad value stands in turn in the X factor of the column, in the origin of Y and in the Y
  // factor of the row, so each part of a position is covered.
  const float noColumns[] = {NAN, 0, 0, 0, 1, 0}, noOrigin[] = {1, 0, 0, 0, 1, -NAN},
              noRows[] = {1, 0, 0, 0, INFINITY, 0};
  for (const float* matrix : {noColumns, noOrigin, noRows}) {
    for (const auto method : {ORVIX_INTERPOLATION_NEAREST, ORVIX_INTERPOLATION_BILINEAR}) {
      // Old zeros, or those of the previous run, would pass the check below, so the output is
      // filled with 7 each time.
      std::ranges::fill(static_cast<uint8_t*>(dst), static_cast<uint8_t*>(dst) + 16 * 8, 7);
      ASSERT_EQ(orxGpuTransformAffineClippedu8_v2(src, 16, 16, 16, matrix, dst, 16, 8, 16, border, method), 0);
      EXPECT_EQ(dst.values(), std::vector<uint8_t>(16 * 8)) << matrix[4] << ' ' << method;
      EXPECT_EQ(border.values(), unsampled);
    }
  }
  // Three matrices with two methods each. Unlike the perspective host functions, this one accepts
  // such a matrix and runs the kernel.
  EXPECT_EQ(cl::takeLaunches().size(), 6u);
}

TEST(ClippedWarps, HostFunctionsReportFailures) {
  const auto sample = [](Sample& s) {
    const auto src = s.input<uint8_t>(20, 12), dst = s.output<uint8_t>(16, 8);
    // Two values for each of the 8 rows.
    const auto border = s.output<uint32_t>(16);
    const auto matrix = s.input<float>(6);
    // The affine part alone: the third row of the matrix is not copied.
    std::copy_n(kMatrix, 6, matrix.data);
    s.call(orxGpuTransformAffineClippedu8_v2, src, 20, 12, src.stride, matrix, dst, 16, 8, dst.stride, border,
           ORVIX_INTERPOLATION_BILINEAR);
  };
  // Besides these two there is a message for each of the arguments 0 to 7 and one for the launch,
  // so 11 in all.
  Lines expected = {"Failed to create kernels .", "Failed to unmap mem obj."};
  for (char index : std::string("01234567"))
    expected.push_back(std::string("Failed to setup affine kernel argments ") + index + ".");
  expected.push_back("Failed to run kernel!");
  EXPECT_EQ(expectStatusKind(failEachCall(sample), kMapBackOne), expected);
}

// ---- Remap ----

TEST(Remap, PositionsRoundHalfAwayFromZero) {
  const Shared<uint32_t> src(std::vector<uint32_t>{0x04030201, 0x08070605, 0x0c0b0a09, 0x100f0e0d});
  // The filler differs from 0, so a position outside the source must have written its 0.
  const Shared<uint32_t> dst(4, 0xdeadbeef);
  // The four positions round to (0, 0), (0, 0), (-1, 0) and (1, 1). The third is outside and gives
  // 0. The last has Y at exactly 0.5, which goes to 1; rounding half to even would give 0 and
  // another pixel.
  const Shared<float> mapX(std::vector<float>{-0.4f, 0.4f, -0.6f, 1.4f}), mapY(std::vector<float>{0, 0.49f, 0, 0.5f});
  const auto bytes = [](const Shared<uint32_t>& image) {
    return reinterpret_cast<uint8_t*>(static_cast<uint32_t*>(image));
  };
  EXPECT_EQ(orxGpuRemapRGBA8888NNu8(bytes(src), 2, 2, 8, bytes(dst), 4, 1, 16, mapX, mapY, 16), 0);
  EXPECT_EQ(dst.values(), (std::vector<uint32_t>{0x04030201, 0x04030201, 0, 0x100f0e0d}));
  // One work item covers all four pixels of the row.
  EXPECT_EQ(cl::takeLaunches(), (std::vector<cl::Launch>{{"remapRGBA8888NNu8", {1, 1}}}));
}

// A NaN position, of either sign, is inside no image.
TEST(Remap, NaNPositionsAreOutside) {
  const Shared<uint32_t> src(std::vector<uint32_t>{0x04030201, 0x08070605, 0x0c0b0a09, 0x100f0e0d});
  const Shared<uint32_t> dst(4, 0xdeadbeef);
  // NaN stands in X alone, in Y alone, and negative in both. The last position, (1, 1), is
  // ordinary and shows that the kernel still samples.
  const Shared<float> mapX(std::vector<float>{NAN, 0, -NAN, 1}), mapY(std::vector<float>{0, NAN, -NAN, 1});
  const auto bytes = [](const Shared<uint32_t>& image) {
    return reinterpret_cast<uint8_t*>(static_cast<uint32_t*>(image));
  };
  EXPECT_EQ(orxGpuRemapRGBA8888NNu8(bytes(src), 2, 2, 8, bytes(dst), 4, 1, 16, mapX, mapY, 16), 0);
  EXPECT_EQ(dst.values(), (std::vector<uint32_t>{0, 0, 0, 0x100f0e0d}));
  EXPECT_EQ(cl::takeLaunches(), (std::vector<cl::Launch>{{"remapRGBA8888NNu8", {1, 1}}}));
}

TEST(Remap, WhatTheKernelCannotCoverIsRefused) {
  const Shared src(4 * 64), dst(4 * 64);
  const Shared<float> map(64);
  // The first case passes. The others change one value each: a width of 6 is no multiple of four,
  // a map stride of 34 bytes does not hold whole floats, and the strides of 65536 and 262144 are
  // too large.
  const struct {
    uint32_t dstWidth, dstStride, mapStride;
    int32_t status;
  } cases[] = {{8, 32, 32, 0}, {6, 32, 32, 397}, {8, 32, 34, 397}, {8, 65536, 32, 397}, {8, 32, 4 * 65536, 397}};
  for (const auto& c : cases) {
    EXPECT_EQ(orxGpuRemapRGBA8888NNu8(src, 8, 2, 32, dst, c.dstWidth, 1, c.dstStride, map, map, c.mapStride), c.status)
        << c.dstWidth << ' ' << c.dstStride << ' ' << c.mapStride;
  }
  // Drops the launch of the accepted case, so that the list checked after the empty destinations
  // holds theirs alone.
  cl::takeLaunches();

  // An empty destination, which the entry point lets through, is left alone.
  const Shared<uint8_t> filled(4 * 64, 0xab);
  // Either side may be zero by itself, so both are tried. The filler must survive, and no kernel
  // may be enqueued with an empty range.
  for (const auto& [width, height] : {std::pair(0u, 1u), std::pair(8u, 0u)}) {
    orxRemapRGBA8888NNu8G(src, 8, 2, 32, filled, width, height, 32, map, map, 32);
    EXPECT_EQ(filled.values(), std::vector<uint8_t>(4 * 64, 0xab)) << width << ' ' << height;
  }
  EXPECT_EQ(cl::takeLaunches(), std::vector<cl::Launch>{});

  const auto sample = [](Sample& s) {
    const auto in = s.input<uint8_t>(8, 4, {.channels = 4}), out = s.output<uint8_t>(8, 4, {.channels = 4});
    const auto positions = s.input<float>(8, 4);
    // The same positions serve for X and Y, as only the statuses and messages matter here.
    s.call(orxGpuRemapRGBA8888NNu8, in, 8, 4, in.stride, out, 8, 4, out.stride, positions, positions, positions.stride);
  };
  // Each call is made to fail in turn. The arguments share a single message here, where the warps
  // name the index of the one that failed.
  const Lines messages = expectStatusKind(failEachCall(sample), kFirstError);
  EXPECT_EQ(messages, (Lines{"Failed to unmap mem objects .", "Failed to create kernels .",
                             "Failed to set argments to the kernel for RGBA8888 remap."}));
}

}  // namespace
}  // namespace orx::test
