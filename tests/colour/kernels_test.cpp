// What only a direct call of an exported kernel can show.
#include "catalogue/colour.h"
#include "cpu/colour/row_kernels.h"
#include "tests/support/testing.h"

#if ORX_HAVE_NEON
#include "sirvek/colour/row_kernels.h"
#endif

namespace orx::test {
namespace {

using Bytes = std::vector<uint8_t>;

// The extraction test reads 37 x 2 pixels of up to four bytes from one row, 296 of its 400 bytes.
const Picture<uint8_t> kNoise = Picture<uint8_t>::random(400, 3);
const uint8_t *const kY = &kNoise(0, 0), *const kCb = &kNoise(0, 1), *const kCr = &kNoise(0, 2);

// The first `size` bytes of a patterned row, after `write`.
Bytes written(size_t size, const std::function<void(uint8_t*)>& write) {
  // Bytes that `write` leaves alone stay 7, so comparing two rows also shows a kernel that wrote
  // too far or stopped short.
  Bytes row(size, 7);
  write(row.data());
  return row;
}

template <class Kernel, class Entry, class... Chroma>
void expectRowOf(Entry entry, Kernel kernel, Chroma... chroma) {
  // Called once per chroma pointer, it makes the pack expansion pass one zero stride for each
  // chroma plane: two for kCb and kCr, one for kCb alone.
  const auto packed = [](const uint8_t*) { return 0u; };
  // At 38 pixels the widest output, four bytes a pixel, takes 152 of the 160 bytes and leaves
  // eight that must stay 7 on both sides.
  EXPECT_EQ(written(160, [&](uint8_t* dst) { kernel(kY, chroma..., dst, 38); }),
            written(160, [&](uint8_t* dst) { entry(kY, chroma..., 38, 1, 0, packed(chroma)..., dst, 0); }));
}

TEST(ColourKernels, ConvertOneRowToRgb) {
  expectRowOf(orxColorYCbCr444PlanarToRGB565u8, yuvp2bgr565, kCb, kCr);
  expectRowOf(orxColorYCbCr444PlanarToRGB888u8, yuvp2bgr888, kCb, kCr);
  expectRowOf(orxColorYCbCr444PlanarToRGBA8888u8, yuvp2bgra, kCb, kCr);
  expectRowOf(orxColorYCbCr422PlanarToRGB565u8, yyuvp2bgr565, kCb, kCr);
  expectRowOf(orxColorYCbCr422PlanarToRGB888u8, yyuvp2bgr888, kCb, kCr);
  expectRowOf(orxColorYCbCr422PlanarToRGBA8888u8, yyuvp2bgra, kCb, kCr);
  expectRowOf(orxColorYCbCr444PseudoPlanarToRGB565u8, yuv2bgr565, kCb);
  expectRowOf(orxColorYCbCr444PseudoPlanarToRGB888u8, yuv2bgr888, kCb);
  expectRowOf(orxColorYCbCr444PseudoPlanarToRGBA8888u8, yuv2bgra, kCb);
  expectRowOf(orxColorYCbCr422PseudoPlanarToRGB565u8, yyuv2bgr565, kCb);
  expectRowOf(orxColorYCbCr422PseudoPlanarToRGB888u8, yyuv2bgr888, kCb);
  expectRowOf(orxColorYCbCr422PseudoPlanarToRGBA8888u8, yyuv2bgra, kCb);
#if ORX_HAVE_NEON
  expectRowOf(orxColorYCbCr444PlanarToRGB888u8, yuvp2bgr888V, kCb, kCr);
  expectRowOf(orxColorYCbCr444PlanarToRGBA8888u8, yuvp2bgraV, kCb, kCr);
  expectRowOf(orxColorYCbCr422PlanarToRGB888u8, yyuvp2bgr888V, kCb, kCr);
  expectRowOf(orxColorYCbCr422PlanarToRGBA8888u8, yyuvp2bgraV, kCb, kCr);
  expectRowOf(orxColorYCbCr444PseudoPlanarToRGB888u8, yuv2bgr888V, kCb);
  expectRowOf(orxColorYCbCr444PseudoPlanarToRGBA8888u8, yuv2bgraV, kCb);
  expectRowOf(orxColorYCbCr422PseudoPlanarToRGB888u8, yyuv2bgr888V, kCb);
  expectRowOf(orxColorYCbCr422PseudoPlanarToRGBA8888u8, yyuv2bgraV, kCb);
#endif
}

TEST(ColourKernels, RefuseLessThanAPairOfSubSampledPixels) {
  LogCapture log;
  // Between them the two calls must log one line and touch no pixel, since the pointers are fake.
  yyuv2bgra(fakePointer(), fakePointer(), fakePointer(), 1);
  yuv2bgra(fakePointer(), fakePointer(), fakePointer(), -1);
  const Lines lines = log.take();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].ends_with(": length > 1 Assertion failed")) << lines[0];
}

