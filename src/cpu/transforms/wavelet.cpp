/*
 * Scalar wavelet transforms, offered both as kernels for a few lines and as whole-image functions.
 * A kernel describes where its results go with halves or alternating, wraps its input as an image
 * of lines, and leaves the arithmetic to filterPairsFrom. The image functions hand ScalarLines to
 * Wavelet, which filters the rows twice and transposes between or after the passes. They return no
 * status: if a scratch buffer cannot be had, that is logged and the destination stays unwritten.
 */
#include "cpu/transforms/wavelet.h"

#include "cpu/transforms/wavelet_kernels.h"
#include "support/log.h"

namespace orx::transforms {
namespace {

// The line kernel that Wavelet expects as its Lines parameter. It starts at pair 0, so
// filterPairsFrom does the whole line, including the lone last value of an odd one.
struct ScalarLines {
  template <class Filter, int kLines, class Out, class In>
  static void filter(Outputs<Out> dst, Image<const In> lines) {
    filterPairsFrom<Filter, kLines>(0, dst, lines);
  }
  // The place comes from a default argument in Wavelet, so the log names the call that asked for
  // the buffer and not this function.
  static void reportMissing(const char* buffer, std::source_location where) {
    logFailedCheck(where.file_name(), static_cast<int>(where.line()), buffer);
  }
};

}  // namespace

// With n = 5 and step = 3 the low-pass results go to dst[0], [3] and [6], the last from the lone
// value, and the high-pass ones to dst[9] and [12].
void iorx_dwt_haar_uint8_randomwrite(int16_t* dst, const uint8_t* src, uint32_t n, uint32_t step) {
  ScalarLines::filter<HaarAnalysis, 1>(halves(dst, n, step), Image(src, n, 1));
}

// The four lines fill neighbouring elements, so step must be at least 4 or they overwrite one
// another.
void iorx_dwt_haar_uint8_randomwrite_4lines(int16_t* dst, const uint8_t* src, uint32_t n, uint32_t step,
                                            uint32_t srcStride) {
  ScalarLines::filter<HaarAnalysis, 4>(halves(dst, n, step), Image(src, n, 4, srcStride));
}

// Coefficients wrap instead of saturating: two samples of 32767 give a low-pass sum of 46339,
// stored as -19197.
void iorx_dwt_haar_int16_seqwrite(int16_t* dst, const int16_t* src, uint32_t n, uint32_t step) {
  ScalarLines::filter<HaarAnalysis, 1>(halves(dst, n, step), Image(src, n, 1));
}

// The input is not const because its margins are filled here. Sample 0 is at lines[2], and the
// buffer holds n + 4 cells; with n = 4, the two cells after the line repeat samples 2 and 1.
void iorx_dwt_53tab_int16_randomwrite(int16_t* dst, int16_t* lines, uint32_t n, uint32_t step) {
  ScalarLines::filter<LeGallAnalysis, 1>(halves(dst, n, step), withMargins<LeGallAnalysis>(lines, n, 1));
}

// The second line begins n + 4 cells after the first, since each carries its own margins.
void iorx_dwt_53tab_int16_randomwrite_2lines(int16_t* dst, int16_t* lines, uint32_t n, uint32_t step) {
  ScalarLines::filter<LeGallAnalysis, 2>(halves(dst, n, step), withMargins<LeGallAnalysis>(lines, n, 2));
}

void dwt_haar_int16_randomwrite(int16_t* dst, const int16_t* src, uint32_t n, uint32_t step) {
  ScalarLines::filter<HaarAnalysis, 1>(halves(dst, n, step), Image(src, n, 1));
}

void dwt_haar_int16_randomwrite_4lines(int16_t* dst, const int16_t* src, uint32_t n, uint32_t step,
                                       uint32_t srcStride) {
  ScalarLines::filter<HaarAnalysis, 4>(halves(dst, n, step), Image(src, n, 4, srcStride));
}

// The input alternates low-pass and high-pass values. The five-tap filter for an odd sample
// reaches two cells to either side of it, which is why the margins must be mirrored first.
void iorx_wavelet_transform_inverse_1d_int16(int16_t* dst, int16_t* lines, uint32_t n, uint32_t pairStep) {
  ScalarLines::filter<LeGallSynthesis, 1>(alternating(dst, pairStep), withMargins<LeGallSynthesis>(lines, n, 1));
}

// Both lines need room in each half step, so pairStep must be at least 4.
void iorx_wavelet_transform_inverse_1d_int16_2lines(int16_t* dst, int16_t* lines, uint32_t n, uint32_t pairStep) {
  ScalarLines::filter<LeGallSynthesis, 2>(alternating(dst, pairStep), withMargins<LeGallSynthesis>(lines, n, 2));
}

void iorx_wavelet_transform_inverse_1d_int16_haar(int16_t* dst, const int16_t* src, uint32_t n, uint32_t pairStep) {
  ScalarLines::filter<HaarSynthesis, 1>(alternating(dst, pairStep), Image(src, n, 1));
}

// Four lines need a pairStep of at least 8: even samples take elements 0 to 3 and odd ones 4 to 7.
void iorx_wavelet_transform_inverse_1d_int16_haar_4lines(int16_t* dst, const int16_t* src, uint32_t n,
                                                         uint32_t pairStep) {
  ScalarLines::filter<HaarSynthesis, 4>(alternating(dst, pairStep), Image(src, n, 4));
}

// A pair step of 2 makes the output contiguous. Pixels saturate: coefficients 361 and 3 give 257
// for the even sample, stored as 255.
void iorx_wavelet_transform_inverse_1d_uint8_haar(uint8_t* dst, const int16_t* src, uint32_t n) {
  ScalarLines::filter<HaarSynthesis, 1>(alternating(dst, 2), Image(src, n, 1));
}

void idwt_haar_uint8_randomwrite(uint8_t* dst, const int16_t* src, uint32_t n, uint32_t pairStep) {
  ScalarLines::filter<HaarSynthesis, 1>(alternating(dst, pairStep), Image(src, n, 1));
}

void idwt_haar_uint8_randomwrite_4lines(uint8_t* dst, const int16_t* src, uint32_t n, uint32_t pairStep,
                                        uint32_t srcStride) {
  ScalarLines::filter<HaarSynthesis, 4>(alternating(dst, pairStep), Image(src, n, 4, srcStride));
}

}  // namespace orx::transforms

