// The fixed threshold. A pixel is read and written by one work-item, so it works in place. The pixels beyond the
// last whole tile, `tailingX` and `tailingY`, need no treatment of their own.

static inline void markAtLeast(global const uchar* src, global uchar* dst, int width, int height, uchar threshold,
                               int srcStride, int dstStride) {
  FOR_EACH_PIXEL(x, y, width, height) dst[y * dstStride + x] = src[y * srcStride + x] >= threshold ? 255 : 0;
}

kernel void Threshold_2(global const uchar* srcImg, global uchar* dstImg, ushort width, ushort height, ushort tailingX,
                        ushort tailingY, uchar threshold, ushort srcStride, ushort dstStride) {
  markAtLeast(srcImg, dstImg, width, height, threshold, srcStride, dstStride);
}

kernel void Threshold_16(global const uchar* srcImg, global uchar* dstImg, ushort width, ushort height, ushort tailingX,
                         ushort tailingY, uchar threshold, ushort srcStride, ushort dstStride) {
  markAtLeast(srcImg, dstImg, width, height, threshold, srcStride, dstStride);
}
