// The wrappers of the matching operations that the catalogue cannot describe: lists of vectors, a fall-back that
// says so, and a source whose length depends on the indices that it is read through.
#include "catalogue/matching.h"
#include "dsp/matching.h"
#include "xdsp_rpc/vector_list.h"

namespace orx {

using namespace dsp;

namespace {

// `send(channel, entries)` makes the remote call. False when the call is to run on the CPU.
template <class T, class Send>
bool deliverList(const char* noMemory, uint64_t handle, const T* const* list, uint32_t count, uint32_t length,
                 const Send& send) {
  // A count that the DSP takes for negative asks for a block larger than any memory.
  const bool fits = listable(count);
  // An unfit count is replaced by 0, so that the list is not walked with it. The test below still
  // refuses the call, because `fits` stays false.
  const VectorList entries(list, fits ? count : 0, length);
  // Both causes give the same message and the same false. A failed delivery also returns false,
  // but without this message.
  if (!fits || !entries) {
    ORX_LOG_ERROR("%s", noMemory);
    return false;
  }
  // `entries` is a local of this function, so the remote call must be finished with the block when
  // deliver returns.
  return deliver(handle, [&](uint64_t live) { return send(live, entries.data()); });
}

// The any-length forms, which differ in the element type only.
template <class Slot, class T>
void squaredDiffs(const char* noMemory, uint64_t handle, const T* a, uint32_t len, const T* const* bList, float invLenA,
                  const float* invLenB, uint32_t numB, float* distances, auto remote) {
  // A null array travels with length 0, while `numB` and `len` are still sent as the caller gave
  // them.
  const uint32_t aLen = a ? len : 0, bListLen = bList ? numB : 0;
  const uint32_t invLenBLen = invLenB ? numB : 0, distancesLen = distances ? numB : 0;
  // Fits the common argument order of the three stubs to the `send(channel, entries)` form that
  // deliverList expects. A stub with another order cannot be passed as `remote`.
  const auto send = [&](uint64_t live, const orxRemoteVectorRef* entries) {
    return remote(live, a, aLen, len, entries, bListLen, invLenA, invLenB, invLenBLen, numB, distances, distancesLen);
  };
  // `numB` is the number of vectors in the list and `len` the elements in each one, the same as in
  // `a`.
  if (deliverList(noMemory, handle, bList, numB, len, send)) return;
  fallBack<Slot>(a, len, bList, invLenA, invLenB, numB, distances);
}

}  // namespace

void orxSumOfSquaredDiffs36xNs8Q_abstractionLayer(uint64_t domainHandle, const int8_t* A, const int8_t* const* B,
                                                  float invLenA, const float* invLenB, uint32_t numB,
                                                  float* distances) {
  // The vector length is fixed at 36, and neither the stub nor the CPU's function takes it as an
  // argument. That is why this wrapper does not go through squaredDiffs.
  const uint32_t ALen = A ? 36 : 0, BLen = B ? numB : 0;
  const uint32_t invLenBLen = invLenB ? numB : 0, distancesLen = distances ? numB : 0;
  const auto send = [&](uint64_t live, const orxRemoteVectorRef* entries) {
    return orvixdsp_orxSumOfSquaredDiffs36xNs8Q(live, A, ALen, entries, BLen, invLenA, invLenB, invLenBLen, numB,
                                                distances, distancesLen);
  };
  if (deliverList("Malloc failure in orxSumOfSquaredDiffs36xNs8Q ", domainHandle, B, numB, 36, send)) return;
  fallBack<slot::SumOfSquaredDiffs36xNs8>(A, B, invLenA, invLenB, numB, distances);
}

void orxSumOfSquaredDiffsu8Q_abstractionLayer(uint64_t domainHandle, const uint8_t* a, uint32_t len,
                                              const uint8_t* const* bList, float invLenA, const float* invLenB,
                                              uint32_t numB, float* distances) {
  // The slot and the stub must name the same element type, since one serves the fall-back and the
  // other the remote call of the same operation.
  squaredDiffs<slot::SumOfSquaredDiffsu8>("Malloc failure in orxSumOfSquaredDiffsu8Q", domainHandle, a, len, bList,
                                          invLenA, invLenB, numB, distances, orvixdsp_orxSumOfSquaredDiffsu8Q);
}

void orxSumOfSquaredDiffss8Q_abstractionLayer(uint64_t domainHandle, const int8_t* a, uint32_t len,
                                              const int8_t* const* bList, float invLenA, const float* invLenB,
                                              uint32_t numB, float* distances) {
  squaredDiffs<slot::SumOfSquaredDiffss8>("Malloc failure in orxSumOfSquaredDiffss8Q ", domainHandle, a, len, bList,
                                          invLenA, invLenB, numB, distances, orvixdsp_orxSumOfSquaredDiffss8Q);
}

void orxSumOfSquaredDiffsf32Q_abstractionLayer(uint64_t domainHandle, const float* a, uint32_t len,
                                               const float* const* bList, float invLenA, const float* invLenB,
                                               uint32_t numB, float* distances) {
  // Lengths count elements, not bytes: a vector of 128 floats is sent with length 128, not 512.
  squaredDiffs<slot::SumOfSquaredDiffsf32>("Malloc failure in orxSumOfSquaredDiffsf32Q ", domainHandle, a, len, bList,
                                           invLenA, invLenB, numB, distances, orvixdsp_orxSumOfSquaredDiffsf32Q);
}

void orxSort8Scoresf32Q_abstractionLayer(uint64_t domainHandle, float* inScores, float* outScores) {
  // The operation works on exactly 8 scores, so the lengths depend on nothing but whether the
  // pointers are set.
  const uint32_t inScoresLen = inScores ? 8 : 0, outScoresLen = outScores ? 8 : 0;
  const auto call = [&](uint64_t live) {
    return orvixdsp_orxSort8Scoresf32Q(live, inScores, inScoresLen, outScores, outScoresLen);
  };
  if (deliver(domainHandle, call)) return;
  ORX_LOG_ERROR("D4 run failed. Falling back to Sirvek.");
  fallBack<slot::Sort8Scoresf32>(inScores, outScores);
}

// The positions `first` to min(first + 100, last) of `indices` are read, and the vectors that they name.
int32_t orxDescriptorSampledMeanAndVar36f32Q_abstractionLayer(uint64_t domainHandle, const float* src, int32_t first,
                                                              int32_t last, const int32_t* indices, float* means,
                                                              float* vars, float* reserved) {
  int32_t status = 0;
  // Must come before the scan below, which reads `indices` on this side. A missing array fails at
  // once, without trying the CPU.
  if (!indices) {
    ORX_LOG_ERROR("Variable Index input buffer unallocated\n");
    return -1;
  }
  // One past the last position read. With first 0 and last 500 it is 101, so 101 positions are
  // used; with first 450 and last 500 it is 501, so 51 are. Length keeps first + 100 from
  // overflowing near the top of int32_t.
  const Length end = Length{first} + 100 <= last ? Length{first} + 101 : Length{last} + 1;
  // One vector, which stands when the range below is empty.
  Length srcLen = 36;
  // A negative `first` would index before the array. With first 5 and last 3, `end` is 4 and
  // nothing is scanned.
  if (first >= 0 && end > first) {
    int32_t largest = 0;
    // The DSP needs the length of `src` up to the furthest vector named. If the largest index is
    // 9, that is 10 * 36 = 360 floats. Starting from 0 keeps negative indices from lowering it.
    for (Length i = first; i < end; ++i) largest = std::max(largest, indices[i]);
    srcLen = (Length{largest} + 1) * 36;
  }
  // The DSP is given no buffer of the caller's for its work.
  const auto call = [&](uint64_t live) {
    // `end` also serves as the length of `indices`, because the array is sent from position 0 and
    // not from `first`.
    return orvixdsp_orxDescriptorSampledMeanAndVar36f32Q(live, src, src ? srcLen : 0, first, last, indices, end, means,
                                                         means ? 36 : 0, vars, vars ? 36 : 0, reserved, 0, &status);
  };
  // The checks run before the delivery, so a negative `first` or a length that does not fit goes
  // to the CPU without a remote call.
  if (first >= 0 && sendable(srcLen, end) && deliver(domainHandle, call)) return status;
  return fallBack<slot::DescriptorSampledMeanAndVar36f32>(src, first, last, indices, means, vars, reserved);
}

}  // namespace orx
