// Conversions between the six layouts of YCbCr. Both CPU columns run these drivers; NEON comes in through the helper
// pointers.
#include "catalogue/colour.h"
#include "cpu/colour/interpolation.h"
#include "cpu/colour/ycbcr.h"

namespace orx {

using namespace colour;

namespace {

// Converts the chroma of `width` pixels, an even number where either side is sub-sampled. Expansion interpolates
// when the form stays the same, and repeats samples when it changes.
template <class From, class To>
void convertChroma(const SourceRow<From>& src, const DestinationRow<To>& dst, uint32_t width) {
  // At most one of the two flags holds, since they compare the same two steps in opposite
  // directions. When neither does, the samples keep their horizontal resolution and are only
  // copied or regrouped. The branches below choose first by form, planar or not, and then by these
  // flags.
  constexpr bool kReduces = From::kStepX<To::kStepX, kExpands = From::kStepX> To::kStepX;
  // Counts source samples of one component, not bytes or output samples. Six pixels give 6 samples
  // from a source with step 1 and 3 from a source with step 2. As `width` is a multiple of both
  // steps, the division leaves no remainder. It is 0 when a sub-sampled conversion gets an image
  // one pixel wide, and the helpers are then still called, with a count of 0.
  const uint32_t samples = width / From::kStepX;
  if constexpr (From::kPlanar && To::kPlanar) {
    // The two chroma planes never mix here, so each is converted by its own call with the same
    // count.
    for (const auto& [in, out] : {std::pair(src.first, dst.first), std::pair(src.second, dst.second)}) {
      // The count is in source samples either way, so the helper writes half as many when reducing
      // and twice as many when expanding.
      if (kReduces || kExpands) {
        (kReduces ? downsample_horizontal_ : chroma_up_hori_planar_)(in, out, samples);
      } else {
        // With equal steps, a sample is one byte in both planes, so the sample count is also the
        // byte count.
        std::copy_n(in, samples, out);
      }
    }
  } else if constexpr (From::kPlanar) {
    // Two planes go into one row of pairs. A change of form and a change of resolution are done by
    // a single helper, so no intermediate row is needed.
    if (kReduces || kExpands) {
      // Both helpers take the same arguments, so one call serves either direction. This expansion
      // repeats samples, and convertLastColumn relies on that by leaving the pixel before the last
      // alone when the form changes.
      const auto& kernel = kReduces ? downsample_and_interleave_horizontal_ : upsample_and_interleave_horizontal_;
      kernel(src.first, src.second, dst.first, samples);
    } else {
      // The order of arguments differs from that of the kernels above: the destination and the
      // count come before the two sources.
      iorx_yuv_interleave_chroma_(dst.first, samples, src.first, src.second);
    }
  } else if constexpr (To::kPlanar) {
    // The mirror of the case above: one row of pairs is split into two planes, and `samples`
    // counts pairs.
    if (kReduces || kExpands) {
      // This expansion repeats samples too, which keeps it in step with the planar to interleaved
      // direction.
      const auto& kernel = kReduces ? downsample_and_deinterleave_horizontal_ : upsample_and_deinterleave_horizontal_;
      kernel(src.first, dst.first, dst.second, samples);
    } else {
      // Here the count stands between the source and the two destinations, unlike in the
      // resampling kernels.
      iorx_yuv_deinterleave_cbcr_(src.first, samples, dst.first, dst.second);
    }
  } else if (kReduces || kExpands) {
    (kReduces ? downsample_horizontal_i_ : chroma_up_hori_)(src.first, dst.first, width);
  } else {
    // Right only for a step of 2 on both sides: `width` / 2 pairs of 2 bytes make `width` bytes.
    // The entry points below bring no other pair here. Two interleaved layouts with a step of 1
    // would need twice as many bytes.
    std::copy_n(src.first, width, dst.first);
  }
}

// The last pixel of an odd width, in row y. Where chroma is interpolated, the pixel before it gains a neighbour too.
template <class From, class To>
void convertLastColumn(const YCbCrSource<From>& src, const YCbCrDestination<To>& dst, Index y) {
  // Must agree with the choice of helpers in convertChroma: interpolation belongs to expansion
  // without a change of form. If one of the two changes alone, the right edge no longer matches
  // the rest of the row.
  constexpr bool kInterpolates = From::kStepX > To::kStepX && From::kPlanar == To::kPlanar;
  // Even, because the caller comes here only when the width is odd. The last pixel therefore
  // starts a chroma sample of its own on a sub-sampled side.
  const Index x = src.luma.width - 1;
  const Chroma last = src.lastChroma(y);
  // A single-pixel row has no earlier sample to blend with, and without this test the index x / 2
  // - 1 would be -1. Reduction and repetition also end here, as neither lets the last sample
  // affect other pixels.
  if (!kInterpolates || x == 0) return dst.setLastChroma(y, last);

  // With a width of 5, x is 4. The last source sample is number 2, covering pixel 4 alone, and the
  // previous one is number 1, covering pixels 2 and 3.
  const Chroma previous = src.row(y).chroma(x / 2 - 1);
  // Replaces a value that convertChroma has already covered, because its run ended at this pixel
  // and did not include the last sample. Pixel x - 1 belongs to the previous sample, so that one
  // weighs 3. With 100 before 200, the result is (300 + 200 + 2) >> 2 = 125.
  dst.row(y).setChroma(x - 1, {blend(previous.cb, last.cb), blend(previous.cr, last.cr)});
  // The same pair with the weights swapped, as this pixel belongs to the last sample: 100 before
  // 200 gives (600 + 100 + 2) >> 2 = 175.
  dst.row(y).setChroma(x, {blend(last.cb, previous.cb), blend(last.cr, previous.cr)});
}

// Vertically, reduction keeps the even rows and expansion repeats them.
template <class From, class To>
void convertLayout(const YCbCrSource<From>& src, const YCbCrDestination<To>& dst) {
  // Luma is the same in every layout, so it needs at most a copy. A caller may pass one luma plane
  // for both sides, and then only chroma is written.
  if (dst.luma.data != src.luma.data) copy(src.luma, dst.luma);

  // The part of a row that holds complete chroma samples on both sides. A width of 7 gives 6 if
  // either step is 2, and 7 if both are 1, in which case there is no last column to treat.
  const Index width = src.luma.width, whole = width - width % std::max(From::kStepX, To::kStepX);
  // Counts luma rows, whatever the chroma resolution. A destination step of 2 visits rows 0, 2 and
  // 4 of a height of 5, so an odd height still gets chroma for its last row.
  for (Index y = 0; y < src.luma.height; y += To::kStepY) {
    // True only for odd rows when the source halves the rows and the destination does not. Row 0
    // never comes here, so a row y - 1 exists and was finished in the pass before; the loop must
    // therefore run upwards.
    if (y % From::kStepY != 0) {
      // Copies from the destination, where resampling is already done. The count is the full plane
      // width rather than `whole`, so the last column comes along and needs no second treatment.
      std::copy_n(dst.row(y - 1).first, dst.first.width, dst.row(y).first);
      // An interleaved destination has both components in `first`, so one copy is enough for it.
      if (To::kPlanar) std::copy_n(dst.row(y - 1).second, dst.second.width, dst.row(y).second);
    } else {
      convertChroma<From, To>(src.row(y), dst.row(y), whole);
      // Has to follow convertChroma, since for interpolated chroma it overwrites the last pixel
      // which that call covered.
      if (whole < width) convertLastColumn(src, dst, y);
    }
  }
}

}  // namespace

// Halves each chroma plane horizontally and keeps all rows. With a width of 7, the helper gets 6
// samples and the seventh pixel supplies the fourth output sample alone.
void orxColorYCbCr444PlanarToYCbCr422Planaru8C(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                               uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                               uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY,
                                               uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                               uint32_t dstCbStride, uint32_t dstCrStride) {
  convertLayout<Planar444, Planar422>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}},
      {srcWidth, srcHeight, {dstY, dstYStride}, {dstCb, dstCbStride}, {dstCr, dstCrStride}});
}

