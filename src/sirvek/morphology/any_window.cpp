/*
 * Replaces each pixel by the maximum or minimum of the square window around it, in one pass per
 * axis, since the extreme of a square is the extreme of its lines' extremes. VectorPasses feeds
 * filterByBlockRuns and runs 16 lines side by side; filterTapByTap compares the window's pixels
 * one after another and clips the window at the image's edges. The plain entry points pick one of
 * the two by N. The last block of a loop may step back over the one before, so a range must hold a
 * full block and the output must not overwrite the input.
 */
#include "sirvek/morphology/any_window.h"

#include "cpu/morphology/block_runs.h"
#include "sirvek/common/rows.h"
#include "sirvek/common/transpose.h"

namespace orx {
namespace {

using namespace morphology;
using namespace neon;

constexpr int kLanes = 16;
// N = 8 still goes tap by tap; N = 9 goes by block runs.
constexpr uint32_t kLargestDirectWindow = 8;

// ---- Block runs ----

// Transposes the 16 x 16 bytes at `from` into those at `to`.
[[gnu::flatten]] void transposeBytes(const uint8_t* from, Index fromStride, uint8_t* to, Index toStride) {
  uint8x16_t tile[kLanes];
  unroll<kLanes>([&](int i) { tile[i] = load(from + i * fromStride); });
  transposeTile(tile);
  unroll<kLanes>([&](int i) { store(to + i * toStride, tile[i]); });
}

// A run is serial along its line, so the lanes take 16 lines side by side.
template <class Op>
struct VectorPasses {
  using Cell = uint8x16_t;

  // Each cell holds one position of 16 neighbouring columns, so a single run filters them
  // together. `cells` is untyped because the scalar fallback receives the same pointer. For a
  // width of 20 the blocks start at 0 and 4, and columns 4 to 15 are computed twice.
  static void columns(const Image<const uint8_t> src, const Image<uint8_t> dst, Index radius, void* cells) {
    if (src.width < kLanes) return ScalarPasses<Op>::columns(src, dst, radius, cells);
    const Line<Op, Cell> line{static_cast<Cell*>(cells), src.height, radius};
    forEachBlock<kLanes>(0, src.width, [=](Index x) {
      for (Index y = 0; y < src.height; ++y) line.input()[y] = load(&src(x, y));
      line.run();
      for (Index y = 0; y < src.height; ++y) store(&dst(x, y), line.output()[y]);
    });
  }

