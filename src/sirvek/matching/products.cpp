/*
 * Computes dot products with NEON templates, either of one pair of vectors or of one vector
 * against four others at once. Where the length is an argument the call goes to vectorDot; where
 * it is fixed at 36, 64 or 128 it is a template argument of Query, so the caller must supply that
 * many elements. The normalised forms share scaledDotFour, which turns four integer products into
 * floats and scales them. The cross product stands apart: it takes four 3-vectors per step and
 * leaves the remainder to crossProducts.
 */
#include "catalogue/matching.h"
#include "sirvek/matching/dot_product.h"

namespace orx {
namespace {

using namespace matching;
using namespace neon;

// Scales four dot products by one factor for `a` and a separate factor for each of the others. The
// longest vectors used here give at most 128 * 255 * 255 = 8,323,200, below 2^24, so the
// conversion to float loses nothing. With a product of 200, scaleA 0.1 and scales[0] 0.05,
// products[0] becomes about 1.
template <int kLength, class T>
void scaledDotFour(const T* a, float scaleA, FourVectors<T> others, const float* scales, float* products) {
  store(products, load(scales) * (toFloat(Query<T, kLength>(a).dot(others)) * scaleA));
}

}  // namespace

// Terms of -128 * -128 = 16,384 reach 2^31 at 131,072 elements, so a longer vector may have a sum
// that does not fit.
int32_t orxDotProducts8V(const int8_t* A, const int8_t* B, uint32_t len) { return vectorDot(A, B, len); }

// At 255 * 255 = 65,025 per element, a sum of up to 66,051 elements is sure to fit 32 bits.
uint32_t orxDotProductu8V(const uint8_t* A, const uint8_t* B, uint32_t len) { return vectorDot(A, B, len); }

float orxDotProductf32V(const float* A, const float* B, uint32_t len) { return vectorDot(A, B, len); }

int32_t orxDotProduct36x1s8V(const int8_t* A, const int8_t* B) { return Query<int8_t, 36>(A).dot(B); }

uint32_t orxDotProduct36x1u8V(const uint8_t* A, const uint8_t* B) { return Query<uint8_t, 36>(A).dot(B); }

int32_t orxDotProduct64x1s8V(const int8_t* A, const int8_t* B) { return Query<int8_t, 64>(A).dot(B); }

uint32_t orxDotProduct64x1u8V(const uint8_t* A, const uint8_t* B) { return Query<uint8_t, 64>(A).dot(B); }

int32_t orxDotProduct128x1s8V(const int8_t* A, const int8_t* B) { return Query<int8_t, 128>(A).dot(B); }

uint32_t orxDotProduct128x1u8V(const uint8_t* A, const uint8_t* B) { return Query<uint8_t, 128>(A).dot(B); }

// The results follow the order of the arguments: B's product in dotProducts[0], E's in
// dotProducts[3].
void orxDotProduct36x4s8V(const int8_t* A, const int8_t* B, const int8_t* C, const int8_t* D, const int8_t* E,
                          int32_t* dotProducts) {
  store(dotProducts, Query<int8_t, 36>(A).dot({B, C, D, E}));
}

void orxDotProduct36x4u8V(const uint8_t* A, const uint8_t* B, const uint8_t* C, const uint8_t* D, const uint8_t* E,
                          uint32_t* dotProducts) {
  store(dotProducts, Query<uint8_t, 36>(A).dot({B, C, D, E}));
}

void orxDotProduct64x4s8V(const int8_t* A, const int8_t* B, const int8_t* C, const int8_t* D, const int8_t* E,
                          int32_t* dotProducts) {
  store(dotProducts, Query<int8_t, 64>(A).dot({B, C, D, E}));
}

void orxDotProduct64x4u8V(const uint8_t* A, const uint8_t* B, const uint8_t* C, const uint8_t* D, const uint8_t* E,
                          uint32_t* dotProducts) {
  store(dotProducts, Query<uint8_t, 64>(A).dot({B, C, D, E}));
}

void orxDotProduct128x4s8V(const int8_t* A, const int8_t* B, const int8_t* C, const int8_t* D, const int8_t* E,
                           int32_t* dotProducts) {
  store(dotProducts, Query<int8_t, 128>(A).dot({B, C, D, E}));
}

void orxDotProduct128x4u8V(const uint8_t* A, const uint8_t* B, const uint8_t* C, const uint8_t* D, const uint8_t* E,
                           uint32_t* dotProducts) {
  store(dotProducts, Query<uint8_t, 128>(A).dot({B, C, D, E}));
}

// Nothing is divided here: the caller passes the inverse lengths, and so decides what a vector of
// zeros gets. invLengthsB holds four values, in the order vB0 to vB3.
void orxDotProductNorm36x4s8V(const int8_t* A, float invLengthA, const int8_t* vB0, const int8_t* vB1,
                              const int8_t* vB2, const int8_t* vB3, const float* invLengthsB, float* dotProducts) {
  scaledDotFour<36>(A, invLengthA, {vB0, vB1, vB2, vB3}, invLengthsB, dotProducts);
}

void orxDotProductNorm36x4u8V(const uint8_t* A, float invLengthA, const uint8_t* vB0, const uint8_t* vB1,
                              const uint8_t* vB2, const uint8_t* vB3, const float* invLengthsB, float* dotProducts) {
  scaledDotFour<36>(A, invLengthA, {vB0, vB1, vB2, vB3}, invLengthsB, dotProducts);
}

void orxDotProductNorm64x4s8V(const int8_t* A, float invLengthA, const int8_t* vB0, const int8_t* vB1,
                              const int8_t* vB2, const int8_t* vB3, const float* invLengthsB, float* dotProducts) {
  scaledDotFour<64>(A, invLengthA, {vB0, vB1, vB2, vB3}, invLengthsB, dotProducts);
}

void orxDotProductNorm64x4u8V(const uint8_t* A, float invLengthA, const uint8_t* vB0, const uint8_t* vB1,
                              const uint8_t* vB2, const uint8_t* vB3, const float* invLengthsB, float* dotProducts) {
  scaledDotFour<64>(A, invLengthA, {vB0, vB1, vB2, vB3}, invLengthsB, dotProducts);
}

void orxDotProductNorm128x4s8V(const int8_t* A, float invLengthA, const int8_t* vB0, const int8_t* vB1,
                               const int8_t* vB2, const int8_t* vB3, const float* invLengthsB, float* dotProducts) {
  scaledDotFour<128>(A, invLengthA, {vB0, vB1, vB2, vB3}, invLengthsB, dotProducts);
}

void orxDotProductNorm128x4u8V(const uint8_t* A, float invLengthA, const uint8_t* vB0, const uint8_t* vB1,
                               const uint8_t* vB2, const uint8_t* vB3, const float* invLengthsB, float* dotProducts) {
  scaledDotFour<128>(A, invLengthA, {vB0, vB1, vB2, vB3}, invLengthsB, dotProducts);
}

orxStatus orxCrossProduct3x1f32V(const float* a, const float* b, float* c, uint32_t N) {
  // Null pointers are accepted only when there is nothing to do.
  if (N != 0 && !(a && b && c)) return ORVIX_BAD_ARGUMENT;
  Index i = 0;
  // With N = 10, blocks start at 0 and 4, and crossProducts below takes vectors 8 and 9.
  for (; i + 4 <= N; i += 4) {
    // vld3q splits 12 packed floats into x, y and z lanes. Both inputs are loaded before c is
    // written.
    const float32x4x3_t first = vld3q_f32(a + 3 * i), second = vld3q_f32(b + 3 * i);
    const auto [x, y, z] = cross(first.val, second.val);
    vst3q_f32(c + 3 * i, (float32x4x3_t{x, y, z}));
  }
  crossProducts(a, b, c, i, N);
  return ORVIX_SUCCESS;
}

}  // namespace orx
