/*
 * Scalar edge weighting, done in place: each row of the low-pass quarter sets the gains for its
 * three detail rows, and the public entry turns a byte stride into the worker's pitch.
 */
#include "cpu/transforms/edge_weighting.h"

#include "catalogue/transforms.h"

namespace orx {

void transforms::iorx_edge_weighting(int16_t* map, uint32_t width, uint32_t height, uint32_t pitch, uint32_t baseGain,
                                     uint32_t edgeCap, uint32_t sideShrinkLimit, uint32_t diagonalShrinkLimit,
                                     uint32_t edgeGain) {
  const EdgeGains gains{baseGain, edgeCap, sideShrinkLimit, diagonalShrinkLimit, edgeGain};
  forEachBandRow({map, width, height, 2 * Index{pitch}}, gains, [&](const BandRows& rows) {
    // In 32 bits a gradient sum, at most 4 * 65535 = 262140, cannot wrap.
    for (Index x = 0; x < rows.count; ++x) rows.weigh<int32_t>(x, gains);
  });
}

void orxEdgeWeightings16C(int16_t* map, uint32_t width, uint32_t height, uint32_t stride, uint32_t baseGain,
                          uint32_t edgeCap, uint32_t sideShrinkLimit, uint32_t diagonalShrinkLimit, uint32_t edgeGain) {
  // Zero means packed rows; an odd stride rounds down, so 641 gives 320.
  transforms::iorx_edge_weighting(map, width, height, stride == 0 ? width : stride / 2, baseGain, edgeCap,
                                  sideShrinkLimit, diagonalShrinkLimit, edgeGain);
}

}  // namespace orx
