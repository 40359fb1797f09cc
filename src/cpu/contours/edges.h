// Polygon edges, in floating and in fixed point. Clients see the records, so their layouts are fixed.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "support/arithmetic.h"
#include "support/export.h"
#include "support/image.h"

namespace orx {

struct IORX_Points {
  int32_t x, y;
};

// The slope is set only in the table of active edges, where `from.x` also moves with the row.
struct IORX_Edges {
  IORX_Points from, to;
  float slope;  // Columns per row.

  void setSlope(Index columns, Index rows) { slope = static_cast<float>(columns) / static_cast<float>(rows); }
  int32_t xAbove(Index rows) const {
    return saturate<int32_t>(static_cast<float>(to.x) - slope * static_cast<float>(rows));
  }

  // How far a line has moved along its minor axis after `steps` along its major one.
  static auto minorOffset(Index minor, Index major) {
    return [ratio = static_cast<double>(minor) / static_cast<double>(major)](Index steps) {
      return saturate<Index>(ratio * static_cast<double>(steps));
    };
  }
};

struct IORX_Edges_Fix {
  IORX_Points from, to;
  int32_t mantissa;  // The slope is mantissa / 2^exponent.
  uint16_t exponent;

  void setSlope(Index columns, Index rows);
  int32_t xAbove(Index rows) const { return saturate<int32_t>((to.x * kUnit - times(rows)) / kUnit); }

  static auto minorOffset(Index minor, Index major) {
    IORX_Edges_Fix line{};
    line.setSlope(minor, major);
    return [line](Index steps) { return line.times(steps) / kUnit; };
  }

 private:
  // Products are rounded to 1 / kUnit, which absorbs the reciprocal's error where the true one is whole.
  static constexpr Index kUnit = 4096;
  Index times(Index count) const;
};
static_assert(sizeof(IORX_Edges) == 20 && sizeof(IORX_Edges_Fix) == 24);

// The reciprocal of `value` is the result times 2^(*exponent - 61). 0 gives 0.
ORX_EXPORT int32_t invert_newton_64(int32_t value, int16_t iterations, uint16_t* exponent);

namespace contours {

inline bool areCollinear(IORX_Points a, IORX_Points b, IORX_Points c) {
  return wrappingMul(wrappingSub(c.x, a.x), wrappingSub(b.y, a.y)) ==
         wrappingMul(wrappingSub(c.y, a.y), wrappingSub(b.x, a.x));
}

// The polygon through `count` points, as far as `edges` has room. Collinear runs become one edge, even where they turn
// back. It is closed only when its last point touches its first. Returns the number of edges, at most `count`.
template <class Edge>
Index buildPolygon(const uint32_t* points, Index count, std::span<Edge> edges) {
  if (count <= 0) return 0;
  const auto point = [points](Index i) { return loadUnaligned<IORX_Points>(points + 2 * i); };
  size_t written = 0;
  const auto emit = [&](IORX_Points from, IORX_Points to) {
    if (written == edges.size()) return;
    edges[written].from = from;
    edges[written++].to = to;
  };

  const IORX_Points first = point(0), last = point(count - 1);
  IORX_Points anchor = first;
  for (Index i = 2; i < count; ++i) {
    if (!areCollinear(anchor, point(i - 1), point(i))) emit(std::exchange(anchor, point(i - 1)), point(i - 1));
  }
  emit(anchor, last);
  if (count > 1 && std::abs(Index{last.x} - first.x) <= 1 && std::abs(Index{last.y} - first.y) <= 1) emit(last, first);
  return written;
}

inline constexpr auto kLeftOf = [](const auto* a, const auto* b) { return a->from.x < b->from.x; };
inline constexpr auto kAbove = [](const auto* a, const auto* b) { return a->from.y < b->from.y; };

// Returns where the pivot ends up.
template <class Edge, class Less>
Index partitionEdges(Edge* edges, Index first, Index last, Index pivot, Less less) {
  std::swap(edges[pivot], edges[last]);
  Index store = first;
  for (Index i = first; i < last; ++i) {
    if (less(&edges[i], &edges[last])) std::swap(edges[i], edges[store++]);
  }
  std::swap(edges[store], edges[last]);
  return store;
}

// The order that this quicksort leaves equal edges in decides which one of an odd number stays unpaired in the fill.
// It recurses into the smaller part only.
template <class Edge, class Less>
void sortEdges(Edge* edges, Index first, Index last, Less less) {
  while (first < last) {
    const Index pivot = partitionEdges(edges, first, last, last, less);
    if (pivot - first < last - pivot) {
      sortEdges(edges, std::exchange(first, pivot + 1), pivot - 1, less);
    } else {
      sortEdges(edges, pivot + 1, std::exchange(last, pivot - 1), less);
    }
  }
}

}  // namespace contours
}  // namespace orx
