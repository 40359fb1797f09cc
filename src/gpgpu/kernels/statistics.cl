// Reductions whose partial results the host finishes: sums over a rectangle, histograms of its tiles, and the bounding
// boxes of points. The rectangle's rows are `srcWidth` bytes apart.

static inline global const uchar* rectangleRow(global const uchar* image, uint srcWidth, int2 at, uint row) {
  return image + (size_t)(at.y + row) * srcWidth + at.x;
}

// The host sees to it that no sum exceeds 32 bits.
static inline void addPixels(global const uchar* pixels, size_t count, size_t step, uint* sum, uint* squares) {
  for (size_t i = 0; i < count; ++i) {
    const uint pixel = pixels[i * step];
    *sum += pixel;
    *squares += pixel * pixel;
  }
}

// Work-item i sums the columns 2i and 2i + 1.
kernel void intensityStatsCols(global const uchar* sImage, global uint* mean, global uint* variance, uint srcWidth,
                               int2 rectPos, uint2 rectSize) {
  FOR_EACH(i, (rectSize.x + 1) / 2, 0) {
    uint sum = 0, squares = 0;
    for (uint row = 0; row < rectSize.y; ++row) {
      addPixels(rectangleRow(sImage, srcWidth, rectPos, row) + 2 * i, min(rectSize.x - 2 * i, 2u), 1, &sum, &squares);
    }
    mean[i] = sum;
    variance[i] = squares;
  }
}

// Work-item r sums the row r.
kernel void intensityStatsRows(global const uchar* sImage, global uint* mean, global uint* variance, uint srcWidth,
                               int2 rectPos, uint2 rectSize) {
  FOR_EACH(row, rectSize.y, 0) {
    uint sum = 0, squares = 0;
    addPixels(rectangleRow(sImage, srcWidth, rectPos, row), rectSize.x, 1, &sum, &squares);
    mean[row] = sum;
    variance[row] = squares;
  }
}

// A tile is 32 columns by 240 rows, so that its 7680 pixels can be counted in 16 bits. A work-group of 32 counts a
// tile, a column each, into counts of its own, and writes them at 256 times the tile's index.
#define TILE_WIDTH 32
#define TILE_HEIGHT 240

kernel void HistPartialStep1(global const uchar* srcPtr, global ushort* interMediate, int startOffset,
                             int imageWidth, int2 rectSz, int wknumRect) {
  local uint counts[256];
  const int tiles = wknumRect * ((rectSz.y + TILE_HEIGHT - 1) / TILE_HEIGHT), lane = get_local_id(0);
  for (int tile = get_group_id(0); tile < tiles; tile += get_num_groups(0)) {
    for (int bin = lane; bin < 256; bin += get_local_size(0)) counts[bin] = 0;
    barrier(CLK_LOCAL_MEM_FENCE);

    const int left = tile % wknumRect * TILE_WIDTH, top = tile / wknumRect * TILE_HEIGHT;
    const int bottom = min(top + TILE_HEIGHT, rectSz.y);
    for (int x = left + lane; x < min(left + TILE_WIDTH, rectSz.x); x += get_local_size(0)) {
      global const uchar* column = srcPtr + startOffset + x;
      for (int y = top; y < bottom; ++y) atomic_inc(&counts[column[(size_t)y * imageWidth]]);
    }
    barrier(CLK_LOCAL_MEM_FENCE);

    for (int bin = lane; bin < 256; bin += get_local_size(0)) interMediate[256 * (size_t)tile + bin] = counts[bin];
    barrier(CLK_LOCAL_MEM_FENCE);
  }
}

// A work-item adds up one bin over all tiles.
kernel void HistPartialStep2(global const ushort* interMediate, uint wgno, global uint* resBuf) {
  FOR_EACH(bin, 256, 0) {
    uint count = 0;
    for (size_t tile = 0; tile < wgno; ++tile) count += interMediate[256 * tile + bin];
    resBuf[bin] = count;
  }
}

// Work-item i takes the points i, i + 256, i + 512 and so on, and writes their least x, least y, greatest x and
// greatest y as box i. A work-item without points writes nothing.
kernel void boundingRect(global const uint* xy, global uint4* box, uint numPoints) {
  FOR_EACH(i, min(numPoints, 256u), 0) {
    uint4 bounds = (uint4)(UINT_MAX, UINT_MAX, 0, 0);
    for (size_t point = i; point < numPoints; point += 256) {
      const uint2 at = vload2(point, xy);
      bounds = (uint4)(min(bounds.xy, at), max(bounds.zw, at));
    }
    box[i] = bounds;
  }
}