  static void rows(const Image<const uint8_t> src, const Image<uint8_t> dst, Index radius, void* cells) {
    // Tiles are 16 x 16, so both sides of the image must hold one.
    if (src.width < kLanes || src.height < kLanes) return ScalarPasses<Op>::rows(src, dst, radius, cells);
    const Line<Op, Cell> line{static_cast<Cell*>(cells), src.width, radius};
    forEachBlock<kLanes>(0, src.height, [=](Index y) {
      // Once transposed, cell x holds pixel x of rows y to y + 15. The line must be filled to its
      // end before run() starts. The stride is kLanes because a cell is 16 bytes.
      forEachBlock<kLanes>(0, src.width, [=](Index x) {
        transposeBytes(&src(x, y), src.stride, reinterpret_cast<uint8_t*>(line.input() + x), kLanes);
      });
      line.run();
      forEachBlock<kLanes>(0, src.width, [=](Index x) {
        transposeBytes(reinterpret_cast<const uint8_t*>(line.output() + x), kLanes, &dst(x, y), dst.stride);
      });
    });
  }
};

// ---- Tap by tap ----

// `count` pixels, `step` bytes apart, from `first` on.
struct Taps {
  const uint8_t* first;
  Index step;
  Index count;
};

// Needs at least one tap, as the first seeds the result.
template <class Op>
uint8_t extremeOfTaps(Taps taps) {
  uint8_t result = *taps.first;
  for (Index i = 1; i < taps.count; ++i) result = Op::of(result, taps.first[i * taps.step]);
  return result;
}

// Walks the taps once per block and keeps the running extremes in local vectors, so a block is
// stored just once. Reads up to taps.first[length - 1 + (count - 1) * step].
template <class Op, int kVectors>
[[gnu::flatten]] void slideTapsInBlocks(Taps taps, uint8_t* out, Index length) {
  forEachBlock<kVectors * kLanes>(0, length, [=](Index x) {
    const uint8_t* tap = taps.first + x;
    uint8x16_t results[kVectors];
    unroll<kVectors>([&](int v) { results[v] = load(tap + v * kLanes); });
    for (Index i = 1; i < taps.count; ++i) {
      tap += taps.step;
      unroll<kVectors>([&](int v) { results[v] = Op::of(results[v], load(tap + v * kLanes)); });
    }
    unroll<kVectors>([&](int v) { store(out + x + v * kLanes, results[v]); });
  });
}

// out[x] is the extreme of the taps moved x pixels to the right.
template <class Op>
void slideTaps(Taps taps, uint8_t* out, Index length) {
  if (length >= 4 * kLanes) return slideTapsInBlocks<Op, 4>(taps, out, length);
  if (length >= kLanes) return slideTapsInBlocks<Op, 1>(taps, out, length);
  for (Index x = 0; x < length; ++x, ++taps.first) out[x] = extremeOfTaps<Op>(taps);
}

// The part of the window around position `centre` that lies on a line of `length` pixels.
Taps clippedTaps(const uint8_t* line, Index step, Index length, Index centre, Index radius) {
  // For length 10, centre 1 and radius 3 this gives pixels 0 to 4, so count is 5 rather than 7. A
  // centre on the line keeps count at 1 or more.
  const Index first = std::max<Index>(centre - radius, 0), last = std::min(centre + radius, length - 1);
  return {line + first * step, step, last - first + 1};
}

// N / 2 makes the window odd: N = 4 and N = 5 both give radius 2 and five taps. dst is written
// only from the intermediate image, after src has been read in full.
template <class Op>
orxStatus filterTapByTap(Image<const uint8_t> src, Image<uint8_t> dst, uint32_t N) {
  const Index width = src.width, height = src.height, radius = N / 2;
  const Scratch<uint8_t> scratch(sizeProduct(width, height));
  if (!scratch) return ORVIX_NO_MEMORY;
  const Image between = scratch.image(width, height);

  // The vertical taps of column 0, clipped for row y, slide along the row to serve its other
  // columns.
  for (Index y = 0; y < height; ++y) {
    slideTaps<Op>(clippedTaps(src.data, src.stride, height, y, radius), between.row(y), width);
  }
  // Columns closer than radius to the left or right edge have clipped windows of varying size, so
  // they are done singly.
  forEachFramePixel(width, height, radius, 0, [=](Index x, Index y) {
    dst(x, y) = extremeOfTaps<Op>(clippedTaps(between.row(y), 1, width, x, radius));
  });
  // With width 10 and radius 2, columns 2 to 7 have full windows: the taps start at column 0 and
  // take 6 positions. At a width of 2 * radius or less there is no such column.
  if (width > 2 * radius) {
    for (Index y = 0; y < height; ++y)
      slideTaps<Op>({between.row(y), 1, 2 * radius + 1}, &dst(radius, y), width - 2 * radius);
  }
  return ORVIX_SUCCESS;
}

}  // namespace

orxStatus orxFilterDilateNxNu8V_New(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint32_t N,
                                    uint8_t* dst, uint32_t dstStride) {
  return filterByBlockRuns<VectorPasses<Maximum>>({src, width, height, srcStride}, {dst, width, height, dstStride}, N);
}

orxStatus orxFilterDilateNxNu8V_Old(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint32_t N,
                                    uint8_t* dst, uint32_t dstStride) {
  return filterTapByTap<Maximum>({src, width, height, srcStride}, {dst, width, height, dstStride}, N);
}

orxStatus orxFilterDilateNxNu8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint32_t N,
                                uint8_t* dst, uint32_t dstStride) {
  const auto body = N > kLargestDirectWindow ? orxFilterDilateNxNu8V_New : orxFilterDilateNxNu8V_Old;
  return body(src, width, height, srcStride, N, dst, dstStride);
}

orxStatus orxFilterErodeNxNu8V_New(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint32_t N,
                                   uint8_t* dst, uint32_t dstStride) {
  return filterByBlockRuns<VectorPasses<Minimum>>({src, width, height, srcStride}, {dst, width, height, dstStride}, N);
}

orxStatus orxFilterErodeNxNu8V_Old(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint32_t N,
                                   uint8_t* dst, uint32_t dstStride) {
  return filterTapByTap<Minimum>({src, width, height, srcStride}, {dst, width, height, dstStride}, N);
}

orxStatus orxFilterErodeNxNu8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint32_t N,
                               uint8_t* dst, uint32_t dstStride) {
  const auto body = N > kLargestDirectWindow ? orxFilterErodeNxNu8V_New : orxFilterErodeNxNu8V_Old;
  return body(src, width, height, srcStride, N, dst, dstStride);
}

}  // namespace orx
