/*
 * Checks the arguments of the public corner detection and refinement functions and passes them on
 * through a local Call object typed by the function's slot. A stride of 0 is replaced first,
 * because the rules and checks after it read the stride. Where an entry has DSP or GPU rules, it
 * then reports whether the arguments meet them; trace() follows, then the check, and last the call
 * itself. The void entries check with an assertion macro, orxLocalHarrisMaxu8 answers bad input
 * with 0, and the orxStatus entries return ORVIX_BAD_ARGUMENT. The entries share no state, only
 * the helpers at the top.
 */
#include "catalogue/features.h"

#include <algorithm>

#include "dispatch/call.h"
#include "support/selection.h"

using namespace orx;

// How the assertion lines of the FAST entries end.
#define FAST9_SIZES "stride >= width && border*2 < width && border*2 < height"
// Both endings are macros, not constants, because the compiler joins them to the string literal
// written before them. They are only text: the test itself is the result of prepareFast, which
// works with the border after it was raised to 3.
#define FAST10_SIZES "srcStride >= srcWidth && border*2 < srcWidth && border*2 < srcHeight"

namespace {

// What all FAST entries share: the defaults and the DSP's rule. Returns whether the sizes are acceptable.
template <class Slot>
bool prepareFast(Call<Slot>& call, const uint8_t* src, uint32_t width, uint32_t height, uint32_t& stride,
                 uint32_t& border) {
  // Comes first because the DSP rule and the return value below read the stride. Both stride and
  // border are references, so the caller passes the replaced values on to its call.
  defaultStride(stride, width);
  // FAST compares a pixel with a circle of radius 3 around it, so with a smaller border the circle
  // would reach outside the image.
  border = std::max(border, 3u);
  // Missing this rule does not refuse the arguments; it only tells the call that they do not suit
  // the DSP.
  call.dspNeeds(width * height >= kDspMinPixelsU8 && aligned<8>(src) && multipleOf<8>(stride));
  // The doubling is done in 64 bits: a border of 2147483648 would wrap to 0 in 32 bits and pass.
  // The comparison is strict, so at least one pixel stays between the borders. With border 3 the
  // smaller side must be at least 7, since 6 < 7 holds and 6 < 6 does not, and a width or height
  // of 0 fails too.
  return stride >= width && 2 * uint64_t{border} < std::min(width, height);
}

// GPU rule of the entries that take nmsEnabled and tempBuf. Each buffer keeps its own pointer
// type, so uint8_t images and uint32_t lists can be passed together. The stride must already be
// filled in, so this runs after prepareFast.
bool suitsGpuSuppression(uint32_t width, uint32_t stride, uint32_t nmsEnabled, const uint32_t* tempBuf,
                         const auto*... buffers) {
  // A stride of 648 for a width of 640 passes, 644 does not, as it is no multiple of 8. tempBuf
  // counts only while nmsEnabled is non-zero: with 0 a null tempBuf passes, with 1 it must be
  // given and aligned to 16 bytes.
  return stride >= width && multipleOf<8>(stride) && (buffers && ...) && aligned<16>(buffers...) &&
         (!nmsEnabled || (tempBuf && aligned<16>(tempBuf)));
}

// DSP rule of the two u8 Harris entries that report integer positions. Width and stride have
// different rules: width 640 with stride 644 passes, because 640 is a multiple of 8 and 644 of 4.
// It needs the stride after defaultStride.
bool suitsDspHarris(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride) {
  return width * height >= kDspMinPixelsU8 && aligned<4>(src) && multipleOf<8>(width) && multipleOf<4>(stride);
}

}  // namespace

// ---- FAST ----

void orxCornerFast9u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, int32_t barrier,
                      uint32_t border, uint32_t* xy, uint32_t nCornersMax, uint32_t* nCorners) {
  Call<slot::CornerFast9u8> call(__func__);
  // Must run before the other uses of srcStride and border, because it changes both. The result is
  // kept until the check below, so that trace() runs for refused sizes too.
  const bool fits = prepareFast(call, src, srcWidth, srcHeight, srcStride, border);
  call.gpuNeeds(aligned<16>(src, xy));
  call.trace();
  // The first argument is fixed text and the second is the condition tested, so a change to one
  // has to be carried over to the other by hand.
  ORX_REQUIRE_AS("src && xy && numcorners && " FAST9_SIZES, src && xy && nCorners && fits);
  call(src, srcWidth, srcHeight, srcStride, barrier, border, xy, nCornersMax, nCorners);
}

