/*
 * Scales bytes with plain float arithmetic, both as a row blend for the shared two-row resampler
 * and as an entry point that packs loose arguments into its tables and views.
 */
#include "cpu/scaling/four_point.h"

namespace orx::scaling {
namespace {

void blendRow(const float* upper, const float* lower, RowBlend blend, uint8_t* out, Index count) {
  for (Index x = 0; x < count; ++x) out[x] = saturate<uint8_t>(blend(upper[x], lower[x]));
}

}  // namespace

orxStatus fourPointReference(Source src, Target dst, const TapTables& tables, float bias) {
  return resampleFourPoint<PlainInterpolator<float>>(src, dst, tables, bias, blendRow);
}

orxStatus scaleBy4ptWeightedC(const uint8_t* src, uint32_t srcStride, int32_t* xIndex, int32_t* yIndex, float* xWeights,
                              float* yWeights, uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                              float bias) {
  // The signed cast makes a stride of 0xFFFFFFF0 mean -16, so that higher row indices lie lower in
  // memory.
  return fourPointReference({src, 0, 0, static_cast<int32_t>(srcStride)}, {dst, dstWidth, dstHeight, dstStride},
                            {{xIndex, xWeights, dstWidth}, {yIndex, yWeights, dstHeight}}, bias);
}

}  // namespace orx::scaling
