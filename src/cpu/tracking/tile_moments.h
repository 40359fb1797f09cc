// Moments are summed in tiles, whose rows are small enough for exact integer sums.
#pragma once

#include <array>

#include "support/arithmetic.h"
#include "support/export.h"
#include "support/image.h"

// The first ten fields of orxMoments, counted from a tile's first pixel.
struct orxTileMoments {
  float m00, m10, m01, m20, m11, m02, m30, m21, m12, m03;
};

namespace orx {

inline constexpr uint32_t kTileSide = 32;

// i, i^2 and i^3 for the columns of a tile.
ORX_EXPORT const std::array<int32_t, kTileSide> idx_LUTs32, idxSq_LUTs32, idxCu_LUTs32;
ORX_EXPORT const std::array<float, kTileSide> idx_LUTf32, idxSq_LUTf32, idxCu_LUTf32;

ORX_EXPORT void orxSwap_int(int32_t* a, int32_t* b);
ORX_EXPORT void orxSwap_fixed(int32_t* a, int16_t* aShort, int32_t* b, int16_t* bShort);

}  // namespace orx

namespace orx::tracking {

template <class T, int kPower>
inline constexpr auto kColumnPowers = [] {
  std::array<T, kTileSide> powers;
  for (uint32_t i = 0; i < kTileSide; ++i) powers[i] = static_cast<T>(i * (kPower > 1 ? i : 1) * (kPower > 2 ? i : 1));
  return powers;
}();

// The sums of x^0 to x^3 times the pixel along one row.
template <class Pixel>
using RowSums = std::array<
    std::conditional_t<sizeof(Pixel) == 1, uint32_t, std::conditional_t<std::is_integral_v<Pixel>, int64_t, float>>, 4>;

// Rows lie any number of bytes apart, so pixels may be unaligned.
template <class Pixel>
const Pixel* advanced(const Pixel* pixel, Index bytes) {
  return reinterpret_cast<const Pixel*>(reinterpret_cast<const std::byte*>(pixel) + bytes);
}

template <class Pixel>
RowSums<Pixel> sumRow(const Pixel* row, uint32_t width) {
  using Sum = typename RowSums<Pixel>::value_type;
  RowSums<Pixel> sums = {};
  for (uint32_t x = 0; x < width; ++x) {
    const Sum pixel = loadUnaligned<Pixel>(row + x);
    sums[0] += pixel;
    sums[1] += pixel * static_cast<Sum>(x);
    sums[2] += pixel * static_cast<Sum>(x * x);
    sums[3] += pixel * static_cast<Sum>(x * x * x);
  }
  return sums;
}

template <class Pixel>
orxTileMoments sumTile(const Pixel* src, uint32_t height, uint32_t stride, auto sumsOf) {
  using Sum = typename RowSums<Pixel>::value_type;
  orxTileMoments tile = {};
  for (uint32_t row = 0; row < height; ++row) {
    const auto [s0, s1, s2, s3] = sumsOf(advanced(src, Index{row} * stride));
    const Sum y = row, yy = y * y;
    tile.m00 += s0, tile.m10 += s1, tile.m20 += s2, tile.m30 += s3;
    tile.m01 += y * s0, tile.m11 += y * s1, tile.m21 += y * s2;
    tile.m02 += yy * s0, tile.m12 += yy * s1, tile.m03 += yy * y * s0;
  }
  return tile;
}

template <class Pixel>
orxTileMoments sumTile(const Pixel* src, uint32_t width, uint32_t height, uint32_t stride) {
  return sumTile(src, height, stride, [width](const Pixel* row) { return sumRow(row, width); });
}

}  // namespace orx::tracking
