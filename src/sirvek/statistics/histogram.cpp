/*
 * Equalizes byte images and builds histograms over a grid of cells. For the grid, gridHistograms
 * is given cellHistogramVector, which counts a cell in integers and scales the counts to floats at
 * the end.
 */
#include "cpu/statistics/histogram.h"

#include "catalogue/layout.h"
#include "catalogue/statistics.h"
#include "sirvek/common/rows.h"

namespace orx {
namespace {

using namespace neon;
using namespace statistics;

struct ScaleCounts {
  float scale;

  float scalar(uint32_t count) const { return static_cast<float>(count) * scale; }
  float32x4_t vector(uint32x4_t counts) const { return vcvtq_f32_u32(counts) * scale; }
};

// Integer counters for all levels need no test per pixel, and agree with float ones as far as those count.
void cellHistogramVector(Image<const uint8_t> cell, float scale, Index binCount, float* bins) {
  // A float holds every integer up to 2^24 = 16777216 but not the next one, so beyond that many
  // pixels the two kinds of counter could part.
  if (cell.width * cell.height > 1 << 24) return cellHistogram(cell, scale, binCount, bins);
  uint32_t counts[kLevels] = {};
  countLevels(cell, counts);
  const ScaleCounts scaleCounts{scale};
  // Levels from binCount on are counted but not written: with 16 bins, pixels of 16 and more are
  // left out.
  mapRow(scaleCounts, std::min(binCount, kLevels), bins, counts);
  // No byte can reach these bins, yet they must be written too.
  if (binCount > kLevels) std::fill(bins + kLevels, bins + binCount, scaleCounts.scalar(0));
}

}  // namespace

void orxImageHistogramEqualizeu8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                                  uint32_t dstStride) {
  const Image in(src, width, height, srcStride);
  const Image out(dst, width, height, dstStride);
  // The callback runs once equalize has a table to pass, and maps `src` through it into `dst`.
  equalize<float>(
      in, out, [&](const uint8_t* table) { orxTableLookupu8V(src, width, height, srcStride, table, dst, dstStride); });
}

void orxImageSpatialHistogramu8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                                 uint32_t numPatterns, uint32_t gridX, uint32_t gridY, float* histogram) {
  orxImageSpatialHistogramu8_v2V(src, width, height, stride, numPatterns, gridX, gridY, histogram, 0);
}

orxStatus orxImageSpatialHistogramu8_v2V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                                         uint32_t numPatterns, uint32_t gridX, uint32_t gridY, float* histogram,
                                         float divisor) {
  gridHistograms(cellHistogramVector, {src, width, height, stride}, {gridX, gridY, numPatterns}, divisor, histogram);
  return ORVIX_SUCCESS;
}

}  // namespace orx
