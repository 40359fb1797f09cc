// Views of pyramid records.
#pragma once

#include "orvix/types.h"
#include "support/image.h"

namespace orx::pyramid {

// The records hold their buffers as constant, whoever owns them.
template <class Pixel>
Pixel* pixelsOf(const auto& level) {
  return static_cast<Pixel*>(const_cast<void*>(level.ptr));
}

template <class Pixel = const uint8_t>
Image<Pixel> imageOf(const orxPyramidLevel& level) {
  return {pixelsOf<Pixel>(level), level.width, level.height};
}

template <class Pixel = const uint8_t>
Image<Pixel> imageOf(const orxPyramidLevel_v2& level) {
  return {pixelsOf<Pixel>(level), level.width, level.height, level.stride};
}

// Calls sobel(image, width, height, dx, dy) for each level.
template <class Element>
int32_t gradientLevels(const orxPyramidLevel* images, orxPyramidLevel* dx, orxPyramidLevel* dy, uint32_t numLevels,
                       auto sobel) {
  if (numLevels == 0) return 0;
  uint32_t width = images->width, height = images->height;
  for (uint32_t i = 0; i < numLevels; ++i, width /= 2, height /= 2) {
    dx[i].width = dy[i].width = width;
    dx[i].height = dy[i].height = height;
    if (!images[i].ptr || !dx[i].ptr || !dy[i].ptr) return -1;
    sobel(pixelsOf<const uint8_t>(images[i]), width, height, pixelsOf<Element>(dx[i]), pixelsOf<Element>(dy[i]));
  }
  return 0;
}

}  // namespace orx::pyramid
