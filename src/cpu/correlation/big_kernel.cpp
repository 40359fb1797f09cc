/*
 * Convolves an 8-bit image with a large kernel by multiplying their spectra. Image and kernel are
 * padded into planes of one size, transformed, multiplied with a factor that also applies the
 * shift, and transformed back; the result is copied from the top left corner. The padding steps
 * work out the plane size for themselves, so they must get the same image size, kernel size and
 * border type as the caller used for its planes. The planes share one scratch block, and the two
 * input planes are reused for the result.
 */
#include "cpu/correlation/big_kernel.h"

#include <bit>
#include <cmath>

#include "catalogue/correlation.h"
#include "catalogue/transforms.h"
#include "cpu/correlation/padding.h"
#include "orvix/arithmetic.h"
#include "support/scratch.h"

namespace orx {
namespace {

constexpr Index kLargestTransform = 4096;
constexpr int kMostInflationBits = 12;

Index sideFor(Index points) {
  if (points < 2) return 1;
  return points < 4 ? 8 : static_cast<Index>(std::bit_ceil(static_cast<uint64_t>(points)));
}

// The transform wraps around, so a border of one value need lie on one side only.
Index transformSide(Index length, Index taps, orxBorderType border) {
  // For 120 pixels and 17 taps, a clamped border needs 136 points and a side of 256, while the
  // other borders need 128 points and a side of 128.
  return sideFor(length + (border == ORVIX_BORDER_CLAMP ? taps - 1 : taps / 2));
}

// By how many bits the taps can be shifted up, so that the fixed-point transform loses less of them.
int headroom(Image<const int16_t> taps) {
  // These start values have no headroom, so if the search leaves them untouched the kernel is not
  // inflated.
  int16_t least = INT16_MIN, greatest = INT16_MAX;
  uint32_t unused[4];
  orxMinMaxLocs16(taps.data, taps.width, taps.height, taps.stride, &least, &greatest, &unused[0], &unused[1],
                  &unused[2], &unused[3]);
  // One leading bit must remain as the sign. Taps from -3 to 100 have 14 and 9 leading sign bits,
  // so the smaller headroom, 8, counts: 100 << 8 = 25600 still fits. A kernel of zeros would allow
  // 15 and is held to the cap.
  return std::min({CLb(least) - 1, CLb(greatest) - 1, kMostInflationBits});
}

// The planes of one convolution in one block of scratch memory, the most strictly aligned first.
struct Planes {
  static constexpr Index kBytesPerPoint = 4 * sizeof(float) + sizeof(int16_t) + sizeof(uint8_t);

  Image<float> spectrum, kernelSpectrum;
  Image<int16_t> words;  // The kernel; later a 16-bit result.
  Image<uint8_t> bytes;  // The image; later an 8-bit result.

  // Each plane begins where the rows of the previous one end, so the initializers depend on the
  // order of the members. A spectrum row has 2 * width floats, one pair for each point.
  Planes(std::byte* memory, Index width, Index height)
      : spectrum(reinterpret_cast<float*>(memory), 2 * width, height),
        kernelSpectrum(spectrum.row(height), 2 * width, height),
        words(reinterpret_cast<int16_t*>(kernelSpectrum.row(height)), width, height),
        bytes(reinterpret_cast<uint8_t*>(words.row(height)), width, height) {}
};

// Transforms the spectrum back into `plane`, whose top left corner is the result.
template <class Out, class Inverse>
orxStatus transformBack(Inverse inverse, Image<float> spectrum, Image<Out> plane, Image<Out> dst) {
  const orxStatus status =
      inverse(spectrum.data, spectrum.width, spectrum.height, spectrum.stride, plane.data, plane.stride);
  if (status == ORVIX_SUCCESS) copy(plane.crop(0, 0, dst.width, dst.height), dst);
  return status;
}

template <class Out>
orxStatus convolveBySpectra(Image<const int16_t> taps, int shift, Image<const uint8_t> src, Image<Out> dst,
                            orxBorderType border, uint8_t borderValue) {
  if (!taps.data || !src.data || !dst.data || !taps.width || !taps.height || !src.width || !src.height)
    return ORVIX_BAD_ARGUMENT;
  const Index width = transformSide(src.width, taps.width, border),
              height = transformSide(src.height, taps.height, border);
  // Without a clamped border only half the taps enter the side, so a kernel can outgrow it: 4
  // pixels and 33 taps give 4 + 16 = 20 points and a side of 32. Its taps would wrap onto each
  // other.
  if (std::max(width, height) > kLargestTransform || taps.width > width || taps.height > height)
    return ORVIX_BAD_ARGUMENT;
  const Scratch<std::byte> memory(Planes::kBytesPerPoint * width * height);
  if (!memory) return ORVIX_NO_MEMORY;
  const auto [spectrum, kernelSpectrum, words, bytes] = Planes(memory.data(), width, height);

  // Measured on the caller's taps, before padding; the zeros that padding adds do not change the
  // answer.
  const int inflation = headroom(taps);
  PadImageConvu8(src.data, src.width, src.height, src.stride, bytes.data, taps.width, taps.height, border, borderValue);
  PadKernelConvs16(taps.data, src.width, src.height, words.data, taps.width, taps.height, border);
  if (inflation > 0) inflateKernel_(words.data, width, height, 1 << inflation);

  orxStatus status = orxFFTu8(bytes.data, width, height, bytes.stride, spectrum.data, spectrum.stride);
  if (status != ORVIX_SUCCESS) return status;
  status = orxFFTs16_(words.data, width, height, words.stride, kernelSpectrum.data, kernelSpectrum.stride);
  if (status != ORVIX_SUCCESS) return status;
  // One factor applies the shift and takes the inflation back out: shift 6 and inflation 8 give
  // 2^-14. The product replaces the image's spectrum.
  MultiplyComplex(spectrum.data, kernelSpectrum.data, spectrum.width, height, spectrum.data,
                  std::ldexp(1.0f, -shift - inflation));

  // Both forward transforms are done, so the plane whose type matches the output is free to take
  // the result.
  if constexpr (std::is_same_v<Out, uint8_t>) {
    return transformBack(orxIFFTf32, spectrum, bytes, dst);
  } else {
    return transformBack(orxIFFTf32s16_.load(), spectrum, words, dst);
  }
}

}  // namespace

// The outputs need not describe the same power: 5 gives a log2Out of 2 but a side of 8, and
// returns 0.
int32_t powerof2(int32_t n, uint32_t* log2Out, uint32_t* pow2Out) {
  *pow2Out = static_cast<uint32_t>(sideFor(n));
  *log2Out = n < 2 ? 0 : std::bit_width(static_cast<uint32_t>(std::max(n, 4))) - 1;
  return n >= 2 && sideFor(n) == n;
}

int32_t CLb(int32_t value) {
  const auto bits = static_cast<uint16_t>(value);
  // One of the two counts is always 0, so the larger is the run of sign bits: 9 for 100, and 16
  // for both 0 and -1.
  return std::max(std::countl_zero(bits), std::countl_one(bits));
}

int32_t CL0(int32_t value) { return std::countl_zero(static_cast<uint16_t>(value)); }

void PadImageConvu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                    uint32_t M, uint32_t N, orxBorderType borderType, uint8_t borderValue) {
  if (!srcWidth || !srcHeight || !M || !N) return;
  const Image in(src, srcWidth, srcHeight, srcStride);
  const Image plane(dst, transformSide(srcWidth, M, borderType), transformSide(srcHeight, N, borderType));
  // The image lies at the origin with its border to the right and below. With 5 taps, pixel 0 also
  // needs columns -2 and -1, which wrap round to the last two columns of the plane.
  if (borderType != ORVIX_BORDER_CLAMP) return correlation::pad(in, plane, 0, 0, borderType, borderValue);
  fill(plane, 0);
  // Clamped edges differ from left to right, so both are stored. With 5 taps the image starts at
  // column 2, and result pixel p reads columns p to p + 4 of the plane.
  correlation::pad(in, plane.crop(0, 0, in.width + M - 1, in.height + N - 1), (M - 1) / 2, (N - 1) / 2, borderType,
                   borderValue);
}

