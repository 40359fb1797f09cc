// Combining, splitting, swapping and up-sampling channels.
#include <algorithm>

#include "api/colour/conversion.h"
#include "catalogue/colour.h"

using namespace orx;
using namespace orx::colour;

namespace {

// Whether the planes can be combined into `dst`, once the strides have their defaults.
bool canCombine(std::initializer_list<Source> planes, uint32_t width, uint32_t height, Destination dst) {
  // The strides must have their defaults by now: with a width above 0, a stride of 0 fails this
  // test.
  const auto valid = [=](Source plane) { return plane.data && plane.stride >= width; };
  // The number of planes is also the number of bytes per output pixel, so three planes 100 wide
  // need a dst stride of at least 300. The width and height are tested because an empty image
  // would satisfy the stride comparisons.
  return width && height && std::ranges::all_of(planes, valid) && dst.data &&
         dst.stride >= rowBytes<uint8_t>(width, planes.size());
}

// A source sample or pair has kSrcBytes, and becomes kDstBytes of each output row.
template <class Slot, int kSrcBytes, int kDstBytes>
void upsample(const char* entry, const char* conditions, const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
              uint32_t srcStride, uint8_t* dst, uint32_t dstStride) {
  // The width counts source samples or pairs, not bytes. With 2 and 4 bytes, 100 pairs are read
  // from 200 bytes and written to 400. Both lengths are kept in 64 bits for the comparison with
  // the 32-bit strides.
  const uint64_t srcRow = rowBytes<uint8_t>(srcWidth, kSrcBytes), dstRow = rowBytes<uint8_t>(srcWidth, kDstBytes);
  // The defaults come before acceleratorNeeds and the check, as both read the strides.
  defaultStride(srcStride, srcRow);
  defaultStride(dstStride, dstRow);
  Call<Slot> call(entry);
  call.acceleratorNeeds(aligned<16>(src, dst) && multipleOf<8>(srcStride, dstStride));
  call.trace();
  // Only the row lengths are checked. The size of dst is not known here, so the caller must
  // provide as many output rows as the kernel writes.
  ORX_REQUIRE_AS(conditions, src && dst && srcWidth && srcHeight && srcStride >= srcRow && dstStride >= dstRow);
  call(src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

}  // namespace

// ---- Combining and splitting ----

orxStatus orxChannelCombine2Planesu8(const uint8_t* src1, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride1,
                                     const uint8_t* src2, uint32_t srcStride2, uint8_t* dst, uint32_t dstStride) {
  // The list holds pointers because a list of the values would hold copies, and the defaults would
  // never reach the parameters.
  for (uint32_t* stride : {&srcStride1, &srcStride2}) defaultStride(*stride, srcWidth);
  // Two planes give two bytes per pixel, the same factor canCombine takes from the length of its
  // list.
  defaultStride(dstStride, rowBytes<uint8_t>(srcWidth, 2));
  Call<slot::ChannelCombine2Planesu8> call(__func__);
  call.trace();
  // Each plane is paired with its own stride; exchanging two strides would still compile and would
  // check the wrong rows.
  if (!canCombine({{src1, srcStride1}, {src2, srcStride2}}, srcWidth, srcHeight, {dst, dstStride})) {
    return ORVIX_BAD_ARGUMENT;
  }
  return call(src1, srcWidth, srcHeight, srcStride1, src2, srcStride2, dst, dstStride);
}

orxStatus orxChannelCombine3Planesu8(const uint8_t* src1, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride1,
                                     const uint8_t* src2, uint32_t srcStride2, const uint8_t* src3, uint32_t srcStride3,
                                     uint8_t* dst, uint32_t dstStride) {
  // A plane added to the call must be added to this list, to the factor on the next line and to
  // the list for canCombine, or its default, the output row and the check no longer agree.
  for (uint32_t* stride : {&srcStride1, &srcStride2, &srcStride3}) defaultStride(*stride, srcWidth);
  defaultStride(dstStride, rowBytes<uint8_t>(srcWidth, 3));
  Call<slot::ChannelCombine3Planesu8> call(__func__);
  call.trace();
  // Three planes in the list make canCombine ask for srcWidth * 3 bytes per output row.
  if (!canCombine({{src1, srcStride1}, {src2, srcStride2}, {src3, srcStride3}}, srcWidth, srcHeight,
                  {dst, dstStride})) {
    return ORVIX_BAD_ARGUMENT;
  }
  return call(src1, srcWidth, srcHeight, srcStride1, src2, srcStride2, src3, srcStride3, dst, dstStride);
}

orxStatus orxChannelCombine4Planesu8(const uint8_t* src1, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride1,
                                     const uint8_t* src2, uint32_t srcStride2, const uint8_t* src3, uint32_t srcStride3,
                                     const uint8_t* src4, uint32_t srcStride4, uint8_t* dst, uint32_t dstStride) {
  for (uint32_t* stride : {&srcStride1, &srcStride2, &srcStride3, &srcStride4}) defaultStride(*stride, srcWidth);
  defaultStride(dstStride, rowBytes<uint8_t>(srcWidth, 4));
  Call<slot::ChannelCombine4Planesu8> call(__func__);
  call.trace();
  // With four planes the output row is srcWidth * 4 bytes, so a width of 640 needs a dstStride of
  // 2560.
  if (!canCombine({{src1, srcStride1}, {src2, srcStride2}, {src3, srcStride3}, {src4, srcStride4}}, srcWidth, srcHeight,
                  {dst, dstStride})) {
    return ORVIX_BAD_ARGUMENT;
  }
  return call(src1, srcWidth, srcHeight, srcStride1, src2, srcStride2, src3, srcStride3, src4, srcStride4, dst,
              dstStride);
}

void orxInterleaveu8(const uint8_t* src0, const uint8_t* src1, uint32_t imageWidth, uint32_t imageHeight,
                     uint32_t src0Stride, uint32_t src1Stride, uint8_t* dst, uint32_t dstStride) {
  // All three strides are settled first, because acceleratorNeeds tests them for multiples of 8
  // and canCombine compares them with the rows.
  defaultStride(src0Stride, imageWidth);
  defaultStride(src1Stride, imageWidth);
  defaultStride(dstStride, rowBytes<uint8_t>(imageWidth, 2));
  Call<slot::Interleaveu8> call(__func__);
  call.acceleratorNeeds(aligned<16>(src0, src1, dst) && multipleOf<8>(src0Stride, src1Stride, dstStride));
  call.trace();
  // The rule is that of orxChannelCombine2Planesu8, but a failure goes to an assertion, as there
  // is no status to return. The text spells out what canCombine tests and has to be kept in step
  // with it by hand.
  ORX_REQUIRE_AS(
      "src0 && src1 && dst && imageWidth && imageHeight && (src0Stride >= imageWidth) && "
      "(src1Stride >= imageWidth) && (dstStride >= imageWidth*2)",
      canCombine({{src0, src0Stride}, {src1, src1Stride}}, imageWidth, imageHeight, {dst, dstStride}));
  // Both planes come before the size and the strides here, unlike in the combining entries, where
  // each plane is followed by its stride.
  call(src0, src1, imageWidth, imageHeight, src0Stride, src1Stride, dst, dstStride);
}

void orxDeinterleaveu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst0,
                       uint32_t dst0Stride, uint8_t* dst1, uint32_t dst1Stride) {
  // No defaults are filled in: a stride of 0 goes on to the kernel as 0 and stands there for
  // packed rows.
  Call<slot::Deinterleaveu8> call(__func__);
  call.acceleratorNeeds(aligned<16>(src, dst0, dst1) && multipleOf<8>(srcStride, dst0Stride, dst1Stride));
  call.trace();
  // For a srcWidth of 640, srcStride may be 0 or at least 1280, and each output stride 0 or at
  // least 640. A stride of 0 is accepted only if the packed row fits 32 bits.
  ORX_REQUIRE_AS(
      "src && dst0 && dst1 && srcWidth && srcHeight && (srcStride == 0 || srcStride >= srcWidth*2) && "
      "(dst0Stride == 0 || dst0Stride >= srcWidth) && (dst1Stride == 0 || dst1Stride >= srcWidth)",
      src && dst0 && dst1 && srcWidth && srcHeight && holdsOrIsPacked(srcStride, rowBytes<uint8_t>(srcWidth, 2)) &&
          holdsOrIsPacked(dst0Stride, srcWidth) && holdsOrIsPacked(dst1Stride, srcWidth));
  call(src, srcWidth, srcHeight, srcStride, dst0, dst0Stride, dst1, dst1Stride);
}

// What depends on the format is checked by its kernel.
orxStatus orxChannelExtractu8(const uint8_t* src1, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride1,
                              const uint8_t* src2, uint32_t srcStride2, const uint8_t* src3, uint32_t srcStride3,
                              orxChannelType srcChannel, orxChannelSourceFormat srcFormat, uint8_t* dst,
                              uint32_t dstStride) {
  Call<slot::ChannelExtractu8> call(__func__);
  call.trace();
  // The range tests rely on the order of the enumerators: a format or channel added outside the
  // two ends is refused until the bounds are moved. src2 and src3 are not tested, nor are the
  // strides, which go on without defaults.
  if (!src1 || !dst || !srcWidth || !srcHeight || srcFormat < ORVIX_SRC_RGB888 || srcFormat > ORVIX_SRC_YUV4 ||
      srcChannel < ORVIX_CHANNEL_0 || srcChannel > ORVIX_CHANNEL_V) {
    return ORVIX_BAD_ARGUMENT;
  }
  return call(src1, srcWidth, srcHeight, srcStride1, src2, srcStride2, src3, srcStride3, srcChannel, srcFormat, dst,
              dstStride);
}

void orxColorCbCrSwapu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                        uint32_t dstStride) {
  // Each unit of srcWidth is a pair of two bytes, so a width of 100 makes a row of 200 bytes in
  // both images.
  const uint64_t row = rowBytes<uint8_t>(srcWidth, 2);
  defaultStride(srcStride, row);
  defaultStride(dstStride, row);
  Call<slot::ColorCbCrSwapu8> call(__func__);
  // The DSP asks for more than the GPU: a minimum size, at least 9 columns and 40 rows. The mask
  // looks at a single bit of the width, so 16 to 19 pass and 20 to 23 do not.
  call.dspNeeds(srcWidth * srcHeight >= kDspMinPixelsU8 && srcWidth >= 9 && (srcWidth & 4) == 0 && srcHeight >= 40 &&
                multipleOf<8>(srcStride, dstStride) && aligned<8>(src, dst));
  // No minimum size is set for the GPU, but its buffers need 16-byte alignment where the DSP is
  // content with 8.
  call.gpuNeeds(multipleOf<8>(srcStride, dstStride) && aligned<16>(src, dst));
  call.trace();
  ORX_REQUIRE_AS("src && dst && (srcStride >= srcWidth*2) && (dstStride >= srcWidth*2)",
                 src && dst && srcStride >= row && dstStride >= row);
  call(src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

// ---- Up-sampling ----

void orxUpsampleVerticalu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstStride) {
  // The row keeps its length, since this direction adds rows and not columns.
  upsample<slot::UpsampleVerticalu8, 1, 1>(
      __func__, "src && srcWidth && srcHeight && dst && (srcStride >= srcWidth) && (dstStride >=srcWidth)", src,
      srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxUpsampleHorizontalu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             uint8_t* dst, uint32_t dstStride) {
  // Each source byte becomes two in the output row, so a width of 100 needs a dstStride of 200.
  upsample<slot::UpsampleHorizontalu8, 1, 2>(
      __func__, "src && srcWidth && srcHeight && dst && (srcStride >= srcWidth) && (dstStride >= (2 * srcWidth))", src,
      srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxUpsample2Du8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                     uint32_t dstStride) {
  // The row lengths equal those of the horizontal entry; growth in height does not show in a
  // stride.
  upsample<slot::Upsample2Du8, 1, 2>(
      __func__, "src && srcWidth && srcHeight && dst && (srcStride >= srcWidth) && (dstStride >=(2 * srcWidth))", src,
      srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxUpsampleVerticalInterleavedu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                      uint8_t* dst, uint32_t dstStride) {
  // The width counts pairs of two bytes, which is why both rows are srcWidth * 2.
  upsample<slot::UpsampleVerticalInterleavedu8, 2, 2>(
      __func__, "src && srcWidth && srcHeight && dst && (srcStride >= srcWidth * 2) && (dstStride >=srcWidth * 2)", src,
      srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxUpsampleHorizontalInterleavedu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        uint8_t* dst, uint32_t dstStride) {
  // One pair of 2 bytes becomes two pairs, or 4 bytes, in the output row.
  upsample<slot::UpsampleHorizontalInterleavedu8, 2, 4>(
      __func__, "src && srcWidth && srcHeight && dst && (srcStride >= srcWidth * 2) && (dstStride >= srcWidth * 4)",
      src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxUpsample2DInterleavedu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                uint8_t* dst, uint32_t dstStride) {
  // The same byte counts as for the horizontal pairs; what differs is the slot and so the kernel.
  upsample<slot::Upsample2DInterleavedu8, 2, 4>(
      __func__, "src && srcWidth && srcHeight && dst && (srcStride >= srcWidth * 2) && (dstStride >= srcWidth * 4)",
      src, srcWidth, srcHeight, srcStride, dst, dstStride);
}
