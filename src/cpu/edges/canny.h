// The general Canny detector: Sobel gradients, suppression in four sectors, and hysteresis by flood fill.
#pragma once

#include "catalogue/edges.h"
#include "catalogue/threshold.h"
#include "cpu/edges/gradients.h"
#include "support/scratch.h"

namespace orx::edges {

// They allow slopes to be compared in integers, |gy| * 2^15 against |gx| times the constant. The
// largest product, 32768 * 79109, still fits an unsigned 32-bit value.
inline constexpr uint32_t kTan22 = 13573, kTan67 = 79109;  // Of 22.5 and 67.5 degrees, times 2^15.

// Unsigned, as two gradients of -32768 give 2^31.
inline uint32_t magnitudeOf(int gx, int gy, bool squared) {
  return squared ? uint32_t(gx * gx) + uint32_t(gy * gy) : std::abs(gx) + std::abs(gy);
}

// A row of gradients, and the magnitudes around it, with a zero beyond each end.
struct RidgeRow {
  const int16_t* gx;
  const int16_t* gy;
  const uint32_t* above;
  const uint32_t* at;
  const uint32_t* below;

  // The gradient's sector picks the two neighbours. With gx = 100 and gy = 30, 1357300 > 983040
  // picks left and right; gy = 50 gives 1638400, which lies between both limits and picks a
  // diagonal. Of two equal neighbours in a row or column the first wins, while on a diagonal an
  // equal neighbour rules the pixel out.
  bool isMaximum(Index x) const {
    const uint32_t m = at[x], ax = std::abs(gx[x]), ay = std::abs(gy[x]) << 15;
    if (ax * kTan22 > ay) return m > at[x - 1] && m >= at[x + 1];
    if (ax * kTan67 < ay) return m > above[x] && m >= below[x];
    // Gradients of equal sign point down right or up left, so `above` is read at x - 1 and `below`
    // at x + 1.
    const Index lean = (gx[x] ^ gy[x]) < 0 ? -1 : 1;
    return m > above[x - lean] && m > below[x + lean];
  }
};

inline constexpr uint8_t kCandidate = 128, kEdge = 255;

// Turns every candidate that is connected to a pixel on the stack into an edge. Each pixel is pushed at most once.
inline void growEdges(uint8_t** bottom, uint8_t** top, Index stride) {
  while (top != bottom) {
    uint8_t* const pixel = *--top;
#pragma GCC unroll 8
    for (const Index step : {Index{1}, Index{-1}, -stride - 1, -stride, 1 - stride, stride - 1, stride, stride + 1}) {
      if (pixel[step] != kCandidate) continue;
      // Marking before the push keeps a pixel from entering the stack again, so a stack with one
      // entry per pixel is large enough.
      pixel[step] = kEdge;
      *top++ = pixel + step;
    }
  }
}

template <class Column>
orxStatus canny(Image<const uint8_t> src, uint8_t kernelSize, int32_t low, int32_t high, bool squared,
                Image<uint8_t> dst, Planar<int16_t> gradients) {
  if (kernelSize != 3 && kernelSize != 5 && kernelSize != 7) return ORVIX_BAD_ARGUMENT;
  const Index width = src.width, height = src.height;
  const orxStatus status = Column::kSobel[kernelSize / 2 - 1](src.data, width, height, src.stride, gradients.dx,
                                                              gradients.dy, gradients.stride, ORVIX_BORDER_CLAMP, 0);
  if (status != ORVIX_SUCCESS) return status;

  // The frame of zeros stops growEdges at the image border without a bounds test.
  const auto framedMap = Scratch<uint8_t>::unaligned(sizeProduct(width + 2, height + 2));
  const Scratch<uint8_t*> stack(sizeProduct(width, height));
  const Scratch<uint32_t> magnitudes(3 * (width + 2));
  if (!framedMap || !stack || !magnitudes) return ORVIX_NO_MEMORY;
  std::ranges::fill(framedMap.span(), 0);
  std::ranges::fill(magnitudes.span(), 0);
  const Image<uint8_t> map = framedMap.image(width + 2, height + 2).crop(1, 1, width, height);

  // The sign of a threshold is ignored and its size is capped at 32767, whose square still fits 32
  // bits.
  const auto limit = [squared](int64_t threshold) {
    const uint32_t level = std::min<int64_t>(std::abs(threshold), INT16_MAX);
    return squared ? level * level : level;
  };
  // Row y lives in slot (y + 1) % 3. Row -1 is thus slot 0, which stays zero until row 2 takes it
  // over.
  const auto ring = [&](Index y) { return magnitudes.data() + (y + 1) % 3 * (width + 2) + 1; };
  const auto measure = [&](Index y) {
    // The slot for the row below the image may still hold row height - 2, so it has to be cleared.
    if (y == height) return void(std::fill_n(ring(y), width, 0));
    Column::magnitudes(gradients.from(y), width, squared, ring(y));
  };

  uint8_t** top = stack.data();
  measure(0);
  for (Index y = 0; y < height; ++y) {
    measure(y + 1);
    const RidgeRow row = {gradients.from(y).dx, gradients.from(y).dy, ring(y - 1), ring(y), ring(y + 1)};
    Column::forEachMaximum(row, width, limit(low),
                           [&top, at = row.at, marks = map.row(y), strong = limit(high)](Index x) {
                             const bool isEdge = at[x] > strong;
                             marks[x] = isEdge ? kEdge : kCandidate;
                             if (isEdge) *top++ = marks + x;
                           });
  }
  // Growth waits until all rows are marked, as an edge can reach candidates further down.
  growEdges(stack.data(), top, map.stride);
  // A cut at 129 separates the candidates left at 128 from the edges at 255.
  Column::threshold(map.data, width, height, map.stride, dst.data, dst.stride, kCandidate + 1);
  return ORVIX_SUCCESS;
}

}  // namespace orx::edges
