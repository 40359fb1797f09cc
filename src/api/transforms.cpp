/*
 * Entry points for Fourier, wavelet and cosine transforms and for an in-place edge weighting. The
 * wavelet and cosine entries pack their arguments into Arguments, derive from it the DSP, GPU and
 * validity conditions, and hand these as Rules to transform, which traces, checks and invokes the
 * slot. They pass a stride of 0 on unchanged, whereas the Fourier entries settle strides first and
 * return a status for bad input. The assertion texts are kept beside the rules and have to say the
 * same as the conditions they are paired with.
 */
#include "catalogue/transforms.h"

#include <bit>

#include "cpu/transforms/fft_core.h"
#include "dispatch/call.h"

using namespace orx;

namespace {

// A stride of 0 is passed on, and the body takes it for packed rows.
template <class Element>
bool holds(uint32_t stride, uint32_t count) {
  // For 100 int16_t elements a stride of 0 or 200 is accepted and 198 is not.
  return stride == 0 || stride >= rowBytes<Element>(count);
}

// The arguments that the wavelet and cosine transforms share.
template <class In, class Out>
struct Arguments {
  const In* src;
  uint32_t width, height, srcStride;
  Out* dst;
  uint32_t dstStride;

  // The destination width is a parameter because transposed outputs have srcHeight elements a row.
  // For 640 by 480 into int16_t, a nonzero dstStride must be at least 1280 bytes plain but only
  // 960 transposed.
  bool valid(uint32_t dstWidth) const {
    return src && dst && width && height && holds<In>(srcStride, width) && holds<Out>(dstStride, dstWidth);
  }
  bool large() const { return width * height >= kDspMinPixelsU8; }
  bool alignedPointers() const { return aligned<16>(src, dst); }
  // Packed rows given as stride 0 count as multiples of 8, whatever the width.
  bool alignedRows() const { return alignedPointers() && multipleOf<8>(srcStride, dstStride); }
};
// Lets the entries write Arguments a{...} and have both element types taken from the pointers.
template <class In, class Out>
Arguments(const In*, uint32_t, uint32_t, uint32_t, Out*, uint32_t) -> Arguments<In, Out>;

// What an entry point asks of them.
struct Rules {
  // Three bools in a row are filled by position in the entries, so a swap would compile unnoticed:
  // DSP, GPU, then validity.
  bool dsp, gpu, valid;
  const char* text;
};

template <class Slot, class In, class Out>
void transform(const char* entry, const Arguments<In, Out>& a, const Rules& rules) {
  // The conditions reach this point already evaluated, so the order here matters only for the
  // Call: needs first, then the trace, then the check, and the slot last.
  Call<Slot> call(entry);
  call.dspNeeds(rules.dsp);
  call.gpuNeeds(rules.gpu);
  call.trace();
  ORX_REQUIRE_AS(rules.text, rules.valid);
  call(a.src, a.width, a.height, a.srcStride, a.dst, a.dstStride);
}

// The texts of the assertion lines, spacing and all.
#define FROM_BYTES \
  "src && dst && srcWidth && srcHeight && (srcStride == 0 || (srcStride >= srcWidth * sizeof(uint8_t)))"
#define FROM_WORDS \
  "src && dst && srcWidth && srcHeight && (srcStride == 0 || (srcStride >= srcWidth * sizeof(int16_t)))"
// Begins without a space, so the texts that need one before && put it in themselves. Adjacent
// literals are joined at compile time, which is why row has to be a string literal.
#define TO(row) "&& (dstStride == 0 || (dstStride >= " row "))"
// The two Haar texts for byte input have no space before the &&, unlike those below.
constexpr char kHaarText[] = FROM_BYTES TO("srcWidth * sizeof(int16_t)");
constexpr char kHaarTransposeText[] = FROM_BYTES TO("srcHeight* sizeof(int16_t)");
constexpr char kDctText[] = FROM_BYTES " " TO("srcWidth * sizeof(int16_t)");
constexpr char kToBytesText[] = FROM_WORDS " " TO("srcWidth * sizeof(uint8_t)");
constexpr char kToBytesTransposeText[] = FROM_WORDS " " TO("srcHeight * sizeof(uint8_t)");
constexpr char kToWordsText[] = FROM_WORDS " " TO("srcWidth * sizeof(int16_t)");
// Carries the extra srcHeight clause that its two entries add to the common validity test.
constexpr char kToWordsTransposeText[] = FROM_WORDS " " TO("srcHeight* sizeof(int16_t)") " && srcHeight > 1";
#undef FROM_BYTES
#undef FROM_WORDS
#undef TO

}  // namespace

