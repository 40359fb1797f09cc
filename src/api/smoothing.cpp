/*
 * Checks the arguments of median, Gaussian and box filters and hands them to a Call bound to one
 * slot; no pixels are touched here. Older entries take packed images and pass the width, or the
 * row size in bytes, as both strides, and their _v2 forms with explicit strides mostly share the
 * same slot. Entries that take an orxBorderType go through filterWithBorder and return a status,
 * and the three 8-bit box filters without one go through boxFilter. Strides are in bytes, and
 * where a zero stride is allowed it must be replaced before the needs and checks read it.
 */
#include "catalogue/smoothing.h"

#include "api/column_rules.h"
#include "api/image_arguments.h"
#include "dispatch/call.h"

using namespace orx;

namespace {

// The status entries of the three 3x3 filters.
template <class Slot>
orxStatus filterWithBorder(const char* entry, const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                           uint8_t* dst, uint32_t dstStride, orxBorderType borderType, uint8_t borderValue) {
  // The name comes in as a parameter because __func__ in this template would name the helper, not
  // the public entry.
  Call<Slot> call(entry);
  call.trace();
  // Tracing has already happened, so refused calls show up in the trace as well. Both images are
  // checked with the same width and height, each with its own stride.
  if (!acceptImage(src, width, height, srcStride) || !acceptImage(dst, width, height, dstStride) ||
      !isBorderType(borderType)) {
    return ORVIX_BAD_ARGUMENT;
  }
  return call(src, width, height, srcStride, dst, dstStride, borderType, borderValue);
}

// The three 8-bit box filters differ in their window and in what the DSP needs.
struct BoxEntry {
  // Name of the public function, taken there with __func__.
  const char* name;
  // Side of the square window in pixels, and so the least width and height accepted.
  uint32_t window;
  // Least width for the DSP. It is larger than the window, so narrower images can be valid and
  // still miss the DSP.
  uint32_t dspMinWidth;
  // Divisor that the width and both strides must share for the DSP. It has to be a power of two,
  // because boxFilter tests all three with a single OR.
  uint32_t dspStep;
  // Text given to ORX_REQUIRE_AS. It spells out the window limits as numbers, so it must be edited
  // together with window.
  const char* conditions;
};

template <class Slot>
void boxFilter(const BoxEntry& entry, const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
               uint8_t* dst, uint32_t dstStride) {
  Call<Slot> call(entry.name);
  // ORing the three values keeps every low bit set in any of them, so one remainder tests them
  // all. With step 8, 24 | 32 | 40 is 56 and passes, while 24 | 32 | 36 is 60 and leaves 4. This
  // fails for other steps: 3 and 6 are multiples of 3, but 3 | 6 is 7.
  call.dspNeeds((width | srcStride | dstStride) % entry.dspStep == 0 && width >= entry.dspMinWidth &&
                height >= entry.window && aligned<4>(src) && aligned<8>(dst));
  call.gpuNeeds(width % 2 == 0);
  call.trace();
  // Zero strides are not replaced here. Since width must reach the window, a stride of 0 is always
  // below it and is refused.
  ORX_REQUIRE_AS(entry.conditions, src && dst && width >= entry.window && height >= entry.window &&
                                       srcStride >= width && dstStride >= width);
  call(src, width, height, srcStride, dst, dstStride);
}

}  // namespace

// ---- Median ----

void orxFilterMedian3x3u8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  Call<slot::FilterMedian3x3u8> call(__func__);
  // The image is packed, so width stands for both strides and needs no separate stride test. The
  // DSP also wants at least 4 rows, though the requirement below accepts a single row.
  call.dspNeeds(width % 8 == 0 && height >= 4 && width * height >= kDspMinPixelsU8 && aligned<8>(src, dst));
  call.gpuNeeds(width % 8 == 0 && aligned<16>(src, dst));
  call.trace();
  ORX_REQUIRE(src && dst && width && height);
  call(src, width, height, width, dst, width);
}

