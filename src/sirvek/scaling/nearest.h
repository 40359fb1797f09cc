#pragma once

#include "cpu/scaling/nearest.h"
#include "sirvek/scaling/row_gather.h"

namespace orx::scaling {

// pickPixels with the columns worked out once. False, with nothing written, when there is no scratch memory.
template <class Rule>
bool gatherPixels(Source src, Target dst, Rule columnOf, Rule rowOf) {
  const RowGather gather(dst.width, columnOf);
  if (!gather) return false;
  const int32_t* const columns = gather.columns();
  for (Index y = 0; y < dst.height; ++y) {
    const uint8_t* const in = src.row(rowOf(y));
    uint8_t* const out = dst.row(y);
    Index x = gather.forEachGroup(in, [out](Index i, uint8x16_t pixels) { vst1q_u8(out + i, pixels); });
    for (; x < dst.width; ++x) out[x] = in[columns[x]];
  }
  return true;
}

}  // namespace orx::scaling
