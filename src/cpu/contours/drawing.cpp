/*
 * Draws contours into an image as outlines or filled shapes, and builds a mask of the larger
 * objects in an image. The three drawing functions differ only in the brushes they make for the
 * pixel layout, and share one walk along the links between contours, which gathers the edges of
 * each contour and hands them to the painting routines. The mask function finds outer contours in
 * a copy of the image, then clears the image and fills the contours that have enough points. It
 * acquires all its working memory before it changes the caller's image.
 */
#include <algorithm>
#include <memory>

#include "catalogue/contours.h"
#include "cpu/contours/painting.h"

namespace orx {

using namespace contours;

namespace {

void drawContours(const ContourSet& set, uint32_t edgeCapacity, bool outline, const Brush& brush,
                  const Brush& holeBrush) {
  // With no contours there is no link at index 0 to start from.
  if (set.count == 0) return;
  const Scratch<IORX_Edges> edges(edgeCapacity);
  const Scratch<bool> visited(set.count);
  ORX_CHECK(edges && visited);
  std::ranges::fill(visited.span(), false);
  // std::exchange sets the mark and returns the old one, so this is true the first time a contour
  // is asked about and false from then on.
  const auto firstVisit = [&](int32_t k) { return !std::exchange(visited[k], true); };

  // The walk starts at contour 0 and follows `next` until a link is negative or out of range, or
  // names a contour that was already visited. The last test is what ends a ring of links. Every
  // contour reuses the same edge list, so it must be painted before the next is collected.
  for (int32_t k = 0; k >= 0 && k < set.count && !visited[k]; k = set.links[k].next) {
    const std::optional<Index> count = collectEdges(set, k, 0, edges.span(), holeBrush, firstVisit);
    // A contour whose edges cannot be collected ends the whole drawing, but those painted before
    // it stay in the image.
    if (!count) return;
    if (outline) {
      drawEdges(brush, edges.span().first(*count));
    } else if (!fillEdges(brush, edges.span().first(*count))) {
      return;
    }
  }
}

}  // namespace

void orxDrawContouru8C(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint32_t numContours,
                       const uint32_t* holeFlag, const uint32_t* numContourPoints, uint32_t* const* contourStartPoints,
                       uint32_t pointBufferSize, const uint32_t* /*pointBuffer*/, const orxContourLinks* hierarchy,
                       uint32_t /*reserved*/, int32_t outline, uint8_t color, uint8_t holeColor) {
  // The size of the point buffer serves as the capacity of the edge list. Any nonzero `outline`
  // draws lines instead of filling. Both brushes paint on the same image and differ in colour
  // alone.
  drawContours({holeFlag, numContourPoints, contourStartPoints, hierarchy, numContours}, pointBufferSize, outline,
               Brush::gray(src, srcWidth, srcHeight, srcStride, color),
               Brush::gray(src, srcWidth, srcHeight, srcStride, holeColor));
}

void orxDrawContourInterleavedu8C(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  uint32_t numContours, const uint32_t* holeFlag, const uint32_t* numContourPoints,
                                  uint32_t* const* contourStartPoints, uint32_t pointBufferSize,
                                  const uint32_t* /*pointBuffer*/, const orxContourLinks* hierarchy,
                                  uint32_t /*reserved*/, int32_t outline, uint8_t color1, uint8_t color2,
                                  uint8_t color3, uint8_t holeColor1, uint8_t holeColor2, uint8_t holeColor3) {
  drawContours({holeFlag, numContourPoints, contourStartPoints, hierarchy, numContours}, pointBufferSize, outline,
               Brush::interleaved(src, srcWidth, srcHeight, srcStride, {color1, color2, color3}),
               Brush::interleaved(src, srcWidth, srcHeight, srcStride, {holeColor1, holeColor2, holeColor3}));
}

void orxDrawContourPlanaru8C(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             uint32_t numContours, const uint32_t* holeFlag, const uint32_t* numContourPoints,
                             uint32_t* const* contourStartPoints, uint32_t pointBufferSize,
                             const uint32_t* /*pointBuffer*/, const orxContourLinks* hierarchy, uint32_t /*reserved*/,
                             int32_t outline, uint8_t color1, uint8_t color2, uint8_t color3, uint8_t holeColor1,
                             uint8_t holeColor2, uint8_t holeColor3) {
  drawContours({holeFlag, numContourPoints, contourStartPoints, hierarchy, numContours}, pointBufferSize, outline,
               Brush::planar(src, srcWidth, srcHeight, srcStride, {color1, color2, color3}),
               Brush::planar(src, srcWidth, srcHeight, srcStride, {holeColor1, holeColor2, holeColor3}));
}

void orxSegmentFGMasku8C(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint32_t /*reserved*/,
                         uint32_t minNumContourPoints) {
  constexpr uint32_t kMostObjects = 126;
  // Borders pass a pixel at most four times.
  const uint32_t capacity = saturate<uint32_t>(sizeProduct(srcWidth, srcHeight, 8));
  // Four passes with two coordinates each make 8 values for a pixel, so an image of 10 by 10 needs
  // room for 800.
  const Scratch<uint32_t> pointBuffer(capacity);
  ORX_CHECK(pointBuffer);
  // The handle is released on every way out of the function, and a null one is never passed to the
  // deleter.
  const std::unique_ptr<orxContourHandle, decltype(&orxFindContoursDelete)> contourHandle(
      orxFindContoursAllocate(srcStride), orxFindContoursDelete);
  ORX_CHECK(contourHandle);

  // The finder rewrites what it reads, so it works on a copy, and the image stays as it was until all the memory
  // that the mask needs is in hand.
  const Scratch<uint8_t> work(sizeProduct(srcStride, srcHeight - 1) + srcWidth);
  ORX_CHECK(work);
  // The copy keeps the stride of the source, for which the handle was allocated, but its last row
  // ends at the width: 10 by 3 pixels with a stride of 16 take 2 * 16 + 10 = 42 bytes.
  const Image<uint8_t> image(src, srcWidth, srcHeight, srcStride), copy(work.data(), srcWidth, srcHeight, srcStride);
  orx::copy<uint8_t>(image, copy);

  uint32_t count = 0, pointCounts[kMostObjects] = {}, *starts[kMostObjects];
  orxContourLinks links[kMostObjects];
  orxFindContoursExternalu8(copy.data, srcWidth, srcHeight, srcStride, kMostObjects, &count, pointCounts, starts,
                            pointBuffer.data(), capacity, links, contourHandle.get());
  uint32_t mostPoints = 0;
  // One pair of edge lists serves all contours, so it is sized for the largest that will be
  // filled. With contours of 4, 50 and 9 points and a minimum of 5, that is 50. If none qualifies,
  // nothing is allocated and the mask ends up all zero.
  for (uint32_t i = 0; i < count; ++i) {
    if (pointCounts[i] >= minNumContourPoints) mostPoints = std::max(mostPoints, pointCounts[i]);
  }
  Scratch<IORX_Edges> edges, activeEdges;
  if (mostPoints > 0) {
    edges = Scratch<IORX_Edges>(mostPoints);
    activeEdges = Scratch<IORX_Edges>(mostPoints);
    ORX_CHECK(edges && activeEdges);
  }

  // The old pixels are no longer needed, as the contours came from the copy. This also clears the
  // bytes between rows, and it covers the last row to its full stride, so the caller's buffer must
  // extend that far.
  std::memset(src, 0, sizeProduct(srcStride, srcHeight));
  const Brush brush = Brush::gray(src, srcWidth, srcHeight, srcStride, 255);
  for (uint32_t i = 0; i < count; ++i) {
    if (pointCounts[i] < minNumContourPoints) continue;
    // buildPolygon overwrites the shared list and returns how many edges it made, so only that
    // leading part is filled and no edges of the previous contour are left in it.
    fillEdges(brush, edges.span().first(buildPolygon(starts[i], pointCounts[i], edges.span())), activeEdges.span());
  }
}

}  // namespace orx
