/*
 * Finds straight line segments by growing regions of similar gradient angle. A pass over the
 * working level marks edge pixels with state, angle and squared magnitude; a raster scan then
 * seeds a region at a pixel still marked kUnused, and the region's points are fitted with a line
 * and cut to its ends. With several pyramid levels the regions grow on level 1 and their points
 * are carried to level 0 before the fit, so segments are always in level 0 coordinates. All maps
 * live in one Workspace, and growth marks pixels kTaken there, so a pixel joins at most one region
 * and the result depends on the scan order.
 */
#include "cpu/edges/line_segments.h"

#include <optional>

#include "cpu/edges/gradients.h"
#include "cpu/pyramid/levels.h"
#include "orvix/smoothing.h"
#include "support/scratch.h"

namespace orx {
using namespace edges;

namespace {

// Points nearer to the border than this are neither seeds nor grown from. Growth therefore reaches
// at most the ring at distance 3, the outermost one that the gradient pass marks.
constexpr Index kSeedMargin = 4;

// The maps of the working level, the list of points and the smoothed copy, in one block of scratch memory.
class Workspace {
 public:
  // A pixel needs 4 bytes of magnitude, 2 of angle and 1 of state, which makes 7; the smoothed
  // copy adds 1.
  Workspace(Index width, Index height, bool withCopy)
      : block_(width * height * (withCopy ? 8 : 7) + (width + height + 1) * sizeof(EdgePoint)) {
    if (!block_) return;
    uint8_t* next = block_.data();
    // The pieces follow each other without gaps, so going from 4-byte to 2-byte to 1-byte elements
    // is what keeps each of them aligned.
    const auto take = [&]<class T>(Image<T>& image, Index columns, Index rows) {  // Widest elements first.
      image = {reinterpret_cast<T*>(next), columns, rows};
      next += image.stride * rows;
    };
    take(magnitudes, width, height);
    take(points, width + height + 1, 1);
    take(angles, width, height);
    take(states, width, height);
    take(smoothed, width, withCopy ? height : 0);
    // The gradient pass writes edge pixels only and skips the border, so everything else must
    // already read as no edge.
    fill(states, kNoEdge);
  }
  explicit operator bool() const { return static_cast<bool>(block_); }

  Image<uint32_t> magnitudes;
  Image<EdgePoint> points;
  Image<int16_t> angles;
  Image<uint8_t> states;
  Image<uint8_t> smoothed;