void orxFilterMedian3x3u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             uint8_t* dst, uint32_t dstStride) {
  // A stride of 0 means packed rows. Replacing it first lets the multiple-of-8 test, the size
  // threshold and the final call all see the real distance between rows.
  defaultStride(srcStride, srcWidth);
  defaultStride(dstStride, srcWidth);
  Call<slot::FilterMedian3x3u8> call(__func__);
  // The size threshold counts stride times height, so row padding helps to reach it: at width 100
  // and stride 128, each row counts as 128.
  call.dspNeeds(multipleOf<8>(srcWidth, srcStride, dstStride) && srcHeight >= 4 &&
                srcStride * srcHeight >= kDspMinPixelsU8 && aligned<8>(src, dst));
  call.gpuNeeds(suitsWideLoads(src, srcStride, dst, dstStride, srcWidth));
  call.trace();
  ORX_REQUIRE_AS("src && dst && srcWidth && srcHeight && (srcStride >= srcWidth) && dstStride",
                 src && dst && srcWidth && srcHeight && srcStride >= srcWidth && dstStride >= srcWidth);
  call(src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

orxStatus orxFilterMedian3x3u8_v3(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  uint8_t* dst, uint32_t dstStride, orxBorderType borderType, uint8_t borderValue) {
  return filterWithBorder<slot::FilterMedian3x3u8_v3>(__func__, src, srcWidth, srcHeight, srcStride, dst, dstStride,
                                                      borderType, borderValue);
}

orxStatus orxFilterMedianMxNs16(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                uint32_t M, uint32_t N, int16_t* dst, uint32_t dstStride) {
  Call<slot::FilterMedianMxNs16> call(__func__);
  call.trace();
  const uint64_t row = rowBytes<int16_t>(srcWidth);
  // Strides are not defaulted in this function, so 0 is refused for any real image. The separate
  // srcWidth test matters because a zero width makes row 0, and any stride would then pass.
  if (!src || !dst || !srcWidth || !srcHeight || srcStride < row || dstStride < row) return ORVIX_BAD_ARGUMENT;
  // Both window sides must be odd and at least 3, and they may differ: 3 by 5 is accepted, 1 by 3
  // and 4 by 5 are not. Neither is compared with the image size here.
  if (M < 3 || N < 3 || M % 2 == 0 || N % 2 == 0) return ORVIX_BAD_ARGUMENT;
  return call(src, srcWidth, srcHeight, srcStride, M, N, dst, dstStride);
}

// ---- Gaussian ----

void orxFilterGaussian3x3u8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst, int32_t borderFlag) {
  Call<slot::FilterGaussian3x3u8> call(__func__);
  // Widths 1 to 6 end here with a logged error, before the trace and the requirement. Width 0
  // passes this line and is caught by the requirement below.
  if (width >= 1 && width <= 6) return call.logError();
  // Stated through dspAlwaysNeeds and without a minimum pixel count, unlike the _v2 form, which
  // uses dspNeeds and kDspMinPixelsU8.
  call.dspAlwaysNeeds(width % 4 == 0 && aligned<4>(src, dst));
  call.gpuNeeds(multipleOf<2>(width, height));
  call.trace();
  ORX_REQUIRE(src && dst && width && height);
  call(src, width, height, width, dst, width, borderFlag);
}

void orxFilterGaussian3x3u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                               uint8_t* dst, uint32_t dstStride, int32_t borderFlag) {
  Call<slot::FilterGaussian3x3u8> call(__func__);
  // The range starts at 2 here, so a width of 1 is left to the requirement below, which demands
  // more than 1. The packed form logs that width instead.
  if (srcWidth >= 2 && srcWidth <= 6) return call.logError();
  defaultStride(srcStride, srcWidth);
  defaultStride(dstStride, srcWidth);
  // The strides must be multiples of 4 but the width need not be: a width of 10 with strides of 12
  // fits. Three rows are needed here, one more than the requirement asks for.
  call.dspNeeds(multipleOf<4>(srcStride, dstStride) && srcWidth >= 4 && srcHeight >= 3 &&
                srcWidth * srcHeight >= kDspMinPixelsU8 && aligned<4>(src, dst));
  call.gpuNeeds(multipleOf<2>(srcWidth, srcHeight));
  call.trace();
  ORX_REQUIRE(src && dst && (srcWidth > 1) && (srcHeight > 1) && (srcStride >= srcWidth) && (dstStride >= srcWidth));
  call(src, srcWidth, srcHeight, srcStride, dst, dstStride, borderFlag);
}

