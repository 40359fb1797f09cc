// The 3x3 Canny detector, in two chains of kernels with the same result as the CPU's.
//
// The image is smoothed by the 3x3 Gaussian (1-2-1 by 1-2-1, sum shifted right by 4), differenced backwards, and
// judged inside a frame of two pixels. The maps have one element per pixel, in rows of `width` elements:
// - the gradient map: |dx| << 8 | |dy|, from which the squared magnitude (up to 130050) is found exactly;
// - direction maps: the direction code 1 to 4 (0 where the image is flat), or whether the pixel is a maximum along
//   its gradient.
// Row maxima are kept as the gradient of the row's strongest pixel. The two working thresholds are squared
// magnitudes, which need 17 bits.
//
// Hysteresis walks in straight lines from each strong pixel, and a walk stops where an earlier one has been, so its
// result depends on the order of the seeds: one work-item walks, in raster order.

enum { kFlat, kHorizontal, kVertical, kFalling, kRising };

static inline size_t cannyAt(int x, int y, int width) { return (size_t)y * width + x; }

static inline int cannySmooth(global const uchar* src, uint stride, int x, int y) {
  global const uchar* p = src + (size_t)(y - 1) * stride + x - 1;
  const int above = p[0] + 2 * p[1] + p[2];
  p += stride;
  const int middle = p[0] + 2 * p[1] + p[2];
  p += stride;
  const int below = p[0] + 2 * p[1] + p[2];
  return (above + 2 * middle + below) >> 4;
}

// Backward differences of the smoothed image at an interior pixel.
static inline int2 cannyDifferences(global const uchar* src, uint stride, int x, int y) {
  const int centre = cannySmooth(src, stride, x, y);
  return (int2)(centre - cannySmooth(src, stride, x - 1, y), centre - cannySmooth(src, stride, x, y - 1));
}

static inline int cannyCode(int2 d) {
  const int ax = abs(d.x), ay = abs(d.y);
  if (ax == 0 && ay == 0) return kFlat;
  if (ax > 2 * ay) return kHorizontal;
  if (ay > 2 * ax) return kVertical;
  return (d.x > 0) == (d.y > 0) ? kFalling : kRising;
}

static inline uint cannySquare(uint gradient) {
  const uint ax = gradient >> 8, ay = gradient & 255;
  return ax * ax + ay * ay;
}

// The squared magnitude at (x, y); 0 in the frame.
static inline uint cannyMagnitude(global const uchar* src, uint stride, int x, int y, int width, int height) {
  if (!isInterior(x, y, width, height, 2)) return 0;
  const int2 d = cannyDifferences(src, stride, x, y);
  return d.x * d.x + d.y * d.y;
}

// The neighbour ahead along the gradient of that code; the one behind is opposite.
static inline int2 cannyAcross(int code) {
  return code == kHorizontal ? (int2)(1, 0)
         : code == kVertical ? (int2)(0, 1)
         : code == kFalling  ? (int2)(1, 1)
                             : (int2)(-1, 1);
}

// The way along the edge, at right angles to the gradient.
static inline int2 cannyAlong(int code) {
  return code == kHorizontal ? (int2)(0, 1)
         : code == kVertical ? (int2)(1, 0)
         : code == kFalling  ? (int2)(-1, 1)
                             : (int2)(1, 1);
}

// Of two equal neighbours the first in raster order counts as the maximum.
static inline bool cannyIsMaximum(global const uchar* src, uint stride, int x, int y, int width, int height, int code,
                                  uint magnitude) {
  if (code == kFlat) return false;
  const int2 o = cannyAcross(code);
  return magnitude >= cannyMagnitude(src, stride, x + o.x, y + o.y, width, height) &&
         magnitude > cannyMagnitude(src, stride, x - o.x, y - o.y, width, height);
}

// The gradient of the strongest interior pixel of a row; the first of equals.
static inline ushort cannyStrongest(global const ushort* row, int width) {
  ushort strongest = 0;
  for (int x = 2; x < width - 2; ++x) {
    if (cannySquare(row[x]) > cannySquare(strongest)) strongest = row[x];
  }
  return strongest;
}

