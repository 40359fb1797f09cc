// The host makes the frame.
kernel void DilateFilter(global const uchar* srcPtr, ushort width, ushort height, ushort srcStride, ushort dstStride,
                         global uchar* dstPtr) {
  FOR_EACH_PIXEL(left, top, width - 2, height - 2) {
    uchar largest = 0;
    for (size_t y = top; y < top + 3; ++y) {
      global const uchar* row = srcPtr + y * srcStride + left;
      largest = max(max(largest, row[0]), max(row[1], row[2]));
    }
    dstPtr[(size_t)(top + 1) * dstStride + left + 1] = largest;
  }
}

static inline void erode(global const uchar* src, global uchar* dst, int width, int height, size_t srcStride,
                         size_t dstStride) {
  FOR_EACH_PIXEL(x, y, width, height) {
    uchar least = 255;
    for (int line = max(y - 1, 0); line <= min(y + 1, height - 1); ++line) {
      global const uchar* row = src + line * srcStride;
      least = min(min(least, row[x]), min(row[max(x - 1, 0)], row[min(x + 1, width - 1)]));
    }
    dst[y * dstStride + x] = least;
  }
}

kernel void FilterErode3x3u8C(global const uchar* srcPtr, global uchar* dstPtr, ushort width, ushort height,
                              ushort srcStride, ushort dstStride) {
  erode(srcPtr, dstPtr, width, height, srcStride, dstStride);
}

kernel void FilterErode3x3u8C_small(global const uchar* srcPtr, global uchar* dstPtr, ushort width, ushort height,
                                    ushort srcStride, ushort dstStride) {
  erode(srcPtr, dstPtr, width, height, srcStride, dstStride);
}
