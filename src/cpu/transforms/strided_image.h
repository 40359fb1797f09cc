#pragma once

#include "support/image.h"

namespace orx::transforms {

// The bodies of the wavelet and cosine transforms are handed a stride of 0 for packed rows.
template <class T>
Image<T> stridedImage(T* data, Index width, Index height, Index stride) {
  return stride == 0 ? Image(data, width, height) : Image(data, width, height, stride);
}

}  // namespace orx::transforms
