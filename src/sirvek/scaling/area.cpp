#include "cpu/scaling/area.h"

#include "sirvek/common/rows.h"
#include "sirvek/scaling/box_mean.h"
#include "sirvek/scaling/float_lanes.h"

namespace orx::scaling {
namespace {

using namespace neon;

constexpr Index kBlock = 8;

// Where only one direction shrinks, a patch has no middle in the other, and fewer operations do. They round
// differently, so a result can be 1 away from the reference's.
struct WeighRowsFirst {
  template <class V>
  V operator()(const Patch<V>& p, const Coverage& coverage) const {
    const auto row = [&](const auto& r) {
      return (p.leftWeight * r.left + coverage.wholeColumn * r.middle) + p.rightWeight * r.right;
    };
    return p.topWeight * row(p.top) + p.bottomWeight * row(p.bottom);
  }
};

struct WeighColumnsFirst {
  template <class V>
  V operator()(const Patch<V>& p, const Coverage& coverage) const {
    const auto column = [&](V top, V middle, V bottom) {
      return (p.topWeight * top + coverage.wholeRow * middle) + p.bottomWeight * bottom;
    };
    return p.leftWeight * column(p.top.left, p.middle.left, p.bottom.left) +
           p.rightWeight * column(p.top.right, p.middle.right, p.bottom.right);
  }
};

// For one destination row, each source column becomes a "stack" of four 16-bit lanes: its top pixel, the sum of its
// middle pixels, its bottom pixel, and a spare. One vector addition then serves all three thirds.
constexpr Index kStackLanes = 4;

// Whether the middle of a stack fits 16 bits, and that of a patch 32. The margins allow for rounded spans.
bool suitsStacks(Source src, Target dst) {
  return src.width >= kBlock && src.height <= 128 * dst.height && src.width <= 32768 * dst.width;
}

void stackColumns(Source src, TapPair<float> rows, uint16_t* stacks) {
  const uint8_t *const top = src.row(rows.first), *const bottom = src.row(rows.second);
  const Index middleRows = rows.second - rows.first - 1;
  forEachBlock<kBlock>(0, src.width, [=](Index x) {
    uint16x8_t middle = vdupq_n_u16(0);
    for (Index i = 1; i <= middleRows; ++i) middle = vaddw_u8(middle, vld1_u8(top + i * src.stride + x));
    const uint16x8x4_t lanes = {{vmovl_u8(vld1_u8(top + x)), middle, vmovl_u8(vld1_u8(bottom + x)), middle}};
    vst4q_u16(stacks + x * kStackLanes, lanes);
  });
}

struct StackLanes {
  float32x4_t top, middle, bottom;
};

StackLanes transposed(const uint32x4_t (&stacks)[4]) {
  const uint32x4_t low02 = vzip1q_u32(stacks[0], stacks[2]), low13 = vzip1q_u32(stacks[1], stacks[3]);
  const uint32x4_t high02 = vzip2q_u32(stacks[0], stacks[2]), high13 = vzip2q_u32(stacks[1], stacks[3]);
  return {vcvtq_f32_u32(vzip1q_u32(low02, low13)), vcvtq_f32_u32(vzip2q_u32(low02, low13)),
          vcvtq_f32_u32(vzip1q_u32(high02, high13))};
}

// The patches of pixels x .. x + 3.
Patch<float32x4_t> patchesOf(const uint16_t* stacks, TapPairs<float> columns, Index x, TapPair<float> rows) {
  uint32x4_t lefts[4], middles[4], rights[4];
  unroll<4>([&](int i) {
    const TapPair<float> span = columns[x + i];
    const uint16_t *stack = stacks + span.first * kStackLanes, *const last = stacks + span.second * kStackLanes;
    lefts[i] = vmovl_u16(vld1_u16(stack));
    rights[i] = vmovl_u16(vld1_u16(last));
    middles[i] = vdupq_n_u32(0);
    while ((stack += kStackLanes) < last) middles[i] = vaddw_u16(middles[i], vld1_u16(stack));
  });
  const StackLanes left = transposed(lefts), middle = transposed(middles), right = transposed(rights);
  const float32x4x2_t weights = vld2q_f32(columns.weights + 2 * x);
  return {.top = {left.top, middle.top, right.top},
          .middle = {left.middle, middle.middle, right.middle},
          .bottom = {left.bottom, middle.bottom, right.bottom},
          .leftWeight = weights.val[0],
          .rightWeight = weights.val[1],
          .topWeight = rows.firstWeight,
          .bottomWeight = rows.secondWeight};
}

template <class Weigh>
[[gnu::flatten]] orxStatus weighRows(Source src, Target dst, const Coverage coverage, Weigh weigh) {
  if (dst.width < kBlock || !suitsStacks(src, dst)) {
    forEachAreaRow(dst, coverage,
                   [&](TapPair<float> rows, uint8_t* out) { weighPatches(src, coverage, rows, out, weigh); });
    return ORVIX_SUCCESS;
  }

  const Scratch<uint16_t> memory(src.width * kStackLanes);
  if (!memory) return ORVIX_NO_MEMORY;
  forEachAreaRow(dst, coverage, [&, stacks = memory.data()](TapPair<float> rows, uint8_t* out) {
    stackColumns(src, rows, stacks);
    const auto four = [&](Index x) {
      return weigh(patchesOf(stacks, coverage.tables.columns, x, rows), coverage) + 0.5f;
    };
    forEachBlock<kBlock>(0, dst.width, [&](Index x) { store(out + x, truncateToBytes(four(x), four(x + 4))); });
  });
  return ORVIX_SUCCESS;
}

orxStatus weightedSums(Source src, Target dst, const Coverage& coverage) {
  if (!coverage.shrinksY) return weighRows(src, dst, coverage, WeighRowsFirst());
  if (!coverage.shrinksX) return weighRows(src, dst, coverage, WeighColumnsFirst());
  return weighRows(src, dst, coverage, WeighWholePatch());
}

// Each step stores a whole vector, and moves on by the pixels that it has repeated in full. While 16 pixels are left
// to read, a store cannot reach them, even when they are the last of `out`.
void repeatPixelsNeon(const uint8_t* in, Index count, Index times, uint8_t* out) {
  Index x = 0;
  if (times <= 16) {
    uint8_t lanes[16];
    for (Index lane = 0; lane < 16; ++lane) lanes[lane] = lane / times;
    const uint8x16_t pattern = load(lanes);
    for (const Index step = 16 / times; x + 16 <= count; x += step)
      store(out + x * times, vqtbl1q_u8(load(in + x), pattern));
  }
  repeatPixels(in + x, count - x, times, out + x * times);
}

}  // namespace

orxStatus scaleu8AreaV(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                       uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride) {
  return resampleArea({src, srcWidth, srcHeight, srcStride}, {dst, dstWidth, dstHeight, dstStride},
                      {roundedBoxMeansNeon, repeatPixelsNeon, fourPointNeon, weightedSums});
}

}  // namespace orx::scaling
