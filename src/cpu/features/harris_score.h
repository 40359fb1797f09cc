// The floating-point Harris response image and the corners in it, assembled from other families' filters.
#pragma once

#include "catalogue/arithmetic.h"
#include "catalogue/edges.h"
#include "catalogue/smoothing.h"
#include "support/image.h"

namespace orx::features {

// The arithmetic of each pixel, for floats and for vectors of them. Its order is part of the result.
struct ScaledProduct {
  float scale;
  float scalar(int16_t a, int16_t b) const { return static_cast<float>(a * b) * scale; }
};

struct FloatResponse {
  float sensitivity;
  template <class T>
  T scalar(T a, T b, T c) const {
    return (a * b - c * c) - ((a + b) * (a + b)) * sensitivity;
  }
};

struct Stretch {
  float factor, offset;
  template <class T>
  T scalar(T value) const {
    return value * factor - offset;
  }
};

// What a column does each step with.
struct HarrisScoreSteps {
  slot::FilterSobel3x3u8s16::Function* sobel[3];  // Of size 3, 5 and 7.
  slot::BoxFilterNxNf32::Function* box;
  bool boxIsEntryPoint;  // It then refuses a block of 1 and planes under 5 pixels, which stay as they are.
  slot::MinMaxLocf32::Function* minMax;
  void (*multiply)(ScaledProduct, Image<float> dst, Image<int16_t> a, Image<int16_t> b);
  void (*respond)(FloatResponse, Image<float> dst, Image<float> xx, Image<float> yy, Image<float> xy);
  void (*stretch)(Stretch, Image<float> dst, Image<float> src);
};

struct HarrisScoreOptions {
  uint32_t kernelSize, blockSize;
  bool suppress, normalise;
  float threshold, sensitivity, windowSize;
};

orxStatus harrisScore(const HarrisScoreSteps& steps, const HarrisScoreOptions& options, Image<const uint8_t> src,
                      Image<float> response, uint32_t* xy, uint32_t capacity, uint32_t* count);

}  // namespace orx::features
