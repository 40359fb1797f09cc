// Conversions between the layouts of YCbCr.
#include "api/colour/conversion.h"
#include "catalogue/colour.h"

using namespace orx;
using namespace orx::colour;

namespace {

// Changes how 8-bit YCbCr images store their chroma, with one entry point for every ordered pair
// of six distinct layouts: 4:4:4, 4:2:2 and 4:2:0, either planar or pseudo-planar. An entry picks
// a Slot and two layout tags, then calls one of four changeLayout overloads, which describes the
// planes and hands everything to convert. From and To cannot be deduced, so they are spelled out
// at the call, and here they matter only for the chroma row size. This overload takes three planes
// in and three out. Nothing is kept between calls.
template <class Slot, class From, class To>
void changeLayout(const char* entry, const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr, uint32_t srcWidth,
                  uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY,
                  uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride, uint32_t dstCbStride, uint32_t dstCrStride) {
  // The planes are passed twice: first as a named description with pointer and stride, then as the
  // plain argument list in the order of the entry's signature. Both must change together, or the
  // description no longer matches what is forwarded. Luma rows name no byte size because they are
  // the same in the six layouts, one byte per pixel.
  convert<Slot>(entry,
                {srcWidth,
                 srcHeight,
                 {{"srcY", srcY, srcYStride},
                  {"srcCb", srcCb, srcCbStride, kChromaBytes<From>},
                  {"srcCr", srcCr, srcCrStride, kChromaBytes<From>},
                  {"dstY", dstY, dstYStride},
                  {"dstCb", dstCb, dstCbStride, kChromaBytes<To>},
                  {"dstCr", dstCr, dstCrStride, kChromaBytes<To>}}},
                srcY, srcCb, srcCr, srcWidth, srcHeight, srcYStride, srcCbStride, srcCrStride, dstY, dstCb, dstCr,
                dstYStride, dstCbStride, dstCrStride);
}

// Three planes in, two out: separate Cb and Cr become one interleaved plane. It takes 13
// arguments, as many as the reverse overload below, so the compiler tells them apart by type: the
// fourth argument is the srcCr pointer here and the integer srcWidth there.
template <class Slot, class From, class To>
void changeLayout(const char* entry, const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr, uint32_t srcWidth,
                  uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY,
                  uint8_t* dstC, uint32_t dstYStride, uint32_t dstCStride) {
  // Both source chroma planes use From's row size, while the single dstC row uses To's and has to
  // cover Cb and Cr together. Swapping the tags would still compile, as kChromaBytes accepts
  // either, but would describe the rows wrongly.
  convert<Slot>(entry,
                {srcWidth,
                 srcHeight,
                 {{"srcY", srcY, srcYStride},
                  {"srcCb", srcCb, srcCbStride, kChromaBytes<From>},
                  {"srcCr", srcCr, srcCrStride, kChromaBytes<From>},
                  {"dstY", dstY, dstYStride},
                  {"dstC", dstC, dstCStride, kChromaBytes<To>}}},
                srcY, srcCb, srcCr, srcWidth, srcHeight, srcYStride, srcCbStride, srcCrStride, dstY, dstC, dstYStride,
                dstCStride);
}

// Two planes in, three out: the interleaved chroma plane is split into Cb and Cr. The image size
// given is that of the source luma, and there is no destination size, because changing the layout
// does not scale the picture. Chroma dimensions follow from that size and the tags.
template <class Slot, class From, class To>
void changeLayout(const char* entry, const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth, uint32_t srcHeight,
                  uint32_t srcYStride, uint32_t srcCStride, uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr,
                  uint32_t dstYStride, uint32_t dstCbStride, uint32_t dstCrStride) {
  // dstCb and dstCr have separate strides but share To's row size, since the two planes have equal
  // dimensions in each of the planar layouts. The strides go on as the caller gave them, with no
  // defaulting at this level.
  convert<Slot>(entry,
                {srcWidth,
                 srcHeight,
                 {{"srcY", srcY, srcYStride},
                  {"srcC", srcC, srcCStride, kChromaBytes<From>},
                  {"dstY", dstY, dstYStride},
                  {"dstCb", dstCb, dstCbStride, kChromaBytes<To>},
                  {"dstCr", dstCr, dstCrStride, kChromaBytes<To>}}},
                srcY, srcC, srcWidth, srcHeight, srcYStride, srcCStride, dstY, dstCb, dstCr, dstYStride, dstCbStride,
                dstCrStride);
}

// Two planes in, two out: chroma stays interleaved and its subsampling is what changes. With 11
// arguments, against 13 or 15 for the other overloads, the argument count alone selects it.
template <class Slot, class From, class To>
void changeLayout(const char* entry, const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth, uint32_t srcHeight,
                  uint32_t srcYStride, uint32_t srcCStride, uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                  uint32_t dstCStride) {
  // Four planes are described here, against six in the planar-to-planar case. The quoted names
  // repeat the parameter names of the public entries, so renaming a parameter means changing its
  // string too.
  convert<Slot>(entry,
                {srcWidth,
                 srcHeight,
                 {{"srcY", srcY, srcYStride},
                  {"srcC", srcC, srcCStride, kChromaBytes<From>},
                  {"dstY", dstY, dstYStride},
                  {"dstC", dstC, dstCStride, kChromaBytes<To>}}},
                srcY, srcC, srcWidth, srcHeight, srcYStride, srcCStride, dstY, dstC, dstYStride, dstCStride);
}

}  // namespace

