// A work-item makes eight pixels of a row. The range starts at row 1 and stops before the last.
kernel void tzxSobelTransform(global const uchar* inputImage, global uchar* outUcharImage, ushort lastIndex,
                              ushort srcStride, ushort dstStride) {
  const int group = get_global_id(0);
  const size_t y = get_global_id(1);
  global const uchar* row = inputImage + y * srcStride;
  global const uchar* above = row - srcStride;
  global const uchar* below = row + srcStride;
  for (int x = max(8 * group, 1); x < 8 * group + (group == lastIndex ? 7 : 8); ++x) {
    const int falling = below[x + 1] - above[x - 1], rising = above[x + 1] - below[x - 1];
    const int dx = falling + rising + 2 * (row[x + 1] - row[x - 1]), dy = falling - rising + 2 * (below[x] - above[x]);
    outUcharImage[y * dstStride + x] = convert_uchar_sat(abs(dx) + abs(dy));
  }
}

// `gradStride` counts floats.
kernel void gradientInterleavedf32(global const uchar* sImage, global float* gImage, uint2 imageSize, uint srcStride,
                                   uint gradStride) {
  FOR_EACH_PIXEL(left, top, imageSize.x - 2, imageSize.y - 2) {
    global const uchar* window = sImage + top * srcStride + left;
    global float* pair = gImage + top * gradStride + 2 * left;
    pair[0] = window[srcStride + 2] - window[srcStride];
    pair[1] = window[2 * srcStride + 1] - window[1];
  }
}

kernel void ImageDiffs16(global const short* src1, global const short* src2, global short* dst, ushort width,
                         ushort height, ushort srcStride, ushort dstStride, ushort bytealigned) {
  FOR_EACH_PIXEL(x, y, width, height) {
    const size_t i = (size_t)y * (srcStride / 2) + x;
    dst[(size_t)y * (dstStride / 2) + x] = sub_sat(src1[i], src2[i]);
  }
}

kernel void SumOfAbsoluteDiff8x8u8(global const uchar* srcPtr, global const uchar* patchPtr, global ushort* dstPtr,
                                   uint srcWidth, uint srcHeight, uint srcStride, uint patchStride, uint dstStride) {
  FOR_EACH_PIXEL(left, top, srcWidth - 7, srcHeight - 7) {
    uint sum = 0;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) sum += abs(srcPtr[(top + y) * srcStride + left + x] - patchPtr[y * patchStride + x]);
    }
    dstPtr[(top + 4) * (dstStride / 2) + left + 4] = sum;
  }
}

kernel void updateMotionHistory(global const uchar* src, global int* dst, int2 imageSz, int2 stride, int timestamp,
                                int maxHistory) {
  FOR_EACH_PIXEL(x, y, imageSz.x, imageSz.y) {
    global int* stamp = dst + (size_t)y * (stride.y / 4) + x;
    if (src[(size_t)y * stride.x + x]) {
      *stamp = timestamp;
    } else if ((long)*stamp + maxHistory < timestamp) {
      *stamp = 0;
    }
  }
}
