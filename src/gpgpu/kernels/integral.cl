// The integral image in two scans: along the rows into a temporary image, then down the columns into the result.
// All sums wrap modulo 2^32, as on the CPU. The pitches count elements.

// Element x + 1 of temporary row y is the sum of the pixels 0 to x of source row y.
kernel void integrateScanRows(global const uchar* sImage, global uint* tImage, uint2 imageSize, uint srcStride,
                              uint dstStride) {
  FOR_EACH(y, imageSize.y, 0) {
    global const uchar* pixels = sImage + (size_t)y * srcStride;
    global uint* sums = tImage + (size_t)y * dstStride + 1;
    uint sum = 0;
    for (uint x = 0; x < imageSize.x; ++x) sums[x] = sum += pixels[x];
  }
}

// The columns 0 to width - width % 4 of the result, from row 0 to row height; the host does the others.
kernel void integrateScanCols(global const uint* tImage, global uint* iImage, uint2 imageSize, uint dstStride) {
  FOR_EACH(x, imageSize.x - imageSize.x % 4 + 1, 0) {
    uint sum = 0;
    iImage[x] = 0;
    for (size_t y = 0; y < imageSize.y; ++y) {
      if (x > 0) sum += tImage[y * dstStride + x];
      iImage[(y + 1) * dstStride + x] = sum;
    }
  }
}