// Halves chroma across but not down: at 640x480 a Cb or Cr row goes from 640 samples to 320, and
// there are still 480 rows.
void orxColorYCbCr444PlanarToYCbCr422Planaru8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                              uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                              uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY, uint8_t* dstCb,
                                              uint8_t* dstCr, uint32_t dstYStride, uint32_t dstCbStride,
                                              uint32_t dstCrStride) {
  // __func__ has to be written in the entry itself. Inside changeLayout it would give
  // "changeLayout" for each conversion instead of the public name. The other entries pass it for
  // the same reason.
  changeLayout<slot::ColorYCbCr444PlanarToYCbCr422Planaru8, Planar444, Planar422>(
      __func__, srcY, srcCb, srcCr, srcWidth, srcHeight, srcYStride, srcCbStride, srcCrStride, dstY, dstCb, dstCr,
      dstYStride, dstCbStride, dstCrStride);
}

// Halves chroma in both directions, so each chroma plane keeps a quarter of its samples: at
// 640x480, 307,200 become 76,800.
void orxColorYCbCr444PlanarToYCbCr420Planaru8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                              uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                              uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY, uint8_t* dstCb,
                                              uint8_t* dstCr, uint32_t dstYStride, uint32_t dstCbStride,
                                              uint32_t dstCrStride) {
  changeLayout<slot::ColorYCbCr444PlanarToYCbCr420Planaru8, Planar444, Planar420>(
      __func__, srcY, srcCb, srcCr, srcWidth, srcHeight, srcYStride, srcCbStride, srcCrStride, dstY, dstCb, dstCr,
      dstYStride, dstCbStride, dstCrStride);
}

// Keeps full chroma resolution and merges the two planes. A packed dstC row is therefore twice as
// long as a luma row: 640 pixels need 1280 bytes.
void orxColorYCbCr444PlanarToYCbCr444PseudoPlanaru8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                                    uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                                    uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY,
                                                    uint8_t* dstC, uint32_t dstYStride, uint32_t dstCStride) {
  // Passing one dstC pointer and stride selects the three-in, two-out overload. The tags do not
  // take part in that choice, so they have to agree with the argument list by hand.
  changeLayout<slot::ColorYCbCr444PlanarToYCbCr444PseudoPlanaru8, Planar444, PseudoPlanar444>(
      __func__, srcY, srcCb, srcCr, srcWidth, srcHeight, srcYStride, srcCbStride, srcCrStride, dstY, dstC, dstYStride,
      dstCStride);
}

// Halving across and interleaving cancel out in the row length: 640 pixels give 320 Cb and 320 Cr
// samples, so a dstC row is 640 bytes, like a luma row.
void orxColorYCbCr444PlanarToYCbCr422PseudoPlanaru8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                                    uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                                    uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY,
                                                    uint8_t* dstC, uint32_t dstYStride, uint32_t dstCStride) {
  changeLayout<slot::ColorYCbCr444PlanarToYCbCr422PseudoPlanaru8, Planar444, PseudoPlanar422>(
      __func__, srcY, srcCb, srcCr, srcWidth, srcHeight, srcYStride, srcCbStride, srcCrStride, dstY, dstC, dstYStride,
      dstCStride);
}

