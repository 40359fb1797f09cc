/*
 * Correlates and convolves 8-bit images with two-dimensional kernels, and computes the valid
 * convolution of two 16-bit images. Most entry points wrap their pointers in images and pass them
 * to shared templates, together with VectorColumn and a finish that turns sums into results. The
 * 3x3 filter has a loop of its own that produces two rows at a time. Convolutions with a border
 * type are given PadImageu8V to build the enlarged source. Outputs too narrow for a strip take
 * separate paths.
 */
#include "cpu/correlation/window.h"

#include <array>

#include "catalogue/correlation.h"
#include "catalogue/layout.h"
#include "sirvek/correlation/column.h"

namespace orx {

using namespace correlation;
using namespace neon;

namespace {

// kRows rows of the 3x3 correlation from `top` on. A source row is widened once for all the rows that it serves.
template <int kRows>
[[gnu::flatten]] void correlate3x3(const std::array<int16_t, 9> taps, Image<const uint8_t> src, Image<uint8_t> dst,
                                   Index top) {
  // x is the left column of the window and the result belongs to its centre, hence the write to x
  // + 1 below. The width must be at least kShortestStrip + 2.
  forEachStrip<16>(src.width - 2, [&](Index x, auto length) {
    using Sums = Strip<int32_t, length>;
    Sums sums[kRows] = {};
    // The lines read run from top - 1 to top + kRows, and both must lie inside the image.
    unroll<kRows + 2>([&](int line) {
      unroll<3>([&](int column) {
        const auto pixels = Strip<int16_t, length>::read(src.row(top - 1 + line) + x + column);
        unroll<kRows>([&](int row) {
          if (line >= row && line < row + 3) sums[row].addProduct(pixels, taps[3 * (line - row) + column]);
        });
      });
    });
    // Sixteenth shifts right by 4 without rounding, so a sum of 1000 gives 62.
    unroll<kRows>([&](int row) { finishStrip(Sixteenth(), sums[row]).write(dst.row(top + row) + x + 1); });
  });
}

// One sum of the valid convolution with the vectors along the kernel's rows, for outputs too narrow for a strip.
int32_t convolveAt(Image<const int16_t> window, Image<const int16_t> kernel) {
  int32x4_t lanes = vdupq_n_s32(0);
  // Unsigned, because a single product fits an int but their sum may not. Here it wraps modulo
  // 2^32 like the vector lanes, so both parts can be added at the end in any order.
  uint32_t rest = 0;
  for (Index y = 0; y < kernel.height; ++y) {
    const int16_t* const pixels = window.row(y);
    // The kernel is applied turned by 180 degrees: window row y meets kernel row height - 1 - y,
    // and pixel x meets the tap at tapsEnd[-1 - x].
    const int16_t* const tapsEnd = kernel.row(kernel.height - 1 - y) + kernel.width;
    forEachBlockThenTail<8>(
        0, kernel.width,
        [&](Index x) {
          // The reversal works within each 64-bit half: taps t0 to t7 become t3 t2 t1 t0 t7 t6 t5
          // t4. The halves are still in the old order, so the products below pair the low samples
          // with the high taps and the reverse.
          const int16x8_t samples = load(pixels + x), taps = vrev64q_s16(load(tapsEnd - x - 8));
          lanes = vmlal_s16(lanes, vget_low_s16(samples), vget_high_s16(taps));
          lanes = vmlal_s16(lanes, vget_high_s16(samples), vget_low_s16(taps));
        },
        [&](Index x) { rest += pixels[x] * tapsEnd[-1 - x]; });
  }
  return static_cast<int32_t>(rest + vaddvq_s32(lanes));
}

// `count` bytes of `value`, through the vector fill.
void fillBytes(uint8_t* out, Index count, uint8_t value) {
  for (Index done = 0; done < count;) {
    // The fill function takes 32-bit sizes, so a longer run is split. Each part is passed as one
    // row whose stride is its own width.
    const auto part = static_cast<uint32_t>(std::min<Index>(count - done, INT32_MAX));
    orxSetElementsu8V(out + done, part, 1, part, value, nullptr, 0);
    done += part;
  }
}

// The same buffer as PadImageu8, filled and copied with the vector operations of the library.
void PadImageu8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                 uint32_t M, uint32_t N, orxBorderType borderType, uint8_t borderValue) {
  if (!srcWidth || !srcHeight) return;
  // Half sizes round down, so an M of 4 pads two columns on either side, just as 5 does. `dst`
  // needs room for the enlarged image: 10 x 6 pixels with M = 5 and N = 3 become 14 x 8.
  const Index left = M / 2, top = N / 2;
  const auto copy = [](uint8_t* out, const uint8_t* in, Index count) {
    orxCopyV(out, in, static_cast<uint64_t>(count));
  };
  padThrough(fillBytes, copy, {src, srcWidth, srcHeight, srcStride}, {dst, srcWidth + 2 * left, srcHeight + 2 * top},
             left, top, borderType, borderValue);
}

}  // namespace

