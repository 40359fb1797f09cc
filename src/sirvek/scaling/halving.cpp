/*
 * Shrinks byte and float images to half their size with Gaussian filters. In the 5x5 filter, a
 * block first weighs the rows into column sums, then weighs those along the row; it returns its
 * last sums, so that the next block need not work out the columns on its left again. The exported
 * functions wrap the caller's buffers in images and pass an interior routine to halve. Interiors
 * shorter than one block go to halveInterior.
 */
#include "cpu/scaling/halving.h"

#include "catalogue/scaling.h"
#include "sirvek/common/rows.h"

namespace orx {
namespace {

using namespace neon;
using namespace scaling;

// The column sums to the right of the centres of a vector of pixels: for pixel x, columns 2x + 1 and 2x + 2. The
// other three of its columns are those of the pixels before it.
template <class V>
struct ColumnPairs {
  static constexpr int kLanes = sizeof(V) / sizeof(V{}[0]);
  V odd, even;

  // As much of the vector that ends before pixel x as the next one needs.
  static ColumnPairs before(const auto& window, Index x) {
    // The lanes left at zero do not reach a result: tapsAfter slides in just the last two even
    // lanes and the last odd one.
    ColumnPairs pairs{};
    pairs.even[kLanes - 2] = window.columnSum(2 * x - 2);
    pairs.odd[kLanes - 1] = window.columnSum(2 * x - 1);
    pairs.even[kLanes - 1] = window.columnSum(2 * x);
    return pairs;
  }

  // Pixel x weighs columns 2x - 2 to 2x + 2. With eight lanes, lane 0 of the first three taps
  // comes from previous.even[6], previous.odd[7] and previous.even[7], which are columns 2x - 2,
  // 2x - 1 and 2x.
  std::array<V, 5> tapsAfter(ColumnPairs previous) const {
    return {slide<kLanes - 2>(previous.even, even), slide<kLanes - 1>(previous.odd, odd),
            slide<kLanes - 1>(previous.even, even), odd, even};
  }
};

// Each of these makes the pixels of one block, and returns the column sums that the next block takes over.
struct ByteBlock {
  using Kernel = Gaussian5U8;
  using Pairs = ColumnPairs<uint16x8_t>;
  static constexpr Index kPixels = 16;

  // Column sums reach 4080 and pixel sums 65280, so 16-bit lanes suffice.
  static Pairs run(const WindowRows<Kernel>& window, Index x, Pairs previous, uint8_t* out) {
    uint8x16x2_t rows[5];
    // Starting at 2x + 1 puts the odd columns in val[0] and the even ones in val[1]. The 32 bytes
    // end at column 2x + 32, the rightmost tap of pixel x + 15, so nothing beyond the filter's
    // reach is read.
    unroll<5>([&](int i) { rows[i] = vld2q_u8(window.rows[i] + 2 * x + 1); });
    const auto columnSums = [&](int parity, auto half) {
      const auto row = [&](int i) { return half(rows[i].val[parity]); };
      return vmlaq_n_u16(vmlal_u8(vaddl_u8(row(0), row(4)), row(2), half(vdupq_n_u8(6))), vaddl_u8(row(1), row(3)), 4);
    };
    const auto pairsOf = [&](auto half) { return Pairs{columnSums(0, half), columnSums(1, half)}; };
    const Pairs low = pairsOf([](uint8x16_t v) { return vget_low_u8(v); });
    const Pairs high = pairsOf([](uint8x16_t v) { return vget_high_u8(v); });

    const auto pixels = [](const std::array<uint16x8_t, 5>& v) {
      return vrshrn_n_u16(vmlaq_n_u16(vmlaq_n_u16(v[0] + v[4], v[1] + v[3], 4), v[2], 6), 8);
    };
    // The low half is the vector just before the high one, so it supplies the high half's left
    // columns. The high half in turn is what the next block needs.
    store(out + x, vcombine_u8(pixels(low.tapsAfter(previous)), pixels(high.tapsAfter(low))));
    return high;
  }
};

struct FloatBlock {
  using Kernel = Gaussian5F32;
  using Pairs = ColumnPairs<float32x4_t>;
  static constexpr Index kPixels = 4;

