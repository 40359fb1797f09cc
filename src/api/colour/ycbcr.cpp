// Conversions between RGB and YCbCr.
#include "api/colour/conversion.h"
#include "catalogue/colour.h"

using namespace orx;
using namespace orx::colour;

namespace {

// Routes thirty-six conversion entry points, between three RGB formats and six YCbCr layouts, into
// one shared convert call. An entry point does no arithmetic and no checking itself: it picks a
// slot, a layout and a pixel size as template arguments and hands its name and parameters to
// fromRgb or toRgb. Those helpers build a description of the image size and of each buffer, then
// pass the same arguments on in their original order. Nothing here keeps state between calls. The
// wording used for an RGB source follows the layout: a kStepX of 1 selects kBracketed, another
// value kTight.
template <class Layout>
constexpr Spelling kRgbSpelling = Layout::kStepX == 1 ? kBracketed : kTight;

// Serves the layouts with separate Cb and Cr planes. Both fromRgb templates take the same kinds of
// template argument, so the number of function arguments picks the overload: three plane pointers
// and three strides lead here. The entry name has to come from the caller, because __func__
// evaluated in this body would yield fromRgb instead of the public name. To must agree with the
// layout that Slot stands for, as nothing in this helper ties the two together.
template <class Slot, int kBytes, class To>
void fromRgb(const char* entry, const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
             uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride, uint32_t dstCbStride,
             uint32_t dstCrStride) {
  // The braces describe the call and the list after them is the call itself, so a parameter that
  // is added or moved has to change in both. src states kBytes per pixel: at 3 bytes, a row of 640
  // pixels takes 1920 bytes. dstY stops after its stride and leaves the remaining fields at their
  // defaults, while the chroma planes state kChromaBytes because their row size depends on To.
  convert<Slot>(entry,
                {srcWidth,
                 srcHeight,
                 {{"src", src, srcStride, kBytes, kRgbSpelling<To>},
                  {"dstY", dstY, dstYStride},
                  {"dstCb", dstCb, dstCbStride, kChromaBytes<To>},
                  {"dstCr", dstCr, dstCrStride, kChromaBytes<To>}}},
                src, srcWidth, srcHeight, srcStride, dstY, dstCb, dstCr, dstYStride, dstCbStride, dstCrStride);
}

// Serves the layouts in which Cb and Cr samples alternate in the single plane dstC. With one plane
// pointer and one stride fewer than the overload above, a nine-argument call can only resolve to
// this one.
template <class Slot, int kBytes, class To>
void fromRgb(const char* entry, const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
             uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride, uint32_t dstCStride) {
  // Here kChromaBytes<To> has to account for both chroma components, since they share a row. The
  // description ends after the buffer list: unlike toRgb, this direction hands over no kStepX as a
  // width rule, and To influences only the chroma size and the spelling of src.
  convert<Slot>(entry,
                {srcWidth,
                 srcHeight,
                 {{"src", src, srcStride, kBytes, kRgbSpelling<To>},
                  {"dstY", dstY, dstYStride},
                  {"dstC", dstC, dstCStride, kChromaBytes<To>}}},
                src, srcWidth, srcHeight, srcStride, dstY, dstC, dstYStride, dstCStride);
}

// Sub-sampled sources must be two pixels wide, though only one of the texts says so.
template <class Slot, class From, int kBytes>
void toRgb(const char* entry, const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr, uint32_t srcWidth,
           uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dst,
           uint32_t dstStride) {
  // The 1 for srcY is written out, although fromRgb leaves it off for dstY, because the fields are
  // positional and kSized can only follow a stated size. From::kStepX closes the description as
  // the least width: a step of 1 admits an image one pixel wide, a step of 2 turns it down and
  // admits a width of 2.
  convert<Slot>(entry,
                {srcWidth,
                 srcHeight,
                 {{"srcY", srcY, srcYStride, 1, kSized},
                  {"srcCb", srcCb, srcCbStride, kChromaBytes<From>, kSized},
                  {"srcCr", srcCr, srcCrStride, kChromaBytes<From>, kSized},
                  {"dst", dst, dstStride, kBytes, kSizedTight}},
                 From::kStepX},
                srcY, srcCb, srcCr, srcWidth, srcHeight, srcYStride, srcCbStride, srcCrStride, dst, dstStride);
}

// Takes interleaved chroma in srcC. The template arguments run Slot, layout, pixel size, whereas
// fromRgb has the pixel size before the layout; in both cases the source side comes first. The
// function arguments also differ from fromRgb: width and height follow the source pointers, and
// dst with its stride comes last.
template <class Slot, class From, int kBytes>
void toRgb(const char* entry, const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth, uint32_t srcHeight,
           uint32_t srcYStride, uint32_t srcCStride, uint8_t* dst, uint32_t dstStride) {
  // The comparison with the slot type is settled at compile time and affects only the text. The
  // ColorYCbCr422PseudoPlanarToRGB888u8 slot gets the suffix that spells out the width rule, but
  // the rule itself comes from From::kStepX and holds for the other sub-sampled slots too. Text
  // and rule therefore have to be changed separately.
  convert<Slot>(entry,
                {srcWidth,
                 srcHeight,
                 {{"srcY", srcY, srcYStride, 1, kSized},
                  {"srcC", srcC, srcCStride, kChromaBytes<From>, kSized},
                  {"dst", dst, dstStride, kBytes, kSizedTight}},
                 From::kStepX,
                 std::is_same_v<Slot, slot::ColorYCbCr422PseudoPlanarToRGB888u8> ? " && srcWidth > 1" : ""},
                srcY, srcC, srcWidth, srcHeight, srcYStride, srcCStride, dst, dstStride);
}

}  // namespace

