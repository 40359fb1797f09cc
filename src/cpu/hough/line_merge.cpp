/*
 * Joins the peaks found tile by tile into segments in image coordinates. For each peak not yet
 * merged, a line is started in the peak's tile, fitted to the similar peaks there, and then
 * carried from tile to tile, first at end 0 and then at end 1, until no neighbour continues it.
 * The segments taken on the way are collected as points, and a last fit through them gives the
 * result. The `merged` flags in the peaks are the shared state: they keep a peak from being taken
 * twice and make the extension end. The exported functions check their arguments and pass on to
 * the steps in the unnamed namespace.
 */
#include "cpu/hough/line_merge.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "support/log.h"
#include "support/scratch.h"
#include "support/selection.h"

namespace orx::hough {
namespace {

using Grid = orxHoughTileGrid;
using Tile = orxHoughTile;
using Line = orxMergeLineParams;
using Peak = orxHoughLinePeak;

// Lines count as one when they differ by less than this, in radians and in pixels.
constexpr double kAngleTolerance = 3 * std::numbers::pi / kAngles;
// Both tolerances are exclusive: a distance that differs by exactly 4 is already another line.
constexpr float kDistanceTolerance = 4;

// Both tables are indexed by EdgeType.
constexpr struct {
  // Steps in tiles, with y growing downwards, so {-1, -1} is the tile above and to the left.
  int dx, dy;
} kNeighbours[kEdgeTypes] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};

// Each row starts with the direction of the border place itself, followed by the two directions
// beside it. The order matters, because the first neighbour that continues the line is taken.
constexpr uint32_t kPatterns[kEdgeTypes][3] = {
    {kUpperLeft, kLeft, kTop},          {kTop, kUpperLeft, kUpperRight}, {kUpperRight, kRight, kTop},
    {kRight, kUpperRight, kLowerRight}, {kLowerRight, kRight, kBottom},  {kBottom, kLowerRight, kLowerLeft},
    {kLowerLeft, kLeft, kBottom},       {kLeft, kUpperLeft, kLowerLeft},
};

// The tile must lie in the grid, otherwise the remainders could be negative and wrap in 16 bits.
// With tiles 64 wide and an image 100 wide, tile 1 gets the width min(100 - 64, 64) = 36.
Tile tileAt(const Grid& grid, int tx, int ty) {
  const uint16_t width = std::min<int>(grid.imageWidth - grid.tileWidth * tx, grid.tileWidth);
  const uint16_t height = std::min<int>(grid.imageHeight - grid.tileHeight * ty, grid.tileHeight);
  return {{width, height}, uint16_t(tx), uint16_t(ty)};
}

Point originOf(const Grid& grid, int tx, int ty) { return {float(grid.tileHeight * ty), float(grid.tileWidth * tx)}; }
Point extentOf(const Tile& tile) { return {float(tile.size.height), float(tile.size.width)}; }
Index indexOf(const Grid& grid, const Tile& tile) { return Index{tile.ty} * grid.tilesX + tile.tx; }

// The exported steps check what their callers choose: a tile of the grid, a peak of the tile, an end of the line.
constexpr char kTileInside[] = "tile->tx < grid->tilesX && tile->ty < grid->tilesY";
// Negative tile counts are raised to 0 before the comparison.
bool inGrid(const Grid& grid, const Tile& tile) {
  return indexInside(tile.tx, std::max<int>(grid.tilesX, 0)) && indexInside(tile.ty, std::max<int>(grid.tilesY, 0));
}
constexpr char kEndInside[] = "end <= 1";

template <class P>
std::span<P> peaksOf(const Grid& grid, const Tile& tile, P* peaks, const uint16_t* counts) {
  // The count is cut to kPeaksPerTile, so that the span cannot run into the records of the next
  // tile.
  const Index index = indexOf(grid, tile);
  return {peaks + index * kPeaksPerTile, std::min<size_t>(counts[index], kPeaksPerTile)};
}

float angleOf(const Peak& peak) { return peak.angle_idx * kAngleStep; }

// The distance counts from the corner that belongs to the peak's angle, so theta and dist have to
// be taken together.
void takePeak(Line& line, const Peak& peak) {
  line.theta = angleOf(peak);
  line.dist = peak.dist_idx;
  line.votes = peak.votes;
}

Point endOf(const Line& line, uint32_t end) {
  return end == 0 ? Point{line.segment.y0, line.segment.x0} : Point{line.segment.y1, line.segment.x1};
}

void setEnd(Line& line, uint32_t end, Point point) {
  (end == 0 ? line.segment.x0 : line.segment.x1) = point.x;
  (end == 0 ? line.segment.y0 : line.segment.y1) = point.y;
}

void setEndTile(Line& line, uint32_t end, const Tile& tile) {
  line.tileX[end] = tile.tx;
  line.tileY[end] = tile.ty;
}

// Forgets the segments collected, and puts both ends into the tile.
void startIn(Line& line, const Tile& tile) {
  line.numSegments = 0;
  for (const uint32_t end : {0, 1}) setEndTile(line, end, tile);
}

// Each segment fills two places, so 256 segments fill the 512 points. Later ones are dropped: they
// no longer influence the fit, though the ends of the line can still advance.
void collect(Line& line, const orxHoughLine& segment) {
  const int i = 2 * line.numSegments;
  if (i >= kMaxFitPoints) return;
  line.xs[i] = segment.x0;
  line.ys[i] = segment.y0;
  line.xs[i + 1] = segment.x1;
  line.ys[i + 1] = segment.y1;
  ++line.numSegments;
}

// Replaces the line by the fit through the segments collected, clipped to a box.
void refit(Line& line, Point origin, Point size, float expectedTheta) {
  Point start, end;
  // The points are in image coordinates, and so is the box. `dist` is not renewed here and remains
  // that of a peak.
  getLineCoordsByLinearRegression(line.ys, line.xs, &origin, &size, 2 * line.numSegments, &start, &end, expectedTheta);
  line.segment = {start.x, start.y, end.x, end.y};
  line.theta = normalAngle(line.segment);
}

uint16_t edgeTypeOf(Point point, const Tile& tile) {
  uint32_t type;
  classifyEdgeType(&point, &type, &tile.size);
  return type;
}

// At least the first entry is examined: an extension that marked no peak could go on for ever.
void markMerged(const Grid& grid, std::span<Peak> peaks, const uint16_t* list) {
  // A search fills the list from the front, so after a successful one the first entry names a
  // peak. Matches beyond peaksPerTile stay unmerged and can start a line of their own later.
  for (const uint16_t index : std::span(list, std::clamp<int>(grid.peaksPerTile, 1, kPeaksPerTile))) {
    if (index != kNoPeak) peaks[index].merged = 1;
  }
}

// A line's normal may point either way, so an angle just above 0 and one just below pi describe
// almost the same direction. The second comparison catches that wrap.
bool hasSimilarAngle(const Line& line, const Peak& peak) {
  const float difference = std::abs(line.theta - angleOf(peak));
  return difference < kAngleTolerance || difference > std::numbers::pi - kAngleTolerance;
}

// Compares the distances as seen from the line's corner of the tile.
bool hasSimilarDistance(const Line& line, const Peak& peak, const Tile& tile) {
  const float theta = angleOf(peak);
  float dist = peak.dist_idx;
  if (fromUpperLeft(theta) != fromUpperLeft(line.theta)) {
    const auto convert =
        fromUpperLeft(theta) ? convertDistFromUpLeftToUpRightCorner : convertDistFromUpRightToUpLeftCorner;
    // The distance goes in by value, so the result may overwrite the same variable.
    convert(&dist, &tile.size, theta, dist);
  }
  return std::abs(line.dist - dist) < kDistanceTolerance;
}

// Compares the peak's distance with that of the line through `point`, as seen from the peak's corner of the tile.
bool passesNear(const Line& line, const Peak& peak, const Tile& tile, Point point) {
  // `point` is in tile coordinates. The line's own `dist` is of no use here, since it refers to a
  // corner of another tile; the distance is worked out anew from the angle and the point.
  const double cos = std::cos(double{line.theta}), sin = std::sin(double{line.theta});
  const float width = tile.size.width;
  const bool left = fromUpperLeft(line.theta);
  double dist = sin * point.y + cos * (left ? point.x : point.x - width);
  if (fromUpperLeft(angleOf(peak)) != left) {
    // Moves the distance to the other corner. The normals then point in nearly opposite ways,
    // hence the absolute value. For a tile 64 wide, a line with theta 0 through x = 60 has the
    // distance 60 from the left and 60 - 64 = -4 from the right; a peak just below pi records it
    // as about 4.
    dist = std::abs(left ? static_cast<float>(dist) - cos * width : cos * width + dist);
  }
  return std::abs(dist - peak.dist_idx) < kDistanceTolerance;
}

// The neighbour of the tile that holds an end, if the line can go on there.
bool findNeighbour(const Grid& grid, const Line& line, uint32_t end, uint32_t direction, Tile& neighbour) {
  // The directions may come from a caller's pattern, so they are checked before they index the
  // table.
  if (direction >= kEdgeTypes) return false;
  const auto [dx, dy] = kNeighbours[direction];
  // Lines measured from the upper left corner rise to the right, so only one of the two diagonals suits them.
  if (dx * dy == (fromUpperLeft(line.theta) ? 1 : -1)) return false;
  const int tx = line.tileX[end] + dx, ty = line.tileY[end] + dy;
  if (tx < 0 || tx >= grid.tilesX || ty < 0 || ty >= grid.tilesY) return false;
  neighbour = tileAt(grid, tx, ty);
  return true;
}

// Moves an end of the line to the farther end of the segment that continues it.
void advanceEnd(Line& line, uint32_t end, const Line& matched, const Tile& tile) {
  // The old end is read before it is replaced, because it decides which end of the matched segment
  // lies farther on.
  const Point from = endOf(line, end);
  const auto [x0, y0, x1, y1] = matched.segment;
  const uint32_t farther = calcDistBtwPoints(&from, x0, y0) < calcDistBtwPoints(&from, x1, y1) ? 1 : 0;
  setEnd(line, end, endOf(matched, farther));
  setEndTile(line, end, tile);
  // The next extension picks its directions from this edge type, so it must belong to the same end
  // of the segment as the new point.
  line.edgeType[end] = matched.edgeType[farther];
  line.votes += matched.votes;
  // The angle now follows the whole line from end to end, and the next tile is compared with this
  // one.
  line.theta = normalAngle(line.segment);
  collect(line, matched.segment);
}

// The steps behind searchSimilarLinesInTile, tryExtendWithPattern and extendGlobalLine, which the merge calls with
// tiles of its grid and ends 0 and 1 only.
int32_t searchTile(const Grid& grid, const Tile& tile, const Line& line, Line& matched, uint16_t* list,
                   const Peak* peaks, const uint16_t* counts, const Point* endPoint, bool extending) {
  std::fill_n(list, kPeaksPerTile, kNoPeak);
  // This must come before the loop: computeGlobLineCoords takes the tile's origin from the tile
  // indices in `matched`, and numSegments is the next free place in the list.
  startIn(matched, tile);
  const Point origin = originOf(grid, tile.tx, tile.ty);
  const std::span candidates = peaksOf(grid, tile, peaks, counts);

  float votes = 0;
  for (const Peak& peak : candidates) {
    if (peak.merged || !hasSimilarAngle(line, peak)) continue;
    // `endPoint` is read only when extending, so the first search of a line can pass a null
    // pointer.
    if (!(extending ? passesNear(line, peak, tile, *endPoint - origin) : hasSimilarDistance(line, peak, tile)))
      continue;
    // The index counts within this tile's peaks, so markMerged needs the span of the same tile.
    list[matched.numSegments] = &peak - candidates.data();
    takePeak(matched, peak);
    computeGlobLineCoords(&grid, &tile, &matched);
    collect(matched, matched.segment);
    votes += peak.votes;
  }
  if (matched.numSegments == 0) return 0;

  // Up to three similar peaks become one segment, fitted to the ends of all their segments.
  refit(matched, origin, extentOf(tile), line.theta);
  // The mean keeps a tile with several similar peaks from weighing more: peaks of 40 and 50 votes
  // count as 45.
  matched.votes = votes / matched.numSegments;
  // The fit has replaced the ends that computeGlobLineCoords classified, so their places on the
  // border are determined again.
  for (const uint32_t end : {0, 1}) matched.edgeType[end] = edgeTypeOf(endOf(matched, end) - origin, tile);
  return 1;
}

int32_t extendWith(const Grid& grid, Tile& tile, Line& line, Line& matched, uint32_t end, Peak* peaks,
                   const uint16_t* counts, const uint32_t* pattern) {
  const Point point = endOf(line, end);
  for (const uint32_t direction : std::span(pattern, std::size(kPatterns[0]))) {
    uint16_t list[kPeaksPerTile];
    // The order of the tests is needed: the first sets `tile` for the search, and the search sets
    // `matched` for the distance. Each peak was compared by itself, so the fitted segment is
    // checked against the end once more. A neighbour that fails leaves its peaks unmarked.
    if (findNeighbour(grid, line, end, direction, tile) &&
        searchTile(grid, tile, line, matched, list, peaks, counts, &point, true) &&
        calcDistOfPointFromLine(&point, &matched.segment) < kDistanceTolerance) {
      advanceEnd(line, end, matched, tile);
      markMerged(grid, peaksOf(grid, tile, peaks, counts), list);
      return 1;
    }
  }
  return 0;
}

int32_t extend(const Grid& grid, Tile& tile, Line& line, Line& matched, uint32_t end, Peak* peaks,
               const uint16_t* counts) {
  const uint16_t type = line.edgeType[end];
  // An edge type outside the table ends the extension instead of indexing past kPatterns.
  return type < kEdgeTypes && extendWith(grid, tile, line, matched, end, peaks, counts, kPatterns[type]);
}

// `matched` is working memory.
void buildLine(const Grid& grid, Tile tile, uint16_t peakIndex, Line& line, Line& matched, Peak* peaks,
               const uint16_t* counts) {
  // The starting peak serves as the pattern for the first search, which finds it again together
  // with the similar peaks of its tile.
  takePeak(line, peaks[indexOf(grid, tile) * kPeaksPerTile + peakIndex]);
  startIn(line, tile);
  // If the search below finds nothing, the caller gets this zero segment.
  line.segment = {};
  uint16_t list[kPeaksPerTile];
  // A peak resembles itself, so this fails only for one that is merged already.
  if (!searchTile(grid, tile, line, matched, list, peaks, counts, nullptr, false)) return;

  line.segment = matched.segment;
  line.theta = matched.theta;
  line.votes = matched.votes;
  line.dist = matched.dist;
  std::ranges::copy(matched.edgeType, line.edgeType);
  collect(line, matched.segment);
  markMerged(grid, peaksOf(grid, tile, peaks, counts), list);

  // Each successful step marks at least one peak, and marked peaks are no longer candidates, so
  // the loop ends. End 1 starts with the angle that the extension of end 0 has left.
  for (const uint32_t end : {0, 1}) {
    while (extend(grid, tile, line, matched, end, peaks, counts)) continue;
  }

  const auto [left, right] = std::minmax(line.tileX[0], line.tileX[1]);
  const auto [top, bottom] = std::minmax(line.tileY[0], line.tileY[1]);
  // The box spans the tiles of both ends, whichever way the line runs: ends in tiles (2, 0) and
  // (0, 1) give columns 0 to 2 and rows 0 to 1. The last tile may be cut, so the box stops at the
  // image border.
  const Point origin = originOf(grid, left, top);
  refit(line, origin, originOf(grid, right, bottom) + extentOf(tileAt(grid, right, bottom)) - origin, line.theta);
}

}  // namespace

