// The row operations on four lanes. Sums are kept per lane; what is left of a row follows one element at a time.
#pragma once

#include "cpu/algebra/rows.h"
#include "sirvek/common/rows.h"

namespace orx::algebra {

struct VectorRows {
  static Index wholeGroups(Index count) { return count & ~Index{3}; }

  static void scale(float* row, Index count, float factor) {
    const Index whole = wholeGroups(count);
    for (Index i = 0; i < whole; i += 4) neon::store(row + i, neon::load(row + i) * factor);
    ScalarRows::scale(row + whole, count & 3, factor);
  }

  static void subtractMultiple(float* row, const float* other, Index count, float factor) {
    const Index whole = wholeGroups(count);
    for (Index i = 0; i < whole; i += 4) neon::store(row + i, neon::load(row + i) - factor * neon::load(other + i));
    ScalarRows::subtractMultiple(row + whole, other + whole, count & 3, factor);
  }

  // The products of the whole groups, summed per lane.
  static float32x4_t laneProducts(const float* a, const float* b, Index count) {
    float32x4_t sums = {};
    for (Index i = 0; i < wholeGroups(count); i += 4) sums += neon::load(a + i) * neon::load(b + i);
    return sums;
  }

  static float32x2_t addNeighbours(float32x4_t sums) { return vget_low_f32(vpaddq_f32(sums, sums)); }

  // Takes two partial sums off `value`, and then the products from `done` on.
  static float subtractRest(float value, float32x2_t sums, const float* a, const float* b, Index done, Index count) {
    return ScalarRows::subtractProducts(value - sums[0] - sums[1], a + done, b + done, count - done);
  }

  static float subtractProducts(float value, const float* a, const float* b, Index count) {
    return subtractRest(value, addNeighbours(laneProducts(a, b, count)), a, b, wholeGroups(count), count);
  }

  static float dot(const float* a, const float* b, Index count) {
    const Index whole = wholeGroups(count);
    return ScalarRows::dot(a + whole, b + whole, count & 3, vaddvq_f32(laneProducts(a, b, count)));
  }

  static SquaredLengths rotate(float* a, float* b, Index count, Rotation rotation) {
    const Index whole = wholeGroups(count);
    float32x4_t first = {}, second = {};
    for (Index i = 0; i < whole; i += 4) {
      float32x4_t x = neon::load(a + i), y = neon::load(b + i);
      rotation.apply(x, y);
      neon::store(a + i, x);
      neon::store(b + i, y);
      first += x * x;
      second += y * y;
    }
    return ScalarRows::rotate(a + whole, b + whole, count & 3, rotation, {vaddvq_f32(first), vaddvq_f32(second)});
  }
};

}  // namespace orx::algebra