// Takes the same steps as orxCornerFast9u8 and differs in the slot and in the assertion text.
void orxCornerFast10u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, int32_t barrier,
                       uint32_t border, uint32_t* xy, uint32_t nCornersMax, uint32_t* nCorners) {
  Call<slot::CornerFast10u8> call(__func__);
  const bool fits = prepareFast(call, src, srcWidth, srcHeight, srcStride, border);
  call.gpuNeeds(aligned<16>(src, xy));
  call.trace();
  ORX_REQUIRE_AS("src && xy && nCorners && " FAST10_SIZES, src && xy && nCorners && fits);
  call(src, srcWidth, srcHeight, srcStride, barrier, border, xy, nCornersMax, nCorners);
}

// The mask joins the checked pointers but not the GPU's alignment rule. maskWidth and maskHeight
// go to the call as given.
void orxCornerFast9InMasku8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                            int32_t barrier, uint32_t border, uint32_t* xy, uint32_t nCornersMax, uint32_t* nCorners,
                            const uint8_t* mask, uint32_t maskWidth, uint32_t maskHeight) {
  Call<slot::CornerFast9InMasku8> call(__func__);
  const bool fits = prepareFast(call, src, srcWidth, srcHeight, srcStride, border);
  call.gpuNeeds(aligned<16>(src, xy));
  call.trace();
  ORX_REQUIRE_AS("src && xy && numcorners && bitMask && " FAST9_SIZES, src && xy && nCorners && mask && fits);
  call(src, srcWidth, srcHeight, srcStride, barrier, border, xy, nCornersMax, nCorners, mask, maskWidth, maskHeight);
}

// The masked form of orxCornerFast10u8, with the DSP and GPU rules of the unmasked one.
void orxCornerFast10InMasku8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             int32_t barrier, uint32_t border, uint32_t* xy, uint32_t nCornersMax, uint32_t* nCorners,
                             const uint8_t* mask, uint32_t maskWidth, uint32_t maskHeight) {
  Call<slot::CornerFast10InMasku8> call(__func__);
  const bool fits = prepareFast(call, src, srcWidth, srcHeight, srcStride, border);
  call.gpuNeeds(aligned<16>(src, xy));
  call.trace();
  ORX_REQUIRE_AS("src && xy && nCorners && mask && " FAST10_SIZES, src && xy && nCorners && mask && fits);
  call(src, srcWidth, srcHeight, srcStride, barrier, border, xy, nCornersMax, nCorners, mask, maskWidth, maskHeight);
}

// Adds a scores array, which must be given and, for the GPU, aligned to 16 bytes like src and xy.
void orxCornerFast9Scoreu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                           int32_t barrier, uint32_t border, uint32_t* xy, uint32_t* scores, uint32_t nCornersMax,
                           uint32_t* nCorners) {
  Call<slot::CornerFast9Scoreu8> call(__func__);
  const bool fits = prepareFast(call, src, srcWidth, srcHeight, srcStride, border);
  call.gpuNeeds(aligned<16>(src, xy, scores));
  call.trace();
  ORX_REQUIRE_AS("src && xy && scores && numcorners && " FAST9_SIZES, src && xy && scores && nCorners && fits);
  call(src, srcWidth, srcHeight, srcStride, barrier, border, xy, scores, nCornersMax, nCorners);
}

// Joins the additions of the masked and the scoring entry: mask and scores must both be given, but
// only scores comes under the GPU rule.
void orxCornerFast9InMaskScoreu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 int32_t barrier, uint32_t border, uint32_t* xy, uint32_t* scores, uint32_t nCornersMax,
                                 uint32_t* nCorners, const uint8_t* mask, uint32_t maskWidth, uint32_t maskHeight) {
  Call<slot::CornerFast9InMaskScoreu8> call(__func__);
  const bool fits = prepareFast(call, src, srcWidth, srcHeight, srcStride, border);
  call.gpuNeeds(aligned<16>(src, xy, scores));
  call.trace();
  ORX_REQUIRE_AS("src && xy && scores && numcorners && bitMask && " FAST9_SIZES,
                 src && xy && scores && nCorners && mask && fits);
  call(src, srcWidth, srcHeight, srcStride, barrier, border, xy, scores, nCornersMax, nCorners, mask, maskWidth,
       maskHeight);
}

