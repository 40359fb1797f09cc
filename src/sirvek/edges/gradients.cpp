/*
 * Computes horizontal and vertical derivatives of images with NEON and stores them in a chosen
 * layout and number type. For 8-bit input, control runs from an entry point into vectorGradients,
 * which gets raw 16-bit sums from blockGradient, sixteen columns at a time, and passes them to the
 * putBlock overload for the layout, where scaling and conversion happen. Operator and layout are
 * template arguments, so the loop is compiled separately for each pair in use. Float input has a
 * loop of its own, and the filters with a border mode go through sobelDerivatives.
 */
#include "cpu/edges/gradients.h"

#include "catalogue/edges.h"
#include "cpu/edges/sobel_filter.h"
#include "sirvek/common/rows.h"

namespace orx {
using namespace edges;

namespace {

constexpr Index kBlock = 16;
using Sums = int16x8x2_t;  // Of one block.

struct BlockGradient {
  Sums x;
  Sums y;
};

// The unsigned widening subtraction wraps modulo 65536, and reading the result as signed gives the
// true difference, from -255 to 255. For example, 10 - 200 wraps to 65346, which reads as -190.
Sums difference(const uint8_t* minuend, const uint8_t* subtrahend) {
  const uint8x16_t a = vld1q_u8(minuend), b = vld1q_u8(subtrahend);
  return {vreinterpretq_s16_u16(vsubl_u8(vget_low_u8(a), vget_low_u8(b))), vreinterpretq_s16_u16(vsubl_high_u8(a, b))};
}

// Both components are built from the two diagonal differences, so four subtractions serve instead of six.
template <class Op>
BlockGradient blockGradient(const uint8_t* above, const uint8_t* at, const uint8_t* below) {
  BlockGradient sums = {difference(at + 1, at - 1), difference(below, above)};
  if constexpr (Op::kOuter != 0) {
    // The sum of these two is the right minus the left column over the outer rows, and their
    // difference is the lower minus the upper row over the outer columns. If above is 1, 2, 3 and
    // below is 7, 8, 9, then falling is 8 and rising is -4, so the outer pixels give 4 for x and
    // 12 for y.
    const Sums falling = difference(below + 1, above - 1), rising = difference(above + 1, below - 1);
    const auto weigh = [](int16x8_t outer, int16x8_t middle) {
      // The lanes stay at 16 bits, so the weights must keep 510 * kOuter + 255 * kMiddle within
      // 32767.
      return outer * int16_t{Op::kOuter} + middle * int16_t{Op::kMiddle};
    };
    neon::unroll<2>([&](int i) {
      sums.x.val[i] = weigh(falling.val[i] + rising.val[i], sums.x.val[i]);
      sums.y.val[i] = weigh(falling.val[i] - rising.val[i], sums.y.val[i]);
    });
  }
  return sums;
}

template <int kShift>
float32x4_t scaledToFloat(int32x4_t sums) {
  // The fixed-point conversion divides by 2^kShift and keeps the fraction, but its intrinsic
  // accepts only shifts from 1 to 32, so 0 needs the plain conversion.
  if constexpr (kShift == 0) {
    return vcvtq_f32_s32(sums);
  } else {
    return vcvtq_n_f32_s32(sums, kShift);
  }
}

// Integer results are shifted arithmetically and so round towards minus infinity, while floats
// keep the fraction: with kShift 1, a sum of -3 becomes -2 as an integer and -1.5 as a float.
template <class T, int kShift>
neon::Lanes<T, kBlock> scaledBlock(Sums sums) {
  const int16x8_t low = sums.val[0], high = sums.val[1];
  if constexpr (std::is_same_v<T, int8_t>) {
    // The narrowing shift keeps the low byte without saturating, so the shifted sums must lie in
    // -128 .. 127. It accepts only shifts from 1 to 8.
    return vshrn_high_n_s16(vshrn_n_s16(low, kShift), high, kShift);
  } else if constexpr (std::is_same_v<T, int16_t>) {
    return {low >> kShift, high >> kShift};
  } else {
    return {scaledToFloat<kShift>(vmovl_s16(vget_low_s16(low))), scaledToFloat<kShift>(vmovl_high_s16(low)),
            scaledToFloat<kShift>(vmovl_s16(vget_low_s16(high))), scaledToFloat<kShift>(vmovl_high_s16(high))};
  }
}

void storePairs(int16_t* pairs, int16x8_t x, int16x8_t y) { vst2q_s16(pairs, (int16x8x2_t{x, y})); }
void storePairs(float* pairs, float32x4_t x, float32x4_t y) { vst2q_f32(pairs, (float32x4x2_t{x, y})); }

template <int kShift, class T>
void putBlock(const Planar<T>& out, Index x, const BlockGradient& sums) {
  neon::store(out.dx + x, scaledBlock<T, kShift>(sums.x));
  neon::store(out.dy + x, scaledBlock<T, kShift>(sums.y));
}

template <int kShift, class T>
void putBlock(const Interleaved<T>& out, Index x, const BlockGradient& sums) {
  constexpr int kLanes = 16 / sizeof(T);
  const auto dx = scaledBlock<T, kShift>(sums.x), dy = scaledBlock<T, kShift>(sums.y);
  // Pairs are stored from column 1 on, so column 17 starts at value 32, whereas the planar layouts
  // index by x itself. A block takes two stores for int16_t and four for float.
  T* pairs = out.pairs + 2 * (x - 1);
  neon::unroll<kBlock / kLanes>([&](int i) { storePairs(pairs + 2 * kLanes * i, dx.val[i], dy.val[i]); });
}

template <int kShift, int Gradient<int>::*kComponent>
void putBlock(const OnePlane<kComponent>& out, Index x, const BlockGradient& sums) {
  neon::store(out.values + x, scaledBlock<int16_t, kShift>(kComponent == &Gradient<int>::x ? sums.x : sums.y));
}

template <int kShift>
void putBlock(const Magnitude& out, Index x, const BlockGradient& sums) {
  // Accumulating the absolute difference from zero gives |x| + |y| before the shift. The narrowing
  // below saturates to 0 .. 255: with no shift, x = -300 and y = 100 give 400, stored as 255.
  const auto half = [&](int i) { return vabaq_s16(vabsq_s16(sums.x.val[i]), sums.y.val[i], vdupq_n_s16(0)) >> kShift; };
  neon::store(out.values + x, vqmovun_high_s16(vqmovun_s16(half(0)), half(1)));
}

// The block loop writes columns 1 .. width - 2 of rows 1 .. height - 2. The output must not share
// memory with the source, because a finished row is read again as the neighbour of the next.
template <class Op, class Layout>
[[gnu::flatten]] void vectorGradients(Image<const uint8_t> src, Layout layout) {
  // One block needs 16 interior columns and a neighbour on each side, hence 18. Narrower images go
  // wholly to the scalar loop.
  if (src.width < kBlock + 2) return scalarGradients<Op>(src, layout);
  for (Index y = 1; y < src.height - 1; ++y) {
    const Layout out = layout.from(y);
    const uint8_t *above = src.row(y - 1), *row = src.row(y), *below = src.row(y + 1);
    const auto block = [=](Index x) { putBlock<Op::kShift>(out, x, blockGradient<Op>(above + x, row + x, below + x)); };
    // The strict comparison in the loop keeps this block from running twice. At width 34 blocks
    // start at 1 and 17; at width 40 they start at 1, 17 and 23, and columns 23 .. 32 are written
    // twice with equal values.
    const Index last = src.width - 1 - kBlock;  // The last block overlaps the one before.
#pragma GCC unroll 2
    for (Index x = 1; x < last; x += kBlock) block(x);
    block(last);
  }
}

// What sobelDerivatives needs as its template argument: a separable convolution and the direct 3x3
// operator, which accepts any layout that has from(y) and a matching putBlock.
struct VectorSobel {
  static constexpr auto convolve = orxFilterConvSepMxNs16V;
  static void sobelCenter3x3(Image<const uint8_t> src, auto layout) { vectorGradients<Sobel>(src, layout); }
};

}  // namespace

void orxImageGradientInterleaveds16V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     int16_t* gradients, uint32_t gradStride) {
  vectorGradients<Central>({src, srcWidth, srcHeight, srcStride}, Interleaved<int16_t>{gradients, gradStride});
}