// Uses the same horizontal helper as the 4:2:2 conversion, but on even rows only; chroma in odd
// source rows is never read.
void orxColorYCbCr444PlanarToYCbCr420Planaru8C(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                               uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                               uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY,
                                               uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                               uint32_t dstCbStride, uint32_t dstCrStride) {
  convertLayout<Planar444, Planar420>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}},
      {srcWidth, srcHeight, {dstY, dstYStride}, {dstCb, dstCbStride}, {dstCr, dstCrStride}});
}

// Regroups samples without changing them. Both steps are 1, so an odd width needs no special last
// column.
void orxColorYCbCr444PlanarToYCbCr444PseudoPlanaru8C(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                                     uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                                     uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY,
                                                     uint8_t* dstC, uint32_t dstYStride, uint32_t dstCStride) {
  convertLayout<Planar444, PseudoPlanar444>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}},
      {srcWidth, srcHeight, {dstY, dstYStride}, {dstC, dstCStride}});
}

// Reduces and interleaves in one helper call per row. An odd width adds a final pair taken from
// the last pixel alone.
void orxColorYCbCr444PlanarToYCbCr422PseudoPlanaru8C(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                                     uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                                     uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY,
                                                     uint8_t* dstC, uint32_t dstYStride, uint32_t dstCStride) {
  convertLayout<Planar444, PseudoPlanar422>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}},
      {srcWidth, srcHeight, {dstY, dstYStride}, {dstC, dstCStride}});
}

