// Area resampling: each pixel is the mean of the source area that it covers.
#pragma once

#include "cpu/scaling/box_mean.h"
#include "cpu/scaling/four_point.h"

namespace orx::scaling {

// A tap pair names the first and the last source pixel under a destination pixel. Those in between are covered whole.
struct Coverage {
  TapTables tables;
  float wholeColumn, wholeRow;  // The weight of such a pixel: the inverse ratio, at most 1.
  bool shrinksX, shrinksY;
};

// The sums of the source under one pixel (V is float) or under several (a vector), cut in three each way.
template <class V>
struct Patch {
  struct Thirds {
    V left, middle, right;
  };
  Thirds top, middle, bottom;
  V leftWeight, rightWeight;
  float topWeight, bottomWeight;
};

// The order of the operations is part of the result.
struct WeighWholePatch {
  template <class V>
  V operator()(const Patch<V>& p, const Coverage& coverage) const {
    const float wholeX = coverage.wholeColumn, wholeY = coverage.wholeRow;
    const V top = (p.topWeight * p.rightWeight) * p.top.right +
                  ((p.topWeight * p.leftWeight) * p.top.left + wholeX * (p.topWeight * p.top.middle));
    const V middle =
        (wholeX * wholeY) * p.middle.middle + wholeY * (p.leftWeight * p.middle.left + p.rightWeight * p.middle.right);
    const V partial = (p.bottomWeight * p.leftWeight) * p.bottom.left + (top + middle);
    return (p.bottomWeight * p.rightWeight) * p.bottom.right + (partial + wholeX * (p.bottomWeight * p.bottom.middle));
  }
};

Patch<float> patchOf(Source src, TapPair<float> columns, TapPair<float> rows);

// Makes the pixels of a row one by one.
template <class Weigh>
void weighPatches(Source src, const Coverage& coverage, TapPair<float> rows, uint8_t* out, Weigh weigh) {
  const TapPairs<float> columns = coverage.tables.columns;
  for (Index x = 0; x < columns.count; ++x) {
    out[x] = saturate<uint8_t>(weigh(patchOf(src, columns[x], rows), coverage) + 0.5f);
  }
}

// Calls makeRow(row taps, out) for each destination row that is not a copy of the one above.
template <class MakeRow>
void forEachAreaRow(Target dst, const Coverage& coverage, MakeRow makeRow) {
  const TapPairs<float> rows = coverage.tables.rows;
  for (Index y = 0; y < dst.height; ++y) {
    if (!coverage.shrinksY && y > 0 && rows[y].first == rows[y - 1].first && rows[y].second == rows[y - 1].second) {
      repeatPreviousRow(dst, y);
    } else {
      makeRow(rows[y], dst.row(y));
    }
  }
}

// Writes each of `count` pixels `times` times. `in` may be the last pixels of `out`.
void repeatPixels(const uint8_t* in, Index count, Index times, uint8_t* out);

// What differs between the columns.
struct AreaKernels {
  void (*roundedBoxMeans)(Source src, Target dst, Box box);
  void (*repeatPixels)(const uint8_t* in, Index count, Index times, uint8_t* out);
  FourPointResampler* fourPoint;
  orxStatus (*weightedSums)(Source src, Target dst, const Coverage& coverage);
};

orxStatus resampleArea(Source src, Target dst, const AreaKernels& kernels);

// Sizes and strides are not 0.
ORX_EXPORT orxStatus scaleu8AreaC(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride);
ORX_EXPORT orxStatus scaleu8AreaV(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride);

}  // namespace orx::scaling
