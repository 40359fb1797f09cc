/*
 * Thresholds pixels against the mean of the window around them, less an offset. The public entry
 * points pick a Gaussian or box filter and hand it to thresholdAgainst, which settles unknown
 * types and extreme offsets without filtering. Otherwise the filter writes the means into dst, and
 * a second pass replaces them with the results, so no further buffer is needed. As that pass still
 * reads the source, src and dst must not overlap.
 */
#include "catalogue/smoothing.h"
#include "catalogue/threshold.h"
#include "cpu/threshold/rules.h"
#include "support/image.h"

namespace orx {
namespace {

using namespace threshold;

// Rearranges pixel > mean - offset, computed in int so that nothing wraps. With a mean of 100 and
// an offset of 5, a pixel of 96 passes (4 < 5) and one of 95 does not.
struct AboveMean {
  int32_t offset;
  bool operator()(uint8_t pixel, uint8_t mean) const { return mean - pixel < offset; }
};

// Writes the mean of every window. The smoothing entry points choose their own column.
using MeanFilter = void(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                        uint32_t dstStride);

// Fixes the last argument of a Gaussian filter at 1, which gives it the signature of a MeanFilter
// and lets a plain function pointer select it.
template <auto kGaussian>
void withFrame(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
               uint32_t dstStride) {
  kGaussian(src, width, height, srcStride, dst, dstStride, 1);
}

// The entry point refuses narrow images, though its reference body serves them.
constexpr uint32_t kGaussian3x3MinWidth = 7;

void thresholdAgainst(MeanFilter* meanFilter, const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                      uint8_t maxValue, uint32_t type, int32_t offset, uint8_t* dst, uint32_t dstStride) {
  // For any other type the output is zeroed across the full stride, so the bytes between the rows
  // are written too.
  if (type != ORVIX_THRESHOLD_BINARY && type != ORVIX_THRESHOLD_INVERSE) return fill(Image(dst, dstStride, height), 0);

  // A large offset decides every pixel, whatever its mean.
  const Image out(dst, width, height, dstStride);
  const AdaptiveValues values = adaptiveValues(maxValue, type);
  // mean - pixel is at most 255, so from an offset of 256 on every pixel passes.
  if (offset >= 256) return fill(out, values.above);
  // mean - pixel is at least -255, so no pixel can pass here. A binary threshold at exactly -255
  // still takes the long way, where AboveMean rejects every pixel as well.
  if (offset <= (type == ORVIX_THRESHOLD_INVERSE ? -255 : -256)) return fill(out, values.notAbove);

  // The filter must run first, because the next call expects the means in dst.
  meanFilter(src, width, height, srcStride, dst, dstStride);
  adaptiveThreshold_(src, width, height, srcStride, maxValue, type, offset, dst, dstStride);
}

}  // namespace

// `dst` holds the means, and receives the result.
void adaptiveThresholdC(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t maxValue,
                        uint32_t type, int32_t offset, uint8_t* dst, uint32_t dstStride) {
  const Image out(dst, width, height, dstStride);
  const auto [above, notAbove] = adaptiveValues(maxValue, type);
  // The test receives the source pixel first and the mean second, in the order of the two inputs.
  // Each result depends on its own position alone, so it can overwrite the mean there.
  mapPixels(Choose<AboveMean>{{offset}, above, notAbove}, out, Image(src, width, height, srcStride), out);
}

void orxAdaptiveThresholdGaussian3x3u8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                        uint8_t maxValue, uint32_t type, int32_t offset, uint8_t* dst,
                                        uint32_t dstStride) {
  // A width of 6 takes the reference body, a width of 7 the entry point.
  MeanFilter* const blur =
      width < kGaussian3x3MinWidth ? withFrame<orxFilterGaussian3x3u8C> : withFrame<orxFilterGaussian3x3u8_v2>;
  thresholdAgainst(blur, src, width, height, srcStride, maxValue, type, offset, dst, dstStride);
}

void orxAdaptiveThresholdGaussian5x5u8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                        uint8_t maxValue, uint32_t type, int32_t offset, uint8_t* dst,
                                        uint32_t dstStride) {
  thresholdAgainst(withFrame<orxFilterGaussian5x5u8_v2>, src, width, height, srcStride, maxValue, type, offset, dst,
                   dstStride);
}

void orxAdaptiveThresholdGaussian11x11u8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                          uint8_t maxValue, uint32_t type, int32_t offset, uint8_t* dst,
                                          uint32_t dstStride) {
  thresholdAgainst(withFrame<orxFilterGaussian11x11u8_v2>, src, width, height, srcStride, maxValue, type, offset, dst,
                   dstStride);
}

void orxAdaptiveThresholdMean3x3u8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                    uint8_t maxValue, uint32_t type, int32_t offset, uint8_t* dst, uint32_t dstStride) {
  thresholdAgainst(orxBoxFilter3x3u8, src, width, height, srcStride, maxValue, type, offset, dst, dstStride);
}

void orxAdaptiveThresholdMean5x5u8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                    uint8_t maxValue, uint32_t type, int32_t offset, uint8_t* dst, uint32_t dstStride) {
  thresholdAgainst(orxBoxFilter5x5u8, src, width, height, srcStride, maxValue, type, offset, dst, dstStride);
}

void orxAdaptiveThresholdMean11x11u8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                      uint8_t maxValue, uint32_t type, int32_t offset, uint8_t* dst,
                                      uint32_t dstStride) {
  thresholdAgainst(orxBoxFilter11x11u8, src, width, height, srcStride, maxValue, type, offset, dst, dstStride);
}

}  // namespace orx