// Like the 4:2:2 form, with every second row skipped: a height of 5 yields three chroma rows, from
// rows 0, 2 and 4.
void orxColorYCbCr444PlanarToYCbCr420PseudoPlanaru8C(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                                     uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                                     uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY,
                                                     uint8_t* dstC, uint32_t dstYStride, uint32_t dstCStride) {
  convertLayout<Planar444, PseudoPlanar420>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}},
      {srcWidth, srcHeight, {dstY, dstYStride}, {dstC, dstCStride}});
}

// Interpolates, as both sides are planar. With a width of 5, the helper expands 2 samples to
// pixels 0 to 3, then convertLastColumn rewrites pixel 3 and adds pixel 4.
void orxColorYCbCr422PlanarToYCbCr444Planaru8C(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                               uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                               uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY,
                                               uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                               uint32_t dstCbStride, uint32_t dstCrStride) {
  convertLayout<Planar422, Planar444>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}},
      {srcWidth, srcHeight, {dstY, dstYStride}, {dstCb, dstCbStride}, {dstCr, dstCrStride}});
}

// Only drops odd chroma rows. The horizontal steps agree, so the kept rows are copied unfiltered.
void orxColorYCbCr422PlanarToYCbCr420Planaru8C(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                               uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                               uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY,
                                               uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                               uint32_t dstCbStride, uint32_t dstCrStride) {
  convertLayout<Planar422, Planar420>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}},
      {srcWidth, srcHeight, {dstY, dstYStride}, {dstCb, dstCbStride}, {dstCr, dstCrStride}});
}

// Repeats samples instead of interpolating, because the form changes. The result therefore differs
// from the planar 4:4:4 one wherever neighbouring samples differ.
void orxColorYCbCr422PlanarToYCbCr444PseudoPlanaru8C(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                                     uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                                     uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY,
                                                     uint8_t* dstC, uint32_t dstYStride, uint32_t dstCStride) {
  convertLayout<Planar422, PseudoPlanar444>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}},
      {srcWidth, srcHeight, {dstY, dstYStride}, {dstC, dstCStride}});
}

// Keeps every sample and only interleaves: a width of 7 gives 3 pairs from the helper and a fourth
// from the last column.
void orxColorYCbCr422PlanarToYCbCr422PseudoPlanaru8C(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                                     uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                                     uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY,
                                                     uint8_t* dstC, uint32_t dstYStride, uint32_t dstCStride) {
  convertLayout<Planar422, PseudoPlanar422>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}},
      {srcWidth, srcHeight, {dstY, dstYStride}, {dstC, dstCStride}});
}

// Interleaves the even rows and ignores the chroma of the odd ones.
void orxColorYCbCr422PlanarToYCbCr420PseudoPlanaru8C(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                                     uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                                     uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY,
                                                     uint8_t* dstC, uint32_t dstYStride, uint32_t dstCStride) {
  convertLayout<Planar422, PseudoPlanar420>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}},
      {srcWidth, srcHeight, {dstY, dstYStride}, {dstC, dstCStride}});
}

// Interpolates horizontally but repeats vertically. With a height of 5, rows 0, 2 and 4 are
// computed and rows 1 and 3 are copies of the row above.
void orxColorYCbCr420PlanarToYCbCr444Planaru8C(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                               uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                               uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY,
                                               uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                               uint32_t dstCbStride, uint32_t dstCrStride) {
  convertLayout<Planar420, Planar444>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}},
      {srcWidth, srcHeight, {dstY, dstYStride}, {dstCb, dstCbStride}, {dstCr, dstCrStride}});
}

// No sample is computed here. Each source chroma row is copied to an even row, then duplicated
// into the odd row below if the image has one.
void orxColorYCbCr420PlanarToYCbCr422Planaru8C(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                               uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                               uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY,
                                               uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                               uint32_t dstCbStride, uint32_t dstCrStride) {
  convertLayout<Planar420, Planar422>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}},
      {srcWidth, srcHeight, {dstY, dstYStride}, {dstCb, dstCbStride}, {dstCr, dstCrStride}});
}

