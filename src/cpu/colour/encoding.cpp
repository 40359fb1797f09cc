// RGB to YCbCr. Both CPU columns run these drivers; NEON comes in through the helper pointers.
#include "cpu/colour/encoding.h"

#include "catalogue/colour.h"

namespace orx {

using namespace colour;

namespace {

// The helper pointers of one source format.
struct Encoders {
  // Gives the length of a source row in bytes and the address of its last pixel. The channel order
  // is not recorded here; only the kernels know it.
  Index pixelBytes;
  // These members are references to the helper pointers, not copies. The driver thus calls
  // whatever a pointer holds at that moment, even if it was set after the constants below were
  // built. The types are taken from the 888 helpers, so the helpers of the other formats must have
  // the same signatures.
  const decltype(rgb8882y_)& luma;
  // Both write luma together with separate Cb and Cr rows; the half variant writes one chroma
  // sample of each kind for two pixels.
  const decltype(rgb8882yuvp_)&planar, &halfPlanar;
  // The same choice for interleaved chroma, with one output pointer fewer.
  const decltype(rgb8882yuv_)&pairs, &halfPairs;
};

// The order must follow the members: luma, then full before half for planar, then full before half
// for pairs. The full and half helpers share a type, so the compiler would accept them swapped.
constexpr Encoders kFrom565{2, rgb5652y_, rgb5652yuvp_, rgb5652yyuvp_, rgb5652yuv_, rgb5652yyuv_};
constexpr Encoders kFrom888{3, rgb8882y_, rgb8882yuvp_, rgb8882yyuvp_, rgb8882yuv_, rgb8882yyuv_};
constexpr Encoders kFrom8888{4, rgba88882y_, rgba88882yuvp_, rgba88882yyuvp_, rgba88882yuv_, rgba88882yyuv_};

// Each row is encoded by one indirect call chosen from the layout, so the formats and both CPU
// columns share this loop. Source and destination rows advance together, and the source rows are
// walked once, from top to bottom.
template <class Layout>
void encodeImage(const Encoders& encoders, Source src, const YCbCrDestination<Layout>& dst) {
  // The image size travels with the destination's luma plane, and the source takes its size from
  // there: 640 pixels of 3 bytes make source rows of 1920 bytes.
  const Index width = dst.luma.width;
  const Image in = src.rows(width * encoders.pixelBytes, dst.luma.height);
  for (Index y = 0; y < in.height; ++y) {
    const auto out = dst.row(y);
    // In layouts that halve chroma vertically, the odd rows give luma only. The chroma therefore
    // comes from the even rows alone, without averaging two rows: a height of 5 takes it from rows
    // 0, 2 and 4. Where kStepY is 1 the remainder is 0 for each row, and this branch is not taken.
    if (y % Layout::kStepY != 0) {
      encoders.luma(in.row(y), out.y, width);
    } else if (Layout::kPlanar) {
      (Layout::kStepX == 1 ? encoders.planar : encoders.halfPlanar)(in.row(y), out.y, out.first, out.second, width);
    } else if (Layout::kStepX == 1) {
      // At full resolution each pixel has a pair of its own, so an odd width needs no special
      // treatment.
      encoders.pairs(in.row(y), out.y, out.first, width);
    } else {
      // Fills the luma row and the pairs. With a width of 5 it writes 5 chroma bytes: two whole
      // pairs and the first byte of the third.
      encoders.halfPairs(in.row(y), out.y, out.first, width);
      // That kernel stops at `width` bytes. Where the row has room for more, the last pixel gets its whole pair.
      const Index x = width - 1;
      // Runs the full-resolution kernel on the last pixel alone. With a width of 5 and room for 6
      // chroma bytes, x is 4: it writes luma byte 4 again and chroma bytes 4 and 5. Using x as the
      // chroma offset works because x is even for an odd width, and pair x / 2 starts at byte x.
      // This call must follow halfPairs, so that its pair is the one that remains.
      if (dst.first.width > width) encoders.pairs(in.row(y) + x * encoders.pixelBytes, out.y + x, out.first + x, 1);
    }
  }
}

}  // namespace

// ---- Row kernels ----

void rgb5652yuvpC(const uint8_t* src, uint8_t* y, uint8_t* cb, uint8_t* cr, uint32_t width) {
  // The kernels in this section are plain C++ and call the templates directly, not through the
  // helper pointers. The source format is a template argument, so the three groups differ only in
  // how a pixel is read.
  encodeRow<BlueFirst<2>, Planar444>(src, {y, cb, cr}, width);
}

void rgb5652yyuvpC(const uint8_t* src, uint8_t* y, uint8_t* cb, uint8_t* cr, uint32_t width) {
  // Luma is written for each pixel, chroma at half the horizontal resolution. The drivers use this
  // kind of kernel for 4:2:2 rows and for the even rows of 4:2:0.
  encodeRow<BlueFirst<2>, Planar422>(src, {y, cb, cr}, width);
}

void rgb5652yC(const uint8_t* src, uint8_t* y, uint32_t width) {
  // In 4:2:0 images the odd rows get their luma from this kind of kernel and the even rows from
  // the ones that also write chroma. Both must compute luma alike, or flat areas would show
  // alternating lines.
  convertPixels<BlueFirst<2>, Bytes<1>, Luma>(src, y, width);
}

void rgb5652yuvC(const uint8_t* src, uint8_t* y, uint8_t* pairs, uint32_t width) {
  // `pairs` receives two bytes per pixel, so it needs 2 * width bytes.
  encodeRow<BlueFirst<2>, PseudoPlanar444>(src, {y, pairs}, width);
}

void rgb5652yyuvC(const uint8_t* src, uint8_t* y, uint8_t* pairs, uint32_t width) {
  // Writes no more than `width` chroma bytes, which suits a pair row as narrow as the luma row.
  // encodeImage completes the last pair of an odd width where there is room.
  encodeRow<BlueFirst<2>, PseudoPlanar422>(src, {y, pairs}, width);
}

void rgb8882yuvpC(const uint8_t* src, uint8_t* y, uint8_t* cb, uint8_t* cr, uint32_t width) {
  encodeRow<BlueFirst<3>, Planar444>(src, {y, cb, cr}, width);
}

void rgb8882yyuvpC(const uint8_t* src, uint8_t* y, uint8_t* cb, uint8_t* cr, uint32_t width) {
  encodeRow<BlueFirst<3>, Planar422>(src, {y, cb, cr}, width);
}

void rgb8882yC(const uint8_t* src, uint8_t* y, uint32_t width) {
  // The only output is one byte per pixel, so a source row of 3 * width bytes yields `width`
  // bytes.
  convertPixels<BlueFirst<3>, Bytes<1>, Luma>(src, y, width);
}

void rgb8882yuvC(const uint8_t* src, uint8_t* y, uint8_t* pairs, uint32_t width) {
  encodeRow<BlueFirst<3>, PseudoPlanar444>(src, {y, pairs}, width);
}

void rgb8882yyuvC(const uint8_t* src, uint8_t* y, uint8_t* pairs, uint32_t width) {
  // A change in how many chroma bytes this writes would also affect the extra call in encodeImage,
  // which relies on the `width` limit.
  encodeRow<BlueFirst<3>, PseudoPlanar422>(src, {y, pairs}, width);
}

void rgba88882yuvpC(const uint8_t* src, uint8_t* y, uint8_t* cb, uint8_t* cr, uint32_t width) {
  encodeRow<BlueFirst<4>, Planar444>(src, {y, cb, cr}, width);
}

void rgba88882yyuvpC(const uint8_t* src, uint8_t* y, uint8_t* cb, uint8_t* cr, uint32_t width) {
  encodeRow<BlueFirst<4>, Planar422>(src, {y, cb, cr}, width);
}

void rgba88882yC(const uint8_t* src, uint8_t* y, uint32_t width) {
  // The fourth byte of a source pixel has no counterpart in the output: luma is made from the
  // colour channels.
  convertPixels<BlueFirst<4>, Bytes<1>, Luma>(src, y, width);
}

void rgba88882yuvC(const uint8_t* src, uint8_t* y, uint8_t* pairs, uint32_t width) {
  encodeRow<BlueFirst<4>, PseudoPlanar444>(src, {y, pairs}, width);
}

void rgba88882yyuvC(const uint8_t* src, uint8_t* y, uint8_t* pairs, uint32_t width) {
  encodeRow<BlueFirst<4>, PseudoPlanar422>(src, {y, pairs}, width);
}

// ---- Drivers ----

void orxColorRGB565ToYCbCr444Planaru8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                       uint32_t dstCbStride, uint32_t dstCrStride) {
  // The drivers differ only in the layout and in the set of helpers. The set must match the real
  // source format, since its pixelBytes also determines how long a source row is.
  encodeImage<Planar444>(kFrom565, {src, srcStride},
                         {srcWidth, srcHeight, {dstY, dstYStride}, {dstCb, dstCbStride}, {dstCr, dstCrStride}});
}

