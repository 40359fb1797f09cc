// Hough transforms: the voting and searching steps of the circle and line detectors.

// ---- Circles ----
//
// Edge pixels are packed with their unit gradient, each vote along the gradient on both sides into an accumulator
// per work-group, and the local maxima of the summed accumulators are listed in raster order, as the CPU lists them.
// The accumulator has a spare row and column around the image: the cell of pixel (x, y) is
// (y + 1) * accColumns + x + 1. Lists count every entry, and keep those that fit.

typedef struct {
  ushort rows, columns;
  ushort accRows, accColumns;
  ushort edgeRows, edgePitch;  // In bytes.
  ushort gradRows, gradPitch;  // In bytes.
  ushort groupSize;
  ushort minRadius, maxRadius;
  ushort units;  // Accumulators.
  uint threshold;
} HoughCircleParams;

#define HOUGH_WALK_FRACTION_BITS 10

static inline int houghBitLength(ulong n) { return 64 - (int)clz(n); }

// g * 1024 / sqrt(squared) as single precision gives it, with the root and the quotient each rounded to 24 bits
// (to even), and the result rounded half away from zero; g is a component of a gradient of that squared length. In
// integers, which a relaxed build cannot reorder.
static int houghCircleUnit(int g, uint squared) {
  // The root is M / 2^k, with M of 24 bits.
  const int k = 24 - houghBitLength(squareRootFloor(squared));
  const ulong n = (ulong)squared << (2 * k), r = squareRootFloor(n), m = r + (n > r * r + r);
  // The quotient is G / M, at most 1024.
  const ulong numerator = (ulong)abs(g) << (HOUGH_WALK_FRACTION_BITS + k);
  if (2 * numerator < m) return 0;
  const int t = 24 - houghBitLength(numerator / m);
  const ulong scaled = numerator << t;
  ulong q = scaled / m;
  const ulong rest = scaled - q * m;
  if (2 * rest > m || (2 * rest == m && (q & 1))) ++q;
  const int rounded = (int)((q + ((ulong)1 << (t - 1))) >> t);
  return g < 0 ? -rounded : rounded;
}

static void houghCirclePackRow(global const uchar* edges, global const short* dx, global const short* dy,
                               global short* coords, global int* sx, global int* sy, global uint* counter,
                               global const HoughCircleParams* p, int y, int first, int step) {
  const uint capacity = (uint)p->columns * p->rows / 2;
  global const uchar* edgeRow = edges + (size_t)y * p->edgePitch;
  const size_t gradRow = (size_t)y * (p->gradPitch / 2);
  for (int x = first; x < p->columns; x += step) {
    if (!edgeRow[x]) continue;
    const int gx = dx[gradRow + x], gy = dy[gradRow + x];
    if (gx == 0 && gy == 0) continue;
    const uint n = atomic_inc(counter);
    if (n >= capacity) continue;
    const uint squared = gx * gx + gy * gy;
    coords[2 * n] = x;
    coords[2 * n + 1] = y;
    sx[n] = houghCircleUnit(gx, squared);
    sy[n] = houghCircleUnit(gy, squared);
  }
}

// A row per work-item row; the work-items of a row share its columns.
kernel void HoughCirclePack(global const uchar* ucEdges, global const short* sDx, global const short* sDy,
                            global short* sPackedCoords, global int* iPackedSX, global int* iPackedSY,
                            global uint* uiPackedCounter, global const HoughCircleParams* pHoughCircleParams) {
  houghCirclePackRow(ucEdges, sDx, sDy, sPackedCoords, iPackedSX, iPackedSY, uiPackedCounter, pHoughCircleParams,
                     get_global_id(1), get_global_id(0), get_global_size(0));
}

// The rows below those of the other kernel, which are as many as this one's range has.
kernel void HoughCirclePackBottomLines(global const uchar* ucEdges, global const short* sDx, global const short* sDy,
                                       global short* sPackedCoords, global int* iPackedSX, global int* iPackedSY,
                                       global uint* uiPackedCounter,
                                       global const HoughCircleParams* pHoughCircleParams) {
  const int y = pHoughCircleParams->rows - (int)get_global_size(1) + (int)get_global_id(1);
  houghCirclePackRow(ucEdges, sDx, sDy, sPackedCoords, iPackedSX, iPackedSY, uiPackedCounter, pHoughCircleParams, y,
                     get_global_id(0), get_global_size(0));
}