// Repeats in both directions, so one source sample fills a block of 2 by 2 pixels, cut off at an
// odd right or bottom edge.
void orxColorYCbCr420PlanarToYCbCr444PseudoPlanaru8C(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                                     uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                                     uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY,
                                                     uint8_t* dstC, uint32_t dstYStride, uint32_t dstCStride) {
  convertLayout<Planar420, PseudoPlanar444>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}},
      {srcWidth, srcHeight, {dstY, dstYStride}, {dstC, dstCStride}});
}

// Interleaves for even rows; odd rows copy the finished pairs, which saves a second interleaving.
void orxColorYCbCr420PlanarToYCbCr422PseudoPlanaru8C(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                                     uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                                     uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY,
                                                     uint8_t* dstC, uint32_t dstYStride, uint32_t dstCStride) {
  convertLayout<Planar420, PseudoPlanar422>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}},
      {srcWidth, srcHeight, {dstY, dstYStride}, {dstC, dstCStride}});
}

// Both sides skip odd rows alike, so the repeating branch is never taken and each sample is
// carried over unchanged.
void orxColorYCbCr420PlanarToYCbCr420PseudoPlanaru8C(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                                     uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                                     uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY,
                                                     uint8_t* dstC, uint32_t dstYStride, uint32_t dstCStride) {
  convertLayout<Planar420, PseudoPlanar420>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcCb, srcCbStride}, {srcCr, srcCrStride}},
      {srcWidth, srcHeight, {dstY, dstYStride}, {dstC, dstCStride}});
}

// Splits `srcWidth` pairs per row into two planes, with no resampling and no separate last column.
void orxColorYCbCr444PseudoPlanarToYCbCr444Planaru8C(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                     uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                     uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                                     uint32_t dstCbStride, uint32_t dstCrStride) {
  convertLayout<PseudoPlanar444, Planar444>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}},
      {srcWidth, srcHeight, {dstY, dstYStride}, {dstCb, dstCbStride}, {dstCr, dstCrStride}});
}

// Reduces and splits in one helper call. The source step is 1, so the count of pairs equals the
// number of whole pixels.
void orxColorYCbCr444PseudoPlanarToYCbCr422Planaru8C(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                     uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                     uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                                     uint32_t dstCbStride, uint32_t dstCrStride) {
  convertLayout<PseudoPlanar444, Planar422>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}},
      {srcWidth, srcHeight, {dstY, dstYStride}, {dstCb, dstCbStride}, {dstCr, dstCrStride}});
}

// The same reduction and split as for 4:2:2, applied to even rows only.
void orxColorYCbCr444PseudoPlanarToYCbCr420Planaru8C(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                     uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                     uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                                     uint32_t dstCbStride, uint32_t dstCrStride) {
  convertLayout<PseudoPlanar444, Planar420>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}},
      {srcWidth, srcHeight, {dstY, dstYStride}, {dstCb, dstCbStride}, {dstCr, dstCrStride}});
}

// Stays interleaved, so it uses the helper that takes the width in pixels; an odd last pixel
// becomes a pair of its own.
void orxColorYCbCr444PseudoPlanarToYCbCr422PseudoPlanaru8C(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                           uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                           uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                                           uint32_t dstCStride) {
  convertLayout<PseudoPlanar444, PseudoPlanar422>({srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}},
                                                  {srcWidth, srcHeight, {dstY, dstYStride}, {dstC, dstCStride}});
}

// Shares the horizontal reduction of the 4:2:2 form and reads chroma from even rows only.
void orxColorYCbCr444PseudoPlanarToYCbCr420PseudoPlanaru8C(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                           uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                           uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                                           uint32_t dstCStride) {
  convertLayout<PseudoPlanar444, PseudoPlanar420>({srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}},
                                                  {srcWidth, srcHeight, {dstY, dstYStride}, {dstC, dstCStride}});
}

// Splits and repeats: each source pair sets two neighbouring samples in both planes. With an odd
// width, the last pair sets just one.
void orxColorYCbCr422PseudoPlanarToYCbCr444Planaru8C(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                     uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                     uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                                     uint32_t dstCbStride, uint32_t dstCrStride) {
  convertLayout<PseudoPlanar422, Planar444>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}},
      {srcWidth, srcHeight, {dstY, dstYStride}, {dstCb, dstCbStride}, {dstCr, dstCrStride}});
}

