#include "cpu/layout/move.h"

#include "catalogue/layout.h"

namespace orx {

using layout::PlainMoves;

void orxTransposeu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                     uint32_t dstStride) {
  layout::transpose<PlainMoves<1>>(src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxTransposeu16C(const uint16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint16_t* dst,
                      uint32_t dstStride) {
  layout::transpose<PlainMoves<2>>(src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxTransposef32C(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float* dst,
                      uint32_t dstStride) {
  layout::transpose<PlainMoves<4>>(src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

orxStatus orxTransposeRGB888u8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                uint8_t* dst, uint32_t dstStride) {
  if (!src || !dst || !srcWidth || !srcHeight || srcStride / 3 < srcWidth || dstStride / 3 < srcHeight) {
    return ORVIX_BAD_ARGUMENT;
  }
  layout::transpose<PlainMoves<3>>(src, srcWidth, srcHeight, srcStride, dst, dstStride);
  return ORVIX_SUCCESS;
}

void orxFlipu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                uint32_t dstStride, int32_t dir) {
  layout::flip<PlainMoves<1>>("orxFlipu8", src, srcWidth, srcHeight, srcStride, dst, dstStride, dir);
}

void orxFlipu16C(const uint16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint16_t* dst,
                 uint32_t dstStride, int32_t dir) {
  layout::flip<PlainMoves<2>>("orxFlipu16", src, srcWidth, srcHeight, srcStride, dst, dstStride, dir);
}

orxStatus orxFlipRGB888u8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstStride, int32_t dir) {
  ORX_CHECK_AS("src && dst && srcWidth && srcHeight && (srcStride >= 3*srcWidth) && (dstStride >= 3*srcWidth)",
               src && dst && srcWidth && srcHeight && srcStride / 3 >= srcWidth && dstStride / 3 >= srcWidth,
               ORVIX_BAD_ARGUMENT);
  return layout::flip<PlainMoves<3>>("orxFlipRGB888u8", src, srcWidth, srcHeight, srcStride, dst, dstStride, dir);
}

orxStatus orxRotateImageu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                            uint32_t dstStride, int32_t degree) {
  return layout::rotate<PlainMoves<1>>(orxFlipu8, src, srcWidth, srcHeight, srcStride, dst, dstStride, degree);
}

orxStatus orxRotateImageInterleavedu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       uint8_t* dst, uint32_t dstStride, int32_t degree) {
  return layout::rotate<PlainMoves<2>>(orxFlipu16, src, srcWidth, srcHeight, srcStride, dst, dstStride, degree);
}

int32_t orxCopyC(void* dst, const void* src, uint64_t n) {
  if (!dst) return 1;
  std::memcpy(dst, src, n);
  return 0;
}

}  // namespace orx
