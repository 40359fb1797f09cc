// Local binary patterns: one driver, with the comparison of a row as its parameter.
#pragma once

#include <array>

#include "orvix/types.h"
#include "support/export.h"
#include "support/image.h"

namespace orx {

// The cosines and sines of 2 pi k / n in Q15, for n = 1 to 8 and k below n. Those of n start at IND_T[n - 1].
ORX_EXPORT const int16_t IND_T[8];
ORX_EXPORT const int16_t COSTQ[36];
ORX_EXPORT const int16_t SINTQ[36];

namespace learning {

// A point on the circle: the four pixels around it, the heaviest first.
struct CirclePoint {
  struct Tap {
    Index offset;     // From the centre pixel.
    uint32_t weight;  // Q24, rounded down.
  };
  std::array<Tap, 4> taps;
  uint8_t bit;
};

// The most that the four weights' rounding can take from a sample.
inline constexpr uint32_t kRoundingAllowance = 4 * 255;

// Sets the point's bit in the codes of those of `count` pixels that are not brighter than the point.
using CompareRow = void(CirclePoint point, const uint8_t* centres, Index count, uint8_t* codes);
CompareRow compareRow;

orxStatus binaryPatterns(CompareRow* compare, Image<const uint8_t> src, Index radius, Index neighbours, uint8_t* dst,
                         Index dstStride);

}  // namespace learning
}  // namespace orx
