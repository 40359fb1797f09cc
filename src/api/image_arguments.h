#pragma once

#include "dispatch/call.h"

namespace orx {

// Replaces a stride of 0 by that of packed rows, and tells whether the arguments then describe an image.
template <class T>
bool acceptImage(const T* data, uint32_t width, uint32_t height, uint32_t& stride, uint32_t channels = 1) {
  const uint64_t row = rowBytes<T>(width, channels);
  defaultStride(stride, row);
  return data && width && height && stride >= row;
}

}  // namespace orx
