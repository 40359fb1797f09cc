/*
 * Compares one vector with a list of others by squared differences, and slides a patch over an
 * image by absolute differences. The list forms take an array of pointers, so they check its
 * entries as well as the array. The image forms fill in default strides first, then derive from
 * them both the processor conditions and the final check. Order matters throughout: what is said
 * to the Call before trace() can show in the trace, and what is said later still affects the call
 * itself.
 */
#include <algorithm>

#include "catalogue/matching.h"
#include "dispatch/call.h"

using namespace orx;

namespace {

// This text is shorter than the test it goes with, which also looks at the entries of bList.
constexpr char kListConditions[] = "a && bList && invLenB && distances";

template <class T>
bool isListOfVectors(const T* const* list, uint32_t count, uint32_t length) {
  // The entries are searched for a null one unless the length is 0, when there is nothing to read
  // from them. A count of 0 passes too, as find returns the end at once, but the list itself must
  // still be non-null.
  return list && (length == 0 || std::find(list, list + count, nullptr) == list + count);
}

template <class Slot, uintptr_t kDspAlignment, class T>
void squaredDiffs(const char* entry, const T* a, uint32_t len, const T* const* bList, float invLenA,
                  const float* invLenB, uint32_t numB, float* distances) {
  Call<Slot> call(entry);
  // The alignment of a alone decides here; the vectors in the list are not looked at.
  call.dspNeeds(aligned<kDspAlignment>(a));
  call.trace();
  ORX_REQUIRE_AS(kListConditions, a && invLenB && distances && isListOfVectors(bList, numB, len));
  call(a, len, bList, invLenA, invLenB, numB, distances);
}

bool holdRows(uint32_t width, uint32_t srcStride, uint32_t dstStride) {
  // The output has two bytes per pixel, so a width of 100 needs a source stride of 100 and an
  // output stride of 200.
  return srcStride >= width && dstStride >= rowBytes<uint16_t>(width);
}

bool dspTakesMap(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, const uint16_t* dst) {
  // An aligned start and a stride that is a multiple of 8 together keep every source row aligned.
  // The output stride is not judged here, so an entry that lets its caller choose one must test it
  // as well.
  return width * height >= kDspMinPixelsU8 && aligned<8>(src, dst) && srcStride % 8 == 0;
}

}  // namespace

// ---- Sums of squared differences ----

void orxSumOfSquaredDiffs36x4s8(const int8_t* A, const int8_t* B, const int8_t* C, const int8_t* D, const int8_t* E,
                                float invLenA, const float* invLenB, float* distances) {
  Call<slot::SumOfSquaredDiffs36x4s8> call(__func__);
  // This entry names its column outright in place of stating conditions for the processors.
  call.useColumn(ORX_IMPL_NEON);
  call.trace();
  ORX_REQUIRE(A && B && C && D && E && invLenB && distances);
  call(A, B, C, D, E, invLenA, invLenB, distances);
}

void orxSumOfSquaredDiffs36xNs8(const int8_t* A, const int8_t* const* B, float invLenA, const float* invLenB,
                                uint32_t numB, float* distances) {
  Call<slot::SumOfSquaredDiffs36xNs8> call(__func__);
  // The DSP is considered for long lists alone, and then the query, the pointer list and both
  // float arrays must be aligned.
  call.dspNeeds(numB >= kDspMinPixelsU8 && aligned<4>(A) && aligned<8>(B, invLenB, distances));
  call.trace();
  // The fixed length of 36 is not 0, so a null entry among the first numB is always refused.
  ORX_REQUIRE_AS("A && B && invLenB && distances", A && invLenB && distances && isListOfVectors(B, numB, 36));
  call(A, B, invLenA, invLenB, numB, distances);
}

void orxSumOfSquaredDiffsu8(const uint8_t* a, uint32_t len, const uint8_t* const* bList, float invLenA,
                            const float* invLenB, uint32_t numB, float* distances) {
  // The unsigned form asks for 8-byte alignment of a on the DSP, the signed form below for 4.
  squaredDiffs<slot::SumOfSquaredDiffsu8, 8>(__func__, a, len, bList, invLenA, invLenB, numB, distances);
}

void orxSumOfSquaredDiffss8(const int8_t* a, uint32_t len, const int8_t* const* bList, float invLenA,
                            const float* invLenB, uint32_t numB, float* distances) {
  squaredDiffs<slot::SumOfSquaredDiffss8, 4>(__func__, a, len, bList, invLenA, invLenB, numB, distances);
}

// Unlike its siblings, this one traces the column that the mode chose.
void orxSumOfSquaredDiffsf32(const float* a, uint32_t len, const float* const* bList, float invLenA,
                             const float* invLenB, uint32_t numB, float* distances) {
  Call<slot::SumOfSquaredDiffsf32> call(__func__);
  call.trace();
  ORX_REQUIRE_AS(kListConditions, a && invLenB && distances && isListOfVectors(bList, numB, len));
  // This has to stay after trace(), or the condition could change the column that is traced, and
  // ahead of the call, or it would come too late to matter.
  call.dspNeeds(aligned<8>(a));
  call(a, len, bList, invLenA, invLenB, numB, distances);
}

