/*
 * Builds each destination pixel from the source position that two float maps hold for it.
 * One-channel images go through remap, which picks the nearest or the bilinear kernel and rings
 * the source for the latter. Four-channel images call their kernels directly and count everything
 * outside the source as 0, so they need no copy and report no status.
 */
#include "cpu/warping/remap.h"

#include "catalogue/warping.h"

namespace orx {
namespace warping {
namespace {

void remapBilinear(BilinearSource<1> src, Maps maps, Target<1> dst) {
  for (Index y = 0; y < dst.height; ++y) {
    for (Index x = 0; x < dst.width; ++x) {
      // Rounds to the nearest level, halves away from zero, where the perspective warp uses the
      // truncating sampler. The channel number is ignored because there is only one.
      src.sample(maps.x(x, y), maps.y(x, y), [&](int, float value) { dst(x, y) = roundHalfAway<uint8_t>(value); });
    }
  }
}

// The plain one-pixel-at-a-time kernels, which the one-channel entry points at the end pass to
// remap.
constexpr RemapKernels kReference{remapNearest<1>, remapBilinear};

}  // namespace

orxStatus remap(RemapKernels kernels, Source<1> src, Target<1> dst, Maps maps, orxInterpolationType interpolation,
                uint8_t outside) {
  // Area sampling is refused before the destination is touched. Every type that is neither area
  // nor nearest is treated as bilinear.
  if (interpolation == ORVIX_INTERPOLATION_AREA) return ORVIX_NOT_SUPPORTED;
  if (interpolation != ORVIX_INTERPOLATION_NEAREST) {
    // The ring is used for any outside value, 0 included, so edges fade instead of being cut off.
    // At x = width - 0.75 the sample is 0.75 of the last pixel and 0.25 of the outside value. If
    // the copy cannot be allocated, withRing returns ORVIX_NO_MEMORY and no kernel runs.
    return withRing(src, outside, [&](BilinearSource<1> ringed) { kernels.bilinear(ringed, maps, dst); });
  }
  kernels.nearest(src, outside, maps, dst);
  return ORVIX_SUCCESS;
}

// Adds up the neighbours that exist, without dividing by their total weight, so samples darken
// towards the edge. At x = -0.25, y = 0 only pixel (0, 0) counts, with weight 0.75, and a level of
// 200 becomes 150.
void sampleRgba(Source<4> src, float x, float y, uint8_t* out) {
  const Cell cell(x, y);
  float sums[4] = {};
  for (int dy = 0; dy < 2; ++dy) {
    for (int dx = 0; dx < 2; ++dx) {
      // This test must precede the read, as the source has no ring and the cell may lie partly or
      // wholly outside.
      if (!src.contains(cell.x + dx, cell.y + dy)) continue;
      // The four weights add up to 1: fractions of 0.25 and 0.5 give 0.375 and 0.125 in each row.
      const float weight = (dx ? cell.fx : 1 - cell.fx) * (dy ? cell.fy : 1 - cell.fy);
      for (int k = 0; k < 4; ++k) sums[k] += weight * src.pixel(cell.x + dx, cell.y + dy)[k];
    }
  }
  // Rounding waits until all four neighbours are summed; rounding each product would add up to
  // four errors.
  for (int k = 0; k < 4; ++k) out[k] = roundHalfAway<uint8_t>(sums[k]);
}

void remapRgbaBilinear(Source<4> src, Maps maps, Target<4> dst) {
  for (Index y = 0; y < dst.height; ++y) {
    for (Index x = 0; x < dst.width; ++x) sampleRgba(src, maps.x(x, y), maps.y(x, y), dst.pixel(x, y));
  }
}

}  // namespace warping

using namespace warping;

void orxRemapRGBA8888NNu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride, const float* mapX,
                           const float* mapY, uint32_t mapStride) {
  // Pixels from outside the source become 0 in all four channels, the last included. Both maps
  // have the destination's size and share one stride.
  remapNearest<4>({src, srcWidth, srcHeight, srcStride}, 0,
                  {{mapX, dstWidth, dstHeight, mapStride}, {mapY, dstWidth, dstHeight, mapStride}},
                  {dst, dstWidth, dstHeight, dstStride});
}

void orxRemapRGBA8888BLu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride, const float* mapX,
                           const float* mapY, uint32_t mapStride) {
  remapRgbaBilinear({src, srcWidth, srcHeight, srcStride},
                    {{mapX, dstWidth, dstHeight, mapStride}, {mapY, dstWidth, dstHeight, mapStride}},
                    {dst, dstWidth, dstHeight, dstStride});
}

orxStatus orxRemapu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                      uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride, const float* mapX, const float* mapY,
                      uint32_t mapStride, orxInterpolationType interpolation) {
  // Passes 0 as the outside value; nearest writes it as it is, and bilinear blends it in at the
  // edges.
  return remap(kReference, {src, srcWidth, srcHeight, srcStride}, {dst, dstWidth, dstHeight, dstStride},
               {{mapX, dstWidth, dstHeight, mapStride}, {mapY, dstWidth, dstHeight, mapStride}}, interpolation, 0);
}

orxStatus orxRemapu8_v2C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                         uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride, const float* mapX,
                         const float* mapY, uint32_t mapStride, orxInterpolationType interpolation,
                         orxBorderType borderType, uint8_t borderValue) {
  // `borderValue` counts only for ORVIX_BORDER_FILL; with any other border type the outside value
  // is 0.
  return remap(kReference, {src, srcWidth, srcHeight, srcStride}, {dst, dstWidth, dstHeight, dstStride},
               {{mapX, dstWidth, dstHeight, mapStride}, {mapY, dstWidth, dstHeight, mapStride}}, interpolation,
               outsideValue(borderType, borderValue));
}

}  // namespace orx
