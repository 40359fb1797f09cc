/*
 * Transposes, flips and rotates images by moving whole pixels, without looking at their values.
 * The layout templates walk the image and call the kernels of VectorMoves, which work in square
 * tiles for transposing and in runs of registers for mirroring. PlainMoves takes over where a tile
 * or a run does not fit. Pixels of one, two and four bytes share Tile and MirroredRun, while those
 * of three bytes need types of their own.
 */
#include "cpu/layout/move.h"

#include "catalogue/layout.h"
#include "sirvek/common/transpose.h"

namespace orx {
namespace {

using namespace neon;
using layout::PlainMoves;
using layout::Source;
using layout::Target;

// A square of pixels whose rows are one register each.
template <class Pixel>
struct Tile {
  // 16 for bytes, 8 for 16-bit pixels and 4 for 32-bit ones, so a tile has as many rows as a
  // register has lanes.
  static constexpr int kSide = 16 / sizeof(Pixel);

  static void transpose(const uint8_t* from, Index fromStride, uint8_t* to, Index toStride) {
    Lanes<Pixel> rows[kSide];
    unroll<kSide>([&](int i) { rows[i] = reinterpret_cast<Lanes<Pixel>>(load(from + i * fromStride)); });
    transposeTile(rows);
    unroll<kSide>([&](int i) { store(to + i * toStride, reinterpret_cast<uint8x16_t>(rows[i])); });
  }
};

// Three planes of 8 x 8 bytes; 16 x 16 would not fit the registers.
struct RgbTile {
  static constexpr int kSide = 8;

  static void transpose(const uint8_t* from, Index fromStride, uint8_t* to, Index toStride) {
    uint8x8_t planes[3][kSide];
    unroll<kSide>([&](int i) {
      // Reads 24 bytes, exactly the eight pixels of the row, and splits them by channel. Each
      // channel can then be transposed as plain bytes before vst3 weaves the three together again.
      const uint8x8x3_t row = vld3_u8(from + i * fromStride);
      unroll<3>([&](int plane) { planes[plane][i] = row.val[plane]; });
    });
    unroll<3>([&](int plane) { transposeTile(planes[plane]); });
    unroll<kSide>([&](int i) { vst3_u8(to + i * toStride, (uint8x8x3_t{planes[0][i], planes[1][i], planes[2][i]})); });
  }
};

// kVectors registers of pixels, loaded in reverse order.
template <int kPixelBytes, int kVectors>
struct MirroredRun {
  static constexpr int kBytes = 16 * kVectors;
  uint8x16_t vectors[kVectors];

  explicit MirroredRun(const uint8_t* from) {
    const uint8x16_t lanes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    // The exclusive or reverses the pixels but keeps the bytes within each in order. With two
    // bytes to a pixel it is 14, so lanes 0, 1, 2, 3 read from 14, 15, 12, 13. This works only for
    // pixel sizes that are powers of two.
    const uint8x16_t order = lanes ^ splat(uint8_t{16 - kPixelBytes});
    // The registers swap places as well, since each is reversed only within itself.
    unroll<kVectors>([&](int i) { vectors[kVectors - 1 - i] = vqtbl1q_u8(load(from + 16 * i), order); });
  }
  void storeAt(uint8_t* to) const {
    unroll<kVectors>([&](int i) { store(to + 16 * i, vectors[i]); });
  }
};

// Likewise 16 pixels of three bytes.
struct MirroredRgbRun {
  static constexpr int kBytes = 48;
  uint8x16x3_t planes;

  explicit MirroredRgbRun(const uint8_t* from) : planes(vld3q_u8(from)) {
    // The channels are already apart, so reversing each plane mirrors the pixels without changing
    // the order of the channels.
    const uint8x16_t order = {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    unroll<3>([&](int i) { planes.val[i] = vqtbl1q_u8(planes.val[i], order); });
  }
  void storeAt(uint8_t* to) const { vst3q_u8(to, planes); }
};

// The kernels of PlainMoves. Each of the Runs in turn mirrors as much of a row as it can.
template <int kBytes, class Square, class... Runs>
struct VectorMoves {
  static constexpr int kPixelBytes = kBytes;

  [[gnu::flatten, gnu::noinline]] static void transpose(const Source src, const Target dst) {
    // No plain tail follows the tile loops below, so an image that is smaller than a tile in
    // either direction goes to the plain kernel as a whole.
    if (src.height < Square::kSide || dst.height < Square::kSide) return PlainMoves<kBytes>::transpose(src, dst);
    forEachBlock<Square::kSide>(0, src.height, [=](Index y) {
      forEachBlock<Square::kSide>(0, dst.height, [=](Index x) {
        // The tile at column x and row y lands at column y and row x. Only the column is scaled to
        // bytes, as the stride takes care of the row.
        Square::transpose(&src(x * kBytes, y), src.stride, &dst(y * kBytes, x), dst.stride);
      });
    });
  }