orxStatus orxFilterGaussian3x3u8_v3(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                    uint8_t* dst, uint32_t dstStride, orxBorderType borderType, uint8_t borderValue) {
  return filterWithBorder<slot::FilterGaussian3x3u8_v3>(__func__, src, srcWidth, srcHeight, srcStride, dst, dstStride,
                                                        borderType, borderValue);
}

void orxFilterGaussian5x5u8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst, int32_t borderFlag) {
  Call<slot::FilterGaussian5x5u8> call(__func__);
  call.dspAlwaysNeeds(width % 8 == 0 && aligned<16>(src, dst));
  // The GPU condition differs by axis: 12 by 6 fits, while 10 by 6 fails on the width and 12 by 5
  // on the height.
  call.gpuNeeds(width % 4 == 0 && height % 2 == 0);
  call.trace();
  // The image must be at least as large as the 5 by 5 window, so 5 by 5 is the smallest size
  // accepted.
  ORX_REQUIRE(src && dst && width && height && height > 4 && width > 4);
  call(src, width, height, width, dst, width, borderFlag);
}

void orxFilterGaussian5x5u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                               uint8_t* dst, uint32_t dstStride, int32_t borderFlag) {
  defaultStride(srcStride, srcWidth);
  defaultStride(dstStride, srcWidth);
  Call<slot::FilterGaussian5x5u8> call(__func__);
  // The wide-load test is the DSP's condition here, whereas the 3x3 median and 11x11 Gaussian _v2
  // entries use it for the GPU. It reads both strides, so it must come after the defaults.
  call.dspAlwaysNeeds(suitsWideLoads(src, srcStride, dst, dstStride, srcWidth));
  call.gpuNeeds(srcWidth % 4 == 0 && srcHeight % 2 == 0);
  call.trace();
  ORX_REQUIRE_AS(
      "src && dst && srcWidth && srcHeight && (srcStride >= srcWidth) && dstStride && srcHeight > 4 && srcWidth > 4",
      src && dst && srcWidth > 4 && srcHeight > 4 && srcStride >= srcWidth && dstStride >= srcWidth);
  call(src, srcWidth, srcHeight, srcStride, dst, dstStride, borderFlag);
}

void orxFilterGaussian5x5s16(const int16_t* src, uint32_t width, uint32_t height, int16_t* dst, int32_t borderFlag) {
  // Converts the row size in bytes to the 32-bit stride that the call takes for both images.
  // Passing width itself would be wrong for 2-byte pixels: 100 pixels need a stride of 200.
  const uint32_t stride = packedStride(rowBytes<int16_t>(width));
  Call<slot::FilterGaussian5x5s16> call(__func__);
  call.dspNeeds(width % 8 == 0 && width * height >= kDspMinPixelsU8 && aligned<8>(src) && aligned<4>(dst));
  call.gpuNeeds(aligned<16>(src, dst));
  call.trace();
  // stride is tested in place of width, so a zero from packedStride also stops the call.
  ORX_REQUIRE_AS("src && dst && width && height && height > 1", src && dst && stride && height > 1);
  call(src, width, height, stride, dst, stride, borderFlag);
}

void orxFilterGaussian5x5s16_v2(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                int16_t* dst, uint32_t dstStride, int32_t borderFlag) {
  // Kept in 64 bits for the comparison below. A width of 2^31 needs 2^32 bytes, which would become
  // 0 in 32 bits and let any stride pass.
  const uint64_t row = rowBytes<int16_t>(srcWidth);
  defaultStride(srcStride, row);
  defaultStride(dstStride, row);
  Call<slot::FilterGaussian5x5s16> call(__func__);
  // The rule is looser for the destination: its stride and address need multiples of 4, the
  // source's multiples of 8. The pixel threshold uses the width, so padding does not count.
  call.dspNeeds(multipleOf<8>(srcWidth, srcStride) && dstStride % 4 == 0 && srcWidth * srcHeight >= kDspMinPixelsU8 &&
                aligned<8>(src) && aligned<4>(dst));
  call.gpuNeeds(multipleOf<8>(srcStride, dstStride) && aligned<16>(src, dst));
  call.trace();
  // Only the height has a lower limit above 1 row. Any nonzero width is accepted, unlike the
  // int32_t entries, which demand more than 4 both ways.
  ORX_REQUIRE_AS(
      "src && dst && srcWidth && srcHeight && (srcStride >= srcWidth*sizeof(int16_t)) && "
      "(dstStride >= srcWidth*sizeof(int16_t)) && srcHeight > 1",
      src && dst && srcWidth && srcHeight > 1 && srcStride >= row && dstStride >= row);
  call(src, srcWidth, srcHeight, srcStride, dst, dstStride, borderFlag);
}

