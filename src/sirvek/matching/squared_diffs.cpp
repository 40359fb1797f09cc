/*
 * Derives distances between vectors from their dot products and inverse lengths, so element
 * differences are never formed. For vectors scaled to unit length that suffices, as |a - b|^2 = 2
 * - 2ab. Descriptors of fixed length go through a Query, four at a time where possible; vectors of
 * run-time length go to unitDistances with the matching vectorDot.
 */
#include "catalogue/matching.h"
#include "sirvek/matching/dot_product.h"

namespace orx {
namespace {

using namespace matching;
using namespace neon;

using Descriptor = Query<int8_t, kDescriptorLength>;

}  // namespace

void orxSumOfSquaredDiffs36x4s8V(const int8_t* A, const int8_t* B, const int8_t* C, const int8_t* D, const int8_t* E,
                                 float invLenA, const float* invLenB, float* distances) {
  store(distances, unitDistance(invLenA, load(invLenB), toFloat(Descriptor(A).dot({B, C, D, E}))));
}

void orxSumOfSquaredDiffs36xNs8V(const int8_t* A, const int8_t* const* B, float invLenA, const float* invLenB,
                                 uint32_t numB, float* distances) {
  // Built once, as both lambdas below use it for the whole list.
  const Descriptor query(A);
  // With numB = 6, one block covers 0 to 3 and the tail takes 4 and 5 singly, so B is not read
  // past numB.
  forEachBlockThenTail<4>(
      0, numB,
      [&](Index i) {
        const float32x4_t products = toFloat(query.dot({B[i], B[i + 1], B[i + 2], B[i + 3]}));
        store(distances + i, unitDistance(invLenA, load(invLenB + i), products));
      },
      [&](Index i) { distances[i] = unitDistance<float>(invLenA, invLenB[i], query.dot(B[i])); });
}

void orxSumOfSquaredDiffsu8V(const uint8_t* a, uint32_t len, const uint8_t* const* bList, float invLenA,
                             const float* invLenB, uint32_t numB, float* distances) {
  unitDistances<vectorDot<uint8_t>>(a, len, bList, invLenA, invLenB, numB, distances);
}

void orxSumOfSquaredDiffss8V(const int8_t* a, uint32_t len, const int8_t* const* bList, float invLenA,
                             const float* invLenB, uint32_t numB, float* distances) {
  unitDistances<vectorDot<int8_t>>(a, len, bList, invLenA, invLenB, numB, distances);
}

void orxSumOfSquaredDiffsf32V(const float* a, uint32_t len, const float* const* bList, float invLenA,
                              const float* invLenB, uint32_t numB, float* distances) {
  unitDistances<vectorDot<float>>(a, len, bList, invLenA, invLenB, numB, distances);
}

}  // namespace orx
