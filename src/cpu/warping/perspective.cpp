/*
 * Warps images through a 3x3 matrix that maps destination pixels to source positions. Projection
 * walks the destination, divides by w and hands each position to a sampler that writes the pixel.
 * The entry points with an interpolation argument go through warpPerspective, which picks a kernel
 * and prepares the border; the others run the bilinear kernel directly with 0 outside the source.
 */
#include "cpu/warping/perspective.h"

#include "catalogue/warping.h"

namespace orx {

using namespace warping;

namespace {

// Halves round up, so a position of -0.5 still reads pixel 0, while width - 0.5 rounds to width
// and takes the outside value. Where w and x are both 0 the division gives a NaN, which also
// counts as outside.
void warpNearest(Source<1> src, uint8_t outside, Target<1> dst, Projection projection) {
  projection.walk(dst, [=](uint8_t* out, float x, float y) {
    copyPixel(src, nearestRoundingUp(x), nearestRoundingUp(y), outside, out);
  });
}

template <int kChannels>
void warpBilinear(BilinearSource<kChannels> src, Target<kChannels> dst, Projection projection) {
  projection.walk(dst, truncatedSampler(src));
}

}  // namespace

// Takes the kernels as an argument, so that different implementations share one choice of border
// handling. Any interpolation other than nearest is done bilinearly, so callers check the value
// first.
orxStatus warping::warpPerspective(PerspectiveKernels kernels, Source<1> src, Target<1> dst, const float* proj,
                                   orxInterpolationType interpolation, orxBorderType border, uint8_t borderValue) {
  const Projection projection(proj);
  if (interpolation == ORVIX_INTERPOLATION_NEAREST) {
    kernels.nearest(src, outsideValue(border, borderValue), dst, projection);
  } else if (border == ORVIX_BORDER_FILL) {
    // Positions up to a pixel outside blend with the border value: for a value of 100 beside an
    // edge pixel of 200, x = -0.25 gives 0.25 * 100 + 0.75 * 200 = 175. The ringed copy needs
    // memory, and if that fails the destination is left unwritten.
    return withRing(src, borderValue, [&](BilinearSource<1> ringed) { kernels.bilinear(ringed, dst, projection); });
  } else {
    // A plain source has no ring and an outside value of 0, so it needs no copy and `borderValue`
    // is ignored.
    kernels.bilinear({src}, dst, projection);
  }
  return ORVIX_SUCCESS;
}

void orxWarpPerspectiveu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint8_t* dst, uint32_t dstWidth,
                           uint32_t dstHeight, const float* proj) {
  // Rows are packed, so the widths serve as strides.
  orxWarpPerspectiveu8_v2C(src, srcWidth, srcHeight, srcWidth, dst, dstWidth, dstHeight, dstWidth, proj);
}

void orxWarpPerspectiveu8_v2C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                              uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                              const float* proj) {
  warpBilinear<1>({{src, srcWidth, srcHeight, srcStride}}, {dst, dstWidth, dstHeight, dstStride}, Projection(proj));
}

orxStatus orxWarpPerspectiveu8_v3C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                   uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                                   const float* proj, orxInterpolationType interpolation) {
  // With a border value of 0, whatever lies outside the source counts as 0.
  return orxWarpPerspectiveu8_v4C(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride, proj,
                                  interpolation, ORVIX_BORDER_DEFAULT, 0);
}

orxStatus orxWarpPerspectiveu8_v4C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                   uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                                   const float* proj, orxInterpolationType interpolation, orxBorderType borderType,
                                   uint8_t borderValue) {
  // Refuses values outside the enumeration's range before anything is written. Area interpolation
  // passes, and is then sampled bilinearly.
  if (!isInterpolation(interpolation)) return ORVIX_BAD_ARGUMENT;
  return warpPerspective({warpNearest, warpBilinear<1>}, {src, srcWidth, srcHeight, srcStride},
                         {dst, dstWidth, dstHeight, dstStride}, proj, interpolation, borderType, borderValue);
}

void orx3ChannelWarpPerspectiveu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint8_t* dst,
                                   uint32_t dstWidth, uint32_t dstHeight, const float* proj) {
  // Strides count bytes, three to a pixel. Index{3} widens the product, which could wrap in 32
  // bits.
  warpBilinear<3>({{src, srcWidth, srcHeight, Index{3} * srcWidth}}, {dst, dstWidth, dstHeight, Index{3} * dstWidth},
                  Projection(proj));
}

void orx3ChannelWarpPerspectiveu8_v2C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                      uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                                      const float* proj) {
  warpBilinear<3>({{src, srcWidth, srcHeight, srcStride}}, {dst, dstWidth, dstHeight, dstStride}, Projection(proj));
}

orxStatus orx2PlaneWarpPerspectiveu8C(const uint8_t* src1, const uint8_t* src2, uint32_t srcWidth, uint32_t srcHeight,
                                      uint32_t src1Stride, uint32_t src2Stride, uint8_t* dst1, uint8_t* dst2,
                                      uint32_t dstWidth, uint32_t dstHeight, uint32_t dst1Stride, uint32_t dst2Stride,
                                      const float* proj) {
  // Both planes use the same sizes and matrix; only their pointers and strides differ. Each must
  // therefore hold one channel at the full given size.
  orxWarpPerspectiveu8_v2C(src1, srcWidth, srcHeight, src1Stride, dst1, dstWidth, dstHeight, dst1Stride, proj);
  orxWarpPerspectiveu8_v2C(src2, srcWidth, srcHeight, src2Stride, dst2, dstWidth, dstHeight, dst2Stride, proj);
  return ORVIX_SUCCESS;
}

}  // namespace orx
