/*
 * Computes an image's moments up to the third order by cutting it into tiles of 32 x 32 pixels. A
 * tile kernel fills ten sums counted from the tile's own first pixel; these are scaled if asked,
 * shifted to image coordinates and added to a running total. The central moments come last,
 * because they need the centroid of the whole image. The exported functions apply these steps to
 * bytes, 32-bit integers and floats.
 */
#include "catalogue/tracking.h"
#include "cpu/tracking/tile_moments.h"

namespace orx {
using namespace tracking;

const std::array<int32_t, kTileSide> idx_LUTs32 = kColumnPowers<int32_t, 1>, idxSq_LUTs32 = kColumnPowers<int32_t, 2>,
                                     idxCu_LUTs32 = kColumnPowers<int32_t, 3>;
const std::array<float, kTileSide> idx_LUTf32 = kColumnPowers<float, 1>, idxSq_LUTf32 = kColumnPowers<float, 2>,
                                   idxCu_LUTf32 = kColumnPowers<float, 3>;

namespace {

// Adds a tile whose first pixel is (x, y), by the binomial expansion of each power.
void addTile(orxMoments& m, const orxTileMoments& t, float x, float y) {
  const float xMass = x * t.m00, yMass = y * t.m00;
  m.m00 += t.m00;
  m.m10 += t.m10 + xMass;
  m.m01 += t.m01 + yMass;
  // Unit pixels at tile columns 1 and 2 give m00 = 2, m10 = 3, m20 = 5. With x = 32 this adds 5 +
  // 32 * (6 + 64) = 2245, which is 33^2 + 34^2.
  m.m20 += t.m20 + x * (2 * t.m10 + xMass);
  m.m11 += t.m11 + x * (t.m01 + yMass) + y * t.m10;
  m.m02 += t.m02 + y * (2 * t.m01 + yMass);
  m.m30 += t.m30 + x * (3 * t.m20 + x * (3 * t.m10 + xMass));
  m.m21 += t.m21 + x * (2 * (t.m11 + y * t.m10) + x * (t.m01 + yMass)) + y * t.m20;
  m.m12 += t.m12 + y * (2 * (t.m11 + x * t.m01) + y * (t.m10 + xMass)) + x * t.m02;
  m.m03 += t.m03 + y * (3 * t.m02 + y * (3 * t.m01 + yMass));
}

void addCentralMoments(orxMoments& m) {
  float x = 0, y = 0;
  // Without mass there is no centroid: x and y stay 0, so the central moments below equal the raw
  // ones and nothing is divided by zero.
  if (std::abs(m.m00) > 0x1p-52f) {
    x = m.m10 / m.m00;
    y = m.m01 / m.m00;
    // The mass can be negative for signed or float pixels, hence the absolute value under the
    // root.
    m.invSqrtM00 = std::sqrt(std::abs(1 / m.m00));
  }
  m.mu20 = m.m20 - x * m.m10;
  m.mu11 = m.m11 - x * m.m01;
  m.mu02 = m.m02 - y * m.m01;
  // Reuses mu20, so the second-order moments must be ready before the third-order ones.
  m.mu30 = m.m30 - x * (3 * m.mu20 + x * m.m10);
  m.mu21 = m.m21 - x * (2 * m.mu11 + x * m.m01) - y * m.mu20;
  m.mu12 = m.m12 - y * (2 * m.mu11 + y * m.m10) - x * m.mu02;
  m.mu03 = m.m03 - y * (3 * m.mu02 + y * m.m01);
}

template <class Pixel>
orxMoments imageMoments(const Pixel* src, Index width, Index height, uint32_t stride, bool divideBy255,
                        const auto& tileKernel) {
  orxMoments moments = {};
  for (Index y = 0; y < height; y += kTileSide) {
    for (Index x = 0; x < width; x += kTileSide) {
      orxTileMoments t;
      // The tile struct starts uninitialised, so the kernel must fill all ten sums. Tiles at the
      // right and bottom edges are cut: a width of 70 gives 32, 32 and 6 columns.
      tileKernel(advanced(src, y * stride) + x, std::min<Index>(kTileSide, width - x),
                 std::min<Index>(kTileSide, height - y), stride, &t);
      // Moments are linear in the pixels, so scaling the ten sums equals dividing every pixel by
      // 255.
      if (divideBy255) {
        for (float* sum : {&t.m00, &t.m10, &t.m01, &t.m20, &t.m11, &t.m02, &t.m30, &t.m21, &t.m12, &t.m03})
          *sum *= 1.0f / 255;
      }
      addTile(moments, t, x, y);
    }
  }
  addCentralMoments(moments);
  return moments;
}

}  // namespace

// Keep to 32 x 32 pixels: the products are formed in 32 bits, the largest being 31^3 * 32 * 255 =
// 243,094,560.
void orxMomentsInTileu8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                         orxTileMoments* moments) {
  *moments = sumTile(src, width, height, stride);
}

void orxMomentsInTiles32C(const int32_t* src, uint32_t width, uint32_t height, uint32_t stride,
                          orxTileMoments* moments) {
  *moments = sumTile(src, width, height, stride);
}

void orxMomentsInTilef32C(const float* src, uint32_t width, uint32_t height, uint32_t stride, orxTileMoments* moments) {
  *moments = sumTile(src, width, height, stride);
}

void orxImageMomentsu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                        orxMoments* moments, uint8_t divideBy255) {
  *moments = imageMoments(src, srcWidth, srcHeight, srcStride, divideBy255, orxMomentsInTileu8_);
}

void orxImageMomentss32C(const int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                         orxMoments* moments, uint8_t divideBy255) {
  *moments = imageMoments(src, srcWidth, srcHeight, srcStride, divideBy255, orxMomentsInTiles32_);
}

void orxImageMomentsf32C(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                         orxMoments* moments, uint8_t divideBy255) {
  *moments = imageMoments(src, srcWidth, srcHeight, srcStride, divideBy255, orxMomentsInTilef32_);
}

void orxSwap_int(int32_t* a, int32_t* b) { std::swap(*a, *b); }

void orxSwap_fixed(int32_t* a, int16_t* aShort, int32_t* b, int16_t* bShort) {
  std::swap(*a, *b);
  std::swap(*aShort, *bShort);
}

}  // namespace orx
