/*
 * Matching: bit counts, dot products, patch descriptors and the distances between vectors and between patches.
 *
 * A vector is a packed array of the length that the function's name or an argument gives. Its "inverse length" is
 * 1 / |v|, supplied by the caller. The functions that return a number refuse null pointers silently, with a value
 * that a valid call can return too.
 */
#ifndef ORVIX_MATCHING_H
#define ORVIX_MATCHING_H

#include "orvix/types.h"

/* ---- Bit counts and Hamming distances ----
 *
 * A null vector gives 0. The "a4" forms are meant for 4-byte-aligned vectors, and compute the same as the others.
 */

/** The number of 1 bits in `length` bytes; `length` is below 2^29. */
ORX_API uint32_t orxBitCountu8(const uint8_t* src, uint32_t length);

/** The number of 1 bits in `length` words; `length` is below 2^27. */
ORX_API uint32_t orxBitCountu32(const uint32_t* src, uint32_t length);

/** The number of 1 bits in a vector of 32 or 64 bytes. */
ORX_API uint32_t orxBitCount32x1u8(const uint8_t* src);
ORX_API uint32_t orxBitCount64x1u8(const uint8_t* src);

/** The same for four vectors; `count` receives four values, in argument order. */
ORX_API void orxBitCount32x4u8(const uint8_t* A, const uint8_t* B, const uint8_t* C, const uint8_t* D, uint32_t* count);
ORX_API void orxBitCount64x4u8(const uint8_t* A, const uint8_t* B, const uint8_t* C, const uint8_t* D, uint32_t* count);

/** The number of bits in which two strings of `length` bytes differ; `length` is below 2^29. */
ORX_API uint32_t orxHammingDistanceu8(const uint8_t* A, const uint8_t* B, uint32_t length);

/** The number of bits in which two vectors of 32 or 64 bytes differ. */
ORX_API uint32_t orxHammingDistance32x1u8(const uint8_t* A, const uint8_t* B);
ORX_API uint32_t orxHammingDistance32x1u8a4(const uint8_t* A, const uint8_t* B);
ORX_API uint32_t orxHammingDistance64x1u8(const uint8_t* A, const uint8_t* B);
ORX_API uint32_t orxHammingDistance64x1u8a4(const uint8_t* A, const uint8_t* B);

/** The four distances from `A` to `B`, `C`, `D` and `E`. */
ORX_API void orxHammingDistance32x4u8a4(const uint8_t* A, const uint8_t* B, const uint8_t* C, const uint8_t* D,
                                        const uint8_t* E, uint32_t* distances);
ORX_API void orxHammingDistance64x4u8(const uint8_t* A, const uint8_t* B, const uint8_t* C, const uint8_t* D,
                                      const uint8_t* E, uint32_t* distances);
ORX_API void orxHammingDistance64x4u8a4(const uint8_t* A, const uint8_t* B, const uint8_t* C, const uint8_t* D,
                                        const uint8_t* E, uint32_t* distances);

/* ---- Dot products ----
 *
 * A null vector gives -1 where the result is signed, and 0 where it is unsigned.
 */

/** The dot product of two vectors of `len` elements, modulo 2^32; 0 when `len` is 0. */
ORX_API int32_t orxDotProducts8(const int8_t* A, const int8_t* B, uint32_t len);
ORX_API uint32_t orxDotProductu8(const uint8_t* A, const uint8_t* B, uint32_t len);

/** The same for floats. NEON adds the products in four lanes, so its rounding differs from the reference's. */
ORX_API float orxDotProductf32(const float* A, const float* B, uint32_t len);

/** The dot product of two vectors of 36, 64 or 128 elements. */
ORX_API int32_t orxDotProduct36x1s8(const int8_t* A, const int8_t* B);
ORX_API uint32_t orxDotProduct36x1u8(const uint8_t* A, const uint8_t* B);
ORX_API int32_t orxDotProduct64x1s8(const int8_t* A, const int8_t* B);
ORX_API uint32_t orxDotProduct64x1u8(const uint8_t* A, const uint8_t* B);
ORX_API int32_t orxDotProduct128x1s8(const int8_t* A, const int8_t* B);
ORX_API uint32_t orxDotProduct128x1u8(const uint8_t* A, const uint8_t* B);

/** The four dot products of `A` with `B`, `C`, `D` and `E`. */
ORX_API void orxDotProduct36x4s8(const int8_t* A, const int8_t* B, const int8_t* C, const int8_t* D, const int8_t* E,
                                 int32_t* dotProducts);
ORX_API void orxDotProduct36x4u8(const uint8_t* A, const uint8_t* B, const uint8_t* C, const uint8_t* D,
                                 const uint8_t* E, uint32_t* dotProducts);
ORX_API void orxDotProduct64x4s8(const int8_t* A, const int8_t* B, const int8_t* C, const int8_t* D, const int8_t* E,
                                 int32_t* dotProducts);
