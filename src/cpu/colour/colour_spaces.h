// HSV and CIE L*a*b* in fixed point. Qn means that 2^n stands for 1.
#pragma once

#include <algorithm>

#include "cpu/colour/encoding.h"
#include "support/export.h"

namespace orx {

ORX_EXPORT const std::array<uint32_t, 256> OneByxLUT;
ORX_EXPORT const uint16_t POW2DOT4TABLE2[256];
ORX_EXPORT const int16_t POW1O3TABLE[258];

namespace colour {

// 1 / value in Q16, rounded; 0 for 0.
constexpr uint32_t reciprocal(uint32_t value) { return value ? (65536 + value / 2) / value : 0; }

struct Hsv {
  static Channels scalar(Channels rgb) {
    const int32_t r = rgb[0], g = rgb[1], b = rgb[2];
    const int32_t value = std::max({r, g, b}), range = value - std::min({r, g, b});
    const uint32_t saturation = (OneByxLUT[value] * range * 255 + 32768) >> 16;

    // The hue in sixths of the circle, Q16; a sixth is then 42.5 steps.
    const auto hueFrom = [&](int32_t sixths, int32_t difference) {
      return (sixths << 16) + static_cast<int32_t>(OneByxLUT[range]) * difference;
    };
    const int32_t hue = value == r ? hueFrom(g < b ? 6 : 0, g - b) : value == g ? hueFrom(2, b - r) : hueFrom(4, r - g);
    return {uint8_t(((hue * 85 >> 1) + 32768) >> 16), uint8_t(saturation), uint8_t(value)};
  }
};

struct Lab {
  // Bytes up to kLastDark lie on the straight part of the sRGB curve, whose slope is in Q12.
  static constexpr int32_t kLastDark = 10, kDarkSlope = 20369;
  // Linear RGB to the tristimulus values, and the reciprocals of the white point's, in Q14.
  static constexpr Weights kToX{13515, 11717, 5913, 15}, kToY{6969, 23434, 2365, 15}, kToZ{634, 3906, 31140, 15};
  static constexpr int32_t kPerWhiteX = 17238, kPerWhiteY = 16384, kPerWhiteZ = 15047;
  // Ratios below kFirstCurved take a straight line, with a slope in Q13, in place of the cube root.
  static constexpr int32_t kFirstCurved = 146, kLineSlope = 31896, kLineOffset = 2260;

  const uint16_t* linearTable;
  const int16_t* cubeRootTable;

  // Q14.
  uint32_t linear(uint8_t c) const { return c <= kLastDark ? (c * kDarkSlope + 2048) >> 12 : linearTable[c]; }

  // From a ratio in Q15 to Q14.
  int32_t cubeRoot(uint16_t ratio) const {
    if (ratio < kFirstCurved) return ((ratio * kLineSlope + 4096) >> 13) + kLineOffset;
    const int32_t entry = ratio >> 7, fraction = ratio & 127;
    return (cubeRootTable[entry] * (128 - fraction) + cubeRootTable[entry + 1] * fraction + 64) >> 7;
  }

  Channels scalar(Channels rgb) const {
    const uint32_t r = linear(rgb[0]), g = linear(rgb[1]), b = linear(rgb[2]);
    const auto root = [&](const Weights& weights, int32_t perWhite) {
      const auto value = static_cast<uint16_t>((weights.red * r + weights.green * g + weights.blue * b + 16384) >> 15);
      return cubeRoot(static_cast<uint16_t>((value * perWhite + 4096) >> 13));
    };
    const int32_t x = root(kToX, kPerWhiteX), y = root(kToY, kPerWhiteY), z = root(kToZ, kPerWhiteZ);
    const auto times = [](int32_t q14, int32_t factor) { return (q14 * factor + 8192) >> 14; };
    return {uint8_t(times(y, 116) - 16), uint8_t(times(x - y, 500)), uint8_t(times(y - z, 200)), 0};
  }
};

// The NEON row kernel of L*a*b* converts whole groups of this many pixels, and no others.
inline constexpr uint32_t kLabGroup = 8;

}  // namespace colour
}  // namespace orx
