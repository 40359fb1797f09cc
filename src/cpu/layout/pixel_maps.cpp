#include "cpu/layout/pixel_maps.h"

#include "catalogue/layout.h"
#include "support/image.h"

namespace orx {
namespace {

template <class T>
void bitwiseOr(const T* src1, const T* src2, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, T* dst,
               uint32_t dstStride, const uint8_t* mask, uint32_t maskStride) {
  const Image first(src1, srcWidth, srcHeight, srcStride), second(src2, srcWidth, srcHeight, srcStride);
  const Image out(dst, srcWidth, srcHeight, dstStride);
  if (!mask) return mapPixels(layout::Or(), out, first, second);
  mapPixels(layout::Or(), out, first, second, Image(mask, srcWidth, srcHeight, maskStride));
}

}  // namespace

void orxBitwiseOru8C(const uint8_t* src1, const uint8_t* src2, uint32_t srcWidth, uint32_t srcHeight,
                     uint32_t srcStride, uint8_t* dst, uint32_t dstStride, const uint8_t* mask, uint32_t maskStride) {
  bitwiseOr(src1, src2, srcWidth, srcHeight, srcStride, dst, dstStride, mask, maskStride);
}

void orxBitwiseOrs32C(const int32_t* src1, const int32_t* src2, uint32_t srcWidth, uint32_t srcHeight,
                      uint32_t srcStride, int32_t* dst, uint32_t dstStride, const uint8_t* mask, uint32_t maskStride) {
  bitwiseOr(src1, src2, srcWidth, srcHeight, srcStride, dst, dstStride, mask, maskStride);
}

orxStatus orxBitwiseAndu8C(const uint8_t* src1, uint32_t srcWidth, uint32_t srcHeight, uint32_t src1Stride,
                           const uint8_t* src2, uint32_t src2Stride, uint8_t* dst, uint32_t dstStride) {
  mapPixels(layout::And(), Image(dst, srcWidth, srcHeight, dstStride), Image(src1, srcWidth, srcHeight, src1Stride),
            Image(src2, srcWidth, srcHeight, src2Stride));
  return ORVIX_SUCCESS;
}

orxStatus orxBitwiseXoru8C(const uint8_t* src1, uint32_t srcWidth, uint32_t srcHeight, uint32_t src1Stride,
                           const uint8_t* src2, uint32_t src2Stride, uint8_t* dst, uint32_t dstStride) {
  mapPixels(layout::Xor(), Image(dst, srcWidth, srcHeight, dstStride), Image(src1, srcWidth, srcHeight, src1Stride),
            Image(src2, srcWidth, srcHeight, src2Stride));
  return ORVIX_SUCCESS;
}

orxStatus orxBitwiseNotu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstStride) {
  mapPixels(layout::Not(), Image(dst, srcWidth, srcHeight, dstStride), Image(src, srcWidth, srcHeight, srcStride));
  return ORVIX_SUCCESS;
}

orxStatus orxTableLookupu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                            const uint8_t* lut, uint8_t* dst, uint32_t dstStride) {
  mapPixels(layout::Lookup{lut}, Image(dst, srcWidth, srcHeight, dstStride),
            Image(src, srcWidth, srcHeight, srcStride));
  return ORVIX_SUCCESS;
}

orxStatus orxConvertDepthu8s16C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                uint8_t shift, int16_t* dst, uint32_t dstStride) {
  mapPixels(layout::Widen{shift}, Image(dst, srcWidth, srcHeight, dstStride),
            Image(src, srcWidth, srcHeight, srcStride));
  return ORVIX_SUCCESS;
}

orxStatus orxConvertDepths16u8C(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                uint8_t shift, orxOverflowPolicy policy, uint8_t* dst, uint32_t dstStride) {
  return withPolicy(policy, [&](auto chosen) {
    mapPixels(layout::Narrow<chosen>{shift}, Image(dst, srcWidth, srcHeight, dstStride),
              Image(src, srcWidth, srcHeight, srcStride));
  });
}

}  // namespace orx
