/*
 * Finds where a line, given by the angle of its normal and its distance from an upper corner,
 * crosses the border of a tile, and fits lines to points within a box. The crossing functions
 * compute the foot of the normal and choose the borders by where that foot lies. The fit runs a
 * regression and clips both ends to the box, exchanging the axes for steep lines. Points hold y
 * before x throughout, so the order in braces matters.
 */
#include "cpu/hough/line_geometry.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numeric>
#include <tuple>
#include <utility>

namespace orx::hough {
namespace {

using std::numbers::pi;
using Crossings = std::pair<Point, Point>;

// Reported when there is no crossing; coordinates in a tile start at 0.
constexpr Crossings kMiss = {{-1, -1}, {-1, -1}};

// Takes x first and stores y first. The crossings below go through it to keep the order straight.
Point at(double x, double y) { return {static_cast<float>(y), static_cast<float>(x)}; }

// A line in a tile of w x h, by the foot (xf, yf) of its normal. Trigonometry is in double precision, and every named
// value is rounded to single.
struct TileLine {
  float w, h;
  double cos, sin, tan;
  // These must stay declared after `cos` and `sin`, since members are initialized in order of
  // declaration and both use them.
  float xf, yf;

  // `cornerX` is the x of the corner from which `dist` is measured: 0 for the upper left one, the
  // tile's width for the upper right one.
  TileLine(TileSize tile, double theta, float dist, float cornerX)
      : w(tile.width),
        h(tile.height),
        cos(std::cos(theta)),
        sin(std::sin(theta)),
        tan(std::tan(theta)),
        xf(cornerX + dist * cos),
        yf(dist * sin) {}