ORX_API void orxDotProduct64x4u8(const uint8_t* A, const uint8_t* B, const uint8_t* C, const uint8_t* D,
                                 const uint8_t* E, uint32_t* dotProducts);
ORX_API void orxDotProduct128x4s8(const int8_t* A, const int8_t* B, const int8_t* C, const int8_t* D, const int8_t* E,
                                  int32_t* dotProducts);
ORX_API void orxDotProduct128x4u8(const uint8_t* A, const uint8_t* B, const uint8_t* C, const uint8_t* D,
                                  const uint8_t* E, uint32_t* dotProducts);

/** dotProducts[k] = invLengthsB[k] * ((A . vBk) * invLengthA) for k = 0..3: with true inverse lengths, cosines. */
ORX_API void orxDotProductNorm36x4s8(const int8_t* A, float invLengthA, const int8_t* vB0, const int8_t* vB1,
                                     const int8_t* vB2, const int8_t* vB3, const float* invLengthsB,
                                     float* dotProducts);
ORX_API void orxDotProductNorm36x4u8(const uint8_t* A, float invLengthA, const uint8_t* vB0, const uint8_t* vB1,
                                     const uint8_t* vB2, const uint8_t* vB3, const float* invLengthsB,
                                     float* dotProducts);
ORX_API void orxDotProductNorm64x4s8(const int8_t* A, float invLengthA, const int8_t* vB0, const int8_t* vB1,
                                     const int8_t* vB2, const int8_t* vB3, const float* invLengthsB,
                                     float* dotProducts);
ORX_API void orxDotProductNorm64x4u8(const uint8_t* A, float invLengthA, const uint8_t* vB0, const uint8_t* vB1,
                                     const uint8_t* vB2, const uint8_t* vB3, const float* invLengthsB,
                                     float* dotProducts);
ORX_API void orxDotProductNorm128x4s8(const int8_t* A, float invLengthA, const int8_t* vB0, const int8_t* vB1,
                                      const int8_t* vB2, const int8_t* vB3, const float* invLengthsB,
                                      float* dotProducts);
ORX_API void orxDotProductNorm128x4u8(const uint8_t* A, float invLengthA, const uint8_t* vB0, const uint8_t* vB1,
                                      const uint8_t* vB2, const uint8_t* vB3, const float* invLengthsB,
                                      float* dotProducts);

/**
 * The `count` dot products of a packed 8x8 template with the windows at (x, y), (x + 1, y) and so on of a packed
 * image whose rows are `imgW` bytes apart. The window at (x, y) has its top left pixel at (x - 4, y - 4), so the
 * windows cover columns x - 4 to x + count + 2 and rows y - 4 to y + 3. Windows that reach left of the image, above
 * it or past its last column are refused with the assertion line "x >= 4 && y >= 4 && x + count + 3 <= imgW", the
 * sums formed without wrapping; the test applies to a count of 0 too. `imgH` only serves to choose a processor and is
 * not checked against: the caller sees to it that the bottom row, y + 3, lies in its buffer. Nothing outside the
 * windows is read.
 */
ORX_API void orxDotProduct8x8u8(const uint8_t* ptch, const uint8_t* img, uint16_t imgW, uint16_t imgH, int32_t x,
                                int32_t y, uint32_t count, uint32_t* dotProducts);

/**
 * The same for 11 rows of 12 windows: dotProducts[12 * r + c] belongs to the window at (x + c, y + r). They cover
 * columns x - 4 to x + 14 and rows y - 4 to y + 13. Windows that leave the rows or start above the image are refused
 * with the assertion line "x >= 4 && y >= 4 && x + 15 <= imgW"; the caller sees to it that row y + 13 lies in its
 * buffer.
 */
ORX_API void orxDotProduct11x12u8(const uint8_t* ptch, const uint8_t* img, uint16_t imgW, uint16_t imgH, int32_t x,
                                  int32_t y, uint32_t* dotProducts);

/**
 * The cross products of N pairs of 3-vectors; each array has 3 * N floats, and `c` may be `a` or `b`. The reference
 * code refuses a null pointer or an N of 0 with a log line; NEON refuses silently, and accepts an N of 0.
 */
ORX_API orxStatus orxCrossProduct3x1f32(const float* a, const float* b, float* c, uint32_t N);

/* ---- Descriptors ---- */

/**
 * The gradient descriptor of a packed 17x17 patch: for each of 3x3 cells, row by row, the centre-weighted sums of
 * dx, dy, |dx| and |dy|, clamped at 5/32 of their norm and scaled to -127..127. `descriptor` receives 36 values and
 * `squaredNorm` the sum of their squares. Returns 0; or -1, with nothing written, for a null pointer or a patch
 * without gradient. NEON saturates the sums of the three middle columns at 16 bits, which a full-contrast edge
 * through the centre can reach.
 */
ORX_API int32_t orxDescriptor17x17u8To36s8(const uint8_t* patch, int8_t* descriptor, int32_t* squaredNorm);

