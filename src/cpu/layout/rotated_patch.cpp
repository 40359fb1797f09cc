#include "cpu/layout/rotated_patch.h"

#include "catalogue/layout.h"

namespace orx {

using namespace layout;

constinit const std::array<Phasor, kPhasorCount> phasorLUT = [] {
  std::array<Phasor, kPhasorCount> table{};
  for (int step = 0; step < kPhasorCount; ++step) table[step] = phasorAt(step);
  return table;
}();

void orxCopyRotated17x17u8C(const uint8_t* region, uint8_t* patch, int32_t orientation) {
  const Phasor axis = phasorLUT[phasorStep(orientation)];
  for (int v = -kPatchRadius; v <= kPatchRadius; ++v) {
    for (int u = -kPatchRadius; u <= kPatchRadius; ++u) *patch++ = samplePixel(region, sourceOf(axis, u, v));
  }
}

}  // namespace orx
