#pragma once

#include <cstdint>

#include "support/image.h"

namespace orx::scaling {

using Source = Image<const uint8_t>;
using Target = Image<uint8_t>;

// A view for the bodies that are handed a stride of 0 for packed rows.
template <class T>
Image<T> viewOf(T* data, Index width, Index height, uint32_t stride) {
  return stride ? Image(data, width, height, stride) : Image(data, width, height);
}

inline bool sameSize(Source src, Target dst) { return src.width == dst.width && src.height == dst.height; }

inline void repeatPreviousRow(Target dst, Index y) { std::memcpy(dst.row(y), dst.row(y - 1), dst.width); }

}  // namespace orx::scaling