bool fitsTileGrid(uint32_t width, uint32_t height) {
  // The grid holds the image size in int16_t, so 32767 passes and 32768 is refused.
  ORX_CHECK(width <= INT16_MAX && height <= INT16_MAX, false);
  return true;
}

void computeGlobLineCoords(const Grid* grid, const Tile* tile, Line* matched) {
  Point points[2];
  const auto cross =
      fromUpperLeft(matched->theta) ? getLineCoordsInTileFromUpperLeft : getLineCoordsInTileFromUpperRight;
  cross(&tile->size, &points[0], &points[1], matched->theta, matched->dist);

  const uint16_t types[2] = {edgeTypeOf(points[0], *tile), edgeTypeOf(points[1], *tile)};
  for (const uint32_t i : {0, 1}) {
    // If the edge types are kLeft (7) and kTop (1), the points change places: point 1 becomes end
    // 0 and point 0 becomes end 1.
    const uint32_t end = types[1] < types[0] ? 1 - i : i;
    setEnd(*matched, end, points[i] + originOf(*grid, matched->tileX[i], matched->tileY[i]));
    matched->edgeType[end] = types[i];
  }
}

int32_t searchSimilarLinesInTile(const Grid* grid, const Tile* tile, const Line* line, Line* matched, uint16_t* list,
                                 const Peak* peaks, const uint16_t* counts, const Point* endPoint, uint8_t extending) {
  ORX_CHECK_AS(kTileInside, inGrid(*grid, *tile), 0);
  return searchTile(*grid, *tile, *line, *matched, list, peaks, counts, endPoint, extending);
}

