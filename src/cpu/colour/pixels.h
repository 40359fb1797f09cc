// The formats of interleaved pixels, and the loops of conversions in which each pixel stands alone.
//
// Formats are named here for what lies first in memory, because "RGB888" in the name of a public function means
// red first in some and blue first in others.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "support/image.h"

namespace orx::colour {

// A pixel on its way between two formats: red, green, blue and alpha, or the components of another colour space.
using Channels = std::array<uint8_t, 4>;

inline constexpr uint8_t kOpaque = 255;

// A format reads and writes pixel x of a row; kPitch is the distance from one pixel to the next, in bytes.

// One byte for each of the first kCount channels.
template <int kCount>
struct Bytes {
  static constexpr Index kPitch = kCount;

  static Channels load(const uint8_t* row, Index x) {
    Channels pixel{0, 0, 0, kOpaque};
    for (int i = 0; i < kCount; ++i) pixel[i] = row[x * kCount + i];
    return pixel;
  }
  static void store(uint8_t* row, Index x, Channels pixel) {
    for (int i = 0; i < kCount; ++i) row[x * kCount + i] = pixel[i];
  }
};

// A little-endian word of 5, 6 and 5 bits, the first channel lowest. Fields widen and narrow by shifting alone.
struct Word565 {
  static constexpr Index kPitch = 2;

  static Channels load(const uint8_t* row, Index x) {
    const uint32_t word = row[2 * x] | row[2 * x + 1] << 8;
    return {uint8_t(word << 3), uint8_t(word >> 5 << 2), uint8_t(word >> 11 << 3), kOpaque};
  }
  static void store(uint8_t* row, Index x, Channels pixel) {
    const uint32_t word = pixel[0] >> 3 | pixel[1] >> 2 << 5 | pixel[2] >> 3 << 11;
    row[2 * x] = uint8_t(word);
    row[2 * x + 1] = uint8_t(word >> 8);
  }
};

// Format with its first and third channels exchanged.
template <class Format>
struct Swapped {
  static constexpr Index kPitch = Format::kPitch;

  static Channels swap(Channels pixel) { return {pixel[2], pixel[1], pixel[0], pixel[3]}; }
  static Channels load(const uint8_t* row, Index x) { return swap(Format::load(row, x)); }
  static void store(uint8_t* row, Index x, Channels pixel) { Format::store(row, x, swap(pixel)); }
};

// Format in an image that is turned by 180 degrees: a row is given by its rightmost pixel, and runs to the left.
template <class Format>
struct Turned {
  static constexpr Index kPitch = -Format::kPitch;

  static Channels load(const uint8_t* row, Index x) { return Format::load(row, -x); }
  static void store(uint8_t* row, Index x, Channels pixel) { Format::store(row, -x, pixel); }
};

// RGB pixels of 2, 3 or 4 bytes.
template <int kBytes>
using RedFirst = std::conditional_t<kBytes == 2, Word565, Bytes<kBytes>>;
template <int kBytes>
using BlueFirst = Swapped<RedFirst<kBytes>>;

// A plane as the caller gives it.
template <class Byte>
struct Plane {
  Byte* data = nullptr;
  uint32_t stride = 0;  // 0 for packed rows.

  Image<Byte> rows(Index rowBytes, Index count) const { return {data, rowBytes, count, stride ? stride : rowBytes}; }

  // The rows as Format wants them.
  template <class Format>
  Image<Byte> pixels(Index width, Index height) const {
    if constexpr (Format::kPitch > 0) {
      return rows(width * Format::kPitch, height);
    } else {
      Image<Byte> turned = rows(width * -Format::kPitch, height).upsideDown();
      turned.data += (width - 1) * -Format::kPitch;
      return turned;
    }
  }
};
using Source = Plane<const uint8_t>;
using Destination = Plane<uint8_t>;

struct Unchanged {
  static Channels scalar(Channels pixel) { return pixel; }
};

// Converts the pixels `begin` to `end` - 1 of a row. It works in place unless the pixels grow.
template <class From, class To, class Op = Unchanged>
void convertPixels(const uint8_t* src, uint8_t* dst, Index end, Index begin = 0, const Op op = {}) {
  for (Index x = begin; x < end; ++x) To::store(dst, x, op.scalar(From::load(src, x)));
}

// Calls kernel(source row, destination row, width) for each row. A helper pointer is taken by reference, and so read
// anew for every row.
template <class From, class To, class Kernel>
void convertRows(const Kernel& kernel, Source src, Destination dst, uint32_t width, uint32_t height) {
  const Image in = src.pixels<From>(width, height);
  const Image out = dst.pixels<To>(width, height);
  for (Index y = 0; y < height; ++y) kernel(in.row(y), out.row(y), width);
}

template <class From, class To, class Op = Unchanged>
void convertImage(Source src, Destination dst, uint32_t width, uint32_t height) {
  const auto kernel = [](const uint8_t* in, uint8_t* out, Index count) { convertPixels<From, To, Op>(in, out, count); };
  convertRows<From, To>(kernel, src, dst, width, height);
}

}  // namespace orx::colour