// Each work-group clears its own accumulator, then its work-items share the packed pixels.
kernel void HoughCircleAccumulate(global uint* uiAccum, global const short* sPackedCoords,
                                  global const int* fPackedSX, global const int* fPackedSY,
                                  global const uint* uiPackedCounter,
                                  global const HoughCircleParams* pHoughCircleParams) {
  global const HoughCircleParams* p = pHoughCircleParams;
  const uint cells = (uint)p->accRows * p->accColumns;
  const size_t group = get_group_id(1) * get_num_groups(0) + get_group_id(0);
  global uint* acc = uiAccum + group * cells;
  const uint member = get_local_id(1) * get_local_size(0) + get_local_id(0);
  const uint members = get_local_size(0) * get_local_size(1);
  for (uint i = member; i < cells; i += members) acc[i] = 0;
  barrier(CLK_GLOBAL_MEM_FENCE);

  const uint count = min(*uiPackedCounter, (uint)p->columns * p->rows / 2);
  const uint items = get_global_size(0) * get_global_size(1);
  for (uint n = get_global_id(1) * get_global_size(0) + get_global_id(0); n < count; n += items) {
    const long x = (long)sPackedCoords[2 * n] << HOUGH_WALK_FRACTION_BITS;
    const long y = (long)sPackedCoords[2 * n + 1] << HOUGH_WALK_FRACTION_BITS;
    for (int sense = 1; sense >= -1; sense -= 2) {
      const long stepX = sense * fPackedSX[n], stepY = sense * fPackedSY[n];
      for (long radius = p->minRadius; radius <= p->maxRadius; ++radius) {
        const long cellX = (x + radius * stepX) >> HOUGH_WALK_FRACTION_BITS;
        const long cellY = (y + radius * stepY) >> HOUGH_WALK_FRACTION_BITS;
        if (cellX < 0 || cellY < 0 || cellX >= p->columns || cellY >= p->rows) break;
        atomic_inc(acc + (cellY + 1) * p->accColumns + cellX + 1);
      }
    }
  }
}

static inline uint houghCircleVotes(global const uint* accum, global const HoughCircleParams* p, int x, int y) {
  const uint cells = (uint)p->accRows * p->accColumns;
  global const uint* cell = accum + (y + 1) * p->accColumns + x + 1;
  uint votes = 0;
  for (int unit = 0; unit < p->units; ++unit) votes += cell[(size_t)unit * cells];
  return votes;
}

// A strict maximum among its four neighbours, with more votes than the threshold as the CPU compares them.
static inline bool houghCircleIsCentre(global const uint* accum, global const HoughCircleParams* p, int x, int y,
                                       uint* votes) {
  *votes = houghCircleVotes(accum, p, x, y);
  return (int)*votes > (int)p->threshold && *votes > houghCircleVotes(accum, p, x - 1, y) &&
         *votes > houghCircleVotes(accum, p, x + 1, y) && *votes > houghCircleVotes(accum, p, x, y - 1) &&
         *votes > houghCircleVotes(accum, p, x, y + 1);
}

#define HOUGH_SEARCH_LANES 256

// The first work-group searches, a row a work-item, and writes the rows' maxima one after the other.
kernel void HoughCircleLocalMaxSearch(global const uint* uiAccum, global uint* uiMaxCoords,
                                      global uint* uiMaxCoordsAccum, global uint* uiNumLocMaxCoords,
                                      global const HoughCircleParams* pHoughCircleParams) {
  if (get_group_id(0) != 0 || get_group_id(1) != 0) return;
  global const HoughCircleParams* p = pHoughCircleParams;
  local uint found[HOUGH_SEARCH_LANES];
  const int lane = get_local_id(1) * get_local_size(0) + get_local_id(0);
  const int lanes = min((int)(get_local_size(0) * get_local_size(1)), HOUGH_SEARCH_LANES);
  const uint capacity = (uint)p->columns * p->rows / 4;
  uint listed = 0;
  for (int top = 1; top < p->rows - 1; top += lanes) {
    const int y = top + lane;
    const bool searches = lane < lanes && y < p->rows - 1;
    uint count = 0, votes;
    for (int x = 1; searches && x < p->columns - 1; ++x) count += houghCircleIsCentre(uiAccum, p, x, y, &votes);
    if (lane < lanes) found[lane] = count;
    barrier(CLK_LOCAL_MEM_FENCE);
    uint next = listed;
    for (int i = 0; i < lanes; ++i) {
      if (i == lane) next = listed;
      listed += found[i];
    }
    for (int x = 1; count && x < p->columns - 1; ++x) {
      if (!houghCircleIsCentre(uiAccum, p, x, y, &votes)) continue;
      if (next < capacity) {
        uiMaxCoords[next] = (y + 1) * p->accColumns + x + 1;
        uiMaxCoordsAccum[next] = votes;
      }
      ++next;
    }
    barrier(CLK_LOCAL_MEM_FENCE);
  }
  if (lane == 0) *uiNumLocMaxCoords = listed;
}

// ---- Lines ----
//
// Each work-group takes tiles from a shared counter, votes for each tile's pixels in its own accumulator and lists
// the tile's three strongest peaks, as the CPU does. The accumulator has a row per angle and a column per distance
// inside a ring of zero cells, and a further row of zeros between the two halves of the angles: the distances of
// the first half count from the tile's upper left corner, those of the second from its upper right one.

typedef struct {
  ushort width, height, stride;
  ushort angles, distances;
  ushort accColumns, accRows;
  ushort tileWidth, tileHeight;
  ushort tilesX, tilesY;
  ushort threshold;
  ushort maxPeaks;
} HoughParamsTiled;

typedef struct {
  ushort angle, distance, votes, merged, rank;
} LineParams;

