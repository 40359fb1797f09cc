// Shrinking 3x3 blocks to 2x2.
#pragma once

#include "cpu/scaling/images.h"
#include "support/export.h"

namespace orx::scaling {

// Three source rows and the two rows made of them.
struct Band {
  const uint8_t* in[3];
  uint8_t* out[2];
};

inline void shrinkBlock(const Band& band, Index block) {
  const uint8_t* const middle = band.in[1] + 3 * block;
  for (int y = 0; y < 2; ++y) {
    const uint8_t* const outer = band.in[2 * y] + 3 * block;
    for (int x = 0; x < 2; ++x) {
      band.out[y][2 * block + x] = (9 * outer[2 * x] + 3 * outer[1] + 3 * middle[2 * x] + middle[1]) >> 4;
    }
  }
}

// Calls shrinkBand(band, number of blocks) down the image, and returns the body's result.
template <class ShrinkBand>
int32_t shrinkThreeToTwo(Source src, uint8_t* dstData, uint32_t dstStride, ShrinkBand shrinkBand) {
  const Index blocks = src.width / 3, bands = src.height / 3;
  if (blocks == 0 || bands == 0) return 1;
  const Target dst = viewOf(dstData, 2 * blocks, 2 * bands, dstStride);
  for (Index i = 0; i < bands; ++i) {
    shrinkBand(Band{{src.row(3 * i), src.row(3 * i + 1), src.row(3 * i + 2)}, {dst.row(2 * i), dst.row(2 * i + 1)}},
               blocks);
  }
  return 0;
}

// The NEON kernel for one band: each group is 24 source columns, and 16 pixels of both destination rows.
ORX_EXPORT void shrinkThreeRowsV(const uint8_t* row0, const uint8_t* row1, const uint8_t* row2, uint8_t* dst0,
                                 uint8_t* dst1, uint32_t groups) asm("orxV1d1_3row");

}  // namespace orx::scaling
