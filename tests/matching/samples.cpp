/*
 * Builds arguments for the matching entries, one ORX_SAMPLE for each entry covered. A sample draws
 * its sizes and input buffers from s, asks s for outputs and passes the entry with its arguments
 * to s.call; no result is checked here. Templates serve the entries that share a parameter list,
 * and the others spell their arguments out. Where the entry's result could depend on the order of
 * addition, on saturation or on a sign, the drawn values are kept in a range that avoids it.
 */
#include <cmath>
#include <tuple>

#include "catalogue/matching.h"
#include "tests/support/sample.h"

namespace orx::test {
namespace {

// One or two vectors and their length.
template <class Result, class T, class... Rest>
void anyLengthSample(Sample& s, Result (*entry)(const T*, Rest...)) {
  const uint32_t length = s.length(4096, 0);
  const auto first = s.input<T>(length);
  // A single remaining parameter is the length, so the entry takes one vector; otherwise a second
  // vector comes before it. The branch must be constexpr, as the call with the wrong number of
  // arguments would not compile.
  if constexpr (sizeof...(Rest) == 1) {
    s.call(entry, first, length);
  } else {
    s.call(entry, first, s.input<T>(length), length);
  }
}

// Every constant pointer is a vector, and any other takes four results.
template <class Result, class... T>
void fixedLengthSample(Sample& s, Result (*entry)(T*...), uint32_t length) {
  // The braces make the buffers be drawn from left to right, in the order of the parameters, which
  // a plain function call would not promise. For orxBitCount32x4u8 this gives four inputs of 32
  // bytes and one output of four counts.
  const std::tuple buffers{std::is_const_v<T> ? s.input<std::remove_const_t<T>>(length)
                                              : s.output<std::remove_const_t<T>>(4)...};
  std::apply([&](auto... arguments) { s.call(entry, arguments...); }, buffers);
}

// The list holds bare pointers and not the buffers, so it is good only as long as s keeps their
// memory.
template <class T>
std::vector<const T*> vectors(Sample& s, uint32_t count, uint32_t length) {
  std::vector<const T*> list;
  for (uint32_t i = 0; i < count; ++i) list.push_back(s.input<T>(length));
  return list;
}

// T has to be named by the caller, since nothing in the arguments tells it. The factor between the
// pointers keeps these entries out of fixedLengthSample, which matches pointer parameters only.
template <class T, class Entry>
void scaledSample(Sample& s, Entry entry, uint32_t length) {
  const auto v = vectors<T>(s, 5, length);
  const auto scales = s.input<float>(4);
  s.call(entry, v[0], 0.0013f, v[1], v[2], v[3], v[4], scales, s.output<float>(4));
}

ORX_SAMPLE(BitCountu8) { anyLengthSample(s, orxBitCountu8); }
ORX_SAMPLE(BitCountu32) { anyLengthSample(s, orxBitCountu32); }
ORX_SAMPLE(BitCount32x1u8) { fixedLengthSample(s, orxBitCount32x1u8, 32); }
ORX_SAMPLE(BitCount64x1u8) { fixedLengthSample(s, orxBitCount64x1u8, 64); }
ORX_SAMPLE(BitCount32x4u8) { fixedLengthSample(s, orxBitCount32x4u8, 32); }
ORX_SAMPLE(BitCount64x4u8) { fixedLengthSample(s, orxBitCount64x4u8, 64); }
ORX_SAMPLE(HammingDistanceu8) { anyLengthSample(s, orxHammingDistanceu8); }
ORX_SAMPLE(HammingDistance32x1u8) { fixedLengthSample(s, orxHammingDistance32x1u8, 32); }
ORX_SAMPLE(HammingDistance32x1u8a4) { fixedLengthSample(s, orxHammingDistance32x1u8a4, 32); }
ORX_SAMPLE(HammingDistance64x1u8) { fixedLengthSample(s, orxHammingDistance64x1u8, 64); }
ORX_SAMPLE(HammingDistance64x1u8a4) { fixedLengthSample(s, orxHammingDistance64x1u8a4, 64); }
ORX_SAMPLE(HammingDistance32x4u8a4) { fixedLengthSample(s, orxHammingDistance32x4u8a4, 32); }
ORX_SAMPLE(HammingDistance64x4u8) { fixedLengthSample(s, orxHammingDistance64x4u8, 64); }
ORX_SAMPLE(HammingDistance64x4u8a4) { fixedLengthSample(s, orxHammingDistance64x4u8a4, 64); }
ORX_SAMPLE(DotProducts8) { anyLengthSample(s, orxDotProducts8); }
ORX_SAMPLE(DotProductu8) { anyLengthSample(s, orxDotProductu8); }
ORX_SAMPLE(DotProduct36x1s8) { fixedLengthSample(s, orxDotProduct36x1s8, 36); }
ORX_SAMPLE(DotProduct36x1u8) { fixedLengthSample(s, orxDotProduct36x1u8, 36); }
ORX_SAMPLE(DotProduct64x1s8) { fixedLengthSample(s, orxDotProduct64x1s8, 64); }
ORX_SAMPLE(DotProduct64x1u8) { fixedLengthSample(s, orxDotProduct64x1u8, 64); }
ORX_SAMPLE(DotProduct128x1s8) { fixedLengthSample(s, orxDotProduct128x1s8, 128); }
ORX_SAMPLE(DotProduct128x1u8) { fixedLengthSample(s, orxDotProduct128x1u8, 128); }
ORX_SAMPLE(DotProduct36x4s8) { fixedLengthSample(s, orxDotProduct36x4s8, 36); }
ORX_SAMPLE(DotProduct36x4u8) { fixedLengthSample(s, orxDotProduct36x4u8, 36); }
ORX_SAMPLE(DotProduct64x4s8) { fixedLengthSample(s, orxDotProduct64x4s8, 64); }
ORX_SAMPLE(DotProduct64x4u8) { fixedLengthSample(s, orxDotProduct64x4u8, 64); }
ORX_SAMPLE(DotProduct128x4s8) { fixedLengthSample(s, orxDotProduct128x4s8, 128); }
ORX_SAMPLE(DotProduct128x4u8) { fixedLengthSample(s, orxDotProduct128x4u8, 128); }
ORX_SAMPLE(DotProductNorm36x4s8) { scaledSample<int8_t>(s, orxDotProductNorm36x4s8, 36); }
ORX_SAMPLE(DotProductNorm36x4u8) { scaledSample<uint8_t>(s, orxDotProductNorm36x4u8, 36); }
ORX_SAMPLE(DotProductNorm64x4s8) { scaledSample<int8_t>(s, orxDotProductNorm64x4s8, 64); }
ORX_SAMPLE(DotProductNorm64x4u8) { scaledSample<uint8_t>(s, orxDotProductNorm64x4u8, 64); }
ORX_SAMPLE(DotProductNorm128x4s8) { scaledSample<int8_t>(s, orxDotProductNorm128x4s8, 128); }
ORX_SAMPLE(DotProductNorm128x4u8) { scaledSample<uint8_t>(s, orxDotProductNorm128x4u8, 128); }

// Whole numbers this small add up exactly in any order. The order has a test of its own.
Buffer<float> smallWholeNumbers(Sample& s, uint32_t length) {
  // Products reach 30 * 30 = 900, and 4096 of them 3686400. That is below 2^24, up to which a
  // float holds each whole number.
  const auto values = s.input<float>(length).within(-30, 30);
  for (uint32_t i = 0; i < length; ++i) values[i] = std::round(values[i]);
  return values;
}

ORX_SAMPLE(DotProductf32) {
  const uint32_t length = s.length(4096, 0);
  const auto a = smallWholeNumbers(s, length), b = smallWholeNumbers(s, length);
  s.call(orxDotProductf32, a, b, length);
}

// The windows of a patch scan fill a packed image. Their columns are a span of its rows, and their rows start at the
// top one; a window reaches 4 pixels left of and above its point.
ORX_SAMPLE(DotProduct8x8u8) {
  // An image of count + 7 columns and 8 rows has room for count windows in one row. With a count
  // of 11 and the full span, the 18 columns give 18 - 7 = 11 windows, the first at point x = 4.
  const uint32_t count = s.length(11, 0), width = count + 7;
  const auto patch = s.input<uint8_t>(64);
  const auto image = s.input<uint8_t>(width, 8, {.packed = true});
  const auto [left, columns] = s.span(int64_t{0}, int64_t{width}, width);
  const int64_t top = s.position(int64_t{0}, 8, kUnbounded);
  s.call(orxDotProduct8x8u8, patch, image, width, 8, static_cast<int32_t>(left + 4), static_cast<int32_t>(top + 4),
         static_cast<uint32_t>(columns - 7), s.output<uint32_t>(count));
}

ORX_SAMPLE(DotProduct11x12u8) {
  const auto patch = s.input<uint8_t>(64);
  // Twelve windows across need 12 + 7 = 19 columns and eleven down need 11 + 7 = 18 rows, which
  // gives 12 * 11 = 132 results.
  const auto image = s.input<uint8_t>(19, 18, {.packed = true});
  const int64_t left = s.position(int64_t{0}, 19, 19), top = s.position(int64_t{0}, 18, kUnbounded);
  s.call(orxDotProduct11x12u8, patch, image, 19, 18, static_cast<int32_t>(left + 4), static_cast<int32_t>(top + 4),
         s.output<uint32_t>(132));
}

ORX_SAMPLE(CrossProduct3x1f32) {
  const uint32_t count = s.length(1024);
  // The result may go back into a, so a is drawn as inputOutput even when a separate output is
  // picked.
  const auto a = s.inputOutput<float>(3 * count), b = s.input<float>(3 * count);
  s.call(orxCrossProduct3x1f32, a, b, s.pick({false, true}) ? a : s.output<float>(3 * count), count);
}

// Pixels from 10 to 237 limit a step to 227. In the centre cell of the saturation test that would
// give 274 * 227 / 8 = 7775, below the 8191 where NEON stops.
ORX_SAMPLE(Descriptor17x17u8To36s8) {
  // With more contrast, NEON may saturate.
  const auto patch = s.input<uint8_t>(17, 17, {.packed = true}).within(10, 237);
  const auto descriptor = s.output<int8_t>(36);
  s.call(orxDescriptor17x17u8To36s8, patch, descriptor, s.output<int32_t>(1));
}

ORX_SAMPLE(DescriptorSampledMeanAndVar36f32) {
  const int32_t first = s.between(0, 3, 0), count = s.length(101);
  const auto src = s.input<float>(36 * 20);
  // The entry stops after 101 indices, so no more are provided, while the inclusive end passed to
  // it may lie further on. A first of 3 and a count of 150 give an end of 152 but only 104
  // indices. Their values pick among the 20 vectors in src.
  const auto indices = s.input<int32_t>(first + std::min(count, 101)).within(0, 19);
  const auto means = s.output<float>(36), vars = s.output<float>(36);
  s.call(orxDescriptorSampledMeanAndVar36f32, src, first, first + count - 1, indices, means, vars, nullptr);
}

ORX_SAMPLE(VecNormalize36s8f32) {
  const uint32_t count = s.length(256), stride = s.pick({36, 41, 5, 0});
  // The last row needs 36 values whatever the stride. Strides of 5 and 0 make rows overlap or
  // coincide: two rows at stride 5 take 41 bytes. The count must not be 0, as count - 1 is
  // unsigned.
  const auto src = s.input<int8_t>((count - 1) * stride + 36);
  const auto scales = s.input<float>(count);
  const int32_t stop = s.pick({0, 0, 0, 1});
  s.call(orxVecNormalize36s8f32, src, stride, scales, count, s.output<float>(36 * count), &stop, 1.5f);
}

ORX_SAMPLE(Sort8Scoresf32) {
  // A work buffer, because some columns overwrite the scores while sorting. Drawing eight of only
  // twelve whole numbers makes ties common.
  const auto scores = s.work<float>(8);
  for (int i = 0; i < 8; ++i) scores[i] = static_cast<float>(s.random().between(1, 12));
  s.call(orxSort8Scoresf32, scores, s.output<float>(8));
}

// No 36 bytes are longer than 768, so no distance comes out negative.
constexpr float kInverseLength = 1.0f / 800;

// Scaled lengths stay within 768 / 800 = 0.96, so the dot product is at most 0.9216 and 2 - 2 *
// 0.9216 = 0.157 is still positive.
ORX_SAMPLE(SumOfSquaredDiffs36x4s8) {
  const auto v = vectors<int8_t>(s, 5, 36);
  const auto scales = s.input<float>(4).within(0, kInverseLength);
  s.call(orxSumOfSquaredDiffs36x4s8, v[0], v[1], v[2], v[3], v[4], kInverseLength, scales, s.output<float>(4));
}

ORX_SAMPLE(SumOfSquaredDiffs36xNs8) {
  const uint32_t count = s.between(1, 13, 63);
  // The extra vector at the end is the one compared with the others, so the list in front of it
  // has exactly count entries.
  const auto v = vectors<int8_t>(s, count + 1, 36);
  const auto scales = s.input<float>(count).within(0, kInverseLength);
  s.call(orxSumOfSquaredDiffs36xNs8, v[count], v.data(), kInverseLength, scales, count, s.output<float>(count));
}

template <class T, class Entry>
void squaredDiffsSample(Sample& s, Entry entry) {
  const uint32_t length = s.length(128, 0), count = s.between(0, 5, 16);
  std::vector<const T*> v;
  // Float sums depend on the order of addition, so floats are drawn as small whole numbers;
  // integer vectors need no such care. Either way count + 1 vectors result, so v[count] exists
  // even when count is 0.
  if constexpr (std::is_same_v<T, float>) {
    while (v.size() <= count) v.push_back(smallWholeNumbers(s, length));
  } else {
    v = vectors<T>(s, count + 1, length);
  }
  const auto scales = s.input<float>(count);
  s.call(entry, v[count], length, v.data(), kInverseLength, scales, count, s.output<float>(count));
}

ORX_SAMPLE(SumOfSquaredDiffsu8) { squaredDiffsSample<uint8_t>(s, orxSumOfSquaredDiffsu8); }
ORX_SAMPLE(SumOfSquaredDiffss8) { squaredDiffsSample<int8_t>(s, orxSumOfSquaredDiffss8); }
ORX_SAMPLE(SumOfSquaredDiffsf32) { squaredDiffsSample<float>(s, orxSumOfSquaredDiffsf32); }

template <class Entry>
void sadSample(Sample& s, Entry entry, uint32_t side) {
  const auto patch = s.input<uint8_t>(side, side), window = s.input<uint8_t>(side, side);
  s.call(entry, patch, patch.stride, window, window.stride);
}

template <class Entry>
void sadMapSample(Sample& s, Entry entry, uint32_t side) {
  // A minimum height of 1 also lets in images lower than the patch, where no window fits.
  const auto [width, height] = s.size({.minHeight = s.pick({side, side, 1u})});
  const auto src = s.input<uint8_t>(width, height), patch = s.input<uint8_t>(side, side);
  const auto dst = s.output<uint16_t>(width, height);
  s.call(entry, patch, patch.stride, src, width, height, src.stride, dst, dst.stride);
}

ORX_SAMPLE(SumOfAbsoluteDiff8x8u8) { sadSample(s, orxSumOfAbsoluteDiff8x8u8, 8); }
ORX_SAMPLE(SumOfAbsoluteDiff16x16u8) { sadSample(s, orxSumOfAbsoluteDiff16x16u8, 16); }
// The _v2 entry takes strides for the patch and for dst, as the 16x16 one does and as sadMapSample
// passes them.
ORX_SAMPLE(SumOfAbsoluteDiffs8x8u8) { sadMapSample(s, orxSumOfAbsoluteDiffs8x8u8_v2, 8); }
ORX_SAMPLE(SumOfAbsoluteDiffs16x16u8) { sadMapSample(s, orxSumOfAbsoluteDiffs16x16u8, 16); }

}  // namespace
}  // namespace orx::test
