#pragma once

#include "orvix/types.h"
#include "support/image.h"

namespace orx {

// The pixel at (x, y) of an image that goes on beyond its edges: as its nearest pixel under ORVIX_BORDER_CLAMP,
// otherwise as `outside`.
template <class T>
T extendedPixel(Image<const T> image, Index x, Index y, orxBorderType border, std::type_identity_t<T> outside) {
  if (border == ORVIX_BORDER_CLAMP) return image.clamped(x, y);
  return image.contains(x, y) ? image(x, y) : outside;
}

}  // namespace orx
