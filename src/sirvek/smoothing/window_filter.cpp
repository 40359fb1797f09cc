/*
 * Runs the Gaussian and box filters as separable kernels. filterSeparably picks the margin from
 * the frame rule and sends images too narrow for a block to filterWindows. Otherwise
 * SeparableFilter::run goes strip by strip: for each row it sums the columns, extends the line of
 * sums beyond the image, sums windows along it and scales them to pixels. Under the renormalising
 * rule the frame pixels are then computed again. The entry points differ only in kernel, frame
 * rule and size checks.
 */
#include "cpu/smoothing/window_filter.h"

#include <numeric>

#include "catalogue/smoothing.h"
#include "sirvek/smoothing/window_sums.h"

namespace orx {

using namespace smoothing;

namespace {

// Filters one row at a time in two passes: column sums into a line that stays in the first-level cache, then window
// sums along it. Rows and columns outside the image enter as fill values or copies, so the frame is vector work too.
template <class Kernel>
class SeparableFilter {
  using Pixel = typename Kernel::Pixel;
  using Sum = SumOf<Kernel>;
  static constexpr Index kRadius = Kernel::kRadius;
  static constexpr Index kStrip = 1024;  // Outputs per pass; wider rows take several.
  // Room for the sums of a full strip plus kRadius columns on either side.
  static constexpr Index kLine = kStrip + 2 * kRadius;
  // The weights along one axis added up, 11 for the 11x11 box; its square is the weight of a full
  // window.
  static constexpr uint32_t kAxisWeight = std::accumulate(Kernel::kWeights.begin(), Kernel::kWeights.end(), 0u);

 public:
  // Four 16-byte registers of sums: 32 outputs with 16-bit sums, 16 with 32-bit ones.
  static constexpr Index kBlock = 64 / sizeof(Sum);

  // The outputs of a row, which are at least kBlock, leave out `margin` pixels at each end.
  [[gnu::flatten]] static void run(Image<const Pixel> src, Image<Pixel> dst, Frame frame, Index margin) {
    alignas(16) Sum line[kLine];
    Pixel outsideRow[kLine];
    std::fill_n(outsideRow, std::min(src.width, kLine), frame.value);

    for (Index left = margin; left < src.width - margin; left += kStrip) {
      // A last strip shorter than a block is pulled back to overlap the one before. With 1030
      // columns, no margin and 16-bit sums, left is 1024, end is 1030 and begin becomes 998, so 26
      // outputs are simply computed twice.
      const Index end = std::min(left + kStrip, src.width - margin), begin = std::min(left, end - kBlock);
      // line[0] belongs to column begin - kRadius. Only the columns first .. last - 1 are in the image.
      const Index first = std::max<Index>(begin - kRadius, 0), last = std::min(end + kRadius, src.width);
      // At the left edge first is 0 rather than -kRadius, so the sums start kRadius places into
      // the line and extend fills the gap. Elsewhere inside equals line.
      Sum* const inside = line + (first - begin + kRadius);

      for (Index y = margin; y < src.height - margin; ++y) {
        sumColumns(rowsAround(src.crop(first, 0, last - first, src.height), y, frame, outsideRow), last - first,
                   inside);
        // This must follow sumColumns, whose end sums it may copy, and precede the window sums,
        // which read the added places.
        extend(inside, last - first, first - begin + kRadius, end + kRadius - last, frame);
        neon::forEachBlock<kBlock>(0, end - begin, [&line, out = dst.row(y) + begin](Index x) {
          neon::store(out + x, finish(Kernel(), windowSums<Kernel>(line + x)));
        });
        // The block pass has just written these pixels with the full divisor, so the correction
        // has to come after it.
        if (frame.rule == Frame::kRenormalised) renormaliseFrame(line, begin, end, y, dst);
      }
    }
  }

 private:
  static Rows<Kernel> rowsAround(Image<const Pixel> src, Index y, Frame frame, const Pixel* outsideRow) {
    Rows<Kernel> rows;
    // Here the window lies wholly inside the image, so no row needs clamping. With an untouched
    // frame the margin makes this the only branch taken.
    if (y >= kRadius && y < src.height - kRadius) {
      neon::unroll<Kernel::kTaps>([&](int i) { rows[i] = src.row(y - kRadius + i); });
    } else {
      neon::unroll<Kernel::kTaps>([&](int i) {
        const Index wanted = y - kRadius + i, nearest = std::clamp<Index>(wanted, 0, src.height - 1);
        // For y = 0 and a radius of 2, the wanted rows -2 to 2 become 0, 0, 0, 1, 2 when clamped;
        // otherwise the first two are outsideRow. This also serves images with fewer rows than the
        // kernel has taps.
        rows[i] = wanted == nearest || frame.rule == Frame::kClamped ? src.row(nearest) : outsideRow;
      });
    }
    return rows;
  }