/**
 * For each of 36 dimensions, the mean and the sum of squared deviations (not divided by the count) of the vectors
 * src + 36 * indices[i], for i from `first` to min(first + 100, last). `reserved` is not used and may be null.
 * Returns 0; or -1, with nothing written, for a null pointer or when `last` is below `first`.
 *
 * No size of either array is passed, so nothing else is checked: the caller sees to it that `first` is at least 0,
 * that `indices` holds the entries `first` to min(first + 100, last), and that each of those entries, k, is at
 * least 0 and names a whole vector of `src`, which then holds at least 36 * (k + 1) floats.
 */
ORX_API int32_t orxDescriptorSampledMeanAndVar36f32(const float* src, int32_t first, int32_t last,
                                                    const int32_t* indices, float* means, float* vars, float* reserved);

/**
 * dst[36 * i + k] = invLengths[i] * targetNorm * src[i * srcStride + k] for `numVecs` vectors of 36 elements. Any
 * stride is taken as it is, 0 too. Nothing is written when `stopFlag` points to a value other than 0 at the start;
 * it may be null. Returns 0, or -1 when another pointer is null.
 */
ORX_API int32_t orxVecNormalize36s8f32(const int8_t* src, uint32_t srcStride, const float* invLengths, uint32_t numVecs,
                                       float* dst, const int32_t* stopFlag, float targetNorm);

/**
 * Writes eight scores in ascending order. The reference code also reorders `inScores`, NEON does not. The order of
 * +0 and -0 is not fixed, nor the result when a score is NaN.
 */
ORX_API void orxSort8Scoresf32(float* inScores, float* outScores);

/* ---- Sums of squared differences ----
 *
 * distances[i] = |2 - 2 * invLenA * invLenB[i] * (query . candidate i)|: the squared distance between the two
 * vectors scaled to unit length. `invLenB` and `distances` have one value per candidate. A null pointer in a list
 * of candidates is refused like any other. For 36 elements NEON takes no absolute value, so that rounding can give
 * a tiny negative distance; both of those functions use NEON in every mode, once one has been set.
 */

/** The query `A` against four candidates. */
ORX_API void orxSumOfSquaredDiffs36x4s8(const int8_t* A, const int8_t* B, const int8_t* C, const int8_t* D,
                                        const int8_t* E, float invLenA, const float* invLenB, float* distances);

/** The query `A` against a list of `numB` candidates. */
ORX_API void orxSumOfSquaredDiffs36xNs8(const int8_t* A, const int8_t* const* B, float invLenA, const float* invLenB,
                                        uint32_t numB, float* distances);

/** The same for vectors of `len` elements. When `len` is 0 the list is not read, and every distance is 2. */
ORX_API void orxSumOfSquaredDiffsu8(const uint8_t* a, uint32_t len, const uint8_t* const* bList, float invLenA,
                                    const float* invLenB, uint32_t numB, float* distances);
ORX_API void orxSumOfSquaredDiffss8(const int8_t* a, uint32_t len, const int8_t* const* bList, float invLenA,
                                    const float* invLenB, uint32_t numB, float* distances);
ORX_API void orxSumOfSquaredDiffsf32(const float* a, uint32_t len, const float* const* bList, float invLenA,
                                     const float* invLenB, uint32_t numB, float* distances);

/* ---- Sums of absolute differences ---- */

/** The sum over a square patch and the window at `src`. 0 for a null pointer or a `patchStride` below the side. */
ORX_API uint32_t orxSumOfAbsoluteDiff8x8u8(const uint8_t* patch, uint32_t patchStride, const uint8_t* src,
                                           uint32_t srcStride);
ORX_API uint32_t orxSumOfAbsoluteDiff16x16u8(const uint8_t* patch, uint32_t patchStride, const uint8_t* src,
                                             uint32_t srcStride);

/**
 * Slides a packed 8x8 patch over an image. `dst` is a packed map of the image's size; the sum for the window whose
 * top left pixel is (x, y) goes to (x + 4, y + 4), and the rest is left as it was. A `srcStride` of 0 means packed.
 */
ORX_API void orxSumOfAbsoluteDiffs8x8u8(const uint8_t* patch, const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                        uint32_t srcStride, uint16_t* dst);

/** orxSumOfAbsoluteDiffs8x8u8 with three strides, each of which holds a row or is 0 for packed rows. */
ORX_API void orxSumOfAbsoluteDiffs8x8u8_v2(const uint8_t* patch, uint32_t patchStride, const uint8_t* src,
                                           uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint16_t* dst,
                                           uint32_t dstStride);

/** The same for a 16x16 patch; the sums go to (x + 8, y + 8). */
ORX_API void orxSumOfAbsoluteDiffs16x16u8(const uint8_t* patch, uint32_t patchStride, const uint8_t* src,
                                          uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint16_t* dst,
                                          uint32_t dstStride);

#endif
