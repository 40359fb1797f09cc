// Lines and scan-line fills over either kind of edge. Whatever lies outside the image is skipped.
#pragma once

#include <array>
#include <new>
#include <optional>
#include <vector>

#include "cpu/contours/edges.h"
#include "orvix/contours.h"
#include "support/log.h"
#include "support/scratch.h"

namespace orx::contours {

// An image in one of the three layouts, with a colour.
struct Brush {
  uint8_t* data;
  Index width, height, stride;
  Index channels, pixelStep, channelStep;
  std::array<uint8_t, 3> color;

  static Brush gray(uint8_t* image, uint32_t width, uint32_t height, uint32_t stride, uint8_t level) {
    return {image, width, height, stride, 1, 1, 0, {level}};
  }
  static Brush interleaved(uint8_t* image, uint32_t width, uint32_t height, uint32_t stride,
                           std::array<uint8_t, 3> levels) {
    return {image, width, height, stride, 3, 3, 1, levels};
  }
  static Brush planar(uint8_t* image, uint32_t width, uint32_t height, uint32_t stride, std::array<uint8_t, 3> levels) {
    return {image, width, height, stride, 3, 1, Index{stride} * height, levels};
  }

  // The pixels first .. last of row y.
  void paint(Index first, Index last, Index y) const {
    if (y < 0 || y >= height) return;
    for (Index k = 0; k < channels; ++k) {
      uint8_t* const row = data + y * stride + k * channelStep;
      for (Index x = std::max<Index>(first, 0); x <= std::min(last, width - 1); ++x) row[x * pixelStep] = color[k];
    }
  }
};

// Leaves out the end point, unless that is all there is.
template <class Edge>
void drawLine(const Brush& brush, IORX_Points from, IORX_Points to) {
  const Index dx = Index{to.x} - from.x, dy = Index{to.y} - from.y;
  if (dy == 0)
    return dx < 0 ? brush.paint(to.x + 1, from.x, from.y) : brush.paint(from.x, Index{to.x} - (dx > 0), from.y);

  const bool alongX = std::abs(dx) > std::abs(dy);
  const Index start = alongX ? from.x : from.y, major = alongX ? dx : dy, side = alongX ? brush.width : brush.height;
  const auto minorOffset = Edge::minorOffset(alongX ? dy : dx, std::abs(major));
  const Index first = std::max<Index>(major > 0 ? start : start + major + 1, 0);
  const Index last = std::min(major > 0 ? start + major - 1 : start, side - 1);
  for (Index along = first; along <= last; ++along) {
    const Index across = (alongX ? from.y : from.x) + minorOffset(std::abs(along - start));
    alongX ? brush.paint(along, along, across) : brush.paint(across, across, along);
  }
}

template <class Edge>
void drawEdges(const Brush& brush, std::span<Edge> edges) {
  for (const Edge& edge : edges) drawLine<Edge>(brush, edge.from, edge.to);
}

// Fills by the even-odd rule. It turns the edges downwards and reorders them. activeEdges holds at least as many
// edges as there are.
template <class Edge>
void fillEdges(const Brush& brush, std::span<Edge> edges, std::span<Edge> activeEdges) {
  if (edges.size() < 2) return;
  Index bottom = INT32_MIN;
  for (Edge& edge : edges) {
    if (edge.from.y > edge.to.y) std::swap(edge.from, edge.to);
    bottom = std::max<Index>(bottom, edge.to.y);
  }
  sortEdges(edges.data(), 0, std::ssize(edges) - 1, kAbove);

  // An edge's x follows from the row alone, so one row above the image is enough to get going.
  auto waiting = edges.begin();
  Index active = 0;
  for (int32_t y = std::max(waiting->from.y, -1); y < brush.height; ++y) {
    for (; waiting != edges.end() && waiting->from.y <= y; ++waiting) {
      Edge& edge = activeEdges[active++] = *waiting;
      if (edge.to.y != edge.from.y) edge.setSlope(Index{edge.to.x} - edge.from.x, Index{edge.to.y} - edge.from.y);
    }
    for (Index i = 0; i < active;) {
      Edge& edge = activeEdges[i];
      if (edge.to.y > y) {
        ++i;
        continue;
      }
      if (edge.from.y == edge.to.y) drawLine<Edge>(brush, edge.from, edge.to);
      edge = activeEdges[--active];
    }
    if (y >= bottom) break;

    sortEdges(activeEdges.data(), 0, active - 1, kLeftOf);
    for (Index i = 0; i + 1 < active; i += 2) {
      Edge &left = activeEdges[i], &right = activeEdges[i + 1];
      drawLine<Edge>(brush, {left.from.x, y}, {right.from.x, y});
      for (Edge* edge : {&left, &right}) edge->from.x = edge->xAbove(Index{edge->to.y} - y - 1);
    }
  }
}

// As above, with scratch memory of its own. False, with the edges as they were, when there is none.
template <class Edge>
bool fillEdges(const Brush& brush, std::span<Edge> edges) {
  if (edges.size() < 2) return true;
  const Scratch<Edge> activeEdges(edges.size());
  ORX_CHECK(activeEdges, false);
  fillEdges(brush, edges, activeEdges.span());
  return true;
}

// A caller's contours.
struct ContourSet {
  const uint32_t* holeFlags;  // May be null.
  const uint32_t* pointCounts;
  uint32_t* const* starts;
  const orxContourLinks* links;
  Index count = INT32_MAX;
};

// Gathers the edges of a contour and of all that it contains, depth first, and fills the holes among them as it goes.
// Below level 0 the contour's later siblings count too. admit(index) says whether to visit a contour. Returns the
// number of edges, or nothing without memory.
template <class Edge, class Admit>
std::optional<Index> collectEdges(const ContourSet& set, int32_t index, int32_t level, std::span<Edge> edges,
                                  const Brush& holeBrush, Admit admit) try {
  Index count = 0;
  bool withSiblings = level != 0;
  for (std::vector<int32_t> pending{index}; !pending.empty(); withSiblings = true) {
    const int32_t k = pending.back();
    pending.pop_back();
    if (k < 0 || k >= set.count || !admit(k) || !set.starts[k]) continue;
    const Index added = buildPolygon(set.starts[k], set.pointCounts[k], edges.subspan(count));
    if (set.holeFlags && set.holeFlags[k] && !fillEdges(holeBrush, edges.subspan(count, added))) return std::nullopt;
    count += added;
    if (withSiblings) pending.push_back(set.links[k].next);
    pending.push_back(set.links[k].firstChild);
  }
  return count;
} catch (const std::bad_alloc&) {
  logFailedCheck(__FILE__, __LINE__, "pending");
  return std::nullopt;
}

}  // namespace orx::contours
