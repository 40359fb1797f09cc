/*
 * Joins separate byte planes into interleaved pixels, splits them again, and copies one channel
 * out of RGB, RGBA and several YUV layouts. The extraction entry points only pack their arguments
 * into Source and Extraction records and name the layout; the shared templates then check the
 * request, turn the channel into a byte offset or a plane, and move the bytes row by row.
 * orxChannelExtractu8C picks the entry point from the source format. Extraction reports a refused
 * request as ORVIX_BAD_ARGUMENT, while combining and splitting check nothing here.
 */
#include "cpu/colour/channels.h"

#include "catalogue/colour.h"
#include "cpu/colour/row_kernels.h"

namespace orx {

using namespace colour;

namespace {

// Three planes, with chroma at 1 / step of the size in both directions.
orxStatus extractFromPlanar(int step, Source y, Source u, Source v, const Extraction& job) {
  // The chosen plane's own size becomes the size of the output. With step 2, a 640 x 480 image
  // gives 640 x 480 bytes for Y but 320 x 240 for U or V.
  const Index width = job.width / step, height = job.height / step;
  const Image<const uint8_t> planes[] = {y.rows(job.width, job.height), u.rows(width, height), v.rows(width, height)};
  const int component = job.yuvComponent();
  // component is -1 for a channel that is not one of Y, U and V, so this check has to come before
  // it indexes planes. The size must be even with step 1 as well.
  ORX_CHECK_AS(step == 2 ? kPlanar420Conditions : kPlanar444Conditions,
               u.data && v.data && std::ranges::all_of(planes, holdsItsRows) && job.hasEvenSize() && component >= 0,
               ORVIX_BAD_ARGUMENT);
  return job.take<ByteMover, 1>(planes[component]);
}

}  // namespace

// ---- Combining and splitting ----

void orxInterleaveu8C(const uint8_t* src0, const uint8_t* src1, uint32_t imageWidth, uint32_t imageHeight,
                      uint32_t src0Stride, uint32_t src1Stride, uint8_t* dst, uint32_t dstStride) {
  // Widths count samples of one plane, so an output row takes 2 * imageWidth bytes. Rows 1 2 and 7
  // 8 become 1 7 2 8. The kernel takes its destination and count ahead of its sources.
  const Image first = Source{src0, src0Stride}.rows(imageWidth, imageHeight);
  const Image second = Source{src1, src1Stride}.rows(imageWidth, imageHeight);
  const Image out = Destination{dst, dstStride}.pixels<Bytes<2>>(imageWidth, imageHeight);
  for (Index y = 0; y < imageHeight; ++y)
    iorx_yuv_interleave_chroma_(out.row(y), imageWidth, first.row(y), second.row(y));
}

// srcWidth counts pairs, not bytes: each source row holds 2 * srcWidth bytes, and each output row
// gets srcWidth.
void orxDeinterleaveu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst0,
                        uint32_t dst0Stride, uint8_t* dst1, uint32_t dst1Stride) {
  const Image in = Source{src, srcStride}.pixels<Bytes<2>>(srcWidth, srcHeight);
  const Image first = Destination{dst0, dst0Stride}.rows(srcWidth, srcHeight);
  const Image second = Destination{dst1, dst1Stride}.rows(srcWidth, srcHeight);
  for (Index y = 0; y < srcHeight; ++y) iorx_yuv_deinterleave_cbcr_(in.row(y), srcWidth, first.row(y), second.row(y));
}

// The strides change places in the argument order on the way to orxInterleaveu8. The status is
// ORVIX_SUCCESS whatever the input.
orxStatus orxChannelCombine2Planesu8C(const uint8_t* src1, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride1,
                                      const uint8_t* src2, uint32_t srcStride2, uint8_t* dst, uint32_t dstStride) {
  orxInterleaveu8(src1, src2, srcWidth, srcHeight, srcStride1, srcStride2, dst, dstStride);
  return ORVIX_SUCCESS;
}

