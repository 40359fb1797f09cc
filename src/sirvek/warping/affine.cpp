/*
 * Warps images by an affine matrix, walking the target row by row with source positions in 16.16
 * fixed point. The entry points build an AffineWalk and hand forEachSpan an inside test and a span
 * function, which fills the columns of a row whose positions pass the test. The bilinear and cubic
 * span functions first sample both end pixels from the positions stored in the span, then the
 * columns between them. forEachQuad supplies those in groups of four and returns where the
 * one-by-one samplers have to go on. The row pointer is that of the whole row, so columns index it
 * directly.
 */
#include "cpu/warping/affine.h"

#include "catalogue/warping.h"
#include "sirvek/warping/gather.h"

namespace orx {

using namespace warping;

namespace {

// This column takes nothing as inside a source that 16.16 positions cannot cover.
AffineWalk walkOver(const float* matrix, Index srcWidth, Index srcHeight, Index dstWidth) {
  // Signed 16.16 ends just below 32768, so 32767 is the last column or row a position can name,
  // and a size of exactly 32768 still fits.
  constexpr Index kLargest = 32768;
  return AffineWalk(matrix, srcWidth > kLargest ? 0 : srcWidth, srcHeight > kLargest ? 0 : srcHeight, dstWidth);
}

// Calls quad(column, x, y) for the whole groups of four among the columns begin .. end - 1, with their positions moved
// by `bias` and clamped. Returns the first column left over.
template <class Quad>
[[gnu::flatten]] Index forEachQuad(const AffineWalk& walk, const Span& span, Index begin, Index end, int32_t bias,
                                   Quad quad) {
  // For the columns 1 .. 10, begin is 1 and end is 11: quads start at 1 and 5, and 9 is returned.
  // With fewer than four columns, begin comes back unchanged.
  const Vec2X start = walk.positionOf(span, begin) + Vec2X{bias, bias}, step = walk.perColumn * 4, limit = walk.limit;
  // The lanes are unsigned because the step after the last quad may run out of range, and unsigned
  // lanes wrap there without signed overflow.
  uint32x4_t x = vreinterpretq_u32_s32(ramp(start.x, walk.perColumn.x)),
             y = vreinterpretq_u32_s32(ramp(start.y, walk.perColumn.y));
  // Compares as signed, so that a position just below zero becomes 0. As an unsigned number it
  // would be huge and end up at the limit. The result is not negative, which lets the callers
  // shift it as unsigned.
  const auto clamp = [](uint32x4_t v, int32_t most) {
    return vreinterpretq_u32_s32(vminq_s32(vmaxq_s32(vreinterpretq_s32_u32(v), vdupq_n_s32(0)), vdupq_n_s32(most)));
  };
  for (; begin + 4 <= end; begin += 4, x += static_cast<uint32_t>(step.x), y += static_cast<uint32_t>(step.y)) {
    quad(begin, clamp(x, limit.x), clamp(y, limit.y));
  }
  return begin;
}

// An empty span is allowed here, unlike in bilinearSpan and cubicSpan: no quad runs, and
// sampleNearest gets an empty range.
void nearestSpan(const Source<1>& src, const AffineWalk& walk, const Span& span, uint8_t* row) {
  const Index rest =
      forEachQuad(walk, span, span.first, span.end, kOne / 2, [=](Index column, uint32x4_t x, uint32x4_t y) {
        // The bias of a half has been added already, so the shift rounds to the nearest pixel: 2.5
        // becomes 3.0 and gives 3. Single bytes are loaded because a wider load at the last pixel
        // could pass the end of the image.
        storePixels<1>(row + column, gather<uint8_t>(addressesOf(src, x >> 16, y >> 16)));
      });
  sampleNearest(src, walk, span, rest, span.end, row);
}

// A position on the last column or row is taken as the far side of the cell before it, with a fraction of one. The
// blends give the same value for that, and no load leaves the image.
template <bool kOnRows>
Index bilinearQuads(Source<1> src, const AffineWalk& walk, const Span& span, uint8_t* row) {
  return forEachQuad(walk, span, span.first + 1, span.end - 1, 0, [=](Index column, uint32x4_t x, uint32x4_t y) {
    // In a source 10 wide, position 9.0 gives left = 8 and fx = 65536, which is the right pixel
    // alone. A width below 2 would wrap this limit, so bilinearSpan asks hasCells first.
    const uint32x4_t left = vminq_u32(x >> 16, vdupq_n_u32(src.width - 2));
    // On rows only a and b are blended, so the row needs no limit that keeps one below it.
    const uint32x4_t top = kOnRows ? y >> 16 : vminq_u32(y >> 16, vdupq_n_u32(src.height - 2));
    const int32x4_t fx = vreinterpretq_s32_u32(x - (left << 16)), fy = vreinterpretq_s32_u32(y - (top << 16));
    // A stride of 0 makes the unused lower half of the cell read the same row again, and not one
    // past the last.
    const Cells<1> cells(addressesOf(src, left, top), kOnRows ? 0 : src.stride);
    const int32x4_t a = cells.level(0), b = cells.level(1), c = cells.level(2), d = cells.level(3);
    storePixels<1>(row + column, vreinterpretq_u32_s32(kOnRows ? blendLine(a, b, fx) : blendCell(a, b, c, d, fx, fy)));
  });
}

// The span must hold at least one pixel, since its first one is written without a test.
void bilinearSpan(const Source<1>& src, const AffineWalk& walk, const Span& span, uint8_t* row) {
  row[span.first] = samplePixChecked(src.data, src.stride, span.firstPosition);
  // A lone pixel is done. Going on would overwrite it with the sample for lastPosition.
  if (span.end == span.first + 1) return;
  row[span.end - 1] = samplePixChecked(src.data, src.stride, span.lastPosition);
  const auto quads = staysOnRows(walk, span) ? bilinearQuads<true> : bilinearQuads<false>;
  // Without a whole cell in the source no quad may run, so sampleBilinear takes over right after
  // the first pixel.
  sampleBilinear(src, walk, span, hasCells(src) ? quads(src, walk, span, row) : span.first + 1, span.end - 1, row);
}

// The cubic samples from the taps -1 .. 1 of each axis, all of which are inside the source.
uint32x4_t cubicPixels(Source<3> src, uint32x4_t x, uint32x4_t y) {
  const auto weightsOf = [](uint32x4_t position) {
    const float32x4_t fraction = vcvtq_n_f32_u32(position & kFraction, 16);
    // The distances to the taps -1, 0 and 1: a fraction of 0.25 gives 1.25, 0.25 and 0.75. The tap
    // at 1.75 is left out, so the weights do not add up to one and the result is divided by their
    // total.
    return std::array{cubicFar(1.0f + fraction), cubicNear(fraction), cubicNear(1.0f - fraction)};
  };
  const auto columnWeights = weightsOf(x), rowWeights = weightsOf(y);
  // One pixel up and to the left, so both positions must be at least 1.0. cubicSpan tests that
  // before it calls.
  const Addresses corner = addressesOf(src, (x >> 16) - 1, (y >> 16) - 1);

  float32x4_t total = {};
  int32x4_t sums[3] = {};
  neon::unroll<9>([&](int tap) {
    const int u = tap % 3, v = tap / 3, early = u == 2;  // The last word of a row ends with its pixel.
    const uint32x4_t pixels = gather<uint32_t>(corner, v * src.stride + 3 * u - early);
    const float32x4_t weight = rowWeights[v] * columnWeights[u];
    total += weight;
    // Each product is cut to an integer before it is added, so summing in floating point instead
    // would change the results. Byte k moves up by one where the word was loaded a byte early.
    neon::unroll<3>([&](int k) { sums[k] += vcvtq_s32_f32(weight * vcvtq_f32_u32(byteOf(pixels, k + early))); });
  });
  // Negative weights can push a sum out of range. The conversion to unsigned turns values below
  // zero into 0, and the minimum caps the others at 255.
  return packChannels<3>(
      [&](int k) { return vminq_u32(vcvtq_u32_f32(vcvtq_f32_s32(sums[k]) / total), vdupq_n_u32(255)); });
}

// The ends of a span take 4x4 taps, the columns between them 3x3.
void cubicSpan(Source<3> src, const AffineWalk& walk, const Span& span, uint8_t* row) {
  // As in bilinearSpan, the span must not be empty, and a lone pixel comes from firstPosition
  // only.
  sampleCubic(src, span.firstPosition, 2, row + 3 * span.first);
  if (span.end == span.first + 1) return;
  sampleCubic(src, span.lastPosition, 2, row + 3 * (span.end - 1));

  const auto oneByOne = [&](Index begin, Index end) {
    for (Index x = begin; x < end; ++x) sampleCubic(src, walk.positionOf(span, x).clamped(walk.limit), 1, row + 3 * x);
  };
  const Index rest = forEachQuad(walk, span, span.first + 1, span.end - 1, 0,
                                 [&, src, limit = walk.limit](Index column, uint32x4_t x, uint32x4_t y) {
                                   // The tap at -1 needs a position of at least one, and the tap
                                   // at +1 needs one below the limit, on both axes.
                                   const uint32x4_t whole = vcgeq_u32(vminq_u32(x, y), vdupq_n_u32(kOne)) &
                                                            vcltq_u32(x, vdupq_n_u32(limit.x)) &
                                                            vcltq_u32(y, vdupq_n_u32(limit.y));
                                   // The smallest lane is 0 as soon as one position fails, and
                                   // then all four columns are sampled singly.
                                   if (!vminvq_u32(whole)) return oneByOne(column, column + 4);
                                   storePixels<3>(row + 3 * column, cubicPixels(src, x, y));
                                 });
  // Takes the up to three columns after the last quad; the last pixel of the span is already
  // written.
  oneByOne(rest, span.end - 1);
}

}  // namespace

// Returns nothing, so the status of the call is dropped.
void orxTransformAffineClippedu8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  const float* affineMatrix, uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight,
                                  uint32_t dstStride, uint32_t* dstBorder) {
  orxTransformAffineClippedu8_v2V(src, srcWidth, srcHeight, srcStride, affineMatrix, dst, dstWidth, dstHeight,
                                  dstStride, dstBorder, ORVIX_INTERPOLATION_BILINEAR);
}