// Merges the chroma planes and halves them both ways. At 640x480 dstC has 240 rows of 640 bytes,
// half the size of the luma plane.
void orxColorYCbCr444PlanarToYCbCr420PseudoPlanaru8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                                    uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                                    uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY,
                                                    uint8_t* dstC, uint32_t dstYStride, uint32_t dstCStride) {
  changeLayout<slot::ColorYCbCr444PlanarToYCbCr420PseudoPlanaru8, Planar444, PseudoPlanar420>(
      __func__, srcY, srcCb, srcCr, srcWidth, srcHeight, srcYStride, srcCbStride, srcCrStride, dstY, dstC, dstYStride,
      dstCStride);
}

// Widens chroma from one sample per two pixels to one per pixel, 320 to 640 in a 640-pixel row.
// Detail lost in an earlier reduction to 4:2:2 does not come back.
void orxColorYCbCr422PlanarToYCbCr444Planaru8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                              uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                              uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY, uint8_t* dstCb,
                                              uint8_t* dstCr, uint32_t dstYStride, uint32_t dstCbStride,
                                              uint32_t dstCrStride) {
  // srcWidth and srcHeight stay in luma pixels even though the source chroma is narrower. Passing
  // the chroma width of 320 for a 640-pixel image would describe half the picture.
  changeLayout<slot::ColorYCbCr422PlanarToYCbCr444Planaru8, Planar422, Planar444>(
      __func__, srcY, srcCb, srcCr, srcWidth, srcHeight, srcYStride, srcCbStride, srcCrStride, dstY, dstCb, dstCr,
      dstYStride, dstCbStride, dstCrStride);
}

// Chroma rows already have the right length, 320 samples for 640 pixels. What changes is their
// number, from 480 to 240 at a height of 480.
void orxColorYCbCr422PlanarToYCbCr420Planaru8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                              uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                              uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY, uint8_t* dstCb,
                                              uint8_t* dstCr, uint32_t dstYStride, uint32_t dstCbStride,
                                              uint32_t dstCrStride) {
  changeLayout<slot::ColorYCbCr422PlanarToYCbCr420Planaru8, Planar422, Planar420>(
      __func__, srcY, srcCb, srcCr, srcWidth, srcHeight, srcYStride, srcCbStride, srcCrStride, dstY, dstCb, dstCr,
      dstYStride, dstCbStride, dstCrStride);
}

// Widens and merges at once: two source rows of 320 samples feed one dstC row of 1280 bytes, four
// times the length of either source row.
void orxColorYCbCr422PlanarToYCbCr444PseudoPlanaru8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                                    uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                                    uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY,
                                                    uint8_t* dstC, uint32_t dstYStride, uint32_t dstCStride) {
  changeLayout<slot::ColorYCbCr422PlanarToYCbCr444PseudoPlanaru8, Planar422, PseudoPlanar444>(
      __func__, srcY, srcCb, srcCr, srcWidth, srcHeight, srcYStride, srcCbStride, srcCrStride, dstY, dstC, dstYStride,
      dstCStride);
}

// Rearranges without resampling: 320 Cb and 320 Cr samples of a 640-pixel row end up in one
// 640-byte row, and the number of rows stays the same.
void orxColorYCbCr422PlanarToYCbCr422PseudoPlanaru8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                                    uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                                    uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY,
                                                    uint8_t* dstC, uint32_t dstYStride, uint32_t dstCStride) {
  changeLayout<slot::ColorYCbCr422PlanarToYCbCr422PseudoPlanaru8, Planar422, PseudoPlanar422>(
      __func__, srcY, srcCb, srcCr, srcWidth, srcHeight, srcYStride, srcCbStride, srcCrStride, dstY, dstC, dstYStride,
      dstCStride);
}

// Reduces chroma down the image and interleaves it. At 640x480, two planes of 320x480 become one
// dstC plane with 240 rows of 640 bytes.
void orxColorYCbCr422PlanarToYCbCr420PseudoPlanaru8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                                    uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                                    uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY,
                                                    uint8_t* dstC, uint32_t dstYStride, uint32_t dstCStride) {
  changeLayout<slot::ColorYCbCr422PlanarToYCbCr420PseudoPlanaru8, Planar422, PseudoPlanar420>(
      __func__, srcY, srcCb, srcCr, srcWidth, srcHeight, srcYStride, srcCbStride, srcCrStride, dstY, dstC, dstYStride,
      dstCStride);
}

