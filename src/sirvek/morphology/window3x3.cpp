/*
 * Runs 3x3 maximum and minimum filters with NEON behind the shared filter3x3 template, which takes
 * the operation and Vector3x3 as parameters. Vector3x3 supplies one output row from three source
 * rows, or the whole interior, in bands of four rows where the image is large enough. The vector
 * loops write columns 1 to width - 2 only, since a pixel needs its left and right neighbours.
 * Blocks may overlap at the end of a range, so a range must hold a full block and the source must
 * stay unmodified.
 */
#include "cpu/morphology/window3x3.h"

#include "catalogue/morphology.h"
#include "sirvek/common/rows.h"

namespace orx {
namespace {

using namespace morphology;
using namespace neon;

// The extreme of each of kLanes pixels and its left and right neighbours.
template <class Op, int kLanes>
Lanes<uint8_t, kLanes> across(const uint8_t* p) {
  return extreme<Op>(load<kLanes>(p - 1), load<kLanes>(p), load<kLanes>(p + 1));
}

template <class Op, int kLanes>
[[gnu::flatten]] void filterRow(const RowTriple rows, uint8_t* out, Index width, Lanes<uint8_t, kLanes> outside) {
  forEachBlock<kLanes>(1, width - 1, [&](Index x) {
    const auto at = [x](const uint8_t* row) { return across<Op, kLanes>(row + x); };
    // `outside` joins each result, so a caller with nothing to add passes Op::kIdentity.
    store(out + x, Op::of(extreme<Op>(at(rows.above), at(rows.centre), at(rows.below)), outside));
  });
}

// Filters kRows interior rows from `top` on. Each source row is loaded once for up to three of them.
template <class Op, int kRows>
[[gnu::flatten]] void filterBand(const Image<const uint8_t> src, const Image<uint8_t> dst, Index top) {
  forEachBlock<16>(1, src.width - 1, [&](Index x) {
    uint8x16_t rows[kRows + 2];
    // rows[i] holds source row top - 1 + i, already combined sideways.
    unroll<kRows + 2>([&](int i) { rows[i] = across<Op, 16>(src.row(top - 1 + i) + x); });
    unroll<kRows / 2>([&](int pair) {
      const int i = 2 * pair;
      // Output rows top + i and top + i + 1 both need these two source rows, so a pair takes three
      // operations instead of four. This pairing requires an even kRows.
      const uint8x16_t shared = Op::of(rows[i + 1], rows[i + 2]);
      store(dst.row(top + i) + x, Op::of(rows[i], shared));
      store(dst.row(top + i + 1) + x, Op::of(shared, rows[i + 3]));
    });
  });
}

template <class Op>
struct Vector3x3 {
  static void row(RowTriple rows, uint8_t* out, Index width, uint8_t outside) {
    // The 2 accounts for the outer columns: at width 18 exactly one block of 16 fits, at width 10
    // one of 8.
    if (width >= 16 + 2) return filterRow<Op, 16>(rows, out, width, vdupq_n_u8(outside));
    if (width >= 8 + 2) return filterRow<Op, 8>(rows, out, width, vdup_n_u8(outside));
    Scalar3x3<Op>::row(rows, out, width, outside);
  }

  static void interior(Image<const uint8_t> src, Image<uint8_t> dst) {
    constexpr int kBand = 4;
    if (src.width >= 16 + 2 && src.height >= kBand + 2) {
      // For height 9 the bands start at rows 1 and 4, so row 4 is filtered twice with the same
      // result.
      forEachBlock<kBand>(1, src.height - 1, [&](Index y) { filterBand<Op, kBand>(src, dst, y); });
    } else {
      for (Index y = 1; y < src.height - 1; ++y) row({src, y}, dst.row(y), src.width, Op::kIdentity);
    }
  }
};

}  // namespace

void orxFilterDilate3x3u8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstStride) {
  filter3x3<Maximum, Vector3x3>({src, width, height, srcStride}, {dst, width, height, dstStride});
}

orxStatus orxFilterDilate3x3u8_v3V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                   uint8_t* dst, uint32_t dstStride, orxBorderType borderType, uint8_t borderValue) {
  filter3x3<Maximum, Vector3x3>({src, width, height, srcStride}, {dst, width, height, dstStride}, borderType,
                                borderValue);
  return ORVIX_SUCCESS;
}

void orxFilterErode3x3u8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                          uint32_t dstStride) {
  filter3x3<Minimum, Vector3x3>({src, width, height, srcStride}, {dst, width, height, dstStride});
}

orxStatus orxFilterErode3x3u8_v3V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                                  uint32_t dstStride, orxBorderType borderType, uint8_t borderValue) {
  filter3x3<Minimum, Vector3x3>({src, width, height, srcStride}, {dst, width, height, dstStride}, borderType,
                                borderValue);
  return ORVIX_SUCCESS;
}

}  // namespace orx
