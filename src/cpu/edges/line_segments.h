// The line-segment detector, and the two steps in which its columns differ.
#pragma once

#include <array>
#include <cmath>
#include <span>

#include "catalogue/edges.h"
#include "support/export.h"
#include "support/image.h"

namespace orx {

// [x][y] is atan2(y, x) in single precision, times 4096, truncated.
using AngleTable = std::array<std::array<uint16_t, 128>, 128>;
ORX_EXPORT const AngleTable atan2fInt16;

}  // namespace orx

namespace orx::edges {

// Angles outside the table are in 4048ths of a radian, not 4096ths. Callers' tolerances are tuned to that.
inline constexpr float kAnglesPerRadian = 4048;
inline constexpr int kHalfTurn = 12717;

enum PixelState : uint8_t { kNoEdge, kTaken, kUnused };

// One row of the 2x2 gradient. The states start as kNoEdge, and only edge pixels need an angle and a magnitude.
struct EdgeRow {
  const uint8_t* upper;
  const uint8_t* lower;
  uint8_t* states;
  int16_t* angles;
  uint32_t* magnitudes;
  uint32_t minMagnitude;

  void pixel(Index x) const {
    const int falling = lower[x + 1] - upper[x], rising = upper[x + 1] - lower[x];
    const int sx = falling + rising, sy = falling - rising;
    const uint32_t magnitude = (sx >> 1) * (sx >> 1) + (sy >> 1) * (sy >> 1);
    if (magnitude < minMagnitude) return;
    const auto index = [](int sum) { return (sum < 0 ? 1 - sum : sum) >> 2; };
    const int quadrantAngle = atan2fInt16[index(sx)][index(sy)];
    const int angle = sx < 0 ? kHalfTurn - quadrantAngle : quadrantAngle;
    states[x] = kUnused;
    angles[x] = sy < 0 ? -angle : angle;
    magnitudes[x] = magnitude;
  }
};

struct EdgePoint {
  uint16_t x;
  uint16_t y;
};

// a x + b y + k = 0, not normalised.
struct Line {
  float a;
  float b;
  float k;

  float residual(EdgePoint point) const { return a * point.x + b * point.y + k; }
};

struct SegmentKernels {
  void (*markEdges)(EdgeRow row, Index begin, Index end);
  float (*sumOfResiduals)(Line line, std::span<const EdgePoint> points);
};

orxStatus detectLineSegments(const SegmentKernels& kernels, const orxPyramidLevel_v2* srcPyr, uint32_t nPyrLevels,
                             uint32_t doBlur, uint32_t minLineLength, uint32_t gradThreshold, uint32_t maxLineSegments,
                             uint32_t* indexBuffer, orxLineSegment* lineSegments, uint32_t* nLineSegments,
                             float cosTolerance);

}  // namespace orx::edges
