/*
 * Scalar dot products of one vector with one or four others, and a batch of 3D cross products. The
 * fixed lengths 36, 64 and 128 are thin wrappers that hand their length to dot, dotFour or
 * scaledDotFour. Integer elements are summed exactly as long as 32 bits suffice, and the Norm
 * forms go over to float only after the sum is complete. The dot products check no arguments; the
 * cross product does and returns a status.
 */
#include "catalogue/matching.h"
#include "cpu/matching/vectors.h"
#include "support/log.h"

namespace orx {
namespace {

using namespace matching;

template <class T>
void dotFour(const T* a, FourVectors<T> others, Index length, DotSum<T>* products) {
  // Results follow the order of the array, so products must have room for four. DotSum makes them
  // int32_t for signed elements and uint32_t for unsigned ones.
  for (const T* other : others) *products++ = dot(a, other, length);
}

template <class T>
void scaledDotFour(const T* a, float scaleA, FourVectors<T> others, Index length, const float* scales,
                   float* products) {
  // The sum is scaled by scaleA first and by scales[k] second, an order that fixes the rounding.
  // With inverse lengths as scales this gives the cosine: for two vectors of length 10 with dot
  // product 50, 0.1 * (50 * 0.1) = 0.5.
  for (int k = 0; k < 4; ++k) products[k] = scales[k] * (static_cast<float>(dot(a, others[k], length)) * scaleA);
}

}  // namespace

// A product is at most 128 * 128 = 16384, so up to 131071 elements cannot leave the int32_t range.
// A length of 0 gives 0.
int32_t orxDotProducts8C(const int8_t* A, const int8_t* B, uint32_t len) { return dot(A, B, len); }

// A product is at most 255 * 255 = 65025, so the sum cannot wrap up to 66051 elements.
uint32_t orxDotProductu8C(const uint8_t* A, const uint8_t* B, uint32_t len) { return dot(A, B, len); }

// Float rounding depends on the order of additions, so regrouping them can change the last bits of
// the result.
float orxDotProductf32C(const float* A, const float* B, uint32_t len) { return dot(A, B, len); }

int32_t orxDotProduct36x1s8C(const int8_t* A, const int8_t* B) { return dot(A, B, 36); }

uint32_t orxDotProduct36x1u8C(const uint8_t* A, const uint8_t* B) { return dot(A, B, 36); }

int32_t orxDotProduct64x1s8C(const int8_t* A, const int8_t* B) { return dot(A, B, 64); }

uint32_t orxDotProduct64x1u8C(const uint8_t* A, const uint8_t* B) { return dot(A, B, 64); }

int32_t orxDotProduct128x1s8C(const int8_t* A, const int8_t* B) { return dot(A, B, 128); }

uint32_t orxDotProduct128x1u8C(const uint8_t* A, const uint8_t* B) { return dot(A, B, 128); }

void orxDotProduct36x4s8C(const int8_t* A, const int8_t* B, const int8_t* C, const int8_t* D, const int8_t* E,
                          int32_t* dotProducts) {
  // The braces set the output order: dotProducts[0] belongs to B and dotProducts[3] to E.
  dotFour(A, {B, C, D, E}, 36, dotProducts);
}

void orxDotProduct36x4u8C(const uint8_t* A, const uint8_t* B, const uint8_t* C, const uint8_t* D, const uint8_t* E,
                          uint32_t* dotProducts) {
  dotFour(A, {B, C, D, E}, 36, dotProducts);
}

void orxDotProduct64x4s8C(const int8_t* A, const int8_t* B, const int8_t* C, const int8_t* D, const int8_t* E,
                          int32_t* dotProducts) {
  dotFour(A, {B, C, D, E}, 64, dotProducts);
}

void orxDotProduct64x4u8C(const uint8_t* A, const uint8_t* B, const uint8_t* C, const uint8_t* D, const uint8_t* E,
                          uint32_t* dotProducts) {
  dotFour(A, {B, C, D, E}, 64, dotProducts);
}

void orxDotProduct128x4s8C(const int8_t* A, const int8_t* B, const int8_t* C, const int8_t* D, const int8_t* E,
                           int32_t* dotProducts) {
  dotFour(A, {B, C, D, E}, 128, dotProducts);
}

void orxDotProduct128x4u8C(const uint8_t* A, const uint8_t* B, const uint8_t* C, const uint8_t* D, const uint8_t* E,
                           uint32_t* dotProducts) {
  dotFour(A, {B, C, D, E}, 128, dotProducts);
}

void orxDotProductNorm36x4s8C(const int8_t* A, float invLengthA, const int8_t* vB0, const int8_t* vB1,
                              const int8_t* vB2, const int8_t* vB3, const float* invLengthsB, float* dotProducts) {
  // invLengthsB[k] belongs to vBk, so the order inside the braces must match that of the scales.
  scaledDotFour(A, invLengthA, {vB0, vB1, vB2, vB3}, 36, invLengthsB, dotProducts);
}

void orxDotProductNorm36x4u8C(const uint8_t* A, float invLengthA, const uint8_t* vB0, const uint8_t* vB1,
                              const uint8_t* vB2, const uint8_t* vB3, const float* invLengthsB, float* dotProducts) {
  scaledDotFour(A, invLengthA, {vB0, vB1, vB2, vB3}, 36, invLengthsB, dotProducts);
}

void orxDotProductNorm64x4s8C(const int8_t* A, float invLengthA, const int8_t* vB0, const int8_t* vB1,
                              const int8_t* vB2, const int8_t* vB3, const float* invLengthsB, float* dotProducts) {
  scaledDotFour(A, invLengthA, {vB0, vB1, vB2, vB3}, 64, invLengthsB, dotProducts);
}

void orxDotProductNorm64x4u8C(const uint8_t* A, float invLengthA, const uint8_t* vB0, const uint8_t* vB1,
                              const uint8_t* vB2, const uint8_t* vB3, const float* invLengthsB, float* dotProducts) {
  scaledDotFour(A, invLengthA, {vB0, vB1, vB2, vB3}, 64, invLengthsB, dotProducts);
}

void orxDotProductNorm128x4s8C(const int8_t* A, float invLengthA, const int8_t* vB0, const int8_t* vB1,
                               const int8_t* vB2, const int8_t* vB3, const float* invLengthsB, float* dotProducts) {
  scaledDotFour(A, invLengthA, {vB0, vB1, vB2, vB3}, 128, invLengthsB, dotProducts);
}

void orxDotProductNorm128x4u8C(const uint8_t* A, float invLengthA, const uint8_t* vB0, const uint8_t* vB1,
                               const uint8_t* vB2, const uint8_t* vB3, const float* invLengthsB, float* dotProducts) {
  // The largest sum here, 128 * 65025 = 8323200, is below 2^24, so its conversion to float is
  // exact. That holds for the shorter and the signed forms too.
  scaledDotFour(A, invLengthA, {vB0, vB1, vB2, vB3}, 128, invLengthsB, dotProducts);
}

orxStatus orxCrossProduct3x1f32C(const float* a, const float* b, float* c, uint32_t N) {
  ORX_CHECK(a && b && c && N > 0, ORVIX_BAD_ARGUMENT);
  // N counts triples, so N = 2 covers floats 0 to 5 of each array. Each triple is computed in full
  // before it is stored, which is what permits c to equal a or b. A shifted overlap such as c = a
  // + 1 would overwrite components of the next triple before they are read.
  crossProducts(a, b, c, 0, N);
  return ORVIX_SUCCESS;
}

}  // namespace orx
