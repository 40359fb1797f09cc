/*
 * Resamples a byte image from four source pixels per destination pixel: storeSums blends pairs of
 * pixels along a row, and blendRow then blends two rows of such sums into bytes.
 */
#include "cpu/scaling/four_point.h"

#include "sirvek/scaling/float_lanes.h"
#include "sirvek/scaling/row_gather.h"

namespace orx::scaling {
namespace {

using namespace neon;

void storeSums(uint16x8_t first, uint16x8_t second, const float* weightPairs, float* sums) {
  // The weights lie interleaved, and vld2q_f32 parts them into first and second ones. Four sums
  // use eight floats, so the upper four start at weightPairs + 8.
  const float32x4x2_t low = vld2q_f32(weightPairs), high = vld2q_f32(weightPairs + 8);
  store(sums, low.val[0] * lowAsFloat(first) + low.val[1] * lowAsFloat(second));
  store(sums + 4, high.val[0] * highAsFloat(first) + high.val[1] * highAsFloat(second));
}

[[gnu::flatten]] void blendRow(const float* upper, const float* lower, RowBlend blend, uint8_t* out, Index count) {
  const auto four = [&](Index x) { return blend(load(upper + x), load(lower + x)); };
  // Vectors and tail both truncate, so 254.9 becomes 254 in either.
  forEachBlockThenTail<8>(
      0, count, [&](Index x) { store(out + x, truncateToBytes(four(x), four(x + 4))); },
      [&](Index x) { out[x] = saturate<uint8_t>(blend(upper[x], lower[x])); });
}

}  // namespace

orxStatus fourPointNeon(Source src, Target dst, const TapTables& tables, float bias) {
  return resampleFourPoint<GatheringInterpolator<float, storeSums>>(src, dst, tables, bias, blendRow);
}

orxStatus scaleBy4ptWeightedV(const uint8_t* src, uint32_t srcStride, int32_t* xIndex, int32_t* yIndex, float* xWeights,
                              float* yWeights, uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                              float bias) {
  // No source width or height is known here, so 0 is passed for both. The columns read are those
  // that xIndex names, two for each destination column.
  return fourPointNeon({src, 0, 0, static_cast<int32_t>(srcStride)}, {dst, dstWidth, dstHeight, dstStride},
                       {{xIndex, xWeights, dstWidth}, {yIndex, yWeights, dstHeight}}, bias);
}

}  // namespace orx::scaling
