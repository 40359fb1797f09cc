/*
 * Binds the shared FFT templates to scalar lanes, both as exported kernels and as the public image
 * transforms. Forward calls transform rows and then columns, with dst holding fixed-point words
 * until the column pass writes floats over them. Inverse calls leave src untouched: they work in
 * scratch memory, rows first, and then fold each column before its transform yields pixels.
 */
#include <cmath>

#include "catalogue/transforms.h"
#include "cpu/transforms/fft_image.h"

namespace orx::transforms {
namespace {

using Scalar = Butterflies<ScalarLanes>;

struct ScalarFft {
  static constexpr auto transform = fft32x16;
  static constexpr auto unfold = lastButterfly;
  static constexpr auto fold = ifftFirstButterfly;
  // With no blocks, columnWords falls back to two columns: one gathered column and its transform.
  static constexpr Index kWidestBlock = 0;

  static void forEachValue(Index count, auto visit) {
    for (Index i = 0; i < count; ++i) visit(ScalarLanes(), i);
  }
  // Returning begin reports every column as left over, so the callers' single-column loops do all
  // the work.
  static Index forEachBlock(Index begin, Index /*end*/, auto /*visit*/) { return begin; }
};

}  // namespace

void fft32x16(const int32_t* src, int32_t n, int32_t* dst) { transformPoints<ScalarLanes>({src}, n, {dst}); }
void lastButterfly(int32_t* data, int32_t n) { unfoldSpectrum<ScalarLanes>(data, n); }
void ifftFirstButterfly(int32_t* data, int32_t n) { foldSpectrum<ScalarLanes>({data}, n); }

uint64_t L_cmult32x16(uint64_t point, int32_t twiddle) {
  return std::bit_cast<uint64_t>(ScalarLanes::multiply(ScalarLanes::load(&point), ScalarLanes::factor(twiddle)));
}

void Radix4BTFLYsc32(int32_t* points) { Scalar::store({points}, Scalar::plain(Scalar::load({points}))); }
void Radix4BTFLYxv3sc32(int32_t* points) { Scalar::store({points}, Scalar::rotated(Scalar::load({points}))); }
// Both points are loaded before either is stored, so the outputs can replace the inputs.
void Radix2BTFLYsc32(int32_t* points) { Scalar::radix2(points, points + 2, points, points + 2); }

int32_t satu8(int32_t value) { return saturate<uint8_t>(value); }
int32_t sats16(int32_t value) { return saturate<int16_t>(value); }
// A value of 3 with 1 fraction bit gives 1.5; a negative count scales up instead.
float fix2float(int32_t value, int16_t fractionBits) { return std::ldexp(static_cast<float>(value), -fractionBits); }
// The clamp keeps the final shift of reverseBits, 32 - bits, within 0 to 32. For example, value 1
// with 3 bits gives 4.
uint32_t bitrev(uint32_t value, int32_t bits) { return reverseBits(value, std::clamp(bits, 0, 32)); }

}  // namespace orx::transforms

namespace orx {

using namespace transforms;

orxStatus orxFFTu8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, float* dst,
                    uint32_t dstStride) {
  return forwardFft<ScalarFft>(Image(src, width, height, srcStride), dst, dstStride);
}

orxStatus orxFFTs16C(const int16_t* src, uint32_t width, uint32_t height, uint32_t srcStride, float* dst,
                     uint32_t dstStride) {
  return forwardFft<ScalarFft>(Image(src, width, height, srcStride), dst, dstStride);
}

orxStatus orxIFFTf32C(const float* src, uint32_t srcWidth, uint32_t height, uint32_t srcStride, uint8_t* dst,
                      uint32_t dstStride) {
  // srcWidth counts floats, two per complex point, so 16 floats a row give 8 pixels.
  return inverseFft<ScalarFft>(src, srcStride, Image(dst, srcWidth / 2, height, dstStride));
}

orxStatus orxIFFTf32s16C(const float* src, uint32_t srcWidth, uint32_t height, uint32_t srcStride, int16_t* dst,
                         uint32_t dstStride) {
  return inverseFft<ScalarFft>(src, srcStride, Image(dst, srcWidth / 2, height, dstStride));
}

}  // namespace orx
