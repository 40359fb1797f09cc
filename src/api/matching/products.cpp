/*
 * Forwards dot products of byte and float vectors, singly, one against four, scaled by inverse
 * lengths, or of a patch with image windows. Templates hold the common sequence of processor
 * conditions, trace, pointer checks and call, and the entries choose the slot. Forms with a result
 * return a refusal value for a null vector, while forms that write to an array use a requirement
 * check. The image forms also make sure that the windows stay within the row before any pixel is
 * read.
 */
#include "catalogue/matching.h"
#include "dispatch/call.h"
#include "support/selection.h"

using namespace orx;

namespace {

// The result for a null vector.
template <class T>
constexpr int32_t kRefused = std::is_signed_v<T> ? -1 : 0;

// The refusal value follows the element type: -1 for signed vectors and 0 for unsigned ones, where
// -1 would come back as 4294967295.
template <class Slot, uintptr_t kDspAlignment, class T>
auto dotOfAnyLength(const char* entry, const T* A, const T* B, uint32_t len) {
  Call<Slot> call(entry);
  // Both vectors count towards the size, so two of 500 bytes weigh as 1000.
  call.dspNeeds(2 * len >= kDspMinPixelsU8 && aligned<kDspAlignment>(A, B));
  call.trace();
  return A && B ? call(A, B, len) : kRefused<T>;
}

// Vectors of a fixed length never repay the trip to the DSP.
template <class Slot, class T>
auto dotOfOne(const char* entry, const T* A, const T* B) {
  Call<Slot> call(entry);
  call.dspNeeds(false);
  call.trace();
  return A && B ? call(A, B) : kRefused<T>;
}

// The condition text is a parameter because one entry words it differently. The test itself is the
// same for all of them.
template <class Slot, class T, class Sum>
void dotOfFour(const char* entry, const T* A, const T* B, const T* C, const T* D, const T* E, Sum* dotProducts,
               const char* conditions = "A && B && C && D && E && dotProducts") {
  Call<Slot> call(entry);
  call.dspNeeds(false);
  // Just the output has an alignment to meet; the five vectors may lie anywhere.
  call.gpuNeeds(aligned<16>(dotProducts));
  call.trace();
  ORX_REQUIRE_AS(conditions, A && B && C && D && E && dotProducts);
  call(A, B, C, D, E, dotProducts);
}

// A comes with its inverse length as a plain value, whereas those of the four other vectors are
// read from invLengthsB.
template <class Slot, class T>
void scaledDotOfFour(const char* entry, const T* A, float invLengthA, const T* vB0, const T* vB1, const T* vB2,
                     const T* vB3, const float* invLengthsB, float* dotProducts) {
  Call<Slot> call(entry);
  call.dspNeeds(false);
  // Both float arrays hold four values, 16 bytes, and must be aligned to that size for the GPU.
  call.gpuNeeds(aligned<16>(invLengthsB, dotProducts));
  call.trace();
  ORX_REQUIRE(A && vB0 && vB1 && vB2 && vB3 && invLengthsB && dotProducts);
  call(A, invLengthA, vB0, vB1, vB2, vB3, invLengthsB, dotProducts);
}

// Whether `columns` windows side by side, from the one at (x, y), lie in the rows of the image. A window reaches 4
// pixels left of and above its point, and 3 right of and below it. No height is at hand (imgH only serves to choose
// a processor), so of the rows only the top one is checked.
bool windowsInRows(int32_t x, int32_t y, uint64_t columns, uint16_t imgW) {
  // One window is 8 pixels wide and each further one adds a column, hence columns + 7. With x = 4
  // and one column the span starts at 0 and needs a width of 8; with x = 3 it would start at -1.
  // The 64-bit types keep x - 4 and columns + 7 from overflowing at the extremes of their 32-bit
  // inputs.
  return spanInside(int64_t{x} - 4, columns + 7, imgW) && y >= 4;
}

}  // namespace

int32_t orxDotProducts8(const int8_t* A, const int8_t* B, uint32_t len) {
  // Signed vectors need 4-byte alignment for the DSP, unsigned ones 8.
  return dotOfAnyLength<slot::DotProducts8, 4>(__func__, A, B, len);
}

uint32_t orxDotProductu8(const uint8_t* A, const uint8_t* B, uint32_t len) {
  return dotOfAnyLength<slot::DotProductu8, 8>(__func__, A, B, len);
}

