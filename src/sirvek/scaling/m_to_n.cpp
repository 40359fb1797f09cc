/*
 * Shrinks a byte image by averaging boxes of whole pixels whose widths vary along the row. For
 * each band of source rows, the columns are summed once and the sums are then averaged box by box.
 * A Boxes cursor passes through up to three stages, each going on where the one before stopped:
 * eight narrow boxes at a time, then single boxes, then a scalar finish near the end of the row,
 * where a full load would run past the last sum.
 */
#include "cpu/scaling/m_to_n.h"

#include "catalogue/scaling.h"
#include "sirvek/common/rows.h"
#include "support/arithmetic.h"

namespace orx {
namespace {

using namespace neon;
using namespace scaling;

void sumColumnsNeon(Source band, uint16_t* sums) {
  if (band.width < 16) return sumColumns(band, sums);
  forEachBlock<16>(0, band.width, [=](Index x) {
    const uint8x16_t first = load(band.data + x);
    uint16x8_t low = vmovl_u8(vget_low_u8(first)), high = vmovl_high_u8(first);
    // The first row has already set the sums, so a band needs at least one row. A 16-bit lane
    // holds up to 257 rows of 255.
    for (Index y = 1; y < band.height; ++y) {
      const uint8x16_t pixels = load(band.row(y) + x);
      low = vaddw_u8(low, vget_low_u8(pixels));
      high = vaddw_high_u8(high, pixels);
    }
    store(sums + x, low);
    store(sums + x + 8, high);
  });
}

// What is left of a destination row.
struct Boxes {
  const uint16_t *sums, *sumsEnd;
  const uint8_t* widths;
  uint8_t *out, *outEnd;
  Index height;
};

// Eight boxes at a time. Each is `narrow` or `narrow + 1` wide, at most 4, so their column sums fit one look-up table.
void averageNarrowBoxes(Boxes& boxes, int narrow) {
  // 24-bit reciprocals are exact for areas up to 255.
  const auto reciprocal = [&](Index width) {
    return vdupq_n_u32((uint64_t{mn_div_table[width * boxes.height]} + 255) >> 8);
  };
  const uint32x4_t ofNarrow = reciprocal(narrow), ofWide = reciprocal(narrow + 1);

  // Eight boxes of at most 4 columns use up to 32 sums, which is also what the table load reads.
  for (; boxes.outEnd - boxes.out >= 8 && boxes.sumsEnd - boxes.sums >= 32; boxes.out += 8, boxes.widths += 8) {
    const uint64_t widths = loadUnaligned<uint64_t>(boxes.widths);
    // For widths 2, 3, 2 the ends are 2, 5, 7. Shifted up by a byte, they become the starts 0, 2,
    // 5, and a start of 5 gives the index 0x0b0a, which is bytes 10 and 11.
    const uint64_t ends = widths * 0x0101010101010101;  // Byte k is the sum of widths 0 .. k.
    const uint8x16x4_t table = vld1q_u8_x4(reinterpret_cast<const uint8_t*>(boxes.sums));
    const auto lookUp = [&](uint16x8_t bytePairs) {
      return vreinterpretq_u16_u8(vqtbl4q_u8(table, vreinterpretq_u8_u16(bytePairs)));
    };

    // Column c is at bytes 2c and 2c + 1.
    uint16x8_t column = vmlaq_n_u16(vdupq_n_u16(0x0100), vmovl_u8(vcreate_u8(ends << 8)), 0x0202);
    uint16x8_t sum = vdupq_n_u16(0);
    for (int i = 0; i < narrow; ++i, column += 0x0202) sum += lookUp(column);
    const uint16x8_t isWide = vcgtq_u16(vmovl_u8(vcreate_u8(widths)), vdupq_n_u16(narrow));
    // Wide boxes have one more column; the mask drops it for the narrow ones.
    sum += lookUp(column) & isWide;

    const auto divide = [&](uint32x4_t sums, uint16x8_t mask) {
      return sums * vbslq_u32(vreinterpretq_u32_u16(mask), ofWide, ofNarrow);
    };
    const uint32x4_t low = divide(vmovl_u16(vget_low_u16(sum)), vzip1q_u16(isWide, isWide));
    const uint32x4_t high = divide(vmovl_high_u16(sum), vzip2q_u16(isWide, isWide));
    store(boxes.out, vshrn_n_u16(narrowHigh(low, high), 8));
    boxes.sums += ends >> 56;
  }
}

// One box at a time, from kVectors vectors of column sums, of which those beyond the box are masked out.
template <int kVectors>
void averageWideBoxes(Boxes& boxes) {
  constexpr uint16_t kLanes[] = {0, 1, 2, 3, 4, 5, 6, 7};
  for (; boxes.out != boxes.outEnd && boxes.sumsEnd - boxes.sums >= 8 * kVectors; ++boxes.out, ++boxes.widths) {
    const uint16_t width = *boxes.widths;
    uint16x8_t sums = vdupq_n_u16(0);
    unroll<kVectors>([&](int i) {
      // A box 10 wide keeps all of vector 0 and the first two lanes of vector 1. Columns from 8 *
      // kVectors on are not loaded, so no box may be wider than that.
      sums += load(boxes.sums + 8 * i) & vcltq_u16(load(kLanes) + vdupq_n_u16(8 * i), vdupq_n_u16(width));
    });
    *boxes.out = divideBoxSum(vaddlvq_u16(sums), width * boxes.height);
    boxes.sums += width;
  }
}

}  // namespace

[[gnu::flatten]] void ScaleDownMNu8CoreV(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                         uint16_t* columnSums, uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight,
                                         uint32_t dstStride, const uint8_t* boxWidths, uint8_t /*leftOver*/) {
  // Must come before the division by dstWidth.
  if (dstWidth == 0) return;
  const uint32_t narrow = srcWidth / dstWidth;
  forEachBand({src, srcWidth, srcHeight, srcStride}, {dst, dstWidth, dstHeight, dstStride},
              [=](Source band, uint8_t* out) {
                sumColumnsNeon(band, columnSums);
                Boxes boxes{columnSums, columnSums + srcWidth, boxWidths, out, out + dstWidth, band.height};
                // With 100 columns, 40 boxes and widths of 2 and 3 in turn, this stage makes 32
                // boxes and leaves 20 sums. The next makes 6 more, until fewer than 8 sums are
                // left, and averageBoxes makes the last 2.
                if (narrow < 4) averageNarrowBoxes(boxes, narrow);
                if (narrow < 8) {
                  averageWideBoxes<1>(boxes);
                } else {
                  averageWideBoxes<3>(boxes);
                }
                averageBoxes(boxes.sums, boxes.widths, band.height, boxes.out, boxes.outEnd - boxes.out);
              });
}

}  // namespace orx
