/*
 * Binds the NEON line filter to the Haar and 5/3 wavelets, first as kernels for single lines or
 * small groups of lines, then as transforms of whole images. Analysis kernels write through
 * `halves`, which keeps the two kinds of output apart, and synthesis kernels write through
 * `alternating`, which puts them back in turn. The image functions choose a filter and either the
 * plain or the transposed form of the shared Wavelet driver. No state is kept between calls.
 */
#include "cpu/transforms/wavelet_kernels.h"
#include "sirvek/transforms/wavelet_lines.h"

namespace orx::transforms {

// The number after the filter is how many lines are filtered together, and it must match the
// height of the source image, here 1.
void orxDwtLine0(int16_t* dst, const uint8_t* src, uint32_t n, uint32_t step) {
  VectorLines::filter<HaarAnalysis, 1>(halves(dst, n, step), Image(src, n, 1));
}

// Filters four rows together, `srcStride` apart, where orxDwtLine0 takes a single one.
void orxDwtLine1(int16_t* dst, const uint8_t* src, uint32_t n, uint32_t step, uint32_t srcStride) {
  VectorLines::filter<HaarAnalysis, 4>(halves(dst, n, step), Image(src, n, 4, srcStride));
}

// The step is accepted but ignored: the outputs always go out with a step of 1.
void orxDwtLine2(int16_t* dst, const int16_t* src, uint32_t n, uint32_t /*step*/) {
  VectorLines::filter<HaarAnalysis, 1>(halves(dst, n, 1), Image(src, n, 1));
}

// The 5/3 filters reach beyond the pair of samples that Haar uses, so they need values past both
// ends of the line. That is why the source goes through withMargins and not straight into an
// Image.
void orxDwtLine3(int16_t* dst, int16_t* lines, uint32_t n, uint32_t step) {
  VectorLines::filter<LeGallAnalysis, 1>(halves(dst, n, step), withMargins<LeGallAnalysis>(lines, n, 1));
}

void orxDwtLine4(int16_t* dst, int16_t* lines, uint32_t n, uint32_t step) {
  VectorLines::filter<LeGallAnalysis, 2>(halves(dst, n, step), withMargins<LeGallAnalysis>(lines, n, 2));
}

// Does the same as orxDwtLine0 for 16-bit input.
void orxDwtLine5(int16_t* dst, const int16_t* src, uint32_t n, uint32_t step) {
  VectorLines::filter<HaarAnalysis, 1>(halves(dst, n, step), Image(src, n, 1));
}

void orxDwtLine6(int16_t* dst, const int16_t* src, uint32_t n, uint32_t step, uint32_t srcStride) {
  VectorLines::filter<HaarAnalysis, 4>(halves(dst, n, step), Image(src, n, 4, srcStride));
}

// `pairStep` is the distance in `dst` from one pair of reconstructed samples to the next.
void iorx_wavelet_transform_inverse_1d_int16V(int16_t* dst, int16_t* lines, uint32_t n, uint32_t pairStep) {
  VectorLines::filter<LeGallSynthesis, 1>(alternating(dst, pairStep), withMargins<LeGallSynthesis>(lines, n, 1));
}

void iorx_wavelet_transform_inverse_1d_int16_2linesV(int16_t* dst, int16_t* lines, uint32_t n, uint32_t pairStep) {
  VectorLines::filter<LeGallSynthesis, 2>(alternating(dst, pairStep), withMargins<LeGallSynthesis>(lines, n, 2));
}

void iorx_wavelet_transform_inverse_1d_int16_haarV(int16_t* dst, const int16_t* src, uint32_t n, uint32_t pairStep) {
  VectorLines::filter<HaarSynthesis, 1>(alternating(dst, pairStep), Image(src, n, 1));
}

// There is no source stride, unlike in idwt_haar_uint8_randomwrite_4linesV, so the caller can't
// space the four lines freely.
void iorx_wavelet_transform_inverse_1d_int16_haar_4linesV(int16_t* dst, const int16_t* src, uint32_t n,
                                                          uint32_t pairStep) {
  VectorLines::filter<HaarSynthesis, 4>(alternating(dst, pairStep), Image(src, n, 4));
}

// The fixed step of 2 makes each pair follow directly on the one before, which gives a continuous
// row of n pixels.
void iorx_wavelet_transform_inverse_1d_uint8_haarV(uint8_t* dst, const int16_t* src, uint32_t n) {
  VectorLines::filter<HaarSynthesis, 1>(alternating(dst, 2), Image(src, n, 1));
}

// Here the caller sets the step, so the pairs can land apart from each other, as when the output
// is written across rows.
void idwt_haar_uint8_randomwriteV(uint8_t* dst, const int16_t* src, uint32_t n, uint32_t pairStep) {
  VectorLines::filter<HaarSynthesis, 1>(alternating(dst, pairStep), Image(src, n, 1));
}

void idwt_haar_uint8_randomwrite_4linesV(uint8_t* dst, const int16_t* src, uint32_t n, uint32_t pairStep,
                                         uint32_t srcStride) {
  VectorLines::filter<HaarSynthesis, 4>(alternating(dst, pairStep), Image(src, n, 4, srcStride));
}

}  // namespace orx::transforms