void orxColorRGB565ToYCbCr422Planaru8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                       uint32_t dstCbStride, uint32_t dstCrStride) {
  // Halves chroma across but not down, so each source row fills a row in all three planes.
  encodeImage<Planar422>(kFrom565, {src, srcStride},
                         {srcWidth, srcHeight, {dstY, dstYStride}, {dstCb, dstCbStride}, {dstCr, dstCrStride}});
}

void orxColorRGB565ToYCbCr420Planaru8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                       uint32_t dstCbStride, uint32_t dstCrStride) {
  // Also halves chroma down: the chroma planes have half as many rows as the luma plane, rounded
  // up, so 5 luma rows go with 3 chroma rows.
  encodeImage<Planar420>(kFrom565, {src, srcStride},
                         {srcWidth, srcHeight, {dstY, dstYStride}, {dstCb, dstCbStride}, {dstCr, dstCrStride}});
}

void orxColorRGB565ToYCbCr444PseudoPlanaru8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                             uint32_t srcStride, uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                             uint32_t dstCStride) {
  // dstCStride is in bytes and must leave room for 2 * srcWidth of them, as each pixel gets its
  // own pair.
  encodeImage<PseudoPlanar444>(kFrom565, {src, srcStride},
                               {srcWidth, srcHeight, {dstY, dstYStride}, {dstC, dstCStride}});
}

