// The reference DCT: a factorisation with 12 multiplications per line. Its constants are sqrt 2 times sums of
// ck = cos(k pi / 16), in Q13.
#include "cpu/transforms/dct.h"

#include <array>

#include "catalogue/transforms.h"

namespace orx::transforms {
namespace {

// Coefficients that no image has overflow 32 bits; the sums then wrap.
using Sum = uint32_t;
using Line = std::array<Sum, kDctSide>;

constexpr int kConstantBits = 13;
constexpr int kGuardBits = 2;  // Kept between the passes.
constexpr int kFirstShift = kConstantBits - kGuardBits;
constexpr int kSecondShift = kConstantBits + kGuardBits + 3;  // Two passes have a gain of 8.

int32_t descale(Sum sum, int bits) { return static_cast<int32_t>(sum + (1 << (bits - 1))) >> bits; }

// Frequencies 2 and 6. Like the odd part, it is its own transpose and so serves both directions.
std::array<Sum, 2> rotateEven(Sum a, Sum b) {
  const Sum shared = (a + b) * 4433;  // c6
  return {shared + a * 6270,          // c2 - c6
          shared - b * 15137};        // c2 + c6
}

// Frequencies 1, 3, 5 and 7.
std::array<Sum, 4> rotateOdd(Sum a, Sum b, Sum c, Sum d) {
  const Sum all = (a + b + c + d) * 9633;  // c3
  const Sum ad = (a + d) * 7373;           // c3 - c7
  const Sum bc = (b + c) * 20995;          // c1 + c3
  const Sum ac = all - (a + c) * 3196;     // c3 - c5
  const Sum bd = all - (b + d) * 16069;    // c3 + c5
  return {a * 12299 - ad + ac,             // c1 + c3 - c5 - c7
          b * 25172 - bc + bd,             // c1 + c3 + c5 - c7
          c * 16819 - bc + ac,             // c1 + c3 - c5 + c7
          d * 2446 - ad + bd};             // -c1 + c3 + c5 - c7
}

Line forwardLine(const Line& p) {
  const Sum s0 = p[0] + p[7], s1 = p[1] + p[6], s2 = p[2] + p[5], s3 = p[3] + p[4];
  const Sum f0 = (s0 + s3 + s1 + s2) << kConstantBits, f4 = (s0 + s3 - s1 - s2) << kConstantBits;
  const auto [f2, f6] = rotateEven(s0 - s3, s1 - s2);
  const auto [f1, f3, f5, f7] = rotateOdd(p[0] - p[7], p[1] - p[6], p[2] - p[5], p[3] - p[4]);
  return {f0, f1, f2, f3, f4, f5, f6, f7};
}

Line inverseLine(const Line& f) {
  const Sum sum = (f[0] + f[4]) << kConstantBits, difference = (f[0] - f[4]) << kConstantBits;
  const auto [outer, inner] = rotateEven(f[2], f[6]);
  const Sum e0 = sum + outer, e1 = difference + inner, e2 = difference - inner, e3 = sum - outer;
  const auto [o0, o1, o2, o3] = rotateOdd(f[1], f[3], f[5], f[7]);
  return {e0 + o0, e1 + o1, e2 + o2, e3 + o3, e3 - o3, e2 - o2, e1 - o1, e0 - o0};
}

// Transforms the lines read(i, 0 .. 7), and then the results across them: write(k, 0 .. 7, value).
template <auto kTransformLine>
void transformBlock(auto read, auto write) {
  Line across[kDctSide];
  for (Index i = 0; i < kDctSide; ++i) {
    Line line;
    for (Index k = 0; k < kDctSide; ++k) line[k] = read(i, k);
    line = kTransformLine(line);
    for (Index k = 0; k < kDctSide; ++k) across[k][i] = descale(line[k], kFirstShift);
  }
  for (Index k = 0; k < kDctSide; ++k) {
    const Line line = kTransformLine(across[k]);
    for (Index i = 0; i < kDctSide; ++i) write(k, i, descale(line[i], kSecondShift));
  }
}

}  // namespace

void iorx_fdct_8x8_u8(const uint8_t* src, int16_t* dst, uint32_t srcStride, uint32_t dstStride) {
  std::byte* const bytes = reinterpret_cast<std::byte*>(dst);
  transformBlock<forwardLine>(
      [=](Index y, Index x) { return src[y * srcStride + x]; },
      [=](Index x, Index y, int32_t value) { storeUnaligned<int16_t>(bytes + y * dstStride + 2 * x, value); });
  storeUnaligned<int16_t>(bytes, loadUnaligned<int16_t>(bytes) - kDctLevelShift);
}

void iorx_idct_8x8_s16(const int16_t* src, uint8_t* dst, uint32_t srcStride, uint32_t dstStride) {
  const std::byte* const bytes = reinterpret_cast<const std::byte*>(src);
  transformBlock<inverseLine>(
      [=](Index x, Index y) { return loadUnaligned<int16_t>(bytes + y * srcStride + 2 * x); },
      [=](Index y, Index x, int32_t value) { dst[y * dstStride + x] = saturate<uint8_t>(value + 128); });
}

}  // namespace orx::transforms

namespace orx {

using namespace transforms;

void orxDCTu8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, int16_t* dst,
               uint32_t dstStride) {
  forwardDct<iorx_fdct_8x8_u8>(stridedImage(src, width, height, srcStride), dst, dstStride);
}

void orxIDCTs16C(const int16_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                 uint32_t dstStride) {
  inverseDct<iorx_idct_8x8_s16>(src, srcStride, stridedImage(dst, width, height, dstStride));
}

}  // namespace orx
