#include "sirvek/features/fast.h"

#include "catalogue/features.h"
#include "cpu/features/bit_mask.h"
#include "cpu/features/corner_list.h"
#include "cpu/features/fast.h"
#include "sirvek/common/lane_mask.h"
#include "sirvek/common/rows.h"
#include "support/log.h"
#include "support/scratch.h"

namespace orx {
namespace {

using namespace features;
using namespace neon;

constexpr Index kBlock = 16;

// A verdict is one byte per centre.
constexpr uint8_t kRejected = 0xff;

// The values that are similar to each of 16 centres. Saturation changes no comparison with a byte.
struct Band {
  uint8x16_t low, high;
  Band(uint8x16_t centres, uint8x16_t barrier) : low(vqsubq_u8(centres, barrier)), high(vqaddq_u8(centres, barrier)) {}
};

bool anySet(uint8x16_t lanes) { return vmaxvq_u32(vreinterpretq_u32_u8(lanes)) != 0; }

// For each lane, the largest value that kArc adjacent ring pixels all reach.
template <int kArc>
uint8x16_t bestArc(const uint8x16_t (&ring)[kRingSize]) {
  // Runs of 2, 4 and 8 from each odd position. The arcs from 2i and from 2i + 1 share all but one pixel.
  uint8x16_t two[8], four[8], best;
  unroll<8>([&](int i) { two[i] = min(ring[2 * i + 1], ring[(2 * i + 2) % kRingSize]); });
  unroll<8>([&](int i) { four[i] = min(two[i], two[(i + 1) % 8]); });
  unroll<8>([&](int i) {
    uint8x16_t shared = min(four[i], four[(i + 2) % 8]);
    if constexpr (kArc == 10) shared = min(shared, ring[(2 * i + 9) % kRingSize]);
    const uint8x16_t arc = min(shared, max(ring[2 * i], ring[(2 * i + kArc) % kRingSize]));
    best = i == 0 ? arc : max(best, arc);
  });
  return best;
}

// The segment test of 16 centres. An arc holds a pixel of every opposite pair, so the pairs are tried first: two of
// them, then all eight. Returns false, without writing verdicts, when they reject every centre.
template <int kArc>
bool judgeBlock(const uint8_t* centres, Index stride, uint8x16_t barrier, uint8_t* verdicts) {
  const Band band(load(centres), barrier);
  uint8x16_t ring[kRingSize], bright, dark;
  const auto addPair = [&](int k) {
    ring[k] = load(centres + ringOffset(k, stride));
    ring[k + 8] = load(centres + ringOffset(k + 8, stride));
    const uint8x16_t larger = max(ring[k], ring[k + 8]), smaller = min(ring[k], ring[k + 8]);
    bright = k == 0 ? larger : min(bright, larger);
    dark = k == 0 ? smaller : max(dark, smaller);
  };
  const auto anyCandidate = [&] { return anySet(vcgtq_u8(bright, band.high) | vcltq_u8(dark, band.low)); };

  unroll<2>([&](int i) { addPair(4 * i); });
  if (!anyCandidate()) return false;
  unroll<6>([&](int i) { addPair(1 + i + i / 3); });
  if (!anyCandidate()) return false;

  // A bright arc also holds one whole pair, so a lane with a dark pixel in every pair has none. Such lanes are
  // inverted, and then one search for bright arcs serves all.
  const uint8x16_t invert = vcltq_u8(dark, band.low);
  unroll<kRingSize>([&](int k) { ring[k] ^= invert; });
  store(verdicts, vcleq_u8(bestArc<kArc>(ring), vbslq_u8(invert, ~band.low, band.high)));
  return true;
}

// Writes the verdicts of columns begin .. end - 1 of a row; the others stay rejected. Returns false if all are.
template <int kArc>
[[gnu::flatten, gnu::noinline]] bool judgeRow(const uint8_t* row, Index stride, Index begin, Index end, uint8_t barrier,
                                              uint8_t* verdicts) {
  bool any = false;
  if (end - begin < kBlock) {
    const auto offsets = ringOffsets(stride);
    for (Index x = begin; x < end; ++x) verdicts[x] = isCorner<kArc>(row + x, offsets.data(), barrier) ? 0 : kRejected;
    return true;
  }
  const uint8x16_t barriers = splat(barrier);
  forEachBlock<kBlock>(begin, end, [&](Index x) { any |= judgeBlock<kArc>(row + x, stride, barriers, verdicts + x); });
  return any;
}

// Lists the corners of row y and resets their verdicts. Returns whether the list has room for more.
bool collectRow(uint8_t* verdicts, Index begin, Index end, Index y, const BitMask& mask, CornerList<>& corners) {
  for (Index x = begin; x < end; x += kBlock) {
    for (int lane : neon::trueLanes(vmvnq_u8(load(verdicts + x)))) {
      const Index column = x + lane;
      verdicts[column] = kRejected;
      if (!mask.excludes(column, y) && !corners.add(column, y)) return false;
    }
  }
  return true;
}

template <int kArc>
void detect(const char* name, Image<const uint8_t> src, int32_t barrier, Index border,
            const std::optional<BitMask> mask, CornerList<> corners) {
  if (!mask || corners.full()) return;
  const Scratch<uint8_t> verdicts(src.width + kBlock);
  if (!verdicts) return ORX_LOG_ERROR("Error - can not allocate scratch buffer for %s", name);
  std::ranges::fill(verdicts.span(), kRejected);

  border = std::max<Index>(border, kRingRadius);
  const Index end = src.width - border;
  for (Index y = border; y < src.height - border; ++y) {
    if (!judgeRow<kArc>(src.row(y), src.stride, border, end, clampBarrier(barrier), verdicts.data())) continue;
    if (!collectRow(verdicts.data(), border, end, y, *mask, corners)) return;
  }
}

// Lane k becomes the extreme, by `pick`, of the arc that starts at position k.
template <int kArc>
uint8x16_t overArcs(uint8x16_t ring, auto pick) {
  const uint8x16_t two = pick(ring, slide<1>(ring, ring));
  const uint8x16_t four = pick(two, slide<2>(two, two));
  const uint8x16_t eight = pick(four, slide<4>(four, four));
  return pick(eight, slide<kArc - 8>(eight, eight));
}

template <int kArc>
int32_t score(const uint8_t* centre, const int32_t* offsets) {
  uint8x16_t ring = {};
  unroll<kRingSize>([&](int k) { ring[k] = centre[offsets[k]]; });
  const int brightest = vmaxvq_u8(overArcs<kArc>(ring, [](auto a, auto b) { return vminq_u8(a, b); }));
  const int darkest = vminvq_u8(overArcs<kArc>(ring, [](auto a, auto b) { return vmaxq_u8(a, b); }));
  return std::max(brightest - *centre, *centre - darkest) - 1;
}

}  // namespace

void orxIsPixelACorner(const uint8_t* centres, uint32_t stride, int32_t threshold, uint8_t* verdicts, uint32_t blocks) {
  const uint8x16_t barrier = splat(clampBarrier(threshold));
  for (Index x = 0; x < blocks * kBlock; x += kBlock) {
    const Band band(load(centres + x), barrier);
    uint8x16_t rejected = {};
    unroll<kRingSize / 2>([&](int k) {
      const uint8x16_t a = load(centres + x + ringOffset(k, stride)), b = load(centres + x + ringOffset(k + 8, stride));
      rejected |= vcleq_u8(max(a, b), band.high) & vcgeq_u8(min(a, b), band.low);
    });
    store(verdicts + x, rejected);
  }
}

int32_t fast9_corner_scoreV(const uint8_t* centre, const int32_t* offsets, int32_t) {
  return score<9>(centre, offsets);
}

int32_t fast10_corner_scoreV(const uint8_t* centre, const int32_t* offsets, int32_t) {
  return score<10>(centre, offsets);
}

void orxCornerFast9u8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride, int32_t barrier,
                       uint32_t border, uint32_t* xy, uint32_t nCornersMax, uint32_t* nCorners) {
  detect<9>("orxCornerFast9u8_v2", {src, width, height, stride}, barrier, border, BitMask(),
            {xy, nCornersMax, nCorners});
}