// ---- RGB to YCbCr ----

void orxColorRGB565ToYCbCr444Planaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                      uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                      uint32_t dstCbStride, uint32_t dstCrStride) {
  // RGB565 packs a pixel into 16 bits, hence the 2: a row of 640 pixels takes 1280 bytes. In 4:4:4
  // a pixel keeps its own Cb and Cr, so the three destination planes have the full width and
  // height of the image.
  fromRgb<slot::ColorRGB565ToYCbCr444Planaru8, 2, Planar444>(__func__, src, srcWidth, srcHeight, srcStride, dstY, dstCb,
                                                             dstCr, dstYStride, dstCbStride, dstCrStride);
}

// In 4:2:2 two neighbouring pixels of a row share one Cb and one Cr sample. A 640x480 image fills
// 640x480 bytes of dstY but only 320x480 of dstCb and of dstCr, which is why the chroma planes
// have strides of their own.
void orxColorRGB565ToYCbCr422Planaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                      uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                      uint32_t dstCbStride, uint32_t dstCrStride) {
  fromRgb<slot::ColorRGB565ToYCbCr422Planaru8, 2, Planar422>(__func__, src, srcWidth, srcHeight, srcStride, dstY, dstCb,
                                                             dstCr, dstYStride, dstCbStride, dstCrStride);
}

// In 4:2:0 a block of 2x2 pixels shares one Cb and one Cr sample. For 640x480, an unpadded chroma
// plane is 320x240, or 76800 bytes, beside 307200 bytes of Y.
void orxColorRGB565ToYCbCr420Planaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                      uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                      uint32_t dstCbStride, uint32_t dstCrStride) {
  fromRgb<slot::ColorRGB565ToYCbCr420Planaru8, 2, Planar420>(__func__, src, srcWidth, srcHeight, srcStride, dstY, dstCb,
                                                             dstCr, dstYStride, dstCbStride, dstCrStride);
}

// Full-resolution chroma with both components in one plane makes a dstC row twice as long as a
// dstY row: 640 pixels need 1280 bytes of chroma and 640 of luma. Reusing the luma stride for an
// unpadded dstC would be too small.
void orxColorRGB565ToYCbCr444PseudoPlanaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                            uint32_t srcStride, uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                            uint32_t dstCStride) {
  fromRgb<slot::ColorRGB565ToYCbCr444PseudoPlanaru8, 2, PseudoPlanar444>(__func__, src, srcWidth, srcHeight, srcStride,
                                                                         dstY, dstC, dstYStride, dstCStride);
}

// Halving the samples and interleaving the two components cancel out: 640 pixels give 320 Cb/Cr
// pairs, again 640 bytes. A tightly packed dstC row is thus as long as a dstY row, and both planes
// have as many rows as the image.
void orxColorRGB565ToYCbCr422PseudoPlanaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                            uint32_t srcStride, uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                            uint32_t dstCStride) {
  fromRgb<slot::ColorRGB565ToYCbCr422PseudoPlanaru8, 2, PseudoPlanar422>(__func__, src, srcWidth, srcHeight, srcStride,
                                                                         dstY, dstC, dstYStride, dstCStride);
}

