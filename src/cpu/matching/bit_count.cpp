/*
 * Counts the 1 bits in byte strings, and the bits in which two strings differ, by looking up one
 * byte at a time in a table. The exported functions are thin wrappers that fix the length or pass
 * it on: countBits handles one string or one pair, and countFour repeats it for four vectors.
 */
#include <bit>

#include "catalogue/matching.h"
#include "cpu/matching/vectors.h"

namespace orx {

constexpr std::array<uint8_t, 256> precomputed = [] {
  std::array<uint8_t, 256> counts{};
  // The index is wider than a byte, because a uint8_t would wrap to 0 before reaching 256 and the
  // loop would not end.
  for (unsigned byte = 0; byte < counts.size(); ++byte) counts[byte] = std::popcount(byte);
  return counts;
}();

namespace {

// The 1 bits of one string, or of the exclusive or of two.
template <class... Bytes>
uint32_t countBits(Index length, const Bytes*... strings) {
  uint32_t count = 0;
  // The fold leaves a lone string's byte as it is and combines a pair's. For 0xF0 and 0x3C it
  // gives 0xCC, which adds 4.
  for (Index i = 0; i < length; ++i) count += precomputed[(strings[i] ^ ...)];
  return count;
}

template <class... Bytes>
void countFour(Index length, matching::FourVectors<uint8_t> vectors, uint32_t* counts, const Bytes*... against) {
  for (const uint8_t* vector : vectors) *counts++ = countBits(length, vector, against...);
}

}  // namespace

uint32_t orxBitCountu8C(const uint8_t* src, uint32_t length) { return countBits(length, src); }

uint32_t orxBitCountu32C(const uint32_t* src, uint32_t length) {
  // The braces make the product an Index; in uint32_t it would wrap from 2^30 words up. The order
  // of the bytes within a word does not change the sum.
  return countBits(Index{length} * 4, reinterpret_cast<const uint8_t*>(src));
}

uint32_t orxBitCount32x1u8C(const uint8_t* src) { return countBits(32, src); }

uint32_t orxBitCount64x1u8C(const uint8_t* src) { return countBits(64, src); }

void orxBitCount32x4u8C(const uint8_t* A, const uint8_t* B, const uint8_t* C, const uint8_t* D, uint32_t* count) {
  countFour(32, {A, B, C, D}, count);
}

void orxBitCount64x4u8C(const uint8_t* A, const uint8_t* B, const uint8_t* C, const uint8_t* D, uint32_t* count) {
  countFour(64, {A, B, C, D}, count);
}

uint32_t orxHammingDistanceu8C(const uint8_t* A, const uint8_t* B, uint32_t length) { return countBits(length, A, B); }

uint32_t orxHammingDistance32x1u8C(const uint8_t* A, const uint8_t* B) { return countBits(32, A, B); }

uint32_t orxHammingDistance32x1u8a4C(const uint8_t* A, const uint8_t* B) { return countBits(32, A, B); }

uint32_t orxHammingDistance64x1u8C(const uint8_t* A, const uint8_t* B) { return countBits(64, A, B); }

uint32_t orxHammingDistance64x1u8a4C(const uint8_t* A, const uint8_t* B) { return countBits(64, A, B); }

void orxHammingDistance32x4u8a4C(const uint8_t* A, const uint8_t* B, const uint8_t* C, const uint8_t* D,
                                 const uint8_t* E, uint32_t* distances) {
  // A is compared with each of the others, and the distances come out in the order B, C, D, E.
  countFour(32, {B, C, D, E}, distances, A);
}

void orxHammingDistance64x4u8C(const uint8_t* A, const uint8_t* B, const uint8_t* C, const uint8_t* D, const uint8_t* E,
                               uint32_t* distances) {
  countFour(64, {B, C, D, E}, distances, A);
}

void orxHammingDistance64x4u8a4C(const uint8_t* A, const uint8_t* B, const uint8_t* C, const uint8_t* D,
                                 const uint8_t* E, uint32_t* distances) {
  countFour(64, {B, C, D, E}, distances, A);
}

}  // namespace orx