void orxImageGradientInterleavedf32V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     float* gradients, uint32_t gradStride) {
  vectorGradients<Central>({src, srcWidth, srcHeight, srcStride}, Interleaved<float>{gradients, gradStride});
}

void orxImageGradientPlanars16V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                int16_t* dx, int16_t* dy, uint32_t dxyStride) {
  vectorGradients<Central>({src, srcWidth, srcHeight, srcStride}, Planar<int16_t>{dx, dy, dxyStride});
}

void orxImageGradientPlanarf32V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                float* dx, float* dy, uint32_t dxyStride) {
  vectorGradients<Central>({src, srcWidth, srcHeight, srcStride}, Planar<float>{dx, dy, dxyStride});
}

void orxImageGradientSobelInterleaveds16V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                          int16_t* gradients, uint32_t gradStride) {
  vectorGradients<ScaledSobel>({src, srcWidth, srcHeight, srcStride}, Interleaved<int16_t>{gradients, gradStride});
}

void orxImageGradientSobelInterleaveds16_v3V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                             uint32_t srcStride, int16_t* gradients, uint32_t gradStride) {
  vectorGradients<Sobel>({src, srcWidth, srcHeight, srcStride}, Interleaved<int16_t>{gradients, gradStride});
}

void orxImageGradientSobelInterleavedf32V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                          float* gradients, uint32_t gradStride) {
  vectorGradients<ScaledSobel>({src, srcWidth, srcHeight, srcStride}, Interleaved<float>{gradients, gradStride});
}

