/*
 * Counts the set bits of a vector, or the bits in which vectors differ, by forwarding to the slot
 * of the requested shape. Three templates cover the shapes: any length, one result from a fixed
 * length, and four results at once. They state what the DSP and GPU need, trace, and then test the
 * pointers, which arrive as a pack so that bit counts and distances can share the code. Forms that
 * return the count give 0 for a null vector, and the four-way forms use ORX_REQUIRE_AS.
 */
#include "catalogue/matching.h"
#include "dispatch/call.h"

using namespace orx;

namespace {

// The four-way template knows its vectors just as a pack, so the condition texts are spelled out
// here with the parameter names of the public entries.
constexpr char kCountConditions[] = "A && B && C && D && count";
constexpr char kDistanceConditions[] = "A && B && C && D && E && distances";

template <class Slot, class... T>
uint32_t countAnyLength(const char* entry, uint32_t dspMinLength, uint32_t length, const T*... vectors) {
  Call<Slot> call(entry);
  // The length is in elements, not bytes, so the caller supplies the threshold that suits its
  // element type.
  call.dspNeeds(length >= dspMinLength);
  call.gpuNeeds(aligned<4>(vectors...));
  call.trace();
  // The fold demands that no vector is null. The 0 given for a null one looks the same as a true
  // count of 0, and a length of 0 is passed on to the slot.
  return (vectors && ...) ? call(vectors..., length) : 0;
}

// Vectors of a fixed length never repay the trip to the DSP.
template <class Slot, uintptr_t kGpuAlignment, class... T>
uint32_t countOne(const char* entry, const T*... vectors) {
  Call<Slot> call(entry);
  call.dspNeeds(false);
  call.gpuNeeds(aligned<kGpuAlignment>(vectors...));
  call.trace();
  return (vectors && ...) ? call(vectors...) : 0;
}

// The vectors must come last for the pack to be deduced, so the results pointer moves ahead of
// them here and goes back to the end in the call.
template <class Slot, uintptr_t kGpuAlignment, class... T>
void countFour(const char* entry, const char* conditions, uint32_t* results, const T*... vectors) {
  Call<Slot> call(entry);
  call.dspNeeds(false);
  // The four 32-bit results fill 16 bytes, and the GPU needs them aligned to that whole size,
  // whatever the vectors need.
  call.gpuNeeds(aligned<kGpuAlignment>(vectors...) && aligned<16>(results));
  call.trace();
  ORX_REQUIRE_AS(conditions, (vectors && ...) && results);
  call(vectors..., results);
}

}  // namespace

uint32_t orxBitCountu8(const uint8_t* src, uint32_t length) {
  return countAnyLength<slot::BitCountu8>(__func__, kDspMinPixelsU8, length, src);
}

// Here the length counts 32-bit words, hence the other threshold.
uint32_t orxBitCountu32(const uint32_t* src, uint32_t length) {
  return countAnyLength<slot::BitCountu32>(__func__, kDspMinPixels32, length, src);
}

// The second template argument is the GPU alignment: 4 bytes for the 32-byte vectors, 8 for the
// 64-byte ones.
uint32_t orxBitCount32x1u8(const uint8_t* src) { return countOne<slot::BitCount32x1u8, 4>(__func__, src); }

uint32_t orxBitCount64x1u8(const uint8_t* src) { return countOne<slot::BitCount64x1u8, 8>(__func__, src); }

void orxBitCount32x4u8(const uint8_t* A, const uint8_t* B, const uint8_t* C, const uint8_t* D, uint32_t* count) {
  countFour<slot::BitCount32x4u8, 4>(__func__, kCountConditions, count, A, B, C, D);
}

void orxBitCount64x4u8(const uint8_t* A, const uint8_t* B, const uint8_t* C, const uint8_t* D, uint32_t* count) {
  countFour<slot::BitCount64x4u8, 8>(__func__, kCountConditions, count, A, B, C, D);
}

uint32_t orxHammingDistanceu8(const uint8_t* A, const uint8_t* B, uint32_t length) {
  return countAnyLength<slot::HammingDistanceu8>(__func__, kDspMinPixelsU8, length, A, B);
}

uint32_t orxHammingDistance32x1u8(const uint8_t* A, const uint8_t* B) {
  return countOne<slot::HammingDistance32x1u8, 4>(__func__, A, B);
}

// This has its own slot but asks the GPU for the same 4-byte alignment as the form without the
// suffix.
uint32_t orxHammingDistance32x1u8a4(const uint8_t* A, const uint8_t* B) {
  return countOne<slot::HammingDistance32x1u8a4, 4>(__func__, A, B);
}

uint32_t orxHammingDistance64x1u8(const uint8_t* A, const uint8_t* B) {
  return countOne<slot::HammingDistance64x1u8, 8>(__func__, A, B);
}

uint32_t orxHammingDistance64x1u8a4(const uint8_t* A, const uint8_t* B) {
  return countOne<slot::HammingDistance64x1u8a4, 8>(__func__, A, B);
}

// Five vectors are passed for four distances: A is compared with each of B to E, so the condition
// text with E is the one needed.
void orxHammingDistance32x4u8a4(const uint8_t* A, const uint8_t* B, const uint8_t* C, const uint8_t* D,
                                const uint8_t* E, uint32_t* distances) {
  countFour<slot::HammingDistance32x4u8a4, 4>(__func__, kDistanceConditions, distances, A, B, C, D, E);
}

void orxHammingDistance64x4u8(const uint8_t* A, const uint8_t* B, const uint8_t* C, const uint8_t* D, const uint8_t* E,
                              uint32_t* distances) {
  countFour<slot::HammingDistance64x4u8, 8>(__func__, kDistanceConditions, distances, A, B, C, D, E);
}

void orxHammingDistance64x4u8a4(const uint8_t* A, const uint8_t* B, const uint8_t* C, const uint8_t* D,
                                const uint8_t* E, uint32_t* distances) {
  countFour<slot::HammingDistance64x4u8a4, 8>(__func__, kDistanceConditions, distances, A, B, C, D, E);
}
