// The NEON kernels that are exported for clients, though no helper pointer holds them.
#pragma once

#include <cstdint>

#include "orvix/colour.h"
#include "support/export.h"

namespace orx {

// The NEON forms of the kernels in cpu/colour/row_kernels.h.
ORX_EXPORT void yuvp2bgr888V(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* dst,
                             uint32_t length) asm("orxccbgr2");
ORX_EXPORT void yuvp2bgraV(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* dst,
                           uint32_t length) asm("orxccbgr3");
ORX_EXPORT void yyuvp2bgr888V(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* dst,
                              uint32_t length) asm("orxccbgr5");
ORX_EXPORT void yyuvp2bgraV(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* dst,
                            uint32_t length) asm("orxccbgr6");
ORX_EXPORT void yuv2bgr888V(const uint8_t* y, const uint8_t* pairs, uint8_t* dst, uint32_t length) asm("orxccbgr8");
ORX_EXPORT void yuv2bgraV(const uint8_t* y, const uint8_t* pairs, uint8_t* dst, uint32_t length) asm("orxccbgr9");
ORX_EXPORT void yyuv2bgr888V(const uint8_t* y, const uint8_t* pairs, uint8_t* dst, uint32_t length) asm("orxccbgr11");
ORX_EXPORT void yyuv2bgraV(const uint8_t* y, const uint8_t* pairs, uint8_t* dst, uint32_t length) asm("orxccbgr12");
ORX_EXPORT void rgb8882hsvV(const uint8_t* src, uint8_t* dst, uint32_t width);

// `srcChunk` is 24 bytes before the end of the row, and so lies before a row of fewer than eight pixels.
ORX_EXPORT void rgb888_to_rgb565_srcFromRight_dstFromLeftV(const uint8_t* srcChunk, uint8_t* dst,
                                                           uint32_t width) asm("orxccbgr14");

ORX_EXPORT orxStatus iorxChannelExtractFromRGB_V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                 uint32_t srcStride, orxChannelType srcChannel, uint8_t* dst,
                                                 uint32_t dstStride) asm("orxV0bkd");
ORX_EXPORT orxStatus iorxChannelExtractFromRGBA_V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                                  uint32_t srcStride, orxChannelType srcChannel, uint8_t* dst,
                                                  uint32_t dstStride) asm("orxV0bke");

}  // namespace orx
