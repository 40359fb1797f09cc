// The 3x3 median network, for single pixels and for vectors alike.
#pragma once

#include <algorithm>
#include <cstdint>

#include "support/export.h"
#include "support/image.h"

namespace orx::smoothing {

struct ScalarOrder {
  using Value = uint8_t;
  static Value min(Value a, Value b) { return std::min(a, b); }
  static Value max(Value a, Value b) { return std::max(a, b); }
};

// With the three lines of a window sorted, the median of its nine values is the median of the largest low, the
// median middle and the smallest high. A sorted line serves every window that contains it.
template <class Order>
struct MedianNetwork {
  using Value = typename Order::Value;
  struct Sorted {
    Value low, middle, high;
  };

  static Sorted sort(Value a, Value b, Value c) {
    const Value lower = Order::min(a, b), upper = Order::max(a, b), notLowest = Order::max(lower, c);
    return {Order::min(lower, c), Order::min(upper, notLowest), Order::max(upper, notLowest)};
  }

  // Two windows that share the lines `a` and `b` also share the work on those.
  static Value median(const Sorted& a, const Sorted& b, const Sorted& c) {
    const Value low = Order::max(Order::max(a.low, b.low), c.low);
    const Value high = Order::min(Order::min(a.high, b.high), c.high);
    return sort(low, high, sort(a.middle, b.middle, c.middle).middle).middle;
  }
};

// Filters the pixels whose window lies inside the image.
void medianInterior(Image<const uint8_t> src, Image<uint8_t> dst);

}  // namespace orx::smoothing

namespace orx {

// The value of rank (count - 1) / 2. It reorders `values`.
ORX_EXPORT int16_t fast_median_sort(int16_t* values, int32_t count);

// For clients that keep a 3x3 window themselves, row by row. The first sorts the columns `first` to `last`, largest
// value on top; none when `first` > `last`, and a range that leaves columns 0 to 2 is logged and refused. The second
// gives the median of a window whose columns are all so sorted.
ORX_EXPORT void sortColumeWiseInWindow3x3(uint8_t* window, int32_t first, int32_t last);
ORX_EXPORT uint32_t findMedianInSortedWindow3x3(const uint8_t* window);

// The same under the NEON column's names; nine bytes gain nothing from vectors.
ORX_EXPORT void sortColumeWiseInWindow3x3V(uint8_t* window, int32_t first, int32_t last);
ORX_EXPORT uint32_t findMedianInSortedWindow3x3V(const uint8_t* window);

}  // namespace orx