void PadKernelConvs16(const int16_t* kernel, uint32_t srcWidth, uint32_t srcHeight, int16_t* dst, uint32_t M,
                      uint32_t N, orxBorderType borderType) {
  const Image taps(kernel, M, N);
  const Image plane(dst, transformSide(srcWidth, M, borderType), transformSide(srcHeight, N, borderType));
  // The tap that lands at the origin.
  const bool clamps = borderType == ORVIX_BORDER_CLAMP;
  const Index originX = clamps ? taps.width - 1 : taps.width / 2, originY = clamps ? taps.height - 1 : taps.height / 2;
  fill(plane, 0);
  for (Index y = 0; y < taps.height; ++y) {
    for (Index x = 0; x < taps.width; ++x) {
      // The sides are powers of two, so the mask wraps negative positions to the far end: with 5
      // taps, origin 2 and side 16, tap 0 lands at -2 & 15 = 14.
      plane((x - originX) & (plane.width - 1), (y - originY) & (plane.height - 1)) = taps(x, y);
    }
  }
}

void MultiplyComplex(const float* a, const float* b, int32_t width, int32_t height, float* out, float scale) {
  if (width < 2 || height < 1) return;
  const Index floats = Index{width / 2} * 2 * height;
  for (Index i = 0; i < floats; i += 2) {
    // Both factors are read before either output is written, which is what lets `out` overlay `a`.
    // At scale 1, (1 + 2i)(3 + 4i) gives -5 + 10i.
    const float re = a[i] * scale, im = a[i + 1] * scale, otherRe = b[i], otherIm = b[i + 1];
    out[i] = re * otherRe - im * otherIm;
    out[i + 1] = im * otherRe + re * otherIm;
  }
}

}  // namespace orx

orxStatus orxFilterConvolveMxNu8BigKernelC(const int16_t* kernel, uint32_t M, uint32_t N, int8_t shift,
                                           const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                           uint32_t srcStride, uint8_t* dst, uint32_t dstStride,
                                           orxBorderType borderType, uint8_t borderValue) {
  return orx::convolveBySpectra<uint8_t>({kernel, M, N}, shift, {src, srcWidth, srcHeight, srcStride},
                                         {dst, srcWidth, srcHeight, dstStride}, borderType, borderValue);
}

orxStatus orxFilterConvolveMxNu8s16BigKernelC(const int16_t* kernel, uint32_t M, uint32_t N, int8_t shift,
                                              const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                              uint32_t srcStride, int16_t* dst, uint32_t dstStride,
                                              orxBorderType borderType, uint8_t borderValue) {
  return orx::convolveBySpectra<int16_t>({kernel, M, N}, shift, {src, srcWidth, srcHeight, srcStride},
                                         {dst, srcWidth, srcHeight, dstStride}, borderType, borderValue);
}