  static void sumColumns(const Rows<Kernel>& rows, Index count, Sum* sums) {
    neon::forEachBlock<kBlock>(0, count, [&](Index x) {
      const Block<Sum> block = columnSums<Kernel>(rows, x);
      // Each register holds kBlock / 4 sums, so a block of 32 is stored at offsets 0, 8, 16 and
      // 24.
      neon::unroll<4>([&](int i) { neon::store(sums + x + i * kBlock / 4, block[i]); });
    });
  }

  // Adds the sums of the columns outside the image.
  static void extend(Sum* sums, Index count, Index before, Index after, Frame frame) {
    // A column outside the image holds nothing but fill, so its sum needs no pixels: a value of 10
    // gives 110 for the 11x11 box.
    const Sum filled = frame.value * kAxisWeight;
    // The end sums already include clamped rows, so copying them gives correct corners too.
    const Sum left = frame.rule == Frame::kClamped ? sums[0] : filled;
    const Sum right = frame.rule == Frame::kClamped ? sums[count - 1] : filled;
    neon::unroll<kRadius>([&](int i) {
      if (i < before) sums[-1 - i] = left;
      if (i < after) sums[count + i] = right;
    });
  }

  // Redoes the frame pixels among begin .. end - 1 of row y, each with its own divisor.
  static void renormaliseFrame(const Sum* line, Index begin, Index end, Index y, Image<Pixel> dst) {
    const bool frameRow = y < kRadius || y >= dst.height - kRadius;
    const int32_t rowWeight = frameRow ? weightInside<Kernel>(y, dst.height) : kAxisWeight;
    const auto redo = [&, out = dst.row(y)](Index x, int32_t columnWeight) {
      // The window of output x starts kRadius columns to its left, which is this place in the
      // line.
      const Sum* const columns = line + (x - begin);
      uint32_t sum = Kernel::kWeights[kRadius] * columns[kRadius];
      neon::unroll<kRadius>([&](int i) { sum += Kernel::kWeights[i] * (columns[i] + columns[2 * kRadius - i]); });
      // The weight inside the image is the product of both axes. With weights 1, 2, 1 a corner
      // keeps 3 * 3 = 9 of 16 and another edge pixel 3 * 4 = 12. The divisor leaves out the
      // outside taps, so they must have added 0 to the sum.
      out[x] = renormalise<Kernel>(sum, rowWeight * columnWeight);
    };

    // A row is longer than the window, so each end lacks the same taps as that of an endless row.
    neon::unroll<kRadius>([&](int i) {
      const int32_t weight = weightInside<Kernel>(i, Kernel::kTaps);
      // A strip redoes only pixels it has written itself. The tests use begin rather than the
      // strip's nominal start, because a pulled-back strip overwrites earlier results.
      if (i >= begin) redo(i, weight);
      if (dst.width - 1 - i < end) redo(dst.width - 1 - i, weight);
    });
    // Rows away from the top and bottom lack taps only at their two ends, which are done by now.
    if (!frameRow) return;
    // The rest of a top or bottom row lacks whole rows but no columns; the bounds skip the ends
    // redone above.
    for (Index x = std::max(begin, kRadius); x < std::min(end, dst.width - kRadius); ++x) redo(x, kAxisWeight);
  }
};

template <class Kernel>
void filterSeparably(Image<const typename Kernel::Pixel> src, Image<typename Kernel::Pixel> dst, Frame frame) {
  // An untouched frame is kRadius wide; the other rules produce the full image.
  const Index margin = frame.rule == Frame::kUntouched ? Kernel::kRadius : 0;
  // run needs a whole block of outputs per row. For the 8-bit 5x5 Gaussian with an untouched
  // frame, that means at least 36 columns.
  if (src.width - 2 * margin < SeparableFilter<Kernel>::kBlock) return filterWindows<Kernel>(src, dst, frame);
  SeparableFilter<Kernel>::run(src, dst, frame, margin);
}

}  // namespace

void orxFilterGaussian3x3u8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                             uint32_t dstStride, int32_t borderFlag) {
  filterSeparably<Binomial<uint8_t, 3>>({src, width, height, srcStride}, {dst, width, height, dstStride},
                                        Frame::ofFlag(borderFlag));
}

