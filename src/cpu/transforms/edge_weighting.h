// Weighting of a wavelet map's detail coefficients by the edge strength of its low-pass quarter.
#pragma once

#include <algorithm>
#include <cstdlib>

#include "support/arithmetic.h"
#include "support/export.h"
#include "support/image.h"

namespace orx::transforms {

// The workers behind orxEdgeWeightings16. `pitch` counts coefficients.
ORX_EXPORT void iorx_edge_weighting(int16_t* map, uint32_t width, uint32_t height, uint32_t pitch, uint32_t baseGain,
                                    uint32_t edgeCap, uint32_t sideShrinkLimit, uint32_t diagonalShrinkLimit,
                                    uint32_t edgeGain);
ORX_EXPORT decltype(iorx_edge_weighting) iorx_edge_weightingV;

struct EdgeGains {
  uint32_t base, cap, sideShrinkLimit, diagonalShrinkLimit, perStrength;

  // Products wrap, and the cap and the limit are compared as signed values.
  int16_t weigh(int16_t coefficient, int32_t strength, uint32_t shrinkLimit) const {
    const uint32_t magnitude = std::abs(coefficient);
    const uint32_t gain = base + std::min<int32_t>(strength, cap) * perStrength;
    const uint32_t result = std::max<int32_t>((gain * magnitude + (1 << 14)) >> 15, magnitude - shrinkLimit);
    return static_cast<int16_t>(coefficient > 0 ? result : -result);
  }
};

// One row of the low-pass quarter with its neighbours, and the rows of the three detail quarters that belong to it.
// The quarter is mirrored before its first row and column, and repeated after the last.
struct BandRows {
  BandRows(Image<int16_t> map, Index y) : lowWidth((map.width + 1) / 2), count(map.width / 2) {
    const Index lowHeight = (map.height + 1) / 2;
    above = map.row(std::min(std::abs(y - 1), lowHeight - 1));
    low = map.row(y);
    below = map.row(std::min(y + 1, lowHeight - 1));
    right = map.row(y) + lowWidth;
    bottom = map.row(lowHeight + y);
    diagonal = bottom + lowWidth;
  }

  // Weights the three coefficients at x. The gradient sums are reduced to the type Sum.
  template <class Sum>
  void weigh(Index x, const EdgeGains& gains) const {
    const Index before = std::min(std::abs(x - 1), lowWidth - 1), after = std::min(x + 1, lowWidth - 1);
    const auto strength = [](int32_t a, int32_t b, int32_t c) { return std::abs(static_cast<Sum>(a + 2 * b + c)); };
    const int32_t vertical = strength(low[before] - below[before], low[x] - below[x], low[after] - below[after]);
    const int32_t horizontal = strength(above[x] - above[after], low[x] - low[after], below[x] - below[after]);
    right[x] = gains.weigh(right[x], horizontal, gains.sideShrinkLimit);
    bottom[x] = gains.weigh(bottom[x], vertical, gains.sideShrinkLimit);
    diagonal[x] = gains.weigh(diagonal[x], (vertical + horizontal) / 2, gains.diagonalShrinkLimit);
  }

  Index lowWidth;
  Index count;  // The positions that have all three coefficients.
  const int16_t *above, *low, *below;
  int16_t *right, *bottom, *diagonal;
};

template <class Visit>
void forEachBandRow(Image<int16_t> map, const EdgeGains& gains, Visit&& visit) {
  if (gains.cap == 0 || map.width < 2) return;
  for (Index y = 0; y < map.height / 2; ++y) visit(BandRows(map, y));
}

}  // namespace orx::transforms