 private:
  Scratch<uint8_t> block_;
};

// Grows an edge breadth first from its seed, over pixels whose angle is near the running mean.
std::span<EdgePoint> followEdge(const Workspace& maps, EdgePoint seed, int32_t tolerance, orxLineSegment& segment) {
  const Index width = maps.states.width, height = maps.states.height;
  // The segment keeps the angle of the seed, not the mean of the region; refine later searches
  // along this direction.
  const float direction = maps.angles(seed.x, seed.y) / kAnglesPerRadian;
  segment = {};
  segment.gradCos = std::cos(direction);
  segment.gradSin = std::sin(direction);

  // The returned span views this shared list, so the next call overwrites it.
  EdgePoint* const points = maps.points.data;
  points[0] = seed;
  maps.states(seed.x, seed.y) = kTaken;
  int32_t count = 1, angleSum = maps.angles(seed.x, seed.y);
  // The list is also the queue: next reads from it while count appends to it.
  for (int32_t next = 0; next < count; ++next) {
    const Index centreX = points[next].x, centreY = points[next].y;
    if (std::min({centreX, centreY, width - 1 - centreX, height - 1 - centreY}) < kSeedMargin) continue;
    for (Index y = centreY - 1; y <= centreY + 1; ++y) {
      for (Index x = centreX - 1; x <= centreX + 1; ++x) {
        // Both sides are multiplied by count, which avoids a division. With 3 points, an angle sum
        // of 3000 and a tolerance of 400, an angle of 1300 joins (900 <= 1200) and one of 1500
        // does not (1500 > 1200).
        if (maps.states(x, y) != kUnused || std::abs(count * maps.angles(x, y) - angleSum) > count * tolerance) {
          continue;
        }
        // Marked at once, since several points of the region can have this pixel as a neighbour
        // and it must be listed only once. The centre is already taken, so the loops need no
        // exception for it.
        maps.states(x, y) = kTaken;
        angleSum += maps.angles(x, y);
        segment.magSum += maps.magnitudes(x, y);
        points[count++] = {static_cast<uint16_t>(x), static_cast<uint16_t>(y)};
        // The cap keeps count within the list and bounds the indices that one segment can write.
        if (count == width + height) return {points, static_cast<size_t>(count)};
      }
    }
  }
  return {points, static_cast<size_t>(count)};
}

// Moves `point` by at most `steps` steps along (u, v), to the steepest pixel whose gradient points that way or against
// it.
bool getMaximaCoordinatesNxN(Image<const uint8_t> image, Index steps, float u, float v, EdgePoint& point) {
  // Dividing by the longer component makes each step go to one of the eight neighbours: (0.9, 0.3)
  // gives (1, 0), and (0.8, 0.6) gives (1, 1).
  const float longer = std::max(std::abs(u), std::abs(v));
  const Index stepX = roundHalfAway<Index>(u / longer), stepY = roundHalfAway<Index>(v / longer);
  const Index centreX = point.x, centreY = point.y;
  // The extra pixel is for the 3x3 Sobel window at the farthest step.
  const Index reachX = steps * std::abs(stepX) + 1, reachY = steps * std::abs(stepY) + 1;
  if (!image.contains(centreX - reachX, centreY - reachY) || !image.contains(centreX + reachX, centreY + reachY)) {
    return false;
  }

  int steepest = 0;
  for (Index k = -steps; k <= steps; ++k) {
    const Index x = centreX + k * stepX, y = centreY + k * stepY;
    const auto [gx, gy] = gradientAt<Sobel>(&image(x, y), image.stride);
    const int squared = gx * gx + gy * gy;
    const float along = gx * u + gy * v;
    // For a unit (u, v) this asks for a squared cosine above 0.6, so the gradient lies within
    // about 39 degrees of the direction or its opposite. Among equally steep pixels the first
    // wins, and a zero gradient never does.
    if (squared <= steepest || !(along * along > 0.6f * squared)) continue;
    steepest = squared;
    point = {static_cast<uint16_t>(x), static_cast<uint16_t>(y)};
  }
  return steepest > 0;
}

// Carries an edge from level 1 to level 0. It holds when a fifth of its points are confirmed there.
bool refine(Image<const uint8_t> full, const orxLineSegment& segment, std::span<EdgePoint> points) {
  size_t confirmed = 0;
  for (EdgePoint& point : points) {
    // Pixel (10, 7) becomes (21, 15). A point that is not confirmed keeps this position and still
    // takes part in the fit.
    point = {static_cast<uint16_t>(2 * point.x + 1), static_cast<uint16_t>(2 * point.y + 1)};
    confirmed += getMaximaCoordinatesNxN(full, 1, segment.gradCos, segment.gradSin, point);
  }
  // Of 41 points, 9 must be confirmed: 5 * 8 is only 40.
  return 5 * confirmed >= points.size();
}

// Of the two principal axes through the centroid, the one that lies nearer to the points.
Line fitLine(const SegmentKernels& kernels, std::span<const EdgePoint> points) {
  uint64_t sumX = 0, sumY = 0, sumXX = 0, sumXY = 0, sumYY = 0;
  for (const EdgePoint point : points) {
    const uint64_t x = point.x, y = point.y;
    sumX += x;
    sumY += y;
    sumXX += x * x;
    sumXY += x * y;
    sumYY += y * y;
  }
  const float sx = sumX, sy = sumY, sxx = sumXX, sxy = sumXY, syy = sumYY;
  const float share = 1.0f / points.size(), meanX = share * sx, meanY = share * sy;

  // These defaults give the vertical and the horizontal line through the centroid. They stay when
  // the points show almost no covariance or when the slant would be below about 1/10000.
  float a = 1, b = 0, c = 1;
  const float covariance = (sxy - sx * meanY) * 0.015625f;
  if (std::abs(covariance) >= 0.001f) {
    // This is (Sxx - Syy) / Sxy of the centred sums. The factor 1/64 cancels out here and matters
    // only for the covariance limit above.
    const float r = ((sxx - sx * meanX) + (sy * meanY - syy)) * 0.015625f * (1 / covariance);
    if (std::abs(r) <= 10000) {
      // A root of t * t + r * t - 1 = 0, whose two roots are the slopes of the principal axes. For
      // the points (0, 0) and (2, 2), r is 0 and t is -1, so the candidates are x + y = 2 and x =
      // y, and the second wins with a residual sum of 0.
      const float t = (-r - std::sqrt(r * r + 4)) * 0.5f;
      b = 1 / (t * t + 1);
      c = t * b;
      a = -c;
    }
  }
  // The constants put both lines through the centroid. Their normals have equal length, so the
  // residual sums can be compared although the lines are not normalised.
  const Line first = {a, b, -(meanX * a) - meanY * b}, second = {b, c, -(meanX * b) - meanY * c};
  return kernels.sumOfResiduals(second, points) < kernels.sumOfResiduals(first, points) ? second : first;
}

struct Position {
  float x;
  float y;
};

// The point moved onto the line along the axis that crosses it best, if it is near the line and stays in the image.
std::optional<Position> onLine(Line line, EdgePoint point, Image<const uint8_t> full) {
  const float error = line.residual(point);
  // The limit is in the line's own scale: with a = b = 0.5 it admits points up to about 0.7 pixels
  // away. Written this way, a NaN is refused too.
  if (!(error * error < 0.25f)) return std::nullopt;
  float x = point.x, y = point.y;
  // Solving for the coordinate with the larger coefficient avoids dividing by a tiny one and moves
  // the point least.
  if (line.a * line.a >= line.b * line.b) {
    x = (-(line.b * y) - line.k) / line.a;
  } else {
    y = (-(line.a * x) - line.k) / line.b;
  }
  if (!(x >= 1 && y >= 1 && x <= full.width - 1 && y <= full.height - 1)) return std::nullopt;
  return Position{x, y};
}

// Sets the ends from the first and the last point that lie on the line. False when there are not two such.
bool cutToEnds(Line line, std::span<const EdgePoint> points, Image<const uint8_t> full, orxLineSegment& segment) {
  const auto counts = [&](EdgePoint point) { return onLine(line, point, full).has_value(); };
  const auto first = std::find_if(points.begin(), points.end(), counts);
  const auto last = std::find_if(points.rbegin(), points.rend(), counts);
  // The points are in order of growth, not sorted along the line. When none counts, the first test
  // stops before last is dereferenced.
  if (first == points.end() || &*first == &*last) return false;
  const Position start = *onLine(line, *first, full), end = *onLine(line, *last, full);
  segment.startX = start.x;
  segment.startY = start.y;
  segment.endX = end.x;
  segment.endY = end.y;
  return true;
}

template <class T>
T squaredLength(T dx, T dy) {
  return dx * dx + dy * dy;
}

// Each pixel reads column x + 1 of both rows, so end may be at most the width less 1.
void orxImageGradient2x2(EdgeRow row, Index begin, Index end) {
  for (Index x = begin; x < end; ++x) row.pixel(x);
}

float sumOfResiduals(Line line, std::span<const EdgePoint> points) {
  float sum = 0;
  for (const EdgePoint point : points) sum += std::abs(line.residual(point));
  return sum;
}

}  // namespace

// Fails only when the scratch memory cannot be had, and then leaves the outputs untouched.
orxStatus edges::detectLineSegments(const SegmentKernels& kernels, const orxPyramidLevel_v2* srcPyr,
                                    uint32_t nPyrLevels, uint32_t doBlur, uint32_t minLineLength,
                                    uint32_t gradThreshold, uint32_t maxLineSegments, uint32_t* indexBuffer,
                                    orxLineSegment* lineSegments, uint32_t* nLineSegments, float cosTolerance) {
  const bool halved = nPyrLevels > 1;
  const Image<const uint8_t> full = pyramid::imageOf(srcPyr[0]);
  Image<const uint8_t> level = pyramid::imageOf(srcPyr[halved ? 1 : 0]);
  const Workspace maps(level.width, level.height, doBlur);
  if (!maps) return ORVIX_FAILURE;

  if (doBlur) {
    orxFilterGaussian3x3u8_v3(level.data, level.width, level.height, level.stride, maps.smoothed.data,
                              maps.smoothed.stride, ORVIX_BORDER_DEFAULT, 0);
    // Only the working level is replaced; full, which refine reads, stays unsmoothed.
    level = maps.smoothed;
  }
  // Magnitudes are squared, so the threshold is too. Saturation keeps 65536 from wrapping to 0 and
  // letting every pixel pass.
  const uint32_t minMagnitude = saturate<uint32_t>(uint64_t{gradThreshold} * gradThreshold);
  for (Index y = 3; y < level.height - 3; ++y) {
    kernels.gradientRow(
        {level.row(y), level.row(y + 1), maps.states.row(y), maps.angles.row(y), maps.magnitudes.row(y), minMagnitude},
        3, level.width - 3);
  }

  *nLineSegments = 0;
  if (indexBuffer) std::fill_n(indexBuffer, maxLineSegments * (full.width + full.height), 0);
  // The cosine becomes an angle in the units of the map: 0.5 is a third of a half turn, about
  // 4239.
  const int32_t tolerance = saturate<int32_t>(std::acos(cosTolerance) * kAnglesPerRadian + 0.5f);
  const uint64_t minSquared = uint64_t{minLineLength} * minLineLength;
  uint32_t candidates = 0, indices = 0;

  // Whatever becomes of the region, its pixels stay taken and cannot seed another.
  const auto trySeed = [&](EdgePoint seed) {
    orxLineSegment segment;
    const std::span<EdgePoint> points = followEdge(maps, seed, tolerance, segment);
    // Growth is breadth first, so the last point stands for the far end. The length is taken on
    // the working level, and equality fails, so a lone seed is dropped even when the minimum is 0.
    if (std::cmp_less_equal(squaredLength<Index>(points.back().x - seed.x, points.back().y - seed.y), minSquared)) {
      return;
    }
    ++candidates;  // It uses up its place even if it is dropped below.
    if (halved && !refine(full, segment, points)) return;
    if (!cutToEnds(fitLine(kernels, points), points, full, segment)) return;
    if (squaredLength(segment.startX - segment.endX, segment.startY - segment.endY) < static_cast<float>(minSquared)) {
      return;
    }

    segment.nPixels = points.size();
    segment.indexOffset = indexBuffer ? indices : UINT32_MAX;
    lineSegments[(*nLineSegments)++] = segment;
    if (!indexBuffer) return;
    // With a full width of 640, point (21, 15) is stored as 9621.
    for (const EdgePoint point : points) indexBuffer[indices++] = point.x + full.width * point.y;
  };

  for (Index y = kSeedMargin; y < level.height - kSeedMargin; ++y) {
    const uint8_t* states = maps.states.row(y);
    for (Index x = kSeedMargin; x < level.width - kSeedMargin; ++x) {
      // The states are searched afresh for each seed, so pixels taken by the previous region are
      // skipped.
      const void* seed = std::memchr(states + x, kUnused, level.width - kSeedMargin - x);
      if (!seed) break;
      // With a maximum of 8 the search ends after 7 candidates, and that still counts as success.
      if (candidates + 1 >= maxLineSegments) return ORVIX_SUCCESS;
      x = static_cast<const uint8_t*>(seed) - states;
      trySeed({static_cast<uint16_t>(x), static_cast<uint16_t>(y)});
    }
  }
  return ORVIX_SUCCESS;
}

orxStatus orxImageDetectLineSegmentsu8C(const orxPyramidLevel_v2* srcPyr, uint32_t nPyrLevels, uint32_t doBlur,
                                        uint32_t minLineLength, uint32_t gradThreshold, uint32_t maxLineSegments,
                                        uint32_t* indexBuffer, orxLineSegment* lineSegments, uint32_t* nLineSegments,
                                        float cosTolerance) {
  return detectLineSegments({orxImageGradient2x2, sumOfResiduals}, srcPyr, nPyrLevels, doBlur, minLineLength,
                            gradThreshold, maxLineSegments, indexBuffer, lineSegments, nLineSegments, cosTolerance);
}

}  // namespace orx
