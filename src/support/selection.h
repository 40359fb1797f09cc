// Selections: a position, rectangle, window, index or count that picks part of data whose size a function is
// given. Each value is taken as its caller's type means it, so a negative signed start or extent is outside, and
// starts and extents are added in 64 bits, where no sum of two 32-bit values wraps.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace orx {

// Whether [start, start + extent) lies within [0, limit). An empty span may start at `limit`.
template <class Start, class Extent>
constexpr bool spanInside(Start start, Extent extent, uint64_t limit) {
  static_assert(std::is_integral_v<Start> && std::is_integral_v<Extent>);
  if constexpr (std::is_signed_v<Start>) {
    if (start < 0) return false;
  }
  if constexpr (std::is_signed_v<Extent>) {
    if (extent < 0) return false;
  }
  const uint64_t first = static_cast<uint64_t>(start), length = static_cast<uint64_t>(extent);
  return first <= limit && length <= limit - first;
}

// Whether the rectangle at (x, y) of width x height lies within an image of imageWidth x imageHeight.
template <class X, class Y, class Width, class Height>
constexpr bool rectangleInside(X x, Y y, Width width, Height height, uint64_t imageWidth, uint64_t imageHeight) {
  return spanInside(x, width, imageWidth) && spanInside(y, height, imageHeight);
}

// Whether `index` names one of `count` entries.
template <class Index>
constexpr bool indexInside(Index index, uint64_t count) {
  return spanInside(index, 1, count);
}

// Whether every one of the first `length` entries of `list` names one of `count` entries. A list is checked on
// every call, so only its extremes are tested: the search for them has no early exit, and vectorises.
template <class Index>
bool indicesInside(const Index* list, size_t length, uint64_t count) {
  if (length == 0) return true;
  Index least = list[0], largest = list[0];
  for (size_t i = 1; i < length; ++i) {
    if constexpr (std::is_signed_v<Index>) least = std::min(least, list[i]);
    largest = std::max(largest, list[i]);
  }
  return indexInside(least, count) && indexInside(largest, count);
}

// Whether `part` points at the first of `length` elements that lie within the `count` elements at `whole`. The
// pointers are compared as addresses, so a pointer that the caller took from some other buffer is outside too.
template <class T>
bool pointerSpanInside(const T* part, uint64_t length, const T* whole, uint64_t count) {
  const uintptr_t at = reinterpret_cast<uintptr_t>(part), base = reinterpret_cast<uintptr_t>(whole);
  if (at < base || (at - base) % sizeof(T) != 0) return false;
  return spanInside(uint64_t{(at - base) / sizeof(T)}, length, count);
}

}  // namespace orx