// Splits `srcWidth` / 2 pairs per row, and one more through convertLastColumn when the width is
// odd. The values do not change.
void orxColorYCbCr422PseudoPlanarToYCbCr422Planaru8C(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                     uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                     uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                                     uint32_t dstCbStride, uint32_t dstCrStride) {
  convertLayout<PseudoPlanar422, Planar422>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}},
      {srcWidth, srcHeight, {dstY, dstYStride}, {dstCb, dstCbStride}, {dstCr, dstCrStride}});
}

// Splits the pairs of even rows; those of odd rows are left out, not averaged in.
void orxColorYCbCr422PseudoPlanarToYCbCr420Planaru8C(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                     uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                     uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                                     uint32_t dstCbStride, uint32_t dstCrStride) {
  convertLayout<PseudoPlanar422, Planar420>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}},
      {srcWidth, srcHeight, {dstY, dstYStride}, {dstCb, dstCbStride}, {dstCr, dstCrStride}});
}

// Interpolates like the planar counterpart, since the form stays the same. Cb and Cr are blended
// separately, also in the last two pixels of an odd width.
void orxColorYCbCr422PseudoPlanarToYCbCr444PseudoPlanaru8C(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                           uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                           uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                                           uint32_t dstCStride) {
  convertLayout<PseudoPlanar422, PseudoPlanar444>({srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}},
                                                  {srcWidth, srcHeight, {dstY, dstYStride}, {dstC, dstCStride}});
}

// A plain byte copy of even rows: a width of 7 copies 6 bytes, or 3 pairs, and convertLastColumn
// adds the fourth pair.
void orxColorYCbCr422PseudoPlanarToYCbCr420PseudoPlanaru8C(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                           uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                           uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                                           uint32_t dstCStride) {
  convertLayout<PseudoPlanar422, PseudoPlanar420>({srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}},
                                                  {srcWidth, srcHeight, {dstY, dstYStride}, {dstC, dstCStride}});
}

// Repeats samples horizontally while splitting them, then copies both finished planes for each odd
// row.
void orxColorYCbCr420PseudoPlanarToYCbCr444Planaru8C(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                     uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                     uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                                     uint32_t dstCbStride, uint32_t dstCrStride) {
  convertLayout<PseudoPlanar420, Planar444>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}},
      {srcWidth, srcHeight, {dstY, dstYStride}, {dstCb, dstCbStride}, {dstCr, dstCrStride}});
}

// Splits each source row once, for the even output row; the odd row below takes copies of both
// planes.
void orxColorYCbCr420PseudoPlanarToYCbCr422Planaru8C(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                     uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                     uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                                     uint32_t dstCbStride, uint32_t dstCrStride) {
  convertLayout<PseudoPlanar420, Planar422>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}},
      {srcWidth, srcHeight, {dstY, dstYStride}, {dstCb, dstCbStride}, {dstCr, dstCrStride}});
}

// Rearranges the samples only. Source and destination have equally many chroma rows and columns,
// so nothing is dropped or repeated.
void orxColorYCbCr420PseudoPlanarToYCbCr420Planaru8C(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                     uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                     uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                                     uint32_t dstCbStride, uint32_t dstCrStride) {
  convertLayout<PseudoPlanar420, Planar420>(
      {srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}},
      {srcWidth, srcHeight, {dstY, dstYStride}, {dstCb, dstCbStride}, {dstCr, dstCrStride}});
}

// Interpolates along the row and repeats down the columns, as in the planar counterpart, so
// vertical steps in chroma stay sharp while horizontal ones are smoothed.
void orxColorYCbCr420PseudoPlanarToYCbCr444PseudoPlanaru8C(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                           uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                           uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                                           uint32_t dstCStride) {
  convertLayout<PseudoPlanar420, PseudoPlanar444>({srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}},
                                                  {srcWidth, srcHeight, {dstY, dstYStride}, {dstC, dstCStride}});
}

// Copies each row of pairs for the even output row and again for the odd one, the second time from
// the destination. Horizontal resolution is the same on both sides.
void orxColorYCbCr420PseudoPlanarToYCbCr422PseudoPlanaru8C(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                           uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                           uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                                           uint32_t dstCStride) {
  convertLayout<PseudoPlanar420, PseudoPlanar422>({srcWidth, srcHeight, {srcY, srcYStride}, {srcC, srcCStride}},
                                                  {srcWidth, srcHeight, {dstY, dstYStride}, {dstC, dstCStride}});
}

}  // namespace orx