void orxImageGradientSobelPlanars16V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     int16_t* dx, int16_t* dy, uint32_t dxyStride) {
  vectorGradients<ScaledSobel>({src, srcWidth, srcHeight, srcStride}, Planar<int16_t>{dx, dy, dxyStride});
}

void orxImageGradientSobelPlanars16_v3V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        int16_t* dx, int16_t* dy, uint32_t dxyStride) {
  vectorGradients<Sobel>({src, srcWidth, srcHeight, srcStride}, Planar<int16_t>{dx, dy, dxyStride});
}

void orxImageGradientSobelPlanars8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                    int8_t* dx, int8_t* dy, uint32_t dxyStride) {
  vectorGradients<ScaledSobel>({src, srcWidth, srcHeight, srcStride}, Planar<int8_t>{dx, dy, dxyStride});
}

void orxImageGradientSobelPlanarf32V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     float* dx, float* dy, uint32_t dxyStride) {
  vectorGradients<ScaledSobel>({src, srcWidth, srcHeight, srcStride}, Planar<float>{dx, dy, dxyStride});
}

void orxImageGradientScharrInterleaveds16V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                           uint32_t srcStride, int16_t* gradients, uint32_t gradStride) {
  vectorGradients<Scharr>({src, srcWidth, srcHeight, srcStride}, Interleaved<int16_t>{gradients, gradStride});
}

// The blocks sum down the columns first, so they round differently from the tail and from the reference.
void orxImageGradientSobelPlanarf32f32V(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        float* dx, float* dy, uint32_t dxyStride) {
  const Image image(src, srcWidth, srcHeight, srcStride);
  for (Index y = 1; y < image.height - 1; ++y) {
    const auto out = Planar<float>{dx, dy, dxyStride}.from(y);
    const float *above = image.row(y - 1), *row = image.row(y), *below = image.row(y + 1);
    Index x = 1;
    if (image.width >= 6) {
      // Each block loads the four columns to its right and keeps two from the block before.
      const auto columnsAt = [=](auto load, Index first) {
        const float32x4_t top = load(above + first), middle = load(row + first), bottom = load(below + first);
        return Gradient<float32x4_t>{(top + bottom) + (middle + middle), bottom - top};
      };
      // Only the upper two lanes of left are ever read, here columns 0 and 1. The lower two are
      // filler, as no column lies before 0.
      auto left = columnsAt([](const float* p) { return vcombine_f32(vld1_f32(p), vld1_f32(p)); }, 0);
      for (; x + 5 <= image.width; x += 4) {
        const auto right = columnsAt([](const float* p) { return vld1q_f32(p); }, x + 1);
        // Taking lanes from 3 and from 2 puts columns x and x - 1 into lane 0, while right starts
        // at x + 1. For x = 5, rise holds columns 5 .. 8 and the left neighbours are 4 .. 7.
        const float32x4_t rise = vextq_f32(left.y, right.y, 3);
        // The factor normalises the kernel: on a ramp of 1 per column the weighted sums differ by
        // 8, which gives 1.
        vst1q_f32(out.dx + x, (right.x - vextq_f32(left.x, right.x, 2)) * 0.125f);
        vst1q_f32(out.dy + x, ((rise + rise) + (right.y + vextq_f32(left.y, right.y, 2))) * 0.125f);
        left = right;
      }
    }
    // Takes the columns that fill no block: at width 12, blocks start at 1 and 5, and this loop
    // does 9 and 10.
    for (; x < image.width - 1; ++x) {
      const Gradient<float> gradient = floatSobelAt(above + x, row + x, below + x);
      out.dx[x] = gradient.x;
      out.dy[x] = gradient.y;
    }
  }
}

void orxFilterSobel3x3u8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                          uint32_t dstStride) {
  vectorGradients<Sobel>({src, srcWidth, srcHeight, srcStride}, Magnitude{dst, dstStride});
}

orxStatus orxFilterSobel3x3u8s16V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  int16_t* dx, int16_t* dy, uint32_t dxyStride, orxBorderType borderType,
                                  uint8_t borderValue) {
  // The 3x3, 5x5 and 7x7 entry points differ only in this first argument.
  return sobelDerivatives<VectorSobel>(3, {src, srcWidth, srcHeight, srcStride}, {dx, dy, dxyStride}, borderType,
                                       borderValue);
}

orxStatus orxFilterSobel5x5u8s16V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  int16_t* dx, int16_t* dy, uint32_t dxyStride, orxBorderType borderType,
                                  uint8_t borderValue) {
  return sobelDerivatives<VectorSobel>(5, {src, srcWidth, srcHeight, srcStride}, {dx, dy, dxyStride}, borderType,
                                       borderValue);
}

orxStatus orxFilterSobel7x7u8s16V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  int16_t* dx, int16_t* dy, uint32_t dxyStride, orxBorderType borderType,
                                  uint8_t borderValue) {
  return sobelDerivatives<VectorSobel>(7, {src, srcWidth, srcHeight, srcStride}, {dx, dy, dxyStride}, borderType,
                                       borderValue);
}

}  // namespace orx
