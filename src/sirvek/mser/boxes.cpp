#include "cpu/mser/boxes.h"

#include "catalogue/mser.h"
#include "sirvek/common/rows.h"

namespace orx {
namespace {

// The even lanes gather x and the odd ones y. A point may be seen twice, so the last block needs no tail.
mser::Box boxOfVectors(const uint16_t* xy, size_t count) {
  constexpr size_t kBlockPoints = 8;
  if (count < kBlockPoints) return mser::boxOfPoints(xy, count);
  uint16x8_t low = vdupq_n_u16(UINT16_MAX), high = vdupq_n_u16(0);
  neon::forEachBlock<kBlockPoints>(0, count, [&](Index i) {
    const uint16x8_t first = vld1q_u16(xy + 2 * i), second = vld1q_u16(xy + 2 * i + 8);
    low = vminq_u16(low, vminq_u16(first, second));
    high = vmaxq_u16(high, vmaxq_u16(first, second));
  });
  return {.minX = vminvq_u16(vuzp1q_u16(low, low)),
          .maxX = vmaxvq_u16(vuzp1q_u16(high, high)),
          .maxY = vmaxvq_u16(vuzp2q_u16(high, high)),
          .minY = vminvq_u16(vuzp2q_u16(low, low))};
}

}  // namespace

void MSER_boundBoxV(const uint16_t* xy, uint32_t count, const uint32_t* sizes, uint16_t* boxes) {
  mser::boxesOfList<boxOfVectors>(xy, count, sizes, boxes);
}

void MSER_boundBox_v3V(uint32_t count, const uint32_t* sizes, const uint32_t* starts, const uint16_t* path,
                       uint16_t* boxes) {
  mser::boxesOfPaths<boxOfVectors>(count, sizes, starts, path, boxes);
}

}  // namespace orx
