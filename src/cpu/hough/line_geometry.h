// The plane geometry of the line detector: a tile's line as a segment, distances, and least-squares fits.
// Angles and distances are those of line_peaks.h.
#pragma once

#include <cstdint>
#include <numbers>

#include "orvix/hough.h"
#include "support/export.h"

namespace orx::hough {

// Note the order, which is not that of an orxHoughLine.
struct Point {
  float y;
  float x;

  friend Point operator+(Point a, Point b) { return {a.y + b.y, a.x + b.x}; }
  friend Point operator-(Point a, Point b) { return {a.y - b.y, a.x - b.x}; }
};

struct TileSize {
  uint16_t width;
  uint16_t height;
};

// Where a point lies on the border of its tile, and likewise the directions to the neighbouring tiles.
enum EdgeType : uint32_t { kUpperLeft, kTop, kUpperRight, kRight, kLowerRight, kBottom, kLowerLeft, kLeft, kEdgeTypes };

inline constexpr int kMaxFitPoints = 512;

// Whether distances at this angle count from the upper left corner.
inline bool fromUpperLeft(float theta) { return theta < std::numbers::pi / 2; }

// The angle of a segment's normal.
float normalAngle(const orxHoughLine& segment);

// The two points at which a line crosses the border of its tile; (-1, -1) twice when it misses the tile.
ORX_EXPORT void getLineCoordsInTileFromUpperLeft(const TileSize* tile, Point* p0, Point* p1, float theta, float dist);
ORX_EXPORT void getLineCoordsInTileFromUpperRight(const TileSize* tile, Point* p0, Point* p1, float theta, float dist);

// The distance of a line from the other corner.
ORX_EXPORT void convertDistFromUpLeftToUpRightCorner(float* out, const TileSize* tile, float theta, float dist);
ORX_EXPORT void convertDistFromUpRightToUpLeftCorner(float* out, const TileSize* tile, float theta, float dist);

// The EdgeType of a point in tile coordinates.
ORX_EXPORT void classifyEdgeType(const Point* point, uint32_t* type, const TileSize* tile);

// The distance from the line through a segment; -1 when the segment has no length.
ORX_EXPORT float calcDistOfPointFromLine(const Point* point, const orxHoughLine* segment);
// The square of the distance.
ORX_EXPORT float calcDistBtwPoints(const Point* point, float x, float y);

// Fits a = intercept + slope * b. When all b are equal, both results are FLT_MAX.
ORX_EXPORT void linearRegression(const float* a, const float* b, uint16_t count, float* slope, float* intercept);

// Fits a line to the points and clips it to a box. `theta`, the expected angle, decides which coordinate is fitted.
ORX_EXPORT void getLineCoordsByLinearRegression(const float* ys, const float* xs, const Point* origin,
                                                const Point* size, uint16_t count, Point* start, Point* end,
                                                float theta);

}  // namespace orx::hough
