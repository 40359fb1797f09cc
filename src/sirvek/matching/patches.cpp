// A patch against the windows of an image. No load leaves the windows.
#include "cpu/matching/patches.h"

#include "catalogue/matching.h"
#include "sirvek/matching/dot_product.h"

namespace orx {
namespace {

using namespace matching;
using namespace neon;

// Writes the dot product of an 8 by 8 patch, stored without gaps, with the window at each position
// of products. The area must be 7 wider and 7 taller than products. A result is at most 64 * 255 *
// 255 = 4161600, far within 32 bits.
[[gnu::flatten]] void scan(const uint8_t* patch, Image<const uint8_t> area, Image<uint32_t> products) {
  uint8x8_t rows[8];
  unroll<8>([&](int r) { rows[r] = load<8>(patch + 8 * r); });
  for (Index y = 0; y < products.height; ++y) {
    const auto window = [&](Index x) {
      // The first row starts the sums, and the other seven are added to them.
      uint32x4_t sums = vpaddlq_u16(vmull_u8(rows[0], load<8>(&area(x, y))));
      unroll<7>([&](int r) { sums = addProducts(sums, rows[r + 1], load<8>(&area(x, y + r + 1))); });
      return sums;
    };
    forEachBlockThenTail<4>(
        0, products.width,
        [&](Index x) {
          // Four windows are summed separately and then folded together, which fills four
          // neighbouring results with one store.
          store(&products(x, y), sumEach({window(x), window(x + 1), window(x + 2), window(x + 3)}));
        },
        [&](Index x) { products(x, y) = total(window(x)); });
  }
}

// A sum reaches 16 * 16 * 255, so 16 bits suffice throughout.
template <int kSide>
[[gnu::flatten]] uint32_t sad(const uint8_t* patch, Index patchStride, const uint8_t* window, Index windowStride) {
  uint16x8_t sums = {};
  unroll<kSide>([&](int y) {
    const auto a = load<kSide>(patch + y * patchStride), b = load<kSide>(window + y * windowStride);
    if constexpr (kSide == 8) {
      // Eight differences widen into eight lanes. For a side of 16, neighbouring differences are
      // added in pairs instead, so both sizes need only one register of sums.
      sums = vabal_u8(sums, a, b);
    } else {
      sums = vpadalq_u8(sums, vabdq_u8(a, b));
    }
  });
  return vaddvq_u16(sums);
}

// The sums of the 128 / kSide windows from `window` on. A patch of 8 stands twice in each of `rows`, so that one
// load serves the windows k and k + 8.
template <int kSide>
[[gnu::always_inline]] inline void sadBlock(const uint8x16_t* rows, const uint8_t* window, Index stride,
                                            uint16_t* out) {
  uint16x8_t sums[8] = {};
  // As a loop, one row's loads cannot be hoisted over the others, which would spill registers.
#pragma GCC unroll 1
  for (int y = 0; y < kSide; ++y, window += stride) {
    // Register k covers the 16 bytes from window + k. The last load ends at byte 23, which is also
    // where the last window ends for either size: 15 + 8 or 7 + 16.
    unroll<8>([&](int k) { sums[k] = vpadalq_u8(sums[k], vabdq_u8(rows[y], load(window + k))); });
  }
  // The sums of each register's two halves, in turn.
  const auto halves = [](const uint16x8_t* s) { return vpaddq_u16(vpaddq_u16(s[0], s[1]), vpaddq_u16(s[2], s[3])); };
  const uint16x8_t first = halves(sums), second = halves(sums + 4);
  if constexpr (kSide == 8) {
    // For a side of 8 the half sums come as windows 0, 8, 1, 9 and so on. Taking the even lanes
    // gives windows 0 to 7, and the odd lanes 8 to 15.
    store(out, vuzp1q_u16(first, second));
    store(out + 8, vuzp2q_u16(first, second));
  } else {
    // For a side of 16 the two halves belong to the same window, so one more pairwise addition
    // completes its sum.
    store(out, vpaddq_u16(first, second));
  }
}

template <int kSide>
void sadMap(const uint8_t* patch, Index patchStride, Image<const uint8_t> src, Image<uint16_t> map) {
  constexpr Index kBlock = 128 / kSide;
  // A source smaller than the patch has no complete window, and the map is left untouched.
  if (src.width < kSide || src.height < kSide) return;
  uint8x16_t rows[kSide];
  for (int y = 0; y < kSide; ++y) {
    // The first eight and the last eight bytes of a row: for a side of 16 these are its two
    // halves, for 8 the same bytes twice, as sadBlock needs them.
    rows[y] = vcombine_u8(load<8>(patch + y * patchStride), load<8>(patch + y * patchStride + kSide - 8));
  }
  const Image sums = mapInterior(map, kSide);
  for (Index y = 0; y < sums.height; ++y) {
    // Rows narrower than one block are done window by window. No tail loop follows the blocks, so
    // forEachBlock has to reach the end of the row itself. Computing a sum twice does no harm, as
    // it is stored and not added.
    if (sums.width >= kBlock) {
      forEachBlock<kBlock>(0, sums.width, [&](Index x) { sadBlock<kSide>(rows, &src(x, y), src.stride, &sums(x, y)); });
    } else {
      for (Index x = 0; x < sums.width; ++x) sums(x, y) = sad<kSide>(patch, patchStride, &src(x, y), src.stride);
    }
  }
}

}  // namespace

void orxDotProduct8x8u8V(const uint8_t* ptch, const uint8_t* img, uint16_t imgW, uint16_t /*imgH*/, int32_t x,
                         int32_t y, uint32_t count, uint32_t* dotProducts) {
  scan(ptch, scanArea(img, imgW, x, y, count, 1), {dotProducts, count, 1});
}

void orxDotProduct11x12u8V(const uint8_t* ptch, const uint8_t* img, uint16_t imgW, uint16_t /*imgH*/, int32_t x,
                           int32_t y, uint32_t* dotProducts) {
  // The grid is written row after row, kGridColumns results to a row.
  scan(ptch, scanArea(img, imgW, x, y, kGridColumns, kGridRows), {dotProducts, kGridColumns, kGridRows});
}

uint32_t orxSumOfAbsoluteDiff8x8u8V(const uint8_t* patch, uint32_t patchStride, const uint8_t* src,
                                    uint32_t srcStride) {
  return sad<8>(patch, patchStride, src, srcStride);
}

uint32_t orxSumOfAbsoluteDiff16x16u8V(const uint8_t* patch, uint32_t patchStride, const uint8_t* src,
                                      uint32_t srcStride) {
  return sad<16>(patch, patchStride, src, srcStride);
}

void orxSumOfAbsoluteDiffs8x8u8V(const uint8_t* patch, uint32_t patchStride, const uint8_t* src, uint32_t srcWidth,
                                 uint32_t srcHeight, uint32_t srcStride, uint16_t* dst, uint32_t dstStride) {
  // The map is described with the source's width and height but has its own stride.
  sadMap<8>(patch, patchStride, {src, srcWidth, srcHeight, srcStride}, {dst, srcWidth, srcHeight, dstStride});
}

void orxSumOfAbsoluteDiffs16x16u8V(const uint8_t* patch, uint32_t patchStride, const uint8_t* src, uint32_t srcWidth,
                                   uint32_t srcHeight, uint32_t srcStride, uint16_t* dst, uint32_t dstStride) {
  sadMap<16>(patch, patchStride, {src, srcWidth, srcHeight, srcStride}, {dst, srcWidth, srcHeight, dstStride});
}

}  // namespace orx
