// Kernels for sample calls.
#pragma once

#include "tests/support/sample.h"

namespace orx::test {

// `count` random taps of at most that magnitude. An ordinary input would not do: a few pixels of a scene are flat.
template <class T>
Buffer<T> randomTaps(Sample& s, size_t count, int largest) {
  const Buffer<T> taps = s.input<T>(count);
  for (size_t i = 0; i < count; ++i) taps.data[i] = saturate<T>(s.random().between(-largest, largest));
  return taps;
}

}  // namespace orx::test
