// What the tests of results share.
#pragma once

#include "catalogue/scaling.h"
#include "tests/support/sample.h"
#include "tests/support/testing.h"

namespace orx::test {

using Bytes = Picture<uint8_t>;

// The result of an entry point that takes a destination size, on packed rows. Picture widths count bytes.
template <uint32_t kChannels = 1, class Entry, class... Extra>
Bytes scaled(Entry entry, const Bytes& src, uint32_t width, uint32_t height, Extra... extra) {
  Bytes dst(width * kChannels, height, 0xee);
  entry(src, src.width / kChannels, src.height, 0, dst, width, height, 0, extra...);
  return dst;
}

inline Bytes transposed(const Bytes& picture) {
  return Bytes::from(picture.height, picture.width, [&](Index x, Index y) { return picture(y, x); });
}

// The largest distance of a pixel from formula(x, y).
template <class T, class Formula>
double largestError(const Picture<T>& picture, Formula formula) {
  double largest = 0;
  for (Index y = 0; y < picture.height; ++y) {
    for (Index x = 0; x < picture.width; ++x)
      largest = std::max<double>(largest, std::abs(picture(x, y) - formula(x, y)));
  }
  return largest;
}

}  // namespace orx::test
