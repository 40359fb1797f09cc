#pragma once

#include "support/image.h"

namespace orx::tracking {

// Weights of 3, 10 and 3 in 32nds, of floats or of vectors of them.
template <class V>
V scharrSmooth(V before, V at, V after) {
  return (before + after) * 0.09375f + at * 0.3125f;
}

// The Scharr gradients of the inner pixels of a packed patch. `rows` has room for two of its rows. forEach(count, step)
// calls step(x, load, store) to cover 0 .. count - 1, where `load` and `store` move one or more floats at once.
inline void patchGradients(const float* patch, float* gradX, float* gradY, float* rows, Index width, Index height,
                           auto forEach) {
  if (width < 3) return;
  float *const smoothed = rows, *const rise = rows + width;
  for (Index y = 1; y < height - 1; ++y, patch += width, gradX += width - 2, gradY += width - 2) {
    forEach(width, [=](Index x, auto load, auto store) {
      const auto above = load(patch + x), below = load(patch + 2 * width + x);
      store(smoothed + x, scharrSmooth(above, load(patch + width + x), below));
      store(rise + x, below - above);
    });
    forEach(width - 2, [=](Index x, auto load, auto store) {
      const auto across = load(smoothed + x + 2) - load(smoothed + x);
      store(gradY + x, scharrSmooth(load(rise + x), load(rise + x + 1), load(rise + x + 2)));
      store(gradX + x, across);
    });
  }
}

inline constexpr auto kOneByOne = [](Index count, auto step) {
  for (Index x = 0; x < count; ++x)
    step(
        x, [](const float* p) { return *p; }, [](float* p, float value) { *p = value; });
};

}  // namespace orx::tracking