  bool footWithinColumns() const { return xf >= 0 && xf <= w; }
  bool footWithinRows() const { return yf >= 0 && yf <= h; }
  // Along the line, x changes by -tan for each step down.
  float xAtBottom() const { return xf + tan * (yf - h); }
};

// A line that rises to the right. Its upper crossing comes first.
Crossings crossFromUpperLeft(TileSize tile, float theta, float dist) {
  const TileLine line(tile, theta, dist, 0);
  const auto [w, h, cos, sin, t, xf, yf] = line;
  if (!line.footWithinColumns() && !line.footWithinRows()) return kMiss;
  // A vertical line is handled apart because the formulas below divide by the tangent and the
  // sine.
  if (theta == 0) return {at(xf, 0), at(xf, h)};

  if (line.footWithinColumns() && line.footWithinRows()) {
    const float xTop = dist / cos, run = t * (h - yf);
    // Each end falls back to the side border when the top or bottom is met outside the tile. In a
    // 10 x 10 tile with theta = pi / 4 and dist = 4.24 the foot is (3, 3). The top is met at x =
    // 6, but run = 7 exceeds xf = 3, so the lower end is on the left border at y = 6.
    return {xTop <= w ? at(xTop, 0) : at(w, (xTop - w) / t), run <= xf ? at(xf - run, h) : at(0, dist / sin)};
  }
  // The foot is right of the tile, so the line comes in through the right border and leaves
  // through the bottom or the left.
  if (xf > w) {
    const float yRight = (xf - w) / t + yf, run = t * (h - yRight);
    return {at(w, yRight), run < w ? at(w - run, h) : at(0, h + (w - run) / t)};
  }
  // The foot is below the tile, so the lower end is on the bottom. `rise` is the height above it
  // at which the right border is met.
  if (yf > h) {
    const float xBottom = line.xAtBottom(), rise = (w - xBottom) / t;
    return {rise < h ? at(w, h - rise) : at(xBottom + t * h, 0), at(xBottom, h)};
  }
  return kMiss;
}

// A line that falls to the right, where the tangent is negative. Its upper crossing comes first.
Crossings crossFromUpperRight(TileSize tile, float theta, float dist) {
  const TileLine line(tile, theta, dist, tile.width);
  const float w = line.w, h = line.h, xf = line.xf, yf = line.yf;
  const double t = line.tan;
  if (!line.footWithinColumns() && !line.footWithinRows()) return kMiss;
  // Near pi / 2 the tangent grows without bound, so the line is taken as horizontal.
  if (std::abs(theta - pi / 2) < 0.00001) return {at(0, yf), at(w, yf)};

  const float yLeft = xf / t + yf;
  if (line.footWithinColumns() && line.footWithinRows()) {
    const float run = t * (yf - h);
    // The tangent is negative, so -t * yf is the way left from the foot to the top crossing. In a
    // 10 x 10 tile with theta = 3 pi / 4 and dist = 4.24 the foot is (7, 3), and the ends are (4,
    // 0) and (10, 6).
    return {-t * yf < xf ? at(t * yf + xf, 0) : at(0, yLeft),
            run <= w - xf ? at(xf + run, h) : at(w, (xf - w) / t + yf)};
  }
  // The foot is left of the tile: the line enters through the left border and leaves through the
  // bottom or the right.
  if (xf < 0) {
    const float xBottom = t * (yLeft - h);
    return {at(0, yLeft), xBottom < w ? at(xBottom, h) : at(w, yLeft - w / t)};
  }
  if (yf > h) {
    const float xBottom = line.xAtBottom();
    return {-xBottom / t < h ? at(0, h + xBottom / t) : at(t * h + xBottom, 0), at(xBottom, h)};
  }
  return kMiss;
}

// One coordinate of the points of a fit, and the box's extent in it.
struct Axis {
  const float* values;
  float low, high;
};

// The ends of the line that gives y as a function of x, within the box.
Crossings fitAndClip(Axis y, Axis x, uint16_t count) {
  float slope, intercept;
  linearRegression(y.values, x.values, count, &slope, &intercept);
  // The regression's sign that all x agree. The line then runs parallel to the y axis, across the
  // whole box.
  if (slope == FLT_MAX && intercept == FLT_MAX) {
    const float mean = std::accumulate(x.values, x.values + std::min<int>(count, kMaxFitPoints), 0.0f) / count;
    return {{y.low, mean}, {y.high, mean}};
  }
  // Evaluates the line at one side of the box. If that falls outside the y range, it takes the
  // nearer bound and solves for x there. With slope 2, intercept 0 and a box from 0 to 10, side 10
  // gives 20, which becomes y = 10 at x = 5.
  const auto endFrom = [&](float side) -> Point {
    const float fitted = intercept + slope * side;
    if (!(fitted < y.low || fitted > y.high)) return {fitted, side};
    const float clipped = fitted < y.low ? y.low : y.high;
    return {clipped, slope == 0 ? side : (clipped - intercept) / slope};
  };
  return {endFrom(x.low), endFrom(x.high)};
}

}  // namespace

// The angle of the segment's normal, from 0 up to pi, whichever end comes first. From (0, 0) to
// (10, 10) the arctangent is -pi / 4, which becomes 3 pi / 4.
float normalAngle(const orxHoughLine& segment) {
  if (segment.y1 == segment.y0) return pi / 2;
  const float angle = std::atan(double{(segment.x0 - segment.x1) / (segment.y1 - segment.y0)});
  return angle < 0 ? angle + std::numbers::pi_v<float> : angle;
}

void getLineCoordsInTileFromUpperLeft(const TileSize* tile, Point* p0, Point* p1, float theta, float dist) {
  std::tie(*p0, *p1) = crossFromUpperLeft(*tile, theta, dist);
}

void getLineCoordsInTileFromUpperRight(const TileSize* tile, Point* p0, Point* p1, float theta, float dist) {
  std::tie(*p0, *p1) = crossFromUpperRight(*tile, theta, dist);
}

// Moving the origin by the tile's width changes the signed distance by width * cos(theta). The
// sign of the result is dropped.
void convertDistFromUpLeftToUpRightCorner(float* out, const TileSize* tile, float theta, float dist) {
  *out = std::abs(dist - std::cos(double{theta}) * tile->width);
}

void convertDistFromUpRightToUpLeftCorner(float* out, const TileSize* tile, float theta, float dist) {
  *out = std::abs(std::cos(double{theta}) * tile->width + dist);
}

void classifyEdgeType(const Point* point, uint32_t* type, const TileSize* tile) {
  // Within half a pixel of a side counts as on it. Away from the left and right sides, only y of
  // exactly 0 is the top, which is what the crossings store there.
  const bool nearTop = point->y<0.5f, nearBottom = point->y> tile->height - 0.5f;
  if (point->x < 0.5f) {
    *type = nearTop ? kUpperLeft : nearBottom ? kLowerLeft : kLeft;
  } else if (point->x > tile->width - 0.5f) {
    *type = nearTop ? kUpperRight : nearBottom ? kLowerRight : kRight;
  } else {
    *type = point->y == 0 ? kTop : kBottom;
  }
}

// The cross product of the segment and the point, divided by the segment's length. A segment
// without length gives -1, which no distance can be.
float calcDistOfPointFromLine(const Point* point, const orxHoughLine* segment) {
  const auto [x0, y0, x1, y1] = *segment;
  const Point start{y0, x0};
  const float length = std::sqrt(calcDistBtwPoints(&start, x1, y1));
  if (length == 0) return -1;
  return std::abs((y0 - y1) * point->x + (x1 - x0) * point->y + x0 * y1 - x1 * y0) / length;
}

// The result is the squared distance; callers that need the length take the root.
float calcDistBtwPoints(const Point* point, float x, float y) {
  return (point->x - x) * (point->x - x) + (point->y - y) * (point->y - y);
}

// Fits a = slope * b + intercept by least squares, so `b` is the independent variable.
void linearRegression(const float* a, const float* b, uint16_t count, float* slope, float* intercept) {
  float sumA = 0, sumB = 0, sumAB = 0, sumBB = 0;
  for (int i = 0; i < std::min<int>(count, kMaxFitPoints); ++i) {
    sumA += a[i];
    sumB += b[i];
    sumAB += a[i] * b[i];
    sumBB += b[i] * b[i];
  }
  // Zero when all b are equal, and also for an empty input. Both outputs are then FLT_MAX, which
  // fitAndClip checks for.
  const float denominator = count * sumBB - sumB * sumB;
  if (denominator == 0) {
    *slope = *intercept = FLT_MAX;
    return;
  }
  *slope = (count * sumAB - sumB * sumA) / denominator;
  *intercept = (sumA - *slope * sumB) / count;
}

void getLineCoordsByLinearRegression(const float* ys, const float* xs, const Point* origin, const Point* size,
                                     uint16_t count, Point* start, Point* end, float theta) {
  const Axis y{ys, origin->y, origin->y + size->y}, x{xs, origin->x, origin->x + size->x};
  // `theta` belongs to the normal, so this range holds the lines closer to horizontal, where y is
  // well defined as a function of x.
  if (theta > pi / 4 && theta < 3 * pi / 4) {
    std::tie(*start, *end) = fitAndClip(y, x, count);
  } else {  // A steep line is a flat one with the axes exchanged.
    // The fitted coordinate is now x but sits in the member y, so the assignments below exchange
    // the two back.
    const auto [first, second] = fitAndClip(x, y, count);
    *start = {first.x, first.y};
    *end = {second.x, second.y};
  }
}

}  // namespace orx::hough
