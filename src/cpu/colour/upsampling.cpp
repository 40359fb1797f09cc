// Doubling the size of a chroma plane of single samples or of pairs.
#include "catalogue/colour.h"
#include "cpu/colour/interpolation.h"
#include "cpu/colour/pixels.h"

namespace orx {

using namespace colour;

namespace {

// The outermost rows have one neighbour, and come from edge(source, destination). The others come from
// between(nearer, farther, destination).
template <class Edge, class Between>
void doubleRows(Image<const uint8_t> src, Image<uint8_t> dst, const Edge& edge, const Between& between) {
  // Without a first row there is no last one either, and the final edge call would ask for row -1.
  if (src.height == 0) return;
  edge(src.row(0), dst.row(0));
  // Each pair of neighbouring source rows yields the two output rows between their centres, each
  // leaning to the row passed first. Three source rows give output rows 1 and 2, then 3 and 4, and
  // the edge calls add 0 and 5. A single row skips the loop, and both output rows come from edge.
  for (Index y = 0; y + 1 < src.height; ++y) {
    between(src.row(y), src.row(y + 1), dst.row(2 * y + 1));
    between(src.row(y + 1), src.row(y), dst.row(2 * y + 2));
  }
  edge(src.row(src.height - 1), dst.row(2 * src.height - 1));
}

void upsampleVertically(Source src, Destination dst, Index rowBytes, Index height) {
  doubleRows(
      src.rows(rowBytes, height), dst.rows(rowBytes, 2 * height),
      [=](const uint8_t* in, uint8_t* out) { std::copy_n(in, rowBytes, out); },
      [=](const uint8_t* nearer, const uint8_t* farther, uint8_t* out) {
        // The kernel counts in pairs of bytes, so an odd row leaves one byte over. For 7 bytes it
        // is given 3 pairs, bytes 0 to 5, and blend fills byte 6.
        chroma_up_vert_(nearer, farther, out, rowBytes / 2);
        if (rowBytes % 2 != 0) out[rowBytes - 1] = blend(nearer[rowBytes - 1], farther[rowBytes - 1]);
      });
}

// Both pairs of kernels happen to count the bytes of a source row: as source samples, or as output pairs.
template <class Horizontal, class Both>
void upsampleBothWays(const Horizontal& horizontal, const Both& both, Source src, Destination dst, Index rowBytes,
                      Index height) {
  doubleRows(
      src.rows(rowBytes, height), dst.rows(2 * rowBytes, 2 * height),
      [&](const uint8_t* in, uint8_t* out) { horizontal(in, out, rowBytes); },
      [&](const uint8_t* nearer, const uint8_t* farther, uint8_t* out) { both(nearer, farther, out, rowBytes); });
}

}  // namespace

void orxUpsampleVerticalu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                            uint32_t dstStride) {
  upsampleVertically({src, srcStride}, {dst, dstStride}, srcWidth, srcHeight);
}

void orxUpsampleVerticalInterleavedu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       uint8_t* dst, uint32_t dstStride) {
  // Rows are blended byte by byte with the same column, so pairs need no treatment of their own,
  // just twice the bytes. The width is converted to Index first, so that the doubling is not done
  // in 32 bits.
  upsampleVertically({src, srcStride}, {dst, dstStride}, 2 * Index{srcWidth}, srcHeight);
}

void orxUpsampleHorizontalu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                              uint8_t* dst, uint32_t dstStride) {
  convertRows<Bytes<1>, Bytes<2>>(chroma_up_hori_planar_, {src, srcStride}, {dst, dstStride}, srcWidth, srcHeight);
}

void orxUpsampleHorizontalInterleavedu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                         uint8_t* dst, uint32_t dstStride) {
  // Bytes<1> and Bytes<2> stand for sizes here, not for pixels: the destination row has twice the
  // bytes of the source row. For 4 pairs the kernel is given 8, which is both the bytes it reads
  // and the pairs it writes.
  convertRows<Bytes<1>, Bytes<2>>(chroma_up_hori_, {src, srcStride}, {dst, dstStride}, 2 * srcWidth, srcHeight);
}

void orxUpsample2Du8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                      uint32_t dstStride) {
  upsampleBothWays(chroma_up_hori_planar_, chroma_up_2d_planar_, {src, srcStride}, {dst, dstStride}, srcWidth,
                   srcHeight);
}

void orxUpsample2DInterleavedu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 uint8_t* dst, uint32_t dstStride) {
  // The outermost rows are doubled in width alone, by chroma_up_hori_, and the rest in both
  // directions by chroma_up_2d_.
  upsampleBothWays(chroma_up_hori_, chroma_up_2d_, {src, srcStride}, {dst, dstStride}, 2 * Index{srcWidth}, srcHeight);
}

}  // namespace orx