// Grows chroma in both directions, so each destination chroma plane needs four times the samples
// of its source: 76,800 become 307,200 at 640x480.
void orxColorYCbCr420PlanarToYCbCr444Planaru8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                              uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                              uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY, uint8_t* dstCb,
                                              uint8_t* dstCr, uint32_t dstYStride, uint32_t dstCbStride,
                                              uint32_t dstCrStride) {
  changeLayout<slot::ColorYCbCr420PlanarToYCbCr444Planaru8, Planar420, Planar444>(
      __func__, srcY, srcCb, srcCr, srcWidth, srcHeight, srcYStride, srcCbStride, srcCrStride, dstY, dstCb, dstCr,
      dstYStride, dstCbStride, dstCrStride);
}

// Doubles the chroma rows, 240 to 480 at a height of 480, and leaves their length at 320 samples
// for 640 pixels. Destination chroma buffers sized for 4:2:0 would be half as large as needed.
void orxColorYCbCr420PlanarToYCbCr422Planaru8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                              uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                              uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY, uint8_t* dstCb,
                                              uint8_t* dstCr, uint32_t dstYStride, uint32_t dstCbStride,
                                              uint32_t dstCrStride) {
  changeLayout<slot::ColorYCbCr420PlanarToYCbCr422Planaru8, Planar420, Planar422>(
      __func__, srcY, srcCb, srcCr, srcWidth, srcHeight, srcYStride, srcCbStride, srcCrStride, dstY, dstCb, dstCr,
      dstYStride, dstCbStride, dstCrStride);
}

// Has the largest growth in chroma together with 4:2:0 pseudo-planar to 4:4:4: at 640x480, two
// planes of 76,800 bytes turn into a single dstC of 614,400.
void orxColorYCbCr420PlanarToYCbCr444PseudoPlanaru8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                                    uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                                    uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY,
                                                    uint8_t* dstC, uint32_t dstYStride, uint32_t dstCStride) {
  changeLayout<slot::ColorYCbCr420PlanarToYCbCr444PseudoPlanaru8, Planar420, PseudoPlanar444>(
      __func__, srcY, srcCb, srcCr, srcWidth, srcHeight, srcYStride, srcCbStride, srcCrStride, dstY, dstC, dstYStride,
      dstCStride);
}

// Doubles the chroma rows and interleaves them. At 640x480 dstC takes 480 rows of 640 bytes, the
// same size as the luma plane.
void orxColorYCbCr420PlanarToYCbCr422PseudoPlanaru8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                                    uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                                    uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY,
                                                    uint8_t* dstC, uint32_t dstYStride, uint32_t dstCStride) {
  changeLayout<slot::ColorYCbCr420PlanarToYCbCr422PseudoPlanaru8, Planar420, PseudoPlanar422>(
      __func__, srcY, srcCb, srcCr, srcWidth, srcHeight, srcYStride, srcCbStride, srcCrStride, dstY, dstC, dstYStride,
      dstCStride);
}

// Interleaves without resampling: two 320x240 planes become 240 rows of 640 bytes, 153,600 bytes
// before and after.
void orxColorYCbCr420PlanarToYCbCr420PseudoPlanaru8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                                    uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                                    uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dstY,
                                                    uint8_t* dstC, uint32_t dstYStride, uint32_t dstCStride) {
  // Both tags are 4:2:0 but still differ, since an interleaved row carries two samples where a
  // planar row carries one. Using the same tag twice would give one side the wrong row size.
  changeLayout<slot::ColorYCbCr420PlanarToYCbCr420PseudoPlanaru8, Planar420, PseudoPlanar420>(
      __func__, srcY, srcCb, srcCr, srcWidth, srcHeight, srcYStride, srcCbStride, srcCrStride, dstY, dstC, dstYStride,
      dstCStride);
}

// Splits without resampling: a 1280-byte srcC row for 640 pixels yields 640 bytes each for dstCb
// and dstCr.
void orxColorYCbCr444PseudoPlanarToYCbCr444Planaru8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                    uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                    uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                                    uint32_t dstCbStride, uint32_t dstCrStride) {
  // Passing one source chroma pointer, so that srcWidth follows it directly, is what selects the
  // two-in, three-out overload.
  changeLayout<slot::ColorYCbCr444PseudoPlanarToYCbCr444Planaru8, PseudoPlanar444, Planar444>(
      __func__, srcY, srcC, srcWidth, srcHeight, srcYStride, srcCStride, dstY, dstCb, dstCr, dstYStride, dstCbStride,
      dstCrStride);
}