void orxFilterCorr3x3s8V(const int8_t* kernel, const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                         uint32_t srcStride, uint8_t* dst, uint32_t dstStride) {
  const Image in(src, srcWidth, srcHeight, srcStride);
  const Image out(dst, srcWidth, srcHeight, dstStride);
  // Two columns have no complete window, so a full strip needs that much more width.
  if (in.width < kShortestStrip + 2) return correlateInterior<ScalarColumn>(kernel, 3, Sixteenth(), in, out);
  std::array<int16_t, 9> taps;
  std::copy_n(kernel, taps.size(), taps.begin());
  // An odd number of inner rows leaves one for the single-row version: height 7 has rows 1 to 5,
  // done as two pairs and row 5. The outermost rows and columns are not written here.
  forEachBlockThenTail<2>(
      1, in.height - 1, [&](Index y) { correlate3x3<2>(taps, in, out, y); },
      [&](Index y) { correlate3x3<1>(taps, in, out, y); });
}

orxStatus orxFilterCorrNxNu8V(const int8_t* kernel, uint32_t N, int8_t shift, const uint8_t* src, uint32_t srcWidth,
                              uint32_t srcHeight, uint32_t srcStride, uint8_t* dst, uint32_t dstStride) {
  // A positive shift divides with rounding and a negative one multiplies: on the vector path a sum
  // of 100 with shift 3 gives 13.
  correlateInterior<VectorColumn, uint8_t>(kernel, N, Shifted{shift}, {src, srcWidth, srcHeight, srcStride},
                                           {dst, srcWidth, srcHeight, dstStride});
  return ORVIX_SUCCESS;
}

orxStatus orxFilterCorrNxNu8s16V(const int8_t* kernel, uint32_t N, int8_t shift, const uint8_t* src, uint32_t srcWidth,
                                 uint32_t srcHeight, uint32_t srcStride, int16_t* dst, uint32_t dstStride) {
  correlateInterior<VectorColumn, int16_t>(kernel, N, Shifted{shift}, {src, srcWidth, srcHeight, srcStride},
                                           {dst, srcWidth, srcHeight, dstStride});
  return ORVIX_SUCCESS;
}

orxStatus orxFilterCorrNxNu8f32V(const float* kernel, uint32_t N, const uint8_t* src, uint32_t srcWidth,
                                 uint32_t srcHeight, uint32_t srcStride, float* dst, uint32_t dstStride) {
  correlateInterior<VectorColumn, float>(kernel, N, FloatSum(), {src, srcWidth, srcHeight, srcStride},
                                         {dst, srcWidth, srcHeight, dstStride});
  return ORVIX_SUCCESS;
}

orxStatus orxFilterConvolveMxNu8V(const int16_t* kernel, uint32_t M, uint32_t N, int8_t shift, const uint8_t* src,
                                  uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                                  uint32_t dstStride, orxBorderType borderType, uint8_t borderValue) {
  return convolvePadded<VectorColumn, uint8_t>(PadImageu8V, {kernel, M, N}, shift,
                                               {src, srcWidth, srcHeight, srcStride},
                                               {dst, srcWidth, srcHeight, dstStride}, borderType, borderValue);
}

orxStatus orxFilterConvolveMxNu8s16V(const int16_t* kernel, uint32_t M, uint32_t N, int8_t shift, const uint8_t* src,
                                     uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, int16_t* dst,
                                     uint32_t dstStride, orxBorderType borderType, uint8_t borderValue) {
  return convolvePadded<VectorColumn, int16_t>(PadImageu8V, {kernel, M, N}, shift,
                                               {src, srcWidth, srcHeight, srcStride},
                                               {dst, srcWidth, srcHeight, dstStride}, borderType, borderValue);
}

void orxConvValids16V(const int16_t* src1, uint32_t src1Width, uint32_t src1Height, uint32_t src1Stride,
                      const int16_t* src2, uint32_t src2Width, uint32_t src2Height, uint32_t src2Stride, int32_t* dst,
                      uint32_t dstStride) {
  const ValidConvolution job(src1, src1Width, src1Height, src1Stride, src2, src2Width, src2Height, src2Stride, dst,
                             dstStride);
  // What counts is the width of the output, not of the source. With few sums per row the kernel
  // rows may still be long, so convolveAt lays its vectors along those instead.
  if (job.sums.width >= kShortestStrip) return VectorColumn::filter(job.kernel(), WrappedSum(), job.image, job.sums);
  for (Index y = 0; y < job.sums.height; ++y) {
    for (Index x = 0; x < job.sums.width; ++x) {
      job.sums(x, y) = convolveAt(job.image.crop(x, y, job.taps.width, job.taps.height), job.taps);
    }
  }
}

}  // namespace orx