orxStatus orxChannelCombine3Planesu8C(const uint8_t* src1, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride1,
                                      const uint8_t* src2, uint32_t srcStride2, const uint8_t* src3,
                                      uint32_t srcStride3, uint8_t* dst, uint32_t dstStride) {
  // The length of the braced list sets the number of bytes per pixel, and its order sets their
  // places: byte i of pixel x is planes[i][x], stored at dst[3 * x + i].
  return combinePlanes<ByteMover>({{src1, srcStride1}, {src2, srcStride2}, {src3, srcStride3}}, {dst, dstStride},
                                  srcWidth, srcHeight);
}

orxStatus orxChannelCombine4Planesu8C(const uint8_t* src1, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride1,
                                      const uint8_t* src2, uint32_t srcStride2, const uint8_t* src3,
                                      uint32_t srcStride3, const uint8_t* src4, uint32_t srcStride4, uint8_t* dst,
                                      uint32_t dstStride) {
  // With four planes listed, src4 supplies the last byte of each pixel, at dst[4 * x + 3].
  return combinePlanes<ByteMover>({{src1, srcStride1}, {src2, srcStride2}, {src3, srcStride3}, {src4, srcStride4}},
                                  {dst, dstStride}, srcWidth, srcHeight);
}

// Exchanging the two bytes of each pair turns the chroma plane of NV12 into that of NV21 and back.
// srcWidth counts pairs.
void orxColorCbCrSwapu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                         uint32_t dstStride) {
  convertImage<Bytes<2>, Bytes<2>, SwapPair>({src, srcStride}, {dst, dstStride}, srcWidth, srcHeight);
}

// ---- Extraction ----

orxStatus iorxChannelExtractFromRGB_C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                      orxChannelType srcChannel, uint8_t* dst, uint32_t dstStride) {
  // A channel may be given by number or by name: ORVIX_CHANNEL_0 and ORVIX_CHANNEL_R both select
  // byte 0 of each pixel. ORVIX_CHANNEL_3 is refused, since its place 3 is not below the 3 bytes
  // of a pixel.
  return extractFromRgb<ByteMover, 3>({src, srcStride}, {srcWidth, srcHeight, srcChannel, dst, dstStride});
}

orxStatus iorxChannelExtractFromRGBA_C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       orxChannelType srcChannel, uint8_t* dst, uint32_t dstStride) {
  // Pixels have four bytes here, so ORVIX_CHANNEL_3 is accepted and selects byte 3.
  return extractFromRgb<ByteMover, 4>({src, srcStride}, {srcWidth, srcHeight, srcChannel, dst, dstStride});
}

orxStatus iorxChannelExtractFromNV12_C(const uint8_t* src1, uint32_t srcWidth, uint32_t srcHeight, uint32_t src1Stride,
                                       const uint8_t* src2, uint32_t src2Stride, orxChannelType srcChannel,
                                       uint8_t* dst, uint32_t dstStride) {
  // Y is copied whole from src1. U and V come from the pairs in src2, at offsets 0 and 1, and give
  // half the width and half the height, which is why both must be even.
  return extractFromPseudoPlanar<ByteMover>(kNv12, {src1, src1Stride}, {src2, src2Stride},
                                            {srcWidth, srcHeight, srcChannel, dst, dstStride});
}

orxStatus iorxChannelExtractFromNV21_C(const uint8_t* src1, uint32_t srcWidth, uint32_t srcHeight, uint32_t src1Stride,
                                       const uint8_t* src2, uint32_t src2Stride, orxChannelType srcChannel,
                                       uint8_t* dst, uint32_t dstStride) {
  // The pairs hold V first, so U is read at offset 1 and V at 1 - 1 = 0.
  return extractFromPseudoPlanar<ByteMover>(kNv21, {src1, src1Stride}, {src2, src2Stride},
                                            {srcWidth, srcHeight, srcChannel, dst, dstStride});
}

