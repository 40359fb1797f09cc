// Bilinear scaling with fixed-point weights.
#pragma once

#include "cpu/scaling/tap_pairs.h"
#include "support/log.h"
#include "support/scratch.h"

namespace orx::scaling {

// Each weight is rounded on its own, so a pair can sum to 2049. Row sums stay below 2^20, and results below 256.
inline constexpr int kBilinearBits = 11;

// Source pixels per destination pixel: the inverse of the rounded scale, which is not always the rounded ratio.
inline float bilinearRatio(Index srcSize, Index dstSize) {
  return 1.0f / (static_cast<float>(dstSize) / static_cast<float>(srcSize));
}

inline TapPair<uint16_t> bilinearTaps(float position, Index srcSize) {
  const float inside = std::max(std::min(position, static_cast<float>(srcSize - 1)), 0.0f);
  const float whole = std::floor(inside), fraction = inside - whole;
  const auto index = [&](Index step) {
    return saturate<int32_t>(std::min(saturate<Index>(whole) + step, srcSize - 1));
  };
  const auto weight = [](float share) { return saturate<uint16_t>(double{share * (1 << kBilinearBits)} + 0.5); };
  return {index(0), index(1), weight(1.0f - fraction), weight(fraction)};
}

inline uint8_t blendBilinear(uint32_t upper, uint32_t lower, TapPair<uint16_t> rows) {
  constexpr int kShift = 2 * kBilinearBits;
  return (rows.firstWeight * upper + rows.secondWeight * lower + (1u << (kShift - 1))) >> kShift;
}

// blendRow(upper sums, lower sums, row taps, out, count) is the vertical pass.
template <class Interpolator, class BlendRow>
void scaleBilinear(Source src, Target dst, BlendRow blendRow) {
  const Index width = dst.width;
  const Scratch<uint32_t> buffer(5 * width);  // Two rows of sums, the index pairs, the weight pairs.
  ORX_CHECK(buffer);
  uint32_t *upper = buffer.data(), *lower = upper + width;
  const TapPairs<uint16_t> columns{reinterpret_cast<int32_t*>(buffer.data() + 2 * width),
                                   reinterpret_cast<uint16_t*>(buffer.data() + 4 * width), width};

  const float ratioX = bilinearRatio(src.width, width);
  for (Index x = 0; x < width; ++x) {
    columns.set(x, bilinearTaps(ratioX * (static_cast<float>(x) + 0.5f) - 0.5f, src.width));
  }
  const Interpolator interpolate(columns);
  ORX_CHECK_AS("buffer", interpolate);

  // Unlike a column's, a row's position is formed in double precision.
  const double ratioY = bilinearRatio(src.height, dst.height);
  Index upperRow = -1, lowerRow = -1;
  for (Index y = 0; y < dst.height; ++y) {
    const TapPair<uint16_t> rows = bilinearTaps(static_cast<float>((y + 0.5) * ratioY - 0.5), src.height);
    if (rows.first != upperRow && rows.first == lowerRow) {
      std::swap(upper, lower);
      std::swap(upperRow, lowerRow);
    }
    if (std::exchange(upperRow, rows.first) != rows.first) interpolate(src.row(upperRow), upper);
    if (std::exchange(lowerRow, rows.second) != rows.second) interpolate(src.row(lowerRow), lower);
    blendRow(upper, lower, rows, dst.row(y), width);
  }
}

}  // namespace orx::scaling