// ---- Fourier ----

orxStatus orxFFTu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float* dst,
                   uint32_t dstStride) {
  Call<slot::FFTu8> call(__func__);
  call.trace();
  // Each output element is a complex pair of floats, so 512 pixels need rows of 4096 bytes. Kept
  // in 64 bits because 8 bytes per pixel exceed the uint32_t range from a width of 2^29 on.
  const uint64_t spectrumRow = rowBytes<float>(srcWidth, 2);
  defaultStride(srcStride, srcWidth);
  defaultStride(dstStride, spectrumRow);
  if (!src || !dst || srcStride < srcWidth || dstStride < spectrumRow) return ORVIX_BAD_ARGUMENT;
  // Zero has no bit set, so this also refuses empty images. A width of 512 passes and 640 does
  // not.
  if (!std::has_single_bit(srcWidth) || !std::has_single_bit(srcHeight)) return ORVIX_BAD_ARGUMENT;
  if (!transforms::withinTwiddleTables(srcWidth, srcHeight)) return ORVIX_BAD_ARGUMENT;
  return call(src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

orxStatus orxIFFTf32(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                     uint32_t dstStride) {
  Call<slot::IFFTf32> call(__func__);
  call.trace();
  // srcWidth counts floats, two to each complex value, so 1024 floats make 512 output pixels.
  const uint32_t dstWidth = srcWidth / 2;
  defaultStride(srcStride, rowBytes<float>(srcWidth));
  defaultStride(dstStride, dstWidth);
  if (!src || !dst || srcStride < rowBytes<float>(srcWidth) || dstStride < dstWidth) return ORVIX_BAD_ARGUMENT;
  if (!std::has_single_bit(srcWidth) || !std::has_single_bit(srcHeight)) return ORVIX_BAD_ARGUMENT;
  // The limit is tested on the number of complex values in a row, hence dstWidth and not srcWidth.
  if (!transforms::withinTwiddleTables(dstWidth, srcHeight)) return ORVIX_BAD_ARGUMENT;
  return call(src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

// ---- Wavelets ----

void orxDWTHaaru8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, int16_t* dst,
                  uint32_t dstStride) {
  const Arguments a{src, srcWidth, srcHeight, srcStride, dst, dstStride};
  const bool dsp = a.large() && srcHeight % 4 == 0 && aligned<4>(src);
  transform<slot::DWTHaaru8>(__func__, a, {dsp, a.alignedRows(), a.valid(srcWidth), kHaarText});
}

void orxDWTHaarTransposeu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, int16_t* dst,
                           uint32_t dstStride) {
  const Arguments a{src, srcWidth, srcHeight, srcStride, dst, dstStride};
  // Rows and columns trade places in the output, so the destination row is checked against
  // srcHeight.
  transform<slot::DWTHaarTransposeu8>(__func__, a,
                                      {a.large(), a.alignedRows(), a.valid(srcHeight), kHaarTransposeText});
}

void orxDWTHarrTransposeu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, int16_t* dst,
                           uint32_t dstStride) {
  const Arguments a{src, srcWidth, srcHeight, srcStride, dst, dstStride};
  // Runs the same slot as orxDWTHaarTransposeu8 and differs in the GPU condition: only the
  // pointers must be aligned, while the strides may be any valid value. The traced name is this
  // entry's own.
  transform<slot::DWTHaarTransposeu8>(__func__, a,
                                      {a.large(), a.alignedPointers(), a.valid(srcHeight), kHaarTransposeText});
}

void orxIDWTHaars16(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                    uint32_t dstStride) {
  const Arguments a{src, srcWidth, srcHeight, srcStride, dst, dstStride};
  // Unlike the forward transform, the width and stride must be multiples of 8 and the source
  // aligned to 8, with no demand on the height.
  const bool dsp = a.large() && multipleOf<8>(srcWidth, srcStride) && aligned<8>(src);
  transform<slot::IDWTHaars16>(__func__, a, {dsp, a.alignedRows(), a.valid(srcWidth), kToBytesText});
}

void orxIDWTHaarTransposes16(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             uint8_t* dst, uint32_t dstStride) {
  const Arguments a{src, srcWidth, srcHeight, srcStride, dst, dstStride};
  transform<slot::IDWTHaarTransposes16>(__func__, a,
                                        {a.large(), a.alignedRows(), a.valid(srcHeight), kToBytesTransposeText});
}

void orxIDWTHarrTransposes16(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             uint8_t* dst, uint32_t dstStride) {
  const Arguments a{src, srcWidth, srcHeight, srcStride, dst, dstStride};
  // Again the shared slot with the looser GPU condition, which ignores the strides.
  transform<slot::IDWTHaarTransposes16>(__func__, a,
                                        {a.large(), a.alignedPointers(), a.valid(srcHeight), kToBytesTransposeText});
}

void orxDWT53Tabs16(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, int16_t* dst,
                    uint32_t dstStride) {
  const Arguments a{src, srcWidth, srcHeight, srcStride, dst, dstStride};
  // A packed source with stride 0 passes this test, since 0 is a multiple of 8.
  const bool dsp = a.large() && srcStride % 8 == 0;
  transform<slot::DWT53Tabs16>(__func__, a, {dsp, a.alignedRows(), a.valid(srcWidth), kToWordsText});
}

void orxDWT53TabTransposes16(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             int16_t* dst, uint32_t dstStride) {
  const Arguments a{src, srcWidth, srcHeight, srcStride, dst, dstStride};
  // A single row is refused here, though the untransposed entry accepts it. The text names the
  // same clause, so the two have to change together.
  transform<slot::DWT53TabTransposes16>(
      __func__, a, {a.large(), a.alignedRows(), a.valid(srcHeight) && srcHeight > 1, kToWordsTransposeText});
}

void orxIDWT53Tabs16(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, int16_t* dst,
                     uint32_t dstStride) {
  const Arguments a{src, srcWidth, srcHeight, srcStride, dst, dstStride};
  // The strictest of the wavelet DSP conditions: height in fours, width and stride in eights, and
  // an aligned source.
  const bool dsp = a.large() && srcHeight % 4 == 0 && multipleOf<8>(srcWidth, srcStride) && aligned<8>(src);
  transform<slot::IDWT53Tabs16>(__func__, a, {dsp, a.alignedRows(), a.valid(srcWidth), kToWordsText});
}

void orxIDWT53TabTransposes16(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                              int16_t* dst, uint32_t dstStride) {
  const Arguments a{src, srcWidth, srcHeight, srcStride, dst, dstStride};
  transform<slot::IDWT53TabTransposes16>(
      __func__, a, {a.large(), a.alignedRows(), a.valid(srcHeight) && srcHeight > 1, kToWordsTransposeText});
}

void orxEdgeWeightings16(int16_t* edgeMap, uint32_t edgeMapWidth, uint32_t edgeMapHeight, uint32_t edgeMapStride,
                         uint32_t baseGain, uint32_t edgeCap, uint32_t sideShrinkLimit, uint32_t diagonalShrinkLimit,
                         uint32_t edgeGain) {
  Call<slot::EdgeWeightings16> call(__func__);
  // One condition is given instead of separate DSP and GPU ones, and it covers a single buffer
  // because the map is both read and rewritten.
  call.acceleratorNeeds(aligned<16>(edgeMap) && edgeMapStride % 8 == 0);
  call.trace();
  // The factor 2 in the text is the size of int16_t: a width of 100 needs a stride of 0 or at
  // least 200.
  ORX_REQUIRE_AS("edgeMap && edgeMapWidth && edgeMapHeight && (edgeMapStride == 0 || edgeMapStride >= edgeMapWidth*2)",
                 edgeMap && edgeMapWidth && edgeMapHeight && holds<int16_t>(edgeMapStride, edgeMapWidth));
  call(edgeMap, edgeMapWidth, edgeMapHeight, edgeMapStride, baseGain, edgeCap, sideShrinkLimit, diagonalShrinkLimit,
       edgeGain);
}

// ---- Cosine ----

void orxDCTu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, int16_t* dst,
              uint32_t dstStride) {
  const Arguments a{src, srcWidth, srcHeight, srcStride, dst, dstStride};
  // The area limit is one pixel lower than in large(), so using that helper here would shift the
  // boundary. Both dimensions have to be multiples of 8.
  const bool dsp =
      srcWidth * srcHeight >= kDspMinPixelsU8 - 1 && multipleOf<8>(srcWidth, srcHeight, srcStride) && aligned<8>(src);
  transform<slot::DCTu8>(__func__, a, {dsp, a.alignedRows(), a.valid(srcWidth), kDctText});
}

void orxIDCTs16(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                uint32_t dstStride) {
  const Arguments a{src, srcWidth, srcHeight, srcStride, dst, dstStride};
  const bool dsp = a.large() && srcStride % 4 == 0 && aligned<4>(src);
  // The text is shared with orxIDWTHaars16, as both turn int16_t rows into uint8_t rows of the
  // same width; editing it alters both messages.
  transform<slot::IDCTs16>(__func__, a, {dsp, a.alignedRows(), a.valid(srcWidth), kToBytesText});
}
