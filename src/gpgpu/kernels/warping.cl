// Perspective and clipped affine warps of 8-bit images, and the nearest-neighbour remap of 32-bit pixels. A
// work-item makes one destination pixel (four in the remap); the range is the destination's size.

// ---- Perspective warps: the bilinear sample at (X / W, Y / W), 0 where its cell leaves the source ----

typedef struct {
  float x, y;
} Position;

// Each pixel forms its own position, so the last bits may differ from those of a running sum. A W of 0, or one that
// a device may flush to 0, leaves no position: X / W is infinite or 0 / 0. Relaxed arithmetic may make 1 / 0 a large
// number and 0 times that 0, so W is told by its bits before the division; (-1, -1) lies outside every cell.
static inline Position projected(float16 m, int x, int y) {
  const float fx = x, fy = y;
  const float w = m.s6 * fx + m.s7 * fy + m.s8;
  if ((as_uint(w) & 0x7fffffffu) < 0x00800000u) return (Position){-1.0f, -1.0f};
  const float scale = 1.0f / w;
  return (Position){(m.s0 * fx + m.s1 * fy + m.s2) * scale, (m.s3 * fx + m.s4 * fy + m.s5) * scale};
}

// Whether the cell of `at` lies inside an image of that size.
static inline bool hasCell(Position at, int width, int height) {
  return at.x >= 0.0f && at.y >= 0.0f && at.x < (float)(width - 1) && at.y < (float)(height - 1);
}

static inline uchar blend(float a, float b, float c, float d, float fx, float fy) {
  const float top = fx * (b - a) + a, bottom = fx * (d - c) + c;
  return convert_uchar_sat_rtz(top + fy * (bottom - top));
}

static inline void warpPerspective(global const uchar* src, global uchar* dst, int srcWidth, int srcHeight,
                                   int srcStride, int dstStride, float16 m, int channels) {
  const int x = get_global_id(0), y = get_global_id(1);
  const Position at = projected(m, x, y);
  global uchar* out = dst + y * dstStride + channels * x;
  // Relaxed arithmetic may not keep a NaN outside, so the cell is tested in integers too.
  const int x0 = convert_int_sat(at.x), y0 = convert_int_sat(at.y);
  if (!hasCell(at, srcWidth, srcHeight) || x0 < 0 || y0 < 0 || x0 >= srcWidth - 1 || y0 >= srcHeight - 1) {
    for (int k = 0; k < channels; ++k) out[k] = 0;
    return;
  }
  const float fx = at.x - x0, fy = at.y - y0;
  global const uchar* top = src + y0 * srcStride + channels * x0;
  global const uchar* bottom = top + srcStride;
  for (int k = 0; k < channels; ++k) {
    out[k] = blend(top[k], top[channels + k], bottom[k], bottom[channels + k], fx, fy);
  }
}

kernel void WarpPerspectiveu8(global const uchar* src, global uchar* dst, ushort srcWidth, ushort srcHeight,
                              ushort srcStride, ushort dstStride, float16 warpMatrix) {
  warpPerspective(src, dst, srcWidth, srcHeight, srcStride, dstStride, warpMatrix, 1);
}

kernel void WarpPerspective3Channel(global const uchar* src, global uchar* dst, ushort srcWidth, ushort srcHeight,
                                    ushort srcStride, ushort dstStride, float16 warpMatrix) {
  warpPerspective(src, dst, srcWidth, srcHeight, srcStride, dstStride, warpMatrix, 3);
}

// ---- Clipped affine warps, in 16.16 fixed point; positions wrap as 32-bit integers ----

typedef struct {
  int x, y;
} Fixed;

typedef struct {
  global const uchar* pixels;
  int stride;
  Fixed limit;  // The last pixel, or the largest position where that lies beyond 32767.
  int8 matrix;  // A0 .. A5: per column (A0, A3), per row (A1, A4), origin (A2, A5).
} AffineSource;

static inline int lastPosition(int size) { return (int)min((long)(size - 1) << 16, (long)INT_MAX); }

static inline AffineSource affineSource(global const uchar* src, int width, int height, int stride, int8 matrix) {
  return (AffineSource){src, stride, {lastPosition(width), lastPosition(height)}, matrix};
}

static inline Fixed positionOf(AffineSource src, int x, int y) {
  const uint8 m = as_uint8(src.matrix);
  return (Fixed){as_int(m.s2 + m.s1 * y + m.s0 * x), as_int(m.s5 + m.s4 * y + m.s3 * x)};
}

static inline bool isInside(AffineSource src, Fixed p) {
  return p.x >= 0 && p.y >= 0 && p.x <= src.limit.x && p.y <= src.limit.y;
}

// Halves round up.
static inline Fixed nearestPixel(Fixed p) {
  return (Fixed){as_int((as_uint(p.x) + 0x8000u) & ~0xffffu), as_int((as_uint(p.y) + 0x8000u) & ~0xffffu)};
}

// Fractions have 16 bits; the two-stage blend carries 7 bits below the level.
static inline int blendLine(int a, int b, int fraction) { return a + (((b - a) * fraction + 32768) >> 16); }