// The chroma row is as long as in the 4:2:2 form, but there are half as many rows. An unpadded
// 640x480 image needs 307200 bytes in dstY and 240 rows of 640 bytes, or 153600, in dstC.
void orxColorRGB565ToYCbCr420PseudoPlanaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                            uint32_t srcStride, uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                            uint32_t dstCStride) {
  fromRgb<slot::ColorRGB565ToYCbCr420PseudoPlanaru8, 2, PseudoPlanar420>(__func__, src, srcWidth, srcHeight, srcStride,
                                                                         dstY, dstC, dstYStride, dstCStride);
}

// Strides count bytes, not pixels. At 3 bytes per pixel a 640 pixel row needs a srcStride of at
// least 1920; a value of 640 would make successive rows overlap.
void orxColorRGB888ToYCbCr444Planaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                      uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                      uint32_t dstCbStride, uint32_t dstCrStride) {
  fromRgb<slot::ColorRGB888ToYCbCr444Planaru8, 3, Planar444>(__func__, src, srcWidth, srcHeight, srcStride, dstY, dstCb,
                                                             dstCr, dstYStride, dstCbStride, dstCrStride);
}

// The 3 reaches only the description of src. The destination planes depend on Planar422 alone, so
// they have the same sizes as in the RGB565 conversion to this layout.
void orxColorRGB888ToYCbCr422Planaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                      uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                      uint32_t dstCbStride, uint32_t dstCrStride) {
  fromRgb<slot::ColorRGB888ToYCbCr422Planaru8, 3, Planar422>(__func__, src, srcWidth, srcHeight, srcStride, dstY, dstCb,
                                                             dstCr, dstYStride, dstCbStride, dstCrStride);
}

// The three plane pointers share one type and so do their strides, so swapping two of them in this
// list still compiles. Both groups have to stay in the order Y, Cb, Cr.
void orxColorRGB888ToYCbCr420Planaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                      uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                      uint32_t dstCbStride, uint32_t dstCrStride) {
  fromRgb<slot::ColorRGB888ToYCbCr420Planaru8, 3, Planar420>(__func__, src, srcWidth, srcHeight, srcStride, dstY, dstCb,
                                                             dstCr, dstYStride, dstCbStride, dstCrStride);
}

// Two planes and two strides select the nine-parameter fromRgb. The layout argument has to be the
// PseudoPlanar one, since it decides the chroma row size that the shared plane is described with.
void orxColorRGB888ToYCbCr444PseudoPlanaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                            uint32_t srcStride, uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                            uint32_t dstCStride) {
  fromRgb<slot::ColorRGB888ToYCbCr444PseudoPlanaru8, 3, PseudoPlanar444>(__func__, src, srcWidth, srcHeight, srcStride,
                                                                         dstY, dstC, dstYStride, dstCStride);
}

// Source and destination differ in row length as well as in plane count: 640 pixels are read from
// 1920 bytes and end up as 640 bytes of Y and 640 bytes of paired chroma.
void orxColorRGB888ToYCbCr422PseudoPlanaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                            uint32_t srcStride, uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                            uint32_t dstCStride) {
  fromRgb<slot::ColorRGB888ToYCbCr422PseudoPlanaru8, 3, PseudoPlanar422>(__func__, src, srcWidth, srcHeight, srcStride,
                                                                         dstY, dstC, dstYStride, dstCStride);
}

// Unpadded, a 640x480 source of 921600 bytes becomes 460800 bytes, exactly half, with the saving
// coming entirely from the shared chroma samples.
void orxColorRGB888ToYCbCr420PseudoPlanaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                            uint32_t srcStride, uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                            uint32_t dstCStride) {
  fromRgb<slot::ColorRGB888ToYCbCr420PseudoPlanaru8, 3, PseudoPlanar420>(__func__, src, srcWidth, srcHeight, srcStride,
                                                                         dstY, dstC, dstYStride, dstCStride);
}

