/*
 * Paints line segments and convex polygons into a Canvas. A segment is first clipped to the image,
 * then stepped pixel by pixel with an integer error term, so the stepping itself needs no bounds
 * checks. A polygon gets its outline from drawLine; then two Side objects leave its top vertex in
 * opposite directions, and each row between them goes to the paint callback as one span, cut to
 * the image width.
 */
#include "cpu/shapes/polygon_fill.h"

#include <cstdlib>

#include "catalogue/shapes.h"

namespace orx {
namespace shapes {
namespace {

// Signed, widened form of a Vertex: an x of 4294967295 becomes -1, so that points left of or above
// the image compare as such.
struct Point {
  Index x, y;

  explicit Point(Vertex vertex) : x(static_cast<int32_t>(vertex.x)), y(static_cast<int32_t>(vertex.y)) {}
};

// Moves the ends, the first before the second, along the line until their coordinate `along` is in 0 .. last. False
// when both lie beyond the same side, or the range is empty.
bool clipAxis(Point& a, Point& b, Index Point::*along, Index Point::*across, Index last) {
  if (last < 0 || std::max(a.*along, b.*along) < 0 || std::min(a.*along, b.*along) > last) return false;
  for (Point* end : {&a, &b}) {
    const Index inside = std::clamp<Index>(end->*along, 0, last);
    // An end that has to move differs from the other in `along`, because the test above rejected
    // lines wholly beyond one side. The divisor below is therefore never zero.
    if (inside == end->*along) continue;
    // The product of two 32-bit differences can exceed 64 bits. With a = (-4, 0), b = (4, 8) and x
    // clipped at 0, y becomes 0 + 8 * 4 / 8 = 4.
    end->*across += static_cast<Index>(Wide{b.*across - a.*across} * (inside - end->*along) / (b.*along - a.*along));
    end->*along = inside;
  }
  return true;
}

// One side of the polygon, followed down from its top vertex.
struct Side {
  Index vertex, step;  // Where the current edge ends, and how to get to the next vertex.
  Index endY;
  Index x = 0, slope = 0;  // 16.16 fixed point.

  // Goes on to the next edge that reaches below row y. The two sides share a budget of vertices; false when it is
  // spent.
  bool advance(const uint32_t* polygon, Index count, Index y, Index& budget) {
    while (budget-- > 0) {
      const Point from(Vertex::at(polygon, vertex));
      vertex = (vertex + step) % count;
      const Point to(Vertex::at(polygon, vertex));
      // Passes over level and rising edges, which also keeps the divisor endY - y positive.
      if (to.y <= y) continue;
      endY = to.y;
      x = from.x * 65536;
      // Going from x = 10 to x = 13 in 2 rows gives (2 * 196608 + 2) / 4 = 98304, which is 1.5 in
      // 16.16.
      slope = (2 * (to.x * 65536 - x) + (endY - y)) / (2 * (endY - y));
      return true;
    }
    return false;
  }
};

}  // namespace

void paintSpan(const Canvas& canvas, uint8_t* first, Index count) {
  const Index channels = canvas.channels;
  const uint8_t* const color = canvas.color;
  for (Index x = 0; x < count; ++x) {
    for (Index k = 0; k < channels; ++k) *first++ = color[k];
  }
}

void drawLine(const Canvas& canvas, Vertex first, Vertex second) {
  Point a(first), b(second);
  // Clipping x second cannot push y out again, since a moved end stays between the two old ones.
  if (!clipAxis(a, b, &Point::y, &Point::x, canvas.height - 1) ||
      !clipAxis(a, b, &Point::x, &Point::y, canvas.width - 1))
    return;
  // Leaves columns at zero or more, so only the row step needs a sign.
  if (b.x < a.x) std::swap(a, b);

  const Index columns = b.x - a.x, rows = std::abs(b.y - a.y);
  const Index major = std::max(columns, rows), minor = std::min(columns, rows);
  const Index rowStep = b.y < a.y ? -canvas.stride : canvas.stride;
  const Index straight = rows > columns ? rowStep : canvas.channels, diagonal = rowStep + canvas.channels;
  uint8_t* const start = canvas.at(a.x, a.y);
  // A negative error calls for a diagonal step. For 4 columns and 2 rows it runs 0, -4, 0, -4, 0:
  // two straight and two diagonal steps, five pixels with both ends included.
  for (Index i = 0, offset = 0, error = major - 2 * minor; i <= major; ++i) {
    paintSpan(canvas, start + offset, 1);
    offset += error < 0 ? diagonal : straight;
    error += (error < 0 ? 2 * major : 0) - 2 * minor;
  }
}

void fillConvexPolygon(PaintSpan paint, const Canvas& canvas, const uint32_t* polygon, Index count) {
  Index topVertex = 0, left = INT32_MAX, top = INT32_MAX, bottom = INT32_MIN;
  for (Index i = 0; i < count; ++i) {
    drawLine(canvas, Vertex::at(polygon, (i ? i : count) - 1), Vertex::at(polygon, i));
    const Point point(Vertex::at(polygon, i));
    if (point.y < top) topVertex = i;
    left = std::min(left, point.x);
    top = std::min(top, point.y);
    bottom = std::max(bottom, point.y);
  }
  // From here on only the outline remains if there is no area, or if the polygon starts above or
  // left of the image or wholly to its right.
  if (count < 3 || left < 0 || left >= canvas.width || top < 0) return;
  bottom = std::min(bottom, canvas.height - 1);

  // Both begin with endY at the top row, so the first row loads their edges. A step of count - 1
  // goes backwards without a negative index.
  Side sides[] = {{topVertex, 1, top}, {topVertex, count - 1, top}};
  Index budget = count;
  for (Index y = top; y <= bottom; ++y) {
    for (Side& side : sides) {
      // On the last row no edge need lead further down, and asking for one could return before the
      // row is painted. The top row must ask even if it is also the last, as no edge is loaded
      // yet.
      if ((y < bottom || y == top) && y >= side.endY && !side.advance(polygon, count, y, budget)) return;
    }
    const auto [low, high] = std::minmax(sides[0].x, sides[1].x);
    // Adding 32768 rounds to the nearest pixel: 98304 (1.5) gives 2.
    const Index first = std::max<Index>((low + 32768) >> 16, 0),
                last = std::min((high + 32768) >> 16, canvas.width - 1);
    if (first <= last) paint(canvas, canvas.at(first, y), last - first + 1);
    for (Side& side : sides) side.x += side.slope;
  }
}

}  // namespace shapes

void orxPolyLine(Vertex first, Vertex second, uint32_t nChannel, const uint8_t* color, uint8_t* dst, uint32_t dstWidth,
                 uint32_t dstHeight, uint32_t dstStride) {
  shapes::drawLine({dst, dstWidth, dstHeight, dstStride, nChannel, color}, first, second);
}

void orxLineV(Vertex first, Vertex second, uint32_t nChannel, const uint8_t* color, uint8_t* dst, uint32_t dstWidth,
              uint32_t dstHeight, uint32_t dstStride) {
  shapes::drawLine({dst, dstWidth, dstHeight, dstStride, nChannel, color}, first, second);
}

void orxFillConvexPolyu8C(uint32_t nPts, const uint32_t* polygon, uint32_t nChannel, const uint8_t* color, uint8_t* dst,
                          uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride) {
  shapes::fillConvexPolygon(shapes::paintSpan, {dst, dstWidth, dstHeight, dstStride, nChannel, color}, polygon, nPts);
}

}  // namespace orx
