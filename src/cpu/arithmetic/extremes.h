// The search for the least and the greatest element.
#pragma once

#include <cstdint>

#include "support/image.h"

namespace orx::arithmetic {

template <class T>
struct Extreme {
  T value;
  Index x = 0;
  Index y = 0;

  void report(T* valueOut, uint32_t* xOut, uint32_t* yOut) const {
    *valueOut = value;
    *xOut = static_cast<uint32_t>(x);
    *yOut = static_cast<uint32_t>(y);
  }
};

// Moves the extremes to strictly better elements among the columns from `firstColumn` on.
template <class T>
void improveExtremes(Image<const T> src, Index firstColumn, Extreme<T>& least, Extreme<T>& greatest) {
  for (Index y = 0; y < src.height; ++y) {
    for (Index x = firstColumn; x < src.width; ++x) {
      const T value = src(x, y);
      if (value < least.value) least = {value, x, y};
      if (value > greatest.value) greatest = {value, x, y};
    }
  }
}

}  // namespace orx::arithmetic
