// Copies of an image with a border around it.
#pragma once

#include "orvix/types.h"
#include "support/export.h"
#include "support/image.h"

namespace orx {
namespace correlation {

// Puts `src` at (left, top) of `dst`, and the border everywhere else. An unknown border type means zeros.
void pad(Image<const uint8_t> src, Image<uint8_t> dst, Index left, Index top, orxBorderType border, uint8_t value);

}  // namespace correlation

// Adds M / 2 columns and N / 2 rows on every side; `dst` has packed rows. An empty image is ignored.
ORX_EXPORT void PadImageu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                           uint32_t M, uint32_t N, orxBorderType borderType, uint8_t borderValue);

}  // namespace orx
