// Filling with a constant. A pixel is just its bytes: floats keep their bit patterns, and any stride will do.
#pragma once

#include <array>
#include <bit>
#include <cstring>

#include "support/image.h"

namespace orx::layout {

template <size_t kBytes>
using Pixel = std::array<uint8_t, kBytes>;

template <class... Channels>
auto pixelOf(Channels... values) {
  return std::bit_cast<Pixel<(sizeof(Channels) + ...)>>(std::array{values...});
}

// A null mask selects every pixel.
struct PlainFill {
  template <size_t kBytes>
  static void row(uint8_t* out, Index width, Pixel<kBytes> pixel, const uint8_t* mask) {
    for (Index x = 0; x < width; ++x) {
      if (!mask || mask[x]) std::memcpy(out + x * kBytes, pixel.data(), kBytes);
    }
  }
};

template <class Fill, size_t kBytes>
void setElements(void* first, Index width, Index height, Index stride, Pixel<kBytes> pixel, const uint8_t* mask,
                 Index maskStride) {
  const Index rowLength = width * Index{kBytes};
  const Image image(static_cast<uint8_t*>(first), rowLength, height, stride ? stride : rowLength);
  for (Index y = 0; y < height; ++y) Fill::row(image.row(y), width, pixel, mask ? mask + y * maskStride : nullptr);
}

}  // namespace orx::layout
