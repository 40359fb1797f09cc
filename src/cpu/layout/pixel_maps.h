// Bitwise operations, table lookup and depth conversion, on one pixel.
#pragma once

#include <cstdint>

#include "support/overflow.h"

namespace orx::layout {

struct Or {
  template <class T>
  static T scalar(T a, T b) {
    return a | b;
  }
  template <class T>
  static T scalar(T a, T b, uint8_t mask) {
    return mask ? a | b : 0;
  }
};

struct And {
  static uint8_t scalar(uint8_t a, uint8_t b) { return a & b; }
};

struct Xor {
  static uint8_t scalar(uint8_t a, uint8_t b) { return a ^ b; }
};

struct Not {
  static uint8_t scalar(uint8_t a) { return ~a; }
};

struct Lookup {
  const uint8_t* table;
  uint8_t scalar(uint8_t a) const { return table[a]; }
};

struct Widen {
  int shift;
  int16_t scalar(uint8_t a) const { return saturate<int16_t>(a << shift); }
};

template <orxOverflowPolicy kPolicy>
struct Narrow {
  int shift;
  uint8_t scalar(int16_t a) const { return narrowUnder<uint8_t, kPolicy>(a >> shift); }
};

}  // namespace orx::layout
