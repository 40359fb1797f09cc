// Colour conversions. All arithmetic is in integers, as on the CPU, and every kernel covers its whole image whatever
// range it is given.

// The pixels of an image, spread over a one-dimensional range of any size.
#define FOR_EACH_OF(x, y, width, height)                                                          \
  for (size_t i_ = get_global_id(0); i_ < (size_t)(width) * (height); i_ += get_global_size(0)) \
    for (size_t x = i_ % (width), y = i_ / (width), once_ = 1; once_; once_ = 0)

// ---- 4:2:0 camera frames: rows of luma, then rows of chroma pairs, all packed ----

typedef struct {
  int first, second;
} Pair;

// The pair of column x in a row of pairs. The last pixel of an odd width finds only the first byte of its pair in the
// row, and takes the second from the byte before it; a one-pixel row has a neutral one.
static inline Pair pairOf(global const uchar* pairs, uint x, uint width) {
  const uint even = x & ~1u;
  Pair pair = {pairs[even], 128};
  if (even + 1 < width) {
    pair.second = pairs[even + 1];
  } else if (even > 0) {
    pair.second = pairs[even - 1];
  }
  return pair;
}

static inline Pair framePair(global const uchar* frame, uint x, uint y, uint2 size) {
  return pairOf(frame + (size_t)size.x * size.y + (size_t)(y / 2) * size.x, x, size.x);
}

// Video range in 10 bits, luma below 16 raised to it; the pairs are Cr, Cb. Clamped to 0 ... 2^18 - 1 before the
// shift, every channel lands in 0 ... 255.
static inline uint rgbaOf(int luma, Pair pair) {
  const int y = 1192 * max(luma - 16, 0), cr = pair.first - 128, cb = pair.second - 128;
  const uint red = clamp(y + 1634 * cr, 0, 262143) >> 10;
  const uint green = clamp(y - 833 * cr - 400 * cb, 0, 262143) >> 10;
  const uint blue = clamp(y + 2066 * cb, 0, 262143) >> 10;
  return red | green << 8 | blue << 16 | 0xff000000u;
}

// A work-item makes 4 by 2 pixels.
kernel void convertYUV420toRGB8888(global const uchar* yuvImage, global uint* rgbImage, uint2 imageSize) {
  FOR_EACH_PIXEL(column, row, (imageSize.x + 3) / 4, (imageSize.y + 1) / 2) {
    for (uint y = 2 * row; y < min(2u * row + 2, imageSize.y); ++y) {
      for (uint x = 4 * column; x < min(4u * column + 4, imageSize.x); ++x) {
        const size_t at = (size_t)y * imageSize.x + x;
        rgbImage[at] = rgbaOf(yuvImage[at], framePair(yuvImage, x, y, imageSize));
      }
    }
  }
}

// Video range in 8 bits, luma not raised; the pairs are Cb, Cr. The shifts round toward minus infinity.
static inline ushort rgb565Of(int luma, Pair pair) {
  const int y = 298 * luma - 4768, cb = pair.first, cr = pair.second;
  const int blue = clamp((y + 517 * cb - 66176) >> 8, 0, 255);
  const int green = clamp((y + 100 * (128 - cb) + 208 * (128 - cr)) >> 8, 0, 255);
  const int red = clamp((y + 409 * cr - 52352) >> 8, 0, 255);
  return blue >> 3 << 11 | green >> 2 << 5 | red >> 3;
}

// Each pixel's word is written on its own, so that a row of odd width does not spill into the next.
kernel void colorYUV420toRGB565(global const uchar* yuvImage, global uint* rgb565Image, uint2 imageSize) {
  global ushort* words = (global ushort*)rgb565Image;
  FOR_EACH_PIXEL(x, y, imageSize.x, imageSize.y) {
    const size_t at = (size_t)y * imageSize.x + x;
    words[at] = rgb565Of(yuvImage[at], framePair(yuvImage, x, y, imageSize));
  }
}

// ---- Minimum coded units: `across` by `down` luma blocks of 8 x 8, then a Cb and a Cr block, unit after unit ----

// Full range with 15 fractional bits. A chroma sample counts twice its distance from 127.5.
static inline void storeRgb(global uchar* rgb, int luma, int cbByte, int crByte) {
  const int cb = 2 * cbByte - 255, cr = 2 * crByte - 255, y = luma * 32768 + 16384;
  rgb[0] = clamp((y + 22970 * cr) >> 15, 0, 255);
  rgb[1] = clamp((y - 11700 * cr - 5638 * cb) >> 15, 0, 255);
  rgb[2] = clamp((y + 29032 * cb) >> 15, 0, 255);
}

