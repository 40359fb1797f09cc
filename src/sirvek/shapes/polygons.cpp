/*
 * Paints convex polygons and finds the bounding rectangle of a point list.
 * shapes::fillConvexPolygon is given paintSpanByBlocks as its span painter, while the rectangle is
 * gathered from eight points at a time and completed by shapes::Bounds.
 */
#include "catalogue/shapes.h"
#include "cpu/shapes/polygon_fill.h"
#include "sirvek/common/rows.h"

namespace orx {
namespace {

using namespace neon;

void paintSpanByBlocks(const shapes::Canvas& canvas, uint8_t* first, Index count) {
  constexpr Index kBlock = 16;
  const uint8_t* const color = canvas.color;
  // A block store would write past the end of a span shorter than 16 pixels, so those go to the
  // scalar painter, as do other channel counts such as 4.
  if (count >= kBlock && canvas.channels == 1) {
    forEachBlock<kBlock>(0, count, [first, level = splat(*color)](Index x) { store(first + x, level); });
  } else if (count >= kBlock && canvas.channels == 3) {
    forEachBlock<kBlock>(0, count, [first, planes = vld3q_dup_u8(color)](Index x) { vst3q_u8(first + 3 * x, planes); });
  } else {
    shapes::paintSpan(canvas, first, count);
  }
}

}  // namespace

void orxFillConvexPolyu8V(uint32_t nPts, const uint32_t* polygon, uint32_t nChannel, const uint8_t* color, uint8_t* dst,
                          uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride) {
  shapes::fillConvexPolygon(paintSpanByBlocks, {dst, dstWidth, dstHeight, dstStride, nChannel, color}, polygon, nPts);
}

// The even lanes hold x and the odd ones y throughout, so nothing is de-interleaved.
void orxBoundingRectangleV(const uint32_t* xy, uint32_t numPoints, uint32_t* rectTopLeftX, uint32_t* rectTopLeftY,
                           uint32_t* rectWidth, uint32_t* rectHeight) {
  // These start values cannot narrow the result, so with fewer than eight points it comes from
  // bounds.add alone.
  uint32x4_t low = splat(UINT32_MAX), high = splat(0u);
  // Of 21 points, 16 are taken here and the last five by bounds.add.
  const Index blocked = numPoints / 8 * 8;
  for (Index i = 0; i < blocked; i += 8) {
    const auto [a, b, c, d] = load<16>(xy + 2 * i).val;
    low = min(low, min(min(a, b), min(c, d)));
    high = max(high, max(max(a, b), max(c, d)));
  }
  shapes::Bounds bounds{{std::min(low[0], low[2]), std::min(low[1], low[3])},
                        {std::max(high[0], high[2]), std::max(high[1], high[3])}};
  bounds.add(xy, blocked, numPoints);
  bounds.write(rectTopLeftX, rectTopLeftY, rectWidth, rectHeight);
}

}  // namespace orx
