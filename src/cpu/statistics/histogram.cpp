/*
 * Counts pixel levels over images, rectangles and the cells of a grid. countLevels adds to
 * counters that its callers have zeroed. gridHistograms cuts the image into equal cells and has a
 * kernel fill one run of bins after another; the entry points here pass it cellHistogram.
 * Equalisation turns cumulative counts into a lookup table and then maps the pixels through it.
 */
#include "cpu/statistics/histogram.h"

#include "catalogue/layout.h"
#include "catalogue/statistics.h"
#include "cpu/statistics/sums.h"

namespace orx {
namespace statistics {

void countLevels(Image<const uint8_t> src, uint32_t* counts) {
  const auto countRun = [counts](Index count, const uint8_t* run) {
    // Counting cannot be vectorised; steps of eight at least keep the loop's own cost down.
    for (const uint8_t* const end = run + count / 8 * 8; run != end; run += 8) {
#pragma GCC unroll 8
      for (int i = 0; i < 8; ++i) ++counts[run[i]];
    }
    // The loop above has moved run past the whole steps: of 19 pixels it counts 16, and these are
    // the last 3.
    for (Index i = 0; i < count % 8; ++i) ++counts[run[i]];
  };
  forEachRun(countRun, src);
}

void cellHistogram(Image<const uint8_t> cell, float scale, Index binCount, float* bins) {
  std::fill_n(bins, binCount, 0.0f);
  for (Index y = 0; y < cell.height; ++y) {
    for (Index x = 0; x < cell.width; ++x) {
      // Values from binCount on have no bin and are dropped, though they still count toward the
      // default divisor.
      if (cell(x, y) < binCount) bins[cell(x, y)] += 1.0f;
    }
  }
  for (Index i = 0; i < binCount; ++i) bins[i] *= scale;
}

void gridHistograms(CellHistogram* kernel, Image<const uint8_t> src, Grid grid, float divisor, float* bins) {
  if (!grid.columns || !grid.rows || !grid.bins) return;
  // The division rounds down, so pixels left over at the right and bottom are ignored: 100 pixels
  // in 8 columns make cells of 12 and leave out 4.
  const Index width = src.width / grid.columns, height = src.height / grid.rows;
  // With more cells than pixels along an axis the cells are empty. The bins are still written, and
  // the division by a zero area below is avoided.
  if (width == 0 || height == 0) {
    std::fill_n(bins, sizeProduct(grid.columns, grid.rows, grid.bins), 0.0f);
    return;
  }
  const float scale = 1.0f / (divisor == 0 ? static_cast<float>(width * height) : divisor);
  for (Index y = 0; y < grid.rows; ++y) {
    // Cells follow each other row by row, so the bins of cell (x, y) start at (y * columns + x) *
    // bins.
    for (Index x = 0; x < grid.columns; ++x, bins += grid.bins) {
      kernel(src.crop(x * width, y * height, width, height), scale, grid.bins, bins);
    }
  }
}

}  // namespace statistics

using namespace statistics;

void orxImageIntensityHistogramC(const uint8_t* src, uint32_t srcWidth, int32_t x, int32_t y, uint32_t width,
                                 uint32_t height, uint32_t* histogram) {
  // The histogram needs room for 256 counters, and old contents are discarded.
  std::fill_n(histogram, kLevels, 0);
  countLevels(rectangleOf(src, srcWidth, x, y, width, height), histogram);
}

void orxImageHistogramEqualizeu8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                                  uint32_t dstStride) {
  const Image in(src, width, height, srcStride);
  const Image out(dst, width, height, dstStride);
  // The table lives in scratch memory of equalize, so the lookup must be done with it on return.
  // For pixels 10, 10, 20, 30 the scale is 255 / 4: level 10 has 2 pixels no brighter and becomes
  // 127.5 + 0.5 = 128, and level 30 becomes 255.
  equalize<double>(
      in, out, [&](const uint8_t* table) { orxTableLookupu8C(src, width, height, srcStride, table, dst, dstStride); });
}

void orxImageSpatialHistogramu8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                                 uint32_t numPatterns, uint32_t gridX, uint32_t gridY, float* histogram) {
  // The divisor 0 makes the bins fractions of the cell's pixels.
  orxImageSpatialHistogramu8_v2C(src, width, height, stride, numPatterns, gridX, gridY, histogram, 0);
}

orxStatus orxImageSpatialHistogramu8_v2C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                                         uint32_t numPatterns, uint32_t gridX, uint32_t gridY, float* histogram,
                                         float divisor) {
  gridHistograms(cellHistogram, {src, width, height, stride}, {gridX, gridY, numPatterns}, divisor, histogram);
  return ORVIX_SUCCESS;
}

}  // namespace orx