int32_t tryExtendWithPattern(const Grid* grid, Tile* tile, Line* line, Line* matched, uint32_t end, Peak* peaks,
                             const uint16_t* counts, const uint32_t* pattern) {
  // `end` indexes arrays of two, so it is checked before anything is read.
  ORX_CHECK_AS(kEndInside, end <= 1, 0);
  return extendWith(*grid, *tile, *line, *matched, end, peaks, counts, pattern);
}

int32_t extendGlobalLine(const Grid* grid, Tile* tile, Line* line, Line* matched, uint32_t end, Peak* peaks,
                         const uint16_t* counts) {
  ORX_CHECK_AS(kEndInside, end <= 1, 0);
  return extend(*grid, *tile, *line, *matched, end, peaks, counts);
}

void buildLineFromSegments(const Grid* grid, const Tile* tile, uint16_t peakIndex, Line* line, Peak* peaks,
                           const uint16_t* counts) {
  ORX_CHECK_AS(kTileInside, inGrid(*grid, *tile));
  ORX_CHECK_AS("peakIndex < counts[tile] && peakIndex < 3",
               indexInside(peakIndex, peaksOf(*grid, *tile, peaks, counts).size()));
  const Scratch<Line> matched(1);
  ORX_CHECK_AS("strMatchedLineParams", matched);
  buildLine(*grid, *tile, peakIndex, *line, matched[0], peaks, counts);
}

