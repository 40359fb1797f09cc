#include "cpu/scaling/three_to_two.h"

#include "catalogue/scaling.h"
#include "sirvek/common/rows.h"

namespace orx {
namespace scaling {
namespace {

constexpr Index kBlocksPerGroup = 8;

// The weights are 3 and 1 in each direction; the sums stay below 4096.
void shrinkGroup(const Band& band, Index block) {
  uint16x8_t left[3], right[3];
  neon::unroll<3>([&](int y) {
    const uint8x8x3_t columns = vld3_u8(band.in[y] + 3 * block);
    const uint16x8_t middle = vmovl_u8(columns.val[1]);
    left[y] = vmlal_u8(middle, columns.val[0], vdup_n_u8(3));
    right[y] = vmlal_u8(middle, columns.val[2], vdup_n_u8(3));
  });
  neon::unroll<2>([&](int y) {
    // Each pair of results is put together in a 16-bit lane, the right one in the high byte.
    const uint16x8_t first = vmlaq_n_u16(left[1], left[2 * y], 3), second = vmlaq_n_u16(right[1], right[2 * y], 3);
    const uint16x8_t pairs = vsliq_n_u16(first >> 4, second >> 4, 8);
    vst1q_u8(band.out[y] + 2 * block, vreinterpretq_u8_u16(pairs));
  });
}

[[gnu::flatten]] void shrinkBand(const Band band, Index blocks) {
  if (blocks >= kBlocksPerGroup) {
    return neon::forEachBlock<kBlocksPerGroup>(0, blocks, [&](Index block) { shrinkGroup(band, block); });
  }
  for (Index block = 0; block < blocks; ++block) shrinkBlock(band, block);
}

}  // namespace

void shrinkThreeRowsV(const uint8_t* row0, const uint8_t* row1, const uint8_t* row2, uint8_t* dst0, uint8_t* dst1,
                      uint32_t groups) {
  shrinkBand({{row0, row1, row2}, {dst0, dst1}}, groups * kBlocksPerGroup);
}

}  // namespace scaling

using namespace scaling;

int32_t orxScaleDown3To2u8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                            uint32_t dstStride) {
  return shrinkThreeToTwo(viewOf(src, srcWidth, srcHeight, srcStride), dst, dstStride, shrinkBand);
}

}  // namespace orx
