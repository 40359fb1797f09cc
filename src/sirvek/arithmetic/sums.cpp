// The order of the float operations here is part of the results.
#include "cpu/arithmetic/sums.h"

#include "catalogue/arithmetic.h"
#include "catalogue/layout.h"
#include "sirvek/common/lane_sums.h"
#include "sirvek/common/rows.h"
#include "support/log.h"
#include "support/scratch.h"

namespace orx {
namespace {

using namespace arithmetic;
using namespace neon;

// Calls add(x) at every multiple of kStep below `end`, which is one itself.
template <Index kStep, class Add>
[[gnu::always_inline]] inline void forEachStep(Index end, Add&& add) {
  // Groups of four steps come first, then single ones. With a step of 16 and an end of 112, the
  // group covers 0 to 48 and the second loop takes 64, 80 and 96. The first bound relies on a
  // signed Index, since it falls below zero for short ranges.
  Index x = 0;
  for (; x <= end - 4 * kStep; x += 4 * kStep) unroll<4>([&](int i) { add(x + i * kStep); });
  for (; x < end; x += kStep) add(x);
}

// ---- Averages ----

// `count` is a multiple of 8.
uint64x2_t addBytes(uint64x2_t total, const uint8_t* p, Index count) {
  // Each pair adds at most 510, so 128 of them reach 65280. One more could pass 65535 and wrap.
  constexpr Index kPiece = 128 * 16;  // A 16-bit lane holds 128 pairs of bytes.
  while (count >= 16) {
    // A count of 4104 is taken as 2048, 2048 and a rest of 8.
    const Index piece = std::min(count / 16 * 16, kPiece);
    uint16x8_t sums = vdupq_n_u16(0);
    forEachStep<16>(piece, [&](Index x) { sums = vpadalq_u8(sums, load(p + x)); });
    // The 16-bit sums are emptied into the 64-bit total after every piece, before they can
    // overflow.
    total = vpadalq_u32(total, vpaddlq_u16(sums));
    p += piece;
    count -= piece;
  }
  // Because the count is a multiple of 8, either nothing or exactly 8 bytes remain, and the
  // half-register load reads no further.
  return count ? vpadalq_u32(total, vpaddlq_u16(vmovl_u8(vld1_u8(p)))) : total;
}

// Sums the columns at the right that fill no vector. When there are none it gives 0 without
// cropping.
template <class T>
int64_t sumFromColumn(Image<const T> src, Index first) {
  return first < src.width ? sumOf(src.crop(first, 0, src.width - first, src.height)) : 0;
}

// ---- Matrix products: a row of the left matrix with rows of the transposed right one ----

template <int kColumns>
[[gnu::flatten]] void multiplyRow(const int8_t* row, Image<const int8_t> columns, int32_t* out) {
  // One register of partial sums for each output column. Row c of `columns` is a column of the
  // right matrix, so both factors are read along contiguous memory.
  int32x4_t sums[kColumns] = {};
  Index k = 0;
  for (; k <= columns.width - 16; k += 16) {
    const int8x16_t a = load(row + k);
    unroll<kColumns>([&](int c) {
      const int8x16_t b = load(columns.row(c) + k);
      // The products are widened in two separate steps. Adding two of them in 16 bits first could
      // overflow, as -128 * -128 twice makes 32768.
      sums[c] = vpadalq_s16(vpadalq_s16(sums[c], vmull_s8(vget_low_s8(a), vget_low_s8(b))), vmull_high_s8(a, b));
    });
  }
  // At most one half register follows the full ones, which leaves fewer than 8 elements to the
  // scalar code: a width of 29 splits into 16, 8 and 5.
  if (k <= columns.width - 8) {
    unroll<kColumns>(
        [&](int c) { sums[c] = vpadalq_s16(sums[c], vmull_s8(vld1_s8(row + k), vld1_s8(columns.row(c) + k))); });
    k += 8;
  }
  unroll<kColumns>(
      [&](int c) { out[c] = addProducts(vaddvq_s32(sums[c]), row + k, columns.row(c) + k, columns.width - k); });
}

template <int kColumns>
[[gnu::flatten]] void multiplyRow(const float* row, Image<const float> columns, float* out) {
  // Columns left over from the blocks of four come here one by one.
  if constexpr (kColumns == 1) {
    *out = addProducts(0.0f, row, columns.data, columns.width);
  } else {
    // Here sums[c] holds four partial sums of output column c. After sumEach each lane belongs to
    // a different column.
    float32x4_t sums[4] = {};
    Index k = 0;
    for (; k <= columns.width - 4; k += 4) {
      unroll<4>([&](int c) { sums[c] += load(row + k) * load(columns.row(c) + k); });
    }
    // Takes element i of all four columns, which lie in different rows of the transposed copy,
    // times the one element of the left row.
    const auto products = [&](Index i) {
      return float32x4_t{columns(i, 0), columns(i, 1), columns(i, 2), columns(i, 3)} * row[i];
    };
    float32x4_t values = neon::sumEach(sums);
    // The two products are added to each other before they join the sums, and the odd one comes
    // last. At a width of 7, elements 4 and 5 go together and then 6. Another grouping could round
    // differently.
    if (columns.width & 2) values += products(k) + products(k + 1);
    if (columns.width & 1) values += products(columns.width - 1);
    store(out, values);
  }
}

// `transpose` moves elements as Bits. The transposed copy has the stride of the left matrix.
template <class Bits, class In, class Out>
void multiply(void (*transpose)(const Bits*, uint32_t, uint32_t, uint32_t, Bits*, uint32_t), Image<const In> left,
              Image<const In> right, Image<Out> dst) {
  // The copy has one row for each column of the right matrix, each as long as the left stride.
  // With a stride of 16 bytes, floats and 5 columns, that is 5 * 4 = 20 elements.
  const Scratch<In> scratch(sizeProduct(right.width, left.stride / sizeof(In)));
  // Without the storage dst is left unwritten.
  if (!scratch) return ORX_LOG_ERROR("%s", "NULL storage pointer\n");
  transpose(reinterpret_cast<const Bits*>(right.data), right.width, right.height, right.stride,
            reinterpret_cast<Bits*>(scratch.data()), left.stride);

  // Row j of this view is column j of the right matrix, with left.width elements, which is also
  // the height of the right matrix.
  const Image<const In> columns(scratch.data(), left.width, right.width, left.stride);
  for (Index i = 0; i < dst.height; ++i) {
    // A dst 6 wide takes columns 0 to 3 in one call, then 4 and 5 singly.
    forEachBlockThenTail<4>(
        0, dst.width, [&](Index j) { multiplyRow<4>(left.row(i), columns.crop(0, j, left.width, 4), &dst(j, i)); },
        [&](Index j) { multiplyRow<1>(left.row(i), columns.crop(0, j, left.width, 1), &dst(j, i)); });
  }
}

}  // namespace

[[gnu::flatten]] void orxAverageu8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                    float* avgValue) {
  const Image image(src, srcWidth, srcHeight, srcStride);
  // Cropping to a multiple of 8 keeps the runs to what addBytes accepts. A width of 21 gives 16
  // columns to the vectors and 5 to sumFromColumn.
  const Index vectorWidth = srcWidth / 8 * 8;
  uint64x2_t total = vdupq_n_u64(0);
  forEachRun([&](Index count, const uint8_t* row) { total = addBytes(total, row, count); },
             image.crop(0, 0, vectorWidth, srcHeight));
  // The vector total passes through float before the exact sum of the last columns is added, so
  // beyond 2^24 it loses low bits: 16777217 becomes 16777216. Dropping this detour would change
  // results.
  const auto rounded = saturate<int64_t>(static_cast<float>(vaddvq_u64(total)));
  *avgValue = meanOf(rounded + sumFromColumn(image, vectorWidth), srcWidth, srcHeight);
}

