/*
 * Counts the 1 bits of byte strings, and the Hamming distance of two strings as the 1 bits of
 * their exclusive or. All entry points rest on laneCounts, which takes one string or two.
 * countBits handles strings of any length, countFour compares or counts four short ones at once,
 * and the fixed lengths of 32 and 64 bytes go straight to laneCounts.
 */
#include "catalogue/matching.h"
#include "cpu/matching/vectors.h"
#include "sirvek/common/rows.h"

namespace orx {
namespace {

using namespace neon;

// The 1 bits of one string, or of the exclusive or of two, spread over the lanes. A lane reaches kLength / 2.
template <int kLength, class... Bytes>
[[gnu::always_inline]] inline uint8x16_t laneCounts(const Bytes*... strings) {
  uint8x16_t counts = {};
  // With a single string the fold is just the load. kLength must be a multiple of 16, or the last
  // bytes would be left out.
  unroll<kLength / 16>([&](int i) { counts += vcntq_u8((load(strings + 16 * i) ^ ...)); });
  return counts;
}

template <class... Bytes>
[[gnu::flatten]] uint32_t countBits(Index length, const Bytes*... strings) {
  // A block adds at most 16 * 8 = 128 to a lane. Twice the length could reach 256 and wrap the
  // 8-bit lanes.
  constexpr Index kBlock = 256;
  uint32_t count = 0;
  for (; length >= kBlock; length -= kBlock, ((strings += kBlock), ...)) {
    count += vaddlvq_u8(laneCounts<kBlock>(strings...));
  }
  // Fewer than 256 bytes are left, so at most 15 registers add up to 120 per lane. Of 300 bytes,
  // one block takes 256, two registers take 32 and the table the last 12.
  uint8x16_t rest = {};
  forEachBlockThenTail<16>(
      0, length, [&](Index i) { rest += laneCounts<16>((strings + i)...); },
      [&](Index i) { count += precomputed[(strings[i] ^ ...)]; });
  return count + vaddlvq_u8(rest);
}

template <int kLength, class... Bytes>
[[gnu::flatten]] void countFour(matching::FourVectors<uint8_t> vectors, uint32_t* counts, const Bytes*... against) {
  const auto of = [&](int k) { return laneCounts<kLength>(vectors[k], against...); };
  // Four lanes to a vector, of at most 128 each.
  const uint8x16_t quarters = vpaddq_u8(vpaddq_u8(of(0), of(1)), vpaddq_u8(of(2), of(3)));
  store(counts, vpaddlq_u16(vpaddlq_u8(quarters)));
}

}  // namespace

uint32_t orxBitCountu8V(const uint8_t* src, uint32_t length) { return countBits(length, src); }

uint32_t orxBitCountu32V(const uint32_t* src, uint32_t length) {
  // The length counts words and is widened before the multiplication: 2^30 words are 2^32 bytes,
  // which would be 0 in 32 bits.
  return countBits(Index{length} * 4, reinterpret_cast<const uint8_t*>(src));
}

uint32_t orxBitCount32x1u8V(const uint8_t* src) { return vaddlvq_u8(laneCounts<32>(src)); }

uint32_t orxBitCount64x1u8V(const uint8_t* src) { return vaddlvq_u8(laneCounts<64>(src)); }

void orxBitCount32x4u8V(const uint8_t* A, const uint8_t* B, const uint8_t* C, const uint8_t* D, uint32_t* count) {
  countFour<32>({A, B, C, D}, count);
}

void orxBitCount64x4u8V(const uint8_t* A, const uint8_t* B, const uint8_t* C, const uint8_t* D, uint32_t* count) {
  countFour<64>({A, B, C, D}, count);
}

uint32_t orxHammingDistanceu8V(const uint8_t* A, const uint8_t* B, uint32_t length) { return countBits(length, A, B); }

uint32_t orxHammingDistance32x1u8V(const uint8_t* A, const uint8_t* B) { return vaddlvq_u8(laneCounts<32>(A, B)); }

uint32_t orxHammingDistance64x1u8V(const uint8_t* A, const uint8_t* B) { return vaddlvq_u8(laneCounts<64>(A, B)); }

void orxHammingDistance32x4u8a4V(const uint8_t* A, const uint8_t* B, const uint8_t* C, const uint8_t* D,
                                 const uint8_t* E, uint32_t* distances) {
  // A is compared with each of the others, so distances[0] belongs to B and distances[3] to E.
  countFour<32>({B, C, D, E}, distances, A);
}

void orxHammingDistance64x4u8V(const uint8_t* A, const uint8_t* B, const uint8_t* C, const uint8_t* D, const uint8_t* E,
                               uint32_t* distances) {
  countFour<64>({B, C, D, E}, distances, A);
}

}  // namespace orx
