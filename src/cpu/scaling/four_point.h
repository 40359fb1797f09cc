// Resampling from two source rows and two source columns, with float weights from tables.
#pragma once

#include "cpu/scaling/tap_pairs.h"
#include "orvix/types.h"
#include "support/scratch.h"

namespace orx::scaling {

struct TapTables {
  TapPairs<float> columns;
  TapPairs<float> rows;
};

// Unfilled tables for a destination, in scratch memory. False when there was none.
class ScratchTapTables : public TapTables {
 public:
  explicit ScratchTapTables(Target dst) : TapTables{}, memory_(4 * (dst.width + dst.height)) {
    if (!memory_) return;
    float* const weights = memory_.data();
    int32_t* const indices = reinterpret_cast<int32_t*>(weights + 2 * (dst.width + dst.height));
    columns = {indices, weights, dst.width};
    rows = {indices + 2 * dst.width, weights + 2 * dst.width, dst.height};
  }

  explicit operator bool() const { return static_cast<bool>(memory_); }

 private:
  Scratch<float> memory_;
};

// The vertical pass before its truncation, on one float or on a vector of them.
struct RowBlend {
  float upperWeight, lowerWeight, bias;

  auto operator()(auto upper, auto lower) const { return (upperWeight * upper + lowerWeight * lower) + bias; }
};

// The size of `src` plays no part: every index in the tables must name a pixel that can be read. The horizontal sums
// of the last two source rows are kept, as neighbouring destination rows mostly share them.
template <class Interpolator, class BlendRow>
orxStatus resampleFourPoint(Source src, Target dst, const TapTables& tables, float bias, BlendRow blendRow) {
  const Scratch<float> sums(2 * dst.width);
  if (!sums) return ORVIX_NO_MEMORY;
  const Interpolator interpolate(tables.columns);
  if (!interpolate) return ORVIX_NO_MEMORY;

  float *upper = sums.data(), *lower = upper + dst.width;
  const uint8_t *upperRow = nullptr, *lowerRow = nullptr;
  for (Index y = 0; y < dst.height; ++y) {
    const TapPair<float> rows = tables.rows[y];
    const uint8_t *const first = src.row(rows.first), *const second = src.row(rows.second);
    const bool samePair = first == upperRow && second == lowerRow, movedDown = !samePair && first == lowerRow;
    upperRow = first;
    lowerRow = second;

    if (movedDown) std::swap(upper, lower);
    if (!samePair) interpolate(second, lower);
    if (first != second || movedDown) {
      if (!samePair && !movedDown) interpolate(first, upper);
      blendRow(upper, lower, RowBlend{rows.firstWeight, rows.secondWeight, bias}, dst.row(y), dst.width);
    } else if (samePair) {
      repeatPreviousRow(dst, y);
    } else {
      blendRow(lower, lower, RowBlend{0.0f, 1.0f, bias}, dst.row(y), dst.width);  // One row: its weights are ignored.
    }
  }
  return ORVIX_SUCCESS;
}

using FourPointResampler = orxStatus(Source src, Target dst, const TapTables& tables, float bias);
FourPointResampler fourPointReference, fourPointNeon;

// The same with loose arguments, and a source stride that is read as a signed number.
ORX_EXPORT orxStatus scaleBy4ptWeightedC(const uint8_t* src, uint32_t srcStride, int32_t* xIndex, int32_t* yIndex,
                                         float* xWeights, float* yWeights, uint8_t* dst, uint32_t dstWidth,
                                         uint32_t dstHeight, uint32_t dstStride, float bias);
ORX_EXPORT orxStatus scaleBy4ptWeightedV(const uint8_t* src, uint32_t srcStride, int32_t* xIndex, int32_t* yIndex,
                                         float* xWeights, float* yWeights, uint8_t* dst, uint32_t dstWidth,
                                         uint32_t dstHeight, uint32_t dstStride, float bias);

}  // namespace orx::scaling