// With 4 bytes per pixel, a row of 640 pixels takes 2560 bytes. The planes hold Y, Cb and Cr only,
// so the alpha byte of a source pixel has no place in the output.
void orxColorRGBA8888ToYCbCr444Planaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                        uint32_t dstCbStride, uint32_t dstCrStride) {
  fromRgb<slot::ColorRGBA8888ToYCbCr444Planaru8, 4, Planar444>(__func__, src, srcWidth, srcHeight, srcStride, dstY,
                                                               dstCb, dstCr, dstYStride, dstCbStride, dstCrStride);
}

// The layout is named twice, in the slot and as Planar422, and the pixel size is likewise implied
// by the slot and stated as 4. A new entry point copied from this one needs all three adjusted
// together.
void orxColorRGBA8888ToYCbCr422Planaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                        uint32_t dstCbStride, uint32_t dstCrStride) {
  fromRgb<slot::ColorRGBA8888ToYCbCr422Planaru8, 4, Planar422>(__func__, src, srcWidth, srcHeight, srcStride, dstY,
                                                               dstCb, dstCr, dstYStride, dstCbStride, dstCrStride);
}

// A chroma sample here stands for four source pixels, which is 16 bytes of RGBA input, while dstY
// still receives one byte per pixel.
void orxColorRGBA8888ToYCbCr420Planaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        uint8_t* dstY, uint8_t* dstCb, uint8_t* dstCr, uint32_t dstYStride,
                                        uint32_t dstCbStride, uint32_t dstCrStride) {
  fromRgb<slot::ColorRGBA8888ToYCbCr420Planaru8, 4, Planar420>(__func__, src, srcWidth, srcHeight, srcStride, dstY,
                                                               dstCb, dstCr, dstYStride, dstCbStride, dstCrStride);
}

// Although alpha is dropped, an unpadded destination is still 3 bytes per pixel: one in dstY and
// two in dstC.
void orxColorRGBA8888ToYCbCr444PseudoPlanaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                              uint32_t srcStride, uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                              uint32_t dstCStride) {
  fromRgb<slot::ColorRGBA8888ToYCbCr444PseudoPlanaru8, 4, PseudoPlanar444>(
      __func__, src, srcWidth, srcHeight, srcStride, dstY, dstC, dstYStride, dstCStride);
}

// Sharing chroma between two pixels brings an unpadded destination down to 2 bytes per pixel, half
// of the RGBA source.
void orxColorRGBA8888ToYCbCr422PseudoPlanaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                              uint32_t srcStride, uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                              uint32_t dstCStride) {
  fromRgb<slot::ColorRGBA8888ToYCbCr422PseudoPlanaru8, 4, PseudoPlanar422>(
      __func__, src, srcWidth, srcHeight, srcStride, dstY, dstC, dstYStride, dstCStride);
}

// At 1.5 bytes per pixel this is the strongest reduction among the RGBA sources: 1228800 bytes of
// an unpadded 640x480 image become 460800.
void orxColorRGBA8888ToYCbCr420PseudoPlanaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                              uint32_t srcStride, uint8_t* dstY, uint8_t* dstC, uint32_t dstYStride,
                                              uint32_t dstCStride) {
  fromRgb<slot::ColorRGBA8888ToYCbCr420PseudoPlanaru8, 4, PseudoPlanar420>(
      __func__, src, srcWidth, srcHeight, srcStride, dstY, dstC, dstYStride, dstCStride);
}

// ---- YCbCr to RGB ----

void orxColorYCbCr444PlanarToRGB565u8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                      uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCbStride,
                                      uint32_t srcCrStride, uint8_t* dst, uint32_t dstStride) {
  // In this direction the layout describes what is read and the 2 describes a dst pixel. A row of
  // 640 pixels is gathered from three 640 byte rows and written as 1280 bytes.
  toRgb<slot::ColorYCbCr444PlanarToRGB565u8, Planar444, 2>(__func__, srcY, srcCb, srcCr, srcWidth, srcHeight,
                                                           srcYStride, srcCbStride, srcCrStride, dst, dstStride);
}

// dst needs 3 bytes per pixel, as many as the three 4:4:4 source planes hold together, so unpadded
// input and output are equally large.
void orxColorYCbCr444PlanarToRGB888u8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                      uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCbStride,
                                      uint32_t srcCrStride, uint8_t* dst, uint32_t dstStride) {
  toRgb<slot::ColorYCbCr444PlanarToRGB888u8, Planar444, 3>(__func__, srcY, srcCb, srcCr, srcWidth, srcHeight,
                                                           srcYStride, srcCbStride, srcCrStride, dst, dstStride);
}