// Splits and halves across: 1280 interleaved bytes for 640 pixels become 320 in dstCb and 320 in
// dstCr, with the row count unchanged.
void orxColorYCbCr444PseudoPlanarToYCbCr422Planaru8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                    uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                    uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                                    uint32_t dstCbStride, uint32_t dstCrStride) {
  changeLayout<slot::ColorYCbCr444PseudoPlanarToYCbCr422Planaru8, PseudoPlanar444, Planar422>(
      __func__, srcY, srcC, srcWidth, srcHeight, srcYStride, srcCStride, dstY, dstCb, dstCr, dstYStride, dstCbStride,
      dstCrStride);
}

// Splits and halves both ways. At 640x480 the 614,400 bytes of srcC come down to 76,800 in each
// destination plane, a quarter overall.
void orxColorYCbCr444PseudoPlanarToYCbCr420Planaru8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                    uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                    uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                                    uint32_t dstCbStride, uint32_t dstCrStride) {
  changeLayout<slot::ColorYCbCr444PseudoPlanarToYCbCr420Planaru8, PseudoPlanar444, Planar420>(
      __func__, srcY, srcC, srcWidth, srcHeight, srcYStride, srcCStride, dstY, dstCb, dstCr, dstYStride, dstCbStride,
      dstCrStride);
}

// Halves chroma across while Cb and Cr stay interleaved: a 1280-byte srcC row becomes a 640-byte
// dstC row, and the number of rows is kept.
void orxColorYCbCr444PseudoPlanarToYCbCr422PseudoPlanaru8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                          uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                          uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                                          uint32_t dstCStride) {
  changeLayout<slot::ColorYCbCr444PseudoPlanarToYCbCr422PseudoPlanaru8, PseudoPlanar444, PseudoPlanar422>(
      __func__, srcY, srcC, srcWidth, srcHeight, srcYStride, srcCStride, dstY, dstC, dstYStride, dstCStride);
}

// Halves interleaved chroma both ways, from 480 rows of 1280 bytes to 240 rows of 640 at an image
// size of 640x480.
void orxColorYCbCr444PseudoPlanarToYCbCr420PseudoPlanaru8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                          uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                          uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                                          uint32_t dstCStride) {
  changeLayout<slot::ColorYCbCr444PseudoPlanarToYCbCr420PseudoPlanaru8, PseudoPlanar444, PseudoPlanar420>(
      __func__, srcY, srcC, srcWidth, srcHeight, srcYStride, srcCStride, dstY, dstC, dstYStride, dstCStride);
}

// One 640-byte srcC row holds 320 samples of each component for 640 pixels. After the split each
// component is widened to 640, so each destination row is as long as the source row.
void orxColorYCbCr422PseudoPlanarToYCbCr444Planaru8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                    uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                    uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                                    uint32_t dstCbStride, uint32_t dstCrStride) {
  changeLayout<slot::ColorYCbCr422PseudoPlanarToYCbCr444Planaru8, PseudoPlanar422, Planar444>(
      __func__, srcY, srcC, srcWidth, srcHeight, srcYStride, srcCStride, dstY, dstCb, dstCr, dstYStride, dstCbStride,
      dstCrStride);
}

// Reverses the 4:2:2 planar to pseudo-planar entry. Subsampling is equal on both sides, so a
// 640-byte row just separates into two rows of 320.
void orxColorYCbCr422PseudoPlanarToYCbCr422Planaru8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                    uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                    uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                                    uint32_t dstCbStride, uint32_t dstCrStride) {
  changeLayout<slot::ColorYCbCr422PseudoPlanarToYCbCr422Planaru8, PseudoPlanar422, Planar422>(
      __func__, srcY, srcC, srcWidth, srcHeight, srcYStride, srcCStride, dstY, dstCb, dstCr, dstYStride, dstCbStride,
      dstCrStride);
}

// Splits chroma and halves its rows: at 640x480, 480 rows of 640 bytes become two planes with 240
// rows of 320.
void orxColorYCbCr422PseudoPlanarToYCbCr420Planaru8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                    uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                    uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                                    uint32_t dstCbStride, uint32_t dstCrStride) {
  changeLayout<slot::ColorYCbCr422PseudoPlanarToYCbCr420Planaru8, PseudoPlanar422, Planar420>(
      __func__, srcY, srcC, srcWidth, srcHeight, srcYStride, srcCStride, dstY, dstCb, dstCr, dstYStride, dstCbStride,
      dstCrStride);
}

