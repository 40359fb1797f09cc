#pragma once

#include <cstdint>

#include "support/image.h"

namespace orx::contours {

struct Binarise {
  static uint8_t scalar(uint8_t level) { return level != 0; }
};

// With a background frame, every object pixel has eight neighbours inside the image.
inline void clearFrame(Image<uint8_t> image) {
  forEachFramePixel(image.width, image.height, 1, 1, [=](Index x, Index y) { image(x, y) = 0; });
}

}  // namespace orx::contours
