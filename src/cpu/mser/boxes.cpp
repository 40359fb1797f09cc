/*
 * Measures the box around a run of x, y pairs and plugs that into the templates that walk regions
 * stored back to back or at given starts.
 */
#include "cpu/mser/boxes.h"

#include <algorithm>

#include "catalogue/mser.h"

namespace orx {

mser::Box mser::boxOfPoints(const uint16_t* xy, size_t count) {
  // The box starts inverted, so the first point sets all four sides; with no points it stays
  // 65535, 0, 0, 65535.
  Box box;
  for (size_t i = 0; i < count; ++i) {
    const uint16_t x = xy[2 * i], y = xy[2 * i + 1];
    box = {std::min(box.minX, x), std::max(box.maxX, x), std::max(box.maxY, y), std::min(box.minY, y)};
  }
  return box;
}

void MSER_boundBoxC(const uint16_t* xy, uint32_t count, const uint32_t* sizes, uint16_t* boxes) {
  mser::boxesOfList<mser::boxOfPoints>(xy, count, sizes, boxes);
}

void MSER_boundBox_v3C(uint32_t count, const uint32_t* sizes, const uint32_t* starts, const uint16_t* path,
                       uint16_t* boxes) {
  mser::boxesOfPaths<mser::boxOfPoints>(count, sizes, starts, path, boxes);
}

}  // namespace orx
