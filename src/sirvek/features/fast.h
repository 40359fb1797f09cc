#pragma once

#include <cstdint>

#include "support/export.h"

namespace orx {

// The FAST pre-test of 16 * blocks adjacent centres, whose rings must lie inside the image. A verdict is 0xff when
// some pair of opposite ring pixels is within `threshold` of the centre, which is then no corner, and otherwise 0.
ORX_EXPORT void orxIsPixelACorner(const uint8_t* centres, uint32_t stride, int32_t threshold, uint8_t* verdicts,
                                  uint32_t blocks);

}  // namespace orx