void orxFilterGaussian5x5s32(const int32_t* src, uint32_t width, uint32_t height, int32_t* dst, int32_t borderFlag) {
  const uint32_t stride = packedStride(rowBytes<int32_t>(width));
  Call<slot::FilterGaussian5x5s32> call(__func__);
  call.dspNeeds(width % 8 == 0 && width * height >= kDspMinPixelsU8 && aligned<8>(src, dst));
  call.gpuNeeds(width % 8 == 0 && aligned<16>(src, dst));
  call.trace();
  // As in the int16_t form, stride is tested so that a zero from packedStride is refused. The
  // width > 4 test cannot replace it, because it looks at pixels and not at the byte count.
  ORX_REQUIRE_AS("src && dst && width && height && width > 4 && height > 4",
                 src && dst && stride && width > 4 && height > 4);
  call(src, width, height, stride, dst, stride, borderFlag);
}

void orxFilterGaussian5x5s32_v2(const int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                int32_t* dst, uint32_t dstStride, int32_t borderFlag) {
  const uint64_t row = rowBytes<int32_t>(srcWidth);
  // Zero strides become the packed size of 4 bytes per pixel, so a width of 10 gives 40. That
  // value is what the multiple-of-8 tests below then see.
  defaultStride(srcStride, row);
  defaultStride(dstStride, row);
  Call<slot::FilterGaussian5x5s32> call(__func__);
  call.dspNeeds(multipleOf<8>(srcWidth, srcStride, dstStride) && srcWidth * srcHeight >= kDspMinPixelsU8 &&
                aligned<8>(src, dst));
  // The GPU condition leaves the width free and looks only at strides and addresses. A width of 10
  // with strides of 48 suits it, while the DSP condition refuses that width.
  call.gpuNeeds(multipleOf<8>(srcStride, dstStride) && aligned<16>(src, dst));
  call.trace();
  ORX_REQUIRE_AS(
      "src && dst && srcWidth && srcHeight && (srcStride >= srcWidth*sizeof(int32_t)) && "
      "(dstStride >= srcWidth*sizeof(int32_t)) && srcWidth > 4 && srcHeight > 4",
      src && dst && srcWidth > 4 && srcHeight > 4 && srcStride >= row && dstStride >= row);
  call(src, srcWidth, srcHeight, srcStride, dst, dstStride, borderFlag);
}

void orxFilterGaussian11x11u8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst, int32_t borderFlag) {
  Call<slot::FilterGaussian11x11u8> call(__func__);
  // The height test repeats the limit of the requirement below because the needs are evaluated
  // first and may see shorter images.
  call.dspNeeds(width % 4 == 0 && height >= 11 && width * height >= kDspMinPixelsU8 && aligned<4>(src, dst));
  call.gpuNeeds(width % 8 == 0 && aligned<16>(src, dst));
  call.trace();
  ORX_REQUIRE(src && dst && width && height && height > 10 && width > 10);
  call(src, width, height, width, dst, width, borderFlag);
}

void orxFilterGaussian11x11u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 uint8_t* dst, uint32_t dstStride, int32_t borderFlag) {
  defaultStride(srcStride, srcWidth);
  defaultStride(dstStride, srcWidth);
  Call<slot::FilterGaussian11x11u8> call(__func__);
  // The threshold counts stride times height here, as in the median _v2 entry, whereas the 5x5 _v2
  // entries for int16_t and int32_t count width times height.
  call.dspNeeds(multipleOf<4>(srcWidth, srcStride, dstStride) && srcHeight >= 11 &&
                srcStride * srcHeight >= kDspMinPixelsU8 && aligned<4>(src, dst));
  call.gpuNeeds(suitsWideLoads(src, srcStride, dst, dstStride, srcWidth));
  call.trace();
  ORX_REQUIRE_AS(
      "src && dst && srcWidth && srcHeight && (srcStride >= srcWidth) && dstStride && srcHeight > 10 && srcWidth > 10",
      src && dst && srcWidth > 10 && srcHeight > 10 && srcStride >= srcWidth && dstStride >= srcWidth);
  call(src, srcWidth, srcHeight, srcStride, dst, dstStride, borderFlag);
}

