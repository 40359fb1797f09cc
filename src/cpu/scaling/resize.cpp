/*
 * Resizes 8-bit images by nearest, bilinear or area sampling. Both entry points end in `resize`,
 * which picks a routine from the table it is handed, so the choice itself does not depend on the
 * routines. The bilinear path builds index and weight tables for rows and columns first, and makes
 * a padded copy of the source only when a table reaches outside it.
 */
#include "cpu/scaling/resize.h"

#include "catalogue/scaling.h"
#include "cpu/scaling/nearest.h"
#include "support/padded_copy.h"

namespace orx {
namespace scaling {
namespace {

// Returns whether every index lies inside the source. None lies more than one pixel outside, even where the rounding
// errors of the accumulated centre add up to more.
bool fillBilinear(TapPairs<float> pairs, Index srcSize) {
  const float ratio = static_cast<float>(srcSize) / static_cast<float>(pairs.count);
  const auto onRing = [&](Index index) { return saturate<int32_t>(std::min(index, srcSize)); };
  float centre = 0.5f * ratio;
  for (Index k = 0; k < pairs.count; ++k, centre += ratio) {
    // Pixel centres lie at half coordinates. From 4 pixels to 8 the ratio is 0.5 and the first
    // centre 0.25, so position is -0.25: indices -1 and 0 with weights 0.25 and 0.75.
    const float position = centre - 0.5f, whole = std::floor(position), fraction = position - whole;
    const Index first = saturate<Index>(whole);
    pairs.set(k, {onRing(first), onRing(first + 1), 1.0f - fraction, fraction});
  }
  // Indices never decrease with k, so the two ends speak for all. Equal sizes count as outside:
  // the last second index is srcSize, though its weight is 0.
  return pairs[0].first >= 0 && pairs[pairs.count - 1].second < srcSize;
}

orxStatus resizeBilinear(Source src, Target dst, orxBorderType border, uint8_t value, FourPointResampler* fourPoint) {
  const ScratchTapTables tables(dst);
  if (!tables) return ORVIX_NO_MEMORY;
  const bool rowsInside = fillBilinear(tables.rows, src.height);
  const bool columnsInside = fillBilinear(tables.columns, src.width);
  if (rowsInside && columnsInside) return fourPoint(src, dst, tables, 0.0f);

  const Scratch<uint8_t> padded(paddedCopyBytes(src));
  if (!padded) return ORVIX_NO_MEMORY;
  return fourPoint(makePaddedCopy(src, padded.data(), border, value), dst, tables, 0.0f);
}

orxStatus resizeNearest(Source src, Target dst) {
  pickPixels(src, dst, CentreRule(src.width, dst.width), CentreRule(src.height, dst.height));
  return ORVIX_SUCCESS;
}

}  // namespace

orxStatus resize(Source src, Target dst, orxInterpolationType interpolation, orxBorderType border, uint8_t borderValue,
                 const Resamplers& resamplers) {
  switch (interpolation) {
    case ORVIX_INTERPOLATION_NEAREST: return resamplers.nearest(src, dst);
    case ORVIX_INTERPOLATION_BILINEAR:
      // At exactly 2:1 on both axes position is 2k + 0.5, so all weights are one half and the
      // result is the mean of a 2x2 block. That is an area average, and it needs no border.
      if (src.width != 2 * dst.width || src.height != 2 * dst.height) {
        return resizeBilinear(src, dst, border, borderValue, resamplers.fourPoint);
      }
      [[fallthrough]];
    case ORVIX_INTERPOLATION_AREA:
      return resamplers.area(src.data, src.width, src.height, src.stride, dst.data, dst.width, dst.height, dst.stride);
  }
  // Reached by a value that is none of the enumerators above.
  return ORVIX_BAD_ARGUMENT;
}

}  // namespace scaling

using namespace scaling;

orxStatus orxScaleu8_v2C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                         uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride, orxInterpolationType interpolation,
                         orxBorderType borderType, uint8_t borderValue) {
  return resize({src, srcWidth, srcHeight, srcStride}, {dst, dstWidth, dstHeight, dstStride}, interpolation, borderType,
                borderValue, {resizeNearest, fourPointReference, scaleu8AreaC});
}

orxStatus orxScaleu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                      uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride, orxInterpolationType interpolation) {
  return orxScaleu8_v2C(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride, interpolation,
                        ORVIX_BORDER_DEFAULT, 0);
}

}  // namespace orx
