/*
 * Shrinks images of bytes or byte pairs by averaging boxes of whole pixels. For single bytes, a
 * band of source rows is summed by column, and those sums are joined across each box and divided
 * once. Pairs go the other way round: each row is averaged horizontally first, and a state record
 * gathers the reduced rows until their band is complete. That record must be initialised first and
 * then fed from the top row down, since it counts both the band and the rows written.
 */
#include "cpu/scaling/m_to_n.h"

#include <numeric>

#include "catalogue/scaling.h"
#include "cpu/scaling/lent_memory.h"

namespace orx {
namespace scaling {
namespace {

// Entry n is 1024 / n, rounded to nearest.
constexpr auto mn_recip_table = [] {
  std::array<uint16_t, kLargestBox + 1> table{1024};
  for (uint32_t n = 1; n < table.size(); ++n) table[n] = (1024 + n / 2) / n;
  return table;
}();

// A reciprocal that was rounded up can overshoot, hence the clamp: six pixels of 255 give (1530 *
// 171 + 1023) >> 10 = 256.
uint8_t meanRoundedUp(uint32_t sum, uint32_t reciprocal) { return saturate<uint8_t>((sum * reciprocal + 1023) >> 10); }

}  // namespace

constinit const std::array<uint32_t, kLargestBox* kLargestBox + 1> mn_div_table = [] {
  std::remove_const_t<decltype(mn_div_table)> table{UINT32_MAX, UINT32_MAX};
  // Rounding up keeps exact quotients exact: for n = 3 the entry is 1431655766, which takes 765 to
  // 255, where 1431655765 would give 254. The loop starts at 2 because 2^32 itself does not fit an
  // entry.
  for (uint64_t n = 2; n < table.size(); ++n) table[n] = divideRoundingUp(uint64_t{1} << 32, n);
  return table;
}();

void sumColumns(Source band, uint16_t* sums) {
  // Copying the first row replaces what the previous band left in the sums, so nothing has to
  // clear them.
  std::copy_n(band.row(0), band.width, sums);
  for (Index y = 1; y < band.height; ++y) {
    for (Index x = 0; x < band.width; ++x) sums[x] += band(x, y);
  }
}

void averageBoxes(const uint16_t* sums, const uint8_t* widths, Index height, uint8_t* out, Index count) {
  for (Index x = 0; x < count; ++x) {
    const Index width = widths[x];
    out[x] = divideBoxSum(std::accumulate(sums, sums + width, 0u), width * height);
    sums += width;
  }
}

void scalingInitMN(ScalingStateMN* state, uint32_t srcHeight, uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight,
                   uint32_t dstStride) {
  const Target out = viewOf(dst, 2 * Index{dstWidth}, dstHeight, dstStride);
  *state = {out, {srcHeight, dstHeight}, borrowZeroed<uint16_t>(out.width), 0, 0};
}

void iorx_scale_mn_hscale_2bytes(const uint8_t* src, uint32_t srcWidth, uint8_t* reduced, uint32_t dstWidth) {
  BoxPartition columns{srcWidth, dstWidth};
  for (uint32_t x = 0; x < dstWidth; ++x) {
    uint32_t first = 0, second = 0, width = 0;
    // Each pass asks endsBox once, which keeps the counter in step with src. From 5 pixels to 2 it
    // reaches 2, 4, 6 and ends a box of three, then 3, 5 and ends one of two.
    do {
      first += *src++;
      second += *src++;
      ++width;
    } while (!columns.endsBox());
    *reduced++ = meanRoundedUp(first, mn_recip_table[width]);
    *reduced++ = meanRoundedUp(second, mn_recip_table[width]);
  }
}

void iorx_scale_mn_vscale_2bytes(ScalingStateMN* state, const uint8_t* reduced) {
  uint16_t* const sums = state->sums;
  const Index count = state->dst.width;
  for (Index x = 0; x < count; ++x) sums[x] += reduced[x];
  ++state->bandHeight;
  if (!state->rows.endsBox()) return;

  // The height starts again from 0 for the next band, and the sums are cleared below, because even
  // the first row of a band is added to them.
  const uint32_t reciprocal = mn_recip_table[std::exchange(state->bandHeight, 0)];
  uint8_t* const out = state->dst.row(state->rowsWritten++);
  for (Index x = 0; x < count; ++x) out[x] = meanRoundedUp(sums[x], reciprocal);
  std::fill_n(sums, count, 0);
}

}  // namespace scaling

using namespace scaling;

void ScaleDownMNu8CoreC(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                        uint16_t* columnSums, uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                        const uint8_t* boxWidths, uint8_t /*leftOver*/) {
  forEachBand({src, srcWidth, srcHeight, srcStride}, {dst, dstWidth, dstHeight, dstStride},
              [&](Source band, uint8_t* out) {
                sumColumns(band, columnSums);
                averageBoxes(columnSums, boxWidths, band.height, out, dstWidth);
              });
}

void orxScaleDownMNu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                       uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride) {
  // One block holds srcWidth 16-bit sums and then dstWidth byte-sized widths, two to an element: 5
  // widths take 3 elements.
  const Scratch<uint16_t> memory(srcWidth + divideRoundingUp<uint64_t>(dstWidth, 2), 32);
  if (!memory) return;
  uint16_t* const columnSums = memory.data();
  uint8_t* const boxWidths = reinterpret_cast<uint8_t*>(columnSums + srcWidth);

  BoxPartition columns{srcWidth, dstWidth};
  std::generate_n(boxWidths, dstWidth, [&] { return columns.nextBox(); });
  ScaleDownMNu8Core_(src, srcWidth, srcHeight, srcStride ? srcStride : srcWidth, columnSums, dst, dstWidth, dstHeight,
                     dstStride ? dstStride : dstWidth, boxWidths, 0);
}

void orxScaleDownMNInterleaveu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride) {
  ScalingStateMN state;
  scalingInitMN(&state, srcHeight, dst, dstWidth, dstHeight, dstStride);
  // Owned before the check, so that the sums go back to the lender even when `reduced` got no
  // memory.
  const LentMemory sums(state.sums);
  const Scratch<uint8_t> reduced(state.dst.width);
  if (!sums || !reduced) return;

  const Source in = viewOf(src, 2 * Index{srcWidth}, srcHeight, srcStride);
  for (Index y = 0; y < in.height && state.rowsWritten < dstHeight; ++y) {
    iorx_scale_mn_hscale_2bytes(in.row(y), srcWidth, reduced.data(), dstWidth);
    iorx_scale_mn_vscale_2bytes(&state, reduced.data());
  }
}

}  // namespace orx
