/*
 * Warps images by a perspective projection, taking target pixels in groups of four. walkQuads
 * steps homogeneous positions along each row and hands them undivided to a quad function, which
 * divides by w, samples and returns packed pixels; a scalar function finishes the row. warpNearest
 * and warpBilinear supply those two functions. The entry points wrap their arguments in source and
 * target views, and the ones that take an interpolation leave the choice between the two to
 * warpPerspective.
 */
#include "cpu/warping/perspective.h"

#include "catalogue/warping.h"
#include "sirvek/common/reciprocal.h"
#include "sirvek/warping/gather.h"

namespace orx {

using namespace warping;

namespace {

// Four pixels at a time through quad(positions); the rest of a row goes on from the first lane through single(out, x,
// y).
template <int kChannels, class Quad, class Single>
[[gnu::flatten]] void walkQuads(const Projection& projection, Target<kChannels> dst, Quad quad, Single single) {
  // The step from one column to the next; the lanes move by four of them.
  const Homogeneous<float> step = projection.perColumn;
  const Homogeneous<float32x4_t> quadStep{vdupq_n_f32(4 * step.x), vdupq_n_f32(4 * step.y), vdupq_n_f32(4 * step.w)};
  // A width of 10 gives 8, so columns 8 and 9 go to walkRow. Below a width of 4 it is 0, and
  // walkRow does the whole row.
  const Index end = dst.width / 4 * 4;
  Homogeneous<float> start = projection.origin;
  for (Index y = 0; y < dst.height; ++y, start += projection.perRow) {
    // Each row starts afresh from start, so rounding errors of the lanes do not carry over to the
    // next row.
    Homogeneous<float32x4_t> lanes{ramp(start.x, step.x), ramp(start.y, step.y), ramp(start.w, step.w)};
    uint8_t* const row = dst.pixel(0, y);
    for (Index x = 0; x < end; x += 4, lanes += quadStep) storePixels<kChannels>(row + x * kChannels, quad(lanes));
    // The loop has moved the lanes on to column end, so their first lane is where the rest begins.
    projection.walkRow(dst, end, y, {lanes.x[0], lanes.y[0], lanes.w[0]}, single);
  }
}

// src must hold at least one pixel: lanes outside are gathered from pixel (0, 0) before the
// outside value replaces them.
void warpNearest(Source<1> src, uint8_t outside, Target<1> dst, Projection projection) {
  const auto quad = [nearest = NearestPixels<1>(src, outside)](const Homogeneous<float32x4_t>& at) {
    // When w is 0 the scale is infinite, and the products are infinite or NaN. NearestPixels
    // counts both as outside, so no test is needed here.
    const float32x4_t scale = 1.0f / at.w;
    return nearest(at.x * scale, at.y * scale);
  };
  // The scalar form of the rounding in NearestPixels: a half is added away from zero, and a NaN
  // becomes -1, which is no pixel's index. Both must agree, or the last columns of a row would
  // differ from the others.
  const auto round = [](float v) { return std::isnan(v) ? -1 : saturate<Index>(v + std::copysign(0.5f, v)); };
  walkQuads(projection, dst, quad,
            [=](uint8_t* out, float x, float y) { copyPixel(src, round(x), round(y), outside, out); });
}

template <int kChannels>
void warpBilinear(BilinearSource<kChannels> src, Target<kChannels> dst, Projection projection) {
  // locate moves positions outside to the first cell, so a source without one cannot use the quads
  // at all.
  if (!hasCells(src.image)) return projection.walk(dst, truncatedSampler(src));
  const auto quad = [=](const Homogeneous<float32x4_t>& position) {
    const float32x4_t scale = neon::refinedReciprocal<2>(position.w);
    const Located<kChannels> at = locate(src, position.x * scale, position.y * scale);
    // Each channel is blended on its own and cut to an integer. A blend of bytes stays within 0 ..
    // 255, which packChannels relies on.
    const uint32x4_t pixels = packChannels<kChannels>([&](int k) {
      return vcvtq_u32_f32(
          blend(at.cells.real(0, k), at.cells.real(1, k), at.cells.real(2, k), at.cells.real(3, k), at.fx, at.fy));
    });
    // Lanes outside hold a blend of the first cell, which is replaced here.
    return vbslq_u32(at.inside, pixels, vdupq_n_u32(src.outside));
  };
  // The columns after the last quad get the same sampler as a source without cells.
  walkQuads(projection, dst, quad, truncatedSampler(src));
}

}  // namespace

// Rows are packed without gaps, so the widths serve as strides.
void orxWarpPerspectiveu8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint8_t* dst, uint32_t dstWidth,
                           uint32_t dstHeight, const float* proj) {
  orxWarpPerspectiveu8_v2V(src, srcWidth, srcHeight, srcWidth, dst, dstWidth, dstHeight, dstWidth, proj);
}

void orxWarpPerspectiveu8_v2V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                              uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                              const float* proj) {
  // Only the image is given, so the other members of the bilinear source keep their defaults.
  warpBilinear<1>({{src, srcWidth, srcHeight, srcStride}}, {dst, dstWidth, dstHeight, dstStride}, Projection(proj));
}

orxStatus orxWarpPerspectiveu8_v3V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                   uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                                   const float* proj, orxInterpolationType interpolation) {
  return orxWarpPerspectiveu8_v4V(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride, proj,
                                  interpolation, ORVIX_BORDER_DEFAULT, 0);
}

orxStatus orxWarpPerspectiveu8_v4V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                   uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                                   const float* proj, orxInterpolationType interpolation, orxBorderType borderType,
                                   uint8_t borderValue) {
  // Hands over both kernels, nearest first; their order must match what warpPerspective expects.
  return warpPerspective({warpNearest, warpBilinear<1>}, {src, srcWidth, srcHeight, srcStride},
                         {dst, dstWidth, dstHeight, dstStride}, proj, interpolation, borderType, borderValue);
}

void orx3ChannelWarpPerspectiveu8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint8_t* dst,
                                   uint32_t dstWidth, uint32_t dstHeight, const float* proj) {
  // The stride is in bytes. Index{3} makes the product wider than 32 bits, where a width above
  // 1,431,655,765 would wrap.
  warpBilinear<3>({{src, srcWidth, srcHeight, Index{3} * srcWidth}}, {dst, dstWidth, dstHeight, Index{3} * dstWidth},
                  Projection(proj));
}

void orx3ChannelWarpPerspectiveu8_v2V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                      uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                                      const float* proj) {
  warpBilinear<3>({{src, srcWidth, srcHeight, srcStride}}, {dst, dstWidth, dstHeight, dstStride}, Projection(proj));
}

orxStatus orx2PlaneWarpPerspectiveu8V(const uint8_t* src1, const uint8_t* src2, uint32_t srcWidth, uint32_t srcHeight,
                                      uint32_t src1Stride, uint32_t src2Stride, uint8_t* dst1, uint8_t* dst2,
                                      uint32_t dstWidth, uint32_t dstHeight, uint32_t dst1Stride, uint32_t dst2Stride,
                                      const float* proj) {
  // The planes are warped one after the other with the same sizes and projection, and each has its
  // own strides.
  orxWarpPerspectiveu8_v2V(src1, srcWidth, srcHeight, src1Stride, dst1, dstWidth, dstHeight, dst1Stride, proj);
  orxWarpPerspectiveu8_v2V(src2, srcWidth, srcHeight, src2Stride, dst2, dstWidth, dstHeight, dst2Stride, proj);
  return ORVIX_SUCCESS;
}

}  // namespace orx