orxStatus orxFilterGaussian3x3u8_v3V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                     uint8_t* dst, uint32_t dstStride, orxBorderType borderType, uint8_t borderValue) {
  // The last argument selects renormalising, where the box filter's counterpart passes kFilled.
  filterSeparably<Binomial<uint8_t, 3>>({src, width, height, srcStride}, {dst, width, height, dstStride},
                                        Frame::ofBorder(borderType, borderValue, Frame::kRenormalised));
  return ORVIX_SUCCESS;
}

void orxFilterGaussian5x5u8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                             uint32_t dstStride, int32_t borderFlag) {
  filterSeparably<Binomial<uint8_t, 5>>({src, width, height, srcStride}, {dst, width, height, dstStride},
                                        Frame::ofFlag(borderFlag));
}

void orxFilterGaussian5x5s16V(const int16_t* src, uint32_t width, uint32_t height, uint32_t srcStride, int16_t* dst,
                              uint32_t dstStride, int32_t borderFlag) {
  // Negative sums pass through unsigned lanes unharmed: a window of -1 sums to 0xFFFFFF00, and its
  // bits 8 to 23 are again -1.
  filterSeparably<Binomial<int16_t, 5>>({src, width, height, srcStride}, {dst, width, height, dstStride},
                                        Frame::ofFlag(borderFlag));
}

void orxFilterGaussian5x5s32V(const int32_t* src, uint32_t width, uint32_t height, uint32_t srcStride, int32_t* dst,
                              uint32_t dstStride, int32_t borderFlag) {
  // The weights add up to 256 and the vector sums are 32 bits wide, so they wrap once pixels leave
  // the range -2^23 to 2^23 - 1.
  filterSeparably<Binomial<int32_t, 5>>({src, width, height, srcStride}, {dst, width, height, dstStride},
                                        Frame::ofFlag(borderFlag));
}

void orxFilterGaussian11x11u8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                               uint32_t dstStride, int32_t borderFlag) {
  // The one 8-bit kernel here with 32-bit sums, so its blocks are 16 pixels instead of 32.
  filterSeparably<Binomial<uint8_t, 11>>({src, width, height, srcStride}, {dst, width, height, dstStride},
                                         Frame::ofFlag(borderFlag));
}

void orxBoxFilter3x3u8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                        uint32_t dstStride) {
  filterSeparably<Box<3>>({src, width, height, srcStride}, {dst, width, height, dstStride}, {Frame::kFilled});
}

orxStatus orxBoxFilter3x3u8_v2V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                                uint32_t dstStride, orxBorderType borderType, uint8_t borderValue) {
  filterSeparably<Box<3>>({src, width, height, srcStride}, {dst, width, height, dstStride},
                          Frame::ofBorder(borderType, borderValue, Frame::kFilled));
  return ORVIX_SUCCESS;
}

void orxBoxFilter5x5u8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                        uint32_t dstStride) {
  filterSeparably<Box<5>>({src, width, height, srcStride}, {dst, width, height, dstStride}, {Frame::kFilled});
}

void orxBoxFilter11x11u8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                          uint32_t dstStride) {
  // Smaller images return with dst unwritten. Sizes from 3 to 10 are filtered although the window
  // is larger than the image.
  if (width < 3 || height < 3) return;
  filterSeparably<Box<11>>({src, width, height, srcStride}, {dst, width, height, dstStride}, {Frame::kFilled});
}

void orxBoxFilter11x11u8V2(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstStride) {
  // The least size is kRadius + 1 here, not 3 as in orxBoxFilter11x11u8V.
  if (width < 6 || height < 6) return;
  // ExactBox11 rounds the true quotient: a sum of 181 gives 241 / 121 = 1, and 182 gives 242 / 121
  // = 2.
  filterSeparably<ExactBox11>({src, width, height, srcStride}, {dst, width, height, dstStride}, {Frame::kFilled});
}

}  // namespace orx
