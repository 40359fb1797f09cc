// The first stage of the line detector: each tile's votes, and their strongest local maxima.
//
// A line is the angle of its normal, 0 to pi, and its distance from a corner of the tile: the upper left one for the
// first half of the angles and the upper right one for the second, so that no distance is negative.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

#include "support/export.h"
#include "support/image.h"

namespace orx::hough {

inline constexpr int kTileSide = 32;
inline constexpr int kAngles = 64;
inline constexpr int kDistances = 46;  // The diagonal of a tile is 45.3 pixels.
inline constexpr int kPeaksPerTile = 3;
inline constexpr float kAngleStep = std::numbers::pi_v<float> / kAngles;

// The accumulator has one row per angle and one column per distance, inside a ring of zeros. A further row of zeros
// parts the two halves of the angles, whose distances cannot be compared.
struct AccumulatorLayout {
  Index angles;
  Index distances;

  constexpr Index columns() const { return distances + 2; }
  constexpr Index cells() const { return (angles + 3) * columns(); }
  constexpr bool inFirstHalf(Index angle) const { return angle < angles / 2; }
  constexpr Index cell(Index angle, Index distance) const {
    return (angle + (inFirstHalf(angle) ? 1 : 2)) * columns() + distance + 1;
  }
  constexpr Index angleOf(Index cell) const {
    const Index row = cell / columns();
    return row - (row <= angles / 2 ? 1 : 2);
  }
  constexpr Index distanceOf(Index cell) const { return cell % columns() - 1; }
};

struct orxHoughLinePeak {
  uint16_t angle_idx;
  uint16_t dist_idx;
  uint16_t votes;
  uint16_t merged;  // 1 once the peak is part of a line.
  uint16_t rank;    // Its place in the tile, 0 for the strongest.
};

// Fills two tables of kAngles entries.
inline void makeAngleTables(float* cosTable, float* sinTable) {
  float theta = 0;  // The drift of this running sum is part of the results.
  for (int k = 0; k < kAngles; ++k, theta += kAngleStep) {
    cosTable[k] = std::cos(double{theta});
    sinTable[k] = std::sin(double{theta});
  }
}

// The votes that a peak must exceed, for the caller's `threshold`.
int32_t peakThresholdFor(float threshold);

// Inserts votes * 65536 + index into a descending list of three keys. The smallest key falls out.
ORX_EXPORT void addLineIdxToList(uint16_t votes, uint16_t index, uint32_t* list);

// Writes the strongest local maxima with more than `peakThreshold` votes: at most `maxPeaks`, and at most three.
ORX_EXPORT void localMaxSearchInArea(const uint16_t* acc, int32_t numAngles, uint32_t numDist, orxHoughLinePeak* peaks,
                                     uint16_t* pCount, int32_t peakThreshold, int32_t maxPeaks);

}  // namespace orx::hough
