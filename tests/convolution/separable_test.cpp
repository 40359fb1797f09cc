/*
 * Checks the separable convolution against a plain double loop over the taps. Filter holds one set
 * of arguments: apply() runs the real entry on them and directSum() computes what a single pixel
 * should become, including pixels that must stay untouched. Destinations start out filled with
 * kUnwritten, which both sides share as the mark of such a pixel. The later tests pin down
 * overflow, kernels that break their promised symmetry, the checking of codes, the scratch
 * request, refusals and the choice of column.
 */
#include "catalogue/convolution.h"
#include "support/arithmetic.h"
#include "support/border.h"
#include "support/scratch.h"
#include "tests/convolution/kernels.h"
#include "tests/support/entry_rules.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

using Taps = std::vector<int16_t>;
// A result that happened to equal this value would pass for an unwritten pixel.
constexpr int16_t kUnwritten = 12321;

struct Filter {
  Taps x, y;
  int symmetryX = 0, symmetryY = 0;
  int border = ORVIX_BORDER_CLAMP, region = ORVIX_FILTER_REGION_WHOLE;
  uint8_t value = 77;

  Picture<int16_t> apply(const Picture<uint8_t>& src, orxStatus expected = ORVIX_SUCCESS) const {
    Picture<int16_t> dst(src.width, src.height, kUnwritten);
    // The odd stride counts as the even one below it.
    EXPECT_EQ(orxFilterConvSepMxNs16(src, src.width, src.height, 0, x.data(), x.size(), orxKernelSymmetry(symmetryX),
                                     y.data(), y.size(), orxKernelSymmetry(symmetryY), dst, dst.stride + 1,
                                     orxBorderType(border), value, orxFilterRegion(region)),
              expected);
    return dst;
  }

  int16_t directSum(const Picture<uint8_t>& src, Index column, Index row) const {
    const Index rx = x.size() / 2, ry = y.size() / 2;
    // The frame is where the kernel reaches outside the image. With 5 taps across and a width of
    // 11, rx is 2 and columns 0, 1, 9 and 10 are at the side.
    const bool atSide = column < rx || column >= src.width - rx, inFrame = atSide || row < ry || row >= src.height - ry;
    // The interior region leaves out the frame, and the border region leaves out everything else.
    if (region == (inFrame ? ORVIX_FILTER_REGION_INTERIOR : ORVIX_FILTER_REGION_BORDER)) return kUnwritten;
    // The default border computes nothing in the frame: the side columns stay unwritten, and the
    // rest of the top and bottom rows becomes 0, but only when the whole image is asked for.
    if (inFrame && border == ORVIX_BORDER_DEFAULT)
      return atSide || region != ORVIX_FILTER_REGION_WHOLE ? kUnwritten : 0;
    int64_t sum = 0;
    for (Index j = 0; j < std::ssize(y); ++j) {
      for (Index i = 0; i < std::ssize(x); ++i) {
        // This is a true convolution, so the kernel is turned: of 3 taps across, the first meets
        // the pixel to the right of the centre and the last the one to the left.
        sum += int64_t{x[i]} * y[j] *
               extendedPixel(src.view(), column + rx - i, row + ry - j, orxBorderType(border), value);
      }
    }
    // The narrowing keeps the low 32 bits, so a large sum wraps before it saturates.
    return saturate<int16_t>(static_cast<int32_t>(sum));
  }
};

ORX_TEST_COLUMNS(Convolution, MatchesTheDirectSumAtEverySize) {
  const GuardedScratch staleMemory;
  const std::pair<Taps, Taps> kernels[] = {
      {{1, 2, -3, 1, 2}, {2, -1, 3}},                           // Narrow.
      {{9, -4, 7}, {5, -20, 11, 3, -7, 1, 2}},                  // Mixed.
      {{1, -2, 1, 0, 1, -1, 2, 1, -1, 1, -2}, {-131, 140, 9}},  // Wide.
      {{3}, {-2}},
  };
  for (const auto& [x, y] : kernels) {
    for (const auto& [width, height] : {std::pair{1, 1}, {2, 9}, {4, 2}, {11, 7}, {13, 3}, {47, 10}}) {
      const auto src = Picture<uint8_t>::random(width, height);
      // A mode encodes symmetry, border and region as base 3 digits, lowest first: mode 14 is
      // symmetry 2, border 1, region 1.
      for (int mode = 0; mode < 27; ++mode) {
        const int symmetry = mode % 3;
        // Taking the Y code from 5 pairs a symmetric X (1) with an antisymmetric Y (4), and an
        // antisymmetric X (2) with a symmetric Y (3). The filter holds copies of the taps, so
        // imposing symmetry leaves the table intact for the next mode.
        Filter filter{x, y, symmetry, symmetry ? 5 - symmetry : 0, mode / 3 % 3, mode / 9};
        imposeSymmetry(filter.x.data(), x.size(), orxKernelSymmetry(filter.symmetryX));
        imposeSymmetry(filter.y.data(), y.size(), orxKernelSymmetry(filter.symmetryY));
        const auto expected =
            Picture<int16_t>::from(width, height, [&](Index u, Index v) { return filter.directSum(src, u, v); });
        ASSERT_EQ(filter.apply(src), expected) << x.size() << " taps, mode " << mode;
      }
    }
  }
}

