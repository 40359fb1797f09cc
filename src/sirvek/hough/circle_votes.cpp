#include "catalogue/hough.h"
#include "cpu/hough/circles.h"
#include "sirvek/common/rows.h"

namespace orx {
namespace {

using namespace hough;

// The pixel coordinates of four steps in a row. Those below 0 become huge, and so lie outside like any other.
uint32x4_t pixelsOf(uint32x4_t positions) {
  return vreinterpretq_u32_s32(vshrq_n_s32(vreinterpretq_s32_u32(positions), kWalkFractionBits));
}

// voteAlong, four radii at a time. A group that leaves the accumulator ends the walk and casts no vote at all.
void voteInGroups(Ray ray, int64_t first, int64_t last, Image<uint32_t> acc) {
  if (!acc.contains(ray.xAt(first) >> kWalkFractionBits, ray.yAt(first) >> kWalkFractionBits)) return;
  const uint32x4_t lanes = {0, 1, 2, 3};
  uint32x4_t xs = vmlaq_n_u32(vdupq_n_u32(ray.xAt(first)), lanes, ray.stepX);
  uint32x4_t ys = vmlaq_n_u32(vdupq_n_u32(ray.yAt(first)), lanes, ray.stepY);
  for (; first + 4 <= last; first += 4) {
    const uint32x4_t x = pixelsOf(xs), y = pixelsOf(ys);
    if (!vminvq_u32(vandq_u32(vcltq_u32(x, vdupq_n_u32(acc.width)), vcltq_u32(y, vdupq_n_u32(acc.height))))) return;
    const uint32x4_t cells = vmlaq_n_u32(x, y, acc.stride / sizeof(uint32_t));
    neon::unroll<4>([&](auto lane) { ++acc.data[vgetq_lane_u32(cells, lane.value)]; });
    xs = vaddq_u32(xs, vdupq_n_u32(4 * ray.stepX));
    ys = vaddq_u32(ys, vdupq_n_u32(4 * ray.stepY));
  }
  voteAlong(ray, first, last, acc);
}

}  // namespace

void calc_accumDataV(int32_t stepX, int32_t stepY, int32_t startX, int32_t startY, int32_t minR, int32_t maxR,
                     uint32_t accStride, uint32_t* acc, uint32_t height, uint32_t width) {
  const Image votes(acc, width, height, 4 * Index{accStride});
  const Ray ray{startX, startY, stepX, stepY};
  voteInGroups(ray, minR, maxR, votes);
  voteInGroups(ray.reversed(), minR, maxR, votes);
}

}  // namespace orx