TEST(ColourKernels, TurnOneRow) {
  for (const uint32_t width : {0, 3, 37}) {
    const Bytes expected = written(80, [&](uint8_t* dst) {
      // The expected row is built pixel by pixel: for width 3, output pixel 0 comes from byte 6 of
      // kCb, pixel 1 from byte 3 and pixel 2 from byte 0. Width 0 leaves the row at 7.
      for (uint32_t x = 0; x < width; ++x) rgb888_to_rgb565C(kCb + 3 * (width - 1 - x), dst + 2 * x, 1);
    });
    const uint8_t* const end = kCb + 3 * width;
    EXPECT_EQ(written(80, [&](uint8_t* dst) { rgb888_to_rgb565_srcFromRight_dstFromLeft(end - 1, dst, width); }),
              expected);
#if ORX_HAVE_NEON
    // The NEON kernel takes the start of the last eight pixels, 24 bytes before the end. At width
    // 3 that is 15 bytes before kCb, still inside kNoise because kCb is its second row.
    EXPECT_EQ(written(80, [&](uint8_t* dst) { rgb888_to_rgb565_srcFromRight_dstFromLeftV(end - 24, dst, width); }),
              expected);
#endif
  }
}

TEST(ColourKernels, SplitYuvaOfAnOddWidth) {
  const uint8_t src[] = {10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33};
  // Luma comes from all three pixels, chroma only from pixels 0 and 2. The last pixel has no
  // partner, so its 31 is written but its 32 is not.
  EXPECT_EQ(written(8, [&](uint8_t* dst) { yuva_to_yyuvC(src, dst, dst + 4, 3); }),
            (Bytes{10, 20, 30, 7, 11, 12, 31, 7}));
}

ORX_TEST_COLUMNS(ColourKernels, InterpolateOddAndZeroCounts) {
  const uint8_t pairs[] = {10, 100, 30, 200, 50, 0};
  // Each output pair takes three quarters from the nearer input pair: the second is (3 * 10 + 30)
  // / 4 = 15 and (3 * 100 + 200) / 4 = 125. Five pairs fill ten bytes, so the eleventh must stay
  // 7.
  const Bytes expected = {10, 100, 15, 125, 25, 175, 35, 150, 45, 50, 7};
  EXPECT_EQ(written(11, [&](uint8_t* dst) { chroma_up_hori_(pairs, dst, 5); }), expected);
  EXPECT_EQ(written(11, [&](uint8_t* dst) { chroma_up_2d_(pairs, pairs, dst, 5); }), expected);
  EXPECT_EQ(written(2, [&](uint8_t* dst) { chroma_up_hori_planar_(pairs, dst, 0); }), (Bytes{7, 7}));
}

#if ORX_HAVE_NEON
template <class Kernel, class... Sources>
bool agree(Kernel* reference, Kernel* neon, uint32_t count, Sources... sources) {
  Bytes rows[2] = {Bytes(300, 7), Bytes(300, 7)};
  for (const auto& [kernel, dst] : {std::pair(reference, rows[0].data()), std::pair(neon, rows[1].data())}) {
    // A kernel that accepts one destination before the count has one output. Otherwise it gets a
    // second one 150 bytes on, which leaves room for 69 pairs.
    if constexpr (std::is_invocable_v<Kernel, Sources..., uint8_t*, uint32_t>) {
      kernel(sources..., dst, count);
    } else {
      kernel(sources..., dst, dst + 150, count);
    }
  }
  return rows[0] == rows[1];
}

// The drivers seldom pass these kernels an odd count.
TEST(ColourKernels, NeonMatchesTheReferenceForOddCounts) {
  for (uint32_t n = 1; n < 70; n += 2) {
    EXPECT_TRUE(agree(downsample_horizontal_iC, downsample_horizontal_iV, n, kY)) << n;
    EXPECT_TRUE(agree(downsample_horizontalC, downsample_horizontalV, n, kY)) << n;
    EXPECT_TRUE(agree(downsample_and_interleave_horizontalC, downsample_and_interleave_horizontalV, n, kCb, kCr)) << n;
    EXPECT_TRUE(agree(downsample_and_deinterleave_horizontalC, downsample_and_deinterleave_horizontalV, n, kY)) << n;
    EXPECT_TRUE(agree(chroma_up_horiC, chroma_up_horiV, n, kY)) << n;
    // Two different rows, so that a kernel which swaps the nearer and the farther one disagrees.
    EXPECT_TRUE(agree(chroma_up_2dC, chroma_up_2dV, n, kCb, kCr)) << n;
  }
}

TEST(ColourKernels, NeonRgbExtractionWorksThoughNoModeInstallsIt) {
  useCpuColumn(ORX_IMPL_NEON);
  // Selecting the NEON column still leaves the C kernels installed, so only a direct call reaches
  // the V ones.
  EXPECT_EQ(iorxChannelExtractFromRGB_.load(), &iorxChannelExtractFromRGB_C);
  EXPECT_EQ(iorxChannelExtractFromRGBA_.load(), &iorxChannelExtractFromRGBA_C);
  const auto run = [](auto kernel, orxChannelType channel) {
    // Two rows of 37 bytes at a stride of 39 end at byte 76. The two bytes between them and the
    // last four must come out alike too.
    return written(80, [&](uint8_t* dst) { EXPECT_EQ(kernel(kY, 37, 2, 0, channel, dst, 39), ORVIX_SUCCESS); });
  };
  EXPECT_EQ(run(iorxChannelExtractFromRGB_V, ORVIX_CHANNEL_B), run(iorxChannelExtractFromRGB_C, ORVIX_CHANNEL_B));
  EXPECT_EQ(run(iorxChannelExtractFromRGBA_V, ORVIX_CHANNEL_A), run(iorxChannelExtractFromRGBA_C, ORVIX_CHANNEL_A));
}
#endif

}  // namespace
}  // namespace orx::test
