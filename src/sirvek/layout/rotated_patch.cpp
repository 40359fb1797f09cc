#include "cpu/layout/rotated_patch.h"

#include "catalogue/layout.h"
#include "sirvek/common/rows.h"
#include "support/arithmetic.h"

namespace orx {
namespace {

using namespace layout;
using namespace neon;

struct PatchOffsets {
  int16_t at[kPatchSide][kPatchSide];
};

// A constant for each step, which keeps each evaluation within the compilers' limits.
template <int kStep>
constexpr PatchOffsets kOffsetsOfStep = [] {
  const Phasor axis = phasorAt(kStep);
  PatchOffsets offsets{};
  for (int i = 0; i < kPatchSide; ++i) {
    for (int j = 0; j < kPatchSide; ++j) offsets.at[i][j] = sourceOf(axis, j - kPatchRadius, i - kPatchRadius).offset();
  }
  return offsets;
}();

constexpr auto patchOffsetLUT = []<int... kSteps>(std::integer_sequence<int, kSteps...>) {
  return std::array<PatchOffsets, kPhasorCount>{kOffsetsOfStep<kSteps>...};
}(std::make_integer_sequence<int, kPhasorCount>());

// from + floor((to - from) * fraction / 65536). Fractions are multiples of 4, so halving them loses nothing.
int16x8_t blend(int16x8_t from, int16x8_t to, uint16x8_t fraction) {
  return from + vqdmulhq_s16(to - from, vreinterpretq_s16_u16(fraction >> 1));
}

// Between the pixel at each of eight offsets and its right neighbour.
int16x8_t blendAlongRow(const uint8_t* origin, const int16_t* offsets, uint16x8_t fraction) {
  uint16x8_t pairs = vdupq_n_u16(0);
  unroll<8>([&](int i) { pairs[i] = loadUnaligned<uint16_t>(origin + offsets[i]); });
  return blend(vreinterpretq_s16_u16(pairs & 0xff), vreinterpretq_s16_u16(pairs >> 8), fraction);
}

}  // namespace

[[gnu::flatten]] void orxCopyRotated17x17u8V(const uint8_t* region, uint8_t* patch, int32_t orientation) {
  const int step = phasorStep(orientation);
  const Phasor axis = phasorLUT[step];
  const uint8_t* const centre = region + kRegionCentre;
  const uint16x8_t lanes = {0, 1, 2, 3, 4, 5, 6, 7};
  const Position pitch = sourceOf(axis, 1, 0);

  for (int i = 0; i < kPatchSide; ++i, patch += kPatchSide) {
    unroll<2>([&](int half) {
      // Wrapping 16-bit lanes keep just the fractions.
      const Position first = sourceOf(axis, 8 * half - kPatchRadius, i - kPatchRadius);
      const uint16x8_t x = vmlaq_n_u16(vdupq_n_u16(first.x), lanes, pitch.x);
      const uint16x8_t y = vmlaq_n_u16(vdupq_n_u16(first.y), lanes, pitch.y);
      const int16_t* const offsets = patchOffsetLUT[step].at[i] + 8 * half;
      const int16x8_t top = blendAlongRow(centre, offsets, x), bottom = blendAlongRow(centre + kRegionSide, offsets, x);
      store(patch + 8 * half, vqmovun_s16(blend(top, bottom, y)));
    });
    patch[kPatchSide - 1] = samplePixel(region, sourceOf(axis, kPatchRadius, i - kPatchRadius));
  }
}

}  // namespace orx
