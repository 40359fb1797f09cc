// The pipeline of the integer Harris detectors and of the features for tracking: gradient products, their binomial
// means, a score, and strict 5x5 maxima. It keeps five rows of each, and each column supplies the row kernels.
#pragma once

#include <cmath>
#include <optional>

#include "cpu/features/bit_mask.h"
#include "cpu/features/corner_list.h"
#include "cpu/features/filter5x5.h"
#include "orvix/types.h"

namespace orx::features {

// One each for gx * gx, gy * gy and gx * gy. Gradients lie in -128..127, so products and their means are at most 2^14.
template <class T>
using Moments = std::array<T, 3>;

inline constexpr Filter5x5 kBinomialWindow = {{1, 4, 6}, {1, 4, 6}, 0, 8};

// The two scores of the matrix (a c; c b).
struct HarrisResponse {
  static int32_t scalar(int32_t a, int32_t b, int32_t c) { return a * b - c * c - ((a + b) * (a + b) >> 4); }
};

struct SmallerEigenvalue {
  static float scalar(float a, float b, float c) {
    const float mean = a * 0.5f + b * 0.5f, spread = a * 0.5f - b * 0.5f;
    return static_cast<float>(mean - std::sqrt(static_cast<double>(c * c + spread * spread)));
  }
};

// The first of the columns begin .. end - 1 of the middle row whose score exceeds the threshold and its 24 neighbours;
// `end` when there is none.
template <class Score>
Index nextMaximum(const FiveRows<Score>& rows, Index begin, Index end, Score threshold) {
  const auto exceedsNeighbours = [&](Index x) {
    for (const Index row : {2, 1, 3, 0, 4}) {
      for (Index dx = -2; dx <= 2; ++dx) {
        if (rows[row][x + dx] >= rows[2][x] && (row != 2 || dx != 0)) return false;
      }
    }
    return true;
  };
  for (Index x = begin; x < end; ++x) {
    if (rows[2][x] > threshold && exceedsNeighbours(x)) return x;
  }
  return end;
}

// Whether the three moments share their scratch blocks (three in all, with the scores) or not (seven).
enum class PlaneStorage { kShared, kSeparate };

struct RowKernels {
  // The products of columns 1 .. width - 2 of row y.
  void (*products)(Image<const uint8_t> src, Index y, Moments<int16_t*> out);
  RowFilter* window;
  PlaneStorage storage;
};

template <class Score>
struct Detector {
  RowKernels kernels;
  void (*score)(Moments<const int16_t*> means, Index count, Score* scores);
  Index (*nextMaximum)(const FiveRows<Score>& rows, Index begin, Index end, Score threshold);
};

// Without a mask, which is one that does not fit the image, the list stays empty.
void harrisCorners(const Detector<int32_t>& detector, Image<const uint8_t> src, uint32_t border, int32_t threshold,
                   std::optional<BitMask> mask, CornerList<> corners);

orxStatus goodFeatures(const Detector<float>& detector, Image<const uint8_t> src, uint32_t border, float threshold,
                       float minDistance, CornerList<> corners);

// Returns whether it wrote a maximum.
bool localHarrisMaximum(const Detector<int32_t>& detector, Image<const uint8_t> src, Index posX, Index posY,
                        uint32_t* maxX, uint32_t* maxY, uint32_t* maxScore);

}  // namespace orx::features
