#pragma once

#include "support/image.h"

namespace orx::learning {

// Adds in index order.
template <class T>
float squaredDistance(const T* a, const float* b, Index length) {
  float sum = 0;
  for (Index i = 0; i < length; ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
  return sum;
}

}  // namespace orx::learning