namespace orx {

using namespace transforms;

// Writes 2 * count values; a count of 0 or less writes nothing. The destination must not overlap
// the inputs, as it runs ahead of them.
void interleaves16C(const int16_t* first, const int16_t* second, int32_t count, int16_t* dst) {
  for (Index i = 0; i < count; ++i) {
    dst[2 * i] = first[i];
    dst[2 * i + 1] = second[i];
  }
}

// Rows are read straight from the source, because this filter needs neither margins nor
// reordering. The low-pass quarter ends up at the top left: for a 5 by 3 image it is 3 wide and 2
// high.
void orxDWTHaaru8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, int16_t* dst,
                   uint32_t dstStride) {
  Wavelet<ScalarLines, HaarAnalysis>::plain(stridedImage(src, width, height, srcStride), dst, dstStride);
}

// The destination is `height` values wide and has `width` rows. It also holds the result of the
// first pass, so the second copies each row aside before overwriting it.
void orxDWTHaarTransposeu8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, int16_t* dst,
                            uint32_t dstStride) {
  Wavelet<ScalarLines, HaarAnalysis>::transposed(stridedImage(src, width, height, srcStride), dst, dstStride);
}

// The first pass keeps 16-bit values in an intermediate image; saturation to pixels happens only
// in the second.
void orxIDWTHaars16C(const int16_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                     uint32_t dstStride) {
  Wavelet<ScalarLines, HaarSynthesis>::plain(stridedImage(src, width, height, srcStride), dst, dstStride);
}

// Bytes cannot hold the first pass's results, so unlike the 16-bit transposed forms this one needs
// an intermediate image.
void orxIDWTHaarTransposes16C(const int16_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                              uint32_t dstStride) {
  Wavelet<ScalarLines, HaarSynthesis>::transposed(stridedImage(src, width, height, srcStride), dst, dstStride);
}

// Rows are copied into a line buffer first, as mirroring writes beside them and the source is
// const.
void orxDWT53Tabs16C(const int16_t* src, uint32_t width, uint32_t height, uint32_t srcStride, int16_t* dst,
                     uint32_t dstStride) {
  Wavelet<ScalarLines, LeGallAnalysis>::plain(stridedImage(src, width, height, srcStride), dst, dstStride);
}

void orxDWT53TabTransposes16C(const int16_t* src, uint32_t width, uint32_t height, uint32_t srcStride, int16_t* dst,
                              uint32_t dstStride) {
  Wavelet<ScalarLines, LeGallAnalysis>::transposed(stridedImage(src, width, height, srcStride), dst, dstStride);
}

void orxIDWT53Tabs16C(const int16_t* src, uint32_t width, uint32_t height, uint32_t srcStride, int16_t* dst,
                      uint32_t dstStride) {
  Wavelet<ScalarLines, LeGallSynthesis>::plain(stridedImage(src, width, height, srcStride), dst, dstStride);
}

// Applied to the output of orxDWT53TabTransposes16C, this restores the orientation too: its first
// pass undoes the direction that was filtered last.
void orxIDWT53TabTransposes16C(const int16_t* src, uint32_t width, uint32_t height, uint32_t srcStride, int16_t* dst,
                               uint32_t dstStride) {
  Wavelet<ScalarLines, LeGallSynthesis>::transposed(stridedImage(src, width, height, srcStride), dst, dstStride);
}

}  // namespace orx
