// The 3x3 Canny detector: smoothing, backward differences, relative thresholds and straight-line hysteresis.
#pragma once

#include "cpu/edges/gradients.h"
#include "support/log.h"
#include "support/scratch.h"

namespace orx {

// Add the flags below to the packed direction map `dir`, within its two-pixel frame. They return 0.
ORX_EXPORT int32_t canny_non_maxC(uint8_t* dir, uint32_t width, int32_t height, int32_t lowThresh, int32_t highThresh,
                                  const int32_t* mag);
ORX_EXPORT int32_t canny_non_maxV(uint8_t* dir, uint32_t width, int32_t height, int32_t lowThresh, int32_t highThresh,
                                  const int32_t* mag);

// Marks one seed and the weak maxima in line with it. The two tables give the step for each direction code. No size
// is passed: each way stops at the first pixel of `dir` that is not a weak maximum, so the caller's map must have
// such a pixel before its end on every line from a seed, as the frame without flags is, and `dst` room for the same.
ORX_EXPORT void doHighBit(uint8_t* dst, int32_t dirIndex, int32_t dstIndex, const uint8_t* dir,
                          const int32_t* dirOffsets, const int32_t* dstOffsets);

}  // namespace orx

namespace orx::edges {

// A byte of the direction map: where the gradient points, and flags.
enum Direction : uint8_t { kFlat, kHorizontal, kVertical, kFalling, kRising };
inline constexpr uint8_t kDirectionBits = 7, kIsMaximum = 16, kAboveLow = 32, kAboveHigh = 64;
inline constexpr uint8_t kSeed = kIsMaximum | kAboveHigh;

// One row of the differencing step. The gradient rows may be null.
struct DifferenceRow {
  const uint8_t* smoothAbove;
  const uint8_t* smooth;
  uint8_t* dir;
  int32_t* mag;
  int16_t* gx;
  int16_t* gy;

  // Returns the squared magnitude.
  int32_t pixel(Index x) const {
    const int dx = smooth[x] - smooth[x - 1], dy = smooth[x] - smoothAbove[x];
    dir[x] = dx == 0 && dy == 0                ? kFlat
             : std::abs(dx) > 2 * std::abs(dy) ? kHorizontal
             : std::abs(dy) > 2 * std::abs(dx) ? kVertical
             : (dx > 0) == (dy > 0)            ? kFalling
                                               : kRising;
    if (gx) {
      gx[x] = dx;
      gy[x] = dy;
    }
    return mag[x] = dx * dx + dy * dy;
  }
};

// The squared magnitude of `level` 256ths of the largest gradient. The reference's float product may round up to
// the next whole number, where NEON's integer product does not.
inline int32_t floatThreshold(int32_t level, int32_t largest) {
  return floorTo<int32_t>((static_cast<float>(level * level) / 256) * (static_cast<float>(largest) / 256));
}
inline int32_t integerThreshold(int32_t level, int32_t largest) { return int64_t{level} * level * largest >> 16; }

// Of two equal neighbours along the gradient, the first in raster order is the maximum.
inline void flagPixel(uint8_t* dir, const int32_t* mag, Index width, int32_t low, int32_t high) {
  const int code = *dir & kDirectionBits;
  if (code == kFlat) return;
  const Index ahead = code == kHorizontal ? 1 : code == kVertical ? width : code == kFalling ? width + 1 : width - 1;
  *dir |= (*mag >= mag[ahead] && *mag > mag[-ahead] ? kIsMaximum : 0) | (*mag >= low ? kAboveLow : 0) |
          (*mag >= high ? kAboveHigh : 0);
}

// Columns 1 to width - 2 of the smoothed row y. The rows before and after `out` may be overwritten.
void smoothRow(Image<const uint8_t> src, Index y, uint8_t* out);

// Marks the seed (x, y) and walks along its edge both ways.
void followSeed(Image<const uint8_t> dir, Image<uint8_t> dst, Index x, Index y);

template <class Column>
void canny3x3(Image<const uint8_t> src, Image<uint8_t> dst, Planar<int16_t> gradients, int32_t low, int32_t high) {
  const Index width = src.width, height = src.height;
  // Each request that fails is logged with its own line.
  const auto have = [](const auto& buffer, const char* name, int line) {
    if (!buffer && Column::kLogsMissingScratch) logFailedCheck(__FILE__, line, name);
    return static_cast<bool>(buffer);
  };
  // A ring of two rows, each between guard rows: an accelerator may write back all three rows that it is given.
  const Scratch<uint8_t> smooth(5 * width);
  if (!have(smooth, "smooth", __LINE__)) return;
  const auto dirBytes = Scratch<uint8_t>::unaligned(sizeProduct(width, height));
  if (!have(dirBytes, "dir", __LINE__)) return;
  const Scratch<int32_t> magValues(sizeProduct(width, height));
  if (!have(magValues, "mag", __LINE__)) return;

  const Image<uint8_t> dir = dirBytes.image(width, height);
  const Image<int32_t> mag = magValues.image(width, height);
  fill(dst, 0);
  fill(dir, 0);
  forEachFramePixel(width, height, 2, 2, [&](Index x, Index y) { mag(x, y) = 0; });
  const bool wantsGradients = gradients.dx && gradients.dy;
  if (wantsGradients) {
    for (int16_t* plane : {gradients.dx, gradients.dy}) fill(Image(plane, width, height, gradients.stride), 0);
  }

  const auto ring = [&](Index y) { return smooth.data() + (1 + y % 2 * 2) * width; };
  int32_t largest = 0;
  smoothRow(src, 1, ring(1));
  for (Index y = 2; y < height - 2; ++y) {
    smoothRow(src, y, ring(y));
    const Planar<int16_t> out = wantsGradients ? gradients.from(y) : Planar<int16_t>{};
    largest =
        std::max(largest, Column::differences({ring(y - 1), ring(y), dir.row(y), mag.row(y), out.dx, out.dy}, width));
  }

  Column::flag(dir, mag, Column::threshold(low, largest), Column::threshold(high, largest));
  for (Index y = 2; y < height - 2; ++y) {
    Column::forEachSeed(dir.row(y), width, [&](Index x) { followSeed(dir, dst, x, y); });
  }
}

}  // namespace orx::edges