[[gnu::flatten]] void orxAverages32V(const int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     float* avgValue) {
  const Image image(src, srcWidth, srcHeight, srcStride);
  const Index vectorWidth = srcWidth / 4 * 4;
  int64x2_t total = vdupq_n_s64(0);
  forEachRun(
      [&](Index count, const int32_t* row) {
        // Neighbouring values are added in pairs into 64-bit lanes, so no 32-bit sum can overflow
        // on the way.
        forEachStep<4>(count, [&](Index x) { total = vpadalq_s32(total, load(row + x)); });
      },
      image.crop(0, 0, vectorWidth, srcHeight));
  // The sum is divided by the width and then by the height, with a rounding each time. One
  // division by their product could give another result.
  const int64_t sum = wrappingAdd(vaddvq_s64(total), sumFromColumn(image, vectorWidth));
  *avgValue = static_cast<float>(sum) / static_cast<float>(srcWidth) / static_cast<float>(srcHeight);
}

void orxMatrixMultiplys8s32V(const int8_t* src1, uint32_t src1Width, uint32_t src1Height, uint32_t src1Stride,
                             const int8_t* src2, uint32_t src2Width, uint32_t src2Stride, int32_t* dst,
                             uint32_t dstStride) {
  // Transposing only moves bytes, so signed elements can go through the unsigned routine. The
  // height of src2 is not passed, as it has to equal src1Width.
  multiply(orxTransposeu8V, Image(src1, src1Width, src1Height, src1Stride),
           Image(src2, src2Width, src1Width, src2Stride), Image(dst, src2Width, src1Height, dstStride));
}