ORX_TEST_COLUMNS(Convolution, SumsWrapAt32BitsAndThenSaturate) {
  const Picture<uint8_t> white(12, 3, 255);
  const std::pair<Filter, int16_t> cases[] = {
      {{{32}, {4}}, 32640},
      {{{33}, {4}}, 32767},
      {{{-33}, {4}}, -32768},
      {{{1}, {-129}}, -32768},
      {{{100}, {32767, 32767, 32767}}, -32768},
      {{{200}, {32767, 32767, 32767}}, 32767},
      // The worst cases of these two do not fit 32 bits, which must not make them look narrow.
      {{{32767, 32767, 500}, {128}}, -32768},
      {{{1}, Taps(259, 32767)}, -32768},
  };
  // On a white image with clamped borders every pixel is the product of both tap sums and 255. For
  // 100 and three taps of 32767 that is 2506675500, which wraps to -1788291796 and saturates to
  // -32768.
  for (const auto& [filter, value] : cases) EXPECT_EQ(filter.apply(white), Picture<int16_t>(12, 3, value));
}

ORX_TEST_COLUMNS(Convolution, EachColumnFoldsItsOwnHalfOfABrokenPromise) {
  // Three pixels in a line leave one interior pixel, at index 1, for a 3 tap kernel.
  const auto down = Picture<uint8_t>::of(1, 3, {10, 20, 30}), across = Picture<uint8_t>::of(3, 1, {10, 20, 30});
  const struct {
    Filter filter;
    int16_t first, reference, neon;
  } cases[] = {
      {{{1}, {1, 2, 5}, 0, 3}, 90, 80, 240},        {{{1}, {2, 7, 1}, 0, 4}, 120, 40, -20},
      {{{1}, {1, 200, 7}, 0, 3}, 2090, 4040, 4280}, {{{1, 2, 3}, {1}, 1}, 70, 80, 160},
      {{{1, 7, -1}, {1}, 2}, 80, 160, 20},  // Only the narrow reference applies the centre tap.
      {{{1, 7, -1}, {100}, 2}, 8000, 2000, 2000},   {{{1, 2, 3}, {200}, 2}, 14000, 4000, -12000},
  };
  for (const auto& [filter, first, reference, neon] : cases) {
    // For {1, 2, 5} promised symmetric, the interior pixel is 1 * (10 + 30) + 2 * 20 = 80 from the
    // first half, but 5 * (10 + 30) + 2 * 20 = 240 from the second, which the NEON columns use.
    const Taps result = filter.apply(filter.symmetryY ? down : across).pixels;
    EXPECT_EQ(result[0], first) << "the frame uses every tap";
    EXPECT_EQ(result[1], runsNeon(column) ? neon : reference);
  }
  // The reference folds the first tap to 100 * (255 + 255) = 51000, which wraps in 16 bits to
  // -14536; the NEON columns fold the last tap, 0.
  EXPECT_EQ((Filter{{100, 0, 0}, {1}, 1}.apply(Picture<uint8_t>(3, 1, 255)).pixels[1]), runsNeon(column) ? 0 : -14536);
}