// No source plane carries alpha and no parameter supplies one, so the value of the fourth byte is
// not under the caller's control here.
void orxColorYCbCr444PlanarToRGBA8888u8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                        uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                        uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dst, uint32_t dstStride) {
  toRgb<slot::ColorYCbCr444PlanarToRGBA8888u8, Planar444, 4>(__func__, srcY, srcCb, srcCr, srcWidth, srcHeight,
                                                             srcYStride, srcCbStride, srcCrStride, dst, dstStride);
}

// The first entry point here with a sub-sampled source. Planar422 brings the width rule of toRgb
// with it, so a caller can't convert a single column of pixels.
void orxColorYCbCr422PlanarToRGB565u8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                      uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCbStride,
                                      uint32_t srcCrStride, uint8_t* dst, uint32_t dstStride) {
  toRgb<slot::ColorYCbCr422PlanarToRGB565u8, Planar422, 2>(__func__, srcY, srcCb, srcCr, srcWidth, srcHeight,
                                                           srcYStride, srcCbStride, srcCrStride, dst, dstStride);
}

// A Cb and a Cr sample are each used for two pixels: 320 samples from either plane cover a row of
// 640 pixels, written as 1920 bytes.
void orxColorYCbCr422PlanarToRGB888u8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                      uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCbStride,
                                      uint32_t srcCrStride, uint8_t* dst, uint32_t dstStride) {
  toRgb<slot::ColorYCbCr422PlanarToRGB888u8, Planar422, 3>(__func__, srcY, srcCb, srcCr, srcWidth, srcHeight,
                                                           srcYStride, srcCbStride, srcCrStride, dst, dstStride);
}

// The source strides arrive in the order Y, Cb, Cr and are passed on separately, so the two chroma
// planes may be padded differently.
void orxColorYCbCr422PlanarToRGBA8888u8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                        uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                        uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dst, uint32_t dstStride) {
  toRgb<slot::ColorYCbCr422PlanarToRGBA8888u8, Planar422, 4>(__func__, srcY, srcCb, srcCr, srcWidth, srcHeight,
                                                             srcYStride, srcCbStride, srcCrStride, dst, dstStride);
}

// Two image rows draw on the same chroma row. For 640x480, srcCb and srcCr supply 240 rows each
// while srcY supplies 480.
void orxColorYCbCr420PlanarToRGB565u8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                      uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCbStride,
                                      uint32_t srcCrStride, uint8_t* dst, uint32_t dstStride) {
  toRgb<slot::ColorYCbCr420PlanarToRGB565u8, Planar420, 2>(__func__, srcY, srcCb, srcCr, srcWidth, srcHeight,
                                                           srcYStride, srcCbStride, srcCrStride, dst, dstStride);
}

// Expands 1.5 bytes per pixel into 3, so an unpadded dst is twice as large as the three source
// planes together.
void orxColorYCbCr420PlanarToRGB888u8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                      uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCbStride,
                                      uint32_t srcCrStride, uint8_t* dst, uint32_t dstStride) {
  toRgb<slot::ColorYCbCr420PlanarToRGB888u8, Planar420, 3>(__func__, srcY, srcCb, srcCr, srcWidth, srcHeight,
                                                           srcYStride, srcCbStride, srcCrStride, dst, dstStride);
}

// Of the planar conversions to RGB this one grows the data most: 460800 unpadded source bytes at
// 640x480 become 1228800.
void orxColorYCbCr420PlanarToRGBA8888u8(const uint8_t* srcY, const uint8_t* srcCb, const uint8_t* srcCr,
                                        uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                        uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* dst, uint32_t dstStride) {
  toRgb<slot::ColorYCbCr420PlanarToRGBA8888u8, Planar420, 4>(__func__, srcY, srcCb, srcCr, srcWidth, srcHeight,
                                                             srcYStride, srcCbStride, srcCrStride, dst, dstStride);
}