// ---- Box ----

void orxBoxFilter3x3u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                       uint32_t dstStride) {
  constexpr const char* kConditions =
      "src && dst && srcWidth && srcHeight && srcStride && dstStride && ( srcStride >=srcWidth ) && srcWidth > 2 && "
      "srcHeight > 2";
  // A window of 3 matches the "> 2" limits in the text above. For the DSP a width of 16 is a
  // multiple of 8 but stays below 24, so it is refused there and still valid for the call.
  const BoxEntry entry{.name = __func__, .window = 3, .dspMinWidth = 24, .dspStep = 8, .conditions = kConditions};
  boxFilter<slot::BoxFilter3x3u8>(entry, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

orxStatus orxBoxFilter3x3u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                               uint8_t* dst, uint32_t dstStride, orxBorderType borderType, uint8_t borderValue) {
  // Takes a border type and reports refused arguments through its status, where the form without a
  // border is void and goes through ORX_REQUIRE_AS.
  return filterWithBorder<slot::BoxFilter3x3u8_v2>(__func__, src, srcWidth, srcHeight, srcStride, dst, dstStride,
                                                   borderType, borderValue);
}

void orxBoxFilter5x5u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                       uint32_t dstStride) {
  constexpr const char* kConditions =
      "src && dst && srcWidth && srcHeight && srcStride && dstStride && (srcStride >=srcWidth) && srcWidth > 4 && "
      "srcHeight > 4";
  // Step 4 admits widths such as 12 and 20 to the DSP, if both strides are also multiples of 4.
  // Widths 5 to 11 are valid but too narrow for it.
  const BoxEntry entry{.name = __func__, .window = 5, .dspMinWidth = 12, .dspStep = 4, .conditions = kConditions};
  boxFilter<slot::BoxFilter5x5u8>(entry, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxBoxFilter11x11u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                         uint32_t dstStride) {
  constexpr const char* kConditions =
      "src && dst && srcWidth && srcHeight && srcStride && dstStride && ( srcStride >=srcWidth) && srcWidth > 10 && "
      "srcHeight > 10";
  // A width of 12 covers the window of 11 and divides by 4, yet misses the DSP minimum of 16.
  const BoxEntry entry{.name = __func__, .window = 11, .dspMinWidth = 16, .dspStep = 4, .conditions = kConditions};
  boxFilter<slot::BoxFilter11x11u8>(entry, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxBoxFilterNxNf32(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint32_t N,
                        float* dst, uint32_t dstStride) {
  const uint64_t row = rowBytes<float>(srcWidth);
  defaultStride(srcStride, row);
  defaultStride(dstStride, row);
  Call<slot::BoxFilterNxNf32> call(__func__);
  // Uses the kDspMinPixels32 threshold, not the 8-bit one. Of the two images, only the source's
  // stride and alignment are examined.
  call.dspNeeds(srcStride % 8 == 0 && srcWidth * srcHeight >= kDspMinPixels32 && aligned<8>(src));
  call.trace();
  // Filtering in place needs equal strides. With strides of 400 and 416 on one buffer, row 2 would
  // be read at byte 800 but written at 832, over other source data. N may be even, unlike the
  // median's window sides, and the limits of more than 4 on width and height do not depend on it.
  ORX_REQUIRE_AS(
      "src && dst && srcWidth && srcHeight && (N > 1) && ((src == dst && srcStride == dstStride) || (src != dst)) && "
      "(srcStride >=srcWidth*4) && (dstStride >=srcWidth*4) && srcWidth > 4 && srcHeight > 4",
      src && dst && srcWidth > 4 && srcHeight > 4 && N > 1 && (src != dst || srcStride == dstStride) &&
          srcStride >= row && dstStride >= row);
  call(src, srcWidth, srcHeight, srcStride, N, dst, dstStride);
}
