// Gaussian doubling. With zeros between the pixels, the kernel 1 4 6 4 1 comes down to the weights 1 6 1 for even
// destination indices and 0 4 4 for odd ones.
#pragma once

#include "cpu/scaling/images.h"

namespace orx::scaling {

// A source is mirrored about its first pixel, and repeats its last.
inline Index neighbourAfter(Index i, Index size) { return std::min(i + 1, size - 1); }
inline Index neighbourBefore(Index i, Index size) { return i > 0 ? i - 1 : neighbourAfter(0, size); }

// A source row with its neighbours, and the two rows made of it.
struct DoubledRow {
  const uint8_t *above, *middle, *below;
  uint8_t *even, *odd;
  Index width;
};

// Makes the four pixels of each of the source columns begin .. end - 1.
void doubleColumns(DoubledRow row, Index begin, Index end);

template <class DoubleRow>
void doubleImage(Source src, uint8_t* dstData, uint32_t dstStride, DoubleRow doubleRow) {
  const Target dst(dstData, 2 * src.width, 2 * src.height, dstStride);
  for (Index y = 0; y < src.height; ++y) {
    doubleRow(DoubledRow{src.row(neighbourBefore(y, src.height)), src.row(y), src.row(neighbourAfter(y, src.height)),
                         dst.row(2 * y), dst.row(2 * y + 1), src.width});
  }
}

}  // namespace orx::scaling
