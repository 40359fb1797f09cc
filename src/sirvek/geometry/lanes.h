// The four-lane counterparts of cpu/geometry/lanes.h.
#pragma once

#include "cpu/geometry/lanes.h"
#include "sirvek/common/reciprocal.h"
#include "sirvek/common/rows.h"

namespace orx::geometry {

// The pairs of floats at at(0) .. at(3), as a vector of first and a vector of second values.
template <class At>
[[gnu::always_inline]] inline float32x4x2_t gatherPairs(At at) {
  // low holds x0 y0 x1 y1 and high holds x2 y2 x3 y3; the even elements are then the first values
  // and the odd ones the second.
  const float32x4_t low = vcombine_f32(vld1_f32(at(0)), vld1_f32(at(1)));
  const float32x4_t high = vcombine_f32(vld1_f32(at(2)), vld1_f32(at(3)));
  return {vuzp1q_f32(low, high), vuzp2q_f32(low, high)};
}

template <class At>
[[gnu::always_inline]] inline float32x4x3_t gatherTriples(At at) {
  // The third values are read one by one, so no load reaches past the third float of a point.
  const float32x4x2_t pairs = gatherPairs(at);
  return {pairs.val[0], pairs.val[1], float32x4_t{at(0)[2], at(1)[2], at(2)[2], at(3)[2]}};
}

inline float32x4_t laneNumbers() { return float32x4_t{0, 1, 2, 3}; }

// Templates written against this interface run on four lanes or, given OneLane, on one.
struct FourLanes {
  using Real = float32x4_t;
  using Mask = decltype(Real() < Real());
  static constexpr int kCount = 4;

  static Real load(const float* p) { return neon::load(p); }
  static void store(float* p, Real value) { neon::store(p, value); }
  static float lane(Real value, int i) { return value[i]; }
  static bool isSet(Mask mask, int i) { return mask[i]; }
  // Set lanes are all ones, so the minimum is 0 as soon as one lane is clear.
  static bool all(Mask mask) { return vminvq_u32(uint32x4_t(mask)) != 0; }
  // Clearing the bits gives 0 even for infinity or NaN, which a multiplication by 0 would not.
  static Real zeroWhere(Mask mask, Real value) { return Real(Mask(value) & ~mask); }
  static Real reciprocal(Real value) { return neon::refinedReciprocal<2>(value); }
  static Real affine(const float* row, Real x, Real y) { return (row[2] + row[0] * x) + row[1] * y; }

  template <int kDimensions>
  static Match<FourLanes> match(const orxCorrespondences& corrs, Index k) {
    // Reads the indices k to k + 3, so four must remain from k on; VectorColumn uses this type for
    // whole blocks only.
    const uint16_t* const list = corrs.indices + k;
    const float32x4x3_t from = gather<kDimensions>(corrs.from, corrs.fromStride, list);
    const float32x4x3_t to = gather<2>(corrs.to, corrs.toStride, list);
    return {from.val[0], from.val[1], from.val[2], to.val[0], to.val[1]};
  }

 private:
  template <int kDimensions>
  static float32x4x3_t gather(const float* points, Index stride, const uint16_t* list) {
    // The stride counts floats and is turned into bytes here. The height stays 0, since rows are
    // picked through the list.
    const Image<const float> rows(points, kDimensions, 0, stride * sizeof(float));
    const auto at = [&](int i) { return rows.row(list[i]); };
    if constexpr (kDimensions == 3) return gatherTriples(at);
    const float32x4x2_t pairs = gatherPairs(at);
    // Points of two dimensions get 0 as their third value.
    return {pairs.val[0], pairs.val[1], Real()};
  }
};

struct VectorColumn {
  template <class Body>
  [[gnu::always_inline]] static void forEach(Index count, Body body) {
    neon::forEachBlockThenTail<4>(
        0, count, [&](Index k) { body(FourLanes(), k); }, [&](Index k) { body(OneLane(), k); });
  }

  // The lanes are joined as (0 + 1) + (2 + 3), and the last one to three terms added to that.
  template <class Make>
  [[gnu::always_inline]] static auto sum(Index count, Make terms) {
    decltype(terms(FourLanes(), 0)) partial = {};
    decltype(terms(OneLane(), 0)) totals;
    // A count of 11 gives 8: two blocks, then the terms 8, 9 and 10 singly.
    const Index whole = count & ~Index{3};
    for (Index k = 0; k < whole; k += 4) partial += terms(FourLanes(), k);
    // Writes every float of `totals`, which has no initial value. The type of the terms must
    // therefore consist of floats alone, in the same order as the vectors of `partial`. With fewer
    // than four terms `partial` is still zero, so the totals start from 0.
    neon::unroll<sizeof totals / sizeof(float)>([&](int i) { totals.value[i] = vaddvq_f32(partial[i]); });
    for (Index k = whole; k < count; ++k) totals += terms(OneLane(), k);
    return totals;
  }
};

}  // namespace orx::geometry