orxStatus iorxChannelExtractFromUYVY_C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       orxChannelType srcChannel, uint8_t* dst, uint32_t dstStride) {
  // Luma lies at offset 1 of every two bytes. In each group of four, U is at 2 * 1 - 1 - 1 = 0 and
  // V at 2 * 2 - 1 - 1 = 2. Chroma comes out at half the width but full height, so only the width
  // must be even.
  return extractFromPacked<ByteMover>(kUyvy, {src, srcStride}, {srcWidth, srcHeight, srcChannel, dst, dstStride});
}

orxStatus iorxChannelExtractFromYUYV_C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       orxChannelType srcChannel, uint8_t* dst, uint32_t dstStride) {
  // With luma at offset 0, U is at 1 and V at 3 of each group. The separate text differs from the
  // default only in a blank, and the check itself is the same.
  return extractFromPacked<ByteMover>(kYuyv, {src, srcStride}, {srcWidth, srcHeight, srcChannel, dst, dstStride},
                                      kTightPackedConditions);
}

orxStatus iorxChannelExtractFromIYUV(const uint8_t* src1, uint32_t srcWidth, uint32_t srcHeight, uint32_t src1Stride,
                                     const uint8_t* src2, uint32_t src2Stride, const uint8_t* src3, uint32_t src3Stride,
                                     orxChannelType srcChannel, uint8_t* dst, uint32_t dstStride) {
  return extractFromPlanar(2, {src1, src1Stride}, {src2, src2Stride}, {src3, src3Stride},
                           {srcWidth, srcHeight, srcChannel, dst, dstStride});
}

orxStatus iorxChannelExtractFromYUV4(const uint8_t* src1, uint32_t srcWidth, uint32_t srcHeight, uint32_t src1Stride,
                                     const uint8_t* src2, uint32_t src2Stride, const uint8_t* src3, uint32_t src3Stride,
                                     orxChannelType srcChannel, uint8_t* dst, uint32_t dstStride) {
  return extractFromPlanar(1, {src1, src1Stride}, {src2, src2Stride}, {src3, src3Stride},
                           {srcWidth, srcHeight, srcChannel, dst, dstStride});
}

orxStatus orxChannelExtractu8C(const uint8_t* src1, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride1,
                               const uint8_t* src2, uint32_t srcStride2, const uint8_t* src3, uint32_t srcStride3,
                               orxChannelType srcChannel, orxChannelSourceFormat srcFormat, uint8_t* dst,
                               uint32_t dstStride) {
  // The kernels share one argument order in which any further planes and their strides stand
  // between the first stride and the channel, so each case lists only those. Planes that the
  // format does not use are ignored.
  const auto run = [&](const auto& kernel, auto... furtherPlanes) {
    return kernel(src1, srcWidth, srcHeight, srcStride1, furtherPlanes..., srcChannel, dst, dstStride);
  };
  switch (srcFormat) {
    case ORVIX_SRC_RGB888: return run(iorxChannelExtractFromRGB_);
    case ORVIX_SRC_RGBA8888: return run(iorxChannelExtractFromRGBA_);
    case ORVIX_SRC_NV12: return run(iorxChannelExtractFromNV12_, src2, srcStride2);
    case ORVIX_SRC_NV21: return run(iorxChannelExtractFromNV21_, src2, srcStride2);
    case ORVIX_SRC_UYVY: return run(iorxChannelExtractFromUYVY_);
    case ORVIX_SRC_YUYV: return run(iorxChannelExtractFromYUYV_);
    case ORVIX_SRC_IYUV: return run(iorxChannelExtractFromIYUV, src2, srcStride2, src3, srcStride3);
    case ORVIX_SRC_YUV4: return run(iorxChannelExtractFromYUV4, src2, srcStride2, src3, srcStride3);
  }
  // Reached when srcFormat is none of the cases above; dst is then left untouched.
  return ORVIX_BAD_ARGUMENT;
}

}  // namespace orx