  // Reads forward from the start and writes backward from end, which points just past the target
  // row. Length is in bytes. For 100 bytes of one-byte pixels, the run of four registers takes 64,
  // the single register takes 32, and the plain kernel gets the last 4.
  [[gnu::flatten]] static void copyMirrored(const uint8_t* from, uint8_t* end, Index length) {
    const uint8_t* const stop = from + length;
    (copyRuns<Runs>(from, stop, end), ...);
    PlainMoves<kBytes>::copyMirrored(from, end, stop - from);
  }

  // Exchanges the bytes after from with those before end, mirroring both. If the two are the ends
  // of one row, length must stop at its middle, because going further would swap the pixels back.
  [[gnu::flatten]] static void swapMirrored(uint8_t* from, uint8_t* end, Index length) {
    const uint8_t* const stop = from + length;
    (swapRuns<Runs>(from, stop, end), ...);
    PlainMoves<kBytes>::swapMirrored(from, end, stop - from);
  }

 private:
  template <class Run>
  static void copyRuns(const uint8_t*& from, const uint8_t* stop, uint8_t*& end) {
    // Last is a whole number of runs away from the start, so the loop can end on equality: with
    // 100 bytes and runs of 64, it lies 64 bytes in. Both pointers are references, so the next Run
    // continues where this one stopped.
    for (const uint8_t* const last = stop - size_t(stop - from) % Run::kBytes; from != last; from += Run::kBytes) {
      Run(from).storeAt(end -= Run::kBytes);
    }
  }

  template <class Run>
  static void swapRuns(uint8_t*& from, const uint8_t* stop, uint8_t*& end) {
    for (; stop - from >= Run::kBytes; from += Run::kBytes) {
      end -= Run::kBytes;
      // Both sides have to be in registers before either store, as each store overwrites the other
      // side's source.
      const Run left(from), right(end);
      left.storeAt(end);
      right.storeAt(from);
    }
  }
};

// The longer run comes first and the single register picks up what it leaves. In the opposite
// order nothing would remain for the longer one.
template <class Pixel, int kBytes = sizeof(Pixel)>
using MovesOf = VectorMoves<kBytes, Tile<Pixel>, MirroredRun<kBytes, 4>, MirroredRun<kBytes, 1>>;
using RgbMoves = VectorMoves<3, RgbTile, MirroredRgbRun>;

}  // namespace

void orxTransposeu8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                     uint32_t dstStride) {
  layout::transpose<MovesOf<uint8_t>>(src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxTransposeu16V(const uint16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint16_t* dst,
                      uint32_t dstStride) {
  layout::transpose<MovesOf<uint16_t>>(src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxTransposef32V(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float* dst,
                      uint32_t dstStride) {
  // Floats are moved as 32-bit integers, so every bit pattern, NaN included, arrives unchanged.
  layout::transpose<MovesOf<uint32_t>>(src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

orxStatus orxTransposeRGB888u8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                uint8_t* dst, uint32_t dstStride) {
  layout::transpose<RgbMoves>(src, srcWidth, srcHeight, srcStride, dst, dstStride);
  return ORVIX_SUCCESS;
}

void orxFlipu8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                uint32_t dstStride, int32_t dir) {
  layout::flip<MovesOf<uint8_t>>("orxFlipu8", src, srcWidth, srcHeight, srcStride, dst, dstStride, dir);
}

void orxFlipu16V(const uint16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint16_t* dst,
                 uint32_t dstStride, int32_t dir) {
  layout::flip<MovesOf<uint16_t>>("orxFlipu16", src, srcWidth, srcHeight, srcStride, dst, dstStride, dir);
}

orxStatus orxFlipRGB888u8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstStride, int32_t dir) {
  return layout::flip<RgbMoves>("orxFlipRGB888u8", src, srcWidth, srcHeight, srcStride, dst, dstStride, dir);
}

orxStatus orxRotateImageu8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                            uint32_t dstStride, int32_t degree) {
  // The flip handed over must be for the same pixel size as the kernels.
  return layout::rotate<MovesOf<uint8_t>>(orxFlipu8, src, srcWidth, srcHeight, srcStride, dst, dstStride, degree);
}

orxStatus orxRotateImageInterleavedu8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       uint8_t* dst, uint32_t dstStride, int32_t degree) {
  // Two interleaved bytes travel as one 16-bit pixel, which keeps each pair together and in order.
  return layout::rotate<MovesOf<uint16_t>>(orxFlipu16, src, srcWidth, srcHeight, srcStride, dst, dstStride, degree);
}

// The C library's copy is already the best vector code for the processor.
int32_t orxCopyV(void* dst, const void* src, uint64_t n) { return orxCopyC(dst, src, n); }

}  // namespace orx