ORX_TEST_COLUMNS(Convolution, CodesAreExaminedOnlyWhereTheyMatter) {
  const Picture<uint8_t> src(5, 5, 1);
  const struct {
    int symmetryX, symmetryY, border, region;
    orxStatus status;
    int written;
  } cases[] = {
      {3, 0, 1, 0, ORVIX_BAD_ARGUMENT, 5}, {3, 0, 1, 2, ORVIX_BAD_ARGUMENT, 0},  {0, 1, 2, 0, ORVIX_BAD_ARGUMENT, 0},
      {0, 0, 3, 0, ORVIX_BAD_ARGUMENT, 0}, {0, 0, -1, 1, ORVIX_BAD_ARGUMENT, 0}, {3, 1, 2, 1, ORVIX_SUCCESS, 16},
      {0, 0, 7, 2, ORVIX_SUCCESS, 9},      {9, 9, 9, 3, ORVIX_SUCCESS, 0},       {0, 0, 1, -1, ORVIX_SUCCESS, 0},
  };
  for (const int16_t centre : {1, 100, 200}) {
    for (const auto& c : cases) {
      const auto dst =
          Filter{{1, 1, 1}, {1, centre, 1}, c.symmetryX, c.symmetryY, c.border, c.region}.apply(src, c.status);
      // Of the 25 pixels, 16 form the frame and 9 the interior. A bad symmetry code does no harm
      // when only the frame is drawn, nor a bad border code when only the interior is.
      EXPECT_EQ(25 - std::ranges::count(dst.pixels, kUnwritten), c.written) << "case " << &c - cases;
    }
  }
}

ORX_TEST_COLUMNS(Convolution, AsksForTheTrueSizeOfItsIntermediateImage) {
  const RefusedBorrows borrows;
  const int16_t tap = 1;
  EXPECT_EQ(orxFilterConvSepMxNs16(fakePointer(), 65536, 65536, 0, &tap, 1, {}, &tap, 1, {}, fakePointer<int16_t>(), 0,
                                   {}, 0, {}),
            ORVIX_NO_MEMORY);
  // The image needs 65536 * 65536 values of 2 bytes, a size that would come out as 0 in 32 bits.
  EXPECT_EQ(borrows.last(), uint64_t{1} << 33);
}

struct Arguments {
  uint32_t width = 8, height = 8, srcStride = 0, dstStride = 0, sizeX = 3, sizeY = 3;
  const uint8_t* src = fakePointer();
  // The later pointers default to kernelX, so a case that nulls kernelX must set them again to
  // test that one argument alone.
  int16_t *kernelX = fakePointer<int16_t>(), *kernelY = kernelX, *dst = kernelX;

  Invocation call() const {
    const Arguments a = *this;
    return ORX_CALL(FilterConvSepMxNs16, a.src, a.width, a.height, a.srcStride, a.kernelX, a.sizeX, {}, a.kernelY,
                    a.sizeY, {}, a.dst, a.dstStride, {}, 0, {});
  }
};

TEST(ConvolutionEntry, Refusals) {
  // Each case spoils an otherwise acceptable call. A row of 8 results takes 16 bytes, so a stride
  // of 15 is too short. Doubling the width 0x80000008 in 32 bits gives 16, which would make a
  // stride of 16 look sufficient.
  const Arguments refused[] = {{.width = 0},
                               {.height = 0},
                               {.srcStride = 7},
                               {.dstStride = 15},
                               {.width = 0x80000008},
                               {.width = 0x80000008, .dstStride = 16},
                               {.sizeX = 4},
                               {.sizeY = 0},
                               {.sizeY = 0x80000001},
                               {.src = nullptr},
                               {.kernelX = nullptr, .kernelY = fakePointer<int16_t>(), .dst = fakePointer<int16_t>()},
                               {.kernelY = nullptr},
                               {.dst = nullptr}};
  std::vector<Refusal> refusals;
  for (const Arguments& arguments : refused) refusals.push_back({arguments.call()});
  expectRefusals(refusals);
}

TEST(ConvolutionEntry, NeverReachesADspDomain) {
  // Each DSP domain gives way to the default DSP column, which holds CPU bodies; the GPU needs an aligned source.
  constexpr ORX_IMPL kDomains[] = {ORX_IMPL_ADSP, ORX_IMPL_CDSP, ORX_IMPL_MDSP};
  expectColumnRules(
      {
          {Arguments().call(), kNever, true, ORX_IMPL_DSP},
          {Arguments{.src = fakePointer(8)}.call(), kNever, false, ORX_IMPL_DSP},
      },
      kDomains);
  const Override tracing(libLogPrint, true);
  // The zero width gets the call refused before it can touch the fake pointers, yet the trace line
  // is still expected.
  EXPECT_EQ(Arguments{.width = 0}.call().run(ORX_IMPL_MDSP).log, Lines{traceLine("orxFilterConvSepMxNs16", "XDSP")});
}

}  // namespace
}  // namespace orx::test