static inline int blendCell(int a, int b, int c, int d, int fx, int fy) {
  const int top = (a << 7) + (((b - a) * fx + 256) >> 9), bottom = (c << 7) + (((d - c) * fx + 256) >> 9);
  return (blendLine(top, bottom, fy) + 64) >> 7;
}

// The first pixel of a row's span is blended along whichever axis has a fraction. A neighbour without weight is not
// read, for it may lie outside the image.
static inline uchar sampleBilinear(AffineSource src, Fixed p, bool first) {
  const int fx = p.x & 0xffff, fy = p.y & 0xffff;
  global const uchar* top = src.pixels + (p.y >> 16) * src.stride + (p.x >> 16);
  global const uchar* bottom = fy ? top + src.stride : top;
  const int a = top[0], b = top[fx != 0], c = bottom[0], d = bottom[fx != 0];
  if (first) {
    if (fx == 0) return blendLine(a, c, fy);
    if (fy == 0) return blendLine(a, b, fx);
    return blendCell(a, b, c, d, fx, fy);
  }
  // On a whole source row the whole span stays on it.
  const bool onRow = ((p.y | src.matrix.s3) & 0xffff) == 0;
  return onRow ? blendLine(a, b, fx) : blendCell(a, b, c, d, fx, fy);
}

// Writes the pixel, and when it is inside widens its row's (first, end) pair in `border`, unless that is null.
static inline void affineClip(AffineSource src, global uchar* dst, int dstStride, bool nearest,
                              global uint* border) {
  const int x = get_global_id(0), y = get_global_id(1);
  const Fixed p = positionOf(src, x, y);
  uchar value = 0;
  bool inside;
  if (nearest) {
    const Fixed pixel = nearestPixel(p);
    inside = isInside(src, pixel);
    if (inside) value = src.pixels[(pixel.y >> 16) * src.stride + (pixel.x >> 16)];
  } else {
    inside = isInside(src, p);
    if (inside) value = sampleBilinear(src, p, x == 0 || !isInside(src, positionOf(src, x - 1, y)));
  }
  dst[y * dstStride + x] = value;
  if (border && inside) {
    atomic_min(border + 2 * y, (uint)x);
    atomic_max(border + 2 * y + 1, (uint)x + 1);
  }
}

kernel void affineClipBL_i(global const uchar* src, global uchar* dst, ushort srcWidth, ushort srcHeight,
                           ushort srcStride, ushort dstStride, int8 affineMatrix) {
  affineClip(affineSource(src, srcWidth, srcHeight, srcStride, affineMatrix), dst, dstStride, false, 0);
}

kernel void affineClipNN_i(global const uchar* src, global uchar* dst, ushort srcWidth, ushort srcHeight,
                           ushort srcStride, ushort dstStride, int8 affineMatrix) {
  affineClip(affineSource(src, srcWidth, srcHeight, srcStride, affineMatrix), dst, dstStride, true, 0);
}

kernel void affineClipBL_i_border(global const uchar* src, global uchar* dst, ushort srcWidth, ushort srcHeight,
                                  ushort srcStride, ushort dstStride, int8 affineMatrix, global uint* border) {
  affineClip(affineSource(src, srcWidth, srcHeight, srcStride, affineMatrix), dst, dstStride, false, border);
}

kernel void affineClipNN_i_border(global const uchar* src, global uchar* dst, ushort srcWidth, ushort srcHeight,
                                  ushort srcStride, ushort dstStride, int8 affineMatrix, global uint* border) {
  affineClip(affineSource(src, srcWidth, srcHeight, srcStride, affineMatrix), dst, dstStride, true, border);
}

// ---- Remap: the source pixel at the map's position rounded half away from zero, 0 outside ----

// The nearest coordinate, or -1 for a NaN, which is inside no image. round() is exact. A relaxed build may take NaN
// for a number, so it is told by its bits, before any arithmetic.
static inline int nearestCoordinate(float v) {
  return (as_uint(v) & 0x7fffffffu) > 0x7f800000u ? -1 : convert_int_sat(round(v));
}

kernel void remapRGBA8888NNu8(global const uchar* src, global const float* mapX, global const float* mapY,
                              global uchar* dst, int4 srcW_int4, int4 srcH_int4, int4 srcStrideInByte_int4,
                              ushort dstStrideInByte, ushort mapStrideInPix) {
  const int first = 4 * get_global_id(0), y = get_global_id(1);
  for (int x = first; x < first + 4; ++x) {
    const int column = nearestCoordinate(mapX[y * mapStrideInPix + x]);
    const int row = nearestCoordinate(mapY[y * mapStrideInPix + x]);
    const bool inside = column >= 0 && row >= 0 && column < srcW_int4.x && row < srcH_int4.x;
    const uchar4 pixel = inside ? vload4(0, src + row * srcStrideInByte_int4.x + 4 * column) : (uchar4)(0);
    vstore4(pixel, 0, dst + y * dstStrideInByte + 4 * x);
  }
}
