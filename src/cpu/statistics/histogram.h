// What the two columns share of histogram equalisation and of the histograms of a grid.
#pragma once

#include <numeric>

#include "support/arithmetic.h"
#include "support/image.h"
#include "support/scratch.h"

namespace orx::statistics {

inline constexpr Index kLevels = 256;

// Adds the pixels of `src` to kLevels counters.
void countLevels(Image<const uint8_t> src, uint32_t* counts);

// The equalised value of each level of an image.
class Equalizer {
 public:
  explicit Equalizer(Image<const uint8_t> src) {
    countLevels(src, noBrighter_);
    std::partial_sum(noBrighter_, noBrighter_ + kLevels, noBrighter_);
    scale_ = 255.0f / static_cast<float>(noBrighter_[kLevels - 1]);
  }

  // Real is the precision in which the half is added.
  template <class Real = double>
  uint8_t scalar(uint8_t level) const {
    return saturate<uint8_t>(scale_ * static_cast<float>(noBrighter_[level]) + Real{0.5});
  }

 private:
  uint32_t noBrighter_[kLevels] = {};
  float scale_;
};

// lookUp(table) maps `src` to `dst`. Without memory for the table, each pixel's value is worked out afresh.
template <class Real, class LookUp>
void equalize(Image<const uint8_t> src, Image<uint8_t> dst, LookUp lookUp) {
  const Equalizer equalizer(src);
  const auto table = Scratch<uint8_t>::unaligned(kLevels);
  if (!table) return mapPixels(equalizer, dst, src);
  for (Index level = 0; level < kLevels; ++level) table[level] = equalizer.scalar<Real>(level);
  lookUp(table.data());
}

struct Grid {
  uint32_t columns, rows;
  uint32_t bins;  // Of each cell.
};

// Writes the number of a cell's pixels with each value below `binCount`, times `scale`.
using CellHistogram = void(Image<const uint8_t> cell, float scale, Index binCount, float* bins);

// The reference kernel. It counts in single precision, so a count stops growing at 2^24.
CellHistogram cellHistogram;

// A `divisor` of 0 stands for the number of pixels in a cell.
void gridHistograms(CellHistogram* kernel, Image<const uint8_t> src, Grid grid, float divisor, float* bins);

}  // namespace orx::statistics
