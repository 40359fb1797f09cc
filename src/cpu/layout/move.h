// Transposes, flips and turns: the drivers that both columns share, and the plain kernels.
//
// Pixels are only moved, so all of this sees images of bytes, with widths in bytes, and needs no alignment.
#pragma once

#include <algorithm>
#include <cstring>

#include "orvix/layout.h"
#include "support/image.h"
#include "support/log.h"

namespace orx::layout {

using Source = Image<const uint8_t>;
using Target = Image<uint8_t>;

// The stride is still rounded down to whole elements of T.
template <int kPixelBytes, class T>
auto bytesOf(T* data, Index width, Index height, Index stride) {
  using Byte = std::conditional_t<std::is_const_v<T>, const uint8_t, uint8_t>;
  return Image<Byte>(reinterpret_cast<Byte*>(data), width * kPixelBytes, height,
                     Image(data, width, height, stride).stride);
}

template <int kBytes>
struct PlainMoves {
  static constexpr int kPixelBytes = kBytes;

  static void transpose(Source src, Target dst) {
    for (Index y = 0; y < src.height; ++y) {
      for (Index x = 0; x < dst.height; ++x) std::memcpy(&dst(y * kBytes, x), &src(x * kBytes, y), kBytes);
    }
  }

  // Copies the pixels in `length` bytes from `from` on to those before `end`, in reverse order.
  static void copyMirrored(const uint8_t* from, uint8_t* end, Index length) {
    for (Index x = 0; x < length; x += kBytes) std::memcpy(end - x - kBytes, from + x, kBytes);
  }

  // The same in both directions at once.
  static void swapMirrored(uint8_t* from, uint8_t* end, Index length) {
    for (Index x = 0; x < length; x += kBytes) std::swap_ranges(from + x, from + x + kBytes, end - x - kBytes);
  }
};

template <class Moves, class T>
void transpose(const T* src, uint32_t width, uint32_t height, uint32_t srcStride, T* dst, uint32_t dstStride) {
  constexpr int kBytes = Moves::kPixelBytes;
  Moves::transpose(bytesOf<kBytes>(src, width, height, srcStride), bytesOf<kBytes>(dst, height, width, dstStride));
}

template <class Moves>
void flipInto(Source src, Target dst, bool horizontal, bool vertical) {
  if (vertical) src = src.upsideDown();
  if (!horizontal) return copy(src, dst);
  for (Index y = 0; y < src.height; ++y) Moves::copyMirrored(src.row(y), dst.row(y) + dst.width, src.width);
}

template <class Moves>
void flipInPlace(Target image, bool horizontal, bool vertical) {
  const Index pairs = vertical ? image.height / 2 : 0;
  for (Index y = 0; y < pairs; ++y) {
    uint8_t *const upper = image.row(y), *const lower = image.row(image.height - 1 - y);
    if (horizontal) {
      Moves::swapMirrored(upper, lower + image.width, image.width);
    } else {
      std::swap_ranges(upper, upper + image.width, lower);
    }
  }
  if (!horizontal) return;

  // The rows that keep their place: all of them, or the middle one of an odd height.
  const Index half = image.width / (2 * Moves::kPixelBytes) * Moves::kPixelBytes;
  for (Index y = pairs; y < image.height - pairs; ++y)
    Moves::swapMirrored(image.row(y), image.row(y) + image.width, half);
}

template <class Moves, class T>
orxStatus flip(const char* entry, const T* src, uint32_t width, uint32_t height, uint32_t srcStride, T* dst,
               uint32_t dstStride, int32_t dir) {
  if (src == dst && srcStride != dstStride) {
    ORX_LOG_ERROR("Error: %s - Try to do in place but srcStride != dstStride\n", entry);
    return ORVIX_BAD_ARGUMENT;
  }
  if (dir < ORVIX_FLIP_HORIZONTAL || dir > ORVIX_FLIP_BOTH) return ORVIX_BAD_ARGUMENT;

  const bool horizontal = dir != ORVIX_FLIP_VERTICAL, vertical = dir != ORVIX_FLIP_HORIZONTAL;
  const Target out = bytesOf<Moves::kPixelBytes>(dst, width, height, dstStride);
  if (src == dst) {
    flipInPlace<Moves>(out, horizontal, vertical);
  } else {
    flipInto<Moves>(bytesOf<Moves::kPixelBytes>(src, width, height, srcStride), out, horizontal, vertical);
  }
  return ORVIX_SUCCESS;
}

// A quarter turn is a transpose from or into an image that runs upwards. A half turn is dispatched again, as a flip.
template <class Moves, class Pixel>
orxStatus rotate(void (*flipEntry)(const Pixel*, uint32_t, uint32_t, uint32_t, Pixel*, uint32_t, int32_t),
                 const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                 uint32_t dstStride, int32_t degree) {
  const auto* const from = reinterpret_cast<const Pixel*>(src);
  auto* const to = reinterpret_cast<Pixel*>(dst);
  if (degree == ORVIX_ROTATE_180) {
    flipEntry(from, width, height, srcStride, to, dstStride, ORVIX_FLIP_BOTH);
    const bool flipRefused = src == dst && srcStride != dstStride;
    return flipRefused ? ORVIX_BAD_ARGUMENT : ORVIX_SUCCESS;
  }
  const Source in = bytesOf<Moves::kPixelBytes>(from, width, height, srcStride);
  const Target out = bytesOf<Moves::kPixelBytes>(to, height, width, dstStride);
  if (degree == ORVIX_ROTATE_90) Moves::transpose(in.upsideDown(), out);
  if (degree == ORVIX_ROTATE_270) Moves::transpose(in, out.upsideDown());
  return ORVIX_SUCCESS;
}

}  // namespace orx::layout