// ---- Sums of absolute differences ----

uint32_t orxSumOfAbsoluteDiff8x8u8(const uint8_t* patch, uint32_t patchStride, const uint8_t* src, uint32_t srcStride) {
  // A patch row is 8 bytes, so a smaller patchStride would make rows overlap. The result is worked
  // out before the Call because it also decides on the accelerators.
  const bool valid = patch && src && patchStride >= 8;
  Call<slot::SumOfAbsoluteDiff8x8u8> call(__func__);
  // The pointers must be known to be good first, since a null address is a multiple of 16 and
  // would pass for aligned.
  call.acceleratorNeeds(valid && aligned<16>(patch, src));
  call.trace();
  return valid ? call(patch, patchStride, src, srcStride) : 0;
}

uint32_t orxSumOfAbsoluteDiff16x16u8(const uint8_t* patch, uint32_t patchStride, const uint8_t* src,
                                     uint32_t srcStride) {
  const bool valid = patch && src && patchStride >= 16;
  Call<slot::SumOfAbsoluteDiff16x16u8> call(__func__);
  call.dspAlwaysNeeds(false);
  // Valid arguments are enough for the GPU here; unlike the 8x8 form, no alignment is asked.
  call.gpuNeeds(valid);
  call.trace();
  return valid ? call(patch, patchStride, src, srcStride) : 0;
}

void orxSumOfAbsoluteDiffs8x8u8(const uint8_t* patch, const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                uint32_t srcStride, uint16_t* dst) {
  defaultStride(srcStride, srcWidth);
  // The caller gives no output stride, so rows are taken as packed: a width of 100 gives 200
  // bytes.
  const uint32_t dstStride = packedStride(rowBytes<uint16_t>(srcWidth));
  Call<slot::SumOfAbsoluteDiffs8x8u8> call(__func__);
  call.dspNeeds(dspTakesMap(src, srcWidth, srcHeight, srcStride, dst));
  call.gpuNeeds(patch && src && dst && aligned<16>(src, dst));
  call.trace();
  // dstStride does the work of a width test, because a packed row of width 0 takes 0 bytes.
  ORX_REQUIRE_AS("patch && src && dst && width && height", patch && src && dst && dstStride && srcHeight);
  // The patch is packed too, hence its stride of 8. The slot is the one that the _v2 entry uses
  // with strides from the caller.
  call(patch, 8, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxSumOfAbsoluteDiffs8x8u8_v2(const uint8_t* patch, uint32_t patchStride, const uint8_t* src, uint32_t srcWidth,
                                   uint32_t srcHeight, uint32_t srcStride, uint16_t* dst, uint32_t dstStride) {
  // The defaults must be in place before buffers is computed, as it compares all three strides
  // with their minimum.
  defaultStride(patchStride, 8);
  defaultStride(srcStride, srcWidth);
  defaultStride(dstStride, rowBytes<uint16_t>(srcWidth));
  const bool buffers = patch && src && dst && patchStride >= 8 && holdRows(srcWidth, srcStride, dstStride);
  Call<slot::SumOfAbsoluteDiffs8x8u8> call(__func__);
  // The caller may choose the output stride here, so its alignment is tested in addition to the
  // shared conditions.
  call.dspNeeds(dspTakesMap(src, srcWidth, srcHeight, srcStride, dst) && dstStride % 8 == 0);
  call.gpuNeeds(buffers && aligned<16>(src, dst));
  call.trace();
  ORX_REQUIRE_AS(
      "patch && src && dst && (patchStride >= 8) && srcWidth && srcHeight && (srcStride >= srcWidth) && "
      "(dstStride >= srcWidth*2)",
      buffers && srcWidth && srcHeight);
  call(patch, patchStride, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxSumOfAbsoluteDiffs16x16u8(const uint8_t* patch, uint32_t patchStride, const uint8_t* src, uint32_t srcWidth,
                                  uint32_t srcHeight, uint32_t srcStride, uint16_t* dst, uint32_t dstStride) {
  defaultStride(patchStride, 16);
  defaultStride(srcStride, srcWidth);
  defaultStride(dstStride, rowBytes<uint16_t>(srcWidth));
  const bool buffers = patch && src && dst && patchStride >= 16 && holdRows(srcWidth, srcStride, dstStride);
  Call<slot::SumOfAbsoluteDiffs16x16u8> call(__func__);
  // DSP and GPU share one condition here, with no minimum image size as in the 8x8 forms.
  call.acceleratorNeeds(buffers && aligned<16>(src, dst));
  call.trace();
  ORX_REQUIRE_AS(
      "patch && src && dst && (patchStride >= 16) && srcWidth && srcHeight && (srcStride >= srcWidth) && "
      "(dstStride >= srcWidth*2)",
      buffers && srcWidth && srcHeight);
  call(patch, patchStride, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}