void orxColorRGB565ToYCbCr422PseudoPlanaru8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                             uint32_t srcStride, uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                             uint32_t dstCStride) {
  // For an odd srcWidth, dstCStride matters to the result: a chroma row of srcWidth + 1 bytes can
  // take the complete last pair, one of srcWidth bytes cannot.
  encodeImage<PseudoPlanar422>(kFrom565, {src, srcStride},
                               {srcWidth, srcHeight, {dstY, dstYStride}, {dstC, dstCStride}});
}

void orxColorRGB565ToYCbCr420PseudoPlanaru8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                             uint32_t srcStride, uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                             uint32_t dstCStride) {
  encodeImage<PseudoPlanar420>(kFrom565, {src, srcStride},
                               {srcWidth, srcHeight, {dstY, dstYStride}, {dstC, dstCStride}});
}

void orxColorRGB888ToYCbCr444Planaru8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                       uint32_t dstCbStride, uint32_t dstCrStride) {
  encodeImage<Planar444>(kFrom888, {src, srcStride},
                         {srcWidth, srcHeight, {dstY, dstYStride}, {dstCb, dstCbStride}, {dstCr, dstCrStride}});
}

void orxColorRGB888ToYCbCr422Planaru8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                       uint32_t dstCbStride, uint32_t dstCrStride) {
  encodeImage<Planar422>(kFrom888, {src, srcStride},
                         {srcWidth, srcHeight, {dstY, dstYStride}, {dstCb, dstCbStride}, {dstCr, dstCrStride}});
}