void orxCornerFast10u8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride, int32_t barrier,
                        uint32_t border, uint32_t* xy, uint32_t nCornersMax, uint32_t* nCorners) {
  detect<10>("orxCornerFast10u8", {src, width, height, stride}, barrier, border, BitMask(),
             {xy, nCornersMax, nCorners});
}

void orxCornerFast9InMasku8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride, int32_t barrier,
                             uint32_t border, uint32_t* xy, uint32_t nCornersMax, uint32_t* nCorners,
                             const uint8_t* mask, uint32_t maskWidth, uint32_t maskHeight) {
  const Image image(src, width, height, stride);
  detect<9>("orxCornerFast9InMasku8_v2", image, barrier, border, BitMask::over(image, mask, maskWidth, maskHeight),
            {xy, nCornersMax, nCorners});
}

void orxCornerFast10InMasku8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride, int32_t barrier,
                              uint32_t border, uint32_t* xy, uint32_t nCornersMax, uint32_t* nCorners,
                              const uint8_t* mask, uint32_t maskWidth, uint32_t maskHeight) {
  const Image image(src, width, height, stride);
  detect<10>("orxCornerFast10InMasku8", image, barrier, border, BitMask::over(image, mask, maskWidth, maskHeight),
             {xy, nCornersMax, nCorners});
}

}  // namespace orx
