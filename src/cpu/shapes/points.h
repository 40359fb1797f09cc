#pragma once

#include <algorithm>
#include <cstdint>

#include "support/export.h"
#include "support/image.h"

namespace orx {

// A point of a caller's list.
struct Vertex {
  uint32_t x, y;

  static Vertex at(const uint32_t* list, Index i) { return {list[2 * i], list[2 * i + 1]}; }
  bool operator==(const Vertex&) const = default;
};

// Whether a, b, c turn counter-clockwise as seen on the image, and whether they lie on one line; 1 or 0.
ORX_EXPORT int32_t v_cross_sgn(uint32_t ax, uint32_t ay, uint32_t bx, uint32_t by, uint32_t cx, uint32_t cy);
ORX_EXPORT int32_t v_collinear(uint32_t ax, uint32_t ay, uint32_t bx, uint32_t by, uint32_t cx, uint32_t cy);

ORX_EXPORT int32_t min1(int32_t a, int32_t b);
ORX_EXPORT int32_t max1(int32_t a, int32_t b);

namespace shapes {

// Holds any product of two coordinate differences.
using Wide = __int128;

struct Bounds {
  Vertex low{UINT32_MAX, UINT32_MAX}, high{0, 0};

  // The points begin .. end - 1 of a list.
  void add(const uint32_t* list, Index begin, Index end) {
    for (Index i = begin; i < end; ++i) {
      const Vertex point = Vertex::at(list, i);
      low = {std::min(low.x, point.x), std::min(low.y, point.y)};
      high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
  }

  // Through the pointers that are not null; zeros when there were no points.
  void write(uint32_t* left, uint32_t* top, uint32_t* width, uint32_t* height) const;
};

}  // namespace shapes
}  // namespace orx