void orxColorRGB888ToYCbCr420Planaru8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                       uint32_t dstCbStride, uint32_t dstCrStride) {
  // Cb and Cr have separate strides, so these two planes may be padded differently even though
  // they have the same size.
  encodeImage<Planar420>(kFrom888, {src, srcStride},
                         {srcWidth, srcHeight, {dstY, dstYStride}, {dstCb, dstCbStride}, {dstCr, dstCrStride}});
}

void orxColorRGB888ToYCbCr444PseudoPlanaru8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                             uint32_t srcStride, uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                             uint32_t dstCStride) {
  encodeImage<PseudoPlanar444>(kFrom888, {src, srcStride},
                               {srcWidth, srcHeight, {dstY, dstYStride}, {dstC, dstCStride}});
}

void orxColorRGB888ToYCbCr422PseudoPlanaru8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                             uint32_t srcStride, uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                             uint32_t dstCStride) {
  encodeImage<PseudoPlanar422>(kFrom888, {src, srcStride},
                               {srcWidth, srcHeight, {dstY, dstYStride}, {dstC, dstCStride}});
}

void orxColorRGB888ToYCbCr420PseudoPlanaru8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                             uint32_t srcStride, uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                             uint32_t dstCStride) {
  // One plane of pairs at half height. Even source rows write luma and pairs, odd ones only luma.
  encodeImage<PseudoPlanar420>(kFrom888, {src, srcStride},
                               {srcWidth, srcHeight, {dstY, dstYStride}, {dstC, dstCStride}});
}

void orxColorRGBA8888ToYCbCr444Planaru8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                         uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                         uint32_t dstCbStride, uint32_t dstCrStride) {
  encodeImage<Planar444>(kFrom8888, {src, srcStride},
                         {srcWidth, srcHeight, {dstY, dstYStride}, {dstCb, dstCbStride}, {dstCr, dstCrStride}});
}

void orxColorRGBA8888ToYCbCr422Planaru8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                         uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                         uint32_t dstCbStride, uint32_t dstCrStride) {
  encodeImage<Planar422>(kFrom8888, {src, srcStride},
                         {srcWidth, srcHeight, {dstY, dstYStride}, {dstCb, dstCbStride}, {dstCr, dstCrStride}});
}

void orxColorRGBA8888ToYCbCr420Planaru8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                         uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                         uint32_t dstCbStride, uint32_t dstCrStride) {
  // Source rows are 4 * srcWidth bytes long, without padding; srcStride may be larger and is what
  // leads from one row to the next.
  encodeImage<Planar420>(kFrom8888, {src, srcStride},
                         {srcWidth, srcHeight, {dstY, dstYStride}, {dstCb, dstCbStride}, {dstCr, dstCrStride}});
}

void orxColorRGBA8888ToYCbCr444PseudoPlanaru8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                               uint32_t srcStride, uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                               uint32_t dstCStride) {
  encodeImage<PseudoPlanar444>(kFrom8888, {src, srcStride},
                               {srcWidth, srcHeight, {dstY, dstYStride}, {dstC, dstCStride}});
}

void orxColorRGBA8888ToYCbCr422PseudoPlanaru8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                               uint32_t srcStride, uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                               uint32_t dstCStride) {
  encodeImage<PseudoPlanar422>(kFrom8888, {src, srcStride},
                               {srcWidth, srcHeight, {dstY, dstYStride}, {dstC, dstCStride}});
}

void orxColorRGBA8888ToYCbCr420PseudoPlanaru8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                               uint32_t srcStride, uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                               uint32_t dstCStride) {
  // The extra call for an odd width happens on even rows only, as the odd rows of 4:2:0 leave the
  // pairs alone.
  encodeImage<PseudoPlanar420>(kFrom8888, {src, srcStride},
                               {srcWidth, srcHeight, {dstY, dstYStride}, {dstC, dstCStride}});
}

}  // namespace orx
