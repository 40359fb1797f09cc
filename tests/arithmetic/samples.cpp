/*
 * Describes how to call each arithmetic entry with drawn images and options. A helper for each
 * shape of signature draws the size, makes the buffers and passes everything to s.call, and the
 * registrations at the end choose types, entry and options. Results that may differ between
 * columns carry a tolerance with its reason, or are checked in another way.
 */
#include <span>

#include "catalogue/arithmetic.h"
#include "tests/support/sample.h"

namespace orx::test {
namespace {

orxOverflowPolicy anyPolicy(Sample& s) { return s.pick({ORVIX_OVERFLOW_SATURATE, ORVIX_OVERFLOW_WRAP}); }
// The narrow range stands beside the full one because a product of 16-bit values is at most 2^30,
// so from a shift of 32 on the results all round to 0. The braces also fix the order of the two
// draws, left to right.
int8_t anyShift(Sample& s) { return s.pick({4, s.between(-33, 33, 0), s.between(-128, 127, 0)}); }

// The options are passed before the destination, which is returned.
template <class Out, class Result, class A, class B, class... Rest, class... Options>
Buffer<Out> pairSample(Sample& s, Result (*entry)(const A*, uint32_t, uint32_t, uint32_t, const B*, Rest...),
                       Options... options) {
  const auto [width, height] = s.size();
  const auto src1 = s.input<A>(width, height);
  const auto src2 = s.input<B>(width, height);
  const auto dst = s.output<Out>(width, height);
  // Each buffer brings its own stride, so the three may differ, and each is passed right after its
  // pointer, save that the first follows the size.
  s.call(entry, src1, width, height, src1.stride, src2, src2.stride, options..., dst, dst.stride);
  // Callers such as Magnitudes16 set a tolerance on this buffer after the call has been made.
  return dst;
}

template <class Out, class Entry>
void productSample(Sample& s, Entry entry) {
  // The shift is drawn in a statement of its own. C++ leaves the order of function arguments open,
  // so two draws in one call could swap between compilers and change the sample.
  const int8_t shift = anyShift(s);
  pairSample<Out>(s, entry, shift, anyPolicy(s));
}

template <class T, class Entry, class... Options>
void scalarSample(Sample& s, Entry entry, Options... options) {
  const auto [width, height] = s.size();
  const auto src = s.input<T>(width, height), dst = s.output<T>(width, height);
  // The destination is a buffer of its own here. The elementwise tests cover the same entries in
  // place.
  s.call(entry, src, width, height, src.stride, options..., dst, dst.stride);
}

template <class T, class Entry>
void absDiffSample(Sample& s, Entry entry) {
  const auto [width, height] = s.size();
  // The entry has one stride for both sources, so the second buffer must be laid out with the
  // stride of the first, or its rows would be read from the wrong places.
  const auto src1 = s.input<T>(width, height), src2 = s.input<T>(width, height, {.stride = src1.stride});
  const auto dst = s.output<T>(width, height);
  s.call(entry, src1, src2, width, height, src1.stride, dst, dst.stride);
}

template <class T, class Entry, class... Values>
void channelSample(Sample& s, Entry entry, Values... values) {
  const auto [width, height] = s.size();
  // One constant is passed per channel, so their number gives the layout. The width stays in
  // pixels: 10 pixels of three channels are 30 elements in a row.
  const Layout pixels = {.channels = sizeof...(Values)};
  const auto src = s.input<T>(width, height, pixels), dst = s.output<T>(width, height, pixels);
  s.call(entry, src, values..., width, height, src.stride, dst, dst.stride);
}

template <class T, class Entry>
void firstExtremesSample(Sample& s, Entry entry) {
  // The uint8_t entry refuses a width of 4097.
  const auto [width, height] = s.size({.maxWidth = 4096});
  const auto src = s.input<T>(width, height), values = s.output<T>(2);
  // The columns choose differently between equal extremes only when rows end in part of a register.
  const auto places = width * sizeof(T) % 16 == 0 ? s.output<uint32_t>(4) : s.work<uint32_t>(4);
  // The four places are x and y of the minimum, then of the maximum. A row of 20 uint8_t leaves 4
  // bytes over, so its places are mere work space, while 20 uint32_t fill five registers and their
  // places count as output.
  s.call(entry, src, width, height, src.stride, values, values + 1, places, places + 1, places + 2, places + 3);
  // This holds whichever of several equal extremes was chosen: the pixel at each reported place
  // must have the reported value. The places are used as indices, so they are not followed in a
  // spoilt sample.
  if (!s.spoilt())
    s.record(uint8_t{src.view()(places[0], places[1]) == values[0] && src.view()(places[2], places[3]) == values[1]});
}

template <class T, class Entry>
void allExtremesSample(Sample& s, Entry entry) {
  const auto [width, height] = s.size();
  // Each number sizes the x and y lists of its extreme and is also passed last as the room in
  // them, so the two must stay equal.
  const uint32_t minima = s.between(1, 20, 8), maxima = s.between(1, 20, 8);
  const auto src = s.input<T>(width, height), values = s.output<T>(2);
  const auto minX = s.output<uint32_t>(minima), minY = s.output<uint32_t>(minima);
  const auto maxX = s.output<uint32_t>(maxima), maxY = s.output<uint32_t>(maxima), counts = s.output<uint32_t>(2);
  s.call(entry, src, width, height, src.stride, values, values + 1, minX, minY, maxX, maxY, counts, counts + 1, minima,
         maxima);
}

template <class T, class Entry>
void averageSample(Sample& s, Entry entry) {
  const auto [width, height] = s.size();
  const auto src = s.input<T>(width, height);
  s.call(entry, src, width, height, src.stride,
         s.output<float>(1).tolerate({.relative = 3e-7}, "NEON rounds once more"));
}

// Small whole numbers, which floats add exactly in any order.
template <class T>
Buffer<T> factors(Sample& s, uint32_t width, uint32_t height) {
  const auto buffer = s.input<T>(width, height);
  // Integer sums do not depend on the order, so integers are left as drawn.
  if constexpr (std::is_floating_point_v<T>) {
    for (Index y = 0; y < height; ++y) {
      // The span ends at width, so whatever a stride adds after the row is not touched.
      for (T& value : std::span(buffer.view().row(y), width)) value = std::round(value / 32);
    }
  }
  return buffer;
}

template <class In, class Out, class Entry>
void matrixSample(Sample& s, Entry entry) {
  const auto [inner, rows] = s.size({.maxWidth = 200, .maxHeight = 64});
  const uint32_t columns = s.between(1, 21, 32);
  // The inner size is the width of the first matrix and the height of the second, which is what
  // makes the product defined.
  const auto src1 = factors<In>(s, inner, rows), src2 = factors<In>(s, columns, inner);
  const auto dst = s.output<Out>(columns, rows);
  s.withoutScratch(WithoutScratch::kUntouched);
  s.call(entry, src1, inner, rows, src1.stride, src2, columns, src2.stride, dst, dst.stride);
}

template <class T, class Entry>
void dotSample(Sample& s, Entry entry) {
  // 256 by 256 is the largest block: orxBlockDotProductu8 returns 0 for one row more.
  const auto [width, height] = s.size({.maxWidth = 256, .maxHeight = 256});
  const auto src1 = factors<T>(s, width, height), src2 = factors<T>(s, width, height);
  // The entry returns its result, so there is no output buffer to make.
  s.call(entry, src1, width, height, src1.stride, src2, src2.stride);
}

ORX_SAMPLE(Addu8) {
  s.budget(0.28);
  pairSample<uint8_t>(s, orxAddu8, anyPolicy(s));
}
ORX_SAMPLE(Addu8u16) { pairSample<uint16_t>(s, orxAddu8u16); }
ORX_SAMPLE(Adds16) { pairSample<int16_t>(s, orxAdds16); }
ORX_SAMPLE(Adds16_v2) { pairSample<int16_t>(s, orxAdds16_v2, anyPolicy(s)); }
ORX_SAMPLE(Addu16u8u16) { pairSample<uint16_t>(s, orxAddu16u8u16, anyPolicy(s)); }
ORX_SAMPLE(Addf32) { pairSample<float>(s, orxAddf32); }
ORX_SAMPLE(Subtractu8) { pairSample<uint8_t>(s, orxSubtractu8, anyPolicy(s)); }
ORX_SAMPLE(Subtracts16) { pairSample<int16_t>(s, orxSubtracts16, anyPolicy(s)); }
ORX_SAMPLE(Subtractu8s16) { pairSample<int16_t>(s, orxSubtractu8s16); }
ORX_SAMPLE(AddSquaredu8u16) { pairSample<uint16_t>(s, orxAddSquaredu8u16, anyShift(s)); }

ORX_SAMPLE(AddWeightedu8) {
  s.budget(1.8);
  // The wide range takes a weighted pixel as far as 200 * 255 = 51000 either way, well outside a
  // byte. The narrow one gives more results that do not saturate.
  const float range = s.pick({2.0f, 200.0f});
  // The weights are drawn here and not in the call, which keeps their order fixed.
  const float alpha = s.between(-range, range, 0.3f), beta = s.between(-range, range, 0.7f);
  pairSample<uint8_t>(s, orxAddWeightedu8, alpha, beta);
}

ORX_SAMPLE(ElementMultiplyu8) { productSample<uint8_t>(s, orxElementMultiplyu8); }
ORX_SAMPLE(ElementMultiplyu8s16) { productSample<int16_t>(s, orxElementMultiplyu8s16); }
ORX_SAMPLE(ElementMultiplys16) { productSample<int16_t>(s, orxElementMultiplys16); }
ORX_SAMPLE(ElementMultiplyu8u16) { pairSample<uint16_t>(s, orxElementMultiplyu8u16); }
ORX_SAMPLE(ElementMultiplyf32) { pairSample<float>(s, orxElementMultiplyf32); }

ORX_SAMPLE(AddScalars16) { scalarSample<int16_t>(s, orxAddScalars16, s.between(-32768, 32767, 100)); }
ORX_SAMPLE(AddScalarf32) { scalarSample<float>(s, orxAddScalarf32, 0.3f); }
ORX_SAMPLE(MultiplyScalarf32) { scalarSample<float>(s, orxMultiplyScalarf32, -0.3f); }
ORX_SAMPLE(MultiplyScalars16) {
  // Drawn before the shift for the same reason as in productSample.
  const int8_t scalar = s.between(-128, 127, 3);
  scalarSample<int16_t>(s, orxMultiplyScalars16, scalar, anyShift(s));
}

ORX_SAMPLE(AbsDiffu8) {
  s.budget(0.28);
  absDiffSample<uint8_t>(s, orxAbsDiffu8);
}
ORX_SAMPLE(AbsDiffs32) { absDiffSample<int32_t>(s, orxAbsDiffs32); }
ORX_SAMPLE(AbsDifff32) { absDiffSample<float>(s, orxAbsDifff32); }
ORX_SAMPLE(AbsDiffVu8) { channelSample<uint8_t>(s, orxAbsDiffVu8, 100); }
// A constant near the lower end makes many differences larger than int32_t can hold. The extremes
// in the samples with three and four channels do the same.
ORX_SAMPLE(AbsDiffVs32) { channelSample<int32_t>(s, orxAbsDiffVs32, -2000000000); }
ORX_SAMPLE(AbsDiffVf32) { channelSample<float>(s, orxAbsDiffVf32, 0.1f); }
ORX_SAMPLE(AbsDiffVc3u8) { channelSample<uint8_t>(s, orxAbsDiffVc3u8, 0, 100, 255); }
ORX_SAMPLE(AbsDiffVc3s32) { channelSample<int32_t>(s, orxAbsDiffVc3s32, INT32_MIN, 7, INT32_MAX); }
ORX_SAMPLE(AbsDiffVc3f32) { channelSample<float>(s, orxAbsDiffVc3f32, 0.1f, -20.0f, 300.0f); }
ORX_SAMPLE(AbsDiffVc4u8) { channelSample<uint8_t>(s, orxAbsDiffVc4u8, 0, 100, 255, 31); }
ORX_SAMPLE(AbsDiffVc4s32) { channelSample<int32_t>(s, orxAbsDiffVc4s32, INT32_MIN, 7, INT32_MAX, -1); }
ORX_SAMPLE(AbsDiffVc4f32) { channelSample<float>(s, orxAbsDiffVc4f32, 0.1f, -20.0f, 300.0f, -0.0f); }

ORX_SAMPLE(Magnitudes16) {
  // For (29, 0) the tests expect 28 from the scalar way and 29 from the NEON blocks, which is the
  // difference of 1 allowed here.
  pairSample<int16_t>(s, orxMagnitudes16).tolerate({.absolute = 1}, "NEON orders the Newton steps differently");
}
ORX_SAMPLE(Phases16) {
  // A difference of 1 does not cover the step from 255 to 0, which is 255 as plain numbers, so a
  // few outliers are let through as well.
  pairSample<uint8_t>(s, orxPhases16)
      .tolerate({.absolute = 1, .outliers = 1e-5}, "NEON rounds differently, and one step past 255 is 0");
}

ORX_SAMPLE(MinMaxLocu8) {
  s.budget(0.45);
  firstExtremesSample<uint8_t>(s, orxMinMaxLocu8);
}
ORX_SAMPLE(MinMaxLocu16) { firstExtremesSample<uint16_t>(s, orxMinMaxLocu16); }
ORX_SAMPLE(MinMaxLocs16) { firstExtremesSample<int16_t>(s, orxMinMaxLocs16); }
ORX_SAMPLE(MinMaxLocu32) { firstExtremesSample<uint32_t>(s, orxMinMaxLocu32); }
ORX_SAMPLE(MinMaxLocs32) { firstExtremesSample<int32_t>(s, orxMinMaxLocs32); }
ORX_SAMPLE(MinMaxLocf32) { firstExtremesSample<float>(s, orxMinMaxLocf32); }
// These list equal extremes in row order in each column, so their places are plain output at any
// width.
ORX_SAMPLE(MinMaxLocu8_v2) { allExtremesSample<uint8_t>(s, orxMinMaxLocu8_v2); }
ORX_SAMPLE(MinMaxLocu16_v2) { allExtremesSample<uint16_t>(s, orxMinMaxLocu16_v2); }
ORX_SAMPLE(MinMaxLocs16_v2) { allExtremesSample<int16_t>(s, orxMinMaxLocs16_v2); }
ORX_SAMPLE(MinMaxLocu32_v2) { allExtremesSample<uint32_t>(s, orxMinMaxLocu32_v2); }
ORX_SAMPLE(MinMaxLocs32_v2) { allExtremesSample<int32_t>(s, orxMinMaxLocs32_v2); }
ORX_SAMPLE(MinMaxLocf32_v2) { allExtremesSample<float>(s, orxMinMaxLocf32_v2); }

ORX_SAMPLE(Averageu8) { averageSample<uint8_t>(s, orxAverageu8); }
ORX_SAMPLE(Averages32) { averageSample<int32_t>(s, orxAverages32); }
// With an inner size of at most 200 the sums stay within 200 * 128 * 128 = 3276800, so wrapping is
// left to the worked example in the tests.
ORX_SAMPLE(MatrixMultiplys8s32) { matrixSample<int8_t, int32_t>(s, orxMatrixMultiplys8s32); }
ORX_SAMPLE(MatrixMultiplyf32) { matrixSample<float, float>(s, orxMatrixMultiplyf32); }
// The largest sum, 65536 * 255 * 255 = 4261478400, still fits in uint32_t.
ORX_SAMPLE(BlockDotProductu8) { dotSample<uint8_t>(s, orxBlockDotProductu8); }
ORX_SAMPLE(BlockDotProductf32) { dotSample<float>(s, orxBlockDotProductf32); }

}  // namespace
}  // namespace orx::test
