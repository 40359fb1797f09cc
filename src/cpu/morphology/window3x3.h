// 3x3 dilation and erosion. A repeated pixel changes no extreme, so a window is clipped by clamping its coordinates.
#pragma once

#include "cpu/morphology/extreme.h"
#include "orvix/types.h"
#include "support/export.h"
#include "support/image.h"

namespace orx::morphology {

// The source rows under the windows of one output row.
struct RowTriple {
  const uint8_t* above;
  const uint8_t* centre;
  const uint8_t* below;

  RowTriple(Image<const uint8_t> src, Index y)
      : above(src.row(std::max<Index>(y - 1, 0))),
        centre(src.row(y)),
        below(src.row(std::min(y + 1, src.height - 1))) {}

  template <class Op>
  uint8_t column(Index x) const {
    return extreme<Op>(above[x], centre[x], below[x]);
  }
};

// The kernels of the reference column. Both leave the first and the last column alone.
template <class Op>
struct Scalar3x3 {
  // One row, with `outside` joining every window. Each column's extreme serves three outputs.
  static void row(const RowTriple rows, uint8_t* out, Index width, uint8_t outside) {
    if (width < 3) return;
    uint8_t left = rows.column<Op>(0), middle = rows.column<Op>(1);
    for (Index x = 1; x < width - 1; ++x) {
      const uint8_t right = rows.column<Op>(x + 1);
      out[x] = Op::of(extreme<Op>(left, middle, right), outside);
      left = middle;
      middle = right;
    }
  }

  // All rows but the first and the last.
  static void interior(Image<const uint8_t> src, Image<uint8_t> dst) {
    for (Index y = 1; y < src.height - 1; ++y) row({src, y}, dst.row(y), src.width, Op::kIdentity);
  }
};

template <class Op>
void filterSideColumns(const Image<const uint8_t> src, const Image<uint8_t> dst, uint8_t outside) {
  const Index last = src.width - 1, inwards = std::min<Index>(last, 1);
  for (Index y = 0; y < src.height; ++y) {
    const RowTriple rows(src, y);
    dst(0, y) = extreme<Op>(rows.column<Op>(0), rows.column<Op>(inwards), outside);
    dst(last, y) = extreme<Op>(rows.column<Op>(last), rows.column<Op>(last - inwards), outside);
  }
}

template <class Op, template <class> class Kernels>
void filter3x3(Image<const uint8_t> src, Image<uint8_t> dst, orxBorderType border = ORVIX_BORDER_DEFAULT,
               uint8_t borderValue = 0) {
  const uint8_t outside = border == ORVIX_BORDER_FILL ? borderValue : Op::kIdentity;
  filterSideColumns<Op>(src, dst, outside);
  for (const Index y : {Index{0}, src.height - 1}) Kernels<Op>::row({src, y}, dst.row(y), src.width, outside);
  Kernels<Op>::interior(src, dst);
}

}  // namespace orx::morphology

namespace orx {

// Erodes all but the one-pixel frame of an image of that size. `src` and `dst` point at row 1 of their images.
ORX_EXPORT void erodeCenterPart3x3u8_L_S_R_F(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                             uint8_t* dst, uint32_t dstStride);

}  // namespace orx
