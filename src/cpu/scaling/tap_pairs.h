// The tables of the scalers that read two source columns for each destination column, and rows likewise.
#pragma once

#include "cpu/scaling/images.h"

namespace orx::scaling {

template <class Weight>
struct TapPair {
  int32_t first, second;
  Weight firstWeight, secondWeight;
};

// Entries 2k and 2k + 1 of both arrays belong to destination index k.
template <class Weight>
struct TapPairs {
  int32_t* indices;
  Weight* weights;
  Index count;

  TapPair<Weight> operator[](Index k) const {
    return {indices[2 * k], indices[2 * k + 1], weights[2 * k], weights[2 * k + 1]};
  }

  void set(Index k, TapPair<Weight> pair) const {
    indices[2 * k] = pair.first;
    indices[2 * k + 1] = pair.second;
    weights[2 * k] = pair.firstWeight;
    weights[2 * k + 1] = pair.secondWeight;
  }

  // The weighted sums of one source row, from column `begin` on.
  template <class Sum>
  void interpolate(const uint8_t* row, Sum* sums, Index begin = 0) const {
    for (Index k = begin; k < count; ++k) {
      const TapPair<Weight> pair = (*this)[k];
      sums[k] = pair.firstWeight * row[pair.first] + pair.secondWeight * row[pair.second];
    }
  }
};

// The reference column's horizontal pass. The NEON column's needs memory of its own, and is false without it.
template <class Weight>
class PlainInterpolator {
 public:
  explicit PlainInterpolator(TapPairs<Weight> columns) : columns_(columns) {}
  explicit operator bool() const { return true; }
  void operator()(const uint8_t* row, auto* sums) const { columns_.interpolate(row, sums); }

 private:
  TapPairs<Weight> columns_;
};

}  // namespace orx::scaling