float orxDotProductf32(const float* A, const float* B, uint32_t len) {
  // This does not go through the template: its refusal value is a float, and the DSP is chosen by
  // alignment, with no minimum length.
  Call<slot::DotProductf32> call(__func__);
  call.dspNeeds(aligned<8>(A, B));
  // The null tests come along because a null address would count as aligned.
  call.gpuNeeds(A && B && aligned<16>(A, B));
  call.trace();
  return A && B ? call(A, B, len) : -1.0f;
}

int32_t orxDotProduct36x1s8(const int8_t* A, const int8_t* B) {
  Call<slot::DotProduct36x1s8> call(__func__);
  // The column is named directly, where the other fixed-length products go through the template
  // and merely rule out the DSP.
  call.useColumn(ORX_IMPL_NEON);
  call.trace();
  return A && B ? call(A, B) : -1;
}

uint32_t orxDotProduct36x1u8(const uint8_t* A, const uint8_t* B) {
  return dotOfOne<slot::DotProduct36x1u8>(__func__, A, B);
}

int32_t orxDotProduct64x1s8(const int8_t* A, const int8_t* B) {
  return dotOfOne<slot::DotProduct64x1s8>(__func__, A, B);
}

uint32_t orxDotProduct64x1u8(const uint8_t* A, const uint8_t* B) {
  return dotOfOne<slot::DotProduct64x1u8>(__func__, A, B);
}

int32_t orxDotProduct128x1s8(const int8_t* A, const int8_t* B) {
  return dotOfOne<slot::DotProduct128x1s8>(__func__, A, B);
}

uint32_t orxDotProduct128x1u8(const uint8_t* A, const uint8_t* B) {
  return dotOfOne<slot::DotProduct128x1u8>(__func__, A, B);
}

void orxDotProduct36x4s8(const int8_t* A, const int8_t* B, const int8_t* C, const int8_t* D, const int8_t* E,
                         int32_t* dotProducts) {
  // The text leaves out dotProducts, but the template still requires it to be non-null.
  dotOfFour<slot::DotProduct36x4s8>(__func__, A, B, C, D, E, dotProducts, "A && B && C && D && E");
}

void orxDotProduct36x4u8(const uint8_t* A, const uint8_t* B, const uint8_t* C, const uint8_t* D, const uint8_t* E,
                         uint32_t* dotProducts) {
  dotOfFour<slot::DotProduct36x4u8>(__func__, A, B, C, D, E, dotProducts);
}

void orxDotProduct64x4s8(const int8_t* A, const int8_t* B, const int8_t* C, const int8_t* D, const int8_t* E,
                         int32_t* dotProducts) {
  dotOfFour<slot::DotProduct64x4s8>(__func__, A, B, C, D, E, dotProducts);
}

void orxDotProduct64x4u8(const uint8_t* A, const uint8_t* B, const uint8_t* C, const uint8_t* D, const uint8_t* E,
                         uint32_t* dotProducts) {
  dotOfFour<slot::DotProduct64x4u8>(__func__, A, B, C, D, E, dotProducts);
}

void orxDotProduct128x4s8(const int8_t* A, const int8_t* B, const int8_t* C, const int8_t* D, const int8_t* E,
                          int32_t* dotProducts) {
  dotOfFour<slot::DotProduct128x4s8>(__func__, A, B, C, D, E, dotProducts);
}

void orxDotProduct128x4u8(const uint8_t* A, const uint8_t* B, const uint8_t* C, const uint8_t* D, const uint8_t* E,
                          uint32_t* dotProducts) {
  dotOfFour<slot::DotProduct128x4u8>(__func__, A, B, C, D, E, dotProducts);
}

// The entries from here on differ in slot and element type alone, so a change to the checks
// belongs in the template.
void orxDotProductNorm36x4s8(const int8_t* A, float invLengthA, const int8_t* vB0, const int8_t* vB1, const int8_t* vB2,
                             const int8_t* vB3, const float* invLengthsB, float* dotProducts) {
  scaledDotOfFour<slot::DotProductNorm36x4s8>(__func__, A, invLengthA, vB0, vB1, vB2, vB3, invLengthsB, dotProducts);
}

void orxDotProductNorm36x4u8(const uint8_t* A, float invLengthA, const uint8_t* vB0, const uint8_t* vB1,
                             const uint8_t* vB2, const uint8_t* vB3, const float* invLengthsB, float* dotProducts) {
  scaledDotOfFour<slot::DotProductNorm36x4u8>(__func__, A, invLengthA, vB0, vB1, vB2, vB3, invLengthsB, dotProducts);
}