void orxMatrixMultiplyf32V(const float* src1, uint32_t src1Width, uint32_t src1Height, uint32_t src1Stride,
                           const float* src2, uint32_t src2Width, uint32_t src2Stride, float* dst, uint32_t dstStride) {
  multiply(orxTransposef32V, Image(src1, src1Width, src1Height, src1Stride),
           Image(src2, src2Width, src1Width, src2Stride), Image(dst, src2Width, src1Height, dstStride));
}

[[gnu::flatten]] uint32_t orxBlockDotProductu8V(const uint8_t* src1, uint32_t blockWidth, uint32_t blockHeight,
                                                uint32_t src1Stride, const uint8_t* src2, uint32_t src2Stride) {
  // All the sums are unsigned 32-bit, so the result is the dot product modulo 2^32, however the
  // products are spread over the lanes.
  uint32x4_t low = vdupq_n_u32(0), high = low;
  uint32_t rest = 0;
  forEachRun(
      [&](Index count, const uint8_t* first, const uint8_t* second) {
        Index done = count / 16 * 16;
        forEachStep<16>(done, [&](Index x) {
          const uint8x16_t a = load(first + x), b = load(second + x);
          low = vpadalq_u16(low, vmull_u8(vget_low_u8(a), vget_low_u8(b)));
          high = vpadalq_u16(high, vmull_high_u8(a, b));
        });
        // A run of 27 takes 16 elements, then 8 here, and leaves 3 to the scalar sum.
        if (count - done >= 8) {
          low = vpadalq_u16(low, vmull_u8(vld1_u8(first + done), vld1_u8(second + done)));
          done += 8;
        }
        rest = addProducts(rest, first + done, second + done, count - done);
      },
      Image(src1, blockWidth, blockHeight, src1Stride), Image(src2, blockWidth, blockHeight, src2Stride));
  return rest + vaddvq_u32(low + high);
}

[[gnu::flatten]] float orxBlockDotProductf32V(const float* src1, uint32_t blockWidth, uint32_t blockHeight,
                                              uint32_t src1Stride, const float* src2, uint32_t src2Stride) {
  const Image first(src1, blockWidth, blockHeight, src1Stride), second(src2, blockWidth, blockHeight, src2Stride);
  const Index vectorWidth = blockWidth / 4 * 4;
  // The lanes and the scalar rest run on through all rows and meet only in the return. Reducing
  // them row by row would change the rounding.
  float32x4_t lanes = splat(0.0f);
  float rest = 0;
  for (Index y = 0; y < first.height; ++y) {
    const float *const a = first.row(y), *const b = second.row(y);
    forEachStep<4>(vectorWidth, [&](Index x) { lanes += load(a + x) * load(b + x); });
    rest = addProducts(rest, a + vectorWidth, b + vectorWidth, blockWidth % 4);
  }
  // The grouping of the lanes is fixed, since float addition is not associative.
  return rest + ((lanes[0] + lanes[1]) + (lanes[2] + lanes[3]));
}

}  // namespace orx
