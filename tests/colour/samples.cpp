// The samples of the operations that conversion_samples.cpp does not cover.
#include "catalogue/colour.h"
#include "tests/support/sample.h"

namespace orx::test {
namespace {

// From one image to another, which may have twice the rows.
template <class Result, class Out>
void imageSample(Sample& s, Result (*entry)(const uint8_t*, uint32_t, uint32_t, uint32_t, Out*, uint32_t),
                 uint32_t srcChannels, uint32_t dstChannels, uint32_t dstRows = 1) {
  const auto [width, height] = s.size();
  const auto src = s.input<uint8_t>(width, height, {.channels = srcChannels});
  // A doubled height comes in as dstRows. A doubled width is expressed through dstChannels
  // instead, as twice the output values for each input pixel.
  const auto dst = s.output<Out>(width, height * dstRows, {.channels = dstChannels});
  s.call(entry, src, width, height, src.stride, dst, dst.stride);
}

ORX_SAMPLE(ColorRGB888ToGrayu8) {
  s.budget(1.6);
  imageSample(s, orxColorRGB888ToGrayu8, 3, 1);
}
ORX_SAMPLE(ColorRGB888ToHSV888u8) {
  s.budget(11.0);
  imageSample(s, orxColorRGB888ToHSV888u8, 3, 3);
}
ORX_SAMPLE(ColorRGBA8888ToLABu8) { imageSample(s, orxColorRGBA8888ToLABu8, 4, 4); }
ORX_SAMPLE(ColorRGB888toYCrCbu8) { imageSample(s, orxColorRGB888toYCrCbu8_v2, 3, 3); }
ORX_SAMPLE(ColorRGB888ToRGB565Rotate180u8) { imageSample(s, orxColorRGB888ToRGB565Rotate180u8, 3, 1); }
ORX_SAMPLE(ColorCbCrSwapu8) { imageSample(s, orxColorCbCrSwapu8, 2, 2); }
ORX_SAMPLE(UpsampleVerticalu8) { imageSample(s, orxUpsampleVerticalu8, 1, 1, 2); }
ORX_SAMPLE(UpsampleHorizontalu8) { imageSample(s, orxUpsampleHorizontalu8, 1, 2); }
ORX_SAMPLE(Upsample2Du8) { imageSample(s, orxUpsample2Du8, 1, 2, 2); }
ORX_SAMPLE(UpsampleVerticalInterleavedu8) { imageSample(s, orxUpsampleVerticalInterleavedu8, 2, 2, 2); }
ORX_SAMPLE(UpsampleHorizontalInterleavedu8) { imageSample(s, orxUpsampleHorizontalInterleavedu8, 2, 4); }
ORX_SAMPLE(Upsample2DInterleavedu8) { imageSample(s, orxUpsample2DInterleavedu8, 2, 4, 2); }

template <class Pixel>
void frameSample(Sample& s, void (*entry)(const uint8_t*, uint32_t, uint32_t, Pixel*)) {
  const auto [width, height] = s.size();
  // These entries take no strides, so both images are packed. The chroma rows lie under the luma,
  // rounded up: 5 rows of luma need 3 of chroma.
  const auto src = s.input<uint8_t>(width, height + (height + 1) / 2, {.packed = true});
  s.call(entry, src, width, height, s.output<Pixel>(width, height, {.packed = true}));
}

ORX_SAMPLE(ColorYUV420toRGB565u8) { frameSample(s, orxColorYUV420toRGB565u8); }
ORX_SAMPLE(ColorYUV420toRGB565u8Rotate180) { frameSample(s, orxColorYUV420toRGB565u8Rotate180); }
ORX_SAMPLE_VARIANT(ColorYCrCb420PseudoPlanarToRGB8888u8, Packed) { frameSample(s, orxColorYUV420toRGB8888u8); }

ORX_SAMPLE(ColorYCrCb420PseudoPlanarToRGB8888u8) {
  const auto [width, height] = s.size();
  const uint32_t lumaStride = width + s.pick({0, 3}), chromaStride = width + s.pick({0, 1, 6});
  // Without padding after the last row, the buffer ends right after the chroma that belongs to the
  // image. At width 5 a stride of 6 has room for the whole last pair, so 6 bytes; a stride of 5
  // cuts that pair, so 5.
  const uint32_t lastRow = s.padsLastRow() ? chromaStride : chromaStride > width ? roundUp(width, 2) : width;
  // There are (height + 1) / 2 chroma rows: at height 5, two full strides and then lastRow. height
  // is unsigned and has to be at least 1, or height - 1 wraps.
  const auto src = s.input<uint8_t>(lumaStride * height + (height - 1) / 2 * chromaStride + lastRow);
  const auto dst = s.output<uint32_t>(width, height);
  s.call(orxColorYCrCb420PseudoPlanarToRGB8888u8, src, width, height, lumaStride, chromaStride, dst,
         dst.stride + s.pick({0, 3}));
}

void unitSample(Sample& s, decltype(&orxColorYCrCbH1V1toRGB888u8) entry, uint32_t across, uint32_t down) {
  const auto [width, height] = s.size();
  // Units cut by the right or bottom edge are stored whole, so both counts round up. A 37 x 27
  // image with 2 x 2 sub-sampling takes 3 * 2 units of 6 blocks, which is 2304 bytes.
  const uint32_t units = divideRoundingUp(width, 8 * across) * divideRoundingUp(height, 8 * down);
  const auto src = s.input<uint8_t>(units * (across * down + 2) * 64);
  s.call(entry, src, width, height, s.output<uint8_t>(width, height, {.channels = 3, .packed = true}));
}

ORX_SAMPLE(ColorYCrCbH1V1toRGB888u8) { unitSample(s, orxColorYCrCbH1V1toRGB888u8, 1, 1); }
ORX_SAMPLE(ColorYCrCbH2V1toRGB888u8) { unitSample(s, orxColorYCrCbH2V1toRGB888u8, 2, 1); }
ORX_SAMPLE(ColorYCrCbH1V2toRGB888u8) { unitSample(s, orxColorYCrCbH1V2toRGB888u8, 1, 2); }
ORX_SAMPLE(ColorYCrCbH2V2toRGB888u8) { unitSample(s, orxColorYCrCbH2V2toRGB888u8, 2, 2); }

ORX_SAMPLE(Interleaveu8) {
  const auto [width, height] = s.size();
  const auto a = s.input<uint8_t>(width, height), b = s.input<uint8_t>(width, height);
  const auto dst = s.output<uint8_t>(2 * width, height);
  // Both sources come before the size and both strides after it, unlike the combine entries, where
  // each stride stands with its plane.
  s.call(orxInterleaveu8, a, b, width, height, a.stride, b.stride, dst, dst.stride);
}

ORX_SAMPLE(Deinterleaveu8) {
  const auto [width, height] = s.size();
  const auto src = s.input<uint8_t>(2 * width, height);
  const auto a = s.output<uint8_t>(width, height), b = s.output<uint8_t>(width, height);
  s.call(orxDeinterleaveu8, src, width, height, src.stride, a, a.stride, b, b.stride);
}

template <uint32_t kCount>
void combineSample(Sample& s) {
  const auto [width, height] = s.size();
  // The size is copied into a Size because width and height are structured bindings, which a
  // lambda could not capture before C++20.
  const auto plane = [&s, size = Size{width, height}] { return s.input<uint8_t>(size.width, size.height); };
  // The branches below are plain ifs, so all three calls are compiled for each kCount, and c and d
  // have to exist even when only two planes are combined.
  const auto a = plane(), b = plane(), c = plane(), d = plane();
  const auto dst = s.output<uint8_t>(kCount * width, height);
  if (kCount == 2) {
    s.call(orxChannelCombine2Planesu8, a, width, height, a.stride, b, b.stride, dst, dst.stride);
  } else if (kCount == 3) {
    s.call(orxChannelCombine3Planesu8, a, width, height, a.stride, b, b.stride, c, c.stride, dst, dst.stride);
  } else {
    s.call(orxChannelCombine4Planesu8, a, width, height, a.stride, b, b.stride, c, c.stride, d, d.stride, dst,
           dst.stride);
  }
}

ORX_SAMPLE(ChannelCombine2Planesu8) { combineSample<2>(s); }
ORX_SAMPLE(ChannelCombine3Planesu8) { combineSample<3>(s); }
ORX_SAMPLE(ChannelCombine4Planesu8) { combineSample<4>(s); }

ORX_SAMPLE_VARIANT(ChannelExtractu8, Rgb) {
  const auto [width, height] = s.size();
  // A byte of the pixel is chosen by position, from 0 on, or by letter, from 4 on. The upper end
  // follows the pixel size, so that a three-byte pixel is not asked for a fourth channel.
  const uint32_t bytes = s.pick({3, 4}), channel = s.between<uint32_t>(0, bytes - 1, 1) + s.pick({0, 4});
  const auto src = s.input<uint8_t>(bytes * width, height);
  const auto dst = s.output<uint8_t>(width, height);
  s.call(orxChannelExtractu8, src, width, height, src.stride, nullptr, 0, nullptr, 0, orxChannelType(channel),
         bytes == 3 ? ORVIX_SRC_RGB888 : ORVIX_SRC_RGBA8888, dst, dst.stride);
}

ORX_SAMPLE(ChannelExtractu8) {
  const auto format =
      s.pick({ORVIX_SRC_UYVY, ORVIX_SRC_YUYV, ORVIX_SRC_NV12, ORVIX_SRC_NV21, ORVIX_SRC_IYUV, ORVIX_SRC_YUV4});
  const bool packed = format == ORVIX_SRC_UYVY || format == ORVIX_SRC_YUYV, full = format == ORVIX_SRC_YUV4;
  // The width is even because most of these formats share chroma between two pixels. The height
  // has to be even only where chroma rows are halved too; YUV4 gets the same steps though it
  // halves nothing.
  const auto [width, height] = s.size({.widthStep = 2, .heightStep = packed ? 1u : 2u});
  const uint32_t chromaWidth = full ? width : width / 2, chromaHeight = full || packed ? height : height / 2;
  const uint32_t component = s.pick({0, 1, 2});
  const auto a = s.input<uint8_t>(packed ? 2 * width : width, height);
  // Interleaved chroma has half as many samples in a row but two bytes for each, so its rows are
  // as long as those of the luma. IYUV alone gets half rows here.
  const auto b = s.input<uint8_t>(format == ORVIX_SRC_IYUV ? chromaWidth : width, chromaHeight);
  const auto c = s.input<uint8_t>(chromaWidth, chromaHeight);
  // Component 0 is luma at full size; 1 and 2 have the size of the chroma.
  const auto dst = s.output<uint8_t>(component ? chromaWidth : width, component ? chromaHeight : height);
  // Adding 8 asks for the same component by letter and not by position.
  s.call(orxChannelExtractu8, a, width, height, a.stride, b, b.stride, c, c.stride,
         orxChannelType(component + s.pick({0, 8})), format, dst, dst.stride);
}

}  // namespace
}  // namespace orx::test
