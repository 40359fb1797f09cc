/*
 * Shrinks 8-bit images to the truncated means of whole boxes, with box sizes that are fixed at 2
 * or 4 or follow from the two image sizes.
 */
#include "cpu/scaling/box_mean.h"

#include "catalogue/scaling.h"

namespace orx {

using namespace scaling;

int32_t orxScaleDownBy2u8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstStride) {
  // An odd last column or row is left out: a width of 5 gives 2 pixels.
  boxMeans<TruncatedMean>({src, srcWidth, srcHeight, srcStride}, {dst, srcWidth / 2, srcHeight / 2, dstStride}, {2, 2});
  return 0;
}

int32_t orxScaleDownBy4u8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstStride) {
  boxMeans<TruncatedMean>({src, srcWidth, srcHeight, srcStride}, {dst, srcWidth / 4, srcHeight / 4, dstStride}, {4, 4});
  return 0;
}

void orxScaleDownu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                     uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride) {
  if (dstWidth == 0 || dstHeight == 0) return;
  const Source in(src, srcWidth, srcHeight, srcStride);
  const Target out(dst, dstWidth, dstHeight, dstStride);
  // Rounded down, so from 10 pixels to 3 the box is 3 wide and the last column is not read.
  const Box box{srcWidth / dstWidth, srcHeight / dstHeight};
  // Enlarging in either direction makes a side 0, and the output is then filled with 0.
  if (box.area() == 0) return fill(out, 0);
  if (box.width == 2 && box.height == 2) return boxMeans<TruncatedMean>(in, out, {2, 2});
  boxMeans<TruncatedMean>(in, out, box);
}

}  // namespace orx