// Extends orxCornerFast9Scoreu8 by nmsEnabled and tempBuf, and holds the GPU to a stricter rule
// that covers the stride as well.
void orxCornerFast9Scoreu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                              int32_t barrier, uint32_t border, uint32_t* xy, uint32_t* scores, uint32_t nCornersMax,
                              uint32_t* nCorners, uint32_t nmsEnabled, uint32_t* tempBuf) {
  Call<slot::CornerFast9Scoreu8_v2> call(__func__);
  const bool fits = prepareFast(call, src, srcWidth, srcHeight, srcStride, border);
  // A missing tempBuf only affects this rule. With nmsEnabled 1 and a null tempBuf the GPU rule
  // fails, yet the assertion below still holds and the call receives the null pointer.
  call.gpuNeeds(suitsGpuSuppression(srcWidth, srcStride, nmsEnabled, tempBuf, src, xy, scores));
  call.trace();
  ORX_REQUIRE_AS("src && xy && scores && numcorners && " FAST9_SIZES, src && xy && scores && nCorners && fits);
  call(src, srcWidth, srcHeight, srcStride, barrier, border, xy, scores, nCornersMax, nCorners, nmsEnabled, tempBuf);
}

// Takes nmsEnabled and tempBuf without a _v2 in its name, so its parameters match
// orxCornerFast9Scoreu8_v2 and not orxCornerFast9Scoreu8.
void orxCornerFast10Scoreu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                            int32_t barrier, uint32_t border, uint32_t* xy, uint32_t* scores, uint32_t nCornersMax,
                            uint32_t* nCorners, uint32_t nmsEnabled, uint32_t* tempBuf) {
  Call<slot::CornerFast10Scoreu8> call(__func__);
  const bool fits = prepareFast(call, src, srcWidth, srcHeight, srcStride, border);
  call.gpuNeeds(suitsGpuSuppression(srcWidth, srcStride, nmsEnabled, tempBuf, src, xy, scores));
  call.trace();
  ORX_REQUIRE_AS("src && xy && scores && nCorners && " FAST10_SIZES, src && xy && scores && nCorners && fits);
  call(src, srcWidth, srcHeight, srcStride, barrier, border, xy, scores, nCornersMax, nCorners, nmsEnabled, tempBuf);
}

void orxCornerFast9InMaskScoreu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                    int32_t barrier, uint32_t border, uint32_t* xy, uint32_t* scores,
                                    uint32_t nCornersMax, uint32_t* nCorners, const uint8_t* mask, uint32_t maskWidth,
                                    uint32_t maskHeight, uint32_t nmsEnabled, uint32_t* tempBuf) {
  Call<slot::CornerFast9InMaskScoreu8_v2> call(__func__);
  const bool fits = prepareFast(call, src, srcWidth, srcHeight, srcStride, border);
  // Unlike in orxCornerFast9InMaskScoreu8, the mask is among the buffers here, so a mask that is
  // not aligned to 16 bytes fails the GPU rule.
  call.gpuNeeds(suitsGpuSuppression(srcWidth, srcStride, nmsEnabled, tempBuf, src, xy, scores, mask));
  call.trace();
  ORX_REQUIRE_AS("src && xy && scores && numcorners && bitMask && " FAST9_SIZES,
                 src && xy && scores && nCorners && mask && fits);
  call(src, srcWidth, srcHeight, srcStride, barrier, border, xy, scores, nCornersMax, nCorners, mask, maskWidth,
       maskHeight, nmsEnabled, tempBuf);
}

// Has the same parameters and rules as orxCornerFast9InMaskScoreu8_v2; the slot and the assertion
// text differ.
void orxCornerFast10InMaskScoreu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  int32_t barrier, uint32_t border, uint32_t* xy, uint32_t* scores,
                                  uint32_t nCornersMax, uint32_t* nCorners, const uint8_t* mask, uint32_t maskWidth,
                                  uint32_t maskHeight, uint32_t nmsEnabled, uint32_t* tempBuf) {
  Call<slot::CornerFast10InMaskScoreu8> call(__func__);
  const bool fits = prepareFast(call, src, srcWidth, srcHeight, srcStride, border);
  call.gpuNeeds(suitsGpuSuppression(srcWidth, srcStride, nmsEnabled, tempBuf, src, xy, scores, mask));
  call.trace();
  ORX_REQUIRE_AS("src && xy && scores && nCorners && mask && " FAST10_SIZES,
                 src && xy && scores && nCorners && mask && fits);
  call(src, srcWidth, srcHeight, srcStride, barrier, border, xy, scores, nCornersMax, nCorners, mask, maskWidth,
       maskHeight, nmsEnabled, tempBuf);
}

