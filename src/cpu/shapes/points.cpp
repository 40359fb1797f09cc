// Questions about lists of points. Products are formed in 128 bits, so every coordinate is exact.
#include "cpu/shapes/points.h"

#include <cmath>
#include <optional>

#include "catalogue/shapes.h"
#include "support/scratch.h"

namespace orx {

using namespace shapes;

namespace {

struct Offset {
  Wide x, y;
};

Offset operator-(Vertex a, Vertex b) { return {Wide{a.x} - b.x, Wide{a.y} - b.y}; }
Wide dot(Offset a, Offset b) { return a.x * b.x + a.y * b.y; }
Wide cross(Offset a, Offset b) { return a.x * b.y - a.y * b.x; }

// Positive when a, b, c turn counter-clockwise as seen on the image.
Wide turn(Vertex a, Vertex b, Vertex c) { return cross(c - b, b - a); }

// A squared distance as a fraction. A cross product is twice an area, hence below 2^64, and its square fits.
struct SquaredDistance {
  unsigned __int128 numerator, denominator = 1;

  bool operator<(const SquaredDistance& other) const {
    unsigned __int128 left, right;
    if (__builtin_mul_overflow(numerator, other.denominator, &left) ||
        __builtin_mul_overflow(other.numerator, denominator, &right)) {
      return approximately() < other.approximately();
    }
    return left < right;
  }

  float root() const {
    const float quotient = static_cast<float>(numerator) / static_cast<float>(denominator);
    return std::sqrt(std::isinf(quotient) ? static_cast<float>(approximately()) : quotient);
  }

  double approximately() const { return static_cast<double>(numerator) / static_cast<double>(denominator); }
};

SquaredDistance distanceToEdge(Vertex point, Vertex from, Vertex to) {
  using Unsigned = unsigned __int128;
  const Offset edge = to - from;
  if (dot(edge, point - from) <= 0) return {static_cast<Unsigned>(dot(point - from, point - from))};
  if (dot(edge, point - to) >= 0) return {static_cast<Unsigned>(dot(point - to, point - to))};
  const auto area = static_cast<Unsigned>(cross(edge, point - from));  // The square is the same modulo 2^128.
  return {area * area, static_cast<Unsigned>(dot(edge, edge))};
}

bool liesOnEdge(Vertex point, Vertex from, Vertex to) {
  return cross(to - from, point - from) == 0 && dot(point - from, point - to) <= 0;
}

// Whether the edge meets the point's row to the right of the point.
bool crossesToTheRight(Vertex point, Vertex from, Vertex to) {
  if ((from.y > point.y) == (to.y > point.y)) return false;
  const Wide side = cross(to - from, point - from);
  return to.y < from.y ? side < 0 : side > 0;
}

// Copies the chain without repeated points, and then drops those in line with their two neighbours. Returns the count.
Index copyCorners(const uint32_t* list, Index count, Vertex* corners) {
  Index distinct = 0;
  for (Index i = 0; i < count; ++i) {
    if (i == 0 || Vertex::at(list, i) != corners[distinct - 1]) corners[distinct++] = Vertex::at(list, i);
  }
  Index kept = 1;
  Vertex previous = corners[0];
  for (Index i = 1; i < distinct; ++i) {
    const Vertex current = corners[i];
    if (i + 1 == distinct || turn(previous, current, corners[i + 1]) != 0) corners[kept++] = current;
    previous = current;
  }
  return kept;
}

// The hull of a chain so far, with its newest point at both ends. It grows by at most one point a step, and by at most
// one place at each end.
class HullDeque {
 public:
  HullDeque(uint32_t* memory, Index middle, Vertex a, Vertex b, Vertex c)
      : memory_(memory), bottom_(middle), top_(middle - 1) {
    if (turn(a, b, c) <= 0) std::swap(a, b);
    for (const Vertex point : {c, a, b, c}) put(++top_, point);
  }

