// Lines and convex polygons. Coordinates are read as signed 32-bit values and worked on in 64 bits.
#pragma once

#include "cpu/shapes/points.h"

namespace orx::shapes {

// An image and the colour to paint it with.
struct Canvas {
  uint8_t* data;
  Index width, height, stride, channels;
  const uint8_t* color;

  uint8_t* at(Index x, Index y) const { return data + y * stride + x * channels; }
};

// Paints `count` pixels of a row.
using PaintSpan = void (*)(const Canvas& canvas, uint8_t* first, Index count);
void paintSpan(const Canvas& canvas, uint8_t* first, Index count);

void drawLine(const Canvas& canvas, Vertex first, Vertex second);
void fillConvexPolygon(PaintSpan paint, const Canvas& canvas, const uint32_t* polygon, Index count);

}  // namespace orx::shapes

namespace orx {

// Paints the part of a segment that lies in the image. Lines gain nothing from vectors, so the two are the same.
ORX_EXPORT void orxPolyLine(Vertex first, Vertex second, uint32_t nChannel, const uint8_t* color, uint8_t* dst,
                            uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride);
ORX_EXPORT void orxLineV(Vertex first, Vertex second, uint32_t nChannel, const uint8_t* color, uint8_t* dst,
                         uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride);

}  // namespace orx
