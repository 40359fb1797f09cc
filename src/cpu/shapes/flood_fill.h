// Scan-line flood fill. The two CPU columns differ only in how they search a row.
#pragma once

#include "orvix/shapes.h"
#include "support/export.h"
#include "support/image.h"

namespace orx::shapes {

// A row of the source with the same row of the destination. A pixel is in reach when its source byte is `value`,
// and waits to be filled while its destination byte is `blank`.
struct FloodRow {
  const uint8_t *src, *dst;
  uint8_t value, blank;
};

struct RowSearch {
  // The first waiting pixel among begin .. end - 1, or `end`.
  Index (*findWaiting)(const FloodRow& row, Index begin, Index end);
  // Where the run of pixels in reach that ends before x begins, and where the one that starts at x ends.
  Index (*runBegin)(const FloodRow& row, Index x);
  Index (*runEnd)(const FloodRow& row, Index x, Index width);
};

Index findWaiting(const FloodRow& row, Index begin, Index end);
Index runBegin(const FloodRow& row, Index x);
Index runEnd(const FloodRow& row, Index x, Index width);

struct Flood {
  Image<const uint8_t> src;
  Image<uint8_t> dst;
  Index seedX, seedY;
  uint8_t fillValue;
  bool throughCorners;
  orxConnectedComponent* component;
};

// Into a destination that is all 0.
void floodMask(const RowSearch& search, const Flood& flood, void* lineBuffer);
orxStatus floodCopy(const RowSearch& search, const Flood& flood);

}  // namespace orx::shapes

namespace orx {

// orxFloodfillSimpleu8 into a destination that the caller has cleared. The second is in NEON builds only. A seed
// outside the image is logged, and nothing is written.
ORX_EXPORT void orxFloodfillCommonu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     uint8_t* dst, uint32_t dstStride, uint32_t seedX, uint32_t seedY,
                                     uint8_t fillValue, orxConnectedComponent* component, uint8_t connectivity,
                                     void* lineBuffer);
ORX_EXPORT void orxFloodfillCommonu8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                      uint8_t* dst, uint32_t dstStride, uint32_t seedX, uint32_t seedY,
                                      uint8_t fillValue, orxConnectedComponent* component, uint8_t connectivity,
                                      void* lineBuffer);

}  // namespace orx
