// The view through which bodies see a caller's image.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace orx {

// Coordinates, sizes and offsets. Signed and 64 bits wide, so that `width - 2` and `y * stride` mean what they say.
using Index = std::ptrdiff_t;
static_assert(sizeof(Index) == 8);

// Rows of `width` pixels, `stride` bytes apart; a pixel is kChannels interleaved elements. Image<const T> is
// read-only. A view owns nothing.
template <class T, int kChannels = 1>
struct Image {
  T* data = nullptr;
  Index width = 0;
  Index height = 0;
  Index stride = 0;  // Bytes; negative in a view that runs upwards.

  Image() = default;

  // The stride is rounded down to whole elements, so that every row is as aligned as the first.
  Image(T* first, Index columns, Index rows, Index strideBytes)
      : data(first), width(columns), height(rows), stride(strideBytes - strideBytes % Index{sizeof(T)}) {}

  // Packed rows.
  Image(T* first, Index columns, Index rows) : Image(first, columns, rows, columns * kChannels * Index{sizeof(T)}) {}

  template <class Writable>
    requires std::is_same_v<T, const Writable>
  Image(const Image<Writable, kChannels>& other) : Image(other.data, other.width, other.height, other.stride) {}

  T* row(Index y) const {
    using Byte = std::conditional_t<std::is_const_v<T>, const std::byte, std::byte>;
    return reinterpret_cast<T*>(reinterpret_cast<Byte*>(data) + y * stride);
  }
  // The first element of pixel (x, y); the others follow it.
  T* pixel(Index x, Index y) const { return row(y) + x * kChannels; }

  T& operator()(Index x, Index y) const
    requires(kChannels == 1)
  {
    return row(y)[x];
  }

  // The pixel nearest to (x, y).
  T& clamped(Index x, Index y) const
    requires(kChannels == 1)
  {
    return (*this)(std::clamp<Index>(x, 0, width - 1), std::clamp<Index>(y, 0, height - 1));
  }

  bool contains(Index x, Index y) const { return x >= 0 && x < width && y >= 0 && y < height; }
  bool isPacked() const { return stride == width * kChannels * Index{sizeof(T)}; }

  Image crop(Index x, Index y, Index columns, Index rows) const { return {pixel(x, y), columns, rows, stride}; }
  Image upsideDown() const { return {row(height - 1), width, height, -stride}; }
};

template <class T>
void fill(Image<T> dst, std::type_identity_t<T> value) {
  for (Index y = 0; y < dst.height; ++y) std::fill_n(dst.row(y), dst.width, value);
}

// Copies `src` into the top left corner of `dst`. The two must not overlap.
template <class T>
void copy(std::type_identity_t<Image<const T>> src, Image<T> dst) {
  for (Index y = 0; y < src.height; ++y) std::memcpy(dst.row(y), src.row(y), src.width * sizeof(T));
}

// Calls body(count, row pointers...) for each row of images of one size (that of `first`). When all of them are
// packed they are handed over as one long row.
template <class Body, class First, class... Rest>
void forEachRun(Body&& body, Image<First> first, Image<Rest>... rest) {
  const bool packed = first.isPacked() && ((rest.stride == first.width * Index{sizeof(Rest)}) && ...);
  const Index runs = packed ? 1 : first.height;
  const Index length = packed ? first.width * first.height : first.width;
  for (Index y = 0; y < runs; ++y) body(length, first.row(y), rest.row(y)...);
}

// dst(x, y) = op.scalar(src(x, y)...). The destination may be one of the sources. neon::mapRows is the vector form.
template <class Op, class Out, class... In>
void mapPixels(const Op& op, Image<Out> dst, Image<In>... src) {
  forEachRun(
      [op](Index count, Out* out, In*... in) {
        for (Index x = 0; x < count; ++x) out[x] = op.scalar(in[x]...);
      },
      dst, src...);
}

// Calls visit(x, y) for every pixel that lies within `radiusX` columns or `radiusY` rows of the edge: those whose
// window leaves the image. In a small image that is every pixel.
template <class Visit>
void forEachFramePixel(Index width, Index height, Index radiusX, Index radiusY, Visit&& visit) {
  for (Index y = 0; y < height; ++y) {
    const bool wholeRow = y < radiusY || y >= height - radiusY || width <= 2 * radiusX;
    const Index leftEnd = wholeRow ? width : radiusX;
    const Index rightBegin = wholeRow ? width : width - radiusX;
    for (Index x = 0; x < leftEnd; ++x) visit(x, y);
    for (Index x = rightBegin; x < width; ++x) visit(x, y);
  }
}

}  // namespace orx
