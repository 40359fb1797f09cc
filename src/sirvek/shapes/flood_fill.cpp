/*
 * Finds the pixels of a flood fill by testing 16 pixels of a row at once. The three searches are
 * bundled in kNeon and handed to shapes::floodMask or shapes::floodCopy, and each leaves a stretch
 * shorter than a block to its scalar counterpart. A comparison is packed into 64 bits, so counting
 * zero bits finds the nearest lane of interest.
 */
#include "cpu/shapes/flood_fill.h"

#include <bit>

#include "catalogue/shapes.h"
#include "sirvek/common/vector.h"
#include "support/arithmetic.h"

namespace orx {
namespace {

using shapes::FloodRow;

constexpr Index kBlock = 16;

// Four bits for each lane of a comparison.
uint64_t nibbles(uint8x16_t mask) {
  // The narrowing shift keeps half of each byte, so lane i lands in bits 4 * i to 4 * i + 3 and a
  // bit count divided by 4 is a lane number.
  return vget_lane_u64(vreinterpret_u64_u8(vshrn_n_u16(vreinterpretq_u16_u8(mask), 4)), 0);
}

uint8x16_t inReach(const FloodRow& row, Index x) { return vceqq_u8(neon::load(row.src + x), neon::splat(row.value)); }

Index findWaitingByBlocks(const FloodRow& row, Index begin, Index end) {
  for (; begin + kBlock <= end; begin += kBlock) {
    const uint64_t waiting =
        nibbles(inReach(row, begin) & vceqq_u8(neon::load(row.dst + begin), neon::splat(row.blank)));
    // If lane 5 is the first one waiting, bits 0 to 19 are clear and the result is begin + 20 / 4.
    if (waiting) return begin + std::countr_zero(waiting) / 4;
  }
  return shapes::findWaiting(row, begin, end);
}

Index runBeginByBlocks(const FloodRow& row, Index x) {
  for (; x >= kBlock; x -= kBlock) {
    // The block ends just before x, so the leading zeros count the pixels in reach next to x. With
    // x = 40 and pixel 36 the nearest one out of reach, 12 leading zeros give 3 pixels and the run
    // begins at 37.
    if (const uint64_t others = ~nibbles(inReach(row, x - kBlock))) return x - std::countl_zero(others) / 4;
  }
  return shapes::runBegin(row, x);
}

Index runEndByBlocks(const FloodRow& row, Index x, Index width) {
  for (; x + kBlock <= width; x += kBlock) {
    // The end is exclusive: it is the first pixel out of reach, which may be x itself.
    if (const uint64_t others = ~nibbles(inReach(row, x))) return x + std::countr_zero(others) / 4;
  }
  return shapes::runEnd(row, x, width);
}

constexpr shapes::RowSearch kNeon{findWaitingByBlocks, runBeginByBlocks, runEndByBlocks};

}  // namespace

void orxFloodfillCommonu8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstStride, uint32_t seedX, uint32_t seedY, uint8_t fillValue,
                           orxConnectedComponent* component, uint8_t connectivity, void* lineBuffer) {
  // Any connectivity other than 8 is passed on as false.
  shapes::floodMask(kNeon,
                    {{src, srcWidth, srcHeight, srcStride},
                     {dst, srcWidth, srcHeight, dstStride},
                     seedX,
                     seedY,
                     fillValue,
                     connectivity == 8,
                     component},
                    lineBuffer);
}

void orxFloodfillSimpleu8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstStride, uint32_t seedX, uint32_t seedY, uint8_t fillValue,
                           orxConnectedComponent* component, uint8_t connectivity, void* lineBuffer) {
  // The search for waiting pixels reads dst, so old contents must go before the fill starts. Whole
  // strides are cleared, padding included.
  std::memset(dst, 0, sizeProduct(dstStride, srcHeight));
  orxFloodfillCommonu8V(src, srcWidth, srcHeight, srcStride, dst, dstStride, seedX, seedY, fillValue, component,
                        connectivity, lineBuffer);
}

orxStatus orxFloodfillMergedu8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                uint8_t* dst, uint32_t dstStride, uint32_t seedX, uint32_t seedY, uint8_t fillValue,
                                orxConnectedComponent* component, uint8_t connectivity) {
  return shapes::floodCopy(kNeon, {{src, srcWidth, srcHeight, srcStride},
                                   {dst, srcWidth, srcHeight, dstStride},
                                   seedX,
                                   seedY,
                                   fillValue,
                                   connectivity == 8,
                                   component});
}

}  // namespace orx
