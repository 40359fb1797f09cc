/*
 * Builds summed-area tables of 8-bit images with the scalar kernel. The functions choose the terms
 * (pixels, squares or one chroma channel) and the part of the image, and the templates of the
 * header lay out the tables. Except in orxIntegrateImageu8u64C, tables begin with a row and a
 * column of zeros and so need one more row and column than the source. Entries wrap, but the
 * difference of four corners is right while the box's own sum fits an entry.
 */
#include "cpu/statistics/integral.h"

#include "catalogue/statistics.h"
#include "support/selection.h"

namespace orx {

using namespace statistics;

void orxIntegrateImageu8_v2C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride, uint32_t* dst,
                             uint32_t dstStride) {
  // The rows 1 2 and 3 4 give the table 0 0 0, 0 1 3, 0 4 10. The last pixel comes back as 10 - 3
  // - 4 + 1 = 4.
  integrateBordered<ScalarIntegral>(Pixels(), {src, width, height, stride}, dst, dstStride);
}

void orxIntegrateImageu8u64C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride, uint32_t* sums,
                             uint64_t* squares, uint32_t sumStride, uint32_t squareStride) {
  // These tables have no zero border: entry (0, 0) is the first pixel itself, and readers must
  // treat row and column -1 as zero.
  ScalarIntegral::integrate(Pixels(), {src, width, height, stride}, Image(sums, width, height, sumStride));
  // Squares reach 65025, so a 32-bit entry could wrap after 66051 pixels; hence the 64-bit table.
  ScalarIntegral::integrate(Squares(), {src, width, height, stride}, Image(squares, width, height, squareStride));
}

void orxIntegratePatchu8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride, int32_t x, int32_t y,
                          uint32_t patchW, uint32_t patchH, uint32_t* sums, uint32_t* squares) {
  // Cropping first makes the sums start at the patch's own corner. Both tables are packed, with
  // (patchW + 1) * (patchH + 1) entries each.
  integratePatch<ScalarIntegral>(Image(src, width, height, stride).crop(x, y, patchW, patchH), sums, squares);
}

orxStatus orxIntegratePatchu8_v3C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride, int32_t x,
                                  int32_t y, uint32_t patchW, uint32_t patchH, uint32_t* sums, uint32_t sumStride,
                                  uint32_t* squares, uint32_t squareStride) {
  const Image patch = Image(src, width, height, stride).crop(x, y, patchW, patchH);
  integratePatch<ScalarIntegral>(patch, sums, sumStride, squares, squareStride);
  // The status does not depend on the patch, so a caller that needs a refusal must test the
  // rectangle beforehand, as statistics::integratePatchu8C does.
  return ORVIX_SUCCESS;
}

// Flattening gives the two fixed sizes loops of their own, with constant bounds.
[[gnu::flatten]] void orxIntegratePatch12x12u8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                                                int32_t x, int32_t y, uint32_t* sums, uint32_t* squares) {
  // Each table takes 13 * 13 = 169 entries.
  integratePatch<ScalarIntegral>(Image(src, width, height, stride).crop(x, y, 12, 12), sums, squares);
}

[[gnu::flatten]] void orxIntegratePatch18x18u8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                                                int32_t x, int32_t y, uint32_t* sums, uint32_t* squares) {
  integratePatch<ScalarIntegral>(Image(src, width, height, stride).crop(x, y, 18, 18), sums, squares);
}

void orxIntegrateImageYCbCr420PseudoPlanaru8C(const uint8_t* srcY, const uint8_t* srcC, uint32_t width, uint32_t height,
                                              uint32_t srcYStride, uint32_t srcCStride, uint32_t* y, uint32_t* cb,
                                              uint32_t* cr, uint32_t yStride, uint32_t cbStride, uint32_t crStride) {
  orxIntegrateImageu8_v2C(srcY, width, height, srcYStride, y, yStride);
  // srcC holds Cb, Cr byte pairs, one for each 2 x 2 block of luma. A 640 x 480 image gives chroma
  // tables of 321 x 241 entries, the layout that the foreground search reads; an odd last column
  // or row has no pair.
  integrateChroma<ScalarIntegral>({srcC, width / 2, height / 2, srcCStride}, cb, cbStride, cr, crStride);
}

orxStatus statistics::integratePatchu8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride, int32_t x,
                                        int32_t y, uint32_t patchW, uint32_t patchH, uint32_t* sums, uint32_t sumStride,
                                        uint32_t* squares, uint32_t squareStride) {
  // Clients call this without an entry point in front, so it keeps the patch inside the image itself.
  if (!rectangleInside(x, y, patchW, patchH, width, height)) return ORVIX_BAD_ARGUMENT;
  return orxIntegratePatchu8_v3C(src, width, height, stride, x, y, patchW, patchH, sums, sumStride, squares,
                                 squareStride);
}

}  // namespace orx