static inline void convertUnitPixel(global const uchar* units, global uchar* rgb, uint x, uint y, uint width,
                                    uint across, uint down) {
  const uint unitBytes = (across * down + 2) * 64, unitsPerRow = (width + 8 * across - 1) / (8 * across);
  const uint u = x % (8 * across), v = y % (8 * down);
  global const uchar* unit = units + ((size_t)(y / (8 * down)) * unitsPerRow + x / (8 * across)) * unitBytes;
  const uchar luma = unit[(v / 8 * across + u / 8) * 64 + v % 8 * 8 + u % 8];
  global const uchar* cb = unit + across * down * 64 + v / down * 8 + u / across;
  storeRgb(rgb + 3 * ((size_t)y * width + x), luma, cb[0], cb[64]);
}

kernel void convertYCrCbH1V1toRGB888(global const uchar* ycrcbImage, global uchar* rgbImage, int2 imageSize) {
  FOR_EACH_PIXEL(x, y, imageSize.x, imageSize.y) convertUnitPixel(ycrcbImage, rgbImage, x, y, imageSize.x, 1, 1);
}

// A work-item makes the 2 x 2 pixels of a chroma sample.
kernel void convertYCrCbH2V2toRGB888(global const uchar* ycrcbImage, global uchar* rgbImage, uint2 imageSize) {
  FOR_EACH_PIXEL(column, row, (imageSize.x + 1) / 2, (imageSize.y + 1) / 2) {
    for (uint y = 2 * row; y < min(2u * row + 2, imageSize.y); ++y) {
      for (uint x = 2 * column; x < min(2u * column + 2, imageSize.x); ++x) {
        convertUnitPixel(ycrcbImage, rgbImage, x, y, imageSize.x, 2, 2);
      }
    }
  }
}

kernel void YCrCbH1V2toRGB888u8(global const uchar* srcPtr, global uchar* dstPtr, uint2 sImageSize) {
  FOR_EACH_OF(x, y, sImageSize.x, sImageSize.y) convertUnitPixel(srcPtr, dstPtr, x, y, sImageSize.x, 1, 2);
}

kernel void YCrCbH2V1toRGB888u8(global const uchar* srcPtr, global uchar* dstPtr, uint2 sImageSize) {
  FOR_EACH_OF(x, y, sImageSize.x, sImageSize.y) convertUnitPixel(srcPtr, dstPtr, x, y, sImageSize.x, 2, 1);
}

// ---- From RGB888, red first ----

// Full-range luma and chroma with 15 fractional bits, stored Y, Cr, Cb. The luma weights sum to 32769.
kernel void RGB888toYCrCbu8(global const uchar* srcPtr, global uchar* dstPtr, uint2 sImageSize, uint2 sImageStride) {
  FOR_EACH_PIXEL(x, y, sImageSize.x, sImageSize.y) {
    global const uchar* rgb = srcPtr + (size_t)y * sImageStride.x + 3 * x;
    global uchar* out = dstPtr + (size_t)y * sImageStride.y + 3 * x;
    const int red = rgb[0], green = rgb[1], blue = rgb[2];
    out[0] = min((9798 * red + 19235 * green + 3736 * blue + 16384) >> 15, 255);
    out[1] = clamp(((16384 * red - 13720 * green - 2664 * blue + 16384) >> 15) + 128, 0, 255);
    out[2] = clamp(((-5529 * red - 10855 * green + 16384 * blue + 16384) >> 15) + 128, 0, 255);
  }
}

// The weights sum to 65535, so no result exceeds 255. The range gives the width: `pixels` for each work-item.
static inline void gray(global const uchar* src, global uchar* dst, int srcStride, int dstStride, int pixels) {
  const size_t y = get_global_id(1), first = pixels * get_global_id(0);
  for (size_t x = first; x < first + pixels; ++x) {
    global const uchar* rgb = src + y * srcStride + 3 * x;
    dst[y * dstStride + x] = (19595u * rgb[0] + 38469u * rgb[1] + 7471u * rgb[2] + 32768u) >> 16;
  }
}

kernel void convertRgb2Gray(global const uchar* sourceImage, global uchar* grayImage, ushort srcStride,
                            ushort dstStride) {
  gray(sourceImage, grayImage, srcStride, dstStride, 4);
}

kernel void convertRgb2Gray2(global const uchar* sourceImage, global uchar* grayImage, ushort srcStride,
                             ushort dstStride) {
  gray(sourceImage, grayImage, srcStride, dstStride, 8);
}