// One chroma pointer and one chroma stride lead to the nine-parameter toRgb. An unpadded srcC row
// is twice the length of a srcY row, because it holds a pair for every pixel.
void orxColorYCbCr444PseudoPlanarToRGB565u8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                            uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride, uint8_t* dst,
                                            uint32_t dstStride) {
  toRgb<slot::ColorYCbCr444PseudoPlanarToRGB565u8, PseudoPlanar444, 2>(__func__, srcY, srcC, srcWidth, srcHeight,
                                                                       srcYStride, srcCStride, dst, dstStride);
}

void orxColorYCbCr444PseudoPlanarToRGB888u8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                            uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride, uint8_t* dst,
                                            uint32_t dstStride) {
  toRgb<slot::ColorYCbCr444PseudoPlanarToRGB888u8, PseudoPlanar444, 3>(__func__, srcY, srcC, srcWidth, srcHeight,
                                                                       srcYStride, srcCStride, dst, dstStride);
}

// PseudoPlanar444 is the only interleaved layout here without sub-sampling, so the two-pixel width
// rule doesn't come into play.
void orxColorYCbCr444PseudoPlanarToRGBA8888u8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                              uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                              uint8_t* dst, uint32_t dstStride) {
  toRgb<slot::ColorYCbCr444PseudoPlanarToRGBA8888u8, PseudoPlanar444, 4>(__func__, srcY, srcC, srcWidth, srcHeight,
                                                                         srcYStride, srcCStride, dst, dstStride);
}

// Follows the same width rule as the RGB888 conversion below, but its slot doesn't match the
// comparison in toRgb, so the text for this entry point gets no width suffix.
void orxColorYCbCr422PseudoPlanarToRGB565u8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                            uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride, uint8_t* dst,
                                            uint32_t dstStride) {
  toRgb<slot::ColorYCbCr422PseudoPlanarToRGB565u8, PseudoPlanar422, 2>(__func__, srcY, srcC, srcWidth, srcHeight,
                                                                       srcYStride, srcCStride, dst, dstStride);
}

// This is the one slot that toRgb singles out by type to mention the width in the text. Renaming
// the slot or moving this entry point to another one has to take that comparison along.
void orxColorYCbCr422PseudoPlanarToRGB888u8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                            uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride, uint8_t* dst,
                                            uint32_t dstStride) {
  toRgb<slot::ColorYCbCr422PseudoPlanarToRGB888u8, PseudoPlanar422, 3>(__func__, srcY, srcC, srcWidth, srcHeight,
                                                                       srcYStride, srcCStride, dst, dstStride);
}

void orxColorYCbCr422PseudoPlanarToRGBA8888u8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                              uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                              uint8_t* dst, uint32_t dstStride) {
  toRgb<slot::ColorYCbCr422PseudoPlanarToRGBA8888u8, PseudoPlanar422, 4>(__func__, srcY, srcC, srcWidth, srcHeight,
                                                                         srcYStride, srcCStride, dst, dstStride);
}

// The chroma rows keep the byte length of the luma rows, 640 for 640 pixels, but number only half
// as many, so srcC can't be walked row for row with srcY.
void orxColorYCbCr420PseudoPlanarToRGB565u8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                            uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride, uint8_t* dst,
                                            uint32_t dstStride) {
  toRgb<slot::ColorYCbCr420PseudoPlanarToRGB565u8, PseudoPlanar420, 2>(__func__, srcY, srcC, srcWidth, srcHeight,
                                                                       srcYStride, srcCStride, dst, dstStride);
}

void orxColorYCbCr420PseudoPlanarToRGB888u8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                            uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride, uint8_t* dst,
                                            uint32_t dstStride) {
  toRgb<slot::ColorYCbCr420PseudoPlanarToRGB888u8, PseudoPlanar420, 3>(__func__, srcY, srcC, srcWidth, srcHeight,
                                                                       srcYStride, srcCStride, dst, dstStride);
}

// Like the others, it passes __func__ from its own body; moving that into a shared helper would
// change the name that convert receives.
void orxColorYCbCr420PseudoPlanarToRGBA8888u8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                              uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                              uint8_t* dst, uint32_t dstStride) {
  toRgb<slot::ColorYCbCr420PseudoPlanarToRGBA8888u8, PseudoPlanar420, 4>(__func__, srcY, srcC, srcWidth, srcHeight,
                                                                         srcYStride, srcCStride, dst, dstStride);
}
