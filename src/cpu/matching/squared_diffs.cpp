/*
 * Squared distances between one vector and several others, taken from dot products and inverse
 * lengths instead of element differences. With lengths of 10 and a dot product of 50 the result is
 * |2 - 2 * 0.1 * 0.1 * 50| = 1.
 */
#include "catalogue/matching.h"
#include "cpu/matching/vectors.h"

namespace orx {

using namespace matching;

void orxSumOfSquaredDiffs36x4s8C(const int8_t* A, const int8_t* B, const int8_t* C, const int8_t* D, const int8_t* E,
                                 float invLenA, const float* invLenB, float* distances) {
  const int8_t* const list[] = {B, C, D, E};
  unitDistances<dot<int8_t>>(A, kDescriptorLength, list, invLenA, invLenB, 4, distances);
}

void orxSumOfSquaredDiffs36xNs8C(const int8_t* A, const int8_t* const* B, float invLenA, const float* invLenB,
                                 uint32_t numB, float* distances) {
  Index i = 0;
  // Whole groups of four go first and the loop below takes the rest: numB = 10 makes two calls,
  // then handles 8 and 9 singly.
  for (; i + 4 <= numB; i += 4) {
    orxSumOfSquaredDiffs36x4s8(A, B[i], B[i + 1], B[i + 2], B[i + 3], invLenA, invLenB + i, distances + i);
  }
  for (; i < numB; ++i) {
    // F is named because the integer dot product would otherwise conflict with float in its
    // deduction.
    distances[i] = std::fabs(unitDistance<float>(invLenA, invLenB[i], orxDotProduct36x1s8(A, B[i])));
  }
}

void orxSumOfSquaredDiffsu8C(const uint8_t* a, uint32_t len, const uint8_t* const* bList, float invLenA,
                             const float* invLenB, uint32_t numB, float* distances) {
  // With len 0 and finite inverse lengths each distance is 2.
  unitDistances<dot<uint8_t>>(a, len, bList, invLenA, invLenB, numB, distances);
}

void orxSumOfSquaredDiffss8C(const int8_t* a, uint32_t len, const int8_t* const* bList, float invLenA,
                             const float* invLenB, uint32_t numB, float* distances) {
  unitDistances<dot<int8_t>>(a, len, bList, invLenA, invLenB, numB, distances);
}

void orxSumOfSquaredDiffsf32C(const float* a, uint32_t len, const float* const* bList, float invLenA,
                              const float* invLenB, uint32_t numB, float* distances) {
  unitDistances<orxDotProductf32>(a, len, bList, invLenA, invLenB, numB, distances);
}

}  // namespace orx