namespace orx {

using namespace transforms;

void interleaves16V(const int16_t* first, const int16_t* second, int32_t count, int16_t* dst) {
  // A vector takes eight values from each input, so shorter runs go to the scalar form.
  if (count < 8) return interleaves16C(first, second, count, dst);
  neon::forEachBlock<8>(0, count, [=](Index i) {
    const int16x8x2_t pairs = {{vld1q_s16(first + i), vld1q_s16(second + i)}};
    // The store alternates the two vectors: first[0], second[0], first[1], second[1] and so on.
    // `dst` therefore needs room for 2 * count values, and block i starts at 2 * i.
    vst2q_s16(dst + 2 * i, pairs);
  });
}

// The output is 16 bits wide and signed because differences of pixels can be negative: 0 - 255 =
// -255.
void orxDWTHaaru8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, int16_t* dst,
                   uint32_t dstStride) {
  Wavelet<VectorLines, HaarAnalysis>::plain(stridedImage(src, width, height, srcStride), dst, dstStride);
}

void orxDWTHaarTransposeu8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, int16_t* dst,
                            uint32_t dstStride) {
  Wavelet<VectorLines, HaarAnalysis>::transposed(stridedImage(src, width, height, srcStride), dst, dstStride);
}

// Width and height describe `src`; for `dst` only a stride is given, so the caller must provide
// enough room.
void orxIDWTHaars16V(const int16_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                     uint32_t dstStride) {
  Wavelet<VectorLines, HaarSynthesis>::plain(stridedImage(src, width, height, srcStride), dst, dstStride);
}

void orxIDWTHaarTransposes16V(const int16_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                              uint32_t dstStride) {
  Wavelet<VectorLines, HaarSynthesis>::transposed(stridedImage(src, width, height, srcStride), dst, dstStride);
}

void orxDWT53Tabs16V(const int16_t* src, uint32_t width, uint32_t height, uint32_t srcStride, int16_t* dst,
                     uint32_t dstStride) {
  Wavelet<VectorLines, LeGallAnalysis>::plain(stridedImage(src, width, height, srcStride), dst, dstStride);
}

void orxDWT53TabTransposes16V(const int16_t* src, uint32_t width, uint32_t height, uint32_t srcStride, int16_t* dst,
                              uint32_t dstStride) {
  Wavelet<VectorLines, LeGallAnalysis>::transposed(stridedImage(src, width, height, srcStride), dst, dstStride);
}

// The inverse 5/3 transform writes 16-bit values, whereas the inverse Haar transforms above write
// 8-bit pixels.
void orxIDWT53Tabs16V(const int16_t* src, uint32_t width, uint32_t height, uint32_t srcStride, int16_t* dst,
                      uint32_t dstStride) {
  Wavelet<VectorLines, LeGallSynthesis>::plain(stridedImage(src, width, height, srcStride), dst, dstStride);
}

// Takes the same arguments as orxIDWT53Tabs16V and differs only in using the driver's transposed
// form.
void orxIDWT53TabTransposes16V(const int16_t* src, uint32_t width, uint32_t height, uint32_t srcStride, int16_t* dst,
                               uint32_t dstStride) {
  Wavelet<VectorLines, LeGallSynthesis>::transposed(stridedImage(src, width, height, srcStride), dst, dstStride);
}

}  // namespace orx
