#include "cpu/correlation/padding.h"

namespace orx {

void correlation::pad(Image<const uint8_t> src, Image<uint8_t> dst, Index left, Index top, orxBorderType border,
                      uint8_t value) {
  const bool clamps = border == ORVIX_BORDER_CLAMP;
  const uint8_t outside = border == ORVIX_BORDER_FILL ? value : 0;
  for (Index y = 0; y < dst.height; ++y) {
    uint8_t* const out = dst.row(y);
    if (!clamps && !src.contains(0, y - top)) {
      std::fill_n(out, dst.width, outside);
      continue;
    }
    const uint8_t* const in = &src.clamped(0, y - top);
    std::fill_n(out, left, clamps ? in[0] : outside);
    std::copy_n(in, src.width, out + left);
    std::fill(out + left + src.width, out + dst.width, clamps ? in[src.width - 1] : outside);
  }
}

void PadImageu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst, uint32_t M,
                uint32_t N, orxBorderType borderType, uint8_t borderValue) {
  if (!srcWidth || !srcHeight) return;
  const Index left = M / 2, top = N / 2;
  correlation::pad({src, srcWidth, srcHeight, srcStride}, {dst, srcWidth + 2 * left, srcHeight + 2 * top}, left, top,
                   borderType, borderValue);
}

}  // namespace orx
