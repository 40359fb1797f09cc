// The mask of a pass: one word per pixel, prepared so that the flood tests no border and compares no grey levels.
#pragma once

#include <type_traits>

#include "cpu/mser/handle.h"

namespace orx::mser {

struct Step {
  int dx, dy;
};

// A word has the grey level in its low byte, and two bits per direction in its upper half: "deeper" when the flood
// fills that neighbour before the pixel itself, and "reached" when the neighbour needs no further visit.
template <Neighbourhood kCount>
struct Mask {
  using Word = std::conditional_t<kCount == kFour, uint16_t, uint32_t>;
  static constexpr int kDeeperShift = 2 * kCount;
  static constexpr int kReachedShift = 3 * kCount;
  static constexpr Word kFrame = static_cast<Word>(~0u);

  // Directions run clockwise from east.
  static constexpr Step step(int direction) {
    constexpr Step kCompass[] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    return kCompass[direction * (8 / kCount)];
  }
  static constexpr Index offset(int direction, Index stride) {
    return step(direction).dy * stride + step(direction).dx;
  }
  static constexpr int opposite(int direction) { return direction ^ (kCount / 2); }

  static constexpr int level(Word word) { return word & 0xff; }
  static constexpr Word deeper(int direction) { return 1u << (kDeeperShift + direction); }
  static constexpr Word reached(int direction) { return 1u << (kReachedShift + direction); }

  static Image<Word> of(const Pass& pass, Image<const uint8_t> image) {
    return {reinterpret_cast<Word*>(pass.mask.data()), image.width, image.height, image.stride * Index{sizeof(Word)}};
  }

  // Keeps the flood from leaving `pixels` towards one side.
  static void wallOff(Image<Word> pixels, Step side) {
    Word markers = 0, comparisons = 0;
    for (int direction = 0; direction < kCount; ++direction) {
      if (step(direction).dx * side.dx + step(direction).dy * side.dy <= 0) continue;
      markers |= reached(direction);
      comparisons |= deeper(direction);
    }
    for (Index y = 0; y < pixels.height; ++y) {
      for (Index x = 0; x < pixels.width; ++x) pixels(x, y) = (pixels(x, y) | markers) & ~comparisons;
    }
  }
};

// Whether the flood comes to level `a` before level `b`.
template <Polarity kPolarity>
constexpr bool floodsBefore(int a, int b) {
  return kPolarity == kPlus ? a < b : a > b;
}

// Gives each grey level an empty stack, with room for all the pixels of `interior` that have the level.
void layOutBoundary(Pass& pass, Image<const uint8_t> interior);

// Prepares the mask and the boundary of a pass. compareRow(grey, stride, count, words) writes the levels and the
// "deeper" bits of one row of the interior. The image is at least 4 x 4.
template <Neighbourhood kCount, class CompareRow>
void preProcess(Pass& pass, Image<const uint8_t> image, CompareRow compareRow) {
  using M = Mask<kCount>;
  const Index columns = image.width - 2, rows = image.height - 2;
  const auto mask = M::of(pass, image);
  forEachFramePixel(mask.width, mask.height, 1, 1, [&](Index x, Index y) { mask(x, y) = M::kFrame; });
  for (Index y = 1; y <= rows; ++y) compareRow(&image(1, y), image.stride, columns, &mask(1, y));
  M::wallOff(mask.crop(1, 1, columns, 1), {0, -1});
  M::wallOff(mask.crop(1, rows, columns, 1), {0, 1});
  M::wallOff(mask.crop(1, 1, 1, rows), {-1, 0});
  M::wallOff(mask.crop(columns, 1, 1, rows), {1, 0});
  layOutBoundary(pass, image.crop(1, 1, columns, rows));
}

}  // namespace orx::mser

namespace orx {

// The eight-neighbour preparation of either pass: of the plus pass for polarity 0, else of the minus pass.
void MSER_NN8_PreProcessC(MSER_sHandle* handle, uint32_t polarity);

}  // namespace orx