  // Eight columns from 2x + 1 on give one vector of four pixels, so there are no halves to split
  // as there are for bytes.
  static Pairs run(const WindowRows<Kernel>& window, Index x, Pairs previous, float* out) {
    std::array<float32x4_t, 5> odd, even;
    unroll<5>([&](int i) {
      const float32x4x2_t columns = vld2q_f32(window.rows[i] + 2 * x + 1);
      odd[i] = columns.val[0];
      even[i] = columns.val[1];
    });
    const Pairs pairs{Kernel::weigh(odd), Kernel::weigh(even)};
    store(out + x, Kernel::whole(Kernel::weigh(pairs.tapsAfter(previous))));
    return pairs;
  }
};

template <class Block, class Kernel = typename Block::Kernel>
[[gnu::flatten]] void interior5x5(const WindowRows<Kernel> window, typename Kernel::Pixel* out, Index end) {
  const Index last = end - Block::kPixels;
  if (last < 1) return halveInterior(window, out, end);
  auto carried = Block::Pairs::before(window, 1);
  for (Index x = 1; x < last; x += Block::kPixels) carried = Block::run(window, x, carried, out);
  // The last block starts at `last` wherever the loop stopped, and may overlap pixels already
  // written. Its left neighbours are therefore read from the window, not taken from `carried`.
  // With 16 pixels a block and end = 40, blocks start at 1, 17 and 24.
  Block::run(window, last, Block::Pairs::before(window, last), out);
}

// 1 2 1 is the sum of two overlapping pairs.
[[gnu::flatten]] void interior3x3(const WindowRows<Gaussian3U8> window, uint8_t* out, Index end) {
  if (end - 1 < 8) return halveInterior(window, out, end);
  forEachBlock<8>(1, end, [&](Index x) {
    std::array<uint16x8_t, 3> rowSums;
    unroll<3>([&](int i) {
      const uint8_t* const centres = window.rows[i] + 2 * x;
      // For pixels 10, 20, 30 the pairs give (10 + 20) + (20 + 30) = 80, the same as 10 + 2 * 20 +
      // 30.
      rowSums[i] = vpadalq_u8(vpaddlq_u8(load(centres - 1)), load(centres));
    });
    store(out + x, vrshrn_n_u16(Gaussian3U8::weigh(rowSums), 4));
  });
}

}  // namespace

void orxScaleDownBy2Gaussian5x5u8V(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  const Image in(src, width, height);
  halve(in, halfOf(in, dst), interior5x5<ByteBlock>);
}

void orxScaleDownBy2Gaussian5x5u8_v2V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                      uint8_t* dst, uint32_t dstStride) {
  const Image in(src, srcWidth, srcHeight, srcStride);
  // An image that fails this test leaves dst untouched, and the caller is not told.
  if (isLargeEnoughToHalve(in)) halve(in, halfOf(in, dst, dstStride), interior5x5<ByteBlock>);
}

void orxScaleDownBy2Gaussian5x5f32V(const float* src, uint32_t width, uint32_t height, float* dst) {
  const Image in(src, width, height);
  halve(in, halfOf(in, dst), interior5x5<FloatBlock>);
}

void orxScaleDownBy2Gaussian5x5f32_v2V(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       float* dst, uint32_t dstStride) {
  const Image in(src, srcWidth, srcHeight, srcStride);
  halve(in, halfOf(in, dst, dstStride), interior5x5<FloatBlock>);
}

orxStatus orxScaleDownBy2Gaussian3x3u8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        uint8_t* dst, uint32_t dstStride) {
  const Image in(src, srcWidth, srcHeight, srcStride);
  halve(in, halfOf(in, dst, dstStride), interior3x3);
  return ORVIX_SUCCESS;
}

}  // namespace orx