// The squared magnitude of `level` 256ths of the largest, as single precision gives it: (level² / 256) · (largest /
// 256) rounded to 24 significant bits, ties to even, then rounded down. Done in integers, which a relaxed build
// cannot reorder.
static inline uint cannyThreshold(float level, uint largest) {
  // From 363 on no magnitude reaches the threshold, except where all are 0 and so is it.
  const int l = clamp(convert_int_sat_rtz(level), 0, 1024);
  ulong product = (ulong)(l * l) * largest;
  const int excess = 64 - (int)clz(product) - 24;
  if (excess > 0) {
    const ulong unit = (ulong)1 << excess, rest = product & (unit - 1), midpoint = unit >> 1;
    product -= rest;
    if (rest > midpoint || (rest == midpoint && (product & unit))) product += unit;
  }
  return (uint)(product >> 16);
}

static inline void cannyThresholds(global const ushort* rowMaxima, int height, float low, float high,
                                   global uint* lowThreshold, global uint* highThreshold) {
  uint largest = 0;
  for (int y = 2; y < height - 2; ++y) largest = max(largest, cannySquare(rowMaxima[y]));
  *lowThreshold = cannyThreshold(low, largest);
  *highThreshold = cannyThreshold(high, largest);
}

// ---- Four kernels ----

// Rows 2 to height - 3, four pixels a work-item; the last one also takes the columns that are left.
kernel void CannyGradientFCRestV2(global const uchar* srcImg, global ushort* dstImg, global ushort* delta1,
                                  global ushort* delta2, ushort width, ushort height, ushort srcStride,
                                  ushort dstStride) {
  const int y = get_global_id(1), group = get_global_id(0);
  const int end = group == (int)get_global_size(0) - 1 ? width - 2 : 4 * group + 6;
  for (int x = 4 * group + 2; x < end; ++x) {
    const int2 d = cannyDifferences(srcImg, srcStride, x, y);
    const int code = cannyCode(d);
    const size_t i = cannyAt(x, y, width);
    dstImg[i] = abs(d.x) << 8 | abs(d.y);
    delta1[i] = code;
    delta2[i] = cannyIsMaximum(srcImg, srcStride, x, y, width, height, code, d.x * d.x + d.y * d.y);
  }
}

kernel void CannyFindMaxV2(global const ushort* srcImg, global ushort* dstImg, ushort length) {
  const size_t y = get_global_id(0);
  dstImg[y] = cannyStrongest(srcImg + y * length, length);
}

kernel void CannyLowHighV2(global const ushort* srcImg, global uint* lo, global uint* hi, float low, float high,
                           ushort length) {
  cannyThresholds(srcImg, length, low, high, lo, hi);
}

// Rows 0 to height - 3, four pixels a work-item; the last ones also take the columns and rows that are left. Every
// pixel that cannot be an edge is cleared here; the maxima are the walker's, so no two work-items share a byte.
kernel void CannyFindEdgeV2(global const ushort* mag, global const ushort* delta1, global const ushort* delta2,
                            global uchar* dstImg, ushort width, ushort height, ushort stride, global const uint* high,
                            global const uint* low) {
  const int group = get_global_id(0), row = get_global_id(1);
  const int right = group == (int)get_global_size(0) - 1 ? width : 4 * group + 4;
  const int bottom = row == (int)get_global_size(1) - 1 ? height : row + 1;
  for (int y = row; y < bottom; ++y) {
    for (int x = 4 * group; x < right; ++x) {
      if (!isInterior(x, y, width, height, 2) || !delta2[cannyAt(x, y, width)]) dstImg[(size_t)y * stride + x] = 0;
    }
  }
  if (group != 0 || row != 0) return;

  const uint weak = *low, strong = *high;
  for (int y = 2; y < height - 2; ++y) {
    for (int x = 2; x < width - 2; ++x) {
      if (delta2[cannyAt(x, y, width)]) dstImg[(size_t)y * stride + x] = 0;
    }
  }
  for (int y = 2; y < height - 2; ++y) {
    for (int x = 2; x < width - 2; ++x) {
      const size_t i = cannyAt(x, y, width);
      if (!delta2[i] || cannySquare(mag[i]) < strong) continue;
      dstImg[(size_t)y * stride + x] = 255;
      const int2 step = cannyAlong(delta1[i]);
      for (int sense = 1; sense >= -1; sense -= 2) {
        for (int px = x + sense * step.x, py = y + sense * step.y; isInterior(px, py, width, height, 2);
             px += sense * step.x, py += sense * step.y) {
          const size_t j = cannyAt(px, py, width);
          global uchar* out = dstImg + (size_t)py * stride + px;
          if (!delta2[j] || cannySquare(mag[j]) < weak || *out == 255) break;
          *out = 255;
        }
      }
    }
  }
}