static inline int houghLineCell(global const HoughParamsTiled* p, int angle, int distance) {
  return (angle + (angle < p->angles / 2 ? 1 : 2)) * p->accColumns + distance + 1;
}

// The three strongest strict maxima above the threshold; on a plateau the first cell in raster order wins. Keys
// are votes << 16 | cell.
static void houghLinePeaks(global const ushort* acc, global const HoughParamsTiled* p, global LineParams* peaks,
                           global ushort* count) {
  const int down = p->accColumns;
  uint strongest[3] = {0, 0, 0};
  for (int angle = 0; angle < p->angles; ++angle) {
    const int first = houghLineCell(p, angle, 0);
    for (int cell = first; cell < first + p->distances; ++cell) {
      const ushort votes = acc[cell];
      if (votes > p->threshold && votes > acc[cell - down] && votes > acc[cell - 1] && votes >= acc[cell + down] &&
          votes >= acc[cell + 1]) {
        uint key = (uint)votes << 16 | cell;
        for (int i = 0; i < 3; ++i) {
          if (key > strongest[i]) {
            const uint weaker = strongest[i];
            strongest[i] = key;
            key = weaker;
          }
        }
      }
    }
  }
  ushort rank = 0;
  for (; rank < min((int)p->maxPeaks, 3) && strongest[rank] != 0; ++rank) {
    const int cell = strongest[rank] & 0xffff, row = cell / p->accColumns;
    const LineParams peak = {row - (row <= p->angles / 2 ? 1 : 2), cell % p->accColumns - 1, strongest[rank] >> 16, 0,
                             rank};
    peaks[rank] = peak;
  }
  *count = rank;
}

// The work-items share the angles, so that no two of them count into one cell.
static void houghLineSearch(global ushort* usAccum, global const uint* uiImage, global uint* uiTileID,
                            global const float* fTabCos, global const float* fTabSin, global LineParams* pDetectedLines,
                            global ushort* usNumDetectedLines, global const HoughParamsTiled* p,
                            local uint* shared) {
  const int member = get_local_id(1) * get_local_size(0) + get_local_id(0);
  const int members = get_local_size(0) * get_local_size(1);
  const int cells = p->accRows * p->accColumns;
  global ushort* acc = usAccum + (size_t)(get_group_id(1) * get_num_groups(0) + get_group_id(0)) * cells;
  global const uchar* image = (global const uchar*)uiImage;
  const uint tiles = (uint)p->tilesX * p->tilesY;
  for (;;) {
    if (member == 0) *shared = atomic_inc(uiTileID);
    barrier(CLK_LOCAL_MEM_FENCE);
    const uint tile = *shared;
    barrier(CLK_LOCAL_MEM_FENCE);
    if (tile >= tiles) return;

    for (int i = member; i < cells; i += members) acc[i] = 0;
    barrier(CLK_GLOBAL_MEM_FENCE);
    const int left = tile % p->tilesX * p->tileWidth, top = tile / p->tilesX * p->tileHeight;
    const int width = min((int)p->tileWidth, p->width - left), height = min((int)p->tileHeight, p->height - top);
    for (int y = 0; y < height; ++y) {
      global const uchar* row = image + (size_t)(top + y) * p->stride + left;
      for (int x = 0; x < width; ++x) {
        if (!row[x]) continue;
        for (int angle = member; angle < p->angles; angle += members) {
          // Two products and a sum, each rounded, as on the CPU; a relaxed build would fuse them.
          volatile float along = fTabCos[angle] * (float)(angle < p->angles / 2 ? x : x - width);
          volatile float across = fTabSin[angle] * (float)y;
          volatile float distance = along + across;
          ++acc[houghLineCell(p, angle, convert_int(round(distance)))];
        }
      }
    }
    barrier(CLK_GLOBAL_MEM_FENCE);
    if (member == 0) houghLinePeaks(acc, p, pDetectedLines + 3 * tile, usNumDetectedLines + tile);
    barrier(CLK_GLOBAL_MEM_FENCE);
  }
}

kernel void HoughCombAccumSearchWG16(global ushort* usAccum, global const uint* uiImage, global uint* uiTileID,
                                     global const float* fTabCos, global const float* fTabSin,
                                     global LineParams* pDetectedLines, global ushort* usNumDetectedLines,
                                     global const HoughParamsTiled* pHoughParams) {
  local uint tile;
  houghLineSearch(usAccum, uiImage, uiTileID, fTabCos, fTabSin, pDetectedLines, usNumDetectedLines, pHoughParams,
                  &tile);
}

kernel void HoughCombAccumSearchWG32(global ushort* usAccum, global const uint* uiImage, global uint* uiTileID,
                                     global const float* fTabCos, global const float* fTabSin,
                                     global LineParams* pDetectedLines, global ushort* usNumDetectedLines,
                                     global const HoughParamsTiled* pHoughParams) {
  local uint tile;
  houghLineSearch(usAccum, uiImage, uiTileID, fTabCos, fTabSin, pDetectedLines, usNumDetectedLines, pHoughParams,
                  &tile);
}
