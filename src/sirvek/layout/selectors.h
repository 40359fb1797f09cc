#pragma once

#include "sirvek/common/vector.h"

namespace orx::layout {

// Sixteen mask bytes govern kPixelBytes registers of pixels. This is all ones in the selected pixels of one of them.
template <int kPixelBytes>
inline uint8x16_t selector(uint8x16_t mask, int index) {
  const uint8x16_t selected = vtstq_u8(mask, mask);
  if constexpr (kPixelBytes == 1) return selected;
  const uint8x16_t lanes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  return vqtbl1q_u8(selected, (lanes + vdupq_n_u8(16 * index)) / vdupq_n_u8(kPixelBytes));
}

}  // namespace orx::layout
