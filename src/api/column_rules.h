// What the accelerators ask of a strided 8-bit source and destination, in the forms that many entry points share.
#pragma once

#include "dispatch/call.h"

namespace orx {

// Rows of whole, aligned 8-byte words, and enough of them to repay the round trip to the DSP.
inline bool suitsDspWords(const uint8_t* src, uint32_t srcStride, const uint8_t* dst, uint32_t dstStride,
                          uint32_t width, uint32_t height) {
  return srcStride * height >= kDspMinPixelsU8 && multipleOf<8>(width, srcStride, dstStride) && aligned<8>(src, dst);
}

// Buffers that wide loads and stores can walk.
inline bool suitsWideLoads(const uint8_t* src, uint32_t srcStride, const uint8_t* dst, uint32_t dstStride,
                           uint32_t width) {
  return aligned<16>(src, dst) && srcStride >= width && dstStride >= width && multipleOf<8>(srcStride, dstStride);
}

}  // namespace orx
