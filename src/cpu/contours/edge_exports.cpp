// The steps of contour drawing under the names by which clients link to them. Nothing in the library calls these.
// They are given no count of contours and no size of a point buffer, so the caller sees to it that the edge lists
// have room (one edge for each point), that every contour index and link that is not -1 names an entry of the
// contour arrays, and that each contour's 2 * numContourPoints[k] values lie in its point buffer.
#include <unordered_set>

#include "cpu/contours/painting.h"

namespace orx {

using namespace contours;

namespace {

// Wraps a bare pointer for routines that expect a span. Without a count the span claims INT32_MAX
// entries, which is no statement about the real array: the bound is then the caller's promise of
// enough room. A negative count becomes 0 and so an empty list, where a plain cast to size_t would
// make it enormous.
template <class Edge>
std::span<Edge> listOf(Edge* edges, int32_t count = INT32_MAX) {
  return {edges, static_cast<size_t>(std::max(count, 0))};
}

// Links that lead back to a contour already taken would otherwise go round for ever.
template <class Edge>
int32_t retrieveAll(const ContourSet& set, int32_t index, int32_t level, Edge* edges, const Brush& holeBrush) {
  // The number of contours is unknown here, so no array of flags can be sized as drawContours
  // does. The set grows with the contours that are actually met.
  std::unordered_set<int32_t> taken;
  // insert reports true in `second` only when the index was not yet in the set.
  const auto firstVisit = [&](int32_t k) { return taken.insert(k).second; };
  // A collection that yields no count is returned as 0, which looks the same to the caller as a
  // contour without edges.
  return collectEdges(set, index, level, listOf(edges), holeBrush, firstVisit).value_or(0);
}

// The type of comparison that clients pass to the sorting functions. edgeCompareX and edgeCompareY
// have this signature, and their fixed-point twins have it for the other edge type.
template <class Edge>
using Compare = int32_t (*)(const Edge*, const Edge*);

}  // namespace

// Each comparison gives 0 or 1, so -7 becomes 0 - 1 = -1 and 0 stays 0. Nothing is negated or
// subtracted from the value itself, so INT32_MIN cannot overflow.
ORX_EXPORT int32_t iorxSign(int32_t value) { return (value > 0) - (value < 0); }

// The six numbers are three points, each as x and then y.
ORX_EXPORT int32_t iorxIscolinear(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return areCollinear({x0, y0}, {x1, y1}, {x2, y2});
}

// ---- Floating-point edges ----

ORX_EXPORT int32_t edgeCompareX(const IORX_Edges* a, const IORX_Edges* b) { return kLeftOf(a, b); }
// The comparison objects are shared with the fixed-point functions below, so a change to either
// order affects both families.
ORX_EXPORT int32_t edgeCompareY(const IORX_Edges* a, const IORX_Edges* b) { return kAbove(a, b); }
// The destination comes first, as in memcpy.
ORX_EXPORT void iorxCopyEdge(IORX_Edges* to, const IORX_Edges* from) { *to = *from; }
// Exchanges two whole entries of a list, unlike iorxSwapEdge, which works inside a single edge.
ORX_EXPORT void iorxSwapEdgeValue(IORX_Edges* a, IORX_Edges* b) { std::swap(*a, *b); }
// Reverses one edge by exchanging its end points. Any other member keeps its value.
ORX_EXPORT void iorxSwapEdge(IORX_Edges* edge) { std::swap(edge->from, edge->to); }

ORX_EXPORT int32_t iorxQuicksortPartitionEdges(IORX_Edges* edges, int32_t first, int32_t last, int32_t pivot,
                                               Compare<IORX_Edges> less) {
  // The three indices and the comparison are passed on unchecked, so they must suit the array that
  // `edges` points to.
  return partitionEdges(edges, first, last, pivot, less);
}

ORX_EXPORT void iorxQuicksortEdges(IORX_Edges* edges, int32_t first, int32_t last, Compare<IORX_Edges> less) {
  sortEdges(edges, first, last, less);
}

ORX_EXPORT int32_t iorxRetrieveEdges(int32_t count, const uint32_t* points, IORX_Edges* edges) {
  // Note the order of the arguments: the count comes first here and second in buildPolygon.
  // `points` holds two values for each of the `count` points, and the result is the number of
  // edges written.
  return buildPolygon(points, count, listOf(edges));
}

ORX_EXPORT int32_t iorxRetrieveAllEdges(uint8_t* image, uint32_t width, uint32_t height, uint32_t stride, int32_t index,
                                        int32_t level, const uint32_t* /*pointBuffer*/, const uint32_t* holeFlag,
                                        const uint32_t* numContourPoints, uint32_t* const* contourStartPoints,
                                        const orxContourLinks* hierarchy, IORX_Edges* edges, uint8_t holeColor) {
  // The set is built without its last member, the count, because the caller gives none, so that
  // member does not describe the arrays. The image and the colour are needed although this
  // function collects edges, since collectEdges is handed a brush for holes.
  return retrieveAll({holeFlag, numContourPoints, contourStartPoints, hierarchy}, index, level, edges,
                     Brush::gray(image, width, height, stride, holeColor));
}

ORX_EXPORT void iorxDrawLine(uint8_t* image, uint32_t width, uint32_t height, uint32_t stride, IORX_Points from,
                             IORX_Points to, int32_t /*thickness*/, uint8_t color) {
  // The edge type cannot be deduced from two points, so it is named, and it alone separates this
  // function from iorxDrawLineFix. The thickness is ignored.
  drawLine<IORX_Edges>(Brush::gray(image, width, height, stride, color), from, to);
}

ORX_EXPORT void iorxDrawEgdeBuffer(uint8_t* image, uint32_t width, uint32_t height, uint32_t stride, IORX_Edges* edges,
                                   int32_t count, int32_t /*thickness*/, uint8_t color) {
  // Here the count is known and bounds the list. Zero or a negative number gives an empty one.
  drawEdges(Brush::gray(image, width, height, stride, color), listOf(edges, count));
}

ORX_EXPORT void iorxFillEgdeBuffer(uint8_t* image, uint32_t width, uint32_t height, uint32_t stride, IORX_Edges* edges,
                                   int32_t count, int32_t /*thickness*/, uint8_t color) {
  // No list of active edges is passed, unlike in orxSegmentFGMasku8C, which brings its own. The
  // result of fillEdges is dropped, because this signature has no way to return it.
  fillEdges(Brush::gray(image, width, height, stride, color), listOf(edges, count));
}

ORX_EXPORT int32_t iorxRetrieveAllEdgesInterleaved(uint8_t* image, uint32_t width, uint32_t height, uint32_t stride,
                                                   int32_t index, int32_t level, const uint32_t* /*pointBuffer*/,
                                                   const uint32_t* holeFlag, const uint32_t* numContourPoints,
                                                   uint32_t* const* contourStartPoints,
                                                   const orxContourLinks* hierarchy, IORX_Edges* edges,
                                                   uint8_t holeColor1, uint8_t holeColor2, uint8_t holeColor3) {
  // Differs from iorxRetrieveAllEdges only in the brush, which carries three hole colours for
  // interleaved pixels. The edges are of the same type, so the list can go to any of the
  // floating-point drawing functions.
  return retrieveAll({holeFlag, numContourPoints, contourStartPoints, hierarchy}, index, level, edges,
                     Brush::interleaved(image, width, height, stride, {holeColor1, holeColor2, holeColor3}));
}

ORX_EXPORT void iorxDrawLineInterleaved(uint8_t* image, uint32_t width, uint32_t height, uint32_t stride,
                                        IORX_Points from, IORX_Points to, int32_t /*thickness*/, uint8_t color1,
                                        uint8_t color2, uint8_t color3) {
  // The colours are passed to the brush in the order of the parameters.
  drawLine<IORX_Edges>(Brush::interleaved(image, width, height, stride, {color1, color2, color3}), from, to);
}

ORX_EXPORT void iorxDrawEgdeBufferInterleaved(uint8_t* image, uint32_t width, uint32_t height, uint32_t stride,
                                              IORX_Edges* edges, int32_t count, int32_t /*thickness*/, uint8_t color1,
                                              uint8_t color2, uint8_t color3) {
  drawEdges(Brush::interleaved(image, width, height, stride, {color1, color2, color3}), listOf(edges, count));
}

ORX_EXPORT void iorxFillEgdeBufferInterleaved(uint8_t* image, uint32_t width, uint32_t height, uint32_t stride,
                                              IORX_Edges* edges, int32_t count, int32_t /*thickness*/, uint8_t color1,
                                              uint8_t color2, uint8_t color3) {
  // The list is not const: the callee receives a span of the caller's own edges, not a copy, so
  // clients should not count on their order afterwards.
  fillEdges(Brush::interleaved(image, width, height, stride, {color1, color2, color3}), listOf(edges, count));
}

ORX_EXPORT int32_t iorxRetrieveAllEdgesPlanar(uint8_t* image, uint32_t width, uint32_t height, uint32_t stride,
                                              int32_t index, int32_t level, const uint32_t* /*pointBuffer*/,
                                              const uint32_t* holeFlag, const uint32_t* numContourPoints,
                                              uint32_t* const* contourStartPoints, const orxContourLinks* hierarchy,
                                              IORX_Edges* edges, uint8_t holeColor1, uint8_t holeColor2,
                                              uint8_t holeColor3) {
  // A single image pointer, height and stride describe all three planes, so the brush has to
  // derive the position of each plane from them.
  return retrieveAll({holeFlag, numContourPoints, contourStartPoints, hierarchy}, index, level, edges,
                     Brush::planar(image, width, height, stride, {holeColor1, holeColor2, holeColor3}));
}

ORX_EXPORT void iorxDrawLinePlanar(uint8_t* image, uint32_t width, uint32_t height, uint32_t stride, IORX_Points from,
                                   IORX_Points to, int32_t /*thickness*/, uint8_t color1, uint8_t color2,
                                   uint8_t color3) {
  // As in the other line functions, no edge list is needed: the two end points are enough.
  drawLine<IORX_Edges>(Brush::planar(image, width, height, stride, {color1, color2, color3}), from, to);
}

ORX_EXPORT void iorxDrawEgdeBufferPlanar(uint8_t* image, uint32_t width, uint32_t height, uint32_t stride,
                                         IORX_Edges* edges, int32_t count, int32_t /*thickness*/, uint8_t color1,
                                         uint8_t color2, uint8_t color3) {
  drawEdges(Brush::planar(image, width, height, stride, {color1, color2, color3}), listOf(edges, count));
}

ORX_EXPORT void iorxFillEgdeBufferPlanar(uint8_t* image, uint32_t width, uint32_t height, uint32_t stride,
                                         IORX_Edges* edges, int32_t count, int32_t /*thickness*/, uint8_t color1,
                                         uint8_t color2, uint8_t color3) {
  // The three fill functions for floating-point edges share one fillEdges, so a change to filling
  // shows in every pixel layout.
  fillEdges(Brush::planar(image, width, height, stride, {color1, color2, color3}), listOf(edges, count));
}

// ---- Fixed-point edges ----

ORX_EXPORT int32_t edgeCompareXFix(const IORX_Edges_Fix* a, const IORX_Edges_Fix* b) { return kLeftOf(a, b); }
// From here on the functions mirror those above with IORX_Edges_Fix. The bodies are the same, and
// the templates pick the arithmetic from the edge type, so a change to one family usually belongs
// in the other too.
ORX_EXPORT int32_t edgeCompareYFix(const IORX_Edges_Fix* a, const IORX_Edges_Fix* b) { return kAbove(a, b); }
ORX_EXPORT void iorxCopyEdgeFix(IORX_Edges_Fix* to, const IORX_Edges_Fix* from) { *to = *from; }
ORX_EXPORT void iorxSwapEdgeValueFix(IORX_Edges_Fix* a, IORX_Edges_Fix* b) { std::swap(*a, *b); }
// As with iorxSwapEdge, only `from` and `to` trade places.
ORX_EXPORT void iorxSwapEdgeFix(IORX_Edges_Fix* edge) { std::swap(edge->from, edge->to); }

ORX_EXPORT int32_t iorxQuicksortPartitionEdgesFix(IORX_Edges_Fix* edges, int32_t first, int32_t last, int32_t pivot,
                                                  Compare<IORX_Edges_Fix> less) {
  // The comparison must take fixed-point edges: edgeCompareXFix fits here and edgeCompareX does
  // not compile.
  return partitionEdges(edges, first, last, pivot, less);
}

ORX_EXPORT void iorxQuicksortEdgesFix(IORX_Edges_Fix* edges, int32_t first, int32_t last,
                                      Compare<IORX_Edges_Fix> less) {
  sortEdges(edges, first, last, less);
}

ORX_EXPORT int32_t iorxRetrieveEdgesFix(int32_t count, const uint32_t* points, IORX_Edges_Fix* edges) {
  // The points are the same unsigned integers that iorxRetrieveEdges takes. Only the edges built
  // from them differ, and listOf deduces their type from the pointer.
  return buildPolygon(points, count, listOf(edges));
}

ORX_EXPORT int32_t iorxRetrieveAllEdgesFix(uint8_t* image, uint32_t width, uint32_t height, uint32_t stride,
                                           int32_t index, int32_t level, const uint32_t* /*pointBuffer*/,
                                           const uint32_t* holeFlag, const uint32_t* numContourPoints,
                                           uint32_t* const* contourStartPoints, const orxContourLinks* hierarchy,
                                           IORX_Edges_Fix* edges, uint8_t holeColor) {
  // Each call starts with a fresh set of taken contours, so retrieving the same index twice gives
  // its edges both times.
  return retrieveAll({holeFlag, numContourPoints, contourStartPoints, hierarchy}, index, level, edges,
                     Brush::gray(image, width, height, stride, holeColor));
}

ORX_EXPORT void iorxDrawLineFix(uint8_t* image, uint32_t width, uint32_t height, uint32_t stride, IORX_Points from,
                                IORX_Points to, int32_t /*thickness*/, uint8_t color) {
  // Without the explicit type this would not compile, as both kinds of line start from the same
  // IORX_Points.
  drawLine<IORX_Edges_Fix>(Brush::gray(image, width, height, stride, color), from, to);
}

ORX_EXPORT void iorxDrawEgdeBufferFix(uint8_t* image, uint32_t width, uint32_t height, uint32_t stride,
                                      IORX_Edges_Fix* edges, int32_t count, int32_t /*thickness*/, uint8_t color) {
  // The list must hold fixed-point edges, such as those of iorxRetrieveEdgesFix. The count that
  // function returned can be passed on directly, and 0 gives an empty list.
  drawEdges(Brush::gray(image, width, height, stride, color), listOf(edges, count));
}

ORX_EXPORT void iorxFillEgdeBufferFix(uint8_t* image, uint32_t width, uint32_t height, uint32_t stride,
                                      IORX_Edges_Fix* edges, int32_t count, int32_t /*thickness*/, uint8_t color) {
  // Fixed-point filling is exported for gray images only, with the same handling of the count as
  // in iorxFillEgdeBuffer.
  fillEdges(Brush::gray(image, width, height, stride, color), listOf(edges, count));
}

}  // namespace orx
