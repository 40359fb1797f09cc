// The caller's list of corners, as the detectors fill it.
#pragma once

#include <cstdint>

#include "support/image.h"

namespace orx::features {

// Pairs (x, y). The caller's count starts at 0 and is always up to date.
template <class Coordinate = uint32_t>
class CornerList {
 public:
  CornerList(Coordinate* xy, uint32_t capacity, uint32_t* count) : xy_(xy), capacity_(capacity), count_(count) {
    *count = 0;
  }

  Index size() const { return *count_; }
  bool full() const { return *count_ == capacity_; }
  Coordinate x(Index i) const { return xy_[2 * i]; }
  Coordinate y(Index i) const { return xy_[2 * i + 1]; }

  // Appends to a list that is not full, and returns whether there is room for more.
  bool add(Coordinate column, Coordinate row) {
    const Index i = (*count_)++;
    xy_[2 * i] = column;
    xy_[2 * i + 1] = row;
    return !full();
  }

 private:
  Coordinate* xy_;
  uint32_t capacity_;
  uint32_t* count_;
};

}  // namespace orx::features