// ---- Harris and related detectors ----

void orxCornerHarrisu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint32_t border,
                       uint32_t* xy, uint32_t nCornersMax, uint32_t* nCorners, int32_t threshold) {
  // Has to precede both rules: they test the stride, and the check further down would refuse one
  // of 0 for a usable width.
  defaultStride(srcStride, srcWidth);
  Call<slot::CornerHarrisu8> call(__func__);
  call.dspNeeds(suitsDspHarris(src, srcWidth, srcHeight, srcStride));
  call.gpuNeeds(aligned<16>(src, xy) && multipleOf<8>(srcStride));
  call.trace();
  // The smallest image accepted is 5 x 5. A size above 4 is also above 0, so the condition leaves
  // out the separate width and height tests that the text lists.
  ORX_REQUIRE_AS("src && xy && numcorners && width && height && (stride >= width) && width > 4 && height > 4",
                 src && xy && nCorners && srcStride >= srcWidth && srcWidth > 4 && srcHeight > 4);
  // The border is passed on as given; it is not raised to 3 as in the FAST entries.
  call(src, srcWidth, srcHeight, srcStride, border, xy, nCornersMax, nCorners, threshold);
}

void orxCornerHarrisInMasku8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             uint32_t border, uint32_t* xy, uint32_t nCornersMax, uint32_t* nCorners, int32_t threshold,
                             const uint8_t* mask, uint32_t maskWidth, uint32_t maskHeight) {
  defaultStride(srcStride, srcWidth);
  Call<slot::CornerHarrisInMasku8> call(__func__);
  call.dspNeeds(suitsDspHarris(src, srcWidth, srcHeight, srcStride));
  call.gpuNeeds(aligned<16>(src, xy) && multipleOf<8>(srcWidth));
  call.trace();
  // Here maskWidth and maskHeight must be non-zero too, while the masked FAST entries test only
  // the mask pointer.
  ORX_REQUIRE_AS(
      "srcImg && xy && numcorners && bitMask && width && height && (stride >= width) && maskHeight && maskWidth",
      src && xy && nCorners && mask && srcWidth && srcHeight && srcStride >= srcWidth && maskHeight && maskWidth);
  call(src, srcWidth, srcHeight, srcStride, border, xy, nCornersMax, nCorners, threshold, mask, maskWidth, maskHeight);
}

// Returns what the call returns, or 0 if the arguments are refused, so a caller gets no separate
// error code.
uint32_t orxLocalHarrisMaxu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             uint32_t posX, uint32_t posY, uint32_t* maxX, uint32_t* maxY, uint32_t* maxScore) {
  defaultStride(srcStride, srcWidth);
  Call<slot::LocalHarrisMaxu8> call(__func__);
  // Rules the DSP out whatever the arguments are.
  call.dspNeeds(false);
  call.gpuNeeds(aligned<16>(src) && multipleOf<8>(srcWidth));
  call.trace();
  if (!src || !maxX || !maxY || !maxScore || !srcWidth || !srcHeight || srcStride < srcWidth) return 0;
  // The responses around the point take the 11 x 11 pixels around it.
  if (!rectangleInside(int64_t{posX} - 5, int64_t{posY} - 5, 11, 11, srcWidth, srcHeight)) return 0;
  // Reached only when the window around the point was accepted. Its side of 11 is 5 pixels on
  // either side plus the point itself. The corner is computed in signed 64 bits, so a posX of 3
  // gives -2; in uint32_t it would wrap to 4294967294.
  return call(src, srcWidth, srcHeight, srcStride, posX, posY, maxX, maxY, maxScore);
}

// States no DSP or GPU rule and reports bad arguments through its status instead of an assertion.
orxStatus orxGoodFeatureToTracku8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  uint32_t border, uint32_t* xy, uint32_t nCornersMax, uint32_t* nCorners,
                                  float minDistance, float threshold) {
  defaultStride(srcStride, srcWidth);
  Call<slot::GoodFeatureToTracku8> call(__func__);
  call.trace();
  // Room for at least one corner is required, so nCornersMax of 0 is an error here and not an
  // empty result.
  if (!src || !xy || !nCorners || !nCornersMax) return ORVIX_BAD_ARGUMENT;
  if (srcWidth < 5 || srcHeight < 5 || srcStride < srcWidth) return ORVIX_BAD_ARGUMENT;
  return call(src, srcWidth, srcHeight, srcStride, border, xy, nCornersMax, nCorners, minDistance, threshold);
}

