// The 8 x 8 cosine transforms: the block kernels, and the tiling that both CPU columns share.
#pragma once

#include "cpu/transforms/strided_image.h"
#include "support/arithmetic.h"
#include "support/export.h"

namespace orx::transforms {

inline constexpr Index kDctSide = 8;
// Only the first coefficient depends on the offset of 128 that the pixels lose: by 8 times as much.
inline constexpr int16_t kDctLevelShift = 1024;

// One block. Strides are in bytes. The reference kernels take an odd one as it is; the NEON ones round it down.
ORX_EXPORT void iorx_fdct_8x8_u8(const uint8_t* src, int16_t* dst, uint32_t srcStride, uint32_t dstStride);
ORX_EXPORT void iorx_idct_8x8_s16(const int16_t* src, uint8_t* dst, uint32_t srcStride, uint32_t dstStride);
ORX_EXPORT decltype(iorx_fdct_8x8_u8) iorx_fdct_8x8_u8V;
ORX_EXPORT decltype(iorx_idct_8x8_s16) iorx_idct_8x8_s16V;

// A row of blocks starts a multiple of 8 strides in, so it is aligned even when the stride is odd.
template <class Coefficient>
Coefficient* blockRow(Coefficient* coefficients, Index y, Index stride) {
  return coefficients + y * stride / Index{sizeof(Coefficient)};
}

template <auto kBlockKernel>
void forwardDct(Image<const uint8_t> src, int16_t* dst, Index dstStride) {
  const Index rowBytes = roundUp(src.width, kDctSide) * Index{sizeof(int16_t)};
  if (dstStride == 0) dstStride = rowBytes;
  if (dstStride < rowBytes || dstStride > UINT32_MAX) return;

  for (Index y = 0; y < src.height; y += kDctSide) {
    for (Index x = 0; x < src.width; x += kDctSide) {
      int16_t* const block = blockRow(dst, y, dstStride) + x;
      if (x + kDctSide <= src.width && y + kDctSide <= src.height) {
        kBlockKernel(&src(x, y), block, src.stride, dstStride);
      } else {
        uint8_t padded[kDctSide * kDctSide];
        for (Index i = 0; i < kDctSide * kDctSide; ++i) padded[i] = src.clamped(x + i % kDctSide, y + i / kDctSide);
        kBlockKernel(padded, block, kDctSide, dstStride);
      }
    }
  }
}

template <auto kBlockKernel>
void inverseDct(const int16_t* src, Index srcStride, Image<uint8_t> dst) {
  if (srcStride == 0) srcStride = dst.width * Index{sizeof(int16_t)};
  if (dst.width % kDctSide != 0 || dst.height % kDctSide != 0 || srcStride > UINT32_MAX) return;

  for (Index y = 0; y < dst.height; y += kDctSide) {
    for (Index x = 0; x < dst.width; x += kDctSide) {
      kBlockKernel(blockRow(src, y, srcStride) + x, &dst(x, y), srcStride, dst.stride);
    }
  }
}

}  // namespace orx::transforms
