// Scaling of 8-bit images: Gaussian halving and doubling, 4x4 means and M-to-N box means.

// ---- Halving: the 5x5 binomial filter at every other pixel ----

// The taps of 1 4 6 4 1 around 2 * i that lie in 0 .. size - 1, with their weight.
typedef struct {
  int first, last, weight;
} Taps;

constant int kBinomialTaps[] = {1, 4, 6, 4, 1};

static inline Taps tapsAround(int i, int size) {
  Taps taps = {max(2 * i - 2, 0), min(2 * i + 2, size - 1), 0};
  for (int j = taps.first; j <= taps.last; ++j) taps.weight += kBinomialTaps[j - 2 * i + 2];
  return taps;
}

// The source is taken as twice the destination, so an odd side loses its last pixel. Where taps are cut the sum is
// divided by the weight that remains, rounding halves up, in integers: that is what the CPU's double products give,
// except that its constant for 110 lies below 1/110 and rounds halves down on sources wider than 2.
kernel void ScaleDownBy2Gaussianu8(global const uchar* srcImg, global uchar* dstImg, ushort srcStride,
                                   ushort dstWidth, ushort dstHeight, ushort dstStride) {
  const int srcWidth = 2 * dstWidth, srcHeight = 2 * dstHeight;
  FOR_EACH_PIXEL(x, y, dstWidth, dstHeight) {
    const Taps columns = tapsAround(x, srcWidth), rows = tapsAround(y, srcHeight);
    uint sum = 0;
    for (int row = rows.first; row <= rows.last; ++row) {
      global const uchar* line = srcImg + row * srcStride;
      uint rowSum = 0;
      for (int column = columns.first; column <= columns.last; ++column) {
        rowSum += kBinomialTaps[column - 2 * x + 2] * line[column];
      }
      sum += kBinomialTaps[row - 2 * y + 2] * rowSum;
    }
    const uint weight = columns.weight * rows.weight;
    const uint halvesDown = weight == 110 && srcWidth > 2;
    dstImg[y * dstStride + x] = weight == 256 ? (sum + 128) >> 8 : (2 * sum + weight - halvesDown) / (2 * weight);
  }
}

// ---- Doubling: along each axis an even sample weighs 1 6 1 about its source pixel, an odd one 4 4 after it ----

// The source is mirrored about its first pixel and repeats its last.
static inline int after(int i, int size) { return min(i + 1, size - 1); }
static inline int before(int i, int size) { return i > 0 ? i - 1 : after(0, size); }

kernel void ScaleUpBy2Gaussianu8(global const uchar* srcImg, global uchar* dstImg, ushort srcWidth, ushort srcHeight,
                                 ushort srcStride, ushort dstStride) {
  FOR_EACH_PIXEL(x, y, srcWidth, srcHeight) {
    global const uchar* above = srcImg + before(y, srcHeight) * srcStride;
    global const uchar* middle = srcImg + y * srcStride;
    global const uchar* below = srcImg + after(y, srcHeight) * srcStride;
    const int columns[3] = {before(x, srcWidth), x, after(x, srcWidth)};
    int even[3], odd[3];
    for (int i = 0; i < 3; ++i) {
      even[i] = above[columns[i]] + 6 * middle[columns[i]] + below[columns[i]];
      odd[i] = 4 * (middle[columns[i]] + below[columns[i]]);
    }
    global uchar* out = dstImg + 2 * y * dstStride + 2 * x;
    out[0] = (even[0] + 6 * even[1] + even[2] + 32) >> 6;
    out[1] = (4 * (even[1] + even[2]) + 32) >> 6;
    out[dstStride] = (odd[0] + 6 * odd[1] + odd[2] + 32) >> 6;
    out[dstStride + 1] = (4 * (odd[1] + odd[2]) + 32) >> 6;
  }
}

// ---- 4x4 means, truncated ----

static inline uchar meanOf4x4(global const uchar* block, uint stride) {
  uint sum = 0;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) sum += block[row * stride + column];
  }
  return sum >> 4;
}

// A work-item makes `count` pixels of a row from 4 * count source columns.
static inline void downBy4(global const uchar* src, global uchar* dst, uint srcStride, uint dstStride, int group,
                           int y, int count) {
  for (int x = count * group; x < count * (group + 1); ++x) {
    dst[y * dstStride + x] = meanOf4x4(src + 4 * y * srcStride + 4 * x, srcStride);
  }
}

// The range is the destination's, in groups of four pixels for a width that is a multiple of 16.
kernel void orxScaleDownBy4u8_16(global const uchar* src, global uchar* dst, uint2 stride) {
  downBy4(src, dst, stride.x, stride.y, get_global_id(0), get_global_id(1), 4);
}

kernel void orxScaleDownBy4u8_non16(global const uchar* src, global uchar* dst, uint2 stride) {
  downBy4(src, dst, stride.x, stride.y, get_global_id(0), get_global_id(1), 1);
}

// No caller passes an `edgeShift` other than 0, and none is needed.
kernel void ScaleDownBy4V2(global const uchar* srcImg, global uchar* dstImg, ushort width, ushort height,
                           ushort srcStride, ushort dstStride, ushort edgeShift) {
  FOR_EACH_PIXEL(group, y, width / 16, height / 4) downBy4(srcImg, dstImg, srcStride, dstStride, group, y, 4);
}

kernel void ScaleDownBy4Non16V2(global const uchar* srcImg, global uchar* dstImg, ushort width, ushort height,
                                ushort srcStride, ushort dstStride, ushort edgeShift) {
  FOR_EACH_PIXEL(x, y, width / 4, height / 4) downBy4(srcImg, dstImg, srcStride, dstStride, x, y, 1);
}

// ---- M to N: the mean of the cell that the two tables give each pixel ----

// A sum of n bytes divided by n as the CPU does: times ceil(2^32 / n), the high half. A single pixel is itself.
kernel void tzxGpuScaleDownMNu8(global const uchar* src, global uchar* dst, uint2 stride, global const int* horMem,
                                global const int* verMem) {
  const int x = get_global_id(0), y = get_global_id(1);
  uint sum = 0;
  for (int row = verMem[y]; row < verMem[y + 1]; ++row) {
    for (int column = horMem[x]; column < horMem[x + 1]; ++column) sum += src[row * stride.x + column];
  }
  const uint area = (verMem[y + 1] - verMem[y]) * (horMem[x + 1] - horMem[x]);
  const ulong reciprocal = ((1ul << 32) + area - 1) / area;
  dst[y * stride.y + x] = area == 1 ? sum : (uchar)((sum * reciprocal) >> 32);
}