void orxDotProductNorm64x4s8(const int8_t* A, float invLengthA, const int8_t* vB0, const int8_t* vB1, const int8_t* vB2,
                             const int8_t* vB3, const float* invLengthsB, float* dotProducts) {
  scaledDotOfFour<slot::DotProductNorm64x4s8>(__func__, A, invLengthA, vB0, vB1, vB2, vB3, invLengthsB, dotProducts);
}

void orxDotProductNorm64x4u8(const uint8_t* A, float invLengthA, const uint8_t* vB0, const uint8_t* vB1,
                             const uint8_t* vB2, const uint8_t* vB3, const float* invLengthsB, float* dotProducts) {
  scaledDotOfFour<slot::DotProductNorm64x4u8>(__func__, A, invLengthA, vB0, vB1, vB2, vB3, invLengthsB, dotProducts);
}

void orxDotProductNorm128x4s8(const int8_t* A, float invLengthA, const int8_t* vB0, const int8_t* vB1,
                              const int8_t* vB2, const int8_t* vB3, const float* invLengthsB, float* dotProducts) {
  scaledDotOfFour<slot::DotProductNorm128x4s8>(__func__, A, invLengthA, vB0, vB1, vB2, vB3, invLengthsB, dotProducts);
}

void orxDotProductNorm128x4u8(const uint8_t* A, float invLengthA, const uint8_t* vB0, const uint8_t* vB1,
                              const uint8_t* vB2, const uint8_t* vB3, const float* invLengthsB, float* dotProducts) {
  scaledDotOfFour<slot::DotProductNorm128x4u8>(__func__, A, invLengthA, vB0, vB1, vB2, vB3, invLengthsB, dotProducts);
}

void orxDotProduct8x8u8(const uint8_t* ptch, const uint8_t* img, uint16_t imgW, uint16_t imgH, int32_t x, int32_t y,
                        uint32_t count, uint32_t* dotProducts) {
  Call<slot::DotProduct8x8u8> call(__func__);
  // Widening imgW first matters: two uint16_t values would be multiplied as signed int, and 65535
  // * 65535 overflows that, while 4294836225 fits in uint32_t.
  call.dspNeeds(imgW % 8 == 0 && uint32_t{imgW} * imgH >= kDspMinPixelsU8);
  // This alignment applies to the accelerators in general and comes on top of the DSP condition
  // above.
  call.acceleratorNeeds(aligned<16>(dotProducts));
  call.trace();
  ORX_REQUIRE(ptch && img && dotProducts && imgW);
  // count is the number of windows side by side. For x = 10 and count = 5 the row must have at
  // least 18 pixels, as the last window starts at column 10 and ends at 17.
  ORX_REQUIRE_AS("x >= 4 && y >= 4 && x + count + 3 <= imgW", windowsInRows(x, y, count, imgW));
  call(ptch, img, imgW, imgH, x, y, count, dotProducts);
}

void orxDotProduct11x12u8(const uint8_t* ptch, const uint8_t* img, uint16_t imgW, uint16_t imgH, int32_t x, int32_t y,
                          uint32_t* dotProducts) {
  Call<slot::DotProduct11x12u8> call(__func__);
  // Unlike the 8x8 form, the width need not be a multiple of 8, but the patch must be aligned.
  call.dspNeeds(uint32_t{imgW} * imgH >= kDspMinPixelsU8 && aligned<4>(ptch));
  call.gpuNeeds(aligned<16>(dotProducts));
  call.trace();
  ORX_REQUIRE(ptch && img && dotProducts && imgW);
  // Twelve windows side by side span 12 + 7 = 19 pixels, so the smallest x, 4, needs a width of
  // 19, which agrees with x + 15 in the text.
  ORX_REQUIRE_AS("x >= 4 && y >= 4 && x + 15 <= imgW", windowsInRows(x, y, 12, imgW));
  call(ptch, img, imgW, imgH, x, y, dotProducts);
}

// This entry is not traced, and leaves the checks to its bodies.
orxStatus orxCrossProduct3x1f32(const float* a, const float* b, float* c, uint32_t N) {
  // The Call is a temporary, built and invoked in one expression, and the status of the slot is
  // returned as it is.
  return Call<slot::CrossProduct3x1f32>(__func__)(a, b, c, N);
}
