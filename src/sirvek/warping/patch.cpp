/*
 * Cuts small patches out of an image along an affine map, four samples at a time. The 8x8 function
 * works in fixed point: it checks the patch as a whole and then samples without a lower clamp. The
 * function for any size works in floating point: it clamps each position and lets extractPatch
 * drive the rows. Both need a source with at least one whole cell of 2x2 pixels and use scalar
 * code for smaller ones.
 */
#include "cpu/warping/patch.h"

#include "catalogue/warping.h"
#include "sirvek/warping/gather.h"

// In both bodies, a position on the last column or row is taken as the far side of the cell before it, with a fraction
// of one, so that no load leaves the image.

namespace orx {

using namespace warping;

namespace {

// Positions are 16.16 and must not be negative. Fractions keep 8 bits: in a source 10 wide, x =
// 9.0 gives left = 8 and a fraction of 2304 - 2048 = 256, a full one.
uint32x4_t fixedSamples(Source<1> src, int32x4_t x, int32x4_t y) {
  const int32x4_t left = vminq_s32(x >> 16, vdupq_n_s32(saturate<int32_t>(src.width - 2)));
  const int32x4_t top = vminq_s32(y >> 16, vdupq_n_s32(saturate<int32_t>(src.height - 2)));
  const Cells<1> cells(addressesOf(src, vreinterpretq_u32_s32(left), vreinterpretq_u32_s32(top)), src.stride);
  return vreinterpretq_u32_s32(blendCoarsely(cells.level(0), cells.level(1), cells.level(2), cells.level(3),
                                             (x >> 8) - (left << 8), (y >> 8) - (top << 8)));
}

uint32x4_t floatSamples(Source<1> src, float32x4_t x, float32x4_t y) {
  const auto clamp = [](float32x4_t v, Index size) {
    return vminq_f32(vmaxq_f32(v, vdupq_n_f32(0)), vdupq_n_f32(size - 1));
  };
  x = clamp(x, src.width);
  y = clamp(y, src.height);
  // The conversion cuts towards zero, which is the floor here because the clamp has removed
  // negative values.
  const uint32x4_t left = vminq_u32(vcvtq_u32_f32(x), vdupq_n_u32(src.width - 2));
  const uint32x4_t top = vminq_u32(vcvtq_u32_f32(y), vdupq_n_u32(src.height - 2));
  const float32x4_t fx = x - vcvtq_f32_u32(left), fy = y - vcvtq_f32_u32(top);
  const Cells<1> cells(addressesOf(src, left, top), src.stride);

  // Blending all the way to the lower row need not give its value exactly, so there it stands in for the upper one.
  const uint32x4_t onLastRow = vcgeq_f32(fy, vdupq_n_f32(1));
  const float32x4_t c = cells.real(2), d = cells.real(3);
  return vcvtq_u32_f32(
      blend(vbslq_f32(onLastRow, c, cells.real(0)), vbslq_f32(onLastRow, d, cells.real(1)), c, d, fx, fy));
}

}  // namespace

[[gnu::flatten]] int32_t orxTransformAffine8x8u8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                  uint32_t srcStride, const int32_t* position, const int32_t* affine,
                                                  uint8_t* patch, uint32_t patchStride) {
  const Source<1> in{src, srcWidth, srcHeight, srcStride};
  // A width or height of 1 would make the limits in fixedSamples negative.
  if (!hasCells(in))
    return orxTransformAffine8x8u8C(src, srcWidth, srcHeight, srcStride, position, affine, patch, patchStride);
  // No origin means that the patch leaves the image; then nothing is written to it.
  const std::optional<Vec2X> origin = fixedPatchOrigin(in, position, affine);
  if (!origin) return kPatchOutside;

  // The corners are inside, so no position of the patch overflows.
  const Vec2X perColumn{affine[0], affine[2]}, perRow{affine[1], affine[3]}, perQuad = perColumn * 4;
  // The lanes stand for columns 0 to 3, and adding perQuad moves them to columns 4 to 7.
  const int32x4_t firstX = ramp(origin->x, perColumn.x), firstY = ramp(origin->y, perColumn.y);
  for (Index i = 0; i < 8; ++i) {
    // Each row is computed from the first one, not from the row before.
    const int32x4_t x = firstX + (perRow * i).x, y = firstY + (perRow * i).y;
    storePixels<1>(patch + i * patchStride, fixedSamples(in, x, y));
    storePixels<1>(patch + i * patchStride + 4, fixedSamples(in, x + perQuad.x, y + perQuad.y));
  }
  return kPatchWritten;
}

[[gnu::flatten]] int32_t orxTransformAffineu8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                               uint32_t srcStride, const float* position, const float* affine,
                                               uint8_t* patch, int32_t patchWidth, int32_t patchHeight,
                                               uint32_t patchStride) {
  const Source<1> in{src, srcWidth, srcHeight, srcStride};
  const Point step{affine[0], affine[2]};
  // Counts in eights although the loop steps by four: a width of 14 gives 8, and a width of 12
  // also gives 8. Without cells it is 0, and samplePatchRow does the whole row.
  const Index end = hasCells(in) ? patchWidth / 8 * 8 : 0;
  return extractPatch(
      in, position, affine, {patch, patchWidth, patchHeight, patchStride}, [=](uint8_t* row, Point start) {
        float32x4_t x = ramp(start.x, step.x), y = ramp(start.y, step.y);
        for (Index i = 0; i < end; i += 4, x += 4 * step.x, y += 4 * step.y)
          storePixels<1>(row + i, floatSamples(in, x, y));
        // The rest starts from start plus a product, not from the lanes, whose repeated additions
        // may have rounded differently. Changing either can change pixels.
        const float done = static_cast<float>(end);
        samplePatchRow(in, {start.x + done * step.x, start.y + done * step.y}, step, patchWidth - end, row + end);
      });
}

}  // namespace orx
