// The reference kernels that are exported for clients, though no helper pointer holds them.
#pragma once

#include <cstdint>

#include "orvix/colour.h"
#include "support/export.h"

namespace orx {

// One row of YCbCr to RGB, red first. "yuv" has chroma for every pixel and "yyuv" for every two, which needs a length
// of at least 2 and whole pairs; "p" is planar.
ORX_EXPORT void yuvp2bgr565(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* dst, int32_t length);
ORX_EXPORT void yuvp2bgr888(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* dst, int32_t length);
ORX_EXPORT void yuvp2bgra(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* dst, int32_t length);
ORX_EXPORT void yyuvp2bgr565(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* dst, uint32_t length);
ORX_EXPORT void yyuvp2bgr888(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* dst, uint32_t length);
ORX_EXPORT void yyuvp2bgra(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* dst, uint32_t length);
ORX_EXPORT void yuv2bgr565(const uint8_t* y, const uint8_t* pairs, uint8_t* dst, int32_t length);
ORX_EXPORT void yuv2bgr888(const uint8_t* y, const uint8_t* pairs, uint8_t* dst, int32_t length);
ORX_EXPORT void yuv2bgra(const uint8_t* y, const uint8_t* pairs, uint8_t* dst, int32_t length);
ORX_EXPORT void yyuv2bgr565(const uint8_t* y, const uint8_t* pairs, uint8_t* dst, uint32_t length);
ORX_EXPORT void yyuv2bgr888(const uint8_t* y, const uint8_t* pairs, uint8_t* dst, uint32_t length);
ORX_EXPORT void yyuv2bgra(const uint8_t* y, const uint8_t* pairs, uint8_t* dst, uint32_t length);

// `srcLast` is the last byte of the rightmost pixel.
ORX_EXPORT void rgb888_to_rgb565_srcFromRight_dstFromLeft(const uint8_t* srcLast, uint8_t* dst, int32_t width);

ORX_EXPORT void rgb8882hsv(const uint8_t* src, uint8_t* dst, uint32_t width);

// From pixels of Y, U, V and alpha to `width` bytes of luma, and `width` bytes of the even pixels' U and V.
ORX_EXPORT void yuva_to_yC(const uint8_t* src, uint8_t* dstY, uint32_t width);
ORX_EXPORT void yuva_to_yyuvC(const uint8_t* src, uint8_t* dstY, uint8_t* dstUV, uint32_t width);

ORX_EXPORT orxStatus iorxChannelExtractFromIYUV(const uint8_t* src1, uint32_t srcWidth, uint32_t srcHeight,
                                                uint32_t src1Stride, const uint8_t* src2, uint32_t src2Stride,
                                                const uint8_t* src3, uint32_t src3Stride, orxChannelType srcChannel,
                                                uint8_t* dst, uint32_t dstStride);
ORX_EXPORT orxStatus iorxChannelExtractFromYUV4(const uint8_t* src1, uint32_t srcWidth, uint32_t srcHeight,
                                                uint32_t src1Stride, const uint8_t* src2, uint32_t src2Stride,
                                                const uint8_t* src3, uint32_t src3Stride, orxChannelType srcChannel,
                                                uint8_t* dst, uint32_t dstStride);

}  // namespace orx