orxStatus orxTransformAffineClippedu8_v2V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                          const float* affineMatrix, uint8_t* dst, uint32_t dstWidth,
                                          uint32_t dstHeight, uint32_t dstStride, uint32_t* dstBorder,
                                          orxInterpolationType interpolation) {
  return orxTransformAffineClippedu8_v3V(src, srcWidth, srcHeight, srcStride, affineMatrix, dst, dstWidth, dstHeight,
                                         dstStride, dstBorder, interpolation, ORVIX_BORDER_DEFAULT, 0);
}

orxStatus orxTransformAffineClippedu8_v3V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                          const float* affineMatrix, uint8_t* dst, uint32_t dstWidth,
                                          uint32_t dstHeight, uint32_t dstStride, uint32_t* dstBorder,
                                          orxInterpolationType interpolation, orxBorderType borderType,
                                          uint8_t borderValue) {
  // Checked before any work, so a bad interpolation leaves dst and dstBorder untouched.
  if (!isInterpolation(interpolation)) return ORVIX_BAD_ARGUMENT;
  const Source<1> in{src, srcWidth, srcHeight, srcStride};
  const Target<1> out{dst, dstWidth, dstHeight, dstStride};
  const AffineWalk walk = walkOver(affineMatrix, srcWidth, srcHeight, dstWidth);
  const uint8_t outside = outsideValue(borderType, borderValue);
  if (interpolation == ORVIX_INTERPOLATION_NEAREST) {
    // The test sees the rounded position because nearestSpan reads the rounded pixel. The bilinear
    // branch tests the position itself.
    const auto inside = [&](Vec2X position) { return walk.isInside(AffineWalk::nearest(position)); };
    // The span comes by reference that is not const, so that the callback can empty it.
    walk.forEachSpan(out, outside, dstBorder, inside, [&](uint8_t* row, Span& span) {
      if (!inside(span.lastPosition)) span.end = span.first;  // A lone pixel must be inside as seen from both ends.
      nearestSpan(in, walk, span, row);
    });
  } else {
    const auto inside = [&](Vec2X position) { return walk.isInside(position); };
    walk.forEachSpan(out, outside, dstBorder, inside,
                     [&](uint8_t* row, const Span& span) { bilinearSpan(in, walk, span, row); });
  }
  return ORVIX_SUCCESS;
}

// Columns outside get 0. Positions are tested unrounded, as for bilinear sampling.
void orx3ChannelTransformAffineClippedBCu8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                            uint32_t srcStride, const float* affineMatrix, uint8_t* dst,
                                            uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                                            uint32_t* dstBorder) {
  const AffineWalk walk = walkOver(affineMatrix, srcWidth, srcHeight, dstWidth);
  const auto inside = [&](Vec2X position) { return walk.isInside(position); };
  walk.forEachSpan<3>({dst, dstWidth, dstHeight, dstStride}, 0, dstBorder, inside, [&](uint8_t* row, const Span& span) {
    cubicSpan({src, srcWidth, srcHeight, srcStride}, walk, span, row);
  });
}

}  // namespace orx
