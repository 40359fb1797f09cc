/*
 * Validates the calls of the correlation and convolution filters and passes them to their
 * implementation slots. Most entries are thin: they pick a slot and, where the kernel size is
 * fixed, a tap count, and leave the rest to a shared template. Strides have to be filled in before
 * the column rules and the checks read them. Void entries check through the ORX_REQUIRE macros,
 * while the others return ORVIX_BAD_ARGUMENT.
 */
#include "catalogue/correlation.h"

#include "dispatch/call.h"

using namespace orx;

namespace {

// Narrower images end the separable 16-bit entries with a logged error, before any column rule or
// trace.
constexpr uint32_t kMinSeparableWidth = 8;
constexpr uint32_t kMaxHorizontalTaps = 32;

// Serves the entries without stride parameters. Source and destination share one packed stride
// worked out from w, so the slot gets the same argument list as from stridedSeparable. kTaps only
// feeds the DSP rule; the slot itself is chosen by the type.
template <class Slot, uint32_t kTaps>
void packedSeparable(const char* entry, const int16_t* knl, const int16_t* src, uint32_t w, uint32_t h, int16_t* tmp,
                     int16_t* dst) {
  Call<Slot> call(entry);
  if (w < kMinSeparableWidth) return call.logError();
  // With 16-bit pixels, w % 4 == 0 makes the packed stride a multiple of 8 bytes, which
  // stridedSeparable asks of srcStride: w of 12 gives 24, w of 10 gives 20 and fails. The image
  // must also be at least as large as the kernel in both directions.
  call.dspNeeds(w * h >= kDspMinPixels16 && w % 4 == 0 && w >= kTaps && h >= kTaps);
  call.gpuNeeds(aligned<16>(knl, src, tmp, dst) && w % 8 == 0);
  call.trace();
  // packedStride yields 0 for a row too long for 32 bits, such as w of 2147483648 with 4294967296
  // bytes. That is why the check below tests stride where its text names w; w itself is at least 8
  // by now.
  const uint32_t stride = packedStride(rowBytes<int16_t>(w));
  ORX_REQUIRE_AS("knl && src && tmp && dst && w && h", knl && src && tmp && dst && stride && h);
  call(knl, src, w, h, stride, tmp, dst, stride);
}

// Serves the _v2 entries, which use the same slots as the packed ones. The strides are taken by
// value, so the defaults put in here reach the rules, the check and the slot but not the caller.
template <class Slot, uint32_t kTaps>
void stridedSeparable(const char* entry, const int16_t* kernel, const int16_t* srcImg, uint32_t w, uint32_t h,
                      uint32_t srcStride, int16_t* tmpImg, int16_t* dstImg, uint32_t dstStride) {
  const uint64_t row = rowBytes<int16_t>(w);
  defaultStride(srcStride, row);
  defaultStride(dstStride, row);
  Call<Slot> call(entry);
  if (w < kMinSeparableWidth) return call.logError();
  // The source stride is tested in place of the width: w of 10 with a stride of 24 passes this
  // part, though the packed form refuses that width. dstStride takes no part in either column
  // rule, only in the row check.
  call.dspNeeds(w * h >= kDspMinPixels16 && w >= kTaps && h >= kTaps && srcStride % 8 == 0);
  call.gpuNeeds(aligned<16>(kernel, srcImg, tmpImg, dstImg) && srcStride % 8 == 0);
  call.trace();
  // The tested condition leaves out w because widths under 8 have already returned. Comparing with
  // the 64-bit row refuses a width whose row does not fit a 32-bit stride.
  ORX_REQUIRE_AS(
      "kernel && srcImg && tmpImg && dstImg && w && h && (srcStride >= w*sizeof(int16_t)) && "
      "(dstStride >= w*sizeof(int16_t))",
      kernel && srcImg && tmpImg && dstImg && h && srcStride >= row && dstStride >= row);
  call(kernel, srcImg, w, h, srcStride, tmpImg, dstImg, dstStride);
}

// Puts in the default strides of a filter from an 8-bit image to one of the same size, and checks both images.
template <class Out>
bool acceptImages(const uint8_t* src, uint32_t width, uint32_t height, uint32_t& srcStride, const Out* dst,
                  uint32_t& dstStride) {
  // Both strides are references, so the caller goes on with the filled-in values and passes those
  // to the slot. With Out as int16_t and width 100, a dstStride of 0 becomes 200, and 199 is
  // refused.
  defaultStride(srcStride, width);
  defaultStride(dstStride, rowBytes<Out>(width));
  // A zero width needs its own test, since any stride covers a row of 0 bytes.
  return src && dst && width && height && srcStride >= width && dstStride >= rowBytes<Out>(width);
}

// The float form has no shift.
template <class Slot, class Tap, class Out, class... Shift>
orxStatus correlateSquare(const char* entry, const Tap* kernel, uint32_t N, const uint8_t* src, uint32_t srcWidth,
                          uint32_t srcHeight, uint32_t srcStride, Out* dst, uint32_t dstStride, Shift... shift) {
  Call<Slot> call(entry);
  call.trace();
  if (!acceptImages(src, srcWidth, srcHeight, srcStride, dst, dstStride)) return ORVIX_BAD_ARGUMENT;
  // The kernel must be strictly smaller than the image in both directions: N of 5 needs at least 6
  // by 6 pixels. Even sizes pass, as parity is not tested here.
  if (!kernel || !N || N >= srcWidth || N >= srcHeight) return ORVIX_BAD_ARGUMENT;
  // An empty pack drops out of the argument list, so the slot gets N followed by src; with a shift
  // it gets N, shift, src.
  return call(kernel, N, shift..., src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

// Unlike correlateSquare, this takes M and N apart, asks only that they are nonzero, and lets a
// kernel larger than the image through, with the border type and value passed on to the slot. Out
// is deduced from dst and sets the smallest dstStride.
template <class Slot, class Out>
orxStatus convolvePadded(const char* entry, const int16_t* kernel, uint32_t M, uint32_t N, int8_t shift,
                         const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, Out* dst,
                         uint32_t dstStride, orxBorderType borderType, uint8_t borderValue) {
  Call<Slot> call(entry);
  call.trace();
  if (!acceptImages(src, srcWidth, srcHeight, srcStride, dst, dstStride) || !kernel || !M || !N)
    return ORVIX_BAD_ARGUMENT;
  return call(kernel, M, N, shift, src, srcWidth, srcHeight, srcStride, dst, dstStride, borderType, borderValue);
}

}  // namespace

// ---- Separable correlation of 16-bit images ----

void orxFilterCorrSep9x9s16(const int16_t* knl, const int16_t* src, uint32_t w, uint32_t h, int16_t* tmp,
                            int16_t* dst) {
  // This and the _v2 entry below reach the same slot. __func__ is taken here because inside the
  // template it would name the template function rather than the entry.
  packedSeparable<slot::FilterCorrSep9x9s16, 9>(__func__, knl, src, w, h, tmp, dst);
}

void orxFilterCorrSep9x9s16_v2(const int16_t* kernel, const int16_t* srcImg, uint32_t w, uint32_t h, uint32_t srcStride,
                               int16_t* tmpImg, int16_t* dstImg, uint32_t dstStride) {
  stridedSeparable<slot::FilterCorrSep9x9s16, 9>(__func__, kernel, srcImg, w, h, srcStride, tmpImg, dstImg, dstStride);
}

void orxFilterCorrSep11x11s16(const int16_t* knl, const int16_t* src, uint32_t w, uint32_t h, int16_t* tmp,
                              int16_t* dst) {
  packedSeparable<slot::FilterCorrSep11x11s16, 11>(__func__, knl, src, w, h, tmp, dst);
}

void orxFilterCorrSep11x11s16_v2(const int16_t* kernel, const int16_t* srcImg, uint32_t w, uint32_t h,
                                 uint32_t srcStride, int16_t* tmpImg, int16_t* dstImg, uint32_t dstStride) {
  stridedSeparable<slot::FilterCorrSep11x11s16, 11>(__func__, kernel, srcImg, w, h, srcStride, tmpImg, dstImg,
                                                    dstStride);
}

void orxFilterCorrSep13x13s16(const int16_t* knl, const int16_t* src, uint32_t w, uint32_t h, int16_t* tmp,
                              int16_t* dst) {
  packedSeparable<slot::FilterCorrSep13x13s16, 13>(__func__, knl, src, w, h, tmp, dst);
}

void orxFilterCorrSep13x13s16_v2(const int16_t* kernel, const int16_t* srcImg, uint32_t w, uint32_t h,
                                 uint32_t srcStride, int16_t* tmpImg, int16_t* dstImg, uint32_t dstStride) {
  stridedSeparable<slot::FilterCorrSep13x13s16, 13>(__func__, kernel, srcImg, w, h, srcStride, tmpImg, dstImg,
                                                    dstStride);
}

void orxFilterCorrSep15x15s16(const int16_t* knl, const int16_t* src, uint32_t w, uint32_t h, int16_t* tmp,
                              int16_t* dst) {
  packedSeparable<slot::FilterCorrSep15x15s16, 15>(__func__, knl, src, w, h, tmp, dst);
}

void orxFilterCorrSep15x15s16_v2(const int16_t* kernel, const int16_t* srcImg, uint32_t w, uint32_t h,
                                 uint32_t srcStride, int16_t* tmpImg, int16_t* dstImg, uint32_t dstStride) {
  stridedSeparable<slot::FilterCorrSep15x15s16, 15>(__func__, kernel, srcImg, w, h, srcStride, tmpImg, dstImg,
                                                    dstStride);
}

void orxFilterCorrSep17x17s16(const int16_t* knl, const int16_t* src, uint32_t w, uint32_t h, int16_t* tmp,
                              int16_t* dst) {
  packedSeparable<slot::FilterCorrSep17x17s16, 17>(__func__, knl, src, w, h, tmp, dst);
}

// The tap count given to the template has to match the slot, since it sets the smallest image the
// DSP rule accepts, here 17 by 17.
void orxFilterCorrSep17x17s16_v2(const int16_t* kernel, const int16_t* srcImg, uint32_t w, uint32_t h,
                                 uint32_t srcStride, int16_t* tmpImg, int16_t* dstImg, uint32_t dstStride) {
  stridedSeparable<slot::FilterCorrSep17x17s16, 17>(__func__, kernel, srcImg, w, h, srcStride, tmpImg, dstImg,
                                                    dstStride);
}

// The tap count is a run-time argument here, so the DSP rule tests it beside the image. Sizes
// outside that rule, such as 5 or 8, still pass the argument check, which only asks for a nonzero
// knlSize.
void orxFilterCorrSepNxNs16(const int16_t* kernel, uint32_t knlSize, const int16_t* srcImg, uint32_t w, uint32_t h,
                            uint32_t srcStride, int16_t* tmpImg, int16_t* dstImg, uint32_t dstStride) {
  const uint64_t row = rowBytes<int16_t>(w);
  defaultStride(srcStride, row);
  defaultStride(dstStride, row);
  Call<slot::FilterCorrSepNxNs16> call(__func__);
  if (w < kMinSeparableWidth) return call.logError();
  // As int32_t, a knlSize above INT32_MAX turns negative and fails taps >= 7.
  const auto taps = static_cast<int32_t>(knlSize);
  call.dspNeeds(taps >= 7 && taps % 2 == 1 && taps <= static_cast<int32_t>(w) && taps <= static_cast<int32_t>(h) &&
                w * h >= kDspMinPixels16 && srcStride % 8 == 0);
  call.gpuNeeds(aligned<16>(kernel, srcImg, tmpImg, dstImg));
  call.trace();
  ORX_REQUIRE_AS(
      "kernel && knlSize && srcImg && tmpImg && dstImg && w && h && (srcStride >= w*sizeof(int16_t)) && "
      "(dstStride >= w*sizeof(int16_t))",
      kernel && knlSize && srcImg && tmpImg && dstImg && h && srcStride >= row && dstStride >= row);
  call(kernel, knlSize, srcImg, w, h, srcStride, tmpImg, dstImg, dstStride);
}

// ---- Correlation of 8-bit images ----

void orxFilterCorr3x3s8(const int8_t* kernel, const uint8_t* src, uint32_t w, uint32_t h, uint8_t* dst) {
  Call<slot::FilterCorr3x3s8> call(__func__);
  // With packed rows w doubles as the stride, so w % 4 == 0 covers what the _v2 entry asks of
  // srcStride; there the width only has to be even.
  call.dspNeeds(aligned<4>(src) && w >= 4 && w % 4 == 0 && w * h >= kDspMinPixelsU8);
  call.gpuNeeds(aligned<16>(src, dst) && multipleOf<2>(w, h));
  call.trace();
  ORX_REQUIRE(kernel && src && dst && w && h);
  call(kernel, src, w, h, w, dst, w);
}

void orxFilterCorr3x3s8_v2(const int8_t* kernel, const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                           uint32_t srcStride, uint8_t* dst, uint32_t dstStride) {
  defaultStride(srcStride, srcWidth);
  defaultStride(dstStride, srcWidth);
  Call<slot::FilterCorr3x3s8> call(__func__);
  call.dspNeeds(aligned<4>(src) && srcStride % 4 == 0 && srcWidth >= 4 && srcWidth % 2 == 0 &&
                srcWidth * srcHeight >= kDspMinPixelsU8);
  call.gpuNeeds(aligned<16>(src, dst) && srcStride >= srcWidth && dstStride >= srcWidth &&
                multipleOf<8>(srcStride, dstStride));
  call.trace();
  ORX_REQUIRE(kernel && src && dst && srcWidth && srcHeight && (srcStride >= srcWidth) && (dstStride >= srcWidth));
  call(kernel, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

orxStatus orxFilterCorrNxNu8(const int8_t* kernel, uint32_t N, int8_t shift, const uint8_t* src, uint32_t srcWidth,
                             uint32_t srcHeight, uint32_t srcStride, uint8_t* dst, uint32_t dstStride) {
  // Tap and Out are deduced from kernel and dst. The shift goes last here to form the pack, though
  // the slot takes it after N.
  return correlateSquare<slot::FilterCorrNxNu8>(__func__, kernel, N, src, srcWidth, srcHeight, srcStride, dst,
                                                dstStride, shift);
}

orxStatus orxFilterCorrNxNu8s16(const int8_t* kernel, uint32_t N, int8_t shift, const uint8_t* src, uint32_t srcWidth,
                                uint32_t srcHeight, uint32_t srcStride, int16_t* dst, uint32_t dstStride) {
  return correlateSquare<slot::FilterCorrNxNu8s16>(__func__, kernel, N, src, srcWidth, srcHeight, srcStride, dst,
                                                   dstStride, shift);
}

orxStatus orxFilterCorrNxNu8f32(const float* kernel, uint32_t N, const uint8_t* src, uint32_t srcWidth,
                                uint32_t srcHeight, uint32_t srcStride, float* dst, uint32_t dstStride) {
  return correlateSquare<slot::FilterCorrNxNu8f32>(__func__, kernel, N, src, srcWidth, srcHeight, srcStride, dst,
                                                   dstStride);
}

orxStatus orxFilterCorrSepMxNu8(const int8_t* kernelX, uint32_t M, const int8_t* kernelY, uint32_t N, int8_t shift,
                                const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                uint8_t* dst, uint32_t dstStride) {
  Call<slot::FilterCorrSepMxNu8> call(__func__);
  call.trace();
  if (!acceptImages(src, srcWidth, srcHeight, srcStride, dst, dstStride)) return ORVIX_BAD_ARGUMENT;
  // The kernel lengths are not compared with the image size. Only M has an upper limit: 32 passes,
  // 33 is refused.
  if (!kernelX || !M || M > kMaxHorizontalTaps || !kernelY || !N) return ORVIX_BAD_ARGUMENT;
  return call(kernelX, M, kernelY, N, shift, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

// ---- Convolution ----

void orxConvValids16(const int16_t* src1, uint32_t src1Width, uint32_t src1Height, uint32_t src1Stride,
                     const int16_t* src2, uint32_t src2Width, uint32_t src2Height, uint32_t src2Stride, int32_t* dst,
                     uint32_t dstStride) {
  const uint64_t src1Row = rowBytes<int16_t>(src1Width), src2Row = rowBytes<int16_t>(src2Width);
  // Room for every horizontal position at which src2 fits inside src1: widths 10 and 3 give 8
  // results, 32 bytes. When src2 is wider the subtraction wraps, and that case fails the src1Width
  // >= src2Width test below.
  const uint64_t dstRow = rowBytes<int32_t>(src1Width - src2Width + 1);
  defaultStride(src1Stride, src1Row);
  defaultStride(src2Stride, src2Row);
  defaultStride(dstStride, dstRow);
  Call<slot::ConvValids16> call(__func__);
  // One sufficiently large image is enough to meet this rule. No GPU rule is stated for this
  // entry.
  call.dspNeeds(src1Width * src1Height >= kDspMinPixels16 || src2Width * src2Height >= kDspMinPixels16);
  call.trace();
  // src1Width and src1Height need no zero test of their own: they must be at least src2Width and
  // src2Height, which are tested.
  ORX_REQUIRE_AS(
      "src1 && src1Width && src1Height && (src1Stride >= src1Width * sizeof (int16_t)) && "
      "src2 && src2Width && src2Height && (src2Stride >= src2Width * sizeof (int16_t)) && "
      "(src1Width >= src2Width) && (src1Height >= src2Height) && "
      "dst && (dstStride >= (src1Width -src2Width+1)*sizeof (int32_t))",
      src1 && src2 && dst && src2Width && src2Height && src1Width >= src2Width && src1Height >= src2Height &&
          src1Stride >= src1Row && src2Stride >= src2Row && dstStride >= dstRow);
  call(src1, src1Width, src1Height, src1Stride, src2, src2Width, src2Height, src2Stride, dst, dstStride);
}

orxStatus orxFilterConvolveMxNu8(const int16_t* kernel, uint32_t M, uint32_t N, int8_t shift, const uint8_t* src,
                                 uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                                 uint32_t dstStride, orxBorderType borderType, uint8_t borderValue) {
  // Out is uint8_t here and int16_t in the entry below, so 100 columns need a dstStride of at
  // least 100 bytes here and 200 there.
  return convolvePadded<slot::FilterConvolveMxNu8>(__func__, kernel, M, N, shift, src, srcWidth, srcHeight, srcStride,
                                                   dst, dstStride, borderType, borderValue);
}

orxStatus orxFilterConvolveMxNu8s16(const int16_t* kernel, uint32_t M, uint32_t N, int8_t shift, const uint8_t* src,
                                    uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, int16_t* dst,
                                    uint32_t dstStride, orxBorderType borderType, uint8_t borderValue) {
  return convolvePadded<slot::FilterConvolveMxNu8s16>(__func__, kernel, M, N, shift, src, srcWidth, srcHeight,
                                                      srcStride, dst, dstStride, borderType, borderValue);
}
