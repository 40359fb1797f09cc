kernel void Corr3x3Filter(global const uchar* srcPtr, global const char* knlPtr, global uchar* dstPtr, uint2 sImageSize,
                          uint2 sImageStride) {
  FOR_EACH_PIXEL(left, top, sImageSize.x - 2, sImageSize.y - 2) {
    int sum = 0;
    for (int i = 0; i < 9; ++i) sum += knlPtr[i] * srcPtr[(top + i / 3) * sImageStride.x + left + i % 3];
    dstPtr[(top + 1) * sImageStride.y + left + 1] = convert_uchar_sat(sum >> 4);
  }
}

// One pass with Q15 taps and a border of zeros, down the columns or along the rows. Sums and results wrap.
static inline void correlate(global const short* src, uint srcPitch, global const short* taps, int radius, bool down,
                             global short* dst, uint dstPitch, uint2 size) {
  const int length = down ? size.y : size.x, step = down ? srcPitch : 1;
  FOR_EACH_PIXEL(x, y, size.x, size.y) {
    global const short* centre = src + y * srcPitch + x;
    const int position = down ? y : x;
    uint sum = 1 << 14;
    for (int i = max(-radius, -position); i <= min(radius, length - 1 - position); ++i) {
      sum += taps[radius + i] * centre[i * step];
    }
    dst[y * dstPitch + x] = as_short((ushort)(sum >> 15));
  }
}

kernel void CorrSep9x9ColFilter(global const short* srcPtr, global const short* knlPtr, local short4* patchData,
                                global short* tmpPtr, uint2 sImageSize, uint2 sImageStride) {
  correlate(srcPtr, sImageStride.x, knlPtr, 4, true, tmpPtr, sImageStride.x, sImageSize);
}

kernel void CorrSep9x9RowFilter(global const short* tmpPtr, global const short* knlPtr, local short4* patchData,
                                global short* dstPtr, uint2 sImageSize, uint2 sImageStride) {
  correlate(tmpPtr, sImageStride.x, knlPtr, 4, false, dstPtr, sImageStride.y, sImageSize);
}

kernel void CorrSep11x11ColFilter(global const short* srcPtr, global const short* knlPtr, local short8* patchData,
                                  global short* tmpPtr, uint2 sImageSize, uint2 sImageStride) {
  correlate(srcPtr, sImageStride.x, knlPtr, 5, true, tmpPtr, sImageStride.x, sImageSize);
}

kernel void CorrSep11x11RowFilter(global const short* tmpPtr, global const short* knlPtr, local short8* patchData,
                                  global short* dstPtr, uint2 sImageSize, uint2 sImageStride) {
  correlate(tmpPtr, sImageStride.x, knlPtr, 5, false, dstPtr, sImageStride.y, sImageSize);
}