// Positions are written as float here, unlike in the other Harris entries. For the DSP only the
// number of pixels matters; alignment and stride are not part of its rule.
void orxCornerHarrisAdaptiveu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                               uint32_t border, float* xy, uint32_t nCornersMax, uint32_t* nCorners,
                               int32_t threshold) {
  defaultStride(srcStride, srcWidth);
  Call<slot::CornerHarrisAdaptiveu8> call(__func__);
  call.dspNeeds(srcWidth * srcHeight >= kDspMinPixelsU8);
  call.gpuNeeds(aligned<16>(src, xy) && multipleOf<8>(srcStride));
  call.trace();
  ORX_REQUIRE(src && xy && nCorners && srcWidth && srcHeight && srcStride >= srcWidth && srcWidth > 4 && srcHeight > 4);
  call(src, srcWidth, srcHeight, srcStride, border, xy, nCornersMax, nCorners, threshold);
}

orxStatus orxCornerHarrisScoreu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 float* harrisResp, uint32_t respStride, uint32_t* xy, uint32_t nCornersMax,
                                 uint32_t* nCorners, uint32_t kernelSize, uint32_t blockSize, uint32_t nmsEnabled,
                                 uint32_t normalizeResponse, float threshold, float sensitivity, float nmsWindowSize) {
  defaultStride(srcStride, srcWidth);
  // respStride counts bytes although harrisResp points to float: a width of 640 gives 2560, with 4
  // bytes per value.
  defaultStride(respStride, rowBytes<float>(srcWidth));
  Call<slot::CornerHarrisScoreu8> call(__func__);
  call.trace();
  if (!src || !harrisResp || !xy || !nCorners || !srcWidth || !srcHeight || !nCornersMax) return ORVIX_BAD_ARGUMENT;
  if (srcStride < srcWidth || respStride < rowBytes<float>(srcWidth)) return ORVIX_BAD_ARGUMENT;
  // Only kernels of 3, 5 and 7 are accepted, and blockSize may be any value but 0.
  if (!blockSize || (kernelSize != 3 && kernelSize != 5 && kernelSize != 7)) return ORVIX_BAD_ARGUMENT;
  // The range applies only to normalized responses; otherwise a threshold of -1 or 300 is passed
  // on. Written as a negated range, the test also refuses NaN, for which both comparisons are
  // false.
  if (normalizeResponse && !(threshold >= 0.0f && threshold <= 255.0f)) return ORVIX_BAD_ARGUMENT;
  return call(src, srcWidth, srcHeight, srcStride, harrisResp, respStride, xy, nCornersMax, nCorners, kernelSize,
              blockSize, nmsEnabled, normalizeResponse, threshold, sensitivity, nmsWindowSize);
}

// ---- Refinement ----

orxStatus orxCornerRefineSubPixu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  uint32_t halfWindowWidth, uint32_t halfWindowHeight, uint32_t maxIterations,
                                  float stopDistance, const uint32_t* xyIn, uint32_t nCorners, float* xyOut) {
  defaultStride(srcStride, srcWidth);
  Call<slot::CornerRefineSubPixu8> call(__func__);
  call.trace();
  // half is 64 bits wide so that the sum cannot wrap: 4294967295 + 4 would be 3 in 32 bits and
  // pass. A side of 10 pixels allows a half window of 1 to 6, and the smallest usable side is 5.
  const auto fits = [](uint64_t half, uint32_t size) { return half > 0 && half + 4 <= size; };
  // The negated comparison refuses a stopDistance of 0, a negative one and NaN. An empty list of
  // corners is an error as well.
  if (!src || !xyIn || !xyOut || !nCorners || !maxIterations || !(stopDistance > 0.0f)) return ORVIX_BAD_ARGUMENT;
  if (srcStride < srcWidth || !fits(halfWindowWidth, srcWidth) || !fits(halfWindowHeight, srcHeight)) {
    return ORVIX_BAD_ARGUMENT;
  }
  return call(src, srcWidth, srcHeight, srcStride, halfWindowWidth, halfWindowHeight, maxIterations, stopDistance, xyIn,
              nCorners, xyOut);
}
