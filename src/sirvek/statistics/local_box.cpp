#include "cpu/statistics/local_box.h"

#include "catalogue/statistics.h"
#include "sirvek/common/rows.h"

namespace orx {
namespace {

using namespace neon;
using namespace statistics;

// Four 64-bit entries of an integral.
struct WideQuad {
  uint64x2_t low, high;

  WideQuad operator+(WideQuad other) const { return {low + other.low, high + other.high}; }
  WideQuad operator-(WideQuad other) const { return {low - other.low, high - other.high}; }
};

uint32x4_t quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { return uint32x4_t{a, b, c, d}; }
float32x4_t quad(float a, float b, float c, float d) { return float32x4_t{a, b, c, d}; }
WideQuad quad(uint64_t a, uint64_t b, uint64_t c, uint64_t d) { return {uint64x2_t{a, b}, uint64x2_t{c, d}}; }

float32x4_t toFloat(float32x4_t v) { return v; }
float32x4_t toFloat(uint32x4_t v) { return vcvtq_f32_u32(v); }
// Sums of squares stay far below 2^53, so only the second conversion rounds.
float32x4_t toFloat(WideQuad v) { return vcvt_high_f32_f64(vcvt_f32_f64(vcvtq_f64_u64(v.low)), vcvtq_f64_u64(v.high)); }

// The sums of four neighbouring windows. The corners of those that touch no edge lie side by side; those of the
// others are gathered.
template <bool kInner, class Entry>
float32x4_t windowSums(IntegralRows<Entry> rows, const int32_t* first, const int32_t* last) {
  const auto corners = [](const Entry* row, const int32_t* columns, Index shift) {
    const auto at = [&](int i) { return IntegralRows<Entry>::at(row, columns[i] + shift); };
    if constexpr (kInner) {
      return loadUnaligned<decltype(quad(at(0), at(1), at(2), at(3)))>(row + columns[0] + shift);
    } else {
      return quad(at(0), at(1), at(2), at(3));
    }
  };
  return toFloat(corners(rows.last, last, 0) + corners(rows.above, first, -1) - corners(rows.above, last, 0) -
                 corners(rows.last, first, -1));
}

// fastInverseSqrt, but each Newton step squares the estimate first, which may change the last bit.
float32x4_t inverseSqrt(float32x4_t x) {
  const float32x4_t half = x * 0.5f;
  float32x4_t y = vreinterpretq_f32_s32(vsubq_s32(splat(kInverseSqrtSeed), vreinterpretq_s32_f32(x) >> 1));
  unroll<2>([&](int) { y *= 1.5f - half * (y * y); });
  return y;
}

// WindowRow::deviation of the four pixels from x on.
template <bool kScaled, bool kInner, class Pixel>
float32x4_t deviations(const WindowRow<Pixel>& windows, Index x, float32x4_t pixels) {
  const int32_t *first = windows.firstColumns + x, *last = windows.lastColumns + x;
  const float32x4_t sums = windowSums<kInner>(windows.sums, first, last);
  const float32x4_t means = load(windows.widthReciprocals + x) * (windows.heightReciprocal * sums);
  if (!kScaled) return pixels - means;

  const float32x4_t spreads = windowSums<kInner>(windows.squares, first, last) - means * sums;
  const float32x4_t divisors = vcvtq_f32_s32(load(last) - load(first) + 1) * static_cast<float>(windows.height) - 1.0f;
  const float32x4_t radicands = spreads * divisors;
  const float32x4_t scaled = (pixels - means) * (inverseSqrt(radicands) * divisors);
  // Flat windows and those of one pixel. Below the normal floats the square of the estimate would overflow.
  const uint32x4_t flat = vcltq_f32(radicands, splat(std::numeric_limits<float>::min()));
  return vreinterpretq_f32_u32(vbicq_u32(vreinterpretq_u32_f32(scaled), flat));
}

// Calls block(x, inner) for each whole block of a row and single(x) for the pixels that are left. `inner` is a
// bool_constant: no window of the block touches the top or the left edge, and none is clipped at the right.
template <Index kBlock, class Pixel, class Block, class Single>
void forEachWindowBlock(const WindowRow<Pixel>& windows, Index count, Block block, Single single) {
  const auto choose = [&](Index x) {
    const int32_t* const last = windows.lastColumns + x;
    const bool inner = windows.sums.above && windows.firstColumns[x] > 0 && last[kBlock - 1] - last[0] == kBlock - 1;
    inner ? block(x, std::true_type()) : block(x, std::false_type());
  };
  forEachBlockThenTail<kBlock>(0, count, choose, single);
}

struct ByteKernel {
  static void integrate(Image<const uint8_t> src, uint32_t* sums, uint64_t* squares) {
    orxIntegrateImageu8u64V(src.data, src.width, src.height, src.stride, sums, squares, src.width * sizeof *sums,
                            src.width * sizeof *squares);
  }

  // Halves go away from zero: a half with the value's sign is added, and the sum is truncated.
  static int8_t round(float value) { return saturate<int8_t>(value + std::copysign(0.5f, value)); }
  static int16x4_t round(float32x4_t values) {
    return vqmovn_s32(vcvtq_s32_f32(values + vbslq_f32(splat(0x80000000u), values, splat(0.5f))));
  }

  template <bool kScaled>
  [[gnu::flatten]] static void normalizeRow(WindowRow<uint8_t> windows, const uint8_t* pixels, int8_t* out,
                                            Index count) {
    const auto block = [&](Index x, auto inner) {
      for (const Index half : {x, x + 8}) {
        const uint16x8_t wide = vmovl_u8(load<8>(pixels + half));
        const float32x4_t low = deviations<kScaled, inner>(windows, half, toFloat(vmovl_u16(vget_low_u16(wide))));
        const float32x4_t high = deviations<kScaled, inner>(windows, half + 4, toFloat(vmovl_high_u16(wide)));
        store(out + half, vqmovn_s16(vcombine_s16(round(low), round(high))));
      }
    };
    forEachWindowBlock<16>(windows, count, block,
                           [&](Index x) { out[x] = round(windows.deviation<kScaled>(x, pixels[x])); });
  }
};

struct FloatKernel {
  // Running sums in another order would cost precision, which these integrals are short of already.
  static constexpr auto integrate = integrateFloats;

  template <bool kScaled>
  [[gnu::flatten]] static void normalizeRow(WindowRow<float> windows, const float* pixels, float* out, Index count) {
    forEachWindowBlock<4>(
        windows, count,
        [&](Index x, auto inner) { store(out + x, deviations<kScaled, inner>(windows, x, load(pixels + x))); },
        [&](Index x) { out[x] = windows.deviation<kScaled>(x, pixels[x]); });
  }
};

}  // namespace

orxStatus orxNormalizeLocalBoxu8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                  uint32_t patchWidth, uint32_t patchHeight, uint32_t useStdDev, int8_t* dst,
                                  uint32_t dstStride) {
  return normalizeLocally<ByteKernel>(Image(src, width, height, srcStride), {patchWidth, patchHeight, useStdDev != 0},
                                      Image(dst, width, height, dstStride));
}

orxStatus orxNormalizeLocalBoxf32V(const float* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                   uint32_t patchWidth, uint32_t patchHeight, uint32_t useStdDev, float* dst,
                                   uint32_t dstStride) {
  return normalizeLocally<FloatKernel>(Image(src, width, height, srcStride), {patchWidth, patchHeight, useStdDev != 0},
                                       Image(dst, width, height, dstStride));
}

}  // namespace orx
