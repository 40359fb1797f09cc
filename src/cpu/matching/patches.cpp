// A patch against the windows of an image: dot products and sums of absolute differences.
#include "cpu/matching/patches.h"

#include <cstdlib>

#include "catalogue/matching.h"
#include "cpu/matching/vectors.h"

namespace orx {
namespace {

using namespace matching;

// Slides a small patch over 8-bit pixels and gives one number per window, by direct summation. The
// dot product entry points have scanArea turn a centre position into a pixel area, and scan then
// fills as many results as its products image holds. The entry points for absolute differences use
// sad for a single window or sadMap for a whole map. A dot product patch is 64 consecutive bytes,
// while a patch for sad has a stride of its own. Windows are not clipped in scan, so the caller
// keeps them inside the image.
void scan(const uint8_t* patch, Image<const uint8_t> area, Image<uint32_t> products) {
  for (Index y = 0; y < products.height; ++y) {
    for (Index x = 0; x < products.width; ++x) {
      uint32_t sum = 0;
      for (Index row = 0; row < 8; ++row) sum += dot(patch + 8 * row, &area(x, y + row), 8);
      products(x, y) = sum;
    }
  }
}

template <Index kSide>
uint32_t sad(const uint8_t* patch, Index patchStride, const uint8_t* window, Index windowStride) {
  // Pixels are promoted to int before the subtraction, so a negative difference survives until
  // std::abs. The largest 16 x 16 sum is 256 * 255 = 65280, which still fits the uint16_t cells of
  // a map.
  uint32_t sum = 0;
  for (Index y = 0; y < kSide; ++y) {
    for (Index x = 0; x < kSide; ++x) sum += std::abs(patch[y * patchStride + x] - window[y * windowStride + x]);
  }
  return sum;
}

template <Index kSide>
void sadMap(const uint8_t* patch, Index patchStride, Image<const uint8_t> src, Image<uint16_t> map) {
  // mapInterior needs room for at least one patch. A smaller image leaves the map untouched.
  if (src.width < kSide || src.height < kSide) return;
  // The window at src(0, 0) lands at the patch's centre: for side 8 and a 20 pixel wide image, 13
  // sums go to map columns 4 to 16. The border cells are not written.
  const Image sums = mapInterior(map, kSide);
  for (Index y = 0; y < sums.height; ++y) {
    for (Index x = 0; x < sums.width; ++x) sums(x, y) = sad<kSide>(patch, patchStride, &src(x, y), src.stride);
  }
}

}  // namespace

void orxDotProduct8x8u8C(const uint8_t* ptch, const uint8_t* img, uint16_t imgW, uint16_t /*imgH*/, int32_t x,
                         int32_t y, uint32_t count, uint32_t* dotProducts) {
  // With x = 4 and y = 4 the first window starts at pixel (0, 0). Each further result moves one
  // pixel to the right.
  scan(ptch, scanArea(img, imgW, x, y, count, 1), {dotProducts, count, 1});
}

void orxDotProduct11x12u8C(const uint8_t* ptch, const uint8_t* img, uint16_t imgW, uint16_t /*imgH*/, int32_t x,
                           int32_t y, uint32_t* dotProducts) {
  scan(ptch, scanArea(img, imgW, x, y, kGridColumns, kGridRows), {dotProducts, kGridColumns, kGridRows});
}

uint32_t orxSumOfAbsoluteDiff8x8u8C(const uint8_t* patch, uint32_t patchStride, const uint8_t* src,
                                    uint32_t srcStride) {
  return sad<8>(patch, patchStride, src, srcStride);
}

uint32_t orxSumOfAbsoluteDiff16x16u8C(const uint8_t* patch, uint32_t patchStride, const uint8_t* src,
                                      uint32_t srcStride) {
  return sad<16>(patch, patchStride, src, srcStride);
}

void orxSumOfAbsoluteDiffs8x8u8C(const uint8_t* patch, uint32_t patchStride, const uint8_t* src, uint32_t srcWidth,
                                 uint32_t srcHeight, uint32_t srcStride, uint16_t* dst, uint32_t dstStride) {
  sadMap<8>(patch, patchStride, {src, srcWidth, srcHeight, srcStride}, {dst, srcWidth, srcHeight, dstStride});
}

void orxSumOfAbsoluteDiffs16x16u8C(const uint8_t* patch, uint32_t patchStride, const uint8_t* src, uint32_t srcWidth,
                                   uint32_t srcHeight, uint32_t srcStride, uint16_t* dst, uint32_t dstStride) {
  sadMap<16>(patch, patchStride, {src, srcWidth, srcHeight, srcStride}, {dst, srcWidth, srcHeight, dstStride});
}

}  // namespace orx
