/*
 * Supplies the NEON kernels of the fixed-point FFT and plugs them into the shared forward and
 * inverse drivers. The exported functions hand VectorFft to those drivers, which take from it the
 * transform, the unfold and fold steps and the ways to walk over values and columns. Along a row,
 * sequences of at least kMinRowPoints points are worked on four points at a time, and shorter ones
 * one point at a time. Columns are transformed 4 or 8 side by side, whatever their length.
 */
#include "catalogue/transforms.h"
#include "cpu/transforms/fft_image.h"
#include "sirvek/common/rows.h"
#include "sirvek/transforms/fft_kernels.h"
#include "sirvek/transforms/fft_lanes.h"

namespace orx::transforms {
namespace {

using Row = Butterflies<RowLanes>;

// The shortest sequence whose quarters fill a vector.
constexpr Index kMinRowPoints = 4 * RowLanes::kAlong;

// Stores a and b of each lane as two neighbouring points, at that lane's place.
void scatterPairs(RowLanes::Value a, RowLanes::Value b, const std::array<int32_t*, 4>& places, Index offset) {
  // Zipping first joins the two words of each point, and the 64-bit zips below then pair point a
  // with point b of the same lane. So places[0] receives a0, b0 and places[1] receives a1, b1.
  const int32x4x2_t first = vzipq_s32(a.low, a.high), second = vzipq_s32(b.low, b.high);
  neon::unroll<2>([&](int half) {
    const int64x2_t x = vreinterpretq_s64_s32(first.val[half]), y = vreinterpretq_s64_s32(second.val[half]);
    vst1q_s32(places[2 * half] + offset, vreinterpretq_s32_s64(vzip1q_s64(x, y)));
    vst1q_s32(places[2 * half + 1] + offset, vreinterpretq_s32_s64(vzip2q_s64(x, y)));
  });
}

// The first pass along one sequence. Four butterflies with neighbouring inputs share the vectors. By the bit
// reversal their groups lie 0, 2, 1 and 3 quarters of the way further on.
void firstRowPass(const int32_t* src, Index n, int32_t* dst) {
  // Each round handles four groups of four points, hence n / 16 rounds. For n = 64, i = 1 reverses
  // in two bits to group 2, and the lanes write groups 2, 10, 6 and 14. `dst` must not overlap
  // `src`: group 2 is points 8 to 11, which the round for i = 2 has yet to read.
  const Index quarter = n / kMinRowPoints;
  for (Index i = 0; i < quarter; ++i) {
    const Index group = reverseBits(i, log2Of(quarter));
    const std::array groups = {group, group + 2 * quarter, group + quarter, group + 3 * quarter};
    uint32x4x3_t twiddles = {};
    std::array<int32_t*, 4> places;
    neon::unroll<4>([&](auto lane) {
      // Each group has three twiddles of its own, and vld3q_lane puts them into one lane of three
      // vectors. The lane must be a compile-time constant, hence `lane.value`.
      twiddles = vld3q_lane_u32(&Wtwiddles[3 * groups[lane]], twiddles, lane.value);
      places[lane] = dst + 8 * groups[lane];
    });
    const Row::Triple w = {RowLanes::factor(twiddles.val[0]), RowLanes::factor(twiddles.val[1]),
                           RowLanes::factor(twiddles.val[2])};
    const Row::Four y = Row::twiddled(Row::loadReversed({src}, n, 4 * i), w);
    scatterPairs(y[0], y[1], places, 0);
    // The offset counts words, so 4 is the third point of the group.
    scatterPairs(y[2], y[3], places, 4);
  }
}

struct VectorFft {
  static constexpr auto transform = fft32x16V;
  static constexpr auto unfold = lastButterflyV;
  static constexpr auto fold = ifftFirstButterflyV;
  static constexpr Index kWidestBlock = 8;

  static void forEachValue(Index count, auto visit) {
    neon::forEachBlockThenTail<RowLanes::kLanes>(
        0, count, [&](Index i) { visit(RowLanes(), i); }, [&](Index i) { visit(ScalarLanes(), i); });
  }
  // Returns the first column not visited, and up to three remain for the caller. From 0 to 15 it
  // visits 8 columns, then 4, and returns 12.
  static Index forEachBlock(Index c, Index end, auto visit) {
    for (; c + 8 <= end; c += 8) visit(ColumnLanes<8>(), c);
    for (; c + 4 <= end; c += 4) visit(ColumnLanes<4>(), c);
    return c;
  }
};

}  // namespace

[[gnu::flatten]] void fft32x16V(const int32_t* src, int32_t n, int32_t* dst) {
  if (n < kMinRowPoints) return transformPoints<PointLanes>({src}, n, {dst});
  // The first pass moves the points into bit-reversed order in `dst`, so the later passes can work
  // in place there and must come second.
  firstRowPass(src, n, dst);
  laterPasses<RowLanes>({dst}, n);
}

void lastButterflyV(int32_t* data, int32_t n) {
  n < kMinRowPoints ? unfoldSpectrum<PointLanes>(data, n) : unfoldSpectrum<RowLanes>(data, n);
}

void ifftFirstButterflyV(int32_t* data, int32_t n) {
  n < kMinRowPoints ? foldSpectrum<PointLanes>({data}, n) : foldSpectrum<RowLanes>({data}, n);
}

void fft32x16Col4V(const int32_t* src, int32_t srcStride, int32_t n, int32_t* dst, int32_t dstStride) {
  // A point is two words, so the source stride is doubled. `dstStride` already counts words and is
  // passed as it is.
  transformPoints<ColumnLanes<4>>({src, 2 * Index{srcStride}}, n, {dst, dstStride});
}

void fft32x16Col8V(const int32_t* src, int32_t srcStride, int32_t n, int32_t* dst, int32_t dstStride) {
  transformPoints<ColumnLanes<8>>({src, 2 * Index{srcStride}}, n, {dst, dstStride});
}

void ifftFirstButterflyCol4V(int32_t* data, int32_t stride, int32_t n) {
  // Input and output are the same columns here, and their one stride counts points, so it is
  // doubled.
  foldSpectrum<ColumnLanes<4>>({data, 2 * Index{stride}}, n);
}

void ifftFirstButterflyCol8V(int32_t* data, int32_t stride, int32_t n) {
  foldSpectrum<ColumnLanes<8>>({data, 2 * Index{stride}}, n);
}

}  // namespace orx::transforms

namespace orx {

using namespace transforms;

orxStatus orxFFTu8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, float* dst,
                    uint32_t dstStride) {
  return forwardFft<VectorFft>(Image(src, width, height, srcStride), dst, dstStride);
}

orxStatus orxFFTs16V(const int16_t* src, uint32_t width, uint32_t height, uint32_t srcStride, float* dst,
                     uint32_t dstStride) {
  return forwardFft<VectorFft>(Image(src, width, height, srcStride), dst, dstStride);
}

orxStatus orxIFFTf32V(const float* src, uint32_t srcWidth, uint32_t height, uint32_t srcStride, uint8_t* dst,
                      uint32_t dstStride) {
  // The output has half as many pixels per row as `srcWidth` says: 640 gives 320, and an odd width
  // is rounded down.
  return inverseFft<VectorFft>(src, srcStride, Image(dst, srcWidth / 2, height, dstStride));
}

orxStatus orxIFFTf32s16V(const float* src, uint32_t srcWidth, uint32_t height, uint32_t srcStride, int16_t* dst,
                         uint32_t dstStride) {
  return inverseFft<VectorFft>(src, srcStride, Image(dst, srcWidth / 2, height, dstStride));
}

}  // namespace orx
