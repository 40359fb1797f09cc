// The second stage of the line detector: the peaks of neighbouring tiles are joined into segments of the image.
//
// `peaks` has kPeaksPerTile records per tile and `counts` the number of valid ones, both tile row by tile row, for
// every tile of the grid. The exported steps log a tile outside the grid, a peak past its tile's count or an end
// other than 0 and 1, and then do nothing (or give 0).
#pragma once

#include <cstdint>

#include "cpu/hough/line_geometry.h"
#include "cpu/hough/line_peaks.h"

namespace orx::hough {

struct orxHoughTileGrid {
  int16_t tilesX, tilesY;
  int16_t tileWidth, tileHeight;
  int16_t numAngles;  // Not used: the angle step is always kAngleStep.
  int16_t imageWidth, imageHeight;
  int16_t peaksPerTile;  // How many entries of a list of matched peaks are examined.
};

struct orxHoughTile {
  TileSize size;  // Cut at the image border.
  uint16_t tx, ty;
};

// A line under construction, or the segment that continues it in one tile. Arrays of two are indexed by the end.
struct orxMergeLineParams {
  orxHoughLine segment;
  float theta;
  float votes;                                 // The mean of a tile's peaks; for a line, the sum over its tiles.
  float dist;                                  // That of the last peak used.
  float xs[kMaxFitPoints], ys[kMaxFitPoints];  // The ends of the segments collected.
  uint16_t tileX[2], tileY[2];
  uint16_t edgeType[2];
  uint16_t numSegments;
};

// The unused entries of a list of three matched peaks.
inline constexpr uint16_t kNoPeak = 65535;

// Whether an orxHoughTileGrid can describe the image; logs it when not.
bool fitsTileGrid(uint32_t width, uint32_t height);

// Starts a line at every peak that is not yet merged, and appends it to `lines` while *pNumLines < maxLines.
ORX_EXPORT void mergeLineSegments(int16_t tilesX, int16_t tilesY, uint16_t tileWidth, uint16_t tileHeight,
                                  uint16_t numAngles, uint16_t imageWidth, uint16_t imageHeight, uint16_t peaksPerTile,
                                  orxHoughLinePeak* peaks, const uint16_t* counts, orxHoughLine* lines,
                                  uint32_t* pNumLines, uint32_t maxLines);

// Builds the line that starts at one peak of `tile`, and marks the peaks that it takes.
ORX_EXPORT void buildLineFromSegments(const orxHoughTileGrid* grid, const orxHoughTile* tile, uint16_t peakIndex,
                                      orxMergeLineParams* line, orxHoughLinePeak* peaks, const uint16_t* counts);

// Lists the tile's unmerged peaks that resemble `line`, and fits the segment `matched` to them; 0 when there are none.
// With `extending` their lines must pass near `endPoint`, otherwise have about the distance of `line`.
ORX_EXPORT int32_t searchSimilarLinesInTile(const orxHoughTileGrid* grid, const orxHoughTile* tile,
                                            const orxMergeLineParams* line, orxMergeLineParams* matched, uint16_t* list,
                                            const orxHoughLinePeak* peaks, const uint16_t* counts,
                                            const Point* endPoint, uint8_t extending);

// Carries end 0 or 1 of `line` into the first of three neighbouring tiles that continues it; 0 when none does.
// `pattern` has the directions, and `tile` is left as the last neighbour examined.
ORX_EXPORT int32_t tryExtendWithPattern(const orxHoughTileGrid* grid, orxHoughTile* tile, orxMergeLineParams* line,
                                        orxMergeLineParams* matched, uint32_t end, orxHoughLinePeak* peaks,
                                        const uint16_t* counts, const uint32_t* pattern);

// The same, with the directions that suit the place where that end leaves its tile.
ORX_EXPORT int32_t extendGlobalLine(const orxHoughTileGrid* grid, orxHoughTile* tile, orxMergeLineParams* line,
                                    orxMergeLineParams* matched, uint32_t end, orxHoughLinePeak* peaks,
                                    const uint16_t* counts);

// Sets the segment and the edge types of `matched` from its angle and distance. End 0 gets the smaller edge type.
ORX_EXPORT void computeGlobLineCoords(const orxHoughTileGrid* grid, const orxHoughTile* tile,
                                      orxMergeLineParams* matched);

}  // namespace orx::hough