// Widens chroma that stays interleaved. dstC needs 1280 bytes per row for 640 pixels, so the
// stride that fits a packed srcC is too short for it.
void orxColorYCbCr422PseudoPlanarToYCbCr444PseudoPlanaru8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                          uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                          uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                                          uint32_t dstCStride) {
  changeLayout<slot::ColorYCbCr422PseudoPlanarToYCbCr444PseudoPlanaru8, PseudoPlanar422, PseudoPlanar444>(
      __func__, srcY, srcC, srcWidth, srcHeight, srcYStride, srcCStride, dstY, dstC, dstYStride, dstCStride);
}

// A packed chroma row is 640 bytes for 640 pixels on both sides. The difference lies in the row
// count, 480 against 240 at a height of 480.
void orxColorYCbCr422PseudoPlanarToYCbCr420PseudoPlanaru8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                          uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                          uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                                          uint32_t dstCStride) {
  changeLayout<slot::ColorYCbCr422PseudoPlanarToYCbCr420PseudoPlanaru8, PseudoPlanar422, PseudoPlanar420>(
      __func__, srcY, srcC, srcWidth, srcHeight, srcYStride, srcCStride, dstY, dstC, dstYStride, dstCStride);
}

// Splits and grows both ways: at 640x480, srcC with 240 rows of 640 bytes fills two full 640x480
// planes.
void orxColorYCbCr420PseudoPlanarToYCbCr444Planaru8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                    uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                    uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                                    uint32_t dstCbStride, uint32_t dstCrStride) {
  changeLayout<slot::ColorYCbCr420PseudoPlanarToYCbCr444Planaru8, PseudoPlanar420, Planar444>(
      __func__, srcY, srcC, srcWidth, srcHeight, srcYStride, srcCStride, dstY, dstCb, dstCr, dstYStride, dstCbStride,
      dstCrStride);
}

// Splits each 640-byte row into 320 and 320, and doubles the row count from 240 to 480 at 640x480.
void orxColorYCbCr420PseudoPlanarToYCbCr422Planaru8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                    uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                    uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                                    uint32_t dstCbStride, uint32_t dstCrStride) {
  changeLayout<slot::ColorYCbCr420PseudoPlanarToYCbCr422Planaru8, PseudoPlanar420, Planar422>(
      __func__, srcY, srcC, srcWidth, srcHeight, srcYStride, srcCStride, dstY, dstCb, dstCr, dstYStride, dstCbStride,
      dstCrStride);
}

// Separates Cb from Cr with no resampling: 153,600 bytes of srcC at 640x480 become two planes of
// 76,800.
void orxColorYCbCr420PseudoPlanarToYCbCr420Planaru8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                    uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                    uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                                    uint32_t dstCbStride, uint32_t dstCrStride) {
  changeLayout<slot::ColorYCbCr420PseudoPlanarToYCbCr420Planaru8, PseudoPlanar420, Planar420>(
      __func__, srcY, srcC, srcWidth, srcHeight, srcYStride, srcCStride, dstY, dstCb, dstCr, dstYStride, dstCbStride,
      dstCrStride);
}

// Doubles interleaved chroma both ways, from 240 rows of 640 bytes to 480 rows of 1280 at 640x480,
// four times the bytes.
void orxColorYCbCr420PseudoPlanarToYCbCr444PseudoPlanaru8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                          uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                          uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                                          uint32_t dstCStride) {
  changeLayout<slot::ColorYCbCr420PseudoPlanarToYCbCr444PseudoPlanaru8, PseudoPlanar420, PseudoPlanar444>(
      __func__, srcY, srcC, srcWidth, srcHeight, srcYStride, srcCStride, dstY, dstC, dstYStride, dstCStride);
}

// Doubles the chroma rows and keeps their length, so at 640x480 dstC grows from 240 to 480 rows of
// 640 bytes.
void orxColorYCbCr420PseudoPlanarToYCbCr422PseudoPlanaru8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                                          uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                                          uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                                          uint32_t dstCStride) {
  changeLayout<slot::ColorYCbCr420PseudoPlanarToYCbCr422PseudoPlanaru8, PseudoPlanar420, PseudoPlanar422>(
      __func__, srcY, srcC, srcWidth, srcHeight, srcYStride, srcCStride, dstY, dstC, dstYStride, dstCStride);
}
