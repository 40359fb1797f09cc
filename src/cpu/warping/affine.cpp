/*
 * Warps 8-bit images by an affine matrix that maps destination pixels to source positions.
 * AffineWalk turns the matrix into fixed-point steps with 16 fraction bits, and its forEachSpan
 * hands each run of destination pixels to a callback that samples the source. One-channel images
 * are sampled by nearest neighbour or bilinearly, three-channel ones bicubically. The older
 * one-channel entry points forward to the v3 form with defaults filled in.
 */
#include "cpu/warping/affine.h"

#include "catalogue/warping.h"

namespace orx {
namespace warping {
namespace {

Vec2X toFixed(float x, float y) { return {saturate<int32_t>(x * kOne), saturate<int32_t>(y * kOne)}; }

// The cell of a position. A neighbour without weight is not read: it may lie outside the image.
struct Neighbours {
  // The upper left and right, the lower left and right, then the fractions. Callers unpack them by
  // position, so the order of declaration matters.
  int32_t a, b, c, d, fx, fy;

  // The position must lie in the image. On the last column fx has to be 0, and then b repeats a;
  // likewise fy = 0 makes the lower pair repeat the upper one. For x = 2.5, a comes from column 2,
  // b from column 3, and fx is half of kOne.
  Neighbours(const uint8_t* src, Index stride, Vec2X position)
      : fx(position.x & kFraction), fy(position.y & kFraction) {
    const uint8_t *top = src + (position.y >> 16) * stride + (position.x >> 16), *bottom = fy ? top + stride : top;
    a = top[0], b = top[fx != 0], c = bottom[0], d = bottom[fx != 0];
  }
};

// The tap counts pixels from the whole part of the coordinate, so only the fraction matters. At a
// fraction of 0.25 the taps -1, 0, 1 and 2 lie at distances 1.25, 0.25, 0.75 and 1.75: the middle
// two use the near piece of the curve, the outer two the far one.
float cubicWeight(int tap, int32_t coordinate) {
  const float distance = std::abs(static_cast<float>(tap) - static_cast<float>(coordinate & kFraction) / kOne);
  return distance < 1 ? cubicNear(distance) : distance < 2 ? cubicFar(distance) : 0;
}

}  // namespace

// The matrix holds two rows of three: the x coefficients and offset, then those of y. rowLength,
// the way from the first to the last column, is converted from the full product, so the rounding
// error of perColumn is not multiplied by the width. A matrix that is not finite gets a limit of
// -1, which no position from 0 upward satisfies.
AffineWalk::AffineWalk(const float* matrix, Index srcWidth, Index srcHeight, Index dstWidth)
    : perColumn(toFixed(matrix[0], matrix[3])),
      perRow(toFixed(matrix[1], matrix[4])),
      origin(toFixed(matrix[2], matrix[5])),
      rowLength(toFixed(matrix[0] * static_cast<float>(dstWidth - 1), matrix[3] * static_cast<float>(dstWidth - 1))),
      limit(isFinite(matrix) ? toFixed(static_cast<float>(srcWidth - 1), static_cast<float>(srcHeight - 1))
                             : Vec2X{-1, -1}) {}

// The limit has no fraction, so after clamping the shift gives at most the last column and row.
void sampleNearest(Source<1> src, const AffineWalk& walk, const Span& span, Index begin, Index end, uint8_t* row) {
  for (Index x = begin; x < end; ++x) {
    const Vec2X pixel = AffineWalk::nearest(walk.positionOf(span, x)).clamped(walk.limit);
    row[x] = src(pixel.x >> 16, pixel.y >> 16);
  }
}

// Clamping also protects the neighbours: in an image 10 wide, 9.3 becomes 9.0, whose fraction of 0
// keeps column 10 from being read. The choice between blending two pixels and four is made once
// for the span.
void sampleBilinear(Source<1> src, const AffineWalk& walk, const Span& span, Index begin, Index end, uint8_t* row) {
  const bool onRows = staysOnRows(walk, span);
  for (Index x = begin; x < end; ++x) {
    const auto [a, b, c, d, fx, fy] = Neighbours(src.data, src.stride, walk.positionOf(span, x).clamped(walk.limit));
    row[x] = onRows ? blendLine(a, b, fx) : blendCell(a, b, c, d, fx, fy);
  }
}

// lastTap may be at most 2, as there is room for four column weights.
void sampleCubic(Source<3> src, Vec2X position, int lastTap, uint8_t* out) {
  const Index x = position.x >> 16, y = position.y >> 16;
  float columnWeights[4];
  for (int u = -1; u <= lastTap; ++u) columnWeights[u + 1] = cubicWeight(u, position.x);

  float total = 0;
  int32_t sums[3] = {};
  for (int v = -1; v <= lastTap; ++v) {
    const float rowWeight = cubicWeight(v, position.y);
    for (int u = -1; u <= lastTap; ++u) {
      // Taps outside the image are left out, and dividing by the total of the weights actually
      // used makes up for them.
      if (!src.contains(x + u, y + v)) continue;
      const float weight = rowWeight * columnWeights[u + 1];
      total += weight;
      // Each product becomes an integer before it is added, so summing in floats would change
      // results.
      for (int k = 0; k < 3; ++k) sums[k] += saturate<int32_t>(weight * src.pixel(x + u, y + v)[k]);
    }
  }
  for (int k = 0; k < 3; ++k) out[k] = saturate<uint8_t>(static_cast<float>(sums[k]) / total);
}

}  // namespace warping

using namespace warping;

// Blends along one axis when the other has no fraction. On a whole pixel c equals a, and the first
// case covers that too. The position itself is not checked against the image.
uint8_t samplePixChecked(const uint8_t* src, uint32_t srcStride, const Vec2X& position) {
  const auto [a, b, c, d, fx, fy] = Neighbours(src, srcStride, position);
  if (fx == 0) return blendLine(a, c, fy);
  return fy == 0 ? blendLine(a, b, fx) : blendCell(a, b, c, d, fx, fy);
}

void sampleBicubicPixChecked(const uint8_t* src, uint32_t srcStride, const Vec2X& position, uint8_t* out,
                             uint32_t srcWidth, uint32_t srcHeight) {
  sampleCubic({src, srcWidth, srcHeight, srcStride}, position, 2, out);
}

// The status is dropped, so callers of this form do not learn of a failure.
void orxTransformAffineClippedu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  const float* affineMatrix, uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight,
                                  uint32_t dstStride, uint32_t* dstBorder) {
  orxTransformAffineClippedu8_v2C(src, srcWidth, srcHeight, srcStride, affineMatrix, dst, dstWidth, dstHeight,
                                  dstStride, dstBorder, ORVIX_INTERPOLATION_BILINEAR);
}

