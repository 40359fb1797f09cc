// The fake DSP's side of the matching operations whose wrappers are written by hand.
#include <gtest/gtest.h>

#include "catalogue/matching.h"
#include "dsp/matching.h"
#include "tests/dsp/visit.h"
#include "xdsp_rpc/vector_list.h"

namespace orx {
namespace {

// Declares the list and every vector in it. The body gets a list of the vectors' copies.
template <class T>
std::vector<const T*> carryList(test::Visit& visit, const orxRemoteVectorRef*& entries, uint32_t count,
                                uint32_t length) {
  std::vector<const T*> vectors;
  // Without entries there is nothing to walk, and when the visit does not run the body needs no
  // vectors. Both cases return an empty list.
  if (!visit.runs() || !entries) return vectors;
  for (uint32_t i = 0; i < count; ++i) {
    // These two checks cover the block as it was sent: each entry must state the common length,
    // counted in elements, and leave its padding at 0.
    EXPECT_EQ(entries[i].length, length);
    EXPECT_EQ(entries[i].unused, 0u);
    vectors.push_back(static_cast<const T*>(entries[i].vector));
  }
  // A second loop, because carry() gets a reference to the list's own element so that the body
  // finds the copy there. Adding elements afterwards could move them, so the list has to be
  // complete first, and callers must keep it unchanged until the visit ends.
  for (const T*& vector : vectors) visit.carry(vector, length);
  visit.carry(entries, count);
  return vectors;
}

// Serves the three forms whose vector length is an argument. The element type and the C function
// that does the arithmetic are template parameters, so the forms differ in nothing else.
template <class T, auto kBody>
int32_t squaredDiffs(const char* function, uint64_t handle, const T* a, uint32_t aLen, uint32_t len,
                     const orxRemoteVectorRef* bList, uint32_t bListLen, float invLenA, const float* invLenB,
                     uint32_t invLenBLen, uint32_t numB, float* distances, uint32_t distancesLen) {
  // The arguments are captured before any carry(), so the record shows the addresses that the
  // wrapper sent.
  test::Visit visit(function, handle,
                    {a, aLen, len, bList, bListLen, invLenA, invLenB, invLenBLen, numB, distances, distancesLen});
  // Must outlive end(): the body reads the list, and the visit holds references into it.
  const std::vector<const T*> vectors = carryList<T>(visit, bList, bListLen, len);
  visit.carry(a, aLen);
  visit.carry(invLenB, invLenBLen);
  visit.carry(distances, distancesLen);
  // A null list reaches the body as null, not as the data pointer of an empty vector. The body
  // counts by numB, while the separate lengths only size the copies.
  if (visit.begin()) kBody(a, len, bList ? vectors.data() : nullptr, invLenA, invLenB, numB, distances);
  return visit.end();
}

}  // namespace

int32_t orvixdsp_orxSumOfSquaredDiffs36xNs8Q(uint64_t handle, const int8_t* A, uint32_t ALen,
                                             const orxRemoteVectorRef* B, uint32_t BLen, float invLenA,
                                             const float* invLenB, uint32_t invLenBLen, uint32_t numB, float* distances,
                                             uint32_t distancesLen) {
  test::Visit visit(__func__, handle, {A, ALen, B, BLen, invLenA, invLenB, invLenBLen, numB, distances, distancesLen});
  // This form has no length argument; 36 is fixed on both sides, which is why it does not go
  // through squaredDiffs().
  const std::vector<const int8_t*> vectors = carryList<int8_t>(visit, B, BLen, 36);
  visit.carry(A, ALen);
  visit.carry(invLenB, invLenBLen);
  visit.carry(distances, distancesLen);
  if (visit.begin()) orxSumOfSquaredDiffs36xNs8C(A, B ? vectors.data() : nullptr, invLenA, invLenB, numB, distances);
  return visit.end();
}

int32_t orvixdsp_orxSumOfSquaredDiffsu8Q(uint64_t handle, const uint8_t* a, uint32_t aLen, uint32_t len,
                                         const orxRemoteVectorRef* bList, uint32_t bListLen, float invLenA,
                                         const float* invLenB, uint32_t invLenBLen, uint32_t numB, float* distances,
                                         uint32_t distancesLen) {
  // __func__ is passed from here because inside squaredDiffs() it would name the helper, and the
  // record has to name the stub.
  return squaredDiffs<uint8_t, orxSumOfSquaredDiffsu8C>(__func__, handle, a, aLen, len, bList, bListLen, invLenA,
                                                        invLenB, invLenBLen, numB, distances, distancesLen);
}

int32_t orvixdsp_orxSumOfSquaredDiffss8Q(uint64_t handle, const int8_t* a, uint32_t aLen, uint32_t len,
                                         const orxRemoteVectorRef* bList, uint32_t bListLen, float invLenA,
                                         const float* invLenB, uint32_t invLenBLen, uint32_t numB, float* distances,
                                         uint32_t distancesLen) {
  return squaredDiffs<int8_t, orxSumOfSquaredDiffss8C>(__func__, handle, a, aLen, len, bList, bListLen, invLenA,
                                                       invLenB, invLenBLen, numB, distances, distancesLen);
}

int32_t orvixdsp_orxSumOfSquaredDiffsf32Q(uint64_t handle, const float* a, uint32_t aLen, uint32_t len,
                                          const orxRemoteVectorRef* bList, uint32_t bListLen, float invLenA,
                                          const float* invLenB, uint32_t invLenBLen, uint32_t numB, float* distances,
                                          uint32_t distancesLen) {
  // The lengths count floats, not bytes; the element type lets carry() size the copies.
  return squaredDiffs<float, orxSumOfSquaredDiffsf32C>(__func__, handle, a, aLen, len, bList, bListLen, invLenA,
                                                       invLenB, invLenBLen, numB, distances, distancesLen);
}

int32_t orvixdsp_orxDescriptorSampledMeanAndVar36f32Q(uint64_t handle, const float* src, uint32_t srcLen, int32_t first,
                                                      int32_t last, const int32_t* indices, uint32_t indicesLen,
                                                      float* means, uint32_t meansLen, float* vars, uint32_t varsLen,
                                                      float* reserved, uint32_t reservedLen, int32_t* status) {
  test::Visit visit(
      __func__, handle,
      {src, srcLen, first, last, indices, indicesLen, means, meansLen, vars, varsLen, reserved, reservedLen, *status});
  // srcLen comes from the largest index that is read, for example 288 for index 7, so the body
  // sees just the vectors it can reach.
  visit.carry(src, srcLen);
  visit.carry(indices, indicesLen);
  visit.carry(means, meansLen);
  visit.carry(vars, varsLen);
  visit.carry(reserved, reservedLen);
  // Two results leave this function: *status is the operation's own answer, written only when the
  // body runs, and the return value tells how the call itself went.
  if (visit.begin()) *status = orxDescriptorSampledMeanAndVar36f32C(src, first, last, indices, means, vars, reserved);
  return visit.end();
}

}  // namespace orx
