// The mask of the in-mask detectors: one bit per mask pixel, set where no corner is wanted.
#pragma once

#include <cstdint>
#include <optional>

#include "support/arithmetic.h"
#include "support/image.h"

namespace orx::features {

class BitMask {
 public:
  // Excludes nothing.
  BitMask() = default;

  // The mask as it applies to an image; nothing unless one is 1, 2, 4 or 8 times the other in both directions.
  static std::optional<BitMask> over(Image<const uint8_t> image, const uint8_t* bits, Index width, Index height) {
    const Image rows(bits, divideRoundingUp(width, 8), height);
    for (int shift = 0; shift <= 3; ++shift) {
      if (width == image.width << shift && height == image.height << shift) return BitMask(rows, shift, 0);
      if (image.width == width << shift && image.height == height << shift) return BitMask(rows, 0, shift);
    }
    return std::nullopt;
  }

  bool excludes(Index x, Index y) const {
    if (!rows_.data) return false;
    const Index column = x << up_ >> down_;
    return rows_(column >> 3, y << up_ >> down_) & (0x80 >> (column & 7));
  }

 private:
  BitMask(Image<const uint8_t> rows, int up, int down) : rows_(rows), up_(up), down_(down) {}

  Image<const uint8_t> rows_;
  int up_ = 0;  // Shifts from image to mask coordinates.
  int down_ = 0;
};

}  // namespace orx::features
