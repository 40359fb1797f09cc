/*
 * Supplies the shared padding loop with plain byte fills and copies, and uses it to surround an
 * image evenly for clients.
 */
#include "cpu/correlation/padding.h"

namespace orx {

void correlation::pad(Image<const uint8_t> src, Image<uint8_t> dst, Index left, Index top, orxBorderType border,
                      uint8_t value) {
  const auto fill = [](uint8_t* out, Index count, uint8_t with) { std::fill_n(out, count, with); };
  const auto copy = [](uint8_t* out, const uint8_t* in, Index count) { std::copy_n(in, count, out); };
  padThrough(fill, copy, src, dst, left, top, border, value);
}

void PadImageu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst, uint32_t M,
                uint32_t N, orxBorderType borderType, uint8_t borderValue) {
  if (!srcWidth || !srcHeight) return;
  // Halves round down, and both sides get the same: M = 5 turns 10 columns into 14, and so does M
  // = 4.
  const Index left = M / 2, top = N / 2;
  correlation::pad({src, srcWidth, srcHeight, srcStride}, {dst, srcWidth + 2 * left, srcHeight + 2 * top}, left, top,
                   borderType, borderValue);
}

}  // namespace orx
