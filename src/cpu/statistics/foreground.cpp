// The foreground mask: blocks of a frame are sought in the background by their sums, from coarse to fine.
#include <cstdlib>

#include "catalogue/statistics.h"
#include "support/arithmetic.h"
#include "support/image.h"
#include "support/log.h"

namespace orx {
namespace {

constexpr Index kCoarsestScale = 4;
constexpr Index kClearedFrame = 2;  // Cells.
// Ring n has n steps of two stops each, so seven rings try 2 * 28 = 56 places.
constexpr Index kRings = 7;

struct Box {
  Index x, y, width, height;

  // Turns a box in luma pixels into the matching box of the half-sized chroma planes.
  Box halved() const { return {x / 2, y / 2, width / 2, height / 2}; }
};

// A missing integral counts as a black image.
uint32_t boxSum(Image<const uint32_t> integral, Box box) {
  if (!integral.data) return 0;
  const Index right = box.x + box.width, bottom = box.y + box.height;
  // The integrals start with a row and a column of zeros, so right and bottom are exclusive ends
  // and may equal the image size. Wrapped entries still give the right sum as long as that sum
  // fits 32 bits.
  return integral(box.x, box.y) + integral(right, bottom) - integral(box.x, bottom) - integral(right, box.y);
}

bool differByLessThan(int32_t limit, uint32_t a, uint32_t b) {
  // The unsigned difference may wrap; the cast restores its sign, so 5 and 9 give -4. Widening to
  // 64 bits keeps std::abs defined for the smallest int32_t.
  return std::abs(int64_t{static_cast<int32_t>(a - b)}) < limit;
}

struct Integrals {
  Image<const uint32_t> y, cb, cr;
};

// The search at one scale, where a block is `scale` x `scale` cells of the mask.
struct Search {
  const Integrals &background, &frame;
  Index scale;
  int32_t lumaLimit;

  // Walks a flat spiral that starts to the right of the block; its fourth stop is the block's own place.
  bool finds(Box block) const {
    const uint32_t y = boxSum(frame.y, block);
    const uint32_t cb = boxSum(frame.cb, block.halved()), cr = boxSum(frame.cr, block.halved());
    const auto matches = [&](Box box) {
      // Both corners are checked before the integrals are read, because the spiral can leave the
      // image.
      return background.y.contains(box.x, box.y) && background.y.contains(box.x + box.width, box.y + box.height) &&
             differByLessThan(lumaLimit, y, boxSum(background.y, box)) &&
             differByLessThan(lumaLimit / 4, cb, boxSum(background.cb, box.halved())) &&
             differByLessThan(lumaLimit / 4, cr, boxSum(background.cr, box.halved()));
    };

    Box candidate = block;
    for (Index ring = 1; ring <= kRings; ++ring) {
      const Index step = ring % 2 ? scale : -scale;
      for (Index i = 0; i < ring; ++i) {
        // Steps are in pixels and four times as long across as down. At scale 1 the first stops
        // are at offsets (4, 0), (4, 1), (0, 1) and (0, 0). The order affects speed alone, since
        // one match at any stop settles the result.
        candidate.x += 4 * step;
        if (matches(candidate)) return true;
        candidate.y += step;
        if (matches(candidate)) return true;
      }
    }
    return false;
  }

  // The coarsest scale looks at every block, the others only at those that are still marked.
  void mark(Image<uint8_t> mask, Index cellWidth, Index cellHeight) const {
    const Index width = scale * cellWidth, height = scale * cellHeight;
    const Index columns = mask.width / scale, rows = mask.height / scale;
    for (Index row = 0; row < rows; ++row) {
      for (Index column = 0; column < columns; ++column) {
        const Image cells = mask.crop(column * scale, row * scale, scale, scale);
        // One cell speaks for the block: the scale before filled a block twice as wide and high,
        // which contains this one, with a single value. Cells beyond the last whole coarse block
        // still hold their initial 0 and are skipped here too.
        if (scale != kCoarsestScale && cells(0, 0) == 0) continue;
        // The border is measured in single cells, so it is cleared at the finest scale, without a
        // search.
        const bool cleared =
            scale == 1 && std::min({column, row, columns - 1 - column, rows - 1 - row}) < kClearedFrame;
        fill(cells, cleared || finds({column * width, row * height, width, height}) ? 0 : 255);
      }
    }
  }
};

}  // namespace

void orxFindForegroundIntegrateImageYCbCr420u32C(const uint32_t* bgY, const uint32_t* bgCb, const uint32_t* bgCr,
                                                 const uint32_t* fgY, const uint32_t* fgCb, const uint32_t* fgCr,
                                                 uint32_t width, uint32_t height, uint32_t yStride, uint32_t cbStride,
                                                 uint32_t crStride, uint8_t* outputMask, uint32_t maskWidth,
                                                 uint32_t maskHeight, uint32_t maskStride, float threshold) {
  ORX_CHECK(outputMask);
  const Image mask(outputMask, maskWidth, maskHeight, maskStride);
  fill(mask, 0);
  // Returning here leaves an empty mask. A mask larger than the image would give cells of no
  // pixels.
  if (!maskWidth || !maskHeight || maskWidth > width || maskHeight > height) return;

  const auto integrals = [&](const uint32_t* y, const uint32_t* cb, const uint32_t* cr) {
    const Index chromaColumns = width / 2 + 1, chromaRows = height / 2 + 1;
    return Integrals{{y, Index{width} + 1, Index{height} + 1, yStride},
                     {cb, chromaColumns, chromaRows, cbStride},
                     {cr, chromaColumns, chromaRows, crStride}};
  };
  const Integrals background = integrals(bgY, bgCb, bgCr), frame = integrals(fgY, fgCb, fgCr);
  const Index cellWidth = width / maskWidth, cellHeight = height / maskHeight;
  const float cellLimit = static_cast<float>(cellWidth * cellHeight) * threshold;
  for (Index scale = kCoarsestScale; scale >= 1; scale /= 2) {
    // The limit grows with the block's side and not with its area, so coarse blocks must match
    // more closely. With 8 x 8 cells and a threshold of 10 it is 2560 for 1024 pixels at scale 4,
    // a mean difference of 2.5, and 640 for 64 pixels at scale 1, a mean of 10.
    const auto lumaLimit = static_cast<int32_t>(saturate<uint32_t>(cellLimit * scale * scale) / scale);
    // The scales must run from coarse to fine, because each pass reads the marks of the one
    // before.
    Search{background, frame, scale, lumaLimit}.mark(mask, cellWidth, cellHeight);
  }
}

}  // namespace orx
