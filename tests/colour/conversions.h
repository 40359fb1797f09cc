// The 81 conversions among RGB formats and YCbCr layouts, behind one description and one argument list.
#pragma once

#include <array>
#include <vector>

#include "tests/support/entry_rules.h"
#include "tests/support/sample.h"

namespace orx::test::colour {

struct Format {
  int planes;          // 1 for RGB, 2 for pseudo-planar and 3 for planar YCbCr.
  uint32_t bytes = 1;  // Of a pixel in the first plane.
  bool redFirst = false;
  uint32_t stepX = 1, stepY = 1;

  bool isRgb() const { return planes == 1; }
  uint32_t rows(int plane, uint32_t height) const { return plane == 0 ? height : (height + stepY - 1) / stepY; }
  // The length of a packed row.
  uint32_t rowBytes(int plane, uint32_t width) const {
    return plane == 0 ? width * bytes : planes == 3 ? (width + stepX - 1) / stepX : 2 * width / stepX;
  }
  // Whether a packed row ends in half a pair.
  bool cutsPair(int plane, uint32_t width) const { return planes == 2 && plane == 1 && width % stepX != 0; }
};

constexpr Format redFirst(uint32_t bytes) { return {1, bytes, true}; }
constexpr Format blueFirst(uint32_t bytes) { return {1, bytes, false}; }

struct Planes {
  std::array<uint8_t*, 3> data = {};
  std::array<uint32_t, 3> strides = {};
};

struct Arguments {
  uint32_t width, height;
  Planes src = {}, dst = {};
};

struct Conversion {
  const char* name;   // Without the prefix.
  const char* entry;  // The exported name.
  Format from, to;
  void (*call)(const Arguments&);
  // The same call with `chosen` as the slot's column and bodies that only note that they were reached.
  Outcome (*dispatch)(const Arguments&, ORX_IMPL chosen);

  uint32_t minWidth() const { return to.isRgb() ? from.stepX : 1; }

  // The call with these arguments, for tables of refusals and column rules.
  Invocation operator()(const Arguments& arguments) const {
    return {entry, [dispatch = dispatch, arguments](ORX_IMPL chosen) { return dispatch(arguments, chosen); }};
  }
};

const std::vector<Conversion>& allConversions();

}  // namespace orx::test::colour
