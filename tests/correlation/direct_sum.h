// The plain formulas that the results are checked against.
#pragma once

#include <cmath>

#include "support/arithmetic.h"
#include "support/border.h"
#include "tests/support/picture.h"

namespace orx::test {

// The kernel as stored, over the window that starts half a kernel before (x, y).
template <class Tap, class T>
double directSum(const Picture<Tap>& kernel, const Picture<T>& src, Index x, Index y,
                 orxBorderType border = ORVIX_BORDER_FILL, std::type_identity_t<T> outside = 0) {
  double sum = 0;
  for (Index j = 0; j < kernel.height; ++j) {
    for (Index i = 0; i < kernel.width; ++i) {
      sum += 1.0 * kernel(i, j) *
             extendedPixel(src.view(), x + i - kernel.width / 2, y + j - kernel.height / 2, border, outside);
    }
  }
  return sum;
}

template <class Out>
Out shifted(double sum, int shift) {
  return floorTo<Out>(std::ldexp(sum, -shift) + 0.5);
}

template <class T>
Picture<T> rotated(Picture<T> kernel) {
  std::ranges::reverse(kernel.pixels);
  return kernel;
}

}  // namespace orx::test