orxStatus orxTransformAffineClippedu8_v2C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                          const float* affineMatrix, uint8_t* dst, uint32_t dstWidth,
                                          uint32_t dstHeight, uint32_t dstStride, uint32_t* dstBorder,
                                          orxInterpolationType interpolation) {
  return orxTransformAffineClippedu8_v3C(src, srcWidth, srcHeight, srcStride, affineMatrix, dst, dstWidth, dstHeight,
                                         dstStride, dstBorder, interpolation, ORVIX_BORDER_DEFAULT, 0);
}

orxStatus orxTransformAffineClippedu8_v3C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                          const float* affineMatrix, uint8_t* dst, uint32_t dstWidth,
                                          uint32_t dstHeight, uint32_t dstStride, uint32_t* dstBorder,
                                          orxInterpolationType interpolation, orxBorderType borderType,
                                          uint8_t borderValue) {
  // This comes before the test for an empty destination, so a bad interpolation is reported even
  // when there is nothing to draw.
  if (!isInterpolation(interpolation)) return ORVIX_BAD_ARGUMENT;
  // The walk measures a row by dstWidth - 1, which has no meaning for a width of 0.
  if (dstWidth == 0) return ORVIX_SUCCESS;
  const Source<1> in{src, srcWidth, srcHeight, srcStride};
  const AffineWalk walk(affineMatrix, srcWidth, srcHeight, dstWidth);
  const bool nearest = interpolation == ORVIX_INTERPOLATION_NEAREST;
  // Nearest sampling tests the rounded position, the same one that sampleNearest reads, so the
  // test and the read agree.
  const auto inside = [&](Vec2X position) { return walk.isInside(nearest ? AffineWalk::nearest(position) : position); };
  walk.forEachSpan<1>({dst, dstWidth, dstHeight, dstStride}, outsideValue(borderType, borderValue), dstBorder, inside,
                      [&](uint8_t* row, const Span& span) {
                        if (nearest) return sampleNearest(in, walk, span, span.first, span.end, row);
                        // The first pixel uses the span's stored position and picks its blend from
                        // that position's own fractions; the rest go through positionOf and the
                        // clamp. It is written unconditionally, so a span must hold at least one
                        // pixel.
                        row[span.first] = samplePixChecked(src, srcStride, span.firstPosition);
                        sampleBilinear(in, walk, span, span.first + 1, span.end, row);
                      });
  return ORVIX_SUCCESS;
}

void orx3ChannelTransformAffineClippedBCu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                            uint32_t srcStride, const float* affineMatrix, uint8_t* dst,
                                            uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                                            uint32_t* dstBorder) {
  const AffineWalk walk(affineMatrix, srcWidth, srcHeight, dstWidth);
  const auto inside = [&](Vec2X position) { return walk.isInside(position); };
  walk.forEachSpan<3>({dst, dstWidth, dstHeight, dstStride}, 0, dstBorder, inside, [&](uint8_t* row, const Span& span) {
    for (Index x = span.first; x < span.end; ++x) {
      // x counts pixels, hence the factor 3 for the bytes. Clamping bounds only the centre; the
      // taps around it may still fall outside and are skipped by sampleCubic.
      sampleBicubicPixChecked(src, srcStride, walk.positionOf(span, x).clamped(walk.limit), row + 3 * x, srcWidth,
                              srcHeight);
    }
  });
}

}  // namespace orx
