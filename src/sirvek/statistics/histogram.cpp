#include "cpu/statistics/histogram.h"

#include "catalogue/statistics.h"
#include "sirvek/common/rows.h"

namespace orx {
namespace {

using namespace neon;
using namespace statistics;

// A table of 256 bytes in sixteen registers. An index beyond a quarter leaves the lane as it was.
struct LookUp {
  const uint8_t* table;
  uint8x16x4_t quarters[4] = {load<64>(table), load<64>(table + 64), load<64>(table + 128), load<64>(table + 192)};

  uint8_t scalar(uint8_t level) const { return table[level]; }
  uint8x16_t vector(uint8x16_t levels) const {
    uint8x16_t result = vqtbl4q_u8(quarters[0], levels);
    unroll<3>([&](int i) { result = vqtbx4q_u8(result, quarters[i + 1], levels - splat(uint8_t(64 * (i + 1)))); });
    return result;
  }
};

struct ScaleCounts {
  float scale;

  float scalar(uint32_t count) const { return static_cast<float>(count) * scale; }
  float32x4_t vector(uint32x4_t counts) const { return vcvtq_f32_u32(counts) * scale; }
};

// Integer counters for all levels need no test per pixel, and agree with float ones as far as those count.
void cellHistogramVector(Image<const uint8_t> cell, float scale, Index binCount, float* bins) {
  if (cell.width * cell.height > 1 << 24) return cellHistogram(cell, scale, binCount, bins);
  uint32_t counts[kLevels] = {};
  countLevels(cell, counts);
  const ScaleCounts scaleCounts{scale};
  mapRow(scaleCounts, std::min(binCount, kLevels), bins, counts);
  if (binCount > kLevels) std::fill(bins + kLevels, bins + binCount, scaleCounts.scalar(0));
}

}  // namespace

void orxImageHistogramEqualizeu8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                                  uint32_t dstStride) {
  const Image in(src, width, height, srcStride);
  const Image out(dst, width, height, dstStride);
  equalize<float>(in, out, [&](const uint8_t* table) { mapRows(LookUp{table}, out, in); });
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
