// Gaussian, box, median and sharpening filters of 8-bit images.

typedef struct {
  global const uchar* pixels;
  int width, height, stride;
} Source;

// A sum over the taps of a window that lie inside the image, and the sum of their weights.
typedef struct {
  uint value, weight;
} WindowSum;

constant uchar kBinomial3[] = {1, 2, 1};
constant uchar kBinomial5[] = {1, 4, 6, 4, 1};
constant uchar kFlat[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

static inline WindowSum sumWindow(Source src, int x, int y, constant uchar* weights, int radius) {
  WindowSum sum = {0, 0};
  for (int row = max(y - radius, 0); row <= min(y + radius, src.height - 1); ++row) {
    for (int column = max(x - radius, 0); column <= min(x + radius, src.width - 1); ++column) {
      const uint weight = weights[row - y + radius] * weights[column - x + radius];
      sum.value += weight * src.pixels[row * src.stride + column];
      sum.weight += weight;
    }
  }
  return sum;
}

// The frame is written only when `border` is 1, as the weighted mean of the taps inside the image.
static inline void gaussian(Source src, global uchar* dst, int dstStride, constant uchar* weights, int radius,
                            uchar border) {
  FOR_EACH_PIXEL(x, y, src.width, src.height) {
    const WindowSum sum = sumWindow(src, x, y, weights, radius);
    if (isInterior(x, y, src.width, src.height, radius)) {
      dst[y * dstStride + x] = sum.value >> (4 * radius);
    } else if (border == 1) {
      dst[y * dstStride + x] = sum.value / sum.weight;
    }
  }
}

kernel void Gaussian3x3u8(global const uchar* srcImg, global uchar* dstImg, ushort width, ushort height,
                          ushort srcStride, ushort dstStride, uchar border) {
  gaussian((Source){srcImg, width, height, srcStride}, dstImg, dstStride, kBinomial3, 1, border);
}

kernel void Gaussian5x5u8(global const uchar* srcImg, global uchar* dstImg, ushort width, ushort height,
                          ushort srcStride, ushort dstStride, uchar board) {
  gaussian((Source){srcImg, width, height, srcStride}, dstImg, dstStride, kBinomial5, 2, board);
}

// Taps outside the image count as 0. No box kernel needs `edgeShift`, as none works in tiles.
static inline void box(Source src, global uchar* dst, int dstStride, int side) {
  const uint area = side * side, reciprocal = (65536 + area / 2) / area;
  FOR_EACH_PIXEL(x, y, src.width, src.height) {
    dst[y * dstStride + x] = (sumWindow(src, x, y, kFlat, side / 2).value * reciprocal + 32768) >> 16;
  }
}

kernel void Box3x3u8_32_2(global const uchar* srcImg, global uchar* dstImg, ushort width, ushort height,
                          ushort srcStride, ushort dstStride, ushort edgeShift) {
  box((Source){srcImg, width, height, srcStride}, dstImg, dstStride, 3);
}

kernel void Box3x3u8_128_14(global const uchar* srcImg, global uchar* dstImg, ushort width, ushort height,
                            ushort srcStride, ushort dstStride, ushort edgeShift) {
  box((Source){srcImg, width, height, srcStride}, dstImg, dstStride, 3);
}

kernel void Box5x5u8_64_4(global const uchar* srcImg, global uchar* dstImg, ushort width, ushort height,
                          ushort srcStride, ushort dstStride, ushort edgeShift) {
  box((Source){srcImg, width, height, srcStride}, dstImg, dstStride, 5);
}

kernel void Box11x11u8_128_6(global const uchar* srcImg, global uchar* dstImg, ushort width, ushort height,
                             ushort srcStride, ushort dstStride, ushort edgeShift) {
  box((Source){srcImg, width, height, srcStride}, dstImg, dstStride, 11);
}

static inline uchar middleOf(uchar a, uchar b, uchar c) { return max(min(a, b), min(max(a, b), c)); }

// With each row of the window sorted, the median is the middle one of the largest low, the middle middle and the
// smallest high.
kernel void Median3x3Filter(global const uchar* srcPtr, global uchar* dstPtr, uint2 sImageSize, uint2 sImageStride) {
  FOR_EACH_PIXEL(left, top, sImageSize.x - 2, sImageSize.y - 2) {
    uchar low = 0, middles[3], high = 255;
    for (int i = 0; i < 3; ++i) {
      global const uchar* row = srcPtr + (top + i) * sImageStride.x + left;
      low = max(low, min(row[0], min(row[1], row[2])));
      middles[i] = middleOf(row[0], row[1], row[2]);
      high = min(high, max(row[0], max(row[1], row[2])));
    }
    dstPtr[(top + 1) * sImageStride.y + left + 1] = middleOf(low, middleOf(middles[0], middles[1], middles[2]), high);
  }
}

static inline void sharpen(Source src, global uchar* dst, int dstStride) {
  FOR_EACH_PIXEL(x, y, src.width, src.height) {
    global const uchar* centre = src.pixels + y * src.stride + x;
    int value = *centre;
    if (isInterior(x, y, src.width, src.height, 1)) {
      value = 5 * value - centre[-1] - centre[1] - centre[-src.stride] - centre[src.stride];
    }
    dst[y * dstStride + x] = convert_uchar_sat(value);
  }
}

kernel void tzxSharpenu8(global const uchar* srcPtr, global uchar* dstPtr, ushort width, ushort height,
                         ushort srcStride, ushort dstStride) {
  sharpen((Source){srcPtr, width, height, srcStride}, dstPtr, dstStride);
}

kernel void tzxSharpenu8_small(global const uchar* srcPtr, global uchar* dstPtr, ushort width, ushort height,
                               ushort srcStride, ushort dstStride) {
  sharpen((Source){srcPtr, width, height, srcStride}, dstPtr, dstStride);
}
