/*
 * Forwards operations on single descriptors or sets of them: building, sampling statistics,
 * normalizing and sorting scores. Entries with a result return -1 for bad arguments, and the sort,
 * which has none, uses ORX_REQUIRE.
 */
#include "catalogue/matching.h"
#include "dispatch/call.h"

using namespace orx;

int32_t orxDescriptor17x17u8To36s8(const uint8_t* patch, int8_t* descriptor, int32_t* squaredNorm) {
  Call<slot::Descriptor17x17u8To36s8> call(__func__);
  // The descriptor needs 8-byte alignment, the other two buffers 4.
  call.dspNeeds(aligned<4>(patch, squaredNorm) && aligned<8>(descriptor));
  call.trace();
  return patch && descriptor && squaredNorm ? call(patch, descriptor, squaredNorm) : -1;
}

int32_t orxDescriptorSampledMeanAndVar36f32(const float* src, int32_t first, int32_t last, const int32_t* indices,
                                            float* means, float* vars, float* reserved) {
  Call<slot::DescriptorSampledMeanAndVar36f32> call(__func__);
  call.trace();
  // Equal bounds are accepted, and just a last below first is refused. The reserved pointer may be
  // null.
  if (!src || !indices || !means || !vars || last < first) return -1;
  return call(src, first, last, indices, means, vars, reserved);
}

int32_t orxVecNormalize36s8f32(const int8_t* src, uint32_t srcStride, const float* invLengths, uint32_t numVecs,
                               float* dst, const int32_t* stopFlag, float targetNorm) {
  Call<slot::VecNormalize36s8f32> call(__func__);
  // Either side can repay the trip: 100 vectors make 3600 output elements, and the input is
  // measured by its stride.
  call.dspNeeds(36 * numVecs >= kDspMinPixels32 || numVecs * srcStride >= kDspMinPixelsU8);
  call.gpuNeeds(aligned<16>(src, dst));
  call.trace();
  // stopFlag is optional and is forwarded even when null.
  return src && invLengths && dst ? call(src, srcStride, invLengths, numVecs, dst, stopFlag, targetNorm) : -1;
}

void orxSort8Scoresf32(float* inScores, float* outScores) {
  Call<slot::Sort8Scoresf32> call(__func__);
  call.dspNeeds(false);
  call.trace();
  ORX_REQUIRE(inScores && outScores);
  call(inScores, outScores);
}
