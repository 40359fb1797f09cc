// A threshold is a test of a pixel, and a way to write its outcome.
#pragma once

#include <cstdint>

#include "orvix/threshold.h"
#include "support/arithmetic.h"

namespace orx::threshold {

// The binary threshold and its inverse compare 8-bit values, so a higher level still marks the pixels of 255.
constexpr uint8_t clampLevel(uint32_t level) { return saturate<uint8_t>(level); }

struct AtLeast {
  uint8_t level;
  bool operator()(uint8_t pixel) const { return pixel >= level; }
};

struct Below {
  uint8_t level;
  bool operator()(uint8_t pixel) const { return pixel < level; }
};

struct Above {
  uint8_t level;
  bool operator()(uint8_t pixel) const { return pixel > level; }
};

struct Within {
  uint8_t low;
  uint8_t high;
  bool operator()(uint8_t pixel) const { return low <= pixel && pixel <= high; }
};

// 255 where the test holds, else 0.
template <class Test>
struct Mark {
  Test test;
  uint8_t scalar(auto... pixels) const { return test(pixels...) ? 255 : 0; }
};

template <class Test>
struct Choose {
  Test test;
  uint8_t trueValue;
  uint8_t falseValue;
  uint8_t scalar(auto... pixels) const { return test(pixels...) ? trueValue : falseValue; }
};

// What an adaptive threshold writes for a pixel above its level, and for the others.
struct AdaptiveValues {
  uint8_t above;
  uint8_t notAbove;
};

constexpr AdaptiveValues adaptiveValues(uint8_t maxValue, uint32_t type) {
  return type == ORVIX_THRESHOLD_INVERSE ? AdaptiveValues{0, maxValue} : AdaptiveValues{maxValue, 0};
}

}  // namespace orx::threshold
