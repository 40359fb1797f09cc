/*
 * Fills in the scalar steps of the 3x3 Canny detector and exports its entry points. In canny3x3
 * the smoothed rows feed the differences, which record directions and squared magnitudes and yield
 * the largest one. Only then can the thresholds be set, the flags added and the seeds followed.
 * followSeed and doHighBit share one walk, which goes straight out from a seed in both senses.
 */
#include "cpu/edges/canny_3x3.h"

#include "catalogue/edges.h"
#include "orvix/smoothing.h"

namespace orx {
using namespace edges;

namespace {

// The map's frame carries no flags, so a walk never leaves the image.
void walk(const uint8_t* dir, Index dirStep, uint8_t* dst, Index dstStep) {
  constexpr uint8_t kWeak = kIsMaximum | kAboveLow;
  *dst = 255;
  // Each sense ends at the first pixel that is not a weak maximum or is already 255. A step of 0
  // ends at once, since the seed itself has just been set to 255.
  for (const Index sense : {1, -1}) {
    for (Index i = sense; (dir[i * dirStep] & kWeak) == kWeak && dst[i * dstStep] != 255; i += sense)
      dst[i * dstStep] = 255;
  }
}

struct ScalarCanny3x3 {
  static constexpr bool kLogsMissingScratch = true;

  static int32_t differences(DifferenceRow row, Index width) {
    int32_t largest = 0;
    for (Index x = 2; x < width - 2; ++x) largest = std::max(largest, row.pixel(x));
    return largest;
  }

  // The level is squared because the magnitudes are: level 128 with a largest value of 1000 gives
  // 64 * 3.90625 = 250, a quarter of the square and so half of the gradient.
  static int32_t threshold(int32_t level, int32_t largest) {
    return floorTo<int32_t>((static_cast<float>(level * level) / 256) * (static_cast<float>(largest) / 256));
  }

  static void flag(Image<uint8_t> dir, Image<const int32_t> mag, int32_t low, int32_t high) {
    for (Index y = 2; y < dir.height - 2; ++y) {
      for (Index x = 2; x < dir.width - 2; ++x) flagPixel(&dir(x, y), &mag(x, y), dir.width, low, high);
    }
  }

  static void forEachSeed(const uint8_t* dir, Index width, auto visit) {
    for (Index x = 2; x < width - 2; ++x) {
      // Both bits must be set: 113 (64 + 32 + 16 + 1) is a seed, while 97 lacks kIsMaximum and is
      // not.
      if ((dir[x] & kSeed) == kSeed) visit(x);
    }
  }
};

}  // namespace

void edges::smoothRow(Image<const uint8_t> src, Index y, uint8_t* out) {
  // The Gaussian entry refuses widths below 7, and these two have an interior all the same.
  if (src.width != 5 && src.width != 6) {
    // The output starts one row early so that the middle one of its three rows lands on `out`.
    return orxFilterGaussian3x3u8_v2(src.row(y - 1), src.width, 3, src.stride, out - src.width, src.width, 0);
  }
  const auto column = [&](Index x) { return src(x, y - 1) + 2 * src(x, y) + src(x, y + 1); };
  for (Index x = 1; x < src.width - 1; ++x) out[x] = (column(x - 1) + 2 * column(x) + column(x + 1)) >> 4;
}

void edges::followSeed(Image<const uint8_t> dir, Image<uint8_t> dst, Index x, Index y) {
  // The edge runs across the gradient.
  constexpr Gradient<Index> kAlongEdge[] = {{0, 0}, {0, 1}, {1, 0}, {-1, 1}, {1, 1}};
  const auto [right, down] = kAlongEdge[dir(x, y) & kDirectionBits];
  // The step is worked out once per image, as the strides of `dir` and `dst` may differ.
  walk(&dir(x, y), down * dir.stride + right, &dst(x, y), down * dst.stride + right);
}

void doHighBit(uint8_t* dst, int32_t dirIndex, int32_t dstIndex, const uint8_t* dir, const int32_t* dirOffsets,
               const int32_t* dstOffsets) {
  // The code indexes both tables without a check, so they need an entry for each code that occurs
  // in `dir`.
  const int code = dir[dirIndex] & kDirectionBits;
  walk(dir + dirIndex, dirOffsets[code], dst + dstIndex, dstOffsets[code]);
}

int32_t canny_non_maxC(uint8_t* dir, uint32_t width, int32_t height, int32_t lowThresh, int32_t highThresh,
                       const int32_t* mag) {
  ScalarCanny3x3::flag({dir, width, height}, {mag, width, height}, lowThresh, highThresh);
  return 0;
}

#if !ORX_HAVE_NEON
int32_t canny_non_maxV(uint8_t* dir, uint32_t width, int32_t height, int32_t lowThresh, int32_t highThresh,
                       const int32_t* mag) {
  return canny_non_maxC(dir, width, height, lowThresh, highThresh, mag);
}
#endif

void orxFilterCanny3x3u8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                          uint32_t dstStride, int32_t low, int32_t high) {
  orxFilterCanny3x3u8_v3C(src, srcWidth, srcHeight, srcStride, dst, dstStride, nullptr, nullptr, 0, low, high);
}

// If scratch memory cannot be had, dst keeps its old content. Gradients are written only if both
// gx and gy are given.
void orxFilterCanny3x3u8_v3C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             uint8_t* dst, uint32_t dstStride, int16_t* gx, int16_t* gy, uint32_t gradStride,
                             int32_t low, int32_t high) {
  canny3x3<ScalarCanny3x3>({src, srcWidth, srcHeight, srcStride}, {dst, srcWidth, srcHeight, dstStride},
                           {gx, gy, gradStride}, low, high);
}

}  // namespace orx
