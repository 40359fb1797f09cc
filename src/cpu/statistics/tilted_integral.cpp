#include "catalogue/statistics.h"
#include "support/log.h"
#include "support/scratch.h"

namespace orx {
namespace {

// Element x is the sum along the diagonal that runs up and to the right from column x of the last row done. The
// element after the last column stays 0. The memory need not be aligned.
struct Diagonals {
  std::byte* bytes;

  uint32_t operator[](Index x) const { return loadUnaligned<uint32_t>(bytes + x * sizeof(uint32_t)); }
  void set(Index x, uint32_t sum) const { storeUnaligned(bytes + x * sizeof(uint32_t), sum); }
};

// A triangle is the one with its apex up and to the left, and the two diagonals along its own right side.
void integrateRow(const uint8_t* pixels, Index width, Diagonals diagonals, const uint32_t* above, uint32_t* out) {
  diagonals.set(0, pixels[0] + diagonals[1]);
  out[0] = above[1];
  out[1] = above[1] + diagonals[0];
  for (Index x = 1; x < width; ++x) {
    const uint32_t outer = pixels[x] + diagonals[x + 1];
    out[x + 1] = above[x] + diagonals[x] + outer;
    diagonals.set(x, outer);
  }
}

}  // namespace

void orxTiltedIntegralu8s32C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, int32_t* dst,
                             uint32_t dstStride) {
  const Index columns = Index{width} + 1, rowSize = columns * sizeof(uint32_t);
  const auto scratch = Scratch<std::byte>::unaligned(rowSize);
  if (!scratch) return ORX_LOG_ERROR("%s - scratch buffer allocation failed", __func__);
  std::ranges::fill(scratch.span(), std::byte{0});

  const Image in(src, width, height, srcStride ? srcStride : width);
  const Image out(reinterpret_cast<uint32_t*>(dst), columns, in.height + 1, dstStride ? dstStride : rowSize);
  std::fill_n(out.row(0), columns, 0);
  for (Index y = 0; y < height; ++y) integrateRow(in.row(y), width, {scratch.data()}, out.row(y), out.row(y + 1));
}

}  // namespace orx
