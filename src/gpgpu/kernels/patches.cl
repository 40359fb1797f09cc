// Affine patches and rotated patches of 8-bit images. A work-item makes one patch pixel, except in the rotated copy.

// 16.16 positions, which the host has checked: all four corners of the patch, and so all its pixels, are inside.
// Fractions have 8 bits and each stage rounds down. A neighbour without weight is not read, as it may lie outside.
kernel void TransformAffine8x8(global const uchar* src, global uchar* patch, int2 srcDirR, int2 srcDirT, int2 srcPos0,
                               ushort patchStride, ushort srcStride) {
  const int u = get_global_id(0), v = get_global_id(1);
  const int2 p = as_int2(as_uint2(srcPos0) + as_uint2(srcDirR) * (uint)u + as_uint2(srcDirT) * (uint)v);
  const int fx = (p.x >> 8) & 255, fy = (p.y >> 8) & 255;
  global const uchar* top = src + (p.y >> 16) * srcStride + (p.x >> 16);
  global const uchar* bottom = fy ? top + srcStride : top;
  const int s = top[0], right = top[fx != 0], lower = bottom[0], lowerRight = bottom[fx != 0];
  const int a = s + (((right - s) * fx) >> 8), b = lower + (((lowerRight - lower) * fx) >> 8);
  patch[v * patchStride + u] = a + (((b - a) * fy) >> 8);
}

// Float positions, each formed on its own, so the last bits may differ from those of a running sum. The host admits
// corners up to (srcWidth, srcHeight): positions are clamped to the last pixel, and so are the neighbours.
kernel void TransformAffineu8(global const uchar* src, global uchar* patch, float2 srcDirR, float2 srcDirT,
                              float2 srcPos0, ushort patchStride, ushort srcStride, ushort srcWidth,
                              ushort srcHeight) {
  const int u = get_global_id(0), v = get_global_id(1);
  const float2 p = srcPos0 + (float)u * srcDirR + (float)v * srcDirT;
  const float x = clamp(p.x, 0.0f, (float)(srcWidth - 1)), y = clamp(p.y, 0.0f, (float)(srcHeight - 1));
  const int ix = clamp(convert_int_sat(x), 0, srcWidth - 1), iy = clamp(convert_int_sat(y), 0, srcHeight - 1);
  const float fx = x - ix, fy = y - iy;
  global const uchar* top = src + iy * srcStride;
  global const uchar* bottom = src + min(iy + 1, srcHeight - 1) * srcStride;
  const int right = min(ix + 1, srcWidth - 1);
  const float upper = fx * (top[right] - top[ix]) + top[ix];
  const float lower = fx * (bottom[right] - bottom[ix]) + bottom[ix];
  patch[v * patchStride + u] = convert_uchar_sat_rtz(upper + fy * (lower - upper));
}

// Regions of 25 x 25 pixels, their centre at (12, 12), give patches of 17 x 17. Each patch has 73 work-items, which
// take every 73rd pixel of it. The pixel at (u, v) from the centre is sampled at its rotation by the patch's
// (cosine, sine) in Q14, in 16.16 with the two lowest bits clear.
kernel void CopyRotated(global const uchar* src, global uchar* dst, global const int2* rxy, int num) {
  const int patch = get_global_id(0) / 73, lane = get_global_id(0) % 73;
  if (patch >= num) return;
  const int2 axis = rxy[patch];
  global const uchar* centre = src + 625 * patch + 25 * 12 + 12;
  for (int i = lane; i < 289; i += 73) {
    const int u = i % 17 - 8, v = i / 17 - 8;
    const int x = 4 * (axis.x * u - axis.y * v), y = 4 * (axis.y * u + axis.x * v);
    global const uchar* p = centre + 25 * (y >> 16) + (x >> 16);
    const int fx = x & 0xffff, fy = y & 0xffff;
    const int upper = p[0] + (((p[1] - p[0]) * fx) >> 16), lower = p[25] + (((p[26] - p[25]) * fx) >> 16);
    dst[289 * patch + i] = upper + (((lower - upper) * fy) >> 16);
  }
}
