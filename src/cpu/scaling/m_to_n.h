// Shrinking M pixels to N by boxes that partition the source.
#pragma once

#include <array>

#include "cpu/scaling/images.h"
#include "support/export.h"

namespace orx::scaling {

// The longest side of a box. The sum of a box's column fits 16 bits.
inline constexpr uint32_t kLargestBox = 20;

// Deals out the source pixels of one direction: box k begins at ceil(k * srcSize / dstSize).
struct BoxPartition {
  Index srcSize;
  Index dstSize;
  Index error = 0;

  // Takes one more pixel, and says whether it is the last of its box.
  bool endsBox() {
    error += dstSize;
    if (error < srcSize) return false;
    error -= srcSize;
    return true;
  }

  Index nextBox() {
    Index size = 1;
    while (!endsBox()) ++size;
    return size;
  }
};

// ---- One byte per pixel ----

// Entry n is 2^32 / n, rounded up; entries 0 and 1 are 2^32 - 1.
ORX_EXPORT const std::array<uint32_t, kLargestBox * kLargestBox + 1> mn_div_table;

// sum / area, for a sum of `area` bytes.
inline uint8_t divideBoxSum(uint32_t sum, Index area) {
  return area == 1 ? sum : (uint64_t{sum} * mn_div_table[area]) >> 32;
}

// Makes `count` pixels from the column sums of a band of `height` rows.
void averageBoxes(const uint16_t* sums, const uint8_t* widths, Index height, uint8_t* out, Index count);

// Sums the columns of a band.
void sumColumns(Source band, uint16_t* sums);

// Calls makeRow(band of source rows, out) for each destination row.
template <class MakeRow>
void forEachBand(Source src, Target dst, MakeRow makeRow) {
  BoxPartition rows{src.height, dst.height};
  for (Index y = 0, top = 0; y < dst.height; ++y) {
    const Source band = src.crop(0, top, src.width, rows.nextBox());
    makeRow(band, dst.row(y));
    top += band.height;
  }
}

// ---- Byte pairs ----

struct ScalingStateMN {
  Target dst;  // Its width counts bytes.
  BoxPartition rows;
  uint16_t* sums;  // Of the reduced rows of the current band. Scratch memory, which the caller gives back.
  Index bandHeight;
  Index rowsWritten;
};

// Fills the record. Its `sums` are null when there is no scratch memory.
ORX_EXPORT void scalingInitMN(ScalingStateMN* state, uint32_t srcHeight, uint8_t* dst, uint32_t dstWidth,
                              uint32_t dstHeight, uint32_t dstStride);

// Reduces one row of pairs.
ORX_EXPORT void iorx_scale_mn_hscale_2bytes(const uint8_t* src, uint32_t srcWidth, uint8_t* reduced, uint32_t dstWidth);

// Adds the next reduced row to its band, and writes a destination row when that completes the band.
ORX_EXPORT void iorx_scale_mn_vscale_2bytes(ScalingStateMN* state, const uint8_t* reduced);

}  // namespace orx::scaling
