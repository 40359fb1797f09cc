// An image that owns its pixels, for tests that state what a result should be.
#pragma once

#include <algorithm>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/image.h"
#include "tests/support/random.h"

namespace orx::test {

// Packed rows. It converts to a pointer, so it can be passed to the library as it is.
template <class T>
struct Picture {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t stride = 0;
  std::vector<T> pixels;

  Picture() = default;
  Picture(uint32_t columns, uint32_t rows, T value = {})
      : width(columns), height(rows), stride(columns * sizeof(T)), pixels(size_t{columns} * rows, value) {}

  // The pixels row by row.
  static Picture of(uint32_t columns, uint32_t rows, std::vector<T> values) {
    Picture picture(columns, rows);
    values.resize(picture.pixels.size());
    picture.pixels = std::move(values);
    return picture;
  }

  // Pixel (x, y) is formula(x, y).
  template <class Formula>
  static Picture from(uint32_t columns, uint32_t rows, Formula formula) {
    Picture picture(columns, rows);
    for (Index y = 0; y < rows; ++y) {
      for (Index x = 0; x < columns; ++x) picture(x, y) = static_cast<T>(formula(x, y));
    }
    return picture;
  }

  static Picture random(uint32_t columns, uint32_t rows, T low = std::numeric_limits<T>::lowest(),
                        T high = std::numeric_limits<T>::max(), uint64_t seed = 1) {
    Random source(seed * 1000003 + columns * 1009 + rows);
    return from(columns, rows, [&](Index, Index) { return source.between(low, high); });
  }

  operator T*() { return pixels.data(); }
  operator const T*() const { return pixels.data(); }
  T& operator()(Index x, Index y) { return pixels[y * width + x]; }
  const T& operator()(Index x, Index y) const { return pixels[y * width + x]; }
  Image<T> view() { return {pixels.data(), width, height}; }
  Image<const T> view() const { return {pixels.data(), width, height}; }

  // A template, so that two pictures are never compared as pointers.
  template <class U>
  bool operator==(const Picture<U>& other) const {
    return width == other.width && pixels == other.pixels;
  }

  // GoogleTest shows the top left corner.
  friend void PrintTo(const Picture& picture, std::ostream* out) {
    *out << picture.width << " x " << picture.height;
    for (uint32_t y = 0; y < std::min(picture.height, 12u); ++y) {
      *out << "\n";
      for (uint32_t x = 0; x < std::min(picture.width, 24u); ++x) *out << ' ' << +picture(x, y);
    }
  }
};

// A made-up 640 x 480 photograph: shaded shapes with corners and edges on a smooth ground, and a little noise.
const Picture<uint8_t>& syntheticScene();

// Reads a binary PGM file of 8-bit pixels.
std::optional<Picture<uint8_t>> readPgm(const std::string& path);

}  // namespace orx::test