void mergeLineSegments(int16_t tilesX, int16_t tilesY, uint16_t tileWidth, uint16_t tileHeight, uint16_t numAngles,
                       uint16_t imageWidth, uint16_t imageHeight, uint16_t peaksPerTile, Peak* peaks,
                       const uint16_t* counts, orxHoughLine* lines, uint32_t* pNumLines, uint32_t maxLines) {
  if (!fitsTileGrid(imageWidth, imageHeight)) return;
  // One pair of records serves all lines; each holds 1024 floats of fit points, and buildLine sets
  // them up afresh for every start.
  const Scratch<Line> line(1), matched(1);
  ORX_CHECK_AS("strMergeLineParams", line);
  ORX_CHECK_AS("strMatchedLineParams", matched);

  const Grid grid{tilesX,
                  tilesY,
                  int16_t(tileWidth),
                  int16_t(tileHeight),
                  int16_t(numAngles),
                  int16_t(imageWidth),
                  int16_t(imageHeight),
                  int16_t(peaksPerTile)};
  for (int ty = 0; ty < tilesY; ++ty) {
    for (int tx = 0; tx < tilesX; ++tx) {
      const Tile tile = tileAt(grid, tx, ty);
      const std::span starts = peaksOf(grid, tile, peaks, counts);
      for (uint16_t i = 0; i < starts.size(); ++i) {
        // Read anew for each peak, since building an earlier line may have taken this one.
        if (starts[i].merged) continue;
        buildLine(grid, tile, i, line[0], matched[0], peaks, counts);
        // Lines are appended after those already counted, so the caller sets *pNumLines
        // beforehand. Once the array is full, further lines are still built, and their peaks
        // marked, but not stored.
        if (*pNumLines < maxLines) lines[(*pNumLines)++] = line[0].segment;
      }
    }
  }
}

}  // namespace orx::hough