// ---- The six-kernel chain. Its maps start cleared, and the edge map holds flags until the last kernel. ----

enum { kIsMaximum = 16, kAboveLow = 32, kAboveHigh = 64, kTaken = 128 };

// From (2, 2) on; the range reaches past the image by two pixels either way.
kernel void CannyGradientFCRest(global const uchar* srcImg, global ushort* dstImg, global ushort* delta1,
                                global ushort* delta2, ushort width, ushort height, ushort srcStride,
                                ushort dstStride) {
  const int x = get_global_id(0), y = get_global_id(1);
  if (!isInterior(x, y, width, height, 2)) return;
  const int2 d = cannyDifferences(srcImg, srcStride, x, y);
  const size_t i = cannyAt(x, y, width);
  dstImg[i] = abs(d.x) << 8 | abs(d.y);
  delta1[i] = delta2[i] = cannyCode(d);
}

kernel void CannyFindMax(global const ushort* srcImg, global ushort* dstImg, ushort length) {
  const size_t y = get_global_id(0);
  dstImg[y] = cannyStrongest(srcImg + y * length, length);
}

kernel void CannyLowHigh(global const ushort* srcImg, global uint* lo, global uint* hi, float low, float high,
                         ushort length) {
  cannyThresholds(srcImg, length, low, high, lo, hi);
}

// The flags of each pixel; the range is the image.
kernel void CannyFindEdge(global const ushort* mag, global const ushort* delta1, global uchar* dstImg, ushort stride,
                          global const uint* high, global const uint* low) {
  const int x = get_global_id(0), y = get_global_id(1), width = get_global_size(0);
  const int code = delta1[cannyAt(x, y, width)];
  uchar flags = 0;
  if (code != kFlat) {
    const int2 o = cannyAcross(code);
    const uint magnitude = cannySquare(mag[cannyAt(x, y, width)]);
    if (magnitude >= cannySquare(mag[cannyAt(x + o.x, y + o.y, width)]) &&
        magnitude > cannySquare(mag[cannyAt(x - o.x, y - o.y, width)])) {
      flags |= kIsMaximum;
    }
    if (magnitude >= *low) flags |= kAboveLow;
    if (magnitude >= *high) flags |= kAboveHigh;
  }
  dstImg[(size_t)y * stride + x] = flags;
}

// The walk, by one work-item. Taken pixels keep their flags, so that seeds are still known.
kernel void CannyFindEdge2(global const ushort* delta2, global uchar* dstImg, ushort width, ushort height,
                           ushort stride) {
  for (int y = 2; y < height - 2; ++y) {
    for (int x = 2; x < width - 2; ++x) {
      global uchar* seed = dstImg + (size_t)y * stride + x;
      if ((*seed & (kIsMaximum | kAboveHigh)) != (kIsMaximum | kAboveHigh)) continue;
      *seed |= kTaken;
      const int2 step = cannyAlong(delta2[cannyAt(x, y, width)]);
      for (int sense = 1; sense >= -1; sense -= 2) {
        for (int px = x + sense * step.x, py = y + sense * step.y; isInterior(px, py, width, height, 2);
             px += sense * step.x, py += sense * step.y) {
          global uchar* out = dstImg + (size_t)py * stride + px;
          if ((*out & (kIsMaximum | kAboveLow | kTaken)) != (kIsMaximum | kAboveLow)) break;
          *out |= kTaken;
        }
      }
    }
  }
}

kernel void CannyFindEdge3(global uchar* dstImg, ushort stride) {
  global uchar* out = dstImg + get_global_id(1) * stride + get_global_id(0);
  *out = *out & kTaken ? 255 : 0;
}
