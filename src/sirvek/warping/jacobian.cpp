/*
 * Sums the products of gradients and errors that align a warped image with a target by a shift and
 * a rotation. sumAlignment gets addRowByEights as its row function. That function takes a range of
 * columns, keeps its sums in vector lanes, folds them into the shared sums at the end and passes
 * the columns that do not fill a block of eight to addAlignmentRow.
 */
#include "cpu/warping/jacobian.h"

#include "catalogue/warping.h"
#include "sirvek/common/rows.h"

namespace orx {

using namespace warping;

namespace {

// The products of eight 16-bit pairs; each fits 32 bits.
void addProducts(int64x2_t& sum, int16x8_t a, int16x8_t b) {
  sum = vpadalq_s32(vpadalq_s32(sum, vmull_s16(vget_low_s16(a), vget_low_s16(b))), vmull_high_s16(a, b));
}

// Products of 32-bit values are added in 64 bits, as they may not fit 32.
void addProducts(int64x2_t& sum, int32x4_t a, int32x4_t b) {
  sum = vmlal_high_s32(vmlal_s32(sum, vget_low_s32(a), vget_low_s32(b)), a, b);
}

[[gnu::flatten]] void addRowByEights(const AlignmentRow& row, Index begin, Index end, AlignmentSums& sums) {
  using neon::load;
  // The product terms are numbered below kAbsoluteError, which has its own 32-bit lanes.
  int64x2_t lanes[kAbsoluteError] = {};
  uint32x4_t errors = {};  // A row has fewer than 65,536 valid pixels.
  int32x4_t fromCentre = int32x4_t{0, 1, 2, 3} + static_cast<int32_t>(begin - row.centreX);

  Index x = begin;
  for (; x + 8 <= end; x += 8) {
    const uint8_t* const warped = row.warped + x;
    // Adds the central difference of the warped image to the target's gradient. The subtraction
    // wraps, but read as signed it is right: 10 - 30 gives 65516, which is -20. The pixels to the
    // left, to the right, above and below are read, so the range must stay one pixel off the
    // borders.
    const auto gradient = [&](Index step, const int16_t* target) {
      return vreinterpretq_s16_u16(vsubl_u8(load<8>(warped + step), load<8>(warped - step)) +
                                   vreinterpretq_u16_s16(load(target + x)));
    };
    const int16x8_t gx = gradient(1, row.targetDx), gy = gradient(row.stride, row.targetDy);
    const int16x8_t e = vreinterpretq_s16_u16(vsubl_u8(load<8>(warped), load<8>(row.target + x)));
    addProducts(lanes[kXx], gx, gx);
    addProducts(lanes[kXy], gx, gy);
    addProducts(lanes[kYy], gy, gy);
    addProducts(lanes[kEx], e, gx);
    addProducts(lanes[kEy], e, gy);
    errors = vpadalq_u16(errors, vreinterpretq_u16_s16(vabsq_s16(e)));

    neon::unroll<2>([&](int half) {
      const auto widen = [half](int16x8_t v) { return half ? vmovl_high_s16(v) : vmovl_s16(vget_low_s16(v)); };
      // The rotation term: the column's distance from the centre times gy, minus the row's
      // distance times gx.
      const int32x4_t gt =
          vmlsq_s32(vmlaq_s32(vdupq_n_s32(0), fromCentre, widen(gy)), vdupq_n_s32(row.fromCentre), widen(gx));
      addProducts(lanes[kXt], widen(gx), gt);
      addProducts(lanes[kYt], widen(gy), gt);
      addProducts(lanes[kTt], gt, gt);
      addProducts(lanes[kEt], widen(e), gt);
      // Advances within the block, so the second half sees the columns 4 to 7.
      fromCentre += 4;
    });
  }

  neon::unroll<kAbsoluteError>([&](int term) { sums[term] += vaddvq_s64(lanes[term]); });
  sums[kAbsoluteError] += vaddvq_u32(errors);
  addAlignmentRow(row, x, end, sums);
}

}  // namespace

void orxJacobianSE2f32V(const uint8_t* warpedImage, const uint16_t* warpedBorder, const uint8_t* targetImage,
                        const int16_t* targetDX, const int16_t* targetDY, uint32_t width, uint32_t height,
                        uint32_t stride, float* sumJTJ, float* sumJTE, float* sumError, uint32_t* numPixels) {
  sumAlignment(addRowByEights, {warpedImage, width, height, stride}, warpedBorder, targetImage, targetDX, targetDY,
               {sumJTJ, sumJTE, sumError, numPixels});
}

}  // namespace orx
