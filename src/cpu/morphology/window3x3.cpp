/*
 * Scalar 3x3 dilation and erosion, all but one through filter3x3, which does the side columns,
 * then the top and bottom rows, then the interior. Source rows are read again after their
 * neighbours' output is written, so dst must not overlap src.
 */
#include "cpu/morphology/window3x3.h"

#include "catalogue/morphology.h"

namespace orx {

using namespace morphology;

void orxFilterDilate3x3u8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstStride) {
  // Without a border type the outside counts as the identity, so edge windows use image pixels
  // alone.
  filter3x3<Maximum, Scalar3x3>({src, width, height, srcStride}, {dst, width, height, dstStride});
}

orxStatus orxFilterDilate3x3u8_v3C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                   uint8_t* dst, uint32_t dstStride, orxBorderType borderType, uint8_t borderValue) {
  // Only ORVIX_BORDER_FILL makes borderValue count, and only in windows that cross the edge.
  filter3x3<Maximum, Scalar3x3>({src, width, height, srcStride}, {dst, width, height, dstStride}, borderType,
                                borderValue);
  return ORVIX_SUCCESS;
}

void orxFilterErode3x3u8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                          uint32_t dstStride) {
  filter3x3<Minimum, Scalar3x3>({src, width, height, srcStride}, {dst, width, height, dstStride});
}

orxStatus orxFilterErode3x3u8_v3C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                                  uint32_t dstStride, orxBorderType borderType, uint8_t borderValue) {
  // A fill of 0 turns the whole frame to 0, while 255 changes nothing.
  filter3x3<Minimum, Scalar3x3>({src, width, height, srcStride}, {dst, width, height, dstStride}, borderType,
                                borderValue);
  return ORVIX_SUCCESS;
}

void erodeCenterPart3x3u8_L_S_R_F(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                                  uint32_t dstStride) {
  if (width < 3 || height < 3) return;
  // The pointers are at row 1, so one stride back gives the row 0 that interior counts from. That
  // source row is read, but the frame of dst is not written.
  Scalar3x3<Minimum>::interior({src - srcStride, width, height, srcStride},
                               {dst - dstStride, width, height, dstStride});
}

}  // namespace orx