  void add(Vertex point) {
    if (convexAtTop(point) && convexAtBottom(point)) return;
    // A chain that crosses itself could otherwise empty the deque.
    while (size() > 2 && !convexAtTop(point)) --top_;
    put(++top_, point);
    while (size() > 2 && !convexAtBottom(point)) ++bottom_;
    put(--bottom_, point);
  }

  std::span<const uint32_t> values() const { return {memory_ + 2 * bottom_, static_cast<size_t>(2 * size())}; }

 private:
  Index size() const { return top_ - bottom_ + 1; }
  Vertex at(Index i) const { return Vertex::at(memory_, i); }
  void put(Index i, Vertex point) { storeUnaligned(memory_ + 2 * i, point); }
  bool convexAtTop(Vertex point) const { return turn(at(top_ - 1), at(top_), point) > 0; }
  bool convexAtBottom(Vertex point) const { return turn(point, at(bottom_), at(bottom_ + 1)) > 0; }

  uint32_t* memory_;
  Index bottom_, top_;
};

}  // namespace

int32_t v_cross_sgn(uint32_t ax, uint32_t ay, uint32_t bx, uint32_t by, uint32_t cx, uint32_t cy) {
  return turn({ax, ay}, {bx, by}, {cx, cy}) > 0;
}

int32_t v_collinear(uint32_t ax, uint32_t ay, uint32_t bx, uint32_t by, uint32_t cx, uint32_t cy) {
  return turn({ax, ay}, {bx, by}, {cx, cy}) == 0;
}

int32_t min1(int32_t a, int32_t b) { return std::min(a, b); }
int32_t max1(int32_t a, int32_t b) { return std::max(a, b); }

void orxPointPolygonTestC(uint32_t nPtsContour, const uint32_t* polygonContour, uint32_t px, uint32_t py,
                          float* distance, int16_t* resultFlag) {
  const Vertex point{px, py};
  const Index count = nPtsContour / 2;
  std::optional<SquaredDistance> nearest;
  bool inside = false;
  for (Index i = 0; i < count; ++i) {
    const Vertex from = Vertex::at(polygonContour, i), to = Vertex::at(polygonContour, i + 1 < count ? i + 1 : 0);
    if (liesOnEdge(point, from, to)) {
      *resultFlag = 0;
      if (distance) *distance = 0;
      return;
    }
    inside ^= crossesToTheRight(point, from, to);
    if (distance) {
      const SquaredDistance candidate = distanceToEdge(point, from, to);
      if (!nearest || candidate < *nearest) nearest = candidate;
    }
  }
  *resultFlag = inside ? 1 : -1;
  if (distance) *distance = *resultFlag * nearest.value_or(SquaredDistance{INT64_MAX}).root();
}

void orxFindConvexHullC(const uint32_t* polygonContour, uint32_t nPtsContour, uint32_t* convexHull, uint32_t* nPtsHull,
                        uint32_t* tmpBuff) {
  const Index count = nPtsContour / 2;
  if (count < 3) return;
  const Scratch<Vertex> corners(count);
  if (!corners) return;
  const Index cornerCount = copyCorners(polygonContour, count, corners.data());
  if (cornerCount < 3) return;

  HullDeque hull(tmpBuff, count - 1, corners[0], corners[1], corners[2]);
  for (Index i = 3; i < cornerCount; ++i) hull.add(corners[i]);
  std::ranges::copy(hull.values(), convexHull);
  *nPtsHull = hull.values().size();
}

void Bounds::write(uint32_t* left, uint32_t* top, uint32_t* width, uint32_t* height) const {
  const Vertex corner = low.x <= high.x ? low : high;
  if (left) *left = corner.x;
  if (top) *top = corner.y;
  if (width) *width = high.x - corner.x;
  if (height) *height = high.y - corner.y;
}

void orxBoundingRectangleC(const uint32_t* xy, uint32_t numPoints, uint32_t* rectTopLeftX, uint32_t* rectTopLeftY,
                           uint32_t* rectWidth, uint32_t* rectHeight) {
  Bounds bounds;
  bounds.add(xy, 0, numPoints);
  bounds.write(rectTopLeftX, rectTopLeftY, rectWidth, rectHeight);
}

}  // namespace orx
