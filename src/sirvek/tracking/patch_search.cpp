// The NEON column of the 8x8 template searches: the reference's search over other families' NEON bodies.
#include "cpu/tracking/patch_search.h"
#include "catalogue/tracking.h"

namespace orx {

using namespace tracking;

// The kernel takes a width and a stride. `stride` is passed for both, so the rows of the image
// must follow one another without padding.
void integrate12x12(const uint8_t* img, uint32_t stride, uint32_t height, int32_t x, int32_t y, uint32_t* sums,
                    uint32_t* squares) {
  orxIntegratePatch12x12u8V(img, stride, height, stride, x, y, sums, squares);
}

void integrate18x18(const uint8_t* img, uint32_t stride, uint32_t height, int32_t x, int32_t y, uint32_t* sums,
                    uint32_t* squares) {
  orxIntegratePatch18x18u8V(img, stride, height, stride, x, y, sums, squares);
}

int32_t orxNCCPatchOnCircle8x8u8V(const uint8_t* patch, const uint8_t* img, uint16_t imgW, uint16_t imgH,
                                  uint16_t srchX, uint16_t srchY, uint16_t srchR, uint32_t lowVarianceThreshold,
                                  uint16_t* bestX, uint16_t* bestY, int32_t* bestNCC, uint32_t doSubPixel, float* subX,
                                  float* subY) {
  // The second side of the window stays unnamed, because this adapter takes windows as square. A
  // window 12 wide and 8 high would be summed as 12x12.
  constexpr auto integrate = [](const uint8_t* src, uint32_t width, uint32_t height, int32_t x, int32_t y,
                                uint32_t side, uint32_t, uint32_t* sums, uint32_t* squares) {
    if (side == 12) return integrate12x12(src, width, height, x, y, sums, squares);
    if (side == 18) return integrate18x18(src, width, height, x, y, sums, squares);
    // Sides without a fixed-size NEON kernel take the general one, which gets `side` as both width
    // and height.
    orxIntegratePatchu8(src, width, height, x, y, side, side, sums, squares);
  };
  constexpr SearchKernels kMethod = {true, integrate, orxIntegrateImageLine64u8V, orxDotProduct8x8u8V};
  return search8x8(kMethod, patch, img, imgW, imgH, srchX, srchY, srchR, lowVarianceThreshold, bestX, bestY, bestNCC,
                   doSubPixel, subX, subY);
}

int32_t orxNCCPatchOnSquare8x8u8V(const uint8_t* patch, const uint8_t* img, uint16_t imgW, uint16_t imgH,
                                  uint16_t srchX, uint16_t srchY, uint16_t srchW, uint32_t lowVarianceThreshold,
                                  uint16_t* bestX, uint16_t* bestY, int32_t* bestNCC, uint32_t doSubPixel, float* subX,
                                  float* subY) {
  // The leading flag is false here and true for the circle. The integration kernels are the
  // general ones, while the NEON dot product is shared with the circle.
  constexpr SearchKernels kMethod = {false, orxIntegratePatchu8, orxIntegrateImageLine64u8, orxDotProduct8x8u8V};
  // search8x8 takes a half-width in the place where the circle passes its radius. The division
  // drops the remainder, so widths of 8 and 9 both search with 4.
  return search8x8(kMethod, patch, img, imgW, imgH, srchX, srchY, srchW / 2, lowVarianceThreshold, bestX, bestY,
                   bestNCC, doSubPixel, subX, subY);
}

}  // namespace orx
