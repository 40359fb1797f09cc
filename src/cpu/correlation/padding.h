// Copies of an image with a border around it.
#pragma once

#include "orvix/types.h"
#include "support/export.h"
#include "support/image.h"

namespace orx {
namespace correlation {

// Puts `src` at (left, top) of `dst`, and the border everywhere else: the image's bytes through copy(out, in, count),
// a constant border through fill(out, count, value). An unknown border type means zeros.
template <class Fill, class Copy>
void padThrough(Fill fill, Copy copy, Image<const uint8_t> src, Image<uint8_t> dst, Index left, Index top,
                orxBorderType border, uint8_t value) {
  const bool clamps = border == ORVIX_BORDER_CLAMP;
  const uint8_t outside = border == ORVIX_BORDER_FILL ? value : 0;
  const Index right = dst.width - left - src.width;
  for (Index y = 0; y < dst.height; ++y) {
    uint8_t* const out = dst.row(y);
    if (!clamps && !src.contains(0, y - top)) {
      fill(out, dst.width, outside);
      continue;
    }
    const uint8_t* const in = &src.clamped(0, y - top);
    copy(out + left, in, src.width);
    if (!clamps) {
      fill(out, left, outside);
      fill(out + left + src.width, right, outside);
      continue;
    }
    // The replicated edges are narrow, and a loop costs less than a call.
    for (Index x = 0; x < left; ++x) out[x] = in[0];
    for (Index x = left + src.width; x < dst.width; ++x) out[x] = in[src.width - 1];
  }
}

// The same, with the library's plain fill and copy.
void pad(Image<const uint8_t> src, Image<uint8_t> dst, Index left, Index top, orxBorderType border, uint8_t value);

}  // namespace correlation

// Adds M / 2 columns and N / 2 rows on every side; `dst` has packed rows. An empty image is ignored.
ORX_EXPORT void PadImageu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                           uint32_t M, uint32_t N, orxBorderType borderType, uint8_t borderValue);

}  // namespace orx
