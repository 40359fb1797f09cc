/*
 * Replaces each pixel by the median of its 3x3 neighbourhood, 16 pixels at a time. filterInterior
 * handles the pixels whose neighbours all exist, four rows per step and then single rows. For the
 * outer rows and columns, filterEdge builds a small three-line image with the border filled in and
 * runs the same filterRows on it.
 */
#include "cpu/smoothing/median.h"

#include "catalogue/smoothing.h"
#include "sirvek/common/rows.h"
#include "support/border.h"

namespace orx {
namespace {

using namespace neon;

// Supplies the network with lane-wise minimum and maximum, so one pass through it sorts 16
// independent neighbourhoods.
struct VectorOrder {
  using Value = uint8x16_t;
  static Value min(Value a, Value b) { return vminq_u8(a, b); }
  static Value max(Value a, Value b) { return vmaxq_u8(a, b); }
};
using Network = smoothing::MedianNetwork<VectorOrder>;

constexpr Index kBlock = 16;

// Filters kRows rows from `top` on. Each source row's triples are sorted once for up to three of them.
template <int kRows>
[[gnu::flatten]] void filterRows(Image<const uint8_t> src, Image<uint8_t> dst, Index top) {
  // The first and last columns are left out because the loads reach one pixel to either side.
  forEachBlock<kBlock>(1, src.width - 1, [&](Index x) {
    Network::Sorted rows[kRows + 2];
    unroll<kRows + 2>([&](int i) {
      const uint8_t* const p = src.row(top - 1 + i) + x;
      rows[i] = Network::sort(load(p - 1), load(p), load(p + 1));
    });
    // Rows 0 and 1 both contain the source rows 1 and 2; likewise each further pair.
    unroll<kRows>([&](int i) {
      // Output row i needs the sorted rows i to i + 2. For i = 1 that is the pair 1, 2 plus row 3;
      // for i = 2 it is the pair 3, 4 plus row 2.
      const int shared = i | 1, own = i % 2 ? i + 2 : i;
      store(dst.row(top + i) + x, Network::median(rows[shared], rows[shared + 1], rows[own]));
    });
  });
}

void filterInterior(Image<const uint8_t> src, Image<uint8_t> dst) {
  // Below 18 columns the interior is narrower than one block.
  if (src.width < kBlock + 2) return smoothing::medianInterior(src, dst);
  forEachBlockThenTail<4>(
      1, src.height - 1, [&](Index y) { filterRows<4>(src, dst, y); }, [&](Index y) { filterRows<1>(src, dst, y); });
}

// Filters the row or the column with that number. Piece by piece, it and its two neighbouring lines become a small
// image, whose interior is the result.
template <bool kIsRow>
void filterEdge(Image<const uint8_t> src, Image<uint8_t> dst, Index number, orxBorderType border, uint8_t value) {
  // The two extra columns hold the neighbours of the first and last pixel of a piece, leaving an
  // interior of exactly four blocks.
  constexpr Index kPiece = 4 * kBlock, kWidth = kPiece + 2;
  const auto at = [](auto image, Index line, Index i) -> auto& { return kIsRow ? image(i, line) : image(line, i); };
  const Index length = kIsRow ? src.width : src.height, lineCount = kIsRow ? src.height : src.width;

  // A short piece leaves the ends of the lines unset, yet filterRows reads the full width, so they
  // start at zero. The results computed from them are not copied out.
  uint8_t lines[3][kWidth] = {}, result[3][kWidth];
  for (Index begin = 0; begin < length; begin += kPiece) {
    const Index count = std::min(kPiece, length - begin);
    for (Index k = 0; k < 3; ++k) {
      const Index wanted = number - 1 + k, line = std::clamp<Index>(wanted, 0, lineCount - 1);
      // wanted differs from line only outside the image. With a fill border the whole line is then
      // the fill value; otherwise the nearest line is read in its place.
      if (wanted != line && border == ORVIX_BORDER_FILL) {
        std::fill_n(lines[k], kWidth, value);
        continue;
      }
      for (Index i = 0; i < count; ++i) lines[k][i + 1] = at(src, line, begin + i);
      // Between two pieces these neighbours are ordinary pixels of the image; only at the ends of
      // the line do they lie outside it.
      for (const Index i : {begin - 1, begin + count}) {
        lines[k][i - begin + 1] = extendedPixel(src, kIsRow ? i : line, kIsRow ? line : i, border, value);
      }
    }
    filterRows<1>({&lines[0][0], kWidth, 3}, {&result[0][0], kWidth, 3}, 1);
    for (Index i = 0; i < count; ++i) at(dst, number, begin + i) = result[1][i + 1];
  }
}

}  // namespace

void orxFilterMedian3x3u8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstStride) {
  filterInterior({src, width, height, srcStride}, {dst, width, height, dstStride});
}

orxStatus orxFilterMedian3x3u8_v3V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                   uint8_t* dst, uint32_t dstStride, orxBorderType borderType, uint8_t borderValue) {
  const Image in(src, width, height, srcStride);
  const Image out(dst, width, height, dstStride);
  filterInterior(in, out);
  // Other border types leave the frame to the caller and still report success.
  if (borderType != ORVIX_BORDER_FILL && borderType != ORVIX_BORDER_CLAMP) return ORVIX_SUCCESS;

  // The rows include the corners, and the columns write them again from the same neighbourhood.
  for (const Index y : {Index{0}, in.height - 1}) filterEdge<true>(in, out, y, borderType, borderValue);
  for (const Index x : {Index{0}, in.width - 1}) filterEdge<false>(in, out, x, borderType, borderValue);
  return ORVIX_SUCCESS;
}

}  // namespace orx
