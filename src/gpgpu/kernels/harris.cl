// Harris corners in four passes over maps whose rows are `width` elements: the image's stride. Each pass writes
// every element of its map, so that the next reads no stale data; only what lies inside the image is exact.

// The products of the gradients at (x, y), zero within one pixel of the image's edge. `imageWidth` keeps the reads
// inside the image, whose last row may end before the stride does. Products reach 2^14, so shorts hold them.
kernel void harrisC_ixy(global const uchar* src, global short* xx, global short* yy, global short* xy, short width,
                        short height, short imageWidth) {
  const int pitch = width;
  FOR_EACH(y, height, 1) FOR_EACH(group, (pitch + 7) / 8, 0) {
    for (int x = 8 * group; x < min(8 * group + 8, pitch); ++x) {
      const size_t i = (size_t)y * pitch + x;
      int gx = 0, gy = 0;
      if (isInterior(x, y, imageWidth, height, 1)) {
        gx = (src[i + 1] - src[i - 1]) >> 1;
        gy = (src[i + pitch] - src[i - pitch]) >> 1;
      }
      xx[i] = gx * gx;
      yy[i] = gy * gy;
      xy[i] = gx * gy;
    }
  }
}

static inline int binomialRow(global const short* row, int x) {
  return row[x - 2] + 4 * row[x - 1] + 6 * row[x] + 4 * row[x + 1] + row[x + 2];
}

// The horizontal half of the 5x5 binomial window, zero within two columns of the map's edge.
kernel void harrisC_gs1(global const short* dxx, global const short* dyy, global const short* dxy, global int* gxx,
                        global int* gyy, global int* gxy, short width, short height) {
  const int pitch = width;
  FOR_EACH(y, height, 1) FOR_EACH(group, (pitch + 3) / 4, 0) {
    for (int x = 4 * group; x < min(4 * group + 4, pitch); ++x) {
      const size_t i = (size_t)y * pitch + x, start = (size_t)y * pitch;
      const bool inside = x >= 2 && x < pitch - 2;
      gxx[i] = inside ? binomialRow(dxx + start, x) : 0;
      gyy[i] = inside ? binomialRow(dyy + start, x) : 0;
      gxy[i] = inside ? binomialRow(dxy + start, x) : 0;
    }
  }
}

static inline int binomialColumn(global const int* map, size_t i, int pitch) {
  return map[i - 2 * pitch] + 4 * map[i - pitch] + 6 * map[i] + 4 * map[i + pitch] + map[i + 2 * pitch];
}

// The vertical half of the window, which makes the means of the products (at most 2^14 each), and the response
// from them: a·b - c² - ((a + b)² >> 4), exact in 32 bits. A work-item takes four columns down the whole map.
kernel void harrisC_gs2(global const int* gxx, global const int* gyy, global const int* gxy, global int* corner,
                        short width, short height) {
  const int pitch = width;
  FOR_EACH(group, (pitch + 3) / 4, 0) {
    for (int y = 0; y < height; ++y) {
      for (int x = 4 * group; x < min(4 * group + 4, pitch); ++x) {
        const size_t i = (size_t)y * pitch + x;
        int response = 0;
        if (y >= 2 && y < height - 2) {
          const int a = binomialColumn(gxx, i, pitch) >> 8, b = binomialColumn(gyy, i, pitch) >> 8;
          const int c = binomialColumn(gxy, i, pitch) >> 8;
          response = a * b - c * c - ((a + b) * (a + b) >> 4);
        }
        corner[i] = response;
      }
    }
  }
}

// 1 where the response exceeds the threshold and each of the 24 others of its 5x5 neighbourhood. The threshold is
// an integer in a float; the comparison is exact.
kernel void harrisCResp(global const int* d_corner, global uchar* res, short width, short height, float threshold) {
  const int pitch = width;
  const long least = convert_long_rtz(threshold);
  FOR_EACH_PIXEL(x, y, pitch, height) {
    const size_t i = (size_t)y * pitch + x;
    const int centre = d_corner[i];
    bool isCorner = isInterior(x, y, pitch, height, 2) && centre > least;
    for (int dy = -2; dy <= 2 && isCorner; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        if ((dx != 0 || dy != 0) && d_corner[i + dy * pitch + dx] >= centre) isCorner = false;
      }
    }
    res[i] = isCorner;
  }
}
